#pragma once

namespace kelpa {

// Named steps of the jobs that write, where the crash tests stop a job as a kill
// would (no destructor, no clean-up, no flush). The step to stop at comes from
// KELPA_TESTE_PARAR_EM, read only here; without it every call does nothing.
class PontoParada
{
public:
    // Exit code of a job stopped at a step; distinct from kelpa-cli's own codes.
    static constexpr int codigoSaida = 86;

    // Ends the process at once when `passo` is the step asked for.
    static void passo(const char *passo);
};

} // namespace kelpa
