/*
 * Prints the previous year's closing balance, each item's value for the quarter and its
 * accumulated value, the year's movement and the current balance. carregarDados builds
 * LucrosPrejuizos only when the quarter is available; vazio and corpo read that object and treat
 * its absence as nothing to print.
 */
#include "TqrpLucrosPrejuizos.h"

#include "GradeColunas.h"

namespace kelpa {

namespace {

GradeColunas grade(double largura)
{
    return GradeColunas({{QString(), 5},
                         {QStringLiteral("No Trimestre"), 1.6, Qt::AlignRight},
                         {QStringLiteral("ACUMULADO"), 1.6, Qt::AlignRight}},
                        largura);
}

} // namespace

TqrpLucrosPrejuizos::TqrpLucrosPrejuizos()
    : TqrpModRelatorioTrimestre(QStringLiteral("Vigência :  "))
{
}

void TqrpLucrosPrejuizos::carregarDados(const QSqlDatabase &db)
{
    // Reset first, so an unavailable quarter leaves no figures and corpo returns an empty list.
    m_dados.reset();
    const QDate trimestre = definirTrimestre(db);
    if (!LucrosPrejuizos::disponivel(trimestre))
        return;
    m_dados.emplace(db, operadora(), trimestre);
    m_dados->carregar();
}

bool TqrpLucrosPrejuizos::vazio() const
{
    // With no data or no items the report is empty. Otherwise any non-zero amount makes it
    // printable: all items at zero with a previous balance of 100 still print.
    if (!m_dados || m_dados->itens().isEmpty())
        return true;
    if (!m_dados->saldoAnterior().zero())
        return false;
    for (const LucrosPrejuizos::Item &item : m_dados->itens())
        if (!item.valor.zero() || !item.acumulado().zero())
            return false;
    return true;
}

QList<Banda> TqrpLucrosPrejuizos::corpo(double largura) const
{
    QList<Banda> bandas;
    if (!m_dados)
        return bandas;
    const GradeColunas g = grade(largura);
    bandas << g.linha({QStringLiteral("Saldo em 31 de Dezembro do exercício anterior"), QString(),
                       m_dados->saldoAnterior().texto()});
    for (const LucrosPrejuizos::Item &item : m_dados->itens())
        bandas << g.linha({item.descricao, item.valor.texto(), item.acumulado().texto()});
    // The year's movement is bold, with a full-width rule at its top.
    Banda movimento = g.linha({QStringLiteral("Movimento no exercício:"), m_dados->totalTrimestre().texto(),
                               m_dados->totalAcumulado().texto()},
                              TipoBanda::Resumo, EstiloTexto::forte());
    movimento.linha(QLineF(0, 0.1, largura, 0.1), 0.3);
    bandas << movimento;
    // The current balance fills only the accumulated column.
    bandas << g.linha({QStringLiteral("SALDO DO EXERCÍCIO ATUAL"), QString(), m_dados->saldoAtual().texto()},
                      TipoBanda::Resumo, EstiloTexto::forte());
    return bandas;
}

} // namespace kelpa
