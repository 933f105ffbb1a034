#pragma once

#include "Balancete.h"

#include <QString>

namespace kelpa {

// How an accounting system wrote its trial balance ("balancete") as CSV. Columns count
// from 0; -1 is "not in the file". The balance is either one column (signed, or with a
// D/C indicator column) or a debit and a credit column.
struct OpcoesCsv {
    QChar separador = u';';
    QChar decimal = u',';
    bool cabecalho = true;
    bool utf8 = false; // otherwise ISO-8859-1
    int colunaCodigo = 0;
    int colunaDescricao = 1;
    int colunaSaldo = 2;
    int colunaDebito = -1;
    int colunaCredito = -1;
    int colunaIndicador = -1;

    bool porDebitoECredito() const { return colunaSaldo < 0; }
    // What is wrong with the choice of columns; empty when it can be read.
    QString problema() const;

    // A short text to keep the choices with the operator, and back.
    QString paraTexto() const;
    static OpcoesCsv deTexto(const QString &texto);
    bool operator==(const OpcoesCsv &) const = default;
};

// Reads a trial balance exported as CSV: one account a line. The balances are taken
// as those of the quarter (the balance-sheet accounts at its last day, the result
// accounts for the quarter, not closed). Accounts that others open further
// (their code is the start of another's) are totals and are left out. Throws
// ErroImportacao, naming the line, for a line without the chosen columns, an amount
// that does not parse, an account given twice, or a line too long.
class LeitorCsv
{
public:
    static constexpr qsizetype LimiteLinha = 4096;

    static Balancete ler(const QString &arquivo, const OpcoesCsv &opcoes, const QDate &trimestre);
    // UTF-8 when the file's start is valid UTF-8 with some character beyond ASCII (or
    // has the byte-order mark); ISO-8859-1 otherwise.
    static bool detectarUtf8(const QString &arquivo);
    // The separator the first line uses most: ";" or ",".
    static QChar detectarSeparador(const QString &arquivo, bool utf8);
    // The fields of one line (quotes honoured), for the dialog's column choice.
    static QStringList campos(const QString &linha, QChar separador);
    // The first lines of the file as they will be read, for the dialog. Throws
    // ErroImportacao when the file cannot be read.
    static QStringList primeirasLinhas(const QString &arquivo, bool utf8, int quantas);
};

} // namespace kelpa
