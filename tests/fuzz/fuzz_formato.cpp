// The submission file's formatting of odd values: texts, numbers, dates and records.
#include "exportacao/FormatacaoExportacao.h"

#include <QByteArray>
#include <cstdint>
#include <cstring>

using namespace kelpa;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    // The same raw bytes serve as text, date, declaration and record body.
    const QByteArray entrada(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    QByteArray saida;
    FormatacaoExportacao::anexarTexto(saida, entrada);
    FormatacaoExportacao::anexarData(saida, entrada);
    (void)FormatacaoExportacao::tipoPorDeclaracao(entrada);
    // With at least eight bytes, the first eight fill a double and a qint64 through memcpy, so any
    // bit pattern reaches the number formatting, NaN and infinities included.
    if (tamanho >= 8) {
        double real;
        qint64 inteiro;
        std::memcpy(&real, dados, 8);
        std::memcpy(&inteiro, dados, 8);
        FormatacaoExportacao::anexarReal(saida, real);
        FormatacaoExportacao::anexarInteiro(saida, inteiro);
    }
    (void)FormatacaoExportacao::linhasDoRegistro(QByteArray("0000") + '3' + entrada, QByteArray("0000"));
    return 0;
}
