// The trial-balance import: the ECD file and the CSV dialects read into the quarter's
// Quadros 11, 12 and 13 with hand-computed figures, the operator's map, the round trip
// of a stored quarter, and bad files that write nothing.

#include "importacao_apoio.h"

#include "importacao/ErroImportacao.h"
#include "importacao/ImportacaoBalancete.h"
#include "importacao/LeitorCsv.h"
#include "importacao/LeitorEcd.h"

#include "esquema/AtualizacaoBase.h"
#include "esquema_apoio.h"

#include <QSqlQuery>

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kelpa;
using namespace kelpa;
using namespace kelpa::teste;
using namespace kelpa::teste::importacao;

namespace {

class ImportacaoBalancete_ : public ::testing::Test
{
protected:
    // gtest builds a new fixture for each test, so every test starts from its own temporary
    // database. It holds the demo operator and an empty second quarter of 2007. Without
    // `IncluiNovoTrimestre` the import would refuse the quarter, as
    // `AQuarterThatDoesNotExistIsRefused` shows for 2008.
    void SetUp() override { prepararBanco(banco); }

    // Every line of the quarter against the hand-computed figures (0 where none).
    void conferir(const QHash<QString, ValorGuardado> &guardados) const
    {
        // The hand-computed figures hold only the non-zero lines. `esperado.value()` returns a
        // default `Moeda` for any other account, so stored lines missing from the table must be
        // zero.
        const QHash<QString, Moeda> esperado = esperadoSegundoDe2007();
        // Without this check an empty quarter would pass both loops without testing anything.
        ASSERT_FALSE(guardados.isEmpty());
        for (auto it = guardados.cbegin(); it != guardados.cend(); ++it)
            EXPECT_EQ(it->valor, esperado.value(it.key())) << "conta " << it.key().toStdString();
        // The second loop covers the other direction: a line that has a figure but was never
        // stored would slip past the first loop.
        for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
            EXPECT_TRUE(guardados.contains(it.key())) << it.key().toStdString();
    }

    // Every import here sends the transit account to 12120. `gravar` chooses between `aplicar`,
    // which writes the quarter and the map, and `previa`, which only computes.
    PreviaImportacao importar(const Balancete &b, bool gravar)
    {
        ImportacaoBalancete imp(banco.db(), oper, segundoDe2007);
        imp.definirBalancete(b);
        // The `false` makes this an exact rule, not a prefix rule. Without it, 1.9.9.9.01 stays in
        // `semLinha` and the assets come out 250,00 short.
        imp.mapa().definir(QStringLiteral("1.9.9.9.01"), false, QStringLiteral("12120"));
        const PreviaImportacao p = gravar ? imp.aplicar() : imp.previa();
        return p;
    }

    BancoTemporario banco;
};

// This dialect uses `;` as the separator, `,` as the decimal mark and a header row, with code,
// description, balance and debit/credit indicator in columns 0 to 3. `utf8` keeps its default,
// which `BothCsvDialectsGiveTheSameQuadros` compares with `detectarUtf8` for the fixture.
OpcoesCsv pontoEVirgula()
{
    OpcoesCsv o;
    o.separador = u';';
    o.decimal = u',';
    o.cabecalho = true;
    o.colunaCodigo = 0;
    o.colunaDescricao = 1;
    o.colunaSaldo = 2;
    o.colunaIndicador = 3;
    return o;
}

// This dialect uses `,` as the separator, `.` as the decimal mark, UTF-8 and no header.
// `colunaSaldo = -1` turns off the single balance column, and the amount comes from the debit
// column 2 and the credit column 3 instead.
OpcoesCsv virgulaDebitoCredito()
{
    OpcoesCsv o;
    o.separador = u',';
    o.decimal = u'.';
    o.cabecalho = false;
    o.utf8 = true;
    o.colunaCodigo = 0;
    o.colunaDescricao = 1;
    o.colunaSaldo = -1;
    o.colunaDebito = 2;
    o.colunaCredito = 3;
    return o;
}

} // namespace

// `previa` alone must compute everything and write neither the values nor the map.
TEST_F(ImportacaoBalancete_, EcdPreviewShowsTheUnmappedAccountAndWritesNothing)
{
    const auto antes = valoresGuardados(banco.db(), segundoDe2007);
    ImportacaoBalancete imp(banco.db(), oper, segundoDe2007);
    imp.definirBalancete(LeitorEcd::ler(fixture("balancete_2007t2.ecd"), segundoDe2007));
    const PreviaImportacao p = imp.previa();

    ASSERT_EQ(p.semLinha.size(), 1);
    EXPECT_EQ(p.semLinha.first().codigo, QStringLiteral("1.9.9.9.01"));
    EXPECT_EQ(p.semLinha.first().descricao, QStringLiteral("Conta transitória"));
    EXPECT_EQ(p.semLinha.first().linha, 16);
    EXPECT_EQ(TextoSaldo(p.semLinha.first().saldo), QStringLiteral("250,00 D"));
    // Without it the assets fall short of the liabilities by its 250,00.
    ASSERT_EQ(p.verificacoes.size(), 2);
    // The assets come to 13.775.050 centavos against 13.800.050 on the other side. The difference
    // of 25.000 centavos is exactly the unmapped 250,00.
    EXPECT_FALSE(p.verificacoes.at(0).ok());
    EXPECT_EQ(p.verificacoes.at(0).valor, reais(13775050));
    EXPECT_EQ(p.verificacoes.at(0).comparado, reais(13800050));
    EXPECT_TRUE(p.verificacoes.at(1).ok());
    // The result check passes with 19.500,00, the same figure the hand-computed table expects for
    // 39000.
    EXPECT_EQ(p.verificacoes.at(1).valor, reais(1950000));
    EXPECT_FALSE(p.semPendencias());

    // Every line shows what it holds now beside what it would get.
    int linhasCaixa = 0;
    // Exactly one preview line must exist for 12110. It adds up two file accounts into 1.500,50,
    // and its stored value is still empty.
    for (const LinhaPrevia &l : p.linhas)
        if (l.referencia == QLatin1String("12110")) {
            ++linhasCaixa;
            EXPECT_EQ(l.importado, reais(150050));
            EXPECT_EQ(l.armazenado, Moeda());
            EXPECT_EQ(l.contas, 2);
            EXPECT_EQ(l.tipo, u'A');
        }
    EXPECT_EQ(linhasCaixa, 1);
    // Both the number of stored rows and each stored value must be what they were before the
    // preview.
    EXPECT_EQ(valoresGuardados(banco.db(), segundoDe2007).size(), antes.size());
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        EXPECT_EQ(valoresGuardados(banco.db(), segundoDe2007).value(it.key()).valor, it->valor);
    // The preview leaves the map table empty, so the rule is saved only by `aplicar`.
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM TB_MAPA_IMPORTACAO")).toInt(), 0);
}

// Importing with the map rule gives every figure of the hand-computed table. Rows the quarter
// never sent before are written with state "N".
TEST_F(ImportacaoBalancete_, EcdWithTheMappedAccountGivesTheHandComputedQuadros)
{
    const PreviaImportacao p = importar(LeitorEcd::ler(fixture("balancete_2007t2.ecd"), segundoDe2007), true);
    EXPECT_TRUE(p.semLinha.isEmpty());
    EXPECT_TRUE(p.semPendencias());
    const auto guardados = valoresGuardados(banco.db(), segundoDe2007);
    conferir(guardados);
    // New rows never sent: written as "N"; the map is kept for next quarter.
    EXPECT_EQ(guardados.value(QStringLiteral("12110")).estado, QStringLiteral("N"));
    // The rule is stored under the code without its dots (199901). `LG_PREFIXO` is 'N' because
    // `importar` passes `false` for the prefix flag.
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT CD_CONTA_REFERENCIA FROM TB_MAPA_IMPORTACAO WHERE CD_OPER = '345678' "
                                           "AND CD_CONTA_ORIGEM = '199901' AND LG_PREFIXO = 'N'"))
                  .toString(),
              QStringLiteral("12120"));
    // `MapaContas::carregar` reads the stored rule back, and the code without punctuation finds
    // it.
    EXPECT_EQ(MapaContas::carregar(banco.db(), oper).linhaPara(QStringLiteral("199901")), QStringLiteral("12120"));
}

// Both dialects run in the same fixture, so the second import writes over what the first one
// stored. `conferir` must still match afterwards.
TEST_F(ImportacaoBalancete_, BothCsvDialectsGiveTheSameQuadros)
{
    for (const auto &[arquivo, opcoes] : {std::pair{"balancete_2007t2_pv.csv", pontoEVirgula()},
                                          std::pair{"balancete_2007t2_virgula.csv", virgulaDebitoCredito()}}) {
        SCOPED_TRACE(arquivo);
        EXPECT_EQ(LeitorCsv::detectarUtf8(fixture(arquivo)), opcoes.utf8);
        EXPECT_EQ(LeitorCsv::detectarSeparador(fixture(arquivo), opcoes.utf8), opcoes.separador);
        const Balancete b = LeitorCsv::ler(fixture(arquivo), opcoes, segundoDe2007);
        // The totals of the first dialect ("1", "1.2") are left out.
        EXPECT_EQ(b.contas.size(), 22);
        const PreviaImportacao p = importar(b, true);
        EXPECT_TRUE(p.semPendencias());
        conferir(valoresGuardados(banco.db(), segundoDe2007));
        const QString descricao = b.contas.first().descricao;
        EXPECT_TRUE(descricao.startsWith(QStringLiteral("Caixa matriz"))) << descricao.toStdString();
    }
}

// CSV options are saved per operator, and only when `aplicar` runs. Before that, and for any other
// operator such as 123456, nothing is stored.
TEST_F(ImportacaoBalancete_, CsvChoicesAreKeptPerOperator)
{
    ImportacaoBalancete imp(banco.db(), oper, segundoDe2007);
    imp.definirBalancete(LeitorCsv::ler(fixture("balancete_2007t2_virgula.csv"), virgulaDebitoCredito(), segundoDe2007));
    imp.definirOpcoesCsv(virgulaDebitoCredito());
    EXPECT_FALSE(MapaContas::carregarOpcoesCsv(banco.db(), oper).has_value());
    imp.aplicar();
    EXPECT_EQ(MapaContas::carregarOpcoesCsv(banco.db(), oper), virgulaDebitoCredito());
    EXPECT_FALSE(MapaContas::carregarOpcoesCsv(banco.db(), QStringLiteral("123456")).has_value());
}

// Rules match on codes without punctuation, and the most specific rule wins. "4199" matches only
// 4.1. "41201" matches both 4.1 and 4.1.2, and the longer rule is taken. "4127" hits the exact
// rule 4.1.2.7. "42" matches nothing.
TEST_F(ImportacaoBalancete_, PrefixRulesAndExactRulesOfTheMap)
{
    MapaContas mapa;
    mapa.definir(QStringLiteral("4.1"), true, QStringLiteral("12110"));
    mapa.definir(QStringLiteral("4.1.2"), true, QStringLiteral("12120"));
    mapa.definir(QStringLiteral("4.1.2.7"), false, QStringLiteral("12130"));
    EXPECT_EQ(mapa.linhaPara(QStringLiteral("4199")), QStringLiteral("12110"));
    EXPECT_EQ(mapa.linhaPara(QStringLiteral("41201")), QStringLiteral("12120"));
    EXPECT_EQ(mapa.linhaPara(QStringLiteral("4127")), QStringLiteral("12130"));
    EXPECT_FALSE(mapa.linhaPara(QStringLiteral("42")).has_value());
    // A rule given again replaces the old one.
    mapa.definir(QStringLiteral("41"), true, QStringLiteral("12210"));
    // "41" is the same code as "4.1" once the dots are removed, so it replaces that rule and the
    // count stays at 3.
    EXPECT_EQ(mapa.regras().size(), 3);
    EXPECT_EQ(mapa.linhaPara(QStringLiteral("4199")), QStringLiteral("12210"));
}

TEST_F(ImportacaoBalancete_, ImportingOverATransmittedQuarterMarksTheChangedRows)
{
    // These lines mark the whole quarter as transmitted ('T') and put 999 in 12130, a line the
    // file does not fill.
    banco.sql(QStringLiteral("UPDATE PLANOCONTASVALOR SET LG_ALTR_TRAM = 'T' WHERE DT_INIC_VIGN = '2007-04-01'"));
    banco.sql(QStringLiteral("UPDATE PLANOCONTASVALOR SET VL_CONTA_REFERENCIA = 999 WHERE DT_INIC_VIGN = '2007-04-01' "
                             "AND CD_CONTA_REFERENCIA = '12130'"));
    // After the import, rows whose value changed become 'A'. The value typed in 12130 is cleared
    // to zero and also marked 'A'. 22100 is zero both before and after, so it keeps 'T'.
    importar(LeitorEcd::ler(fixture("balancete_2007t2.ecd"), segundoDe2007), true);
    const auto guardados = valoresGuardados(banco.db(), segundoDe2007);
    EXPECT_EQ(guardados.value(QStringLiteral("12110")).estado, QStringLiteral("A"));
    EXPECT_EQ(guardados.value(QStringLiteral("19000")).estado, QStringLiteral("A"));
    // A line the file does not fill loses what was typed there; unchanged lines keep "T".
    EXPECT_EQ(guardados.value(QStringLiteral("12130")).valor, Moeda());
    EXPECT_EQ(guardados.value(QStringLiteral("12130")).estado, QStringLiteral("A"));
    EXPECT_EQ(guardados.value(QStringLiteral("22100")).estado, QStringLiteral("T"));
}

TEST_F(ImportacaoBalancete_, StoredQuarterWrittenAsEcdComesBackExactly)
{
    // The first quarter of 2007 is written as an ECD file dated for the second quarter and then
    // imported there. Every line of the second quarter must equal the matching line of the first.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("demo.ecd"));
    escreverEcd(banco.db(), primeiroDe2007, segundoDe2007, arquivo);
    ImportacaoBalancete imp(banco.db(), oper, segundoDe2007);
    imp.definirBalancete(LeitorEcd::ler(arquivo, segundoDe2007));
    const PreviaImportacao p = imp.aplicar();
    EXPECT_TRUE(p.semLinha.isEmpty());

    const auto origem = valoresGuardados(banco.db(), primeiroDe2007);
    const auto importados = valoresGuardados(banco.db(), segundoDe2007);
    ASSERT_EQ(importados.size(), origem.size());
    int naoZero = 0;
    for (auto it = origem.cbegin(); it != origem.cend(); ++it) {
        EXPECT_EQ(importados.value(it.key()).valor, it->valor) << it.key().toStdString();
        naoZero += it->valor.zero() ? 0 : 1;
    }
    // More than 20 non-zero lines make sure the round trip was not compared on zeros alone.
    EXPECT_GT(naoZero, 20);
}

TEST_F(ImportacaoBalancete_, AQuarterThatDoesNotExistIsRefused)
{
    // The quarter starting 2008-01-01 was never added. The file is still read for the second
    // quarter, so the refusal comes from the missing quarter itself.
    ImportacaoBalancete imp(banco.db(), oper, QDate(2008, 1, 1));
    imp.definirBalancete(LeitorEcd::ler(fixture("balancete_2007t2.ecd"), segundoDe2007));
    try {
        imp.previa();
        FAIL() << "accepted";
    } catch (const ErroImportacao &e) {
        EXPECT_EQ(e.texto(), QStringLiteral("O 1º Trimestre de 2008 não está cadastrado para a operadora 345678: inclua o "
                                            "trimestre no Quadro 11 antes de importar."));
    }
}

// Bad files: each refused with the line at fault, and nothing written.
struct CasoRuim {
    // The name given to the test instance.
    const char *nome;
    const char *conteudo; // "%LONGA%" becomes a line of 5000 characters
    // Selects `LeitorCsv` when true and `LeitorEcd` when false.
    bool csv;
    // The line number that `ErroImportacao::linha()` must report.
    qint64 linha;
    // A piece of text that the error message must contain.
    const char *trecho;
};

class ImportacaoArquivoRuim : public ::testing::TestWithParam<CasoRuim>
{
};

// Each case's content is written to a temporary file. Any reader that accepts the file fails the
// test, because it reaches `FAIL()`.
TEST_P(ImportacaoArquivoRuim, RefusedNamingTheLine)
{
    const CasoRuim caso = GetParam();
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("ruim"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray conteudo(caso.conteudo);
    // The placeholder is swapped for 5000 'x' characters, enough to trip the readers' long-line
    // check.
    conteudo.replace("%LONGA%", QByteArray(5000, 'x'));
    f.write(conteudo);
    f.close();
    try {
        if (caso.csv) {
            // The CSV cases use the default options with only the indicator column set to 3, which
            // fits the four-column sample rows.
            OpcoesCsv o;
            o.colunaIndicador = 3;
            LeitorCsv::ler(arquivo, o, segundoDe2007);
        } else {
            LeitorEcd::ler(arquivo, segundoDe2007);
        }
        FAIL() << "accepted";
    } catch (const ErroImportacao &e) {
        EXPECT_EQ(e.linha(), caso.linha) << e.texto().toStdString();
        EXPECT_TRUE(e.texto().contains(QString::fromUtf8(caso.trecho))) << e.texto().toStdString();
    }
}

#define ECD_INICIO "|0000|LECD|01012007|31122007|X|1|SP||1||||0|0|\n|I050|01012007|01|A|1|1.1||Caixa|\n"
#define ECD_PERIODO "|I150|01042007|30062007|\n"

// The last argument names each instance after `nome`, so a failure reads as
// `Casos/ImportacaoArquivoRuim.RefusedNamingTheLine/valor_invalido`.
INSTANTIATE_TEST_SUITE_P(
    Casos, ImportacaoArquivoRuim,
    ::testing::Values(
        CasoRuim{"outro_tipo", "Conta;Saldo\n1;2\n", false, 1, "não é uma Escrituração Contábil Digital"},
        CasoRuim{"sem_periodo", ECD_INICIO "|I150|01012007|31032007|\n|I155|1.1||0,00||0,00|0,00|0,00||\n|9999|5|\n", false, 5,
                 "termina em 30/06/2007"},
        CasoRuim{"valor_invalido", ECD_INICIO ECD_PERIODO "|I155|1.1||0,00||0,00|0,00|12.34.5|D|\n", false, 4,
                 "valor inválido \"12.34.5\""},
        CasoRuim{"indicador_invalido", ECD_INICIO ECD_PERIODO "|I155|1.1||0,00||0,00|0,00|10,00|X|\n", false, 4,
                 "indicador de débito ou crédito"},
        CasoRuim{"conta_repetida_no_periodo",
                 ECD_INICIO ECD_PERIODO "|I155|1.1||0,00||0,00|0,00|1,00|D|\n|I155|1.1||0,00||0,00|0,00|1,00|D|\n", false, 5,
                 "a conta 1.1 aparece mais de uma vez"},
        CasoRuim{"conta_repetida_no_plano", ECD_INICIO "|I050|01012007|01|A|1|1.1||Caixa de novo|\n", false, 3,
                 "aparece duas vezes no plano de contas"},
        CasoRuim{"conta_fora_do_plano", ECD_INICIO ECD_PERIODO "|I155|7.7||0,00||0,00|0,00|1,00|D|\n", false, 4,
                 "a conta 7.7 não consta do plano"},
        CasoRuim{"data_invalida", ECD_INICIO "|I150|31022007|30062007|\n", false, 3, "data inválida"},
        CasoRuim{"linha_longa", ECD_INICIO "|I990|%LONGA%|\n", false, 3, "linha longa demais"},
        CasoRuim{"campos_faltando", ECD_INICIO ECD_PERIODO "|I155|1.1||0,00|\n", false, 4, "são esperados 8"},
        CasoRuim{"saldo_sem_periodo", ECD_INICIO "|I155|1.1||0,00||0,00|0,00|1,00|D|\n", false, 3, "fora de um período"},
        CasoRuim{"csv_valor_invalido", "Conta;Nome;Saldo;DC\n1.1;Caixa;1,0,0;D\n", true, 2, "valor inválido \"1,0,0\""},
        CasoRuim{"csv_conta_repetida", "Conta;Nome;Saldo;DC\n1.1;Caixa;1,00;D\n1.2;X;2;D\n1.1;Caixa;1,00;D\n", true, 4,
                 "a conta 1.1 aparece duas vezes (a primeira na linha 2)"},
        CasoRuim{"csv_colunas_faltando", "Conta;Nome;Saldo;DC\n1.1;Caixa;1,00\n", true, 2, "a linha tem 3 colunas"},
        CasoRuim{"csv_linha_longa", "Conta;Nome;Saldo;DC\n1.1;%LONGA%;1,00;D\n", true, 2, "linha longa demais"}),
    [](const ::testing::TestParamInfo<CasoRuim> &caso) { return std::string(caso.param.nome); });

// `LerValorArquivo` accepts thousands grouping with either decimal mark, a leading minus or
// parentheses for negatives, and at most four decimals. It refuses empty text, letters and
// repeated decimal marks.
TEST(ImportacaoValores, AmountsOfTheFiles)
{
    struct Caso {
        const char *texto;
        QChar decimal;
        std::optional<qint64> centavos;
    };
    const Caso casos[] = {
        {"1234,56", u',', 123456}, {"1.234,56", u',', 123456}, {"-12,5", u',', -1250}, {"(80,00)", u',', -8000},
        {"1,234.56", u'.', 123456}, {"0", u',', 0}, {"12,3456", u',', std::nullopt}, {"", u',', std::nullopt},
        {"abc", u',', std::nullopt}, {"1,2,3", u',', std::nullopt}, {"12,34567", u',', std::nullopt}};
    for (const Caso &c : casos) {
        const auto v = LerValorArquivo(QString::fromLatin1(c.texto), c.decimal);
        // "12,3456" is listed without centavos because it can only be written as ten-thousandths
        // (123456). That case is checked apart from the truly refused ones.
        if (!c.centavos) {
            // Four decimals are still an amount; the fifth is not.
            if (QByteArray(c.texto) == "12,3456")
                EXPECT_EQ(v, Moeda::deDezMilesimos(123456)) << c.texto;
            else
                EXPECT_FALSE(v.has_value()) << c.texto;
        } else {
            EXPECT_EQ(v, Moeda::deCentavos(*c.centavos)) << c.texto;
        }
    }
    // The dots, the dash, the slash and the trailing space all go.
    EXPECT_EQ(CodigoSemPontuacao(QStringLiteral("1.2.1-1/01 ")), QStringLiteral("121101"));
}

// The two tables are dropped from a database at version 4.0.0, and the upgrade must create them
// again.
TEST(ImportacaoEsquema, AnOlderDatabaseGetsTheMapTablesWithTheirKeysAndNewOnesHaveThemAlready)
{
    KELPA_SO_ARQUIVO("uma base de versão antiga só existe em arquivo, e a comparação é com uma base nova em arquivo");
    BaseAntiga base("4.0.0");
    base.sql(QStringLiteral("DROP TABLE TB_MAPA_IMPORTACAO"));
    base.sql(QStringLiteral("DROP TABLE TB_OPCOES_IMPORTACAO"));
    AtualizacaoBase::executar(base.db());
    for (const char *tabela : {"TB_MAPA_IMPORTACAO", "TB_OPCOES_IMPORTACAO"})
        EXPECT_EQ(base.escalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = '%1'").arg(QLatin1String(tabela)))
                      .toInt(),
                  1)
            << tabela;
    // Repeating the same operator, code and prefix flag with another target must fail, which shows
    // the upgraded table has a key over those columns.
    base.sql(QStringLiteral("INSERT INTO TB_MAPA_IMPORTACAO VALUES ('345678', '1999', 'N', '12120')"));
    QSqlQuery repetida(base.db());
    EXPECT_FALSE(repetida.exec(QStringLiteral("INSERT INTO TB_MAPA_IMPORTACAO VALUES ('345678', '1999', 'N', '12110')")));

    // The upgraded table and the one a new database gets have the same columns.
    BancoTemporario novo;
    // Each column is compared as its name, type and primary-key position.
    auto colunas = [](const QSqlDatabase &db) {
        QStringList r;
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT name || ' ' || type || ' ' || pk FROM pragma_table_info('TB_MAPA_IMPORTACAO')"));
        while (q.next())
            r << q.value(0).toString();
        return r;
    };
    EXPECT_EQ(colunas(novo.db()), colunas(base.db()));
}
