#pragma once

#include "plataforma/Moeda.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

namespace kelpa {

// An analytic account of the operator's books with what the quadros need of it. Every
// balance is signed with debits positive and credits negative, as the books read.
struct ContaBalancete {
    QString codigo;    // as written in the file
    QString descricao;
    qint64 linha = 0;  // where the file names the account
    // The statement the account belongs to by its nature in the books: 'A' assets,
    // 'P' liabilities and equity, 'R' result; null when the file does not say.
    QChar natureza;
    Moeda saldoFinal;      // at the quarter's last day, after any closing entries
    Moeda resultadoFinal;  // at the quarter's last day, before the closing entries
    Moeda saldoInicial;    // at the quarter's first day

    // What a result account earned in the quarter (debits positive).
    Moeda resultadoTrimestre() const { return resultadoFinal - saldoInicial; }
};

// What a file gave for one quarter: its analytic accounts in code order.
struct Balancete {
    QDate inicio; // the quarter's first day
    QDate fim;    // its last day
    QList<ContaBalancete> contas;
};

// The account code with its punctuation taken out: "1.2.1.1-01" gives "121101".
QString CodigoSemPontuacao(const QString &codigo);

// An amount of a file, with `decimal` as the decimal separator; with `agrupado` the
// other of "," and "." may group thousands. A leading "-" or a pair of brackets makes
// it negative. Up to four decimals; nothing when the text is not an amount.
std::optional<Moeda> LerValorArquivo(QStringView texto, QChar decimal, bool agrupado = true);

// The last day of the quarter that starts on `inicio`.
QDate FimDoTrimestre(const QDate &inicio);

} // namespace kelpa
