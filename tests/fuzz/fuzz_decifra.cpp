// The export definitions file, deciphered with the definitions' password.
#include "ArquivoFuzz.h"
#include "exportacao/TDecryptFile.h"

#include <cstdint>

// Each input becomes the ciphered file, and the destination starts as an empty file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    kelpa::TDecryptFile cifra;
    cifra.setArquivoOriginal(kelpa::fuzz::arquivo("Expt_Kelpa.dat", dados, tamanho));
    cifra.setArquivoDestino(kelpa::fuzz::arquivo("exptdefs.db", nullptr, 0));
    // The password is fixed and the result is ignored: only a crash or a sanitizer report counts.
    cifra.setSenha(QStringLiteral("senha-de-teste"));
    (void)cifra.Executar();
    return 0;
}
