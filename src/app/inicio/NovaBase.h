#pragma once

#include <QString>

namespace kelpa {

// A database as a user starts with it: empty, or with the demo operator registered and
// its registration and quarters filled. kelpa-cli init and the desktop program's first
// start make it here, so that both leave exactly the same thing.
class NovaBase
{
public:
    enum class Conteudo { Vazia, Demonstracao };
    enum class Situacao {
        Criada,
        JaExistia,            // a database was already there: nothing was touched
        DiretorioInacessivel, // the directory could not be made
    };

    // Makes Kelpa.db in `diretorio` (and the directory when missing). The database is
    // built aside and takes its name only when complete: a failure (ErroBanco) or a kill
    // leaves nothing half-made, and a database that appears meanwhile is never replaced.
    static Situacao criar(const QString &diretorio, Conteudo conteudo);
    // The same in an empty database on a PostgreSQL server, in one transaction. A
    // database that holds any table is refused with ErroBanco (nothing is written).
    static void criarNoServidor(const QString &uri, Conteudo conteudo);

    // Kelpa.ini for the new database: written when missing (pointing at `diretorio`);
    // with `apontarDiretorio` its DiretorioBase is set to `diretorio`; a demo database
    // has its operator selected. False when the file cannot be written.
    static bool registrarNoIni(const QString &caminhoIni, const QString &diretorio, Conteudo conteudo,
                               bool apontarDiretorio);

    // What the desktop program does on its first start: `criar`, then `registrarNoIni`
    // pointing Kelpa.ini at the new database. When Kelpa.ini cannot be written the new
    // database is removed again, so that the next start finds things as they were.
    // Throws ErroBanco with the words for the user on any failure.
    static void criarParaPrograma(const QString &caminhoIni, const QString &diretorio, Conteudo conteudo);
};

} // namespace kelpa
