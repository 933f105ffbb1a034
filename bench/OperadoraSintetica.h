/*
 * preencher gives one operator a full set of quarterly rows, ending in the quarter that starts
 * 2007-10-01. It first inserts the operator's registration rows. It then reads the chart of
 * accounts and the balance-age codes already in the database, so the schema and those reference
 * tables must exist. Next it prepares one insert per quarterly table with :OP bound once, and for
 * each quarter rebinds the date and amounts and executes each one. Every insert runs under one
 * Transacao that confirmar commits at the end. Amounts come only from valor, so equal quarter
 * counts always give equal data.
 */
#pragma once

// The synthetic operator the benchmarks share: every quarterly table the quadros and
// rules read is filled (27 states in Quadro 8, a full set of balance-sheet and
// income-statement accounts of the chart in force, the ages of balances, Quadro 14),
// the quarters ending in the last one of 2007.

#include "app/banco/Consulta.h"
#include "app/banco/Transacao.h"

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>

namespace kelpa::bench {

// Default operator code; preencher takes another through codOper.
inline const QString kOperadora = QStringLiteral("345678");
// The 27 state codes; each quarter inserts one RECEITASDESPESASUF row per entry.
inline const char *const kUfs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                            "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// Amounts with cents that do not repeat too regularly.
inline double valor(int a, int b)
{
    // The 64-bit product keeps large arguments from overflowing, and the modulo keeps results
    // below 100000.00. For example, valor(0, 1) = 104729 / 100 = 1047.29, and valor(1, 2) = (7919
    // + 209458) / 100 = 2173.77.
    return double((a * 7919LL + b * 104729LL) % 10000000) / 100.0;
}

// `codOper`: the load test fills many operators alike.
inline void preencher(const QSqlDatabase &db, int trimestres, const QString &codOper = kOperadora)
{
    // Opened before the first insert so every row below belongs to the transaction that confirmar
    // commits.
    Transacao t(db);
    const QString op = QStringLiteral(":OP");
    // Runs a one-off statement with :OP bound to codOper; it is used for the registration rows
    // inserted once per operator.
    const auto sql = [&](const QString &comando) { Consulta(db, comando).bind(op, codOper).executar(); };
    sql(QStringLiteral("INSERT INTO OPERADORAS (CD_OPER) VALUES (:OP)"));
    sql(QStringLiteral("INSERT INTO CADASTRO (CD_OPER, DT_INIC_VIGN, ID_PSOA, CD_MODL, CD_SUBM, CD_SOCI, CD_NATZ_JURD, "
                       "LG_ALTR_TRAM) VALUES (:OP, '1980-01-01', 0, 'MEGRP', 'SPP', 'C', 'SOCIA', 'N')"));
    sql(QStringLiteral("INSERT INTO DADOSPESSOAS (CD_OPER, DT_INIC_VIGN, ID_PSOA, CD_REG_ATUACAO, LG_ALTR_TRAM) "
                       "VALUES (:OP, '2005-01-01', 0, 1, 'N')"));
    sql(QStringLiteral("INSERT INTO ADMINISTRADORES (CD_OPER, DT_INIC_VIGN, ID_PSOA, LG_RESPONSAVEL_TECNICO, LG_ALTR_TRAM) "
                       "VALUES (:OP, '2005-01-01', 1, 'T', 'N')"));
    sql(QStringLiteral("INSERT INTO DIRETORRELACOES (CD_OPER, DT_INIC_VIGN, CD_OPER_DIRE, ID_PSOA, LG_ALTR_TRAM) "
                       "VALUES (:OP, '2005-01-01', '1', 1, 'N')"));

    // The accounts of each chart version, as the statements store them.
    QStringList contas2001;
    QStringList contas2007;
    // Each chart row goes to the 2007 list when its plan start year is 2007 or later, otherwise to
    // the 2001 list; a quarter later stores one value per account of the list its own year
    // selects.
    Consulta plano(db, QStringLiteral("SELECT DT_INIC_VIGN_PLANO, CD_CONTA_REFERENCIA FROM TB_PLANOCONTAS"));
    plano.executar();
    while (plano.proxima())
        (plano.data(QStringLiteral("DT_INIC_VIGN_PLANO")).year() >= 2007 ? contas2007 : contas2001)
            << plano.texto(QStringLiteral("CD_CONTA_REFERENCIA"));
    QStringList idades;
    // One TB_IdadeSaldoValor row per distinct code is inserted each quarter.
    Consulta faixas(db, QStringLiteral("SELECT DISTINCT CD_IDADE_SALDO FROM TA_IdadeSaldo"));
    faixas.executar();
    while (faixas.proxima())
        idades << faixas.texto(QStringLiteral("CD_IDADE_SALDO"));

    // Prepared once outside the quarter loop; bind returns the Consulta, so the calls below chain
    // and only the changing placeholders are rebound before each executar.
    Consulta quadro(db, QStringLiteral("INSERT INTO QUADRORECEITASDESPESASUF (CD_OPER, DT_INIC_VIGN, VL_DESP_HOSP_TOT, "
                                       "VL_DESP_MED_TOT, VL_DESP_ODON_TOT, LG_ALTR_TRAM) VALUES (:OP, :DT, :A, :B, :C, 'N')"));
    quadro.bind(op, codOper);
    Consulta uf(db, QStringLiteral("INSERT INTO RECEITASDESPESASUF VALUES (:OP, :DT, :UF, :A, :B, :C, :D, :E, :F, "
                                   ":G, :H, 'N')"));
    uf.bind(op, codOper);
    Consulta despesa(db, QStringLiteral("INSERT INTO DESPESAS_COMERC_VALOR VALUES (:OP, :DT, '20', '2005-01-01', :CD, "
                                        ":V, 'N')"));
    despesa.bind(op, codOper);
    Consulta conta(db, QStringLiteral("INSERT INTO PLANOCONTASVALOR VALUES (:OP, :DT, '20', :PLANO, :CD, :V, 'N')"));
    conta.bind(op, codOper);
    Consulta provisao(db, QStringLiteral("INSERT INTO PROVISOESTECNICAS (CD_OPER, DT_INIC_VIGN, VL_PROV_RISCO, VL_PROV_OPER, "
                                         "VL_PROV_OUTR, VL_PROV_EVEN_IBNR, LG_ALTR_TRAM) VALUES (:OP, :DT, :A, :B, :C, :D, 'N')"));
    provisao.bind(op, codOper);
    Consulta idade(db, QStringLiteral("INSERT INTO TB_IdadeSaldoValor VALUES (:OP, :CD, :DT, '2006-01-01', :V, 'N')"));
    idade.bind(op, codOper);

    const QDate ultimo(2007, 10, 1);
    for (int i = 0; i < trimestres; ++i) {
        // Counts back from the last quarter in steps of three months: with trimestres = 40, i = 0
        // gives 1998-01-01 and i = 39 gives 2007-10-01.
        const QDate dt = ultimo.addMonths(-3 * (trimestres - 1 - i));
        quadro.bind(QStringLiteral(":DT"), dt).bind(QStringLiteral(":A"), valor(i, 1)).bind(QStringLiteral(":B"), valor(i, 2))
            .bind(QStringLiteral(":C"), valor(i, 3)).executar();
        // k runs on through the state, expense, account and age inserts of one quarter, so each of
        // those rows gets a different second argument to valor. The 27 states take k = 1 to 216,
        // and the six expense codes take 217 to 222.
        int k = 0;
        for (const char *sigla : kUfs) {
            uf.bind(QStringLiteral(":DT"), dt).bind(QStringLiteral(":UF"), QString::fromLatin1(sigla));
            for (const char *c : {":A", ":B", ":C", ":D", ":E", ":F", ":G", ":H"})
                uf.bind(QString::fromLatin1(c), valor(i, ++k));
            uf.executar();
        }
        for (const char *cd : {"010", "020", "025", "030", "040", "045"})
            despesa.bind(QStringLiteral(":DT"), dt).bind(QStringLiteral(":CD"), QString::fromLatin1(cd))
                .bind(QStringLiteral(":V"), valor(i, ++k)).executar();
        // Quarters dated 2007 or later store the 2007 accounts under plan date 2007-01-01; earlier
        // quarters store the 2001 accounts under 2001-01-01.
        const bool novo = dt.year() >= 2007;
        for (const QString &cd : novo ? contas2007 : contas2001)
            conta.bind(QStringLiteral(":DT"), dt).bind(QStringLiteral(":PLANO"), novo ? QDate(2007, 1, 1) : QDate(2001, 1, 1))
                .bind(QStringLiteral(":CD"), cd).bind(QStringLiteral(":V"), valor(i, ++k)).executar();
        provisao.bind(QStringLiteral(":DT"), dt).bind(QStringLiteral(":A"), valor(i, 4)).bind(QStringLiteral(":B"), valor(i, 5))
            .bind(QStringLiteral(":C"), valor(i, 6)).bind(QStringLiteral(":D"), valor(i, 7)).executar();
        for (const QString &cd : idades)
            idade.bind(QStringLiteral(":CD"), cd).bind(QStringLiteral(":DT"), dt).bind(QStringLiteral(":V"), valor(i, ++k))
                .executar();
    }
    // Commits every row inserted above at once.
    t.confirmar();
}

} // namespace kelpa::bench
