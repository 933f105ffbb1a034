// Moving an office: `kelpa-cli copy` and Arquivo > "Copiar base de dados..." copy the
// open database into another directory or onto a server, refuse a target with data
// unless told to replace it, and say why in one line (exit 2 for what the user gave,
// 3 for what failed).

#include "apoio/BancoTemporario.h"
#include "apoio/BaseServidorTemporaria.h"
#include "apoio/Capturas.h"
#include "apoio/Demonstracao.h"
#include "apoio/ExecutaCli.h"

#include "app/BaseDemonstracao.h"
#include "app/Configuracao.h"
#include "app/DtConexao.h"
#include "app/EstadoTrabalho.h"
#include "app/banco/ConexaoBanco.h"
#include "app/banco/CopiaEntreBancos.h"
#include "app/banco/CriacaoBanco.h"
#include "app/ui/MensagemDlg.h"
#include "app/ui/TfrmCopiaBase.h"
#include "app/ui/TfrmPrincipal.h"
#include "plataforma/CaminhosPrograma.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kelpa;
using kelpa::teste::BancoTemporario;
using kelpa::teste::BaseServidorTemporaria;
using kelpa::teste::capturar;

namespace {

// Opens the file on a connection of its own and summarises every table through it, so a copy on
// disk can be compared with a summary of the source taken earlier. The connection is held only for
// the length of this call.
QList<ResumoTabela> resumosDoArquivo(const QString &arquivo)
{
    auto conexao = ConexaoBanco::abrir(arquivo);
    return CopiaEntreBancos::resumirTudo(conexao->db());
}

} // namespace

TEST(CopiaBaseCli, CopiesIntoADirectoryAndRefusesItAfterwardsUnlessReplacing)
{
    BancoTemporario banco;
    teste::criarDemonstracaoCompleta(banco.db());
    // The summary of the demo data is taken while the source is still open. Every later comparison
    // of a copy is made against this one list.
    const QList<ResumoTabela> dados = CopiaEntreBancos::resumirTudo(banco.db());
    // The source is closed before kelpa-cli runs, so the child process is the only one with the
    // database open.
    banco.fechar();
    QTemporaryDir destino;
    // Neither "escritorio" nor "novo" exists yet under the empty temporary directory. The "target"
    // check below shows that the command puts Kelpa.db inside the directory it is given.
    const QString novo = destino.filePath(QStringLiteral("escritorio/novo"));

    // With --format json, stdout is a single JSON object. Its "tables" must equal the number of
    // KELPA tables and its "rows" must be above zero, so a copy of empty tables would not pass.
    teste::SaidaCli r = teste::executarCli(banco.argumentosCli() + QStringList{QStringLiteral("copy"), QStringLiteral("--to"), novo, QStringLiteral("--format"), QStringLiteral("json")});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(json.value(QStringLiteral("command")).toString(), QStringLiteral("copy"));
    EXPECT_EQ(json.value(QStringLiteral("target")).toString(), novo + QStringLiteral("/Kelpa.db"));
    EXPECT_EQ(json.value(QStringLiteral("tables")).toInt(), CopiaEntreBancos::tabelasKelpa().size());
    EXPECT_GT(json.value(QStringLiteral("rows")).toInteger(), 0);
    // Summaries hold, for each table, its name, its row count and a sum. Equal lists mean the copy
    // holds the same data as the source, table by table.
    EXPECT_EQ(resumosDoArquivo(novo + QStringLiteral("/Kelpa.db")), dados);
    // Nothing but the database is left there.
    EXPECT_EQ(QDir(novo).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList({QStringLiteral("Kelpa.db")}));

    // Each case has a label for failure output, the arguments that follow the source's own, the
    // exit code expected and a fragment that stderr must contain.
    struct Caso {
        const char *nome;
        QStringList args;
        int codigo;
        const char *motivo;
    };
    // The first case depends on the copy just made: that directory now holds data, and without
    // --replace the copy is refused. The own-database case passes arquivo() when the temporary
    // database is on a server and its directory otherwise. A malformed address ends with 2, but an
    // unreachable server ends with 3, because the connection failing is not the user's input.
    const QList<Caso> casos = {
        {"destino com dados", {QStringLiteral("copy"), QStringLiteral("--to"), novo}, 2, "já contém uma base de dados do KELPA"},
        {"a própria base", {QStringLiteral("copy"), QStringLiteral("--to"), BancoTemporario::noServidor() ? banco.arquivo() : banco.diretorio()},
         2, "é a própria base de dados aberta"},
        {"sem --to", {QStringLiteral("copy")}, 2, "falta --to"},
        {"endereço ilegível", {QStringLiteral("copy"), QStringLiteral("--to"), QStringLiteral("postgresql://[x")}, 2, "Endereço de servidor inválido"},
        {"servidor inalcançável", {QStringLiteral("copy"), QStringLiteral("--to"), QStringLiteral("postgresql://ninguem@/kelpa?host=/nao/existe&port=1")}, 3,
         "Não foi possível conectar ao servidor postgresql://ninguem@/kelpa"},
    };
    // Each refusal must also begin with the "kelpa-cli copy: " prefix, so every failure reads as
    // one line that names the command.
    for (const Caso &c : casos) {
        r = teste::executarCli(banco.argumentosCli() + c.args);
        EXPECT_EQ(r.codigo, c.codigo) << c.nome << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.motivo))) << c.nome << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("kelpa-cli copy: "))) << c.nome;
    }

    // With --replace the data there give way to the source's.
    {
        // Emptying PESSOAS in the target makes it differ from the source, so the final comparison
        // can only pass if --replace overwrote it. The connection is scoped so that it is gone
        // before the CLI opens the file.
        auto alvo = ConexaoBanco::abrir(novo + QStringLiteral("/Kelpa.db"));
        QSqlQuery(alvo->db()).exec(QStringLiteral("DELETE FROM PESSOAS"));
    }
    // Without --format json the command prints text, and on success that text begins with "Cópia
    // concluída: ".
    r = teste::executarCli(banco.argumentosCli() + QStringList{QStringLiteral("copy"), QStringLiteral("--to"), novo, QStringLiteral("--replace")});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Cópia concluída: "))) << r.out.toStdString();
    EXPECT_EQ(resumosDoArquivo(novo + QStringLiteral("/Kelpa.db")), dados);
}

TEST(CopiaBaseCli, CopiesOntoAServer)
{
    // Needs a PostgreSQL server named by KELPA_TESTE_PG. Without one the test is skipped rather
    // than failed.
    if (!BaseServidorTemporaria::disponivel())
        GTEST_SKIP() << "KELPA_TESTE_PG não definida: sem servidor PostgreSQL para o teste";
    BancoTemporario banco;
    teste::criarDemonstracaoCompleta(banco.db());
    const QList<ResumoTabela> dados = CopiaEntreBancos::resumirTudo(banco.db());
    banco.fechar();
    BaseServidorTemporaria servidor;

    // The copy goes to the server's URI, and its data are then checked through the test's own
    // connection to that server.
    teste::SaidaCli r = teste::executarCli(banco.argumentosCli() + QStringList{QStringLiteral("copy"), QStringLiteral("--to"), servidor.uri()});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_EQ(CopiaEntreBancos::resumirTudo(servidor.db()), dados);
    // A second copy to the same URI is refused with exit 2 and the same reason as a directory
    // gets, so the check for existing data works on a server too.
    r = teste::executarCli(banco.argumentosCli() + QStringList{QStringLiteral("copy"), QStringLiteral("--to"), servidor.uri()});
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("já contém uma base de dados do KELPA"))) << r.err.toStdString();
}

// Builds what the main window expects. The home is set first, because the ini lives there. The
// demo database is filled, the ini is written pointing at its directory with the demo operator,
// the ini is read into `estado`, and `dados` connects last.
class DialogoCopia : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CaminhosPrograma::definirHome(home.path());
        teste::criarDemonstracaoCompleta(banco.db());
        Configuracao::garantirArquivo(ini(), banco.diretorio());
        banco.apontarIni(ini());
        Configuracao::gravar(ini(), QStringLiteral("Operadora"), BaseDemonstracao::codigoOperadora());
        estado.configuracao().LeConfiguracao(ini());
        dados.Conecta();
    }
    // Resets the home, so later tests do not keep using a temporary directory that has already
    // been removed.
    void TearDown() override { CaminhosPrograma::definirHome({}); }
    QString ini() const { return home.filePath(QStringLiteral("Kelpa.ini")); }

    QTemporaryDir home;
    BancoTemporario banco;
    EstadoTrabalho estado;
    // `dados` is built from `estado`, so it must be declared after it: members are initialised in
    // declaration order.
    DtConexao dados{estado};
};

TEST_F(DialogoCopia, CopiesFromTheMenuAndAsksBeforeReplacing)
{
    QTemporaryDir destino;
    // The main window is built only to check that the menu holds the action. The '&' marks the
    // action's mnemonic letter.
    TfrmPrincipal principal(estado, dados);
    QAction *acao = principal.findChild<QAction *>(QStringLiteral("actCopiarBase"));
    ASSERT_NE(acao, nullptr);
    EXPECT_EQ(acao->text(), QStringLiteral("Co&piar base de dados..."));

    TfrmCopiaBase dialogo(dados);
    // Replaces the directory picker with a function that returns the temporary directory, so
    // btnProcurar needs no user.
    dialogo.setEscolher([&destino](const QString &) { return destino.path(); });
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Copiar base de dados"));

    // Nothing typed: told, and the dialog stays.
    {
        // While in scope, DesvioMensagens records every message the code shows instead of showing
        // it, and answers each one with the lambda's value, here Ok.
        DesvioMensagens ok([](const DesvioMensagens::Chamada &) { return int(mrOk); });
        QTest::mouseClick(dialogo.btnConfirmar(), Qt::LeftButton);
        ASSERT_EQ(ok.chamadas().size(), 1);
        EXPECT_EQ(ok.chamadas().first().texto, QStringLiteral("Informe o diretório ou o servidor de destino da cópia."));
        EXPECT_TRUE(dialogo.isVisible());
    }
    QTest::mouseClick(dialogo.btnProcurar(), Qt::LeftButton);
    EXPECT_EQ(dialogo.edtDestino()->text(), destino.path());
    capturar(&dialogo, QStringLiteral("copia-base"));
    {
        // Answers Sim to the question and Ok to the rest. That gives exactly two calls: the
        // question naming the target, then the success message ending with the path of Kelpa.db.
        DesvioMensagens sim([](const DesvioMensagens::Chamada &c) {
            return c.tipo == TipoMensagem::Confirmacao ? int(mrSim) : int(mrOk);
        });
        QTest::mouseClick(dialogo.btnConfirmar(), Qt::LeftButton);
        ASSERT_EQ(sim.chamadas().size(), 2);
        EXPECT_EQ(sim.chamadas().first().texto, QStringLiteral("Deseja copiar a base de dados para %1?").arg(destino.path()));
        EXPECT_EQ(sim.chamadas().at(1).tipo, TipoMensagem::Informacao);
        // "\r" separates the lines of a message's text.
        EXPECT_TRUE(sim.chamadas().at(1).texto.startsWith(QStringLiteral("Cópia concluída!\r")));
        EXPECT_TRUE(sim.chamadas().at(1).texto.endsWith(destino.filePath(QStringLiteral("Kelpa.db"))));
    }
    const QString copia = destino.filePath(QStringLiteral("Kelpa.db"));
    EXPECT_EQ(resumosDoArquivo(copia), CopiaEntreBancos::resumirTudo(dados.db()));

    // Again into the same place: the replacement is asked for; "Não" writes nothing.
    {
        auto alvo = ConexaoBanco::abrir(copia);
        // A row added only to the copy makes its summary differ from the source's. `naCopia`
        // records that summary, so the test can prove that "Não" left the copy untouched.
        QSqlQuery(alvo->db()).exec(QStringLiteral("INSERT INTO OPERADORAS (CD_OPER) VALUES ('999999')"));
    }
    const QList<ResumoTabela> naCopia = resumosDoArquivo(copia);
    TfrmCopiaBase outro(dados);
    outro.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&outro));
    QTest::keyClicks(outro.edtDestino(), destino.path());
    {
        int perguntas = 0;
        // Only confirmations reach the counter, because of the && short circuit. The first
        // question gets Sim (0 > 0 is false, and perguntas becomes 1). The second question, about
        // replacing, gets Não (1 > 0 is true). Any non-question message gets Sim.
        DesvioMensagens nao([&perguntas](const DesvioMensagens::Chamada &c) {
            return c.tipo == TipoMensagem::Confirmacao && perguntas++ > 0 ? int(mrNao) : int(mrSim);
        });
        QTest::mouseClick(outro.btnConfirmar(), Qt::LeftButton);
        ASSERT_EQ(nao.chamadas().size(), 2);
        EXPECT_TRUE(nao.chamadas().at(1).texto.startsWith(QStringLiteral("O destino já contém uma base de dados do KELPA.")));
        EXPECT_TRUE(outro.isVisible());
        // After the refusal the dialog is back on its first page with the button enabled, so the
        // same dialog can try again.
        EXPECT_EQ(outro.paginas()->currentIndex(), 0);
        EXPECT_TRUE(outro.btnConfirmar()->isEnabled());
    }
    EXPECT_EQ(resumosDoArquivo(copia), naCopia);
    {
        DesvioMensagens sim([](const DesvioMensagens::Chamada &c) {
            return c.tipo == TipoMensagem::Confirmacao ? int(mrSim) : int(mrOk);
        });
        QTest::mouseClick(outro.btnConfirmar(), Qt::LeftButton);
        // With Sim to both questions, the calls are: the question about the copy, the question
        // about replacing, and the success message. The earlier calls of this scope make three.
        ASSERT_EQ(sim.chamadas().size(), 3);
        EXPECT_TRUE(sim.chamadas().at(2).texto.startsWith(QStringLiteral("Cópia concluída!\r")));
    }
    EXPECT_EQ(resumosDoArquivo(copia), CopiaEntreBancos::resumirTudo(dados.db()));
    // Copying leaves the main connection in `dados` open.
    EXPECT_TRUE(dados.conectado());
}

// The office moved to the server and back exports the same submission: every line of
// the .dip after the header (whose date and time are the moment of the export) the same.
// The exporter itself still reads an SQLite file, so the export runs on the file that
// came back from the server.
TEST(CopiaBaseCli, TheWayThereAndBackExportsTheSameSubmission)
{
    if (!BaseServidorTemporaria::disponivel())
        GTEST_SKIP() << "KELPA_TESTE_PG não definida: sem servidor PostgreSQL para o teste";
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString base = dir.filePath(QStringLiteral("base"));
    const QString volta = dir.filePath(QStringLiteral("volta"));
    QDir().mkpath(home);
    // Takes Expt_Kelpa.dat from the directory that holds the kelpa-cli executable (section drops
    // the last path element) and puts it into the home given to every command below.
    ASSERT_TRUE(QFile::copy(QStringLiteral(KELPA_CLI).section(u'/', 0, -2) + QStringLiteral("/Expt_Kelpa.dat"),
                            home + QStringLiteral("/Expt_Kelpa.dat")));
    // Creates the demo database in `base`, which is the directory both the copy and the first
    // export read from.
    teste::SaidaCli r = teste::executarCli({QStringLiteral("--home"), home, QStringLiteral("--dir"), base, QStringLiteral("init"), QStringLiteral("--demo")});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();

    BaseServidorTemporaria servidor;
    r = teste::executarCli({QStringLiteral("--home"), home, QStringLiteral("--dir"), base, QStringLiteral("copy"), QStringLiteral("--to"), servidor.uri()});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    {
        // Back from the server into a new directory.
        QDir().mkpath(volta);
        // CriacaoBanco::criar makes the new file and hands its database to the lambda.
        // setSubstituir(true) lets the copy go ahead whatever the new file already holds.
        CriacaoBanco::criar(volta + QStringLiteral("/Kelpa.db"), [&](const QSqlDatabase &db) {
            CopiaEntreBancos copia(servidor.db(), db);
            copia.setSubstituir(true);
            copia.copiar();
        });
    }
    EXPECT_EQ(resumosDoArquivo(volta + QStringLiteral("/Kelpa.db")), resumosDoArquivo(base + QStringLiteral("/Kelpa.db")));

    // Exports operator 345678 from the given directory and returns the file's lines, split on
    // '\n'.
    const auto exportar = [&](const QString &diretorio, const QString &saida) {
        const teste::SaidaCli e = teste::executarCli(
            {QStringLiteral("--home"), home, QStringLiteral("--dir"), diretorio, QStringLiteral("export"), QStringLiteral("--operator"), QStringLiteral("345678"), QStringLiteral("--out"), saida});
        EXPECT_EQ(e.codigo, 0) << e.err.toStdString();
        QFile f(saida);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll().split('\n');
    };
    const QList<QByteArray> ida = exportar(base, dir.filePath(QStringLiteral("ida.dip")));
    const QList<QByteArray> deVolta = exportar(volta, dir.filePath(QStringLiteral("volta.dip")));
    // More than ten lines keeps the comparison from passing on a near-empty file. The loop starts
    // at index 1 to skip the header, and it reports lines counted from one.
    ASSERT_GT(ida.size(), 10);
    ASSERT_EQ(ida.size(), deVolta.size());
    for (qsizetype i = 1; i < ida.size(); ++i)
        EXPECT_EQ(ida.at(i), deVolta.at(i)) << "linha " << i + 1;
}
