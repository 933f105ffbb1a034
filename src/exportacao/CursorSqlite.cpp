/*
 * Reads one export statement straight through the sqlite3 handle behind a Qt SQLite connection.
 * The constructor prepares the statement, accepts only a single read-only query that returns
 * columns, and fixes each column's type from its declaration. preencherParametros then resets and
 * binds, proxima steps, and anexarValor formats the current row's columns. Each failure throws
 * ErroBanco carrying SQLite's last message for the connection and the statement text.
 */
#include "CursorSqlite.h"

#include "app/banco/DriverSqlite.h"
#include "app/banco/ErroBanco.h"

#include <QSqlDriver>
#include <sqlite3.h>

namespace kelpa {

using FormatacaoExportacao::TipoCampo;

namespace {

QString textoErro(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

bool soEspacos(const char *p)
{
    // What may follow the one statement: blanks, semicolons and comments.
    while (*p) {
        if (*p == ';' || *p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') {
            ++p;
        } else if (p[0] == '-' && p[1] == '-') {
            while (*p && *p != '\n')
                ++p;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

bool CursorSqlite::aceita(const QSqlDatabase &db)
{
    return db.isOpen() && db.driverName() == QLatin1String("QSQLITE");
}

sqlite3 *CursorSqlite::handle(const QSqlDatabase &db)
{
    sqlite3 *h = DriverSqlite::conexaoSqlite(db);
    // A null handle from DriverSqlite::conexaoSqlite becomes an ErroBanco, so callers never
    // receive a null sqlite3.
    if (!h)
        throw ErroBanco(QStringLiteral("A exportação precisa de uma base de dados SQLite aberta."));
    return h;
}

CursorSqlite::CursorSqlite(const QSqlDatabase &db, const QString &sql)
    : m_db(handle(db))
    , m_sql(sql)
{
    const QByteArray texto = sql.toUtf8();
    const char *resto = nullptr;
    // The length counts QByteArray's terminating zero. resto points into texto, at whatever
    // follows the first statement.
    if (sqlite3_prepare_v2(m_db, texto.constData(), int(texto.size()) + 1, &m_stmt, &resto) != SQLITE_OK)
        falhar(QStringLiteral("Erro ao preparar a consulta de exportação."));
    // A text of only blanks or comments prepares without error but yields no statement.
    if (!m_stmt)
        falhar(QStringLiteral("A consulta de exportação está vazia."));
    // The statements come from a file outside the program: it may only read, and it
    // may not hide a second statement behind the first.
    if (!sqlite3_stmt_readonly(m_stmt) || (resto && !soEspacos(resto)) || sqlite3_column_count(m_stmt) == 0)
        falhar(QStringLiteral("A consulta de exportação deve ser um único comando SELECT."));

    const int colunas = sqlite3_column_count(m_stmt);
    m_tipos.reserve(colunas);
    for (int i = 0; i < colunas; ++i) {
        // An expression has no declared type, so this gives a null pointer and therefore an empty
        // declaration; anexarValor then settles its type value by value.
        const char *declarado = sqlite3_column_decltype(m_stmt, i);
        m_tipos << FormatacaoExportacao::tipoPorDeclaracao(declarado ? QByteArrayView(declarado) : QByteArrayView());
    }
}

CursorSqlite::~CursorSqlite()
{
    sqlite3_finalize(m_stmt);
}

void CursorSqlite::falhar(const QString &oque) const
{
    throw ErroBanco(oque, textoErro(m_db) + QStringLiteral("\n") + m_sql.simplified());
}

int CursorSqlite::quantidadeParametros() const
{
    return sqlite3_bind_parameter_count(m_stmt);
}

void CursorSqlite::preencherParametros(const QVariantList &valores)
{
    // The reset comes first because SQLite refuses new bindings on a statement that has been
    // stepped. Clearing sets every parameter to null, so parameters beyond the list stay null.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    const int n = quantidadeParametros();
    // SQLite numbers parameters from 1, hence i + 1; elements past the parameter count are
    // ignored.
    for (int i = 0; i < n && i < valores.size(); ++i) {
        const QVariant &v = valores.at(i);
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(m_stmt, i + 1);
        } else {
            switch (v.metaType().id()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::Bool:
                rc = sqlite3_bind_int64(m_stmt, i + 1, v.toLongLong());
                break;
            case QMetaType::Double:
                rc = sqlite3_bind_double(m_stmt, i + 1, v.toDouble());
                break;
            case QMetaType::QDate:
                // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because the
                // temporary QByteArray dies at the end of the statement. A date is bound as ISO
                // text, e.g. 2005-01-01.
                rc = sqlite3_bind_text(m_stmt, i + 1, v.toDate().toString(Qt::ISODate).toUtf8().constData(), -1,
                                       SQLITE_TRANSIENT);
                break;
            default: {
                const QByteArray t = v.toString().toUtf8();
                rc = sqlite3_bind_text(m_stmt, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK)
            falhar(QStringLiteral("Erro ao preencher os parâmetros da consulta de exportação."));
    }
}

bool CursorSqlite::proxima()
{
    // Any result other than a row or the end throws with SQLite's message.
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    falhar(QStringLiteral("Erro ao ler os dados para a exportação."));
}

QList<QByteArray> CursorSqlite::nomesColunas() const
{
    QList<QByteArray> nomes;
    for (int i = 0; i < quantidadeColunas(); ++i)
        nomes << QByteArray(sqlite3_column_name(m_stmt, i));
    return nomes;
}

void CursorSqlite::anexarValor(QByteArray &destino, int coluna) const
{
    const int armazenado = sqlite3_column_type(m_stmt, coluna);
    if (armazenado == SQLITE_NULL)
        return;
    TipoCampo tipo = m_tipos.at(coluna);
    // For example, COUNT(*) stored as the integer 3 is written as Inteiro, while a blob becomes
    // Outro and writes nothing.
    if (tipo == TipoCampo::SemDeclaracao) {
        // An expression has no declared type: its value's own kind has to do.
        tipo = armazenado == SQLITE_INTEGER ? TipoCampo::Inteiro
               : armazenado == SQLITE_FLOAT ? TipoCampo::Real
               : armazenado == SQLITE_TEXT  ? TipoCampo::Texto
                                            : TipoCampo::Outro;
    }
    switch (tipo) {
    case TipoCampo::Texto: {
        // The text is fetched before its byte count, so the count measures the converted text.
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, coluna));
        FormatacaoExportacao::anexarTexto(destino, QByteArrayView(t, sqlite3_column_bytes(m_stmt, coluna)));
        break;
    }
    case TipoCampo::Inteiro:
        FormatacaoExportacao::anexarInteiro(destino, sqlite3_column_int64(m_stmt, coluna));
        break;
    case TipoCampo::Real:
        FormatacaoExportacao::anexarReal(destino, sqlite3_column_double(m_stmt, coluna));
        break;
    case TipoCampo::Data: {
        // Whatever the column stores is read as text and passed to anexarData.
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, coluna));
        FormatacaoExportacao::anexarData(destino, QByteArrayView(t, sqlite3_column_bytes(m_stmt, coluna)));
        break;
    }
    case TipoCampo::Outro:
    case TipoCampo::SemDeclaracao:
        break;
    }
}

} // namespace kelpa
