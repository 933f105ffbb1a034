/*
 * Loads the shareholder quadro of the period in force on the reference date, along with the
 * operator's availability and sponsorship flags. It prints a form line with the "wholly spread
 * out" answer and the share total. When the capital is not spread out, the holders' grid follows.
 * vazio and corpo rely on the state set by carregarDados.
 */
#include "TqrpAcionistascotistas.h"

#include "CamposFormulario.h"
#include "GradeColunas.h"
#include "ImpressaoParticipacoes.h"

#include "app/ServicosOperadora.h"
#include "plataforma/FormatoBR.h"

namespace kelpa {

bool TqrpAcionistascotistas::vazio() const
{
    // A spread-out capital with no holders still counts as having data, since its answer and total
    // print.
    return !m_periodo.isValid() || !m_disponivel || m_patrocinada || (!m_cabecalho.pulverizado && m_acionistas.isEmpty());
}

void TqrpAcionistascotistas::carregarDados(const QSqlDatabase &db)
{
    m_periodo = PeriodosQuadroCadastro(db, operadora(), Acionistas::tabelas()).periodoEmVigor(dataReferencia());
    const ServicosOperadora servicos(db, operadora());
    m_disponivel = servicos.QuadroAcionistasDisponivel();
    m_patrocinada = servicos.AutogestaoPatrocinada();
    Acionistas acionistas(db, operadora());
    // Without a valid period, the header and the list are reset to empty values, so nothing from
    // an earlier load remains.
    m_cabecalho = m_periodo.isValid() ? acionistas.Cabecalho(m_periodo) : CabecalhoAcionistas{};
    m_acionistas = m_periodo.isValid() ? acionistas.participacoes().Lista(m_periodo) : QList<Participacao>{};
    setVigencia(m_periodo.isValid() ? QStringLiteral("Vigência :  A partir de ") + FormatoBR::data(m_periodo) : QString());
}

QList<Banda> TqrpAcionistascotistas::corpo(double largura) const
{
    QList<Banda> bandas;
    // A missing total prints as 0 and is also the total passed to the grid.
    const qint64 total = m_cabecalho.total.value_or(0);
    bandas << Formulario::linha({{QStringLiteral("Totalmente pulverizado ?"),
                                  m_cabecalho.pulverizado ? QStringLiteral("SIM") : QStringLiteral("NÃO"), 1},
                                 {QStringLiteral("Número total de Ações/Quotas da Operadora"), FormatoBR::inteiro(total), 2}},
                                largura);
    // A capital wholly spread out has no holder to name.
    if (!m_cabecalho.pulverizado)
        bandas << ImpressaoParticipacoes::grade(m_acionistas, m_periodo, largura, total);
    return bandas;
}

} // namespace kelpa
