// A backup being expanded before the restore checks it.
#include "ArquivoFuzz.h"
#include "exportacao/TGzip.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    kelpa::TGzip gzip;
    gzip.setWindowOnError(false);
    gzip.setFileSource(kelpa::fuzz::arquivo("backup.BKP", dados, tamanho));
    gzip.setFileDestination(kelpa::fuzz::arquivo("Kelpa.db", nullptr, 0));
    gzip.setTamanhoMaximo(16 * 1024 * 1024);
    (void)gzip.Expand();
    return 0;
}
