// Kelpa.ini, as found in the program home.
#include "ArquivoFuzz.h"
#include "plataforma/ArquivoIni.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    kelpa::ArquivoIni ini(kelpa::fuzz::arquivo("Kelpa.ini", dados, tamanho));
    // Only a file that loaded goes on to the lookups, the write and the rebuilt text.
    if (ini.carregar()) {
        (void)ini.valor(QStringLiteral("Defaults"), QStringLiteral("DiretorioBase"));
        (void)ini.secao(QStringLiteral("Defaults"));
        // Changing a value before texto makes the serialisation cover an edited file.
        ini.setValor(QStringLiteral("Defaults"), QStringLiteral("Operadora"), QStringLiteral("345678"));
        (void)ini.texto();
    }
    return 0;
}
