// What goes wrong with a database server is told plainly and costs nothing stored: a
// server too old, a refused password, another program's database, and the server
// going away in the middle of a save.

#include "apoio/BancoTemporario.h"
#include "apoio/Demonstracao.h"
#include "apoio/ExecutaCli.h"

#include "app/Configuracao.h"
#include "app/DtConexao.h"
#include "app/EstadoTrabalho.h"
#include "app/banco/ConexaoBanco.h"
#include "app/banco/Consulta.h"
#include "app/banco/CopiaEntreBancos.h"
#include "app/banco/CriacaoBanco.h"
#include "app/banco/DriverBanco.h"
#include "app/banco/DriverPostgres.h"
#include "app/banco/ErroBanco.h"
#include "app/banco/Transacao.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

using namespace kelpa;
using kelpa::teste::BancoTemporario;

namespace {

// A database of its own on the test server, dropped at the end.
class BaseVazia
{
public:
    // The name joins the process id and the suffix, so tests running in parallel processes, and
    // the cases inside one process, each get a different database; pid 4242 with "senha" gives
    // kelpa_falha_4242_senha. m_nome is declared before m_admin, so the name exists when the admin
    // connection opens.
    explicit BaseVazia(const QString &sufixo)
        : m_nome(QStringLiteral("kelpa_falha_%1_%2").arg(QCoreApplication::applicationPid()).arg(sufixo))
        , m_admin(ConexaoBanco::abrirParametros(BancoTemporario::servidor()))
    {
        // The drop comes before the create so that a database of the same name, left by an earlier
        // process with the same pid, does not make CREATE fail.
        executarSql(m_admin->db(), QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_nome));
        executarSql(m_admin->db(), QStringLiteral("CREATE DATABASE %1").arg(m_nome));
    }
    ~BaseVazia()
    {
        // WITH (FORCE) ends any session still connected to the database, so the drop works even
        // when a test kept a connection open. The result is not checked, so a failed drop does not
        // interrupt teardown.
        QSqlQuery(m_admin->db()).exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_nome));
    }
    // The URI is built by the driver for the test server, with this database's name in place of
    // the server's default.
    QString uri() const { return DriverPostgres(BancoTemporario::servidor(), {}).uriPara(m_nome); }
    // The handle shares the connection owned by m_admin and is usable only while this BaseVazia
    // lives.
    QSqlDatabase admin() const { return m_admin->db(); }

private:
    QString m_nome;
    std::unique_ptr<ConexaoBanco> m_admin;
};

// Ends another connection's session from the server's side, as a restart or an
// administrator would.
void derrubar(const QSqlDatabase &admin, qint64 pid)
{
    // pg_terminate_backend yields true when the server signalled that session. An ASSERT failing
    // here returns only from this helper, so the calling test goes on.
    Consulta q(admin, QStringLiteral("SELECT pg_terminate_backend(:PID)"));
    q.bind(QStringLiteral(":PID"), pid);
    ASSERT_TRUE(q.primeira());
    ASSERT_TRUE(q.valor(0).toBool());
}

// This gives the server process id behind the connection, or -1 when the query returns no row.
qint64 pidDe(const QSqlDatabase &db)
{
    Consulta q(db, QStringLiteral("SELECT pg_backend_pid()"));
    return q.primeira() ? q.valor(0).toLongLong() : -1;
}

} // namespace

// The version check is called directly, with no server. A case is expected to pass only when its
// number is positive and it has no version text. The case {0, nullptr} falls through to the
// rejection path, where only the generic phrase is checked.
TEST(DriverPostgres, RefusesAServerOlderThanTwelveSayingWhichVersionItFound)
{
    // Each version text is the one the message must quote after "é da versão". For example, 90624
    // must be refused with "é da versão 9.6;", while 120000 must be accepted.
    const struct {
        int numero;
        const char *versao; // in the message; null when accepted
    } casos[] = {{90624, "9.6"}, {110005, "11"}, {0, nullptr}, {120000, nullptr}, {150004, nullptr}, {170000, nullptr}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.numero);
        if (c.numero > 0 && !c.versao) {
            EXPECT_NO_THROW(DriverPostgres::verificarVersao(c.numero));
            continue;
        }
        try {
            DriverPostgres::verificarVersao(c.numero);
            // This is reached only when verificarVersao returned instead of throwing an ErroBanco.
            ADD_FAILURE() << "accepted";
        } catch (const ErroBanco &e) {
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("versão 12 ou mais nova"))) << e.mensagem().toStdString();
            if (c.versao) {
                EXPECT_TRUE(e.mensagem().contains(QStringLiteral("é da versão %1;").arg(QLatin1String(c.versao))))
                    << e.mensagem().toStdString();
            }
        }
    }
}

TEST(ServidorPostgres, ARefusedPasswordIsToldAndTheRightOneOpens)
{
    // The server-side role and pg_hba.conf changes below need the live test server, unlike the
    // version test above.
    KELPA_SO_SERVIDOR();
    BaseVazia base(QStringLiteral("senha"));
    const QSqlDatabase admin = base.admin();
    // The pid in the role name keeps concurrent test processes from sharing or dropping each
    // other's role.
    const QString papel = QStringLiteral("kelpa_senha_%1").arg(QCoreApplication::applicationPid());
    QSqlQuery(admin).exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(papel));
    executarSql(admin, QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'certa'").arg(papel));
    // The test server trusts everyone; for this role it asks for the password, for as
    // long as the test runs.
    Consulta arquivo(admin, QStringLiteral("SELECT current_setting('hba_file')"));
    // The server reports the path of the access-rules file it actually reads.
    ASSERT_TRUE(arquivo.primeira());
    const QString hba = arquivo.valor(0).toString();
    Consulta original(admin, QStringLiteral("SELECT pg_read_file(:ARQ)"));
    original.bind(QStringLiteral(":ARQ"), hba);
    ASSERT_TRUE(original.primeira());
    // The original contents are kept so that the Restaura guard can write them back.
    const QString antes = original.valor(0).toString();
    // The server writes the file itself, using COPY from a temporary table with one row per line,
    // and pg_reload_conf then applies the rules to new connections. IF NOT EXISTS together with
    // TRUNCATE let this run twice in the same admin session: once to install the rules and once to
    // restore them.
    const auto gravarHba = [&](const QString &texto) {
        executarSql(admin, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS kelpa_hba (linha TEXT)"));
        executarSql(admin, QStringLiteral("TRUNCATE kelpa_hba"));
        for (QString linha : texto.split(u'\n')) {
            // COPY's text form would write a tab as "\t": the file takes spaces alike.
            linha.replace(u'\t', u' ');
            Consulta insere(admin, QStringLiteral("INSERT INTO kelpa_hba VALUES (:L)"));
            insere.bind(QStringLiteral(":L"), linha).executar();
        }
        // The path comes from the server itself; COPY takes no parameter for it.
        executarSql(admin, QStringLiteral("COPY kelpa_hba TO '%1'").arg(hba));
        Consulta(admin, QStringLiteral("SELECT pg_reload_conf()")).primeira();
    };
    // The restore runs in the destructor, so the rules and the role are undone even when an ASSERT
    // returns early or an exception leaves the test. The error is caught inside because an
    // exception escaping a destructor during unwinding would terminate the program.
    struct Restaura {
        std::function<void()> f;
        ~Restaura() { f(); }
    } restaura{[&] {
        try {
            gravarHba(antes);
        } catch (const Erro &e) {
            ADD_FAILURE() << "the server's access rules were not put back: " << e.textoCompleto().toStdString();
        }
        QSqlQuery(admin).exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(papel));
    }};
    // The role's password lines are placed ahead of the original rules, because the server uses
    // the first line that matches a connection.
    gravarHba(QStringLiteral("local all %1 scram-sha-256\nhost all %1 all scram-sha-256\n").arg(papel) + antes);

    QUrl url(base.uri());
    url.setUserName(papel);
    // The URL carries the user name but no password; the password goes as a separate argument.
    const QString semSenha = url.toString();
    // Both an empty password and a wrong one must be refused with a message naming the role, and
    // the wrong password must never be echoed in the error text.
    for (const QString &senha : {QString(), QStringLiteral("errada")}) {
        SCOPED_TRACE(senha.toStdString());
        try {
            ConexaoBanco::abrirParametros(semSenha, senha);
            ADD_FAILURE() << "opened without the right password";
        } catch (const ErroBanco &e) {
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("recusou a senha de %1").arg(papel))) << e.textoCompleto().toStdString();
            EXPECT_FALSE(e.textoCompleto().contains(QStringLiteral("errada")));
        }
    }
    // The right password must open the connection, yet it must appear in neither the stored
    // parameters nor the description.
    auto aberta = ConexaoBanco::abrirParametros(semSenha, QStringLiteral("certa"));
    EXPECT_TRUE(aberta->db().isOpen());
    EXPECT_FALSE(aberta->parametros().contains(QStringLiteral("certa")));
    EXPECT_FALSE(aberta->descricao().contains(QStringLiteral("certa")));
}

TEST(ServidorPostgres, AnotherProgramsDatabaseIsRefusedAndLeftAsItWas)
{
    KELPA_SO_SERVIDOR();
    BaseVazia base(QStringLiteral("alheia"));
    {
        auto alheia = ConexaoBanco::abrirParametros(base.uri());
        executarSql(alheia->db(), QStringLiteral("CREATE TABLE CLIENTES (ID INTEGER)"));
        executarSql(alheia->db(), QStringLiteral("INSERT INTO CLIENTES VALUES (7)"));
    }
    QTemporaryDir home;
    // Both commands must exit with code 2; the temporary --home keeps the user's own settings out
    // of these runs.
    const QList<QStringList> comandos = {{QStringLiteral("info")},
                                         {QStringLiteral("validate"), QStringLiteral("--operator"), QStringLiteral("345678")}};
    for (const QStringList &comando : comandos) {
        SCOPED_TRACE(comando.join(u' ').toStdString());
        const teste::SaidaCli r =
            teste::executarCli(QStringList{QStringLiteral("--home"), home.path(), QStringLiteral("--db"), base.uri()} + comando);
        EXPECT_EQ(r.codigo, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("não é uma base de dados do KELPA"))) << r.err.toStdString();
    }
    // The program itself: told in its box, and nothing of KELPA's is added there.
    const QString ini = home.filePath(QStringLiteral("Kelpa.ini"));
    // Kelpa.ini is written in the temporary home with BaseDados set to the foreign database, so
    // the program connects as it would at start-up.
    Configuracao::garantirArquivo(ini, home.path());
    Configuracao::gravar(ini, QStringLiteral("BaseDados"), base.uri());
    EstadoTrabalho estado;
    estado.configuracao().LeConfiguracao(ini);
    DtConexao dados{estado};
    try {
        dados.Conecta();
        ADD_FAILURE() << "another program's database was opened";
    } catch (const ErroBanco &e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("não é uma base de dados do KELPA; nada foi alterado nela")))
            << e.textoCompleto().toStdString();
    }
    auto alheia = ConexaoBanco::abrirParametros(base.uri());
    // Afterwards the database must hold only CLIENTES and its single row with 7, which shows
    // nothing was created or changed.
    EXPECT_EQ(alheia->driver().tabelas(alheia->db()), QStringList{QStringLiteral("CLIENTES")});
    Consulta q(alheia->db(), QStringLiteral("SELECT ID FROM CLIENTES"));
    ASSERT_TRUE(q.primeira());
    EXPECT_EQ(q.valor(0).toInt(), 7);
}

TEST(ServidorPostgres, TheServerGoingAwayInTheMiddleOfASaveLosesNothingAndTheNextOpenWorks)
{
    KELPA_SO_SERVIDOR();
    BancoTemporario origem(BancoTemporario::Local::Arquivo);
    teste::criarDemonstracaoCompleta(origem.db());
    // The summary of the source is taken now and compared at the end, which proves that no case
    // wrote to the source.
    const QList<ResumoTabela> daOrigem = CopiaEntreBancos::resumirTudo(origem.db());
    using Meio = std::function<void(const QSqlDatabase &)>;

    struct Caso {
        const char *nome;
        bool comDados; // the target already holds a KELPA database (a copy of the source, changed)
        // gravar receives the target URI and the hook meio, which ends the session of whatever
        // connection it is given.
        std::function<void(const QString &destino, const Meio &meio)> gravar;
    };
    const QList<Caso> casos = {
        {"cópia que substitui os dados do servidor", true,
         [&](const QString &destino, const Meio &meio) {
             auto conexao = ConexaoBanco::abrirParametros(destino);
             const QSqlDatabase db = conexao->db();
             CopiaEntreBancos copia(origem.db(), db);
             copia.setSubstituir(true);
             bool feito = false;
             copia.setProgresso([&](const QString &, qint64 feitas, qint64 total) {
                 // The hook fires once, after more than a third of the rows; with total 300 it
                 // fires when feitas reaches 101. The feito flag stops it from firing again.
                 if (!feito && feitas > total / 3) {
                     feito = true;
                     meio(db);
                 }
             });
             copia.copiar();
         }},
        {"base nova com a operadora de demonstração", false,
         [&](const QString &destino, const Meio &meio) {
             CriacaoBanco::criar(destino, [&](const QSqlDatabase &db) {
                 // The session is ended before any demo data is written, so the new database must
                 // end up with no tables at all.
                 meio(db);
                 teste::criarDemonstracaoCompleta(db);
             });
         }},
        {"linhas gravadas numa transação", true,
         [&](const QString &destino, const Meio &meio) {
             auto conexao = ConexaoBanco::abrirParametros(destino);
             const QSqlDatabase db = conexao->db();
             Transacao transacao(db);
             executarSql(db, QStringLiteral("DELETE FROM TB_UFs WHERE CD_UF = 'SP'"));
             // The first DELETE has run, but nothing is confirmed yet; the second DELETE meets a
             // dead session, so neither deletion may survive.
             meio(db);
             executarSql(db, QStringLiteral("DELETE FROM TB_UFs WHERE CD_UF = 'RJ'"));
             transacao.confirmar();
         }},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets its own database, with suffix 1, 2 or 3.
        BaseVazia base(QString::number(++n));
        QList<ResumoTabela> antes;
        if (c.comDados) {
            auto conexao = ConexaoBanco::abrirParametros(base.uri());
            CopiaEntreBancos(origem.db(), conexao->db()).copiar();
            // The names are changed after the copy so that "antes" differs from the source; a
            // replace that wrongly completed would then show up as a difference.
            executarSql(conexao->db(), QStringLiteral("UPDATE PESSOAS SET NM_PSOA = 'Gravado antes'"));
            antes = CopiaEntreBancos::resumirTudo(conexao->db());
        }
        bool derrubada = false;
        try {
            c.gravar(base.uri(), [&](const QSqlDatabase &db) {
                // The flag records that the hook really ran, so a save that failed for some other
                // reason first is caught at the EXPECT below.
                derrubar(base.admin(), pidDe(db));
                derrubada = true;
            });
            ADD_FAILURE() << "the save went on without its connection";
        } catch (const ErroBanco &e) {
            // Whatever step was cut, the error must carry the driver's single lost-connection
            // message.
            EXPECT_EQ(e.mensagem(), DriverBanco::mensagemConexaoPerdida()) << e.textoCompleto().toStdString();
        }
        EXPECT_TRUE(derrubada);
        // The next open works and finds exactly what was there before.
        auto depois = ConexaoBanco::abrirParametros(base.uri());
        if (c.comDados)
            EXPECT_EQ(CopiaEntreBancos::resumirTudo(depois->db()), antes);
        else
            EXPECT_EQ(depois->driver().tabelas(depois->db()), QStringList());
    }
    EXPECT_EQ(CopiaEntreBancos::resumirTudo(origem.db()), daOrigem);
}

// The server a copy reads from going away between or in the middle of its tables: the
// target, a file or another database of the server, keeps exactly what it had.
TEST(ServidorPostgres, TheSourceServerGoingAwayInTheMiddleOfACopyLeavesTheTargetAsItWas)
{
    KELPA_SO_SERVIDOR();
    BancoTemporario modelo(BancoTemporario::Local::Arquivo);
    teste::criarDemonstracaoCompleta(modelo.db());
    BaseVazia origem(QStringLiteral("origem"));
    {
        auto conexao = ConexaoBanco::abrirParametros(origem.uri());
        // The source database on the server starts as an exact copy of the file model.
        CopiaEntreBancos(modelo.db(), conexao->db()).copiar();
    }
    BaseVazia outra(QStringLiteral("destino"));
    {
        auto conexao = ConexaoBanco::abrirParametros(outra.uri());
        CopiaEntreBancos(modelo.db(), conexao->db()).copiar();
        // The server target differs from the source after this update, so if the copy had replaced
        // it, the summary comparison would catch it.
        executarSql(conexao->db(), QStringLiteral("UPDATE PESSOAS SET NM_PSOA = 'Gravado antes'"));
    }
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("Kelpa.db"));
    // This creates an empty KELPA file database, then closes it at once.
    ConexaoBanco::abrirCriando(arquivo).reset();

    // The same interrupted copy is tried into the file database and into the other server
    // database.
    for (const QString &destino : {arquivo, outra.uri()}) {
        SCOPED_TRACE(destino.toStdString());
        auto alvo = ConexaoBanco::abrirParametros(destino);
        const QList<ResumoTabela> antes = CopiaEntreBancos::resumirTudo(alvo->db());
        const QStringList tabelasAntes = alvo->driver().tabelas(alvo->db());
        auto fonte = ConexaoBanco::abrirParametros(origem.uri());
        CopiaEntreBancos copia(fonte->db(), alvo->db());
        copia.setSubstituir(true);
        bool derrubada = false;
        copia.setProgresso([&](const QString &, qint64 feitas, qint64 total) {
            if (!derrubada && feitas > total / 3) {
                derrubada = true;
                // Here the session ended is the source's, not the target's: the copy loses its
                // reading side in the middle.
                derrubar(origem.admin(), pidDe(fonte->db()));
            }
        });
        try {
            copia.copiar();
            ADD_FAILURE() << "the copy went on without its source";
        } catch (const ErroBanco &e) {
            EXPECT_EQ(e.mensagem(), DriverBanco::mensagemConexaoPerdida()) << e.textoCompleto().toStdString();
        }
        EXPECT_TRUE(derrubada);
        // Both the table list and the summary of the target must match what was recorded before
        // the copy started.
        EXPECT_EQ(alvo->driver().tabelas(alvo->db()), tabelasAntes);
        EXPECT_EQ(CopiaEntreBancos::resumirTudo(alvo->db()), antes);
    }
    auto depois = ConexaoBanco::abrirParametros(origem.uri());
    // Ending the source's session must not have changed what the source holds.
    EXPECT_EQ(CopiaEntreBancos::resumirTudo(depois->db()), CopiaEntreBancos::resumirTudo(modelo.db()));
}
