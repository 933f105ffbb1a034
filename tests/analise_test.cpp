// The analysis of the quarters on the demo operator: the main lines, the indicators
// and the comparisons against amounts worked out by hand from the demo's entries, the
// highlighting of a figure typed a thousand times too big, kelpa-cli analyze, and the
// printed analysis.

#include "apoio/BancoTemporario.h"
#include "apoio/Demonstracao.h"
#include "apoio/ExecutaCli.h"
#include "apoio/GoldenJson.h"
#include "apoio/TextoPdf.h"

#include "analise/ComparacaoTrimestres.h"
#include "analise/ExportacaoAnalise.h"
#include "analise/SeriesTrimestrais.h"
#include "analise/TqrpAnalise.h"
#include "app/BaseDemonstracao.h"
#include "quadros/demonstracoes/DemonstracaoContabil.h"
#include "relatorios/DocumentoRelatorio.h"
#include "relatorios/Renderizador.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kelpa;
using namespace kelpa;
using kelpa::teste::BancoTemporario;

namespace {

// The two filled quarters of the demo, each named by its first day, which is how quarters are
// keyed throughout the analysis; the command line rejects any other day of a quarter.
const QDate q4de2006{2006, 10, 1};
const QDate q1de2007{2007, 1, 1};

// Moeda is built from whole centavos, so reais(709640122) is 7.096.401,22 and the hand-worked
// figures in the comments below map to these arguments by dropping the separators.
Moeda reais(qint64 centavos)
{
    return Moeda::deCentavos(centavos);
}

// Each test gets its own temporary database, filled with the complete demo before the body runs,
// so a test that rewrites a value (the mistyped Caixa) does not reach the others.
class AnaliseDemo : public ::testing::Test
{
protected:
    void SetUp() override { teste::criarDemonstracaoCompleta(banco.db()); }
    QString oper() const { return BaseDemonstracao::codigoOperadora(); }
    // Looks the quarter up by a linear scan; when it is missing the failure is recorded without
    // stopping the test, and the first point is handed back so the caller still holds a reference.
    static const PontoTrimestre &ponto(const SeriesTrimestrais &s, const QDate &t)
    {
        for (const PontoTrimestre &p : s.pontos())
            if (p.trimestre == t)
                return p;
        ADD_FAILURE() << "sem o trimestre " << t.toString(Qt::ISODate).toStdString();
        return s.pontos().first();
    }
    // Gives nullptr when no line of the comparison has that quadro and key, which is why every
    // caller asserts it is not null before reading it.
    const LinhaComparacao *linha(const ComparacaoTrimestres &c, const QString &quadro, const QString &chave) const
    {
        for (const LinhaComparacao &l : c.linhas())
            if (l.quadro == quadro && l.chave == chave)
                return &l;
        return nullptr;
    }
    BancoTemporario banco;
};

TEST_F(AnaliseDemo, LinhasPrincipaisDosDoisTrimestres)
{
    const SeriesTrimestrais s = SeriesTrimestrais::ler(banco.db(), oper());
    // The registration's first quarter (1T2001, nothing typed in it) and the two filled ones, oldest first.
    ASSERT_EQ(s.pontos().size(), 3);
    EXPECT_EQ(s.pontos().at(1).trimestre, q4de2006);
    EXPECT_EQ(s.pontos().at(2).trimestre, q1de2007);
    // The first quarter is only checked for zero here; its indicators are checked in the next
    // test.
    EXPECT_TRUE(s.pontos().at(0).valor(Linha::AtivoTotal).zero());
    const PontoTrimestre &a = ponto(s, q4de2006);
    const PontoTrimestre &b = ponto(s, q1de2007);
    // 4T2006, old chart. Current assets 12: Disponível 12.500,37 + 187.300,85 + 450.000,00
    // = 649.801,22; Aplicações 3.500.000 + 1.450.000 = 4.950.000; Créditos de planos
    // 1.284.600 + (35.200 + 18.400) + (22.000 + 8.500 + 41.300 + 3.200) − 96.300 = 1.316.900;
    // outros 12.800 + 4.700 + 8.500 = 26.000; 64.200 + 23.900 + 17.600 + 48.000 = 153.700.
    // Total 649.801,22 + 4.950.000 + 1.316.900 + 26.000 + 153.700 = 7.096.401,22.
    EXPECT_EQ(a.valor(Linha::AtivoCirculante), reais(709640122));
    // Current liabilities 21: provisions 211 (1.120.000 + 85.000 + 64.000 + 38.000 + 4.000 +
    // 2.500 = 1.313.500) + 1.926.000 + 74.600 + 65.700 + 52.200 + 286.400 + 120.000 + 412.700
    // = 4.251.100,00.
    EXPECT_EQ(a.valor(Linha::PassivoCirculante), reais(425110000));
    // Equity 25: 2.500.000 + 600.000 + 1.134.201,22 = 4.234.201,22.
    EXPECT_EQ(a.valor(Linha::PatrimonioLiquido), reais(423420122));
    // Quadro 14: risk 1.158.000 + operation 89.000 + IBNR 991.000 + other (15.000 + 9.500 +
    // 42.000 = 66.500) = 2.304.500,00.
    EXPECT_EQ(a.valor(Linha::ProvisoesTecnicas), reais(230450000));
    // 311: 9.482.350 − 182.350 = 9.300.000; 313: −7.350.000 + 212.000 + 38.000 = −7.100.000.
    EXPECT_EQ(a.valor(Linha::Contraprestacoes), reais(930000000));
    // Events are kept negative, as in the statement; the loss ratio later uses their size,
    // 7.100.000 / 9.300.000.
    EXPECT_EQ(a.valor(Linha::EventosIndenizaveis), reais(-710000000));
    // 34: −(612.000 + 188.500 + 143.200 + 96.800,42 + 71.400) = −1.111.900,42.
    EXPECT_EQ(a.valor(Linha::DespesasAdministrativas), reais(-111190042));
    // The statement's two sides must close for the demo to be consistent.
    EXPECT_EQ(a.valor(Linha::AtivoTotal), a.valor(Linha::PassivoTotal));
    EXPECT_EQ(a.valor(Linha::ResultadoTrimestre), reais(67299977));

    // 1T2007, new chart. 311: 9.020.000 + 560.000 = 9.580.000; 32: −7.520.000 + 224.000 +
    // 41.000 − 18.000 = −7.273.000; 36: −(638.000 + 194.000 + 148.500 + 99.200,63 + 73.900)
    // = −1.153.600,63; equity 2.500.000 + 600.000 + 1.784.101,36 = 4.884.101,36.
    EXPECT_EQ(b.valor(Linha::Contraprestacoes), reais(958000000));
    EXPECT_EQ(b.valor(Linha::EventosIndenizaveis), reais(-727300000));
    EXPECT_EQ(b.valor(Linha::DespesasAdministrativas), reais(-115360063));
    EXPECT_EQ(b.valor(Linha::PatrimonioLiquido), reais(488410136));
    // Provisions from 2007 are liabilities: 211 (1.158.000 + 91.000 + 24.000 + 46.500 +
    // IBNR 1.009.000) + 221 (none) = 2.328.500,00.
    EXPECT_EQ(b.valor(Linha::ProvisoesTecnicas), reais(232850000));
    // 649.900,14 is exactly the equity change 4.884.101,36 − 4.234.201,22, which the
    // VariacaoPatrimonio case of the next test relies on.
    EXPECT_EQ(b.valor(Linha::ResultadoTrimestre), reais(64990014));
}

TEST_F(AnaliseDemo, IndicadoresCalculadosAMao)
{
    const SeriesTrimestrais s = SeriesTrimestrais::ler(banco.db(), oper());
    const PontoTrimestre &a = ponto(s, q4de2006);
    const PontoTrimestre &b = ponto(s, q1de2007);
    // Each case names the point, the indicator, the ratio expected as a fraction and the text it
    // must print as; the text also labels any failure.
    struct Caso {
        const PontoTrimestre *ponto;
        Indicador indicador;
        double esperado;
        const char *texto;
    };
    // Ratios are fractions built from magnitudes: negative events give a positive loss ratio, and
    // textoIndicador turns 0,763441 into "76,34 %" but leaves the liquidity as a plain number with
    // two decimals.
    const Caso casos[] = {
        // 7.100.000 / 9.300.000 = 0,763441
        {&a, Indicador::Sinistralidade, 7100000.0 / 9300000.0, "76,34 %"},
        // 7.273.000 / 9.580.000 = 0,759186
        {&b, Indicador::Sinistralidade, 7273000.0 / 9580000.0, "75,92 %"},
        // 7.096.401,22 / 4.251.100,00 = 1,6693
        {&a, Indicador::LiquidezCorrente, 7096401.22 / 4251100.0, "1,67"},
        // 1.111.900,42 / 9.300.000 = 0,119559
        {&a, Indicador::DespesasAdministrativas, 1111900.42 / 9300000.0, "11,96 %"},
        // 1.153.600,63 / 9.580.000 = 0,120418
        {&b, Indicador::DespesasAdministrativas, 1153600.63 / 9580000.0, "12,04 %"},
        // (4.884.101,36 − 4.234.201,22) / 4.234.201,22 = 649.900,14 / 4.234.201,22 = 0,153488:
        // the quarter's net result, as nothing else moved the equity.
        {&b, Indicador::VariacaoPatrimonio, 649900.14 / 4234201.22, "15,35 %"},
    };
    for (const Caso &c : casos) {
        // An indicator is an optional double, empty when its ratio cannot be formed.
        const auto v = c.ponto->indicador(c.indicador);
        ASSERT_TRUE(v.has_value()) << c.texto;
        // Both sides are divisions of the same amounts, so a tolerance of 1e-9 only absorbs
        // floating-point rounding.
        EXPECT_NEAR(*v, c.esperado, 1e-9) << c.texto;
        EXPECT_EQ(SeriesTrimestrais::textoIndicador(c.indicador, v), QString::fromUtf8(c.texto));
    }
    // 4T2006 has no stored quarter right before it: no change of equity, shown as a dash.
    EXPECT_FALSE(a.indicador(Indicador::VariacaoPatrimonio).has_value());
    // The empty first quarter has no consideration and no liabilities: no ratio at all.
    for (const auto &i : s.pontos().first().indicadores)
        EXPECT_FALSE(i.has_value());
    // Any empty indicator prints as the em dash, whichever indicator it is.
    EXPECT_EQ(SeriesTrimestrais::textoIndicador(Indicador::VariacaoPatrimonio, std::nullopt), QStringLiteral("—"));
}

// formulaContas(false) names the 2006 chart's accounts (313, 311, 12, 34) and formulaContas(true)
// the 2007 chart's (32, 21, 36), as the expectations below show.
TEST(AnaliseFormulas, CadaIndicadorNomeiaAsContasDasDuasVersoesDoPlano)
{
    const DefinicaoIndicador &sin = definicao(Indicador::Sinistralidade);
    EXPECT_TRUE(sin.formulaContas(false).contains(QStringLiteral("313 Eventos Indenizáveis Líquidos")));
    EXPECT_TRUE(sin.formulaContas(false).contains(QStringLiteral("311 Contraprestações Líquidas")));
    EXPECT_TRUE(sin.formulaContas(true).contains(QStringLiteral("32 Eventos Indenizáveis Líquidos/Sinistros Retidos")));
    const DefinicaoIndicador &liq = definicao(Indicador::LiquidezCorrente);
    EXPECT_TRUE(liq.formulaContas(false).contains(QStringLiteral("12 Ativo Circulante")));
    EXPECT_TRUE(liq.formulaContas(true).contains(QStringLiteral("21 Passivo Circulante")));
    EXPECT_TRUE(definicao(Indicador::DespesasAdministrativas).formulaContas(false).contains(QStringLiteral("34 Despesas")));
    EXPECT_TRUE(definicao(Indicador::DespesasAdministrativas).formulaContas(true).contains(QStringLiteral("36 Despesas")));
}

// calcular takes the quarters, each quarter's amounts keyed by account code, and an empty third
// argument; only the equity account 25000 holds a value.
TEST(AnaliseSeries, DivisaoPorZeroEIntervaloNaoDaoIndicador)
{
    // Two quarters a year apart: no change of equity; no consideration: no ratios.
    QHash<QDate, QHash<QString, Moeda>> contas;
    contas[QDate(2005, 1, 1)].insert(QStringLiteral("25000"), reais(100000));
    contas[QDate(2006, 1, 1)].insert(QStringLiteral("25000"), reais(200000));
    // The quarters are passed newest first and come back oldest first.
    const SeriesTrimestrais s = SeriesTrimestrais::calcular({QDate(2006, 1, 1), QDate(2005, 1, 1)}, contas, {});
    ASSERT_EQ(s.pontos().size(), 2);
    EXPECT_EQ(s.pontos().first().trimestre, QDate(2005, 1, 1));
    for (const PontoTrimestre &p : s.pontos())
        for (const auto &i : p.indicadores)
            EXPECT_FALSE(i.has_value());
}

TEST_F(AnaliseDemo, ComparacaoComOTrimestreAnteriorCalculadaAMao)
{
    // With the previous-quarter basis the reference of 1T2007 is 4T2006.
    const ComparacaoTrimestres c =
        ComparacaoTrimestres::comparar(banco.db(), oper(), q1de2007, ComparacaoTrimestres::Base::TrimestreAnterior);
    EXPECT_EQ(c.referencia(), q4de2006);
    // Quadro 13, "Resultado Líquido": 649.900,14 against 672.999,77: −23.099,63, −3,43 %.
    const LinhaComparacao *resultado = linha(c, QStringLiteral("13"), QStringLiteral("39000"));
    ASSERT_NE(resultado, nullptr);
    EXPECT_EQ(resultado->atual, reais(64990014));
    EXPECT_EQ(resultado->referencia, reais(67299977));
    EXPECT_EQ(resultado->variacao, reais(-2309963));
    // The percentage is the change over the reference times one hundred: −23.099,63 × 100 /
    // 672.999,77 = −3,43.
    EXPECT_NEAR(*resultado->percentual, -2309963.0 * 100 / 67299977.0, 1e-9);
    // |−3,43 %| is far under the default threshold, so the line stays plain.
    EXPECT_FALSE(resultado->destacada);
    // Quadro 11, "Caixa" (1211, reference 10210 then 12110): 14.800,52 against 12.500,37,
    // +2.300,15, +18,40 %: opened by the 2007 account.
    const LinhaComparacao *caixa = linha(c, QStringLiteral("11"), QStringLiteral("12110"));
    ASSERT_NE(caixa, nullptr);
    EXPECT_EQ(caixa->variacao, reais(230015));
    EXPECT_NEAR(*caixa->percentual, 230015.0 * 100 / 1250037.0, 1e-9);
    // The line also carries numeroAcao and tipoConta; for Caixa they are 16 and "A", the same
    // letter DemonstracaoContabil takes for the asset statement further down.
    EXPECT_EQ(caixa->numeroAcao, 16);
    EXPECT_EQ(caixa->tipoConta, QStringLiteral("A"));
    // Quadro 8, "Total Geral": SP 6.992.000 + RJ 1.868.000 + MG 720.000 = 9.580.000 against
    // 6.800.000 + 1.805.000 + 695.000 = 9.300.000: +280.000, +3,01 %.
    const LinhaComparacao *q8 = linha(c, QStringLiteral("8"), QStringLiteral("TOTAL"));
    ASSERT_NE(q8, nullptr);
    EXPECT_EQ(q8->atual, reais(958000000));
    EXPECT_EQ(q8->referencia, reais(930000000));
    EXPECT_EQ(q8->numeroAcao, 9);
    // Quadros 9 and 10 are there, each with its total line.
    EXPECT_NE(linha(c, QStringLiteral("9"), QStringLiteral("TOTAL")), nullptr);
    EXPECT_NE(linha(c, QStringLiteral("10"), QStringLiteral("TOTAL")), nullptr);
    // Across the chart versions an account is found by its name: "Créditos de Operadoras"
    // (1233 in 2006, 1237 in 2007): 77.000,00 against 22.000 + 8.500 + 41.300 + 3.200 = 75.000,00.
    const LinhaComparacao *operadoras = linha(c, QStringLiteral("11"), QStringLiteral("12370"));
    ASSERT_NE(operadoras, nullptr);
    EXPECT_EQ(operadoras->referencia, reais(7500000));
    // 77.000 against 75.000 is +2,67 %, under the threshold.
    EXPECT_FALSE(operadoras->destacada);
    // An account only the 2007 chart has ("Co-Seguradoras") is shown without a reference
    // and not highlighted: the chart changed, nobody mistyped.
    const LinhaComparacao *coSeguradoras = linha(c, QStringLiteral("11"), QStringLiteral("123741"));
    ASSERT_NE(coSeguradoras, nullptr);
    EXPECT_FALSE(coSeguradoras->referencia.has_value());
    EXPECT_FALSE(coSeguradoras->destacada);
    // Both charts call two different accounts "(-) Provisão para Perdas sobre Créditos": the
    // 2007 one of the service credits (12419) is not the 2006 one of the plan credits (1234).
    const LinhaComparacao *perdas = linha(c, QStringLiteral("11"), QStringLiteral("12419"));
    ASSERT_NE(perdas, nullptr);
    // Matching by name alone would pair these two lines; the comparison keeps them apart and
    // leaves the reference empty.
    EXPECT_FALSE(perdas->referencia.has_value());
    // A year back there is no quarter: every reference is empty and nothing is highlighted.
    const ComparacaoTrimestres ano =
        ComparacaoTrimestres::comparar(banco.db(), oper(), q1de2007, ComparacaoTrimestres::Base::MesmoTrimestreAnoAnterior);
    EXPECT_EQ(ano.referencia(), QDate(2006, 1, 1));
    EXPECT_FALSE(ano.linhas().isEmpty());
    // destacadas counts the highlighted lines; with no reference nothing can stand out.
    EXPECT_EQ(ano.destacadas(), 0);
    for (const LinhaComparacao &l : ano.linhas())
        EXPECT_FALSE(l.referencia.has_value());
}

TEST_F(AnaliseDemo, CaixaDigitadoMilVezesMaiorEhDestacadoEOLimiteMuda)
{
    // Not const: setLimiar changes this comparison in place.
    ComparacaoTrimestres antes =
        ComparacaoTrimestres::comparar(banco.db(), oper(), q1de2007, ComparacaoTrimestres::Base::TrimestreAnterior);
    const LinhaComparacao *caixa = linha(antes, QStringLiteral("11"), QStringLiteral("12110"));
    ASSERT_NE(caixa, nullptr);
    EXPECT_FALSE(caixa->destacada); // +18,40 % under 50 %
    // The threshold is the user's: at 10 % the same +18,40 % stands out, at 20 % not.
    antes.setLimiar(10);
    EXPECT_TRUE(linha(antes, QStringLiteral("11"), QStringLiteral("12110"))->destacada);
    antes.setLimiar(20);
    EXPECT_FALSE(linha(antes, QStringLiteral("11"), QStringLiteral("12110"))->destacada);

    // "Caixa" typed with three zeros too many: 14.800.520,00. The totals still agree
    // (the statement rolls them up), so only the comparison can see it.
    DemonstracaoContabil ativo(banco.db(), oper(), q1de2007, u'A');
    ativo.carregar();
    ativo.definirValores({{QStringLiteral("12110"), reais(1480052000)}});
    const ComparacaoTrimestres depois =
        ComparacaoTrimestres::comparar(banco.db(), oper(), q1de2007, ComparacaoTrimestres::Base::TrimestreAnterior);
    const LinhaComparacao *mil = linha(depois, QStringLiteral("11"), QStringLiteral("12110"));
    ASSERT_NE(mil, nullptr);
    EXPECT_TRUE(mil->destacada);
    // (14.800.520,00 − 12.500,37) / 12.500,37 = 118.301,8 %
    EXPECT_NEAR(*mil->percentual, (1480052000.0 - 1250037.0) * 100 / 1250037.0, 1e-6);
    // So are the totals above it; lines that did not move are not.
    EXPECT_TRUE(linha(depois, QStringLiteral("11"), QStringLiteral("19000"))->destacada);
    EXPECT_FALSE(linha(depois, QStringLiteral("13"), QStringLiteral("39000"))->destacada);
}

TEST(AnaliseDestaque, RegraDoLimiteEDaTrocaDeSinal)
{
    // Each side is optional so the table can also describe a line missing from one of the two
    // quarters.
    struct Caso {
        std::optional<qint64> atual, referencia;
        double limiar;
        bool destacada;
        const char *porque;
    };
    // From these cases: a line stands out when its percentage is strictly beyond the threshold in
    // either direction, or when the two amounts have opposite signs whatever the threshold; a
    // missing side, or zero against zero, never stands out.
    const Caso casos[] = {
        {150, 100, 50, false, "exactly 50 % does not pass 50 %"},
        {151, 100, 50, true, "51 % passes"},
        {49, 100, 50, true, "-51 % passes too"},
        {-10, 100, 50, true, "sign change"},
        {10, -100, 500, true, "sign change whatever the threshold"},
        {0, 100, 50, true, "dropped to zero: -100 %"},
        {0, 100, 100, false, "-100 % does not pass 100 %"},
        {100, 0, 50, true, "grows out of zero"},
        {100, std::nullopt, 50, false, "no reference line: not compared"},
        {std::nullopt, 100, 50, false, "no current line: not compared"},
        {0, 0, 50, false, "zero against zero"},
    };
    // Each line is built the way the comparison fills it: a missing side counts as zero in the
    // change, and the percentage exists only when the reference is not zero.
    for (const Caso &c : casos) {
        LinhaComparacao l;
        if (c.atual)
            l.atual = reais(*c.atual);
        if (c.referencia)
            l.referencia = reais(*c.referencia);
        const Moeda ref = l.referencia.value_or(Moeda());
        l.variacao = l.atual.value_or(Moeda()) - ref;
        // With a zero reference there is no percentage, yet "grows out of zero" is still
        // highlighted, so destacar decides that case without one.
        if (!ref.zero())
            l.percentual = double(l.variacao.dezMilesimos()) * 100 / double(ref.absoluto().dezMilesimos());
        EXPECT_EQ(ComparacaoTrimestres::destacar(l, c.limiar), c.destacada) << c.porque;
    }
}

TEST_F(AnaliseDemo, CsvDosTrimestresEDaComparacao)
{
    const SeriesTrimestrais s = SeriesTrimestrais::ler(banco.db(), oper());
    const QStringList linhas = ExportacaoAnalise::csvSeries(s).split(u'\n', Qt::SkipEmptyParts);
    // One header plus the three quarters; SkipEmptyParts drops any empty piece, such as one after
    // a final newline.
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_TRUE(linhas.at(0).startsWith(QStringLiteral("Trimestre;Ativo Total;Ativo Circulante;")));
    EXPECT_TRUE(linhas.at(0).endsWith(QStringLiteral("Sinistralidade (%);Liquidez Corrente;Despesas Administrativas (%);"
                                                     "Variação do Patrimônio Líquido (%)")));
    // 01/10/2006 first, 7.096.401,22 without grouping, the liquidity with four decimals.
    const QStringList q4 = linhas.at(2).split(u';');
    EXPECT_EQ(q4.at(0), QStringLiteral("01/10/2006"));
    // Column 2 is Ativo Circulante in the header's order, not Ativo Total.
    EXPECT_EQ(q4.at(2), QStringLiteral("7096401,22"));
    // kLinhas counts the line columns after the date, so the indicators follow from kLinhas + 1 in
    // the order the header ends with; the percentage columns carry no " %" sign.
    EXPECT_EQ(q4.at(kLinhas + 1), QStringLiteral("76,34"));
    EXPECT_EQ(q4.at(kLinhas + 2), QStringLiteral("1,6693"));
    EXPECT_EQ(q4.at(kLinhas + 4), QString()); // no change of equity for the first quarter
}

TEST_F(AnaliseDemo, KelpaCliAnalyzeEmCsvEJson)
{
    // The directory is read before the test's connection is closed, and only then does the
    // separate CLI process open the same home and database.
    const QString dir = banco.diretorio();
    banco.fechar();
    const auto csv = teste::executarCli(QStringList{QStringLiteral("--home"), dir} + banco.argumentosCli() + QStringList{QStringLiteral("analyze"),
                                         QStringLiteral("--operator"), oper(), QStringLiteral("--quarter"),
                                         QStringLiteral("01/01/2007")});
    ASSERT_EQ(csv.codigo, 0) << csv.err.toStdString();
    // The CSV answer is three blocks split by a blank line: the quarters, the comparison with the
    // previous quarter and the one with the same quarter a year back.
    const QStringList blocos = csv.out.split(QStringLiteral("\n\n"));
    ASSERT_EQ(blocos.size(), 3) << csv.out.toStdString();
    // For 1T2007, Ativo Total 11.063.401,36 then Ativo Circulante 7.941.101,36, in the header's
    // column order.
    EXPECT_TRUE(blocos.at(0).contains(QStringLiteral("01/01/2007;11063401,36;7941101,36;")));
    EXPECT_TRUE(blocos.at(1).startsWith(QStringLiteral("Quadro;Linha;Descrição;01/01/2007;01/10/2006;")));
    EXPECT_TRUE(blocos.at(1).contains(QStringLiteral("13;39000;Resultado Líquido;649900,14;672999,77;-23099,63;-3,43;")));
    EXPECT_TRUE(blocos.at(2).startsWith(QStringLiteral("Quadro;Linha;Descrição;01/01/2007;01/01/2006;")));

    // This run gives no --quarter, and the answer still reports 2007-01-01, so the last stored
    // quarter is the one analysed.
    const auto json = teste::executarCli(QStringList{QStringLiteral("--home"), dir} + banco.argumentosCli() + QStringList{QStringLiteral("analyze"),
                                          QStringLiteral("--operator"), oper(), QStringLiteral("--format"), QStringLiteral("json"), QStringLiteral("--threshold"),
                                          QStringLiteral("10")});
    ASSERT_EQ(json.codigo, 0) << json.err.toStdString();
    QJsonParseError erro;
    const QJsonObject raiz = QJsonDocument::fromJson(json.out.toUtf8(), &erro).object();
    ASSERT_EQ(erro.error, QJsonParseError::NoError);
    // The envelope of every JSON answer, then the run's own keys.
    EXPECT_EQ(raiz.value(QStringLiteral("command")).toString(), QStringLiteral("analyze"));
    EXPECT_EQ(raiz.value(QStringLiteral("exit")).toInt(-1), 0);
    EXPECT_EQ(raiz.value(QStringLiteral("operator")).toString(), oper());
    EXPECT_EQ(raiz.value(QStringLiteral("quarter")).toString(), QStringLiteral("2007-01-01"));
    // Quarters run oldest first here too, so index 2 is 1T2007.
    const QJsonArray trimestres = raiz.value(QStringLiteral("quarters")).toArray();
    ASSERT_EQ(trimestres.size(), 3);
    const QJsonObject ultimo = trimestres.at(2).toObject();
    EXPECT_EQ(ultimo.value(QStringLiteral("quarter")).toString(), QStringLiteral("2007-01-01"));
    // An empty object comes back when no entry has that name, so the checks below fail on the
    // value instead of breaking the run.
    const auto porNome = [](const QJsonArray &lista, const QString &nome) {
        for (const QJsonValue &v : lista)
            if (v.toObject().value(QStringLiteral("name")).toString() == nome)
                return v.toObject();
        return QJsonObject();
    };
    EXPECT_DOUBLE_EQ(porNome(ultimo.value(QStringLiteral("lines")).toArray(), QStringLiteral("Contraprestações Líquidas"))
                         .value(QStringLiteral("amount"))
                         .toDouble(),
                     9580000.0);
    const QJsonObject sinistralidade = porNome(ultimo.value(QStringLiteral("indicators")).toArray(), QStringLiteral("Sinistralidade"));
    EXPECT_NEAR(sinistralidade.value(QStringLiteral("value")).toDouble(), 7273000.0 / 9580000.0, 1e-12);
    // "value" is the bare fraction 0,759 and "percent" tells that it is shown as a percentage.
    EXPECT_TRUE(sinistralidade.value(QStringLiteral("percent")).toBool());
    const QJsonArray comps = raiz.value(QStringLiteral("comparisons")).toArray();
    ASSERT_EQ(comps.size(), 2);
    // The --threshold given on the command line is echoed in every comparison.
    EXPECT_EQ(comps.at(0).toObject().value(QStringLiteral("threshold")).toDouble(), 10.0);
    EXPECT_EQ(comps.at(0).toObject().value(QStringLiteral("basis")).toString(), QStringLiteral("previous_quarter"));
    EXPECT_EQ(comps.at(1).toObject().value(QStringLiteral("reference")).toString(), QStringLiteral("2006-01-01"));
    // At 10 % the +18,40 % of "Caixa" is highlighted.
    bool caixa = false;
    for (const QJsonValue &v : comps.at(0).toObject().value(QStringLiteral("lines")).toArray())
        if (v.toObject().value(QStringLiteral("line")).toString() == QLatin1String("12110")) {
            caixa = v.toObject().value(QStringLiteral("highlighted")).toBool();
            // change_percent is written rounded to two decimals: 230.015 × 100 / 1.250.037 =
            // 18,4007 becomes 18.40, so exact equality holds.
            EXPECT_EQ(v.toObject().value(QStringLiteral("change_percent")).toDouble(), 18.40);
        }
    EXPECT_TRUE(caixa);
    // Amounts are written as plain decimals, the shape as the golden file shows it
    // (long lists cut to their first items).
    EXPECT_TRUE(json.out.contains(QStringLiteral("\"amount\": 9580000.00"))) << json.out.toStdString();
    EXPECT_FALSE(json.out.contains(QStringLiteral("e+"))) << json.out.toStdString();
    QString normalizado = json.out;
    // The test's database, a file or a server's, reads as the file would.
    normalizado.replace(banco.arquivo(), QStringLiteral("$DIR/Kelpa.db"));
    normalizado.replace(QDir(dir).absolutePath(), QStringLiteral("$DIR"));
    // Every "lines" array is cut to its first three items before the answer is compared with the
    // golden analyze.json.
    teste::compararComGolden(teste::encurtarListas(normalizado, QStringLiteral("lines"), 3), "analyze.json",
                             "AnaliseDemo.KelpaCliAnalyzeEmCsvEJson");

    // Each wrong argument must end the run with exit code 2 and a message on stderr containing the
    // given text.
    const struct {
        QStringList args;
        const char *erro;
    } errados[] = {
        {{QStringLiteral("--format"), QStringLiteral("xml")}, "--format deve ser csv ou json"},
        {{QStringLiteral("--quarter"), QStringLiteral("15/02/2007")}, "primeiro dia de um trimestre"},
        {{QStringLiteral("--quarter"), QStringLiteral("01/04/2007")}, "não tem o trimestre 01/04/2007"},
    };
    for (const auto &e : errados) {
        // Here "analyze" comes before the database arguments, unlike the runs above, and the
        // command is still accepted.
        const auto r = teste::executarCli(QStringList{QStringLiteral("--home"), dir, QStringLiteral("analyze")} + banco.argumentosCli()
                                          + QStringList{QStringLiteral("--operator"), oper()} + e.args);
        EXPECT_EQ(r.codigo, 2) << e.erro;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(e.erro))) << r.err.toStdString();
    }
}

TEST_F(AnaliseDemo, AnaliseImpressaComGraficosVetoriais)
{
    TqrpAnalise relatorio;
    relatorio.setOperadora(oper());
    relatorio.setDataReferencia(q1de2007);
    // A fixed emission time keeps the printed pages the same on every run.
    relatorio.setEmissao(QDateTime(QDate(2007, 4, 20), QTime(10, 0)));
    relatorio.carregar(banco.db());
    ASSERT_FALSE(relatorio.vazio());
    // The single section built by montar is paginated under the report's title; at least three
    // pages are expected for the demo.
    const auto documento = DocumentoRelatorio::paginar({relatorio.montar()}, relatorio.titulo());
    ASSERT_GE(documento.totalPaginas(), 3);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("analise.pdf"));
    ASSERT_TRUE(Renderizador::gravarPdf(documento, pdf));
    // The text drawn on all pages is joined and searched for the headings, the loss ratio of
    // 4T2006 and the comparison title.
    const QString texto = teste::paginasPdf(pdf).join(u'\n');
    for (const char *esperado : {"Análise dos Trimestres", "Linhas principais por trimestre", "Sinistralidade", "76,34 %",
                                 "Gráficos", "Ativo Total (R$)", "Comparação: 1º Trimestre de 2007 com 4º Trimestre de 2006",
                                 "Resultado Líquido"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    // The charts are lines on the page, not pictures pasted in.
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // No image object in the PDF means the charts were drawn as vector paths.
    EXPECT_FALSE(f.readAll().contains("/Subtype /Image"));
    // A picture to look at: KELPA_CAPTURAS=<dir> keeps the pages as PNG.
    const QString capturas = qEnvironmentVariable("KELPA_CAPTURAS");
    if (!capturas.isEmpty()) {
        QDir().mkpath(capturas);
        // pdftoppm renders the pages at 60 dpi under the given prefix; its exit code is ignored,
        // so the capture never decides the test.
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf,
                                                       QDir(capturas).filePath(QStringLiteral("analise_impressa"))});
    }
}

} // namespace
