#include "BloqueioEnvio.h"

namespace kelpa {

bool BloqueioEnvio::dePeriBloqueia(const QString &dePeri)
{
    const QString texto = dePeri.trimmed();
    if (texto.isEmpty())
        return true;
    bool ok = false;
    const int numero = texto.toInt(&ok);
    // DE_PERI writes the year and the quarter together.
    return ok && numero >= inicio().year() * 10 + 1;
}

} // namespace kelpa
