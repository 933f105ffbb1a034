// kelpa-cli import: the preview (tab-separated, nothing written) and --apply, with
// their exit codes.

#include "importacao_apoio.h"

#include "apoio/ExecutaCli.h"
#include "apoio/GoldenJson.h"
#include "importacao/MapaContas.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace kelpa;
using namespace kelpa;
using namespace kelpa::teste;
using namespace kelpa::teste::importacao;

namespace {

// Builds the fixed import command line: the global --home, then "import" with the database
// arguments, operator, quarter and file, then any extra options appended last, so callers can add
// --apply or --format after the command.
SaidaCli importarCli(const BancoTemporario &banco, const QString &arquivo, QStringList extra = {})
{
    const QStringList args = QStringList{QStringLiteral("--home"), banco.diretorio(), QStringLiteral("import")} + banco.argumentosCli() + QStringList{QStringLiteral("--operator"), QStringLiteral("34567-8"), QStringLiteral("--quarter"),
                     QStringLiteral("15/05/2007"), QStringLiteral("--file"), arquivo};
    return executarCli(args + extra);
}

} // namespace

TEST(ImportacaoCli, PreviewPrintsEveryLineTheUnmappedAccountAndTheChecks)
{
    BancoTemporario banco;
    prepararBanco(banco);
    // The test's own connection is closed while the CLI works on the same database; reabrir is
    // called only afterwards to read what was stored.
    banco.fechar();
    const SaidaCli saida = importarCli(banco, fixture("balancete_2007t2.ecd"));
    // Exit code 1 here comes with an account that has no line and a check that fails; the apply
    // test shows 0 once the account is mapped and the totals agree.
    EXPECT_EQ(saida.codigo, 1) << saida.err.toStdString();
    const QStringList linhas = saida.out.split(u'\n', Qt::SkipEmptyParts);
    // A written line is tab-separated: tag, quadro, line code, line name, then the value fields
    // with Brazilian formatting ("1.500,50").
    EXPECT_TRUE(linhas.contains(QStringLiteral("LINHA\tQuadro 11\t12110\tCaixa\t1.500,50\t0,00\t2"))) << saida.out.toStdString();
    // The unmapped account row carries its balance with a D suffix and the file line it came from,
    // 16, which the JSON reports as file_line.
    EXPECT_TRUE(linhas.contains(QStringLiteral("SEM_LINHA\t1.9.9.9.01\tConta transitória\t250,00 D\t16")));
    // The assets total is short of the liabilities total by 250,00, exactly the transit account's
    // balance: 138.000,50 - 137.750,50 = 250,00.
    EXPECT_TRUE(linhas.contains(QStringLiteral("VERIFICACAO\tDIFERENTE\tTotal do Ativo (Quadro 11) igual ao Total do "
                                               "Passivo (Quadro 12)\t137.750,50\t138.000,50")));
    // The preview states on stderr that nothing was saved, and the reopened database confirms it
    // below.
    EXPECT_TRUE(saida.err.contains(QStringLiteral("Nada foi gravado.")));
    banco.reabrir();
    EXPECT_EQ(valoresGuardados(banco.db(), segundoDe2007).value(QStringLiteral("19000")).valor, Moeda());
}

TEST(ImportacaoCli, ApplyWritesAndPrintsWhatItWrote)
{
    BancoTemporario banco;
    prepararBanco(banco);
    MapaContas mapa;
    mapa.definir(QStringLiteral("1.9.9.9.01"), false, QStringLiteral("12120"));
    mapa.gravar(banco.db(), oper);
    banco.fechar();

    // A preview run first must leave the later --apply run unaffected; it also checks that the
    // mapping alone brings the exit code to 0.
    const SaidaCli previa = importarCli(banco, fixture("balancete_2007t2.ecd"));
    EXPECT_EQ(previa.codigo, 0) << previa.err.toStdString();
    const SaidaCli saida = importarCli(banco, fixture("balancete_2007t2.ecd"), {QStringLiteral("--apply")});
    EXPECT_EQ(saida.codigo, 0) << saida.err.toStdString();
    const QStringList linhas = saida.out.split(u'\n', Qt::SkipEmptyParts);
    // With the transit account mapped, Total do Ativo becomes 137.750,50 + 250,00 = 138.000,50.
    EXPECT_TRUE(linhas.contains(QStringLiteral("LINHA\tQuadro 11\t19000\tTotal do Ativo\t138.000,50\t0,00\t0")))
        << saida.out.toStdString();
    // The apply output lists one LINHA row per value in the expected quarter, no more and no
    // fewer.
    EXPECT_EQ(linhas.filter(QStringLiteral("LINHA\t")).size(), esperadoSegundoDe2007().size());
    EXPECT_TRUE(saida.err.contains(QStringLiteral("Importado no 2º Trimestre de 2007")));
    banco.reabrir();
    // reais takes cents, so 13800050 is the 138.000,50 printed above.
    EXPECT_EQ(valoresGuardados(banco.db(), segundoDe2007).value(QStringLiteral("19000")).valor, reais(13800050));
}

TEST(ImportacaoCli, BadUseAndBadFilesExitTwoWritingNothing)
{
    BancoTemporario banco;
    prepararBanco(banco);
    banco.fechar();
    // A missing file counts as bad use and exits 2 before any database work.
    const SaidaCli semArquivo = importarCli(banco, QStringLiteral("/nao/existe.ecd"));
    EXPECT_EQ(semArquivo.codigo, 2);
    // Forcing the ECD format on a CSV file fails on its first line, and the message names that
    // line.
    const SaidaCli ruim = importarCli(banco, fixture("balancete_2007t2_pv.csv"), {QStringLiteral("--format"), QStringLiteral("ecd")});
    EXPECT_EQ(ruim.codigo, 2);
    EXPECT_TRUE(ruim.err.contains(QStringLiteral("Linha 1: o arquivo não é uma Escrituração Contábil Digital")))
        << ruim.err.toStdString();
    // An unknown format name is also rejected with exit 2.
    const SaidaCli formato = importarCli(banco, fixture("balancete_2007t2.ecd"), {QStringLiteral("--format"), QStringLiteral("xls")});
    EXPECT_EQ(formato.codigo, 2);
}

TEST(ImportacaoCli, JsonAnswersInTheShapeOfTheOtherCommands)
{
    BancoTemporario banco;
    prepararBanco(banco);
    banco.fechar();
    const SaidaCli texto = importarCli(banco, fixture("balancete_2007t2.ecd"));
    // Counts the preview's LINHA rows so the JSON lines array can be compared with the text
    // output.
    qsizetype linhasTexto = 0;
    for (const QString &l : texto.out.split(u'\n', Qt::SkipEmptyParts))
        linhasTexto += l.startsWith(QStringLiteral("LINHA\t")) ? 1 : 0;
    // "json" wherever --format stands: after the command or among the global options.
    const SaidaCli json = importarCli(banco, fixture("balancete_2007t2.ecd"), {QStringLiteral("--format=json")});
    // Same command with --format given as a global option before --home; its stdout must match the
    // per-command form byte for byte.
    const SaidaCli global = executarCli(QStringList{QStringLiteral("--format"), QStringLiteral("json"), QStringLiteral("--home"), banco.diretorio(),
                                         QStringLiteral("import")} + banco.argumentosCli() + QStringList{QStringLiteral("--operator"),
                                         QStringLiteral("34567-8"), QStringLiteral("--quarter"), QStringLiteral("15/05/2007"),
                                         QStringLiteral("--file"), fixture("balancete_2007t2.ecd")});
    // The JSON preview keeps the text preview's exit code of 1.
    EXPECT_EQ(json.codigo, 1) << json.err.toStdString();
    EXPECT_EQ(global.out, json.out);
    EXPECT_TRUE(json.err.contains(QStringLiteral("Nada foi gravado."))); // the words stay on stderr

    QJsonParseError erro{};
    const QJsonObject raiz = QJsonDocument::fromJson(json.out.toUtf8(), &erro).object();
    ASSERT_EQ(erro.error, QJsonParseError::NoError) << json.out.toStdString();
    EXPECT_EQ(raiz.value(QStringLiteral("command")).toString(), QStringLiteral("import"));
    EXPECT_EQ(raiz.value(QStringLiteral("exit")).toInt(-1), 1);
    // The operator is echoed without the hyphen, and any date inside the quarter is reported as
    // the quarter's first day: 15/05/2007 becomes 2007-04-01.
    EXPECT_EQ(raiz.value(QStringLiteral("operator")).toString(), QStringLiteral("345678"));
    EXPECT_EQ(raiz.value(QStringLiteral("quarter")).toString(), QStringLiteral("2007-04-01"));
    EXPECT_EQ(raiz.value(QStringLiteral("input")).toString(), QStringLiteral("ecd"));
    // toBool(true) makes a missing "applied" key fail the check, so the key must be present and
    // false.
    EXPECT_FALSE(raiz.value(QStringLiteral("applied")).toBool(true));
    EXPECT_EQ(raiz.value(QStringLiteral("lines")).toArray().size(), linhasTexto);
    const QJsonObject conta = raiz.value(QStringLiteral("without_line")).toArray().at(0).toObject();
    EXPECT_EQ(conta.value(QStringLiteral("account")).toString(), QStringLiteral("1.9.9.9.01"));
    EXPECT_EQ(conta.value(QStringLiteral("file_line")).toInt(), 16);
    // Amounts in JSON are bare numbers with a dot and two decimals, unlike the Brazilian text
    // form.
    EXPECT_TRUE(json.out.contains(QStringLiteral("\"balance\": 250.00"))) << json.out.toStdString();
    EXPECT_TRUE(json.out.contains(QStringLiteral("\"amount\": 137750.50")));

    QString normalizado = json.out;
    // The test's database, a file or a server's, reads as the file would.
    normalizado.replace(banco.arquivo(), QStringLiteral("$DIR/Kelpa.db"));
    // The directory is replaced after the database file name, so the longer file path is matched
    // first and becomes $DIR/Kelpa.db.
    normalizado.replace(QDir(banco.diretorio()).absolutePath(), QStringLiteral("$DIR"));
    normalizado.replace(QStringLiteral(KELPA_TESTES_FONTES), QStringLiteral("$FONTES"));
    // Only three entries of "lines" are kept before comparing, so the golden file does not grow
    // with every line of the quarter.
    compararComGolden(encurtarListas(normalizado, QStringLiteral("lines"), 3), "import.json", "ImportacaoCli.*");

    // With --apply the lines are those written, as the text lists them; a bad use prints no JSON.
    const SaidaCli aplicada = importarCli(banco, fixture("balancete_2007t2.ecd"), {QStringLiteral("--apply"), QStringLiteral("--format"), QStringLiteral("json")});
    // --apply still exits 1 in this test because the transit account was never mapped here, yet
    // the lines are written.
    EXPECT_EQ(aplicada.codigo, 1);
    const QJsonObject escrita = QJsonDocument::fromJson(aplicada.out.toUtf8()).object();
    EXPECT_TRUE(escrita.value(QStringLiteral("applied")).toBool());
    const qsizetype escritas = escrita.value(QStringLiteral("lines")).toArray().size();
    EXPECT_GT(escritas, 0);
    // The written lines never exceed the previewed ones.
    EXPECT_LE(escritas, linhasTexto);
    const SaidaCli semArquivo = importarCli(banco, QStringLiteral("/nao/existe.ecd"), {QStringLiteral("--format"), QStringLiteral("json")});
    EXPECT_EQ(semArquivo.codigo, 2);
    // A bad-use failure prints no JSON to stdout at all, only the exit code 2.
    EXPECT_TRUE(semArquivo.out.isEmpty());
    banco.reabrir();
    // Without the mapping the written total is 137.750,50, the preview's value, not the 138.000,50
    // of the mapped run.
    EXPECT_EQ(valoresGuardados(banco.db(), segundoDe2007).value(QStringLiteral("19000")).valor, reais(13775050));
}
