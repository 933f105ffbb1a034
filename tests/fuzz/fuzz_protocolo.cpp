// The protocol XML the transmission client leaves.
#include "transmissao/TUtilXML.h"

#include <QByteArray>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    kelpa::TUtilXML xml;
    // The bytes are parsed from memory; on success each listed name is looked up, the short a
    // included.
    if (xml.carregarTexto(QByteArray(reinterpret_cast<const char *>(dados), qsizetype(tamanho))))
        for (const char *nome : {"operadora", "protocoloTX", "arquivo", "a"})
            (void)xml.texto(QLatin1String(nome));
    return 0;
}
