#pragma once

#include <QSqlDatabase>
#include <QString>

namespace kelpa {

// Whether an SQLite file is a whole KELPA database, before it may take the place of
// the one in use (a backup being restored): an intact file, every table KELPA has had
// in every version with its columns (and, when it says it is of this version, every
// table and column of this version), and no trigger or view of anyone else's.
class VerificacaoBancoSqlite
{
public:
    // Empty when `db` may be used; otherwise the reason, in Portuguese.
    static QString motivoRecusa(const QSqlDatabase &db);

    // A light check for every opening by the command line: the file is an SQLite
    // database holding KELPA's own tables (an empty or foreign file is not).
    static bool pareceBaseKelpa(const QSqlDatabase &db);
    // The database holds tables and none of them is KELPA's: another program's. (An
    // empty one, or an older KELPA one, is not.)
    static bool deOutroPrograma(const QSqlDatabase &db);
    // The database predates the version record (CONSTS without VersaoKelpa): it
    // needs the upgrade before it can be read.
    static bool precisaAtualizacao(const QSqlDatabase &db);

    // Whether `arquivo` starts as every SQLite database does: what a damaged or
    // foreign file (or one deciphered with the wrong password) does not.
    static bool pareceArquivoSqlite(const QString &arquivo);

    // A rollback journal beside `arquivo` is what a writer that died left to undo
    // its half-done change: opening the database and reading it lets SQLite play it
    // back. True when no journal is left afterwards.
    static bool desfazerGravacaoInterrompida(const QString &arquivo);
};

} // namespace kelpa
