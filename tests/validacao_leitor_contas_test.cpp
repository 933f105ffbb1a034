// The validation reads the chart-of-accounts amounts once a run and answers the rules
// from memory: every answer must be the one a statement of its own gives, whatever the
// filter, the quarter (known to the run or not) and the accounts asked (named twice,
// never stored, read ahead or not).

#include "apoio/BancoTemporario.h"

#include "app/banco/Consulta.h"
#include "validacao/LeitorContas.h"

#include <gtest/gtest.h>

using namespace kelpa;
using namespace kelpa::teste;

namespace {

const QString kOper = QStringLiteral("345678");

// What one statement per question gives (the reading the reader stands in for).
LeitorContas::Leitura lerDireto(const QSqlDatabase &db, LeitorContas::Filtro filtro, const QDate &periodo,
                                const QStringList &contas)
{
    LeitorContas::Leitura leitura;
    if (contas.isEmpty())
        return leitura;
    QStringList marcas;
    for (qsizetype i = 0; i < contas.size(); ++i)
        marcas << QStringLiteral(":C%1").arg(i);
    QString sql = QStringLiteral("SELECT V.CD_CONTA_REFERENCIA, V.VL_CONTA_REFERENCIA FROM PLANOCONTASVALOR V ");
    if (filtro == LeitorContas::DoPlanoDeContas)
        sql += QStringLiteral("JOIN TB_PLANOCONTAS P ON P.DT_INIC_VIGN_PLANO = V.DT_INIC_VIGN_PLANO "
                              "AND P.ID_TIPO_PLANO = V.ID_TIPO_PLANO AND P.CD_CONTA_REFERENCIA = V.CD_CONTA_REFERENCIA ");
    sql += QStringLiteral("WHERE V.CD_OPER = :CDOPER AND V.DT_INIC_VIGN = :DTVIGN AND V.CD_CONTA_REFERENCIA IN (%1)")
               .arg(marcas.join(u','));
    if (filtro == LeitorContas::NaoTransmitidas)
        sql += QStringLiteral(" AND V.LG_ALTR_TRAM <> 'T'");
    Consulta q(db, sql);
    q.bind(QStringLiteral(":CDOPER"), kOper).bind(QStringLiteral(":DTVIGN"), periodo);
    for (qsizetype i = 0; i < contas.size(); ++i)
        q.bind(marcas.at(i), contas.at(i));
    q.executar();
    while (q.proxima()) {
        const QString conta = q.valor(0).toString();
        const Moeda valor = Moeda::doBanco(q.valor(1));
        leitura.porConta[conta] += valor;
        leitura.soma += valor;
        leitura.encontrada = true;
    }
    return leitura;
}

QString descrever(const LeitorContas::Leitura &l)
{
    QStringList partes;
    for (auto i = l.porConta.cbegin(); i != l.porConta.cend(); ++i)
        partes << i.key() + u'=' + QString::number(i.value().dezMilesimos());
    partes.sort();
    return QStringLiteral("%1 soma=%2 [%3]")
        .arg(l.encontrada ? QStringLiteral("encontrada") : QStringLiteral("vazia"))
        .arg(l.soma.dezMilesimos())
        .arg(partes.join(u' '));
}

} // namespace

TEST(LeitorContas, EveryAnswerIsTheOneAStatementOfItsOwnGives)
{
    BancoTemporario banco;
    // Accounts of a chart version of their own, away from the starting rows.
    const struct {
        const char *periodo;
        const char *tipo;
        const char *conta;
        const char *valor; // SQL literal
        const char *marca; // SQL literal
    } linhas[] = {
        {"2006-01-01", "20", "X1", "1.5", "'N'"},
        {"2006-01-01", "21", "X1", "2.25", "'T'"}, // the same account twice in a quarter
        {"2006-01-01", "20", "X2", "3", "NULL"},   // no transmission flag
        {"2006-01-01", "20", "X3", "NULL", "'A'"}, // no amount
        {"2006-01-01", "20", "X4", "7", "'N'"},    // not in the chart
        {"2006-01-01", "20", "X5", "11.0001", "'A'"}, // two chart lines
        {"2006-04-01", "20", "X1", "-4.75", "'T'"},
        {"2006-04-01", "20", "X5", "0", "'N'"},
        {"2009-01-01", "20", "X1", "100", "'N'"}, // a quarter the run does not walk
        {"2009-01-01", "20", "X4", "8", "'T'"},
    };
    for (const auto &l : linhas)
        banco.sql(QStringLiteral("INSERT INTO PLANOCONTASVALOR (CD_OPER, DT_INIC_VIGN, ID_TIPO_PLANO, DT_INIC_VIGN_PLANO, "
                                 "CD_CONTA_REFERENCIA, VL_CONTA_REFERENCIA, LG_ALTR_TRAM) VALUES ('%1', '%2', '%3', "
                                 "'1990-01-01', '%4', %5, %6)")
                      .arg(kOper, QLatin1String(l.periodo), QLatin1String(l.tipo), QLatin1String(l.conta),
                           QLatin1String(l.valor), QLatin1String(l.marca)));
    const struct {
        const char *tipo;
        const char *conta;
    } plano[] = {{"20", "X1"}, {"21", "X1"}, {"20", "X2"}, {"20", "X3"}, {"20", "X5"}, {"20", "X5"}};
    for (const auto &p : plano)
        banco.sql(QStringLiteral("INSERT INTO TB_PLANOCONTAS (ID_TIPO_PLANO, DT_INIC_VIGN_PLANO, CD_CONTA_REFERENCIA) "
                                 "VALUES ('%1', '1990-01-01', '%2')")
                      .arg(QLatin1String(p.tipo), QLatin1String(p.conta)));
    // Another operator's rows are never counted.
    banco.sql(QStringLiteral("INSERT INTO PLANOCONTASVALOR (CD_OPER, DT_INIC_VIGN, ID_TIPO_PLANO, DT_INIC_VIGN_PLANO, "
                             "CD_CONTA_REFERENCIA, VL_CONTA_REFERENCIA, LG_ALTR_TRAM) VALUES ('999999', '2006-01-01', "
                             "'20', '1990-01-01', 'X1', 1000, 'N')"));

    const QList<QDate> periodosDaExecucao{QDate(2006, 1, 1), QDate(2006, 4, 1), QDate(2008, 1, 1)};
    const QList<QDate> perguntados{QDate(2006, 1, 1), QDate(2006, 4, 1), QDate(2008, 1, 1), QDate(2009, 1, 1), QDate()};
    const QList<QStringList> listas{
        {QStringLiteral("X1")},
        {QStringLiteral("X2"), QStringLiteral("X1"), QStringLiteral("X2")},
        {QStringLiteral("X3"), QStringLiteral("X4")},
        {QStringLiteral("X5")},
        {QStringLiteral("X9")},
        {QStringLiteral("X1"), QStringLiteral("X2"), QStringLiteral("X3"), QStringLiteral("X4"), QStringLiteral("X5")},
        {},
    };
    const LeitorContas::Filtro filtros[] = {LeitorContas::Todas, LeitorContas::NaoTransmitidas,
                                            LeitorContas::DoPlanoDeContas};

    // Read ahead for some accounts only: the others are read when first asked.
    LeitorContas leitor(banco.db(), kOper, periodosDaExecucao);
    leitor.antecipar({{LeitorContas::Todas, {QStringLiteral("X1")}},
                      {LeitorContas::DoPlanoDeContas, {QStringLiteral("X5"), QStringLiteral("X1")}}});
    for (const LeitorContas::Filtro filtro : filtros)
        for (const QDate &periodo : perguntados)
            for (const QStringList &contas : listas) {
                const LeitorContas::Leitura esperada = lerDireto(banco.db(), filtro, periodo, contas);
                EXPECT_EQ(descrever(leitor.ler(filtro, periodo, contas)), descrever(esperada))
                    << "filtro " << filtro << ", " << qPrintable(periodo.toString(Qt::ISODate)) << ", "
                    << qPrintable(contas.join(u','));
            }
}
