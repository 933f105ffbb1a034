// The keys of the operator's data: the database refuses a row written twice, an old
// database that already holds repeated rows keeps opening (its clean tables get their
// index, nothing is deleted), `kelpa-cli check` lists the repeated rows and the
// program tells at start that there are some.

#include "apoio/BancoTemporario.h"
#include "apoio/Capturas.h"
#include "apoio/ExecutaCli.h"
#include "esquema_apoio.h"

#include "app/BaseDemonstracao.h"
#include "app/Configuracao.h"
#include "app/DtConexao.h"
#include "app/EstadoTrabalho.h"
#include "app/banco/ErroBanco.h"
#include "app/ui/MensagemDlg.h"
#include "app/ui/TfrmPrincipal.h"
#include "esquema/AlteracaoEsquemaSqlite.h"
#include "esquema/AtualizacaoBase.h"
#include "esquema/ChavesIdentificacao.h"
#include "plataforma/CaminhosPrograma.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <gtest/gtest.h>

using namespace kelpa;
using namespace kelpa::teste;

namespace {

// The columns that address one row of each table of operator data, and its index.
struct Caso {
    const char *tabela;
    QStringList colunas;
};

const QList<Caso> &casos()
{
    static const QList<Caso> lista = {
        {"OPERADORAS", {QStringLiteral("CD_OPER")}},
        {"PESSOAS", {QStringLiteral("CD_OPER"), QStringLiteral("ID_PSOA")}},
        {"DADOSPESSOAS", {QStringLiteral("CD_OPER"), QStringLiteral("ID_PSOA"), QStringLiteral("DT_INIC_VIGN")}},
        {"TELEFONESPESSOAS", {QStringLiteral("CD_OPER"), QStringLiteral("DT_INIC_VIGN"), QStringLiteral("ID_PSOA"), QStringLiteral("NR_SEQL_TELF")}},
        {"CADASTRO", {QStringLiteral("CD_OPER"), QStringLiteral("DT_INIC_VIGN"), QStringLiteral("ID_PSOA")}},
        {"DADOSBASICOS", {QStringLiteral("CD_OPER"), QStringLiteral("DT_INIC_VIGN")}},
        {"RESPONSAVEIS", {QStringLiteral("CD_OPER"), QStringLiteral("DT_INIC_VIGN"), QStringLiteral("ID_RPSV")}},
        {"QUADROADMINISTRADORES", {QStringLiteral("CD_OPER"), QStringLiteral("DT_INIC_VIGN")}},
        {"ADMINISTRADORES", {QStringLiteral("CD_OPER"), QStringLiteral("DT_INIC_VIGN"), QStringLiteral("ID_PSOA"), QStringLiteral("SQ_PSOA")}},
        {"DIRETORRELACOES", {QStringLiteral("CD_OPER"), QStringLiteral("DT_INIC_VIGN"), QStringLiteral("ID_PSOA")}},
        {"QUADROPARTICIPACOES", {QStringLiteral("CD_OPER"), QStringLiteral("DT_INIC_VIGN")}},
        {"PARTICIPACOES", {QStringLiteral("CD_OPER"), QStringLiteral("DT_INIC_VIGN"), QStringLiteral("NR_SEQL_PART")}},
        {"QUADROPARTICIPADAS", {QStringLiteral("CD_OPER"), QStringLiteral("DT_INIC_VIGN")}},
        {"PARTICIPADAS", {QStringLiteral("CD_OPER"), QStringLiteral("DT_INIC_VIGN"), QStringLiteral("NR_SEQL_PTPD")}},
        {"QUADRODEPENDENCIAS", {QStringLiteral("CD_OPER"), QStringLiteral("DT_INIC_VIGN")}},
        {"DEPENDENCIAS", {QStringLiteral("CD_OPER"), QStringLiteral("DT_INIC_VIGN"), QStringLiteral("ID_PSOA")}},
        {"RL_MUNICIPIO_ATUACAO_OPERADORA", {QStringLiteral("CD_OPER"), QStringLiteral("DT_INIC_VIGN"), QStringLiteral("ID_PSOA"), QStringLiteral("ID_MUNC")}},
        {"ATIVOS", {QStringLiteral("CD_OPER"), QStringLiteral("CD_SEQ_ATIVO")}},
        {"IMOVEIS", {QStringLiteral("CD_OPER"), QStringLiteral("CD_SEQ_ATIVO")}},
        {"ATIVOS_VINCULADOS", {QStringLiteral("CD_OPER"), QStringLiteral("DT_INIC_VIGN"), QStringLiteral("CD_SEQ_ATIVO")}},
        {"QUADRORECEITASDESPESASUF", {QStringLiteral("CD_OPER"), QStringLiteral("DT_INIC_VIGN")}},
        {"RECEITASDESPESASUF", {QStringLiteral("CD_OPER"), QStringLiteral("DT_INIC_VIGN"), QStringLiteral("CD_UF")}},
        {"DESPESAS_COMERC_VALOR", {QStringLiteral("CD_OPER"), QStringLiteral("DT_INIC_VIGN"), QStringLiteral("ID_TIPO_PLANO"), QStringLiteral("DT_INIC_VIGN_DESP"), QStringLiteral("CD_DESPESA")}},
        {"PLANOCONTASVALOR", {QStringLiteral("CD_OPER"), QStringLiteral("DT_INIC_VIGN"), QStringLiteral("ID_TIPO_PLANO"), QStringLiteral("DT_INIC_VIGN_PLANO"), QStringLiteral("CD_CONTA_REFERENCIA")}},
        {"PROVISOESTECNICAS", {QStringLiteral("CD_OPER"), QStringLiteral("DT_INIC_VIGN")}},
        {"DADOSGERENCIAIS", {QStringLiteral("CD_OPER"), QStringLiteral("DT_INIC_VIGN")}},
        {"SaldoAcumuladoTrimestre", {QStringLiteral("CD_OPER"), QStringLiteral("NR_ANO"), QStringLiteral("NR_TRIMESTRE"), QStringLiteral("CD_ITEM_SALDO")}},
        {"SaldoAcumuladoAno", {QStringLiteral("CD_OPER"), QStringLiteral("NR_ANO")}},
        {"VALIDACAO", {QStringLiteral("CD_OPER"), QStringLiteral("NR_VLDC_SEQL")}},
    };
    return lista;
}

// A value of the column's kind: the same for both rows of a case, unless `outra`.
QString valor(const QString &coluna, bool outra = false)
{
    // The value is returned as an SQL literal and pasted straight into the INSERT text, so text
    // columns come back quoted and numeric ones bare. CD_OPER is tested before the general CD_
    // prefix because it also starts with CD_. It is the only column that changes with `outra`:
    // OPERADORAS gets '345678' normally and '456789' otherwise. Other columns, such as ID_PSOA or
    // NR_ANO, fall through to 7.
    if (coluna == QLatin1String("CD_OPER"))
        return outra ? QStringLiteral("'456789'") : QStringLiteral("'345678'");
    if (coluna.startsWith(QLatin1String("DT_")))
        return QStringLiteral("'2006-04-01'");
    if (coluna.startsWith(QLatin1String("CD_")))
        return QStringLiteral("'A1'");
    return QStringLiteral("7");
}

// Only the key columns are named, so the other columns take their defaults. For PESSOAS this
// builds "INSERT INTO PESSOAS (CD_OPER, ID_PSOA) VALUES ('345678', 7)". Calling it twice with the
// same arguments writes identical key values.
void inserir(const QSqlDatabase &db, const Caso &c, bool outraOperadora = false)
{
    QStringList valores;
    for (const QString &coluna : c.colunas)
        valores << valor(coluna, outraOperadora);
    executarSql(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(QLatin1String(c.tabela), c.colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
}

// The count is read by column alias N. The result is -1 when the query yields no first row, a
// value that no expected count matches.
qint64 contar(const QSqlDatabase &db, const QString &tabela)
{
    Consulta q(db, QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(tabela));
    return q.primeira() ? q.inteiro(QStringLiteral("N")) : -1;
}

} // namespace

// Starts from a freshly created database, so every table in casos() exists and should already
// carry its UK_ index.
TEST(ChavesIdentificacao, EveryTableOfOperatorDataRefusesTheSameIdentifyingValuesTwice)
{
    BancoTemporario banco;
    // The schema-change object comes from the driver of this connection. The test therefore asks
    // the same store that runs the inserts whether each index exists.
    const std::unique_ptr<AlteracaoEsquema> esquema = DriverBanco::de(banco.db()).alteracaoEsquema(banco.db());
    AlteracaoEsquema &alteracao = *esquema;
    QStringList tabelas;
    for (const Caso &c : casos()) {
        SCOPED_TRACE(c.tabela);
        const QString tabela = QLatin1String(c.tabela);
        tabelas << tabela;
        // The index is looked up by the name "UK_" followed by the table, for example UK_PESSOAS.
        EXPECT_TRUE(alteracao.indiceExiste(tabela, QStringLiteral("UK_") + tabela));
        inserir(banco.db(), c);
        EXPECT_THROW(inserir(banco.db(), c), ErroBanco);
        // The same values under another operator are another row.
        EXPECT_NO_THROW(inserir(banco.db(), c, true));
        EXPECT_EQ(contar(banco.db(), tabela), 2);
    }
    // The program's list is this one (and the two tables whose named keys do the same).
    QStringList daLista;
    // Entries of the program's list whose `indice` is empty are skipped. Only the indexed ones are
    // compared with casos().
    for (const ChaveIdentificacao &k : ChavesIdentificacao::chaves()) {
        if (k.indice.isEmpty())
            continue;
        daLista << k.tabela;
        const auto caso = std::find_if(casos().begin(), casos().end(),
                                       [&](const Caso &c) { return k.tabela == QLatin1String(c.tabela); });
        ASSERT_NE(caso, casos().end()) << k.tabela.toStdString();
        EXPECT_EQ(k.colunas, caso->colunas) << k.tabela.toStdString();
    }
    // This compares order as well as membership: the indexed entries must come in the same
    // sequence as casos().
    EXPECT_EQ(daLista, tabelas);
    // The regulator's list and the code tables stay without a key.
    for (const char *livre : {"LISTAOPERADORAS", "TB_BEMCODIGO"})
        EXPECT_FALSE(alteracao.indiceExiste(QLatin1String(livre), QStringLiteral("UK_") + QLatin1String(livre))) << livre;
}

// Checks that the upgrade adds every index to the demo database and to a database of each older
// version, without finding repeated rows.
TEST(ChavesIdentificacao, TheDemoAndEveryOlderDatabaseSatisfyTheKeys)
{
    BancoTemporario banco;
    BaseDemonstracao::criar(banco.db());
    EXPECT_TRUE(ChavesIdentificacao::duplicidades(banco.db(), BaseDemonstracao::codigoOperadora()).isEmpty());

    // `etapas` supplies one older version per step. Each iteration opens its own database of that
    // version.
    for (const Etapa &e : etapas) {
        SCOPED_TRACE(e.versao);
        BaseAntiga base(e.versao);
        AlteracaoEsquemaSqlite alteracao(base.db());
        // The upgrade reports in tabelasSemIndice the tables that could not get their index. With
        // no repeated rows that list must be empty.
        const AtualizacaoBase::Resultado resultado = AtualizacaoBase::executar(base.db(), alteracao);
        EXPECT_TRUE(resultado.tabelasSemIndice.isEmpty()) << resultado.tabelasSemIndice.join(u' ').toStdString();
        // An index must exist exactly when its table exists. Tables that appeared after a given
        // version, IMOVEIS for 4.0.0, have neither.
        for (const Caso &c : casos())
            EXPECT_EQ(alteracao.indiceExiste(QLatin1String(c.tabela), QStringLiteral("UK_") + QLatin1String(c.tabela)),
                      alteracao.TabelaExiste(QLatin1String(c.tabela)))
                << c.tabela;
        // Operator 345678 is the one the old databases are checked under here.
        EXPECT_TRUE(ChavesIdentificacao::duplicidades(base.db(), QStringLiteral("345678")).isEmpty());
    }
}

// Each test gets its own 4.0.0 database, and SetUp plants repeated rows in it before the test body
// runs.
class BaseComRepetidas : public ::testing::Test
{
protected:
    // A 4.0.0 database with rows written twice (and three times), as several stations
    // could leave it, and a cash-flow table whose key an interrupted upgrade never made.
    void SetUp() override
    {
        base.sql(QStringLiteral("INSERT INTO PESSOAS VALUES ('345678', 1, 'F', '52998224725', 'Maria da Silva', 'N', 'T')"));
        for (int i = 0; i < 2; ++i)
            base.sql(QStringLiteral("INSERT INTO PLANOCONTASVALOR VALUES ('345678', '2004-10-01', '20', '2001-01-01', '1', 10000.0, 'T')"));
        // The cash-flow table is renamed and recreated without any key, so its old rows can be
        // copied back twice.
        base.sql(QStringLiteral("ALTER TABLE TB_FluxoCaixaValor RENAME TO FLUXO_ANTIGO"));
        base.sql(QStringLiteral("CREATE TABLE TB_FluxoCaixaValor (CD_OPER TEXT(6), CD_FLUXO_CAIXA TEXT(3), DT_INIC_VIGN DATE, "
                                "DT_INIC_VIGN_FLUXO_CAIXA DATE, VL_CONTA_FLUXO_CAIXA DOUBLE, LG_ALTR_TRAM TEXT(1))"));
        base.sql(QStringLiteral("INSERT INTO TB_FluxoCaixaValor SELECT * FROM FLUXO_ANTIGO"));
        base.sql(QStringLiteral("INSERT INTO TB_FluxoCaixaValor SELECT * FROM FLUXO_ANTIGO"));
        base.sql(QStringLiteral("DROP TABLE FLUXO_ANTIGO"));
        // Another operator, clean.
        base.sql(QStringLiteral("INSERT INTO OPERADORAS VALUES ('456789')"));
        base.sql(QStringLiteral("INSERT INTO PESSOAS VALUES ('456789', 1, 'F', '52998224725', 'Maria da Silva', 'N', 'T')"));
        // Row counts taken after planting. They are compared after each upgrade to show that no
        // row was deleted. CADASTRO is included as a table with no repeated rows.
        for (const char *t : {"PESSOAS", "PLANOCONTASVALOR", "TB_FluxoCaixaValor", "CADASTRO"})
            antes[QLatin1String(t)] = contar(base.db(), QLatin1String(t));
    }

    // Member initialisers run before SetUp, so the database is already open when the rows are
    // planted.
    BaseAntiga base{"4.0.0"};
    QMap<QString, qint64> antes;
};

TEST_F(BaseComRepetidas, UpgradesKeepsOpeningAndIndexesOnlyTheCleanTables)
{
    // The upgrade runs twice. The second connection meets a database the first one has already
    // upgraded, and it must give the same result without throwing.
    for (int conexao = 0; conexao < 2; ++conexao) {
        SCOPED_TRACE(conexao);
        AlteracaoEsquemaSqlite alteracao(base.db());
        AtualizacaoBase::Resultado resultado;
        ASSERT_NO_THROW(resultado = AtualizacaoBase::executar(base.db(), alteracao));
        // Exactly the two tables holding repeated rows lack their UK_ index. The cash-flow table
        // is not in this list; its key is a primary-key constraint and is checked with
        // restricaoExiste below.
        EXPECT_EQ(resultado.tabelasSemIndice, (QStringList{QStringLiteral("PESSOAS"), QStringLiteral("PLANOCONTASVALOR")}));
        for (const Caso &c : casos()) {
            const QString tabela = QLatin1String(c.tabela);
            // IMOVEIS came after 4.0.0: such a database has no table for it yet.
            const bool limpa = tabela != QLatin1String("PESSOAS") && tabela != QLatin1String("PLANOCONTASVALOR")
                               && alteracao.TabelaExiste(tabela);
            // An index is expected only on tables that exist and are clean. A table that is absent
            // must also have no index.
            EXPECT_EQ(alteracao.indiceExiste(tabela, QStringLiteral("UK_") + tabela), limpa) << c.tabela;
        }
        // The cash-flow key waits for its rows to be cleaned; nothing was deleted.
        EXPECT_FALSE(alteracao.restricaoExiste(QStringLiteral("TB_FluxoCaixaValor"), AlteracaoEsquema::chavePrimaria(),
                                               QStringLiteral("TB_FluxoCaixaValor_PK"), {}));
        // Every count from SetUp must be unchanged, which shows that nothing was deleted.
        for (auto it = antes.cbegin(); it != antes.cend(); ++it)
            EXPECT_EQ(contar(base.db(), it.key()), it.value()) << it.key().toStdString();
    }

    // Once the user keeps one row of each, the next connection adds the index.
    base.sql(QStringLiteral("DELETE FROM PESSOAS WHERE rowid = (SELECT MAX(rowid) FROM PESSOAS WHERE CD_OPER = '345678' AND ID_PSOA = 1)"));
    // The upgrade runs on a fresh schema-change object. This is the next connection after the user
    // removed the extra PESSOAS row, the one with the highest rowid.
    AlteracaoEsquemaSqlite alteracao(base.db());
    // PESSOAS now has one row per key and gets its index. Only PLANOCONTASVALOR still waits.
    EXPECT_EQ(AtualizacaoBase::executar(base.db(), alteracao).tabelasSemIndice, QStringList{QStringLiteral("PLANOCONTASVALOR")});
    EXPECT_TRUE(alteracao.indiceExiste(QStringLiteral("PESSOAS"), QStringLiteral("UK_PESSOAS")));
}

TEST_F(BaseComRepetidas, CheckListsExactlyThePlantedRepeatedRows)
{
    // The upgrade runs in-process first, so the repeated rows stay in place when the command line
    // reads the file.
    AtualizacaoBase::executar(base.db());
    const QString diretorio = base.diretorio();
    // The connection is closed before the separate kelpa-cli process opens the same file.
    base.fechar();
    QTemporaryDir home;
    // --home points at a throwaway directory, so the command-line run uses its own settings home.
    // --dir points it at the test database.
    const QStringList globais = {QStringLiteral("--home"), home.path(), QStringLiteral("--dir"), diretorio};

    // Exit code 1 means repeated rows were found.
    auto saida = executarCli(globais + QStringList{QStringLiteral("check"), QStringLiteral("--operator"), QStringLiteral("345678")});
    EXPECT_EQ(saida.codigo, 1) << saida.err.toStdString();
    // Each output line has four tab-separated fields: table, key columns, key values and row
    // count. Dates are shown as dd/mm/yyyy, so '2004-10-01' becomes 01/10/2004. Tables appear in
    // the program's order, PESSOAS before PLANOCONTASVALOR before TB_FluxoCaixaValor.
    EXPECT_EQ(saida.out,
              QStringLiteral("PESSOAS\tCD_OPER, ID_PSOA\t345678, 1\t2\n"
                             "PLANOCONTASVALOR\tCD_OPER, DT_INIC_VIGN, ID_TIPO_PLANO, DT_INIC_VIGN_PLANO, CD_CONTA_REFERENCIA\t"
                             "345678, 01/10/2004, 20, 01/01/2001, 1\t3\n"
                             "TB_FluxoCaixaValor\tCD_OPER, DT_INIC_VIGN, CD_FLUXO_CAIXA, DT_INIC_VIGN_FLUXO_CAIXA\t"
                             "345678, 01/04/2006, 001, 01/01/2006\t2\n"));
    // The summary goes to standard error, so standard output holds only the rows.
    EXPECT_TRUE(saida.err.contains(QStringLiteral("3 casos. Nada foi apagado"))) << saida.err.toStdString();

    saida = executarCli(globais + QStringList{QStringLiteral("--format"), QStringLiteral("json"), QStringLiteral("check"),
                                              QStringLiteral("--operator"), QStringLiteral("34567-8")});
    EXPECT_EQ(saida.codigo, 1);
    const QJsonObject json = QJsonDocument::fromJson(saida.out.toUtf8()).object();
    EXPECT_EQ(json.value(QStringLiteral("command")).toString(), QStringLiteral("check"));
    EXPECT_EQ(json.value(QStringLiteral("exit")).toInt(), 1);
    EXPECT_EQ(json.value(QStringLiteral("operator")).toString(), QStringLiteral("345678"));
    const QJsonArray repetidas = json.value(QStringLiteral("duplicates")).toArray();
    ASSERT_EQ(repetidas.size(), 3);
    // Index 1 is PLANOCONTASVALOR, the same position it has in the text output.
    const QJsonObject plano = repetidas.at(1).toObject();
    EXPECT_EQ(plano.value(QStringLiteral("table")).toString(), QStringLiteral("PLANOCONTASVALOR"));
    EXPECT_EQ(plano.value(QStringLiteral("columns")).toArray().size(), 5);
    // Unlike the text output, JSON keeps the stored ISO date.
    EXPECT_EQ(plano.value(QStringLiteral("values")).toArray().at(1).toString(), QStringLiteral("2004-10-01"));
    EXPECT_EQ(plano.value(QStringLiteral("rows")).toInt(), 3);

    // The same person number under another operator is no repetition.
    saida = executarCli(globais + QStringList{QStringLiteral("check"), QStringLiteral("--operator"), QStringLiteral("456789")});
    // No repetitions gives exit code 0, an empty standard output, and a message on standard error
    // only.
    EXPECT_EQ(saida.codigo, 0) << saida.err.toStdString();
    EXPECT_TRUE(saida.out.isEmpty());
    EXPECT_TRUE(saida.err.contains(QStringLiteral("Nenhuma linha repetida")));

    // Operator 111111, which SetUp never wrote, ends with 2, distinct from both 0 and 1.
    saida = executarCli(globais + QStringList{QStringLiteral("check"), QStringLiteral("--operator"), QStringLiteral("111111")});
    EXPECT_EQ(saida.codigo, 2);
}

class InicioComRepetidas : public ::testing::Test
{
protected:
    // The home is reset after each test. The temporary directory set in iniciar is gone by then,
    // and later tests must not see it.
    void TearDown() override { CaminhosPrograma::definirHome({}); }

    // Starts the program on the demo database; `plantar` runs on it first.
    QList<DesvioMensagens::Chamada> iniciar(const std::function<void(BancoTemporario &)> &plantar)
    {
        BancoTemporario banco;
        // The demo data is created before `plantar` runs, so `plantar` can copy its rows.
        BaseDemonstracao::criar(banco.db());
        plantar(banco);
        QTemporaryDir home;
        // The home is set before the ini file is written inside it.
        CaminhosPrograma::definirHome(home.path());
        const QString ini = home.filePath(QStringLiteral("Kelpa.ini"));
        Configuracao::garantirArquivo(ini, banco.diretorio());
        banco.apontarIni(ini);
        // The operator setting makes the startup check the demo operator's data.
        Configuracao::gravar(ini, QStringLiteral("Operadora"), BaseDemonstracao::codigoOperadora());
        // Message boxes are intercepted and answered mrOk, so no dialog blocks the test. Each call
        // is recorded for the caller.
        DesvioMensagens mensagens([](const auto &) { return mrOk; });
        EstadoTrabalho estado;
        DtConexao dados{estado};
        TfrmPrincipal principal(estado, dados);
        principal.show();
        // The window must be exposed before iniciar() runs the startup steps.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&principal));
        EXPECT_TRUE(principal.iniciar());
        // The recorded messages are returned. The database, home and window are destroyed when
        // this function returns.
        return mensagens.chamadas();
    }
};

TEST_F(InicioComRepetidas, TheProgramSaysSoAtStartAndHowToListThem)
{
    // A clean demo database starts without any message.
    EXPECT_TRUE(iniciar([](BancoTemporario &) {}).isEmpty());

    const auto chamadas = iniciar([](BancoTemporario &banco) {
        // The index must be dropped first, because the first test shows it refuses the repeated
        // row that the next line inserts.
        banco.sql(QStringLiteral("DROP INDEX UK_PESSOAS"));
        banco.sql(QStringLiteral("INSERT INTO PESSOAS SELECT * FROM PESSOAS WHERE CD_OPER = '345678' AND ID_PSOA = 0"));
    });
    // Exactly one message: the startup warns once, not once per repeated row.
    ASSERT_EQ(chamadas.size(), 1);
    EXPECT_EQ(chamadas.first().texto, ChavesIdentificacao::avisoLinhasRepetidas(QStringLiteral("345678")));
    // The message lines are separated by "\r", and the command it suggests names the configured
    // operator.
    EXPECT_EQ(chamadas.first().texto, QStringLiteral("Há registros repetidos nos dados desta operadora. Nenhum foi apagado.\r"
                                                     "Para listá-los, use o comando:\rkelpa-cli check --operator 345678"));
    EXPECT_EQ(chamadas.first().tipo, TipoMensagem::Cuidado);

    // The warning is shown in the real dialog and saved as a screenshot under the given name.
    TfrmMyMessageDlg caixa(chamadas.first().texto, chamadas.first().tipo, BotaoMensagem::Ok);
    caixa.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&caixa));
    capturar(&caixa, QStringLiteral("aviso-linhas-repetidas"));
}

TEST(ChavesIdentificacao, TheMigrationNeverMakesTwoSellingExpenseRowsOne)
{
    // A quarter from 2005 that holds an item under the old list and under the 2005 one:
    // moving the old row to the 2005 list would write the same row twice, which the key
    // refuses, and the database would stop opening.
    BaseAntiga base("3.0.4");
    // The row is inserted already under the 2005 list. The upgrade's move of the old-list row
    // would produce these same key values.
    base.sql(QStringLiteral("INSERT INTO DESPESAS_COMERC_VALOR VALUES ('345678', '2005-01-01', '20', '2005-01-01', '010', 700.0, 'N')"));
    const qint64 antes = contar(base.db(), QStringLiteral("DESPESAS_COMERC_VALOR"));
    // Three connections in a row: repeating the upgrade must never merge or drop rows either.
    for (int conexao = 0; conexao < 3; ++conexao) {
        SCOPED_TRACE(conexao);
        AtualizacaoBase::Resultado resultado;
        ASSERT_NO_THROW(resultado = AtualizacaoBase::executar(base.db()));
        EXPECT_TRUE(resultado.tabelasSemIndice.isEmpty());
    }
    // An unchanged count means no row was deleted or merged away.
    EXPECT_EQ(contar(base.db(), QStringLiteral("DESPESAS_COMERC_VALOR")), antes);
    // A single row with these key values shows the old-list row was not rewritten onto the planted
    // one.
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT COUNT(*) FROM DESPESAS_COMERC_VALOR WHERE DT_INIC_VIGN = '2005-01-01' "
                                          "AND CD_DESPESA = '010' AND DT_INIC_VIGN_DESP = '2005-01-01'"))
                  .toInt(),
              1);
}
