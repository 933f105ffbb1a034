/*
 * Gives one object its own empty database on the server named by uriServidor(), for as long as the
 * object lives. The constructor drops any database with the same name, creates it, and points the
 * server URI at it. To do that it clears the URI's dbname query item and sets the path to the new
 * name. It then opens a connection to it. The destructor closes that connection first and then
 * drops the database WITH (FORCE).
 */
#include "BaseServidorTemporaria.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>
#include <atomic>
#include <gtest/gtest.h>

namespace kelpa::teste {

namespace {
std::atomic<int> g_proxima{1};

void executarAdmin(const QString &comando)
{
    // Each administrative statement opens its own short-lived connection. A failure is recorded as
    // a test failure and does not stop the caller.
    auto admin = ConexaoBanco::abrirParametros(BaseServidorTemporaria::uriServidor());
    QSqlQuery q(admin->db());
    if (!q.exec(comando))
        ADD_FAILURE() << q.lastError().text().toStdString() << "\n" << comando.toStdString();
}
} // namespace

BaseServidorTemporaria::BaseServidorTemporaria()
    : m_nome(QStringLiteral("kelpa_teste_%1_%2").arg(QCoreApplication::applicationPid()).arg(g_proxima++))
{
    executarAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_nome));
    executarAdmin(QStringLiteral("CREATE DATABASE %1").arg(m_nome));
    QUrl url(uriServidor());
    QUrlQuery consulta(url);
    consulta.removeAllQueryItems(QStringLiteral("dbname"));
    url.setQuery(consulta);
    url.setPath(u'/' + m_nome);
    m_uri = url.toString();
    m_conexao = ConexaoBanco::abrirParametros(m_uri);
}

BaseServidorTemporaria::~BaseServidorTemporaria()
{
    m_conexao.reset();
    executarAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_nome));
}

} // namespace kelpa::teste
