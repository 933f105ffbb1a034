#pragma once

namespace kelpa {

// Registers the windows of the quarters analysis with the program's list of dialogs.
void registrarDialogosAnalise();

} // namespace kelpa
