// The nineteen validation rules: a clean operator gives no finding, and each defect
// gives exactly the finding its rule describes (quadro, text, period).

#include "validacao_apoio.h"

#include "app/banco/Consulta.h"
#include "validacao/Constatacao.h"
#include "validacao/RegrasCadastro.h"
#include "validacao/RegrasIdadeSaldo.h"
#include "validacao/RegrasResultado.h"
#include "validacao/RegrasValidacao.h"
#include "validacao/ValidacaoDados.h"

using namespace kelpa;
using namespace kelpa;
using namespace kelpa::teste;
using namespace kelpa::teste::validacao;

namespace {

// Checks the nineteen rules V1 to V19 one at a time. operadoraCompleta builds an operator that
// raises no finding; each Defeito then applies one SQL change and expects exactly one Constatacao
// with its rule code, quadro, DE_PERI period and message, both in the ResultadoValidacao and in
// the VALIDACAO row. kSemConstatacao lists changes that must raise nothing. Further tests cover
// zero totals, year-to-date sums, comparison at two decimals, managed self-insurance, the accounts
// read per year, which rules apply to each modality, and a finding's period texts. descrever
// writes one line per finding, with the message cut to 70 characters, for failure output.
QString descrever(const QList<Constatacao> &lista)
{
    QStringList linhas;
    for (const Constatacao &c : lista)
        linhas << QStringLiteral("%1 [%2] %3 %4").arg(c.regra, c.quadro, c.dePeri(), c.mensagem.left(70));
    return linhas.join(u'\n');
}

// This suffix closes every registration-rule message (V16 to V19). It begins with a carriage
// return, not a newline.
const QString kPorFavor = QStringLiteral("\rPor favor, atualize o quadro para que os dados possam ser transmitidos à QOR.");

// One planted defect and the single finding it must give. periodo is in DE_PERI form, and it is
// empty for the registration rules, whose findings carry no quarter.
struct Defeito {
    const char *nome;
    const char *operadora; // "planos" or "seguradora"
    const char *sql;       // %1 is the operator code
    const char *regra;
    const char *quadro;
    const char *periodo;
    // mensagem is a QString because most expected texts are built at run time from the rule
    // classes' own message functions.
    QString mensagem;
};

// V1's wording depends on the plan-operator flag: true for the plan operator, false for the
// insurer.
QString mensagemV1(bool planos)
{
    return RegraQuadroContraResultado(RegraQuadroContraResultado::Contraprestacoes).mensagem(planos);
}

// Finds the definition by code. Year 2006 takes mensagem2006. Any other year takes mensagem2007,
// unless the operator is an insurer and the definition has a non-empty insurer variant: ("V10",
// 2007, false) picks that variant when it exists. An unknown code gives an empty string.
QString mensagemIdades(const char *regra, int ano, bool planos)
{
    for (const RegraContasIdadeSaldo::Definicao &def : RegraContasIdadeSaldo::definicoes())
        if (QLatin1String(def.codigo) == QLatin1String(regra)) {
            if (ano == 2006)
                return def.mensagem2006;
            return !planos && !def.mensagem2007Seguradora.isEmpty() ? def.mensagem2007Seguradora : def.mensagem2007;
        }
    return {};
}

// One defect a row. Amounts differ by a cent unless the rule compares to the ten-thousandth.
QList<Defeito> defeitos()
{
    // V5 (+0.004) and V14 (40.0001) are the rows compared to the ten-thousandth. The 2004-10-01 V4
    // row is the only one dated before 2005, so it is the one finding that must leave sending
    // open.
    return {
        {"V1 year-to-date revenue of the 2nd quarter", "planos",
         "UPDATE RECEITASDESPESASUF SET VL_RECT_OUTR = VL_RECT_OUTR + 0.01 WHERE CD_OPER = '%1' "
         "AND DT_INIC_VIGN = '2006-04-01' AND CD_UF = 'SP'",
         "V1", "08", "20062", mensagemV1(true)},
        {"V1 insurer wording", "seguradora",
         "UPDATE PLANOCONTASVALOR SET VL_CONTA_REFERENCIA = VL_CONTA_REFERENCIA + 1 WHERE CD_OPER = '%1' "
         "AND DT_INIC_VIGN = '2007-01-01' AND CD_CONTA_REFERENCIA = '31001'",
         "V1", "08", "20071", mensagemV1(false)},
        {"V2 events of 2007", "planos",
         "UPDATE PLANOCONTASVALOR SET VL_CONTA_REFERENCIA = VL_CONTA_REFERENCIA - 0.01 WHERE CD_OPER = '%1' "
         "AND DT_INIC_VIGN = '2007-01-01' AND CD_CONTA_REFERENCIA = '32002'",
         "V2", "09", "20071", RegraQuadroContraResultado(RegraQuadroContraResultado::Eventos).mensagem(true)},
        {"V2 insurer wording, events of 2005", "seguradora",
         "UPDATE PLANOCONTASVALOR SET VL_CONTA_REFERENCIA = VL_CONTA_REFERENCIA + 0.01 WHERE CD_OPER = '%1' "
         "AND DT_INIC_VIGN = '2005-01-01' AND CD_CONTA_REFERENCIA = '30460'",
         "V2", "09", "20051", RegraQuadroContraResultado(RegraQuadroContraResultado::Eventos).mensagem(false)},
        {"V3 selling expenses of 2008", "planos",
         "UPDATE PLANOCONTASVALOR SET VL_CONTA_REFERENCIA = -1 WHERE CD_OPER = '%1' "
         "AND DT_INIC_VIGN = '2008-01-01' AND CD_CONTA_REFERENCIA = '34001'",
         "V3", "10", "20081", RegraQuadroContraResultado(RegraQuadroContraResultado::DespesasComercializacao).mensagem(true)},
        {"V4 assets differ from liabilities", "planos",
         "UPDATE PLANOCONTASVALOR SET VL_CONTA_REFERENCIA = VL_CONTA_REFERENCIA + 0.01 WHERE CD_OPER = '%1' "
         "AND DT_INIC_VIGN = '2006-04-01' AND CD_CONTA_REFERENCIA = '29000'",
         "V4", "11", "20062", QStringLiteral("O Total do ATIVO (Quadro 11) está DIFERENTE do Total do PASSIVO (Quadro 12)")},
        {"V4 a 2004 quarter gives a notice", "planos",
         "UPDATE PLANOCONTASVALOR SET VL_CONTA_REFERENCIA = 1 WHERE CD_OPER = '%1' "
         "AND DT_INIC_VIGN = '2004-10-01' AND CD_CONTA_REFERENCIA = '19000'",
         "V4", "11", "20044", QStringLiteral("O Total do ATIVO (Quadro 11) está DIFERENTE do Total do PASSIVO (Quadro 12)")},
        {"V5 compensation", "planos",
         "UPDATE PLANOCONTASVALOR SET VL_CONTA_REFERENCIA = VL_CONTA_REFERENCIA + 0.004 WHERE CD_OPER = '%1' "
         "AND DT_INIC_VIGN = '2007-01-01' AND CD_CONTA_REFERENCIA = '29100'",
         "V5", "11", "20071",
         QStringLiteral("O Valor da compensação do ATIVO (Quadro 11) está DIFERENTE do valor da compensação do PASSIVO (Quadro 12)")},
        {"V6 receivables 2006", "planos",
         "UPDATE PLANOCONTASVALOR SET VL_CONTA_REFERENCIA = 600.01 WHERE CD_OPER = '%1' "
         "AND DT_INIC_VIGN = '2006-04-01' AND CD_CONTA_REFERENCIA = '10810'",
         "V6", "11", "20062", mensagemIdades("V6", 2006, true)},
        {"V6 receivables 2007, a bucket of the third column", "planos",
         "UPDATE TB_IdadeSaldoValor SET VL_CONTA_IDADE_SALDO = 2 WHERE CD_OPER = '%1' "
         "AND DT_INIC_VIGN = '2007-01-01' AND CD_IDADE_SALDO = '21'",
         "V6", "11", "20071", mensagemIdades("V6", 2007, true)},
        {"V7 2006", "planos",
         "UPDATE TB_IdadeSaldoValor SET VL_CONTA_IDADE_SALDO = 0.5 WHERE CD_OPER = '%1' "
         "AND DT_INIC_VIGN = '2006-01-01' AND CD_IDADE_SALDO = '28'",
         "V7", "11", "20061", mensagemIdades("V7", 2006, true)},
        {"V7 2007", "planos",
         "UPDATE PLANOCONTASVALOR SET VL_CONTA_REFERENCIA = 16 WHERE CD_OPER = '%1' "
         "AND DT_INIC_VIGN = '2007-01-01' AND CD_CONTA_REFERENCIA = '123510'",
         "V7", "11", "20071", mensagemIdades("V7", 2007, true)},
        {"V8 2006", "planos",
         "UPDATE PLANOCONTASVALOR SET VL_CONTA_REFERENCIA = 10.01 WHERE CD_OPER = '%1' "
         "AND DT_INIC_VIGN = '2006-04-01' AND CD_CONTA_REFERENCIA = '10924'",
         "V8", "11", "20062", mensagemIdades("V8", 2006, true)},
        {"V8 2007 co-insurers", "planos",
         "DELETE FROM PLANOCONTASVALOR WHERE CD_OPER = '%1' AND DT_INIC_VIGN = '2007-01-01' "
         "AND CD_CONTA_REFERENCIA = '123741'",
         "V8", "11", "20071", mensagemIdades("V8", 2007, true)},
        {"V9 2006", "planos",
         "UPDATE TB_IdadeSaldoValor SET VL_CONTA_IDADE_SALDO = 0 WHERE CD_OPER = '%1' "
         "AND DT_INIC_VIGN = '2006-01-01' AND CD_IDADE_SALDO = '42'",
         "V9", "11", "20061", mensagemIdades("V9", 2006, true)},
        {"V9 2007", "planos",
         "UPDATE PLANOCONTASVALOR SET VL_CONTA_REFERENCIA = 15.5 WHERE CD_OPER = '%1' "
         "AND DT_INIC_VIGN = '2007-01-01' AND CD_CONTA_REFERENCIA = '12416'",
         "V9", "11", "20071", mensagemIdades("V9", 2007, true)},
        {"V10 2006", "planos",
         "UPDATE TB_IdadeSaldoValor SET VL_CONTA_IDADE_SALDO = 3 WHERE CD_OPER = '%1' "
         "AND DT_INIC_VIGN = '2006-04-01' AND CD_IDADE_SALDO = '56'",
         "V10", "12", "20062", mensagemIdades("V10", 2006, true)},
        {"V10 2007 plan operator", "planos",
         "UPDATE PLANOCONTASVALOR SET VL_CONTA_REFERENCIA = 699 WHERE CD_OPER = '%1' "
         "AND DT_INIC_VIGN = '2007-01-01' AND CD_CONTA_REFERENCIA = '21200'",
         "V10", "12", "20071", mensagemIdades("V10", 2007, true)},
        {"V10 2007 insurer", "seguradora",
         "UPDATE PLANOCONTASVALOR SET VL_CONTA_REFERENCIA = 699 WHERE CD_OPER = '%1' "
         "AND DT_INIC_VIGN = '2007-01-01' AND CD_CONTA_REFERENCIA = '21107'",
         "V10", "12", "20071", mensagemIdades("V10", 2007, false)},
        {"V11 2007", "planos",
         "UPDATE TB_IdadeSaldoValor SET VL_CONTA_IDADE_SALDO = 79.99 WHERE CD_OPER = '%1' "
         "AND DT_INIC_VIGN = '2007-01-01' AND CD_IDADE_SALDO = '57'",
         "V11", "12", "20071", mensagemIdades("V11", 2007, true)},
        {"V12 2006", "planos",
         "UPDATE PLANOCONTASVALOR SET VL_CONTA_REFERENCIA = 0 WHERE CD_OPER = '%1' "
         "AND DT_INIC_VIGN = '2006-01-01' AND CD_CONTA_REFERENCIA = '21000'",
         "V12", "12", "20061", mensagemIdades("V12", 2006, true)},
        {"V13 2006", "planos",
         "UPDATE PLANOCONTASVALOR SET VL_CONTA_REFERENCIA = 111 WHERE CD_OPER = '%1' "
         "AND DT_INIC_VIGN = '2006-04-01' AND CD_CONTA_REFERENCIA = '21100'",
         "V13", "12", "20062", mensagemIdades("V13", 2006, true)},
        {"V13 2007", "planos",
         "DELETE FROM PLANOCONTASVALOR WHERE CD_OPER = '%1' AND DT_INIC_VIGN = '2007-01-01' "
         "AND CD_CONTA_REFERENCIA = '21400'",
         "V13", "12", "20071", mensagemIdades("V13", 2007, true)},
        {"V14 summary of events", "planos",
         "UPDATE QUADRORECEITASDESPESASUF SET VL_DESP_ODON_TOT = 40.0001 WHERE CD_OPER = '%1' "
         "AND DT_INIC_VIGN = '2005-01-01'",
         "V14", "09", "20051",
         QStringLiteral("O Total Geral de Eventos Indenizáveis Líquidos do Trimestre (Quadro 9) está DIFERENTE do Total "
                        "Geral - Resumo Eventos Indenizáveis Líquidos do Trimestre (Quadro 9A)")},
        {"V15 technical provisions", "planos",
         "UPDATE PROVISOESTECNICAS SET VL_PROV_EVEN_IBNR = 301 WHERE CD_OPER = '%1' AND DT_INIC_VIGN = '2008-01-01'",
         "V15", "12", "20081",
         QStringLiteral("O somatório de PROVISÕES TÉCNICAS + Provisão de Eventos Ocorridos e Não Avisados - Passivo "
                        "(Quadro 12) está DIFERENTE do Total Geral de Provisões Técnicas (Quadro 14)")},
        {"V17 region zero", "planos", "UPDATE DADOSPESSOAS SET CD_REG_ATUACAO = 0 WHERE CD_OPER = '%1'", "V17", "01", "",
         QStringLiteral("Quadro 1 : Cadastro - A partir do ano de 2005, a REGIÃO DE ATUAÇÃO deverá ser informada "
                        "OBRIGATORIAMENTE.")
             + kPorFavor},
        {"V17 no details from 2005", "planos", "DELETE FROM DADOSPESSOAS WHERE CD_OPER = '%1'", "V17", "01", "",
         QStringLiteral("Quadro 1 : Cadastro - A partir do ano de 2005, a REGIÃO DE ATUAÇÃO deverá ser informada "
                        "OBRIGATORIAMENTE.")
             + kPorFavor},
        {"V18 a later version without technical officer", "planos",
         "INSERT INTO ADMINISTRADORES (CD_OPER, DT_INIC_VIGN, ID_PSOA, SQ_PSOA, CD_ORGA, LG_RESPONSAVEL_TECNICO, "
         "LG_ALTR_TRAM) VALUES ('%1', '2006-07-01', 1, 1, 'D', 'F', 'N')",
         "V18", "03", "",
         QStringLiteral("Quadro 3: Administradores - A partir do ano de 2005 o RESPONSÁVEL TÉCNICO deverá ser informado.")
             + kPorFavor},
        {"V18 no administrators from 2005", "seguradora", "DELETE FROM ADMINISTRADORES WHERE CD_OPER = '%1'", "V18", "03",
         "",
         QStringLiteral("Quadro 3: Administradores - A partir do ano de 2005 o RESPONSÁVEL TÉCNICO deverá ser informado.")
             + kPorFavor},
        {"V19 representative empty", "planos", "UPDATE DIRETORRELACOES SET CD_OPER_DIRE = ' ' WHERE CD_OPER = '%1'", "V19",
         "04", "",
         QStringLiteral("Quadro 4: Representante junto à QOR - A partir do ano de 2005 o REPRESENTANTE deverá ser "
                        "informado OBRIGATORIAMENTE.")
             + kPorFavor},
        {"V19 no representative", "planos", "DELETE FROM DIRETORRELACOES WHERE CD_OPER = '%1'", "V19", "04", "",
         QStringLiteral("Quadro 4: Representante junto à QOR - A partir do ano de 2005 o REPRESENTANTE deverá ser "
                        "informado OBRIGATORIAMENTE.")
             + kPorFavor},
    };
}

// Changes that look like defects but that the rules do not report.
struct SemConstatacao {
    const char *nome;
    const char *sql;
};

// Each entry is applied with %1 set to the plan operator's code in a fresh database. The run must
// finish with no finding and with sending open.
const SemConstatacao kSemConstatacao[] = {
    {"a quarter whose own selling expenses are zero is not compared, whatever its year-to-date total",
     "UPDATE DESPESAS_COMERC_VALOR SET VL_DESPESA = CASE CD_DESPESA WHEN '025' THEN 99 ELSE 0 END "
     "WHERE CD_OPER = '%1' AND DT_INIC_VIGN = '2008-01-01'"},
    {"transmitted rows take no part in the revenue comparison, on either side",
     "UPDATE RECEITASDESPESASUF SET VL_RECT_PRE = 99999, LG_ALTR_TRAM = 'T' WHERE CD_OPER = '%1' "
     "AND DT_INIC_VIGN = '2008-01-01'"},
    {"less than half a cent passes the two-decimal comparison of the totals",
     "UPDATE PLANOCONTASVALOR SET VL_CONTA_REFERENCIA = VL_CONTA_REFERENCIA + 0.004 WHERE CD_OPER = '%1' "
     "AND DT_INIC_VIGN = '2006-04-01' AND CD_CONTA_REFERENCIA = '29000'"},
    {"a zero total before 2005 is not reported",
     "UPDATE PLANOCONTASVALOR SET VL_CONTA_REFERENCIA = 0 WHERE CD_OPER = '%1' AND DT_INIC_VIGN = '2004-10-01' "
     "AND CD_CONTA_REFERENCIA IN ('19000', '29000')"},
    {"the ages of balances are not checked in 2008",
     "UPDATE TB_IdadeSaldoValor SET VL_CONTA_IDADE_SALDO = 12345 WHERE CD_OPER = '%1' AND DT_INIC_VIGN = '2008-01-01'"},
    {"a quarter without its receivables account is not compared with the ages of balances",
     "DELETE FROM PLANOCONTASVALOR WHERE CD_OPER = '%1' AND DT_INIC_VIGN = '2006-01-01' AND CD_CONTA_REFERENCIA = '10810'"},
    {"the technical-officer flag may sit on any row of the version",
     "UPDATE ADMINISTRADORES SET LG_RESPONSAVEL_TECNICO = CASE LG_RESPONSAVEL_TECNICO WHEN 'T' THEN 'F' ELSE 'T' END "
     "WHERE CD_OPER = '%1'"},
    {"another operator's data does not count",
     "UPDATE PLANOCONTASVALOR SET VL_CONTA_REFERENCIA = 1 WHERE CD_OPER <> '%1'"},
};

// Both operators share the fixture's database. validar also fails the test when a run does not
// complete, and it prints the error.
class RegrasValidacaoTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        operadoraCompleta(banco, planos);
        operadoraCompleta(banco, seguradora);
    }

    QList<Constatacao> validar(const QString &cod)
    {
        // The plan-operator flag is true only for planos.
        ValidacaoDados validacao(banco.db(), cod, cod == planos);
        const ResultadoValidacao r = validacao.executar();
        EXPECT_TRUE(r.concluida) << r.erro.toStdString();
        return r.constatacoes;
    }

    BancoTemporario banco;
};

} // namespace

TEST_F(RegrasValidacaoTeste, CleanOperatorsHaveNoFinding)
{
    for (const QString &cod : {planos, seguradora}) {
        const QList<Constatacao> lista = validar(cod);
        EXPECT_TRUE(lista.isEmpty()) << cod.toStdString() << "\n" << descrever(lista).toStdString();
        // No finding must also mean no row for that operator in VALIDACAO.
        EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM VALIDACAO WHERE CD_OPER = '%1'").arg(cod)).toInt(), 0);
    }
}

TEST_F(RegrasValidacaoTeste, EachDefectGivesExactlyItsFinding)
{
    for (const Defeito &defeito : defeitos()) {
        SCOPED_TRACE(defeito.nome);
        // A fresh database per defect, so findings from earlier defects can't mix in.
        BancoTemporario limpo;
        // Only planos and seguradora are used, so any other text in operadora picks seguradora.
        const QString cod = QLatin1String(defeito.operadora) == QLatin1String("planos") ? planos : seguradora;
        operadoraCompleta(limpo, cod);
        limpo.sql(QString::fromLatin1(defeito.sql).arg(cod));

        ValidacaoDados validacao(limpo.db(), cod, cod == planos);
        const ResultadoValidacao r = validacao.executar();
        ASSERT_TRUE(r.concluida) << r.erro.toStdString();
        // Exactly one finding: a defect that also trips another rule fails here, and descrever
        // lists what came out.
        ASSERT_EQ(r.constatacoes.size(), 1) << descrever(r.constatacoes).toStdString();
        const Constatacao &c = r.constatacoes.first();
        EXPECT_EQ(c.regra, QLatin1String(defeito.regra));
        EXPECT_EQ(c.quadro, QLatin1String(defeito.quadro));
        EXPECT_EQ(c.dePeri(), QLatin1String(defeito.periodo));
        EXPECT_EQ(c.mensagem, defeito.mensagem);

        // What the table holds is what the lists and the gate read.
        Consulta q(limpo.db(), QStringLiteral("SELECT NR_VLDC_SEQL, DE_VLDC_QUAD_UM, DE_VLDC_TEXT_UM, TP_VLDC, DE_PERI "
                                              "FROM VALIDACAO WHERE CD_OPER = :CDOPER"));
        q.bind(QStringLiteral(":CDOPER"), cod);
        ASSERT_TRUE(q.primeira());
        // The one row gets sequence 1 and type '2' whatever the rule, even for the 2004 notice.
        EXPECT_EQ(q.inteiro(QStringLiteral("NR_VLDC_SEQL")), 1);
        EXPECT_EQ(q.texto(QStringLiteral("DE_VLDC_QUAD_UM")), QLatin1String(defeito.quadro));
        EXPECT_EQ(q.texto(QStringLiteral("DE_VLDC_TEXT_UM")), defeito.mensagem);
        EXPECT_EQ(q.texto(QStringLiteral("TP_VLDC")), QStringLiteral("2"));
        EXPECT_EQ(q.texto(QStringLiteral("DE_PERI")), QLatin1String(defeito.periodo));
        EXPECT_FALSE(q.proxima());
        // Only the 2004 quarter's finding (20044) leaves sending open; every other defect closes
        // it.
        EXPECT_EQ(r.envioLiberado, QByteArray(defeito.periodo) == "20044");
    }
}

TEST_F(RegrasValidacaoTeste, ChangesTheRulesDoNotReport)
{
    for (const SemConstatacao &caso : kSemConstatacao) {
        SCOPED_TRACE(caso.nome);
        BancoTemporario limpo;
        operadoraCompleta(limpo, planos);
        // Only the plan operator exists in this database.
        limpo.sql(QString::fromLatin1(caso.sql).arg(planos));
        ValidacaoDados validacao(limpo.db(), planos, true);
        const ResultadoValidacao r = validacao.executar();
        ASSERT_TRUE(r.concluida) << r.erro.toStdString();
        EXPECT_TRUE(r.constatacoes.isEmpty()) << descrever(r.constatacoes).toStdString();
        EXPECT_TRUE(r.envioLiberado);
    }
}

TEST_F(RegrasValidacaoTeste, ZeroTotalsFrom2005AreReportedOnTheirOwn)
{
    banco.sql(QStringLiteral("UPDATE PLANOCONTASVALOR SET VL_CONTA_REFERENCIA = 0 WHERE CD_OPER = '345678' "
                             "AND DT_INIC_VIGN = '2005-01-01' AND CD_CONTA_REFERENCIA IN ('19000', '29000')"));
    const QList<Constatacao> lista = validar(planos);
    ASSERT_EQ(lista.size(), 2) << descrever(lista).toStdString();
    EXPECT_EQ(lista.at(0).quadro, QStringLiteral("11"));
    EXPECT_EQ(lista.at(0).mensagem, QStringLiteral("O Total do ATIVO (Quadro 11) NÃO PODE SER IGUAL A ZERO"));
    EXPECT_EQ(lista.at(1).quadro, QStringLiteral("12"));
    EXPECT_EQ(lista.at(1).mensagem, QStringLiteral("O Total do PASSIVO (Quadro 12) NÃO PODE SER IGUAL A ZERO"));
    // Both findings are dated 2005-01-01, which gives 20051.
    for (const Constatacao &c : lista)
        EXPECT_EQ(c.dePeri(), QStringLiteral("20051"));
}

TEST_F(RegrasValidacaoTeste, YearToDateTotalsAddOnlyTheQuartersOfTheYearUpToThePeriod)
{
    // The 2006 income statement of the second quarter holds only that quarter: the
    // year-to-date total of Quadro 8 (first and second quarters) no longer agrees.
    banco.sql(QStringLiteral("UPDATE PLANOCONTASVALOR SET VL_CONTA_REFERENCIA = 1753 WHERE CD_OPER = '345678' "
                             "AND DT_INIC_VIGN = '2006-04-01' AND CD_CONTA_REFERENCIA = '30200'"));
    const QList<Constatacao> lista = validar(planos);
    ASSERT_EQ(lista.size(), 1) << descrever(lista).toStdString();
    EXPECT_EQ(lista.first().dePeri(), QStringLiteral("20062"));
    ASSERT_TRUE(lista.first().valorQuadro && lista.first().valorComparado);
    // Quadro 8 adds the first two 2006 quarters, 1752 + 1753 = 3505, while account 30200 now holds
    // 1753 alone. Moeda is built from cents, so 3505 becomes 350500.
    EXPECT_EQ(*lista.first().valorQuadro, Moeda::deCentavos((1752 + 1753) * 100));
    EXPECT_EQ(*lista.first().valorComparado, Moeda::deCentavos(1753 * 100));
}

TEST_F(RegrasValidacaoTeste, ManagedSelfInsuredMustRecordA2007Period)
{
    const QString mantida = QStringLiteral("344184");
    // 344184 is one of the 77 codes the rule treats as managed.
    ASSERT_TRUE(RegraAutogestaoMantida::operadorasMantidas().contains(mantida));
    EXPECT_EQ(RegraAutogestaoMantida::operadorasMantidas().size(), 77);
    BancoTemporario b;
    // Registered as AUTOG/NPATR, with no 2007 period as MANTI, so V16 must fire.
    operadoraCompleta(b, mantida, QStringLiteral("AUTOG"), QStringLiteral("NPATR"));
    const QString mensagem = QStringLiteral("Quadro 1 : Cadastro - A partir do ano de 2007, as AUTOGESTÃO MANTIDA devem "
                                            "OBRIGATORIAMENTE criar um lançamento com o ano corrente.")
                             + kPorFavor;
    {
        ValidacaoDados validacao(b.db(), mantida, true);
        const ResultadoValidacao r = validacao.executar();
        ASSERT_EQ(r.constatacoes.size(), 1) << descrever(r.constatacoes).toStdString();
        EXPECT_EQ(r.constatacoes.first().regra, QStringLiteral("V16"));
        EXPECT_EQ(r.constatacoes.first().quadro, QStringLiteral("01"));
        // V16's finding has no quarter, so dePeri is empty.
        EXPECT_EQ(r.constatacoes.first().dePeri(), QString());
        EXPECT_EQ(r.constatacoes.first().mensagem, mensagem);
        EXPECT_FALSE(r.envioLiberado);
    }
    // A 2007 period as managed self-insurance satisfies the rule (and, being the
    // registration in force, spares it the region and technical-officer checks).
    b.sql(QStringLiteral("INSERT INTO CADASTRO (CD_OPER, DT_INIC_VIGN, ID_PSOA, CD_MODL, CD_SUBM, CD_SOCI, CD_NATZ_JURD, "
                         "LG_ALTR_TRAM) VALUES ('344184', '2007-01-01', 0, 'AUTOG', 'MANTI', 'C', 'SOCIA', 'N')"));
    b.sql(QStringLiteral("DELETE FROM ADMINISTRADORES"));
    ValidacaoDados validacao(b.db(), mantida, true);
    const ResultadoValidacao r = validacao.executar();
    EXPECT_TRUE(r.constatacoes.isEmpty()) << descrever(r.constatacoes).toStdString();
}

TEST(RegrasValidacaoContas, AccountsOfTheIncomeStatementByYear)
{
    // contasResultado gives the statement accounts each rule reads for a year: V1 moves from 30200
    // to 31001 in 2007, and V2 reads one account up to 2002, three from 2003 to 2006, and three
    // new ones from 2007.
    const RegraQuadroContraResultado v1(RegraQuadroContraResultado::Contraprestacoes);
    const RegraQuadroContraResultado v2(RegraQuadroContraResultado::Eventos);
    const RegraQuadroContraResultado v3(RegraQuadroContraResultado::DespesasComercializacao);
    EXPECT_EQ(v1.contasResultado(2006), QStringList{QStringLiteral("30200")});
    EXPECT_EQ(v1.contasResultado(2007), QStringList{QStringLiteral("31001")});
    EXPECT_EQ(v2.contasResultado(2002), QStringList{QStringLiteral("30400")});
    EXPECT_EQ(v2.contasResultado(2003), (QStringList{QStringLiteral("30420"), QStringLiteral("30440"), QStringLiteral("30460")}));
    EXPECT_EQ(v2.contasResultado(2006), (QStringList{QStringLiteral("30420"), QStringLiteral("30440"), QStringLiteral("30460")}));
    EXPECT_EQ(v2.contasResultado(2007), (QStringList{QStringLiteral("32001"), QStringLiteral("32002"), QStringLiteral("32003")}));
    EXPECT_EQ(v3.contasResultado(2006), QStringList{QStringLiteral("30600")});
    EXPECT_EQ(v3.contasResultado(2008), QStringList{QStringLiteral("34001")});
}

TEST(RegrasValidacaoLista, NineteenRulesInOrder)
{
    QStringList codigos;
    // todas() must list the rules in code order, V1 to V19.
    for (const auto &r : RegrasValidacao::todas())
        codigos << r->codigo();
    QStringList esperados;
    for (int i = 1; i <= 19; ++i)
        esperados << QStringLiteral("V%1").arg(i);
    EXPECT_EQ(codigos, esperados);
    // An unknown code gives nullptr rather than a rule.
    EXPECT_EQ(RegrasValidacao::regra(QStringLiteral("V20")), nullptr);
}

TEST(RegrasValidacaoLista, WhichRulesApplyToWhichOperators)
{
    struct Caso {
        const char *modalidade;
        const char *submodalidade;
        bool planos;
        const char *regras; // the rules that apply, as "1,2,..."
    };
    // In these cases insurers (SES) skip V14 and V15. ADMIN also skips V1 to V3. Patronized
    // self-management keeps only V16 and V19. MANTI skips V17 and V18.
    const Caso casos[] = {
        {"MEGRP", "SPP", true, "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19"},
        {"SES", "SSS", false, "1,2,3,4,5,6,7,8,9,10,11,12,13,16,17,18,19"},
        {"ADMIN", "ADMPL", true, "4,5,6,7,8,9,10,11,12,13,16,17,18,19"},
        {"AUTOG", "PATRM", true, "16,19"},
        {"AUTOG", "PATRS", true, "16,19"},
        {"AUTOG", "MANTI", true, "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,19"},
    };
    for (const Caso &c : casos) {
        ContextoValidacao ctx;
        ctx.modalidade = QLatin1String(c.modalidade);
        ctx.submodalidade = QLatin1String(c.submodalidade);
        ctx.operadoraDePlanos = c.planos;
        QStringList aplicadas;
        for (const auto &r : RegrasValidacao::todas())
            if (RegrasValidacao::aplica(r->codigo(), ctx))
                aplicadas << r->codigo().mid(1);
        EXPECT_EQ(aplicadas.join(u','), QLatin1String(c.regras)) << c.modalidade << " " << c.submodalidade;
    }
}

TEST(ConstatacaoTexto, PeriodTextsOfAFinding)
{
    struct Caso {
        QDate periodo;
        const char *dePeri;
        const char *texto;
    };
    // dePeri is the year followed by the quarter number, so 2004-10-01 gives 20044. An invalid
    // date gives an empty string that is not null.
    const Caso casos[] = {{QDate(2006, 4, 1), "20062", "2º Trimestre de 2006"},
                          {QDate(2005, 1, 1), "20051", "1º Trimestre de 2005"},
                          {QDate(2004, 10, 1), "20044", "4º Trimestre de 2004"},
                          {QDate(), "", ""}};
    for (const Caso &c : casos) {
        Constatacao k;
        k.periodo = c.periodo;
        EXPECT_EQ(k.dePeri(), QString::fromUtf8(c.dePeri));
        EXPECT_FALSE(k.dePeri().isNull());
        EXPECT_EQ(k.textoPeriodo(), QString::fromUtf8(c.texto));
        // A finding is an error when it has no date or its year is 2005 or later; the 2004 quarter
        // is only a notice.
        EXPECT_EQ(k.erro(), !c.periodo.isValid() || c.periodo.year() >= 2005);
    }
}

// The totals compared "in two decimals" are the amounts as the finding shows them:
// a finding never reads two equal amounts, and amounts that read the same raise none.
TEST(RegrasValidacaoDuasCasas, TheComparisonFollowsTheAmountsAsShown)
{
    struct Caso {
        const char *nome;
        const char *conta;    // the account changed in the second quarter of 2006
        const char *valor;    // its stored amount
        const char *outra;    // the other total of V4 (29000); empty for V1
        const char *valores;  // the finding's two amounts as shown; empty for no finding
    };
    // Traced from the rows: 1.005 and 1.004 both read 1,00 against 1,00, so there is no finding,
    // while 1.006 reads 1,01 and raises one. 1.0051 reads 1,01 against 1,01. Negative amounts
    // mirror this: -1.005 reads -1,00 and -1.006 reads -1,01. For V1, 3504.9951 and 3505.004 both
    // read 3.505,00, and only 3505.006 differs.
    const Caso casos[] = {
        {"1,005 against 1,00 reads 1,00 / 1,00", "19000", "1.005", "1.00", ""},
        {"1,004 against 1,00", "19000", "1.004", "1.00", ""},
        {"1,0051 against 1,01", "19000", "1.0051", "1.01", ""},
        {"1,006 against 1,00", "19000", "1.006", "1.00", "1,01 / 1,00"},
        {"1,00 against 1,005, the other way round", "19000", "1.00", "1.005", ""},
        {"-1,005 against -1,00", "19000", "-1.005", "-1.00", ""},
        {"-1,006 against -1,00", "19000", "-1.006", "-1.00", "-1,01 / -1,00"},
        {"-0,004 against 0,004 both read 0,00", "19000", "-0.004", "0.004", ""},
        {"thousands: 100.003,0049 against 100.003,00", "19000", "100003.0049", "100003.00", ""},
        {"thousands: 100.003,0051 against 100.003,00", "19000", "100003.0051", "100003.00", "100.003,01 / 100.003,00"},
        // V1: the year-to-date Quadro 8 (3.505,00) against the income statement.
        {"V1 3.505,004", "30200", "3505.004", "", ""},
        {"V1 3.504,9951", "30200", "3504.9951", "", ""},
        {"V1 3.505,006", "30200", "3505.006", "", "3.505,00 / 3.505,01"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        BancoTemporario banco;
        operadoraCompleta(banco, planos);
        // Every case changes the second quarter of 2006 for the plan operator.
        const QString onde = QStringLiteral(" WHERE CD_OPER = '345678' AND DT_INIC_VIGN = '2006-04-01' AND CD_CONTA_REFERENCIA = '%1'");
        banco.sql(QStringLiteral("UPDATE PLANOCONTASVALOR SET VL_CONTA_REFERENCIA = %1").arg(QLatin1String(c.valor))
                  + onde.arg(QLatin1String(c.conta)));
        // An empty outra (the V1 cases) leaves account 29000 as operadoraCompleta wrote it.
        if (*c.outra)
            banco.sql(QStringLiteral("UPDATE PLANOCONTASVALOR SET VL_CONTA_REFERENCIA = %1").arg(QLatin1String(c.outra))
                      + onde.arg(QStringLiteral("29000")));

        ValidacaoDados validacao(banco.db(), planos, true);
        const ResultadoValidacao r = validacao.executar();
        ASSERT_TRUE(r.concluida) << r.erro.toStdString();
        QStringList mostrados;
        for (const Constatacao &k : r.constatacoes) {
            ASSERT_TRUE(k.valorQuadro && k.valorComparado) << descrever({k}).toStdString();
            // Two amounts shown alike in one finding fail here, whatever the stored values were.
            EXPECT_NE(k.valorQuadro->texto().toStdString(), k.valorComparado->texto().toStdString()) << descrever({k}).toStdString();
            mostrados << k.valorQuadro->texto() + QStringLiteral(" / ") + k.valorComparado->texto();
        }
        EXPECT_EQ(mostrados.join(QStringLiteral(" | ")).toStdString(), c.valores) << descrever(r.constatacoes).toStdString();
        // Sending stays open exactly when no finding is expected.
        EXPECT_EQ(r.envioLiberado, !*c.valores);
    }
}
