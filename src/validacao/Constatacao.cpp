/*
 * Turns a finding's quarter into the DE_PERI code or the display text, with an empty string for an
 * invalid date.
 */
#include "Constatacao.h"

#include "quadros/base/Periodos.h"

namespace kelpa {

QString Constatacao::textoPeriodoValidacao(const QDate &periodo)
{
    if (!periodo.isValid())
        return QString(QLatin1String(""));
    // Year followed by the quarter number, e.g. 2006 with NumeroTrimestre 2 gives "20062".
    return QStringLiteral("%1%2").arg(periodo.year()).arg(Periodos::NumeroTrimestre(periodo));
}

QString Constatacao::textoPeriodo() const
{
    return periodo.isValid() ? Periodos::TextoTrimestre(periodo) : QString(QLatin1String(""));
}

} // namespace kelpa
