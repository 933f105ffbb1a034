/*
 * Gives each test a fresh database and helpers for running checking SQL on it. For a file store,
 * every BancoTemporario copies one model file that modelo() builds once per run. On a server run
 * (KELPA_TESTE_PG set), the singleton Servidor builds a model database once, with the schema, the
 * starting rows and the APOIO_TESTE helpers. Each test's database is then a template copy of it,
 * dropped again by the destructor. sql() and escalar() pass the query through portavel() and run
 * it while ApoioNaBusca puts APOIO_TESTE on the search path.
 */
#include "BancoTemporario.h"

#include "app/Configuracao.h"
#include "app/banco/Consulta.h"
#include "app/banco/CriacaoBanco.h"
#include "app/banco/DriverPostgres.h"
#include "app/banco/ErroBanco.h"

#include "app/banco/DriverBanco.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>

namespace kelpa::teste {

namespace {
// Building the schema and 5570 municipalities costs tens of milliseconds; every test
// copies one database built once per run.
QString modelo()
{
    // Static locals: the directory and the path live until the program ends, so every test in the
    // run copies the same model; only the first call builds it.
    static QTemporaryDir dir;
    static QString arquivo;
    if (arquivo.isEmpty()) {
        arquivo = dir.path() + QStringLiteral("/modelo.db");
        CriacaoBanco::criar(arquivo);
    }
    return arquivo;
}

// On the server: the administrative connection (to the URI's own database), from
// which the per-test databases are made from one template built once per run.
class Servidor
{
public:
    // Built on first use and destroyed at program exit, when its destructor drops the model
    // database.
    static Servidor &instancia()
    {
        static Servidor s;
        return s;
    }

    // The name joins the process id with a counter, so tests and concurrent runs never ask for the
    // same name; for example, the third call in process 4242 gives "kelpa_t4242_3".
    QString novaBase()
    {
        prepararModelo();
        const QString nome = QStringLiteral("kelpa_t%1_%2").arg(QCoreApplication::applicationPid()).arg(m_proxima++);
        // Copying the template is far cheaper than building the schema again. PostgreSQL refuses
        // the copy while another session is connected to the template.
        executar(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(nome, m_modelo));
        return nome;
    }
    // WITH (FORCE) ends any session still on the database, so the drop does not fail because of a
    // connection a test left open.
    void removerBase(const QString &nome) { executar(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome)); }
    QString uri(const QString &nome) const { return m_driver->uriPara(nome); }

    // Runs at exit. It drops the model only if the administrative connection is still open and the
    // model was built; per-test databases are removed by BancoTemporario.
    ~Servidor()
    {
        if (m_admin && m_admin->db().isOpen() && !m_modelo.isEmpty()) {
            QSqlQuery q(m_admin->db());
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_modelo));
        }
    }

private:
    // The driver gets an empty database name and serves only to build URIs. The administrative
    // connection opens the URI just as the run gives it.
    Servidor()
        : m_driver(std::make_unique<DriverPostgres>(BancoTemporario::servidor(), QString()))
    {
        m_admin = ConexaoBanco::abrirParametros(BancoTemporario::servidor());
    }

    // Throws ErroBanco carrying both the server's message and the statement, so a failed setup
    // shows the SQL that caused it.
    void executar(const QString &sql)
    {
        QSqlQuery q(m_admin->db());
        if (!q.exec(sql))
            throw ErroBanco(QStringLiteral("Falha no servidor de testes."), q.lastError().text() + u'\n' + sql);
    }

    void prepararModelo()
    {
        // m_modelo is only set after a complete build, so this work happens once per run.
        if (!m_modelo.isEmpty())
            return;
        const QString nome = QStringLiteral("kelpa_modelo_%1").arg(QCoreApplication::applicationPid());
        // A database with this name already on the server is dropped first, so the CREATE below
        // does not fail.
        executar(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(nome));
        // Built from template0 with UTF8, so the model gets a fixed encoding and none of
        // template1's additions.
        executar(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(nome));
        {
            // The inner block closes this connection before the database is used as a template;
            // PostgreSQL will not copy a database that has sessions on it.
            auto conexao = ConexaoBanco::abrirParametros(uri(nome));
            CriacaoBanco::popular(conexao->db());
            criarApoio(conexao->db());
        }
        m_modelo = nome;
    }

    // The file store's loose words that the tests' checking SQL leans on, said on the
    // server in a schema of their own that only the tests' connections search (see
    // `ApoioNaBusca`) for a checking statement only: the program's statements never see
    // them, so one of the program's that leans on them still fails there.
    // - a number joined with || reads as the file shows it ("600.0", "1234.5", "3");
    // - typeof() names the storage class of a value ("integer", "real", "text", "null");
    // - SUM() of a comparison counts the rows where it holds.
    void criarApoio(const QSqlDatabase &db)
    {
        // Worked examples. TEXTO(600) finds N equal to TRUNC(N), gives '600' and, lacking any of .
        // e E n, appends '.0', giving '600.0'. TEXTO(1234.5) keeps '1234.5' after trailing zeros
        // are trimmed. CONTA_VERDADE has no initial value, so SUM over true, false, null, true
        // gives 2, while a group of only nulls gives null. Each statement runs on its own in the
        // loop below, and the first failure throws.
        QStringList comandos = {
            QStringLiteral("CREATE SCHEMA APOIO_TESTE"),
            // A double with 15 significant digits, always with a decimal part.
            QStringLiteral("CREATE FUNCTION APOIO_TESTE.TEXTO(V DOUBLE PRECISION) RETURNS TEXT LANGUAGE SQL IMMUTABLE STRICT AS $f$ "
                           "SELECT CASE WHEN T ~ '[.eEn]' THEN T ELSE T || '.0' END FROM (SELECT CASE WHEN N = TRUNC(N) "
                           "THEN TRUNC(N)::TEXT ELSE RTRIM(N::TEXT, '0') END AS T FROM (SELECT V::NUMERIC AS N) A) B $f$"),
            QStringLiteral("CREATE FUNCTION APOIO_TESTE.JUNTA(A DOUBLE PRECISION, B TEXT) RETURNS TEXT LANGUAGE SQL IMMUTABLE STRICT "
                           "AS $f$ SELECT APOIO_TESTE.TEXTO(A) || B $f$"),
            QStringLiteral("CREATE FUNCTION APOIO_TESTE.JUNTA(A TEXT, B DOUBLE PRECISION) RETURNS TEXT LANGUAGE SQL IMMUTABLE STRICT "
                           "AS $f$ SELECT A || APOIO_TESTE.TEXTO(B) $f$"),
            QStringLiteral("CREATE FUNCTION APOIO_TESTE.TYPEOF(V ANYELEMENT) RETURNS TEXT LANGUAGE SQL IMMUTABLE AS $f$ "
                           "SELECT CASE WHEN V IS NULL THEN 'null' "
                           "WHEN pg_typeof(V) IN ('integer'::regtype, 'bigint'::regtype, 'smallint'::regtype) THEN 'integer' "
                           "WHEN pg_typeof(V) IN ('double precision'::regtype, 'real'::regtype, 'numeric'::regtype) THEN 'real' "
                           "WHEN pg_typeof(V) = 'bytea'::regtype THEN 'blob' ELSE 'text' END $f$"),
            QStringLiteral("CREATE FUNCTION APOIO_TESTE.CONTA_VERDADE(S BIGINT, V BOOLEAN) RETURNS BIGINT LANGUAGE SQL IMMUTABLE AS $f$ "
                           "SELECT CASE WHEN V IS NULL THEN S ELSE COALESCE(S, 0) + V::INTEGER END $f$"),
            QStringLiteral("CREATE AGGREGATE APOIO_TESTE.SUM(BOOLEAN) (SFUNC = APOIO_TESTE.CONTA_VERDADE, STYPE = BIGINT)"),
        };
        // A date joined with a number reads the number as the file shows it...
        comandos << QStringLiteral("CREATE FUNCTION APOIO_TESTE.JUNTA(A DATE, B DOUBLE PRECISION) RETURNS TEXT LANGUAGE SQL IMMUTABLE "
                                   "STRICT AS $f$ SELECT A::TEXT || APOIO_TESTE.TEXTO(B) $f$")
                 << QStringLiteral("CREATE OPERATOR APOIO_TESTE.|| (LEFTARG = DATE, RIGHTARG = DOUBLE PRECISION, FUNCTION = APOIO_TESTE.JUNTA)")
                 // ... and a date joined with a quoted text still reads that text as text.
                 << QStringLiteral("CREATE FUNCTION APOIO_TESTE.JUNTA(A DATE, B TEXT) RETURNS TEXT LANGUAGE SQL IMMUTABLE STRICT "
                                   "AS $f$ SELECT A::TEXT || B $f$")
                 << QStringLiteral("CREATE OPERATOR APOIO_TESTE.|| (LEFTARG = DATE, RIGHTARG = TEXT, FUNCTION = APOIO_TESTE.JUNTA)");
        // The whole numbers keep their own operators, or they would be taken for doubles.
        for (const QString &tipo : {QStringLiteral("DOUBLE PRECISION"), QStringLiteral("INTEGER"), QStringLiteral("BIGINT"),
                                    QStringLiteral("SMALLINT")}) {
            // Doubles already have JUNTA overloads built on TEXTO. Whole numbers get ones using
            // plain ::TEXT, so 3 joined with 'x' reads '3x', not '3.0x'.
            if (tipo != QLatin1String("DOUBLE PRECISION")) {
                comandos << QStringLiteral("CREATE FUNCTION APOIO_TESTE.JUNTA(A %1, B TEXT) RETURNS TEXT LANGUAGE SQL IMMUTABLE "
                                           "STRICT AS $f$ SELECT A::TEXT || B $f$").arg(tipo)
                         << QStringLiteral("CREATE FUNCTION APOIO_TESTE.JUNTA(A TEXT, B %1) RETURNS TEXT LANGUAGE SQL IMMUTABLE "
                                           "STRICT AS $f$ SELECT A || B::TEXT $f$").arg(tipo);
            }
            // Each type gets the operator in both orders, and each resolves to the JUNTA overload
            // with matching argument types.
            comandos << QStringLiteral("CREATE OPERATOR APOIO_TESTE.|| (LEFTARG = %1, RIGHTARG = TEXT, FUNCTION = APOIO_TESTE.JUNTA)").arg(tipo)
                     << QStringLiteral("CREATE OPERATOR APOIO_TESTE.|| (LEFTARG = TEXT, RIGHTARG = %1, FUNCTION = APOIO_TESTE.JUNTA)").arg(tipo);
        }
        for (const QString &comando : comandos) {
            QSqlQuery q(db);
            if (!q.exec(comando))
                throw ErroBanco(QStringLiteral("Falha no servidor de testes."), q.lastError().text() + u'\n' + comando);
        }
    }

    // Used only to build URIs for database names.
    std::unique_ptr<DriverPostgres> m_driver;
    // Connection to the server's own database, kept open for the whole run, through which
    // databases are created and dropped.
    std::unique_ptr<ConexaoBanco> m_admin;
    QString m_modelo;
    // Atomic counter for per-test database names, starting at 1.
    std::atomic<int> m_proxima{1};
};
} // namespace

QString BancoTemporario::servidor()
{
    // Empty when the variable is unset, and an empty value means a file run.
    return qEnvironmentVariable("KELPA_TESTE_PG");
}

BancoTemporario::BancoTemporario(Local local)
{
    // Local::Arquivo forces a file even on a server run.
    if (local == Local::DaExecucao && noServidor()) {
        m_nomeServidor = Servidor::instancia().novaBase();
    } else {
        // QFile::copy needs a missing destination, which the object's fresh temporary directory
        // guarantees. Permissions are set afterwards so the test can always read and write its
        // copy.
        QFile::copy(modelo(), arquivo());
        QFile::setPermissions(arquivo(), QFile::ReadOwner | QFile::WriteOwner);
    }
    // Opens the connection either way, because arquivo() returns a path or a URI and the opening
    // accepts both.
    reabrir();
}

BancoTemporario::~BancoTemporario()
{
    // The connection is closed first, so the drop does not have to force this object's own session
    // off.
    m_conexao.reset();
    // A database left when the program is already going down goes with the throwaway cluster.
    if (!m_nomeServidor.isEmpty() && QCoreApplication::instance()) {
        try {
            Servidor::instancia().removerBase(m_nomeServidor);
        } catch (const ErroBanco &e) {
            // A failed drop is recorded as a test failure, not thrown out of a destructor.
            ADD_FAILURE() << e.textoCompleto().toStdString();
        }
    }
}

QString BancoTemporario::arquivo() const
{
    if (!m_nomeServidor.isEmpty())
        return Servidor::instancia().uri(m_nomeServidor);
    return diretorio() + QStringLiteral("Kelpa.db");
}

void BancoTemporario::apontarIni(const QString &caminhoIni) const
{
    if (!m_nomeServidor.isEmpty()) {
        // Inside a void function, ASSERT_TRUE returns early on failure and marks the test failed.
        ASSERT_TRUE(Configuracao::gravar(caminhoIni, QStringLiteral("BaseDados"), arquivo()));
    }
}

QStringList BancoTemporario::argumentosCli() const
{
    if (!m_nomeServidor.isEmpty())
        return {QStringLiteral("--db"), arquivo()};
    return {QStringLiteral("--dir"), diretorio()};
}

QByteArray BancoTemporario::estadoGravado() const
{
    QCryptographicHash soma(QCryptographicHash::Sha256);
    if (m_nomeServidor.isEmpty()) {
        QFile arquivo(this->arquivo());
        EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << arquivo.fileName().toStdString();
        soma.addData(arquivo.readAll());
        return soma.result();
    }
    // A write, even of the same values, gives the row a new version (xmin) and place (ctid).
    const DriverBanco &driver = DriverBanco::de(db());
    for (const QString &tabela : driver.tabelas(db())) {
        QSqlQuery q(db());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT ctid::text || '/' || xmin::text FROM %1 ORDER BY ctid").arg(tabela)))
            << q.lastError().text().toStdString();
        soma.addData(tabela.toUtf8());
        while (q.next())
            soma.addData(q.value(0).toString().toUtf8() + ',');
    }
    return soma.result();
}

void BancoTemporario::reabrir()
{
    // The old connection is dropped before the new one opens the same file or database.
    m_conexao.reset();
    m_conexao = ConexaoBanco::abrir(arquivo());
}

namespace {
// The text between the parenthesis at `abre` and its match.
qsizetype fimDoParentese(const QString &sql, qsizetype abre)
{
    // Counts the nesting level and ignores characters inside single quotes. It returns the index
    // of the matching ')' or -1 if there is none. For "f(a,(b)) x" with abre 1, the result is 7. A
    // doubled quote toggles twice, leaving the state unchanged.
    int nivel = 0;
    bool aspas = false;
    for (qsizetype i = abre; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'')
            aspas = !aspas;
        if (aspas)
            continue;
        if (c == u'(')
            ++nivel;
        else if (c == u')' && --nivel == 0)
            return i;
    }
    return -1;
}

// The arguments of a call, split at top-level commas.
QStringList argumentos(const QString &texto)
{
    // Splits only at commas outside quotes and parentheses. "'a,b', x(1,2), 3" gives "'a,b'",
    // "x(1,2)" and "3". Empty text gives one empty string.
    QStringList lista;
    int nivel = 0;
    bool aspas = false;
    QString atual;
    for (const QChar c : texto) {
        if (c == u'\'')
            aspas = !aspas;
        if (!aspas && c == u'(')
            ++nivel;
        if (!aspas && c == u')')
            --nivel;
        if (!aspas && nivel == 0 && c == u',') {
            lista << atual.trimmed();
            atual.clear();
            continue;
        }
        atual += c;
    }
    lista << atual.trimmed();
    return lista;
}

QString reescrever(QString sql, const QString &funcao, const std::function<QString(const QStringList &)> &comoFica)
{
    // The word boundary keeps a longer name such as MY_GROUP_CONCAT from matching. The match ends
    // at the opening parenthesis.
    const QRegularExpression chamada(QStringLiteral("\\b%1\\s*\\(").arg(funcao), QRegularExpression::CaseInsensitiveOption);
    qsizetype de = 0;
    for (;;) {
        const QRegularExpressionMatch m = chamada.match(sql, de);
        if (!m.hasMatch())
            return sql;
        const qsizetype abre = m.capturedEnd() - 1;
        const qsizetype fecha = fimDoParentese(sql, abre);
        // A call whose parentheses never close leaves the rest of the text unchanged.
        if (fecha < 0)
            return sql;
        const QString novo = comoFica(argumentos(sql.mid(abre + 1, fecha - abre - 1)));
        sql.replace(m.capturedStart(), fecha + 1 - m.capturedStart(), novo);
        // The search resumes after the replacement. Without that, printf's fallback, which writes
        // "printf(" again, would be matched forever.
        de = m.capturedStart() + novo.size();
    }
}
} // namespace

QString BancoTemporario::portavel(const QSqlDatabase &db, const QString &sql)
{
    if (DriverBanco::de(db).ehArquivo())
        return sql;
    // GROUP_CONCAT(DISTINCT x, ';') becomes string_agg(DISTINCT CAST(x AS TEXT), ';'). Without a
    // separator, ',' is used. The 9 is the length of "DISTINCT ".
    QString r = reescrever(sql, QStringLiteral("GROUP_CONCAT"), [](const QStringList &a) {
        QString expressao = a.value(0);
        QString distinto;
        if (expressao.startsWith(QLatin1String("DISTINCT "), Qt::CaseInsensitive)) {
            distinto = QStringLiteral("DISTINCT ");
            expressao = expressao.mid(9);
        }
        return QStringLiteral("string_agg(%1CAST(%2 AS TEXT), %3)")
            .arg(distinto, expressao, a.size() > 1 ? a.at(1) : QStringLiteral("','"));
    });
    // printf('%.2f', v) becomes to_char(v, 'FM...0.00'), where FM removes padding. printf('%05d',
    // v) becomes lpad(CAST(v AS TEXT), 5, '0'). Any other format is left as printf.
    r = reescrever(r, QStringLiteral("printf"), [](const QStringList &a) {
        const QString formato = a.value(0);
        if (formato == QLatin1String("'%.2f'"))
            return QStringLiteral("to_char(%1, 'FM999999999999990.00')").arg(a.value(1));
        static const QRegularExpression zeros(QStringLiteral("^'%0(\\d+)d'$"));
        const QRegularExpressionMatch m = zeros.match(formato);
        if (m.hasMatch())
            return QStringLiteral("lpad(CAST(%1 AS TEXT), %2, '0')").arg(a.value(1), m.captured(1));
        return QStringLiteral("printf(%1)").arg(a.join(QStringLiteral(", ")));
    });
    // A number that falls back to a text is read as text, as the file store mixes them.
    r = reescrever(r, QStringLiteral("COALESCE"), [](const QStringList &a) {
        QStringList novos = a;
        // Applies only when the last argument is a quoted literal. Each unquoted argument is then
        // joined with '' so every argument reaches COALESCE as text. For example, COALESCE(n, 'x')
        // becomes COALESCE((n) || '', 'x').
        if (a.size() > 1 && a.last().startsWith(u'\'')) {
            for (qsizetype i = 0; i + 1 < novos.size(); ++i) {
                if (!novos.at(i).startsWith(u'\''))
                    novos[i] = QStringLiteral("(%1) || ''").arg(novos.at(i));
            }
        }
        return QStringLiteral("COALESCE(%1)").arg(novos.join(QStringLiteral(", ")));
    });
    // A subquery in FROM gets the name the server wants for it.
    static const QRegularExpression deSubconsulta(QStringLiteral("\\bFROM\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression nomeSeguinte(QStringLiteral("^\\s*(AS\\s+)?(\\w+)"), QRegularExpression::CaseInsensitiveOption);
    static const QStringList palavras = {QStringLiteral("WHERE"), QStringLiteral("GROUP"), QStringLiteral("ORDER"), QStringLiteral("LIMIT"),
                                         QStringLiteral("UNION"), QStringLiteral("JOIN"), QStringLiteral("LEFT"), QStringLiteral("INNER"),
                                         QStringLiteral("CROSS"), QStringLiteral("HAVING"), QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT")};
    int subconsultas = 0;
    // Worked example: "FROM (SELECT 1) WHERE" becomes "FROM (SELECT 1) AS SUBCONSULTA1 WHERE". A
    // subquery already followed by a name, with or without AS, is left alone. A keyword from the
    // list does not count as a name.
    for (qsizetype de = 0;;) {
        const QRegularExpressionMatch m = deSubconsulta.match(r, de);
        if (!m.hasMatch())
            break;
        const qsizetype fecha = fimDoParentese(r, m.capturedEnd() - 1);
        if (fecha < 0)
            break;
        const QRegularExpressionMatch nome = nomeSeguinte.match(r.mid(fecha + 1));
        if (!nome.hasMatch() || palavras.contains(nome.captured(2), Qt::CaseInsensitive))
            r.insert(fecha + 1, QStringLiteral(" AS SUBCONSULTA%1").arg(++subconsultas));
        // The search resumes just inside the opening parenthesis, so subqueries nested within this
        // one are also named.
        de = m.capturedEnd();
    }
    static const QRegularExpression ouIgnora(QStringLiteral("^\\s*INSERT\\s+OR\\s+IGNORE\\s+INTO\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Only a statement that begins with INSERT OR IGNORE INTO is rewritten. The clause ON CONFLICT
    // DO NOTHING is appended at the end.
    if (ouIgnora.match(r).hasMatch()) {
        r.replace(ouIgnora, QStringLiteral("INSERT INTO"));
        r += QStringLiteral(" ON CONFLICT DO NOTHING");
    }
    return r;
}

namespace {
// The test-support schema is searched while one checking statement runs on the server.
class ApoioNaBusca
{
public:
    // Lives for a single statement. APOIO_TESTE is put last on the search path, so the server's
    // own names win wherever both exist; on a file run it does nothing. The SET's result is not
    // checked.
    ApoioNaBusca(const QSqlDatabase &db, bool servidor) : m_db(db), m_servidor(servidor)
    {
        if (m_servidor)
            QSqlQuery(m_db).exec(QStringLiteral("SET search_path TO \"$user\", public, APOIO_TESTE"));
    }
    // Runs even when an ASSERT has returned from the calling function, so the path is always
    // restored to DEFAULT.
    ~ApoioNaBusca()
    {
        if (m_servidor)
            QSqlQuery(m_db).exec(QStringLiteral("SET search_path TO DEFAULT"));
    }
    // Not copyable, since a copy would restore the search path a second time.
    ApoioNaBusca(const ApoioNaBusca &) = delete;
    ApoioNaBusca &operator=(const ApoioNaBusca &) = delete;

private:
    QSqlDatabase m_db;
    bool m_servidor;
};
} // namespace

void BancoTemporario::sql(const QString &texto) const
{
    const QString comando = portavel(db(), texto);
    // Built before the query runs and destroyed at return, so the helper schema is visible to this
    // statement alone.
    const ApoioNaBusca apoio(db(), !m_nomeServidor.isEmpty());
    QSqlQuery q(db());
    ASSERT_TRUE(q.exec(comando)) << q.lastError().text().toStdString() << "\n" << comando.toStdString();
}

QVariant BancoTemporario::escalar(const QString &texto) const
{
    const QString consulta = portavel(db(), texto);
    const ApoioNaBusca apoio(db(), !m_nomeServidor.isEmpty());
    QSqlQuery q(db());
    // A statement that fails or returns no row fails the test and gives an invalid QVariant.
    if (!q.exec(consulta) || !q.next()) {
        ADD_FAILURE() << q.lastError().text().toStdString() << "\n" << consulta.toStdString();
        return {};
    }
    return q.value(0);
}

} // namespace kelpa::teste
