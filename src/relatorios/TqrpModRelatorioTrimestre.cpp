/*
 * Finds the quarter a quarterly report prints and builds its validity label from the report's own
 * prefix and that quarter's text.
 */
#include "TqrpModRelatorioTrimestre.h"

#include "PeriodoEmVigor.h"
#include "quadros/base/Periodos.h"

namespace kelpa {

TqrpModRelatorioTrimestre::TqrpModRelatorioTrimestre(QString prefixoVigencia)
    : m_prefixoVigencia(std::move(prefixoVigencia))
{
}

QDate TqrpModRelatorioTrimestre::definirTrimestre(const QSqlDatabase &db)
{
    m_trimestre = PeriodoEmVigor::trimestre(db, operadora(), dataReferencia());
    // An invalid quarter leaves the label empty instead of printing a bare prefix.
    setVigencia(m_trimestre.isValid() ? m_prefixoVigencia + Periodos::TextoTrimestre(m_trimestre) : QString());
    return m_trimestre;
}

} // namespace kelpa
