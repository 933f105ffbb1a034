/*
 * Declares the command table's entry type and one function per kelpa-cli subcommand. Every
 * function takes the shared ContextoCli and the arguments given to that subcommand, and returns an
 * int, the status the table's summaries describe.
 */
#pragma once

#include "ContextoCli.h"

#include <QStringList>
#include <functional>

namespace kelpa::cli {

struct Comando {
    const char *nome;
    const char *uso;    // one line: arguments
    const char *resumo; // one line: what it does
    // The context is passed by non-const reference, so a command can change state that the caller
    // keeps.
    std::function<int(ContextoCli &, const QStringList &)> executar;
};

const QList<Comando> &comandos();

// Subcommands, one function each, grouped by the file that implements them.
int comandoInit(ContextoCli &ctx, const QStringList &args);
int comandoInfo(ContextoCli &ctx, const QStringList &args);
int comandoUpgrade(ContextoCli &ctx, const QStringList &args);
int comandoExport(ContextoCli &ctx, const QStringList &args);
int comandoDefs(ContextoCli &ctx, const QStringList &args);
int comandoPrint(ContextoCli &ctx, const QStringList &args);
int comandoValidate(ContextoCli &ctx, const QStringList &args);
int comandoCheck(ContextoCli &ctx, const QStringList &args);
int comandoSubmission(ContextoCli &ctx, const QStringList &args);
int comandoTransmit(ContextoCli &ctx, const QStringList &args);
int comandoBackup(ContextoCli &ctx, const QStringList &args);
int comandoRestore(ContextoCli &ctx, const QStringList &args);
int comandoCopy(ContextoCli &ctx, const QStringList &args);
int comandoImport(ContextoCli &ctx, const QStringList &args);
int comandoAnalyze(ContextoCli &ctx, const QStringList &args);

} // namespace kelpa::cli
