/*
 * Opens a PostgreSQL connection from a libpq-style URI through Qt's QPSQL driver, and closes and
 * unregisters it when the object goes away. abrir reads the URI strictly and takes host, port,
 * user, password and database from its parts. Query items of the same names override those parts,
 * and any other items are passed on as connection options. The description kept for messages never
 * holds the password.
 */
#include "ConexaoServidor.h"

#include "ErroBanco.h"

#include <QSqlError>
#include <QUrl>
#include <QUrlQuery>
#include <atomic>

namespace kelpa {

namespace {
// A counter of its own; the "kelpa-servidor-" prefix keeps these names apart from ConexaoBanco's
// "kelpa-N".
std::atomic<int> g_proximaConexao{1};
}

ConexaoServidor::ConexaoServidor(QString nome, QString descricao)
    : m_nome(std::move(nome))
    , m_descricao(std::move(descricao))
{
}

ConexaoServidor::~ConexaoServidor()
{
    {
        // The handle must end before removeDatabase, hence the scope.
        QSqlDatabase d = QSqlDatabase::database(m_nome, false);
        if (d.isOpen())
            d.close();
    }
    QSqlDatabase::removeDatabase(m_nome);
}

QSqlDatabase ConexaoServidor::db() const
{
    return QSqlDatabase::database(m_nome, false);
}

bool ConexaoServidor::ehEndereco(const QString &texto)
{
    const QString t = texto.trimmed();
    return t.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
           || t.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

std::unique_ptr<ConexaoServidor> ConexaoServidor::abrir(const QString &uri)
{
    const QUrl url(uri.trimmed(), QUrl::StrictMode);
    // Both checks are needed: a file path can also read as a valid QUrl.
    if (!ehEndereco(uri) || !url.isValid())
        throw ErroEntrada(QStringLiteral("Endereço de servidor inválido: %1 (use postgresql://usuario@servidor:porta/base).")
                              .arg(uri));
    QUrl semSenha = url;
    semSenha.setPassword(QString());
    const QString descricao = semSenha.toString(QUrl::RemovePassword);

    const QString nome = QStringLiteral("kelpa-servidor-%1").arg(g_proximaConexao++);
    // Made before addDatabase, so a missing driver or a failed open still removes the registered
    // name in the destructor.
    std::unique_ptr<ConexaoServidor> conexao(new ConexaoServidor(nome, descricao));
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
    if (!d.isValid())
        throw ErroBanco(QStringLiteral("O acesso a servidores PostgreSQL não está instalado (driver QPSQL)."));
    // A path "/kelpa" gives the database "kelpa".
    QString base = url.path();
    if (base.startsWith(u'/'))
        base.remove(0, 1);
    QString host = url.host();
    // -1 when the URI has no port; a query port that is not a number gives 0. Either way porta > 0
    // fails and the driver's default stays.
    int porta = url.port(-1);
    QString usuario = url.userName();
    QString senha = url.password();
    QStringList opcoes;
    // libpq's own query parameters: host (a socket directory), port, user, dbname,
    // and anything else (sslmode, connect_timeout) passed on as it is.
    const QUrlQuery consulta(url);
    // Items are read in order, so a later duplicate wins over an earlier one.
    for (const auto &[chave, valor] : consulta.queryItems(QUrl::FullyDecoded)) {
        if (chave == QLatin1String("host"))
            host = valor;
        else if (chave == QLatin1String("port"))
            porta = valor.toInt();
        else if (chave == QLatin1String("user"))
            usuario = valor;
        else if (chave == QLatin1String("password"))
            senha = valor;
        else if (chave == QLatin1String("dbname"))
            base = valor;
        else if (!chave.contains(u';') && !valor.contains(u';'))
            opcoes << chave + u'=' + valor;
    }
    if (!host.isEmpty())
        d.setHostName(host);
    if (porta > 0)
        d.setPort(porta);
    if (!usuario.isEmpty())
        d.setUserName(usuario);
    if (!senha.isEmpty())
        d.setPassword(senha);
    if (!base.isEmpty())
        d.setDatabaseName(base);
    if (!opcoes.isEmpty())
        d.setConnectOptions(opcoes.join(u';'));
    // The message names the server by the password-free description; the driver's own text goes to
    // the detail.
    if (!d.open())
        throw ErroBanco(QStringLiteral("Não foi possível conectar ao servidor %1.").arg(descricao), d.lastError().text());
    return conexao;
}

} // namespace kelpa
