// kelpa-cli import: the preview (tab-separated, nothing written) and --apply, with
// their exit codes.

#include "importacao_apoio.h"

#include "apoio/ExecutaCli.h"
#include "importacao/MapaContas.h"

#include <gtest/gtest.h>

using namespace kelpa;
using namespace kelpa::importacao;
using namespace kelpa::teste;
using namespace kelpa::teste::importacao;

namespace {

SaidaCli importarCli(const BancoTemporario &banco, const QString &arquivo, QStringList extra = {})
{
    QStringList args{QStringLiteral("--home"), banco.diretorio(), QStringLiteral("import"), QStringLiteral("--dir"),
                     banco.diretorio(), QStringLiteral("--operator"), QStringLiteral("34567-8"), QStringLiteral("--quarter"),
                     QStringLiteral("15/05/2007"), QStringLiteral("--file"), arquivo};
    return executarCli(args + extra);
}

} // namespace

TEST(ImportacaoCli, PreviewPrintsEveryLineTheUnmappedAccountAndTheChecks)
{
    BancoTemporario banco;
    prepararBanco(banco);
    banco.fechar();
    const SaidaCli saida = importarCli(banco, fixture("balancete_2007t2.ecd"));
    EXPECT_EQ(saida.codigo, 1) << saida.err.toStdString();
    const QStringList linhas = saida.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(linhas.contains(QStringLiteral("LINHA\tQuadro 11\t12110\tCaixa\t1.500,50\t0,00\t2"))) << saida.out.toStdString();
    EXPECT_TRUE(linhas.contains(QStringLiteral("SEM_LINHA\t1.9.9.9.01\tConta transitória\t250,00 D\t16")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("VERIFICACAO\tDIFERENTE\tTotal do Ativo (Quadro 11) igual ao Total do "
                                               "Passivo (Quadro 12)\t137.750,50\t138.000,50")));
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

    const SaidaCli previa = importarCli(banco, fixture("balancete_2007t2.ecd"));
    EXPECT_EQ(previa.codigo, 0) << previa.err.toStdString();
    const SaidaCli saida = importarCli(banco, fixture("balancete_2007t2.ecd"), {QStringLiteral("--apply")});
    EXPECT_EQ(saida.codigo, 0) << saida.err.toStdString();
    const QStringList linhas = saida.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(linhas.contains(QStringLiteral("LINHA\tQuadro 11\t19000\tTotal do Ativo\t138.000,50\t0,00\t0")))
        << saida.out.toStdString();
    EXPECT_EQ(linhas.filter(QStringLiteral("LINHA\t")).size(), esperadoSegundoDe2007().size());
    EXPECT_TRUE(saida.err.contains(QStringLiteral("Importado no 2º Trimestre de 2007")));
    banco.reabrir();
    EXPECT_EQ(valoresGuardados(banco.db(), segundoDe2007).value(QStringLiteral("19000")).valor, reais(13800050));
}

TEST(ImportacaoCli, BadUseAndBadFilesExitTwoWritingNothing)
{
    BancoTemporario banco;
    prepararBanco(banco);
    banco.fechar();
    const SaidaCli semArquivo = importarCli(banco, QStringLiteral("/nao/existe.ecd"));
    EXPECT_EQ(semArquivo.codigo, 2);
    const SaidaCli ruim = importarCli(banco, fixture("balancete_2007t2_pv.csv"), {QStringLiteral("--format"), QStringLiteral("ecd")});
    EXPECT_EQ(ruim.codigo, 2);
    EXPECT_TRUE(ruim.err.contains(QStringLiteral("Linha 1: o arquivo não é uma Escrituração Contábil Digital")))
        << ruim.err.toStdString();
    const SaidaCli formato = importarCli(banco, fixture("balancete_2007t2.ecd"), {QStringLiteral("--format"), QStringLiteral("xls")});
    EXPECT_EQ(formato.codigo, 2);
}
