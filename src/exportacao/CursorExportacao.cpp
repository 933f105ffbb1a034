/*
 * Picks the cursor class from the connection's driver: an open SQLite connection gets
 * CursorSqlite, an open PostgreSQL one gets CursorPostgres, and anything else gets an ErroBanco.
 * Lists of statements go through the server's pipeline on PostgreSQL; otherwise they are opened
 * one by one.
 */
#include "CursorExportacao.h"

#include "CursorPostgres.h"
#include "CursorSqlite.h"

#include "app/banco/ErroBanco.h"

namespace kelpa {

std::unique_ptr<CursorExportacao> CursorExportacao::abrir(const QSqlDatabase &db, const QString &sql)
{
    if (CursorSqlite::aceita(db))
        return std::make_unique<CursorSqlite>(db, sql);
    if (CursorPostgres::aceita(db))
        return std::make_unique<CursorPostgres>(db, sql);
    throw ErroBanco(QStringLiteral("A exportação precisa de uma base de dados aberta."));
}

std::vector<std::unique_ptr<CursorExportacao>> CursorExportacao::abrirEmSequencia(const QSqlDatabase &db,
                                                                                  const QStringList &sqls,
                                                                                  const QVariantList &parametros)
{
    if (CursorPostgres::aceita(db))
        return CursorPostgres::emSequencia(db, sqls, parametros);
    std::vector<std::unique_ptr<CursorExportacao>> cursores;
    for (const QString &sql : sqls) {
        cursores.push_back(abrir(db, sql));
        // Each cursor gets the same parameter list. On SQLite each statement is already prepared
        // here, so a bad one throws before any row is read.
        cursores.back()->preencherParametros(parametros);
    }
    return cursores;
}

void CursorExportacao::verificar(const QSqlDatabase &db)
{
    // A closed connection is refused with the file store's words, as it always was.
    if (CursorSqlite::aceita(db) || !db.isOpen())
        CursorSqlite::handle(db);
}

} // namespace kelpa
