#include "DriverSqlite.h"

#include "Consulta.h"
#include "ErroBanco.h"

#include "esquema/AlteracaoEsquemaSqlite.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>

namespace kelpa {

DriverSqlite::DriverSqlite(QString arquivo)
    : m_arquivo(std::move(arquivo))
{
}

void DriverSqlite::abrir(const QString &nome, bool criando)
{
    if (!criando && !QFileInfo(m_arquivo).isFile())
        throw ErroBanco(QStringLiteral("Base de dados não encontrada: %1").arg(m_arquivo));
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
    // A URI with mode=rw makes SQLite refuse to create a missing file.
    const QString uri = QUrl::fromLocalFile(QFileInfo(m_arquivo).absoluteFilePath()).toString(QUrl::FullyEncoded)
                        + QStringLiteral("?mode=")
                        + QLatin1String(m_somenteLeitura ? "ro&immutable=1" : criando ? "rwc" : "rw");
    d.setDatabaseName(uri);
    d.setConnectOptions(m_somenteLeitura ? QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY")
                                         : QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!d.open())
        throw ErroBanco(QStringLiteral("Não foi possível abrir a base de dados %1.").arg(m_arquivo), d.lastError().text());
    if (m_somenteLeitura)
        return;
    // The file may sit on a network share: keep the rollback journal, never WAL.
    Consulta(d, QStringLiteral("PRAGMA journal_mode=DELETE")).executar();
    Consulta(d, QStringLiteral("PRAGMA foreign_keys=ON")).executar();
}

// The outermost guard takes the write lock at once, waiting up to the busy timeout for
// another station's save. A transaction that first read and only later asked for the
// lock could meet a station that holds it and waits for our read to end: SQLite
// answers that with "database is locked" at once, whatever the timeout. Guards inside
// nest as savepoints.
QString DriverSqlite::comandoInicio(int profundidade) const
{
    return profundidade == 0 ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT kelpa");
}

QString DriverSqlite::comandoConfirmacao(int profundidade) const
{
    return profundidade == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE SAVEPOINT kelpa");
}

QStringList DriverSqlite::comandosDesfazer(int profundidade) const
{
    if (profundidade == 0)
        return {QStringLiteral("ROLLBACK")};
    return {QStringLiteral("ROLLBACK TO SAVEPOINT kelpa"), QStringLiteral("RELEASE SAVEPOINT kelpa")};
}

// A read holds the file's shared lock from its first statement to its end: no station
// can commit in between, so all its statements see one state.
QString DriverSqlite::comandoInicioLeitura() const
{
    return QStringLiteral("BEGIN DEFERRED");
}

QString DriverSqlite::comandoFimLeitura() const
{
    return QStringLiteral("COMMIT");
}

// Holding the write lock from the start, nobody else commits until the run ends.
QString DriverSqlite::comandoInicioInstantaneo() const
{
    return comandoInicio(0);
}

bool DriverSqlite::ocupada(const QSqlError &erro) const
{
    // SQLITE_BUSY and SQLITE_LOCKED, with or without their extended codes.
    bool ok = false;
    const int codigo = erro.nativeErrorCode().toInt(&ok) & 0xff;
    if (ok && (codigo == 5 || codigo == 6))
        return true;
    return erro.text().contains(QLatin1String("database is locked"), Qt::CaseInsensitive)
           || erro.text().contains(QLatin1String("database table is locked"), Qt::CaseInsensitive);
}

QString DriverSqlite::comandoAdiarReferencias() const
{
    return QStringLiteral("PRAGMA defer_foreign_keys=ON");
}

QStringList DriverSqlite::tabelas(const QSqlDatabase &db) const
{
    Consulta q(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                                  "ORDER BY name"));
    return q.textos();
}

QStringList DriverSqlite::colunas(const QSqlDatabase &db, const QString &tabela) const
{
    Consulta q(db, QStringLiteral("SELECT name FROM pragma_table_info(:TABELA)"));
    q.bind(QStringLiteral(":TABELA"), tabela);
    return q.textos();
}

std::map<QString, QStringList> DriverSqlite::colunasDasTabelas(const QSqlDatabase &db) const
{
    Consulta q(db, QStringLiteral("SELECT m.name, c.name FROM sqlite_master m, pragma_table_info(m.name) c "
                                  "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%' ORDER BY m.name, c.cid"));
    q.executar();
    std::map<QString, QStringList> colunasPorTabela;
    while (q.proxima())
        colunasPorTabela[q.valor(0).toString().toUpper()] << q.valor(1).toString();
    return colunasPorTabela;
}

QString DriverSqlite::numeroAposPrimeiroCaractere(const QString &coluna) const
{
    return QStringLiteral("CAST(substr(%1, 2) AS INTEGER)").arg(coluna);
}

QString DriverSqlite::comandoCriacao(const QSqlDatabase &db, const QString &tabela) const
{
    Consulta q(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = :TABELA COLLATE NOCASE"));
    q.bind(QStringLiteral(":TABELA"), tabela);
    return q.primeira() ? q.valor(0).toString() : QString();
}

QString DriverSqlite::condicaoPrimeiraLinha(const QString &tabela) const
{
    return QStringLiteral("rowid = (SELECT MIN(rowid) FROM %1)").arg(tabela);
}

std::unique_ptr<AlteracaoEsquema> DriverSqlite::alteracaoEsquema(const QSqlDatabase &db) const
{
    return std::make_unique<AlteracaoEsquemaSqlite>(db);
}

bool DriverSqlite::compactar(const QSqlDatabase &db) const
{
    // Compaction is a courtesy, not a step to insist on: a busy file is left as it is.
    {
        // The pragma answers with a row; its statement must be closed or VACUUM
        // refuses to run while "SQL statements are in progress".
        QSqlQuery espera(db);
        if (!espera.exec(QStringLiteral("PRAGMA busy_timeout=0")))
            return false;
    }
    QSqlQuery vacuo(db);
    return vacuo.exec(QStringLiteral("VACUUM"));
}

bool DriverSqlite::violacaoChaveUnica(const QSqlError &erro) const
{
    // Extended codes SQLITE_CONSTRAINT_UNIQUE and SQLITE_CONSTRAINT_PRIMARYKEY; a driver
    // that reports only the primary code (SQLITE_CONSTRAINT) is told apart by its words.
    const QString codigo = erro.nativeErrorCode();
    if (codigo == QLatin1String("2067") || codigo == QLatin1String("1555"))
        return true;
    return codigo == QLatin1String("19")
           && (erro.databaseText().contains(QLatin1String("UNIQUE constraint failed"))
               || erro.databaseText().contains(QLatin1String("PRIMARY KEY constraint failed")));
}

bool DriverSqlite::gravarEmArquivo(const QSqlDatabase &db, const QString &arquivo) const
{
    // SQLite writes a consistent copy of itself in one statement.
    Consulta vacuo(db, QStringLiteral("VACUUM INTO :ARQUIVO"));
    vacuo.bind(QStringLiteral(":ARQUIVO"), arquivo);
    vacuo.executar();
    return true;
}

sqlite3 *DriverSqlite::conexaoSqlite(const QSqlDatabase &db)
{
    if (!db.isOpen() || db.driverName() != QLatin1String("QSQLITE") || !db.driver())
        return nullptr;
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

} // namespace kelpa
