#pragma once

#include <QString>

namespace kelpa {

// The temporary files of one run of a program, kept where a run that dies cannot
// leave them for good: every run has its own directories (owner only, named after
// its process), removed when it ends, also on SIGINT, SIGTERM and SIGHUP; what a run
// killed outright left behind is swept by the next one.
//
// Two areas: the private one, for what carries a secret (the transmission
// parameters, the submission file, deciphered definitions), under $XDG_RUNTIME_DIR
// when the session has one (a memory file system cleared at logout); the general
// one, for large copies (backups), under the system's temporary directory.
class AreaTemporaria
{
public:
    // Called once at start-up by each program: sweeps dead runs' areas and installs
    // the signal handlers.
    static void iniciar();

    // The run's directories, created on first use (ending without "/"); empty when
    // they could not be made.
    static QString privada();
    static QString geral();

    // A path outside the areas (beside the database, where a file must be renamed
    // into place) removed, file or directory, if the run is stopped by a signal.
    // `liberar` when it has been moved or removed in the normal way.
    static void registrar(const QString &caminho);
    static void liberar(const QString &caminho);

    // The start of the name of such a path: `prefixo` + this run's process number + "-".
    static QString prefixoDaExecucao(const QString &prefixo);
    // Removes from `diretorio` what runs that no longer exist left under names made
    // by `prefixoDaExecucao(prefixo)`. Returns how many were removed.
    static int varrer(const QString &diretorio, const QString &prefixo);

    // Removes the run's areas now (the programs' normal end does it too).
    static void encerrar();
};

} // namespace kelpa
