#include "DriverPostgres.h"

#include "Consulta.h"
#include "ErroBanco.h"
#include "GravacaoArquivoPostgres.h"
#include "GravacaoCopiaPostgres.h"
#include "LeitorTabelaPostgres.h"

#include "esquema/AlteracaoEsquemaPostgres.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrlQuery>

namespace kelpa {

DriverPostgres::DriverPostgres(const QString &uri, const QString &senha)
    : m_senha(senha)
{
    const QUrl url(uri, QUrl::StrictMode);
    if (!url.isValid() || url.path().size() < 2)
        throw ErroBanco(QStringLiteral("Endereço de servidor inválido: %1. Use postgresql://usuario@servidor:porta/base.")
                            .arg(QUrl(uri).toString(QUrl::RemovePassword)));
    m_usuario = url.userName();
    if (m_senha.isEmpty())
        m_senha = url.password();
    m_servidor = url.host();
    m_porta = url.port(5432);
    m_banco = url.path().mid(1);
    const QUrlQuery consulta(url);
    for (const auto &[chave, valor] : consulta.queryItems(QUrl::FullyDecoded)) {
        if (chave == QLatin1String("host"))
            m_servidor = valor; // a Unix socket's directory, as libpq takes it
        else if (chave == QLatin1String("user"))
            m_usuario = valor;
        else if (chave == QLatin1String("port"))
            m_porta = valor.toInt();
        else if (chave == QLatin1String("dbname"))
            m_banco = valor;
        else if (chave != QLatin1String("password"))
            m_opcoes << chave + u'=' + valor;
    }
    if (m_servidor.isEmpty())
        m_servidor = QStringLiteral("localhost");
}

QString DriverPostgres::descricao() const
{
    const QString usuario = m_usuario.isEmpty() ? QString() : m_usuario + u'@';
    if (m_servidor.startsWith(u'/'))
        return QStringLiteral("PostgreSQL %1%2 (%3:%4)").arg(usuario, m_banco, m_servidor).arg(m_porta);
    return QStringLiteral("PostgreSQL %1%2:%3/%4").arg(usuario, m_servidor).arg(m_porta).arg(m_banco);
}

QString DriverPostgres::uriPara(const QString &banco) const
{
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setUserName(m_usuario);
    url.setPort(m_porta);
    url.setPath(u'/' + banco);
    QUrlQuery consulta;
    // A socket directory goes in the query (a URL host cannot hold it), as libpq reads it.
    if (m_servidor.startsWith(u'/')) {
        url.setHost(QStringLiteral("localhost"));
        consulta.addQueryItem(QStringLiteral("host"), m_servidor);
    } else {
        url.setHost(m_servidor);
    }
    for (const QString &o : m_opcoes)
        consulta.addQueryItem(o.section(u'=', 0, 0), o.section(u'=', 1));
    url.setQuery(consulta);
    return url.toString(QUrl::FullyEncoded);
}

QString DriverPostgres::parametros() const
{
    return uriPara(m_banco);
}

bool DriverPostgres::senhaRecusada(const QString &detalhe)
{
    return detalhe.contains(QLatin1String("password authentication failed"), Qt::CaseInsensitive)
           || detalhe.contains(QLatin1String("no password supplied"), Qt::CaseInsensitive)
           || detalhe.contains(QLatin1String("fe_sendauth"), Qt::CaseInsensitive);
}

void DriverPostgres::abrir(const QString &nome, bool)
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        throw ErroBanco(QStringLiteral("O acesso ao servidor PostgreSQL não está instalado (pacote libqt6sql6-psql)."));
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
    d.setHostName(m_servidor);
    d.setPort(m_porta);
    d.setDatabaseName(m_banco);
    d.setUserName(m_usuario);
    if (!m_senha.isEmpty())
        d.setPassword(m_senha);
    QStringList opcoes = m_opcoes;
    if (!std::any_of(opcoes.cbegin(), opcoes.cend(), [](const QString &o) { return o.startsWith(QLatin1String("connect_timeout=")); }))
        opcoes << QStringLiteral("connect_timeout=10");
    opcoes << QStringLiteral("application_name=KELPA");
    d.setConnectOptions(opcoes.join(u';'));
    if (!d.open()) {
        const QString detalhe = d.lastError().text();
        if (senhaRecusada(detalhe))
            throw ErroBanco(QStringLiteral("O servidor PostgreSQL recusou a senha de %1 para a base %2.")
                                .arg(m_usuario.isEmpty() ? QStringLiteral("(usuário do sistema)") : m_usuario, m_banco),
                            detalhe);
        throw ErroBanco(QStringLiteral("Não foi possível conectar ao servidor PostgreSQL (%1).").arg(descricao()), detalhe);
    }
    Consulta versao(d, QStringLiteral("SELECT current_setting('server_version_num')"));
    const int numero = versao.primeira() ? versao.valor(0).toInt() : 0;
    try {
        verificarVersao(numero);
    } catch (...) {
        d.close();
        throw;
    }
    // Dates travel as ISO text and come back as dates, whatever the server's locale says.
    executarSql(d, QStringLiteral("SET DateStyle = 'ISO, YMD'"));
    executarSql(d, QStringLiteral("SET client_encoding = 'UTF8'"));
    // A station never waits for another's lock longer than a file store's busy timeout:
    // past it the step fails as busy and the user tries again.
    executarSql(d, QStringLiteral("SET lock_timeout = '5s'"));
}

void DriverPostgres::verificarVersao(int numero)
{
    if (numero >= versaoMinima * 10000)
        return;
    if (numero <= 0)
        throw ErroBanco(QStringLiteral("Não foi possível saber a versão do servidor PostgreSQL; o KELPA precisa da versão %1 "
                                       "ou mais nova.")
                            .arg(versaoMinima));
    // Before 10 the major version had two parts (9.6 is 90600).
    const QString versao = numero < 100000 ? QStringLiteral("%1.%2").arg(numero / 10000).arg(numero / 100 % 100)
                                           : QString::number(numero / 10000);
    throw ErroBanco(QStringLiteral("O servidor PostgreSQL é da versão %1; o KELPA precisa da versão %2 ou mais nova.")
                        .arg(versao)
                        .arg(versaoMinima));
}

QString DriverPostgres::comandoInicio(int profundidade) const
{
    if (profundidade == 0)
        return QStringLiteral("BEGIN");
    return QStringLiteral("SAVEPOINT kelpa_%1").arg(profundidade);
}

QString DriverPostgres::comandoConfirmacao(int profundidade) const
{
    if (profundidade == 0)
        return QStringLiteral("COMMIT");
    return QStringLiteral("RELEASE SAVEPOINT kelpa_%1").arg(profundidade);
}

QStringList DriverPostgres::comandosDesfazer(int profundidade) const
{
    if (profundidade == 0)
        return {QStringLiteral("ROLLBACK")};
    return {QStringLiteral("ROLLBACK TO SAVEPOINT kelpa_%1").arg(profundidade),
            QStringLiteral("RELEASE SAVEPOINT kelpa_%1").arg(profundidade)};
}

// One snapshot for every statement. Not declared read-only: a report that fills in a
// quadro's missing rows as it loads must keep working inside it.
QString DriverPostgres::comandoInicioLeitura() const
{
    return QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ");
}

QString DriverPostgres::comandoFimLeitura() const
{
    return QStringLiteral("COMMIT");
}

// A row this run deletes or rewrites that another station changed after the snapshot
// fails with a serialization error, reported as busy: the run is then tried again.
QString DriverPostgres::comandoInicioInstantaneo() const
{
    return QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ");
}

bool DriverPostgres::ocupada(const QSqlError &erro) const
{
    // lock_not_available (the lock timeout), deadlock_detected, serialization_failure.
    static const QStringList codigos{QStringLiteral("55P03"), QStringLiteral("40P01"), QStringLiteral("40001")};
    return codigos.contains(erro.nativeErrorCode());
}

QString DriverPostgres::traduzirTipo(const QString &tipo)
{
    const QString t = tipo.simplified().toUpper();
    if (t.startsWith(QLatin1String("TEXT")) || t.startsWith(QLatin1String("VARCHAR")) || t == QLatin1String("MEMO"))
        return QStringLiteral("TEXT");
    if (t == QLatin1String("DOUBLE") || t == QLatin1String("FLOAT") || t == QLatin1String("REAL"))
        return QStringLiteral("DOUBLE PRECISION");
    if (t == QLatin1String("BLOB"))
        return QStringLiteral("BYTEA");
    return t;
}

QString DriverPostgres::traduzirEsquema(const QString &comando) const
{
    QString c = comando;
    static const QRegularExpression autoincremento(QStringLiteral("\\bINTEGER\\s+PRIMARY\\s+KEY\\s+AUTOINCREMENT\\b"),
                                                   QRegularExpression::CaseInsensitiveOption);
    c.replace(autoincremento, QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"));
    // Text is compared and ordered byte by byte, as on the file store: a server made with
    // a language's collation would otherwise sort names, codes and accents its own way,
    // and the submission file, the findings and the printouts would come out in another
    // order than on a station. (Casts keep the bare type: a collation is not part of one.)
    static const QRegularExpression texto(QStringLiteral("(?<!\\bAS\\s)\\bTEXT\\b(?:\\s*\\(\\s*\\d+\\s*\\))?(?!\\s*COLLATE)"),
                                          QRegularExpression::CaseInsensitiveOption);
    c.replace(texto, QStringLiteral("TEXT COLLATE \"C\""));
    static const QRegularExpression duplo(QStringLiteral("\\bDOUBLE\\b(?!\\s+PRECISION)"), QRegularExpression::CaseInsensitiveOption);
    c.replace(duplo, QStringLiteral("DOUBLE PRECISION"));
    static const QRegularExpression blob(QStringLiteral("\\bBLOB\\b"), QRegularExpression::CaseInsensitiveOption);
    c.replace(blob, QStringLiteral("BYTEA"));
    // References are checked at the end of the transaction that loads the code tables.
    static const QRegularExpression referencia(QStringLiteral("(REFERENCES\\s+\\w+\\s*\\([^)]*\\))(?!\\s*DEFERRABLE)"),
                                               QRegularExpression::CaseInsensitiveOption);
    c.replace(referencia, QStringLiteral("\\1 DEFERRABLE INITIALLY IMMEDIATE"));
    return c;
}

QString DriverPostgres::comandoAdiarReferencias() const
{
    return QStringLiteral("SET CONSTRAINTS ALL DEFERRED");
}

QStringList DriverPostgres::tabelas(const QSqlDatabase &db) const
{
    Consulta q(db, QStringLiteral("SELECT UPPER(table_name) FROM information_schema.tables "
                                  "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE' ORDER BY 1"));
    return q.textos();
}

QStringList DriverPostgres::colunas(const QSqlDatabase &db, const QString &tabela) const
{
    // Unquoted names are folded to lower case by the server; KELPA never quotes them,
    // so upper case is how the program writes them.
    // The catalogue itself rather than information_schema, whose views cost a copy or a
    // backup a millisecond per table.
    Consulta q(db, QStringLiteral("SELECT UPPER(attname) FROM pg_attribute "
                                  "WHERE attrelid = to_regclass(CAST(current_schema() AS TEXT) || '.' || LOWER(:TABELA)) "
                                  "AND attnum > 0 AND NOT attisdropped ORDER BY attnum"));
    q.bind(QStringLiteral(":TABELA"), tabela);
    return q.textos();
}

std::map<QString, QStringList> DriverPostgres::colunasDasTabelas(const QSqlDatabase &db) const
{
    // The tables `tabelas` lists (ordinary and partitioned ones) with their columns, in one
    // statement on the catalogue itself.
    Consulta q(db, QStringLiteral("SELECT UPPER(c.relname), UPPER(a.attname) FROM pg_class c "
                                  "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
                                  "WHERE c.relnamespace = CAST(current_schema() AS regnamespace) AND c.relkind IN ('r', 'p') "
                                  "ORDER BY c.relname, a.attnum"));
    q.executar();
    std::map<QString, QStringList> colunasPorTabela;
    while (q.proxima())
        colunasPorTabela[q.valor(0).toString()] << q.valor(1).toString();
    return colunasPorTabela;
}

QString DriverPostgres::numeroAposPrimeiroCaractere(const QString &coluna) const
{
    return QStringLiteral("CAST(substring(%1 from '^.([0-9]+)') AS BIGINT)").arg(coluna);
}

QString DriverPostgres::comandoCriacao(const QSqlDatabase &db, const QString &tabela) const
{
    // Rebuilt from the catalogue with the types the schema script uses.
    Consulta q(db, QStringLiteral("SELECT UPPER(column_name), data_type FROM information_schema.columns "
                                  "WHERE table_schema = current_schema() AND table_name = LOWER(:TABELA) "
                                  "ORDER BY ordinal_position"));
    q.bind(QStringLiteral(":TABELA"), tabela);
    q.executar();
    QStringList colunas;
    while (q.proxima()) {
        const QString tipo = q.valor(1).toString().toUpper();
        colunas << q.valor(0).toString() + u' '
                       + (tipo == QLatin1String("DOUBLE PRECISION") ? QStringLiteral("DOUBLE")
                          : tipo == QLatin1String("BYTEA")          ? QStringLiteral("BLOB")
                                                                    : tipo);
    }
    if (colunas.isEmpty())
        return {};
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(tabela.toUpper(), colunas.join(QStringLiteral(", ")));
}

QString DriverPostgres::condicaoPrimeiraLinha(const QString &tabela) const
{
    return QStringLiteral("ctid = (SELECT ctid FROM %1 LIMIT 1)").arg(tabela);
}

std::unique_ptr<AlteracaoEsquema> DriverPostgres::alteracaoEsquema(const QSqlDatabase &db) const
{
    return std::make_unique<AlteracaoEsquemaPostgres>(db);
}

bool DriverPostgres::compactar(const QSqlDatabase &) const
{
    // The server's autovacuum reclaims the space; a station never locks tables for it.
    return false;
}

bool DriverPostgres::violacaoChaveUnica(const QSqlError &erro) const
{
    return erro.nativeErrorCode() == QLatin1String("23505"); // unique_violation
}

void DriverPostgres::executarComandos(const QSqlDatabase &db, const QStringList &comandos) const
{
    // The server takes a whole script at once: one round trip instead of one per
    // statement (a schema is some sixty of them).
    if (comandos.isEmpty())
        return;
    const QString script = comandos.join(QStringLiteral(";\n"));
    esquecerPreparos();
    QSqlQuery q(db);
    if (!q.exec(script))
        throw ErroBanco(conexaoPerdida(q.lastError()) ? mensagemConexaoPerdida() : QStringLiteral("Erro ao acessar a base de dados."),
                        q.lastError().text() + u'\n' + script.left(2000));
}

std::unique_ptr<GravacaoEmMassa> DriverPostgres::gravacaoEmMassa(const QSqlDatabase &db, const QString &tabela,
                                                                 const QStringList &colunas) const
{
    return std::make_unique<GravacaoCopiaPostgres>(db, tabela, colunas);
}

std::unique_ptr<LeitorTabela> DriverPostgres::leitorTabela(const QSqlDatabase &db, const QString &tabela,
                                                          const QStringList &colunas) const
{
    return std::make_unique<LeitorTabelaPostgres>(db, tabela, colunas);
}

pg_conn *DriverPostgres::conexaoLibpq(const QSqlDatabase &db)
{
    const QVariant v = db.isOpen() && db.driver() ? db.driver()->handle() : QVariant();
    // Qt names the handle's type after libpq's struct, or its typedef in older versions.
    if (v.isValid() && (qstrcmp(v.typeName(), "pg_conn*") == 0 || qstrcmp(v.typeName(), "PGconn*") == 0))
        if (pg_conn *c = *static_cast<pg_conn *const *>(v.constData()))
            return c;
    throw ErroBanco(QStringLiteral("A conexão com o servidor PostgreSQL não está aberta."));
}

bool DriverPostgres::gravarEmArquivo(const QSqlDatabase &db, const QString &arquivo) const
{
    return GravacaoArquivoPostgres(db, arquivo).gravar();
}

void DriverPostgres::atualizarEstatisticas(const QSqlDatabase &db) const
{
    // Until the server's own maintenance gets to them, tables just filled look empty to
    // its planner, which then sorts thousands of rows instead of reading them in the
    // order of their key.
    executarSql(db, QStringLiteral("ANALYZE"));
}

void DriverPostgres::acertarContadores(const QSqlDatabase &db) const
{
    // The catalogue itself: information_schema's views cost a copy several milliseconds.
    Consulta colunas(db, QStringLiteral("SELECT c.relname, a.attname FROM pg_attribute a "
                                        "JOIN pg_class c ON c.oid = a.attrelid "
                                        "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
                                        "WHERE c.relnamespace = CAST(current_schema() AS regnamespace) "
                                        "AND c.relkind IN ('r', 'p') AND a.attnum > 0 AND NOT a.attisdropped "
                                        "AND (a.attidentity <> '' OR pg_get_expr(d.adbin, d.adrelid) LIKE 'nextval(%')"));
    colunas.executar();
    QStringList acertos;
    while (colunas.proxima()) {
        const QString tabela = colunas.valor(0).toString();
        const QString coluna = colunas.valor(1).toString();
        if (!ehIdentificador(tabela) || !ehIdentificador(coluna))
            continue;
        // Catalogue names, checked as plain identifiers: nothing here comes from a user.
        acertos << QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), COALESCE(MAX(%2), 0) + 1, false) FROM %1")
                       .arg(tabela, coluna);
    }
    executarComandos(db, acertos);
}

bool DriverPostgres::conexaoPerdida(const QSqlError &erro) const
{
    // What libpq and the server say when the connection is gone: a network failure, a
    // server restart, or an administrator ending the session.
    static const char *const sinais[] = {"server closed the connection", "terminating connection",
                                         "no connection to the server", "connection to server was lost",
                                         "could not receive data from server", "could not send data to server",
                                         "connection not open", "SSL connection has been closed"};
    const QString texto = erro.text();
    for (const char *sinal : sinais)
        if (texto.contains(QLatin1String(sinal), Qt::CaseInsensitive))
            return true;
    return erro.type() == QSqlError::ConnectionError;
}

} // namespace kelpa
