#pragma once

#include <QSqlDatabase>
#include <QStringList>

namespace kelpa {

class AlteracaoEsquema;
class Migracao;

// Brings a database of an older version up to the current schema and data. Runs
// after every connection, before anything else reads the database: first the
// schema (tables, columns and keys each version introduced, each added only when
// missing), then the data migration. Throws ErroBanco when a step fails; the steps
// already done stay done and are skipped by their existence tests next time.
class AtualizacaoBase
{
public:
    struct Resultado {
        // The database was older than 3.1.0: the sending actions stay disabled
        // until the main window next re-enables its actions.
        bool baseAtualizada = false;
        // Tables that hold repeated rows and so stay without their unique index
        // (ChavesIdentificacao): the database keeps working, nothing is deleted.
        QStringList tabelasSemIndice;
    };

    static Resultado executar(const QSqlDatabase &db);
    // The same with the schema changes given (the installer and the tests pass their own).
    static Resultado executar(const QSqlDatabase &db, AlteracaoEsquema &alteracao);

    // The steps of the 3.0.x versions. True when the database is older than 3.1.0.
    static bool AtualizaVersao3(AlteracaoEsquema &alteracao, Migracao &migracao);
    // The cash-flow and ages-of-balance tables with their keys, and the long text of
    // the first validation text, for a database older than 4.0.0.
    static void AtualizaVersao4(AlteracaoEsquema &alteracao, Migracao &migracao);
    // Adds the keys a cash-flow or ages-of-balance table that exists is missing; a
    // primary key whose table holds repeated rows waits until they are cleaned.
    static void completaChavesVersao4(AlteracaoEsquema &alteracao, const QSqlDatabase &db);
    // The operator's map of accounts and CSV choices for the trial-balance import,
    // for a database that lacks them.
    static void atualizaImportacao(AlteracaoEsquema &alteracao, const QSqlDatabase &db);
    // The versions of the quadros saved, with which a save finds out that another
    // station saved the same quadro since it was loaded, for a database that lacks it.
    static void AtualizaVersoesQuadros(AlteracaoEsquema &alteracao, const QSqlDatabase &db);
};

} // namespace kelpa
