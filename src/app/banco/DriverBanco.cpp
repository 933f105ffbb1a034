/*
 * Holds the code shared by every store driver. A factory picks PostgreSQL for a server URI and
 * SQLite for anything else, and `de` finds the driver of an open connection. It also gives default
 * ways to read the catalogue, number sequences, run statements and write or read whole tables,
 * plus a per-connection cache of prepared statements.
 */
#include "DriverBanco.h"

#include "GravacaoEmMassa.h"

#include "ConexaoBanco.h"
#include "Consulta.h"
#include "DriverPostgres.h"
#include "DriverSqlite.h"
#include "ErroBanco.h"
#include "LeitorTabela.h"

#include "plataforma/CaminhosPrograma.h"

#include <QRegularExpression>

namespace kelpa {

bool DriverBanco::ehIdentificador(const QString &nome)
{
    // Anchored and ASCII-only: `TAB_1` passes; `1TAB`, `a-b` and an empty name fail.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(nome).hasMatch();
}

QString DriverBanco::identificador(const QString &nome)
{
    if (!ehIdentificador(nome))
        throw ErroBanco(QStringLiteral("Nome inválido: %1").arg(nome));
    return nome;
}

QString DriverBanco::parametrosDaBase(const QString &baseDados, const QString &diretorio)
{
    // A non-blank settings value wins, trimmed; otherwise the database file is looked up in
    // `diretorio`.
    if (!baseDados.trimmed().isEmpty())
        return baseDados.trimmed();
    return CaminhosPrograma::localizar(diretorio, CaminhosPrograma::nomeBanco());
}

bool DriverBanco::ehServidor(const QString &parametros)
{
    const QString t = parametros.trimmed();
    return t.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
           || t.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

std::unique_ptr<DriverBanco> DriverBanco::criar(const QString &parametros, const QString &senha)
{
    if (ehServidor(parametros))
        return std::make_unique<DriverPostgres>(parametros.trimmed(), senha);
    return std::make_unique<DriverSqlite>(parametros);
}

DriverBanco &DriverBanco::de(const QSqlDatabase &db)
{
    if (DriverBanco *d = ConexaoBanco::driverDaConexao(db.connectionName()))
        return *d;
    // A connection made outside ConexaoBanco (a file opened directly, a server's
    // administration connection): its engine's statements rule.
    if (db.driverName() == QLatin1String("QPSQL")) {
        // The fallback drivers are `thread_local`: each thread has its own, with its own
        // transaction depth and statement cache, living until the thread ends.
        thread_local DriverPostgres servidorAvulso{QStringLiteral("postgresql://localhost/kelpa"), QString()};
        return servidorAvulso;
    }
    thread_local DriverSqlite avulso{QString()};
    return avulso;
}

bool DriverBanco::tabelaExiste(const QSqlDatabase &db, const QString &tabela) const
{
    // One catalogue fetch; names compared without regard to case.
    const QStringList nomes = tabelas(db);
    for (const QString &n : nomes)
        if (n.compare(tabela, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Default: one `colunas` request per table. Keys are upper case, so a later name that differs only
// in case overwrites an earlier one.
std::map<QString, QStringList> DriverBanco::colunasDasTabelas(const QSqlDatabase &db) const
{
    std::map<QString, QStringList> colunasPorTabela;
    for (const QString &t : tabelas(db))
        colunasPorTabela[t.toUpper()] = colunas(db, t);
    return colunasPorTabela;
}

qint64 DriverBanco::proximoNumero(const QSqlDatabase &db, const QString &tabela, const QString &coluna,
                                  const QString &filtro, const QVariantMap &valores) const
{
    // A highest value of 41 gives 42; no matching row makes COALESCE give 0, hence 1. The filter
    // text is appended as given, and only its parameters are bound.
    Consulta q(db, QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 AS PROXIMO FROM %2%3")
                       .arg(identificador(coluna), identificador(tabela),
                            filtro.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filtro));
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q.bind(it.key(), it.value());
    // Falls back to 1 should the query return no row.
    return q.primeira() ? q.inteiro(QStringLiteral("PROXIMO")) : 1;
}

// Default: one statement at a time, stopping at the first that throws.
void DriverBanco::executarComandos(const QSqlDatabase &db, const QStringList &comandos) const
{
    for (const QString &comando : comandos)
        executarSql(db, comando);
}

std::unique_ptr<GravacaoEmMassa> DriverBanco::gravacaoEmMassa(const QSqlDatabase &db, const QString &tabela,
                                                              const QStringList &colunas) const
{
    // Default bulk writer: plain INSERTs holding this driver's number of values per statement.
    return std::make_unique<GravacaoPorInsercao>(db, tabela, colunas, valoresPorInsercao());
}

std::unique_ptr<LeitorTabela> DriverBanco::leitorTabela(const QSqlDatabase &db, const QString &tabela,
                                                       const QStringList &colunas) const
{
    return std::make_unique<LeitorTabelaQt>(db, tabela, colunas, leituraPassoAPasso());
}

bool DriverBanco::gravarEmArquivo(const QSqlDatabase &, const QString &) const
{
    // Default: the store cannot write the file itself, so the caller copies the tables.
    return false;
}

// A statement taken is removed from the cache, so no two users ever hold the same `QSqlQuery`; it
// comes back only through `devolverPreparo`.
bool DriverBanco::retirarPreparo(const QString &sql, QSqlQuery &q)
{
    const auto it = m_preparos.find(sql);
    if (it == m_preparos.end())
        return false;
    q = std::move(it->second);
    m_preparos.erase(it);
    return true;
}

void DriverBanco::devolverPreparo(const QString &sql, QSqlQuery &&q)
{
    // A few hundred distinct statements at the most: beyond that, they start again.
    if (m_preparos.size() >= 500)
        m_preparos.clear();
    m_preparos.insert_or_assign(sql, std::move(q));
}

} // namespace kelpa
