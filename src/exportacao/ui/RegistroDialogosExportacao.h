#pragma once

namespace kelpa {

// Registers the windows of the removable-media submission with the program's list of dialogs.
void registrarDialogosExportacao();

} // namespace kelpa
