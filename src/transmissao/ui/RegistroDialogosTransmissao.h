#pragma once

namespace kelpa {

// Registers the windows of the internet submission with the program's list of dialogs.
void registrarDialogosTransmissao();

} // namespace kelpa
