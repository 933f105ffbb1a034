#pragma once

#include <QString>

namespace kelpa::teste {

// Checks a kelpa-cli JSON answer (already freed of what changes from run to run)
// against tests/fixtures/cli/<nome>: one JSON document, byte for byte the golden file.
// KELPA_REGRAVAR_GOLDEN=1 rewrites the file; the failure names the command to do so
// for the tests of `filtroTestes`.
void compararComGolden(const QString &json, const char *nome, const char *filtroTestes);

// The answer with only the first `manter` items of every list under `chave`, so that
// a golden file shows the shape of a long list without all of it.
QString encurtarListas(const QString &json, const QString &chave, int manter);

} // namespace kelpa::teste
