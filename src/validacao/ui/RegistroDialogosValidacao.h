#pragma once

namespace kelpa {

// Registers the windows of the validation with the program's list of dialogs.
void registrarDialogosValidacao();

} // namespace kelpa
