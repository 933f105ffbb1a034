#pragma once

#include "Constatacao.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace kelpa {

class Consulta;

// The operator's rows of VALIDACAO: what a run leaves there is what the sending gate
// reads. Statements only; the caller holds the transaction.
class GravacaoConstatacoes
{
public:
    // The finding a run leaves while it works, and keeps when it does not finish, so
    // that an interrupted run never opens the way to sending.
    static QString mensagemNaoConcluida();

    GravacaoConstatacoes(const QSqlDatabase &db, QString codOper);

    void apagarTodas() const;
    // Appends the findings after the operator's highest sequence number, in order, as
    // type "2" rows (empty texts as empty strings, the period as five characters). A
    // number another station's run took first is taken again, never repeated.
    void gravar(const QList<Constatacao> &constatacoes) const;
    // Writes one row as given; the chart-of-accounts notice uses its own values.
    void inserir(qint64 sequencia, const QString &quadro, const QString &texto, const QString &quadroDois,
                 const QString &tipo, const QString &periodo) const;

    // The sending gate: open while every finding of types "1" and "2" belongs to a
    // quarter before the first of 2005.
    static bool envioLiberado(const QSqlDatabase &db, const QString &codOper);

    // Called as the number of each block of findings is taken, before its rows are
    // written: lets a test make another station write the same number in between.
    void aoTomarNumero(std::function<void(qint64)> acao) { m_aoTomar = std::move(acao); }

private:
    // One statement writing `linhas` rows; the values of row i are named with the suffix i.
    static QString insercao(int linhas);
    void vincular(Consulta &q, int linha, qint64 sequencia, const QString &quadro, const QString &texto,
                  const QString &quadroDois, const QString &tipo, const QString &periodo) const;

    QSqlDatabase m_db;
    QString m_codOper;
    std::function<void(qint64)> m_aoTomar;
};

} // namespace kelpa
