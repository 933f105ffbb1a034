/*
 * Ends the process at once, with no clean-up, when the requested test step is reached.
 */
#include "PontoParada.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace kelpa {

void PontoParada::passo(const char *passo)
{
    static const char *const pedido = std::getenv("KELPA_TESTE_PARAR_EM");
    if (pedido && std::strcmp(pedido, passo) == 0)
        ::_exit(codigoSaida);
}

} // namespace kelpa
