#pragma once

namespace kelpa {

// Registers the windows of the trial-balance import with the program's list of dialogs.
void registrarDialogosImportacao();

} // namespace kelpa
