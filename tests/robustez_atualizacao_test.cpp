// The upgrade stopped at any step, or run over tables an earlier, interrupted run
// left without their keys: the next run ends with every key in place.

#include "apoio/ExecutaCli.h"
#include "esquema_apoio.h"

#include "esquema/AlteracaoEsquemaSqlite.h"
#include "esquema/AtualizacaoBase.h"
#include "esquema/TabelasVersao4.h"

#include <gtest/gtest.h>

using namespace kelpa;
using kelpa::teste::BaseAntiga;
using kelpa::teste::executarCli;

namespace {

const char *const tabelasComChaves[] = {"TB_FluxoCaixaValor", "TA_FluxoCaixa", "TB_IdadeSaldoValor", "TA_IdadeSaldo"};

// Primary-key columns and foreign keys of a table, and whether its key columns refuse NULL.
struct Chaves {
    int primaria = 0;
    int estrangeiras = 0;
    int naoNulas = 0;
};

Chaves chaves(const QSqlDatabase &db, const QString &tabela)
{
    Chaves c;
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('%1') WHERE pk > 0").arg(tabela)) && q.next());
    c.primaria = q.value(0).toInt();
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('%1') WHERE pk > 0 AND \"notnull\" = 1").arg(tabela))
                && q.next());
    c.naoNulas = q.value(0).toInt();
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(DISTINCT id) FROM pragma_foreign_key_list('%1')").arg(tabela)) && q.next());
    c.estrangeiras = q.value(0).toInt();
    return c;
}

void esperaTodasAsChaves(const QSqlDatabase &db)
{
    for (const char *t : tabelasComChaves) {
        const QString tabela = QString::fromLatin1(t);
        SCOPED_TRACE(t);
        const Chaves c = chaves(db, tabela);
        EXPECT_GE(c.primaria, 2);
        EXPECT_EQ(c.naoNulas, c.primaria);
        EXPECT_EQ(c.estrangeiras, tabela.startsWith(QLatin1String("TB_")) ? 1 : 0);
    }
}

} // namespace

TEST(RobustezAtualizacao, AnUpgradeStoppedRightAfterCreatingATableLeavesNoTableWithoutKeys)
{
    BaseAntiga base("3.1.0");
    base.fechar();
    const QStringList args = {QStringLiteral("upgrade"), QStringLiteral("--dir"), base.diretorio()};
    auto saida = executarCli(args, {}, {QStringLiteral("KELPA_TESTE_PARAR_EM=atualizacao-tabela-criada")});
    ASSERT_EQ(saida.codigo, 86) << saida.err.toStdString();

    saida = executarCli(args);
    ASSERT_EQ(saida.codigo, 0) << saida.err.toStdString();
    auto conexao = ConexaoBanco::abrir(base.arquivo());
    esperaTodasAsChaves(conexao->db());
    QSqlQuery q(conexao->db());
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("ok"));
}

TEST(RobustezAtualizacao, TablesLeftWithoutKeysByAnEarlierRunGetThemEvenOnACurrentDatabase)
{
    // What an earlier run stopped between its two steps left: the tables bare, and
    // (after a later run) the version recorded as current.
    for (const bool versaoAtual : {false, true}) {
        SCOPED_TRACE(versaoAtual ? "versão atual" : "versão 3.1.0");
        BaseAntiga base("3.1.0");
        AlteracaoEsquemaSqlite alteracao(base.db());
        for (const TabelaVersao4 &t : TabelasVersao4())
            alteracao.CriaTabela(t.nome, t.colunas);
        if (versaoAtual)
            base.sql(QStringLiteral("UPDATE CONSTS SET VersaoKelpa = '2007.2'"));
        ASSERT_EQ(chaves(base.db(), QStringLiteral("TA_FluxoCaixa")).primaria, 0);

        AtualizacaoBase::executar(base.db());
        esperaTodasAsChaves(base.db());

        // A second run finds nothing to do.
        AlteracaoEsquemaSqlite segunda(base.db());
        AtualizacaoBase::executar(base.db(), segunda);
        EXPECT_TRUE(segunda.comandosEnviados().isEmpty()) << segunda.comandosEnviados().join(u'\n').toStdString();
    }
}
