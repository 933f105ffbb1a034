/*
 * Finds the registration period in force on the reference date among Participadas' tables and
 * lists that period's holdings. The grid itself is drawn by ImpressaoParticipacoes.
 */
#include "TqrpControladasColigadas.h"

#include "ImpressaoParticipacoes.h"

#include "quadros/cadastro/Participadas.h"
#include "plataforma/FormatoBR.h"

namespace kelpa {

void TqrpControladasColigadas::carregarDados(const QSqlDatabase &db)
{
    m_periodo = PeriodosQuadroCadastro(db, operadora(), Participadas::tabelas()).periodoEmVigor(dataReferencia());
    Participadas participadas(db, operadora());
    // With no period in force the list is empty and the vigência text is blank, so vazio() reports
    // true.
    m_empresas = m_periodo.isValid() ? participadas.participacoes().Lista(m_periodo) : QList<Participacao>{};
    setVigencia(m_periodo.isValid() ? QStringLiteral("Vigência:  A partir de ") + FormatoBR::data(m_periodo) : QString());
}

QList<Banda> TqrpControladasColigadas::corpo(double largura) const
{
    return ImpressaoParticipacoes::grade(m_empresas, m_periodo, largura);
}

} // namespace kelpa
