#pragma once

// The storage layer's error: a database statement that failed. `mensagem()` is the
// Portuguese text for the user; `detalhe()` carries the driver's words and the
// statement, for the "E R R O" box. It belongs to the program's one error hierarchy.
#include "plataforma/Erro.h"
