/*
 * Checks V14 and V15 from 2003 on. V14 loads the Quadro 9A totals and the per-state rows of every
 * quarter at once. It adds the expense side of the state rows per quarter and compares only the
 * quarters present on both sides. V15 walks the quarters of Quadro 14 and sums two liability
 * accounts of the same quarter's balance sheet. Both comparisons are exact to the ten-thousandth.
 */
#include "RegrasResumo.h"

#include "ComparacaoValores.h"
#include "LeitorContas.h"
#include "quadros/demonstracoes/ContraprestacoesLiquidas.h"
#include "quadros/demonstracoes/ProvisoesTecnicas.h"
#include "quadros/receitas_despesas/ResumoEventosLiquidos.h"

#include <map>

namespace kelpa {

namespace {

// The start date shared by both rules.
const QDate kInicioResumos(2003, 1, 1);
// Technical provisions and incurred-but-not-reported events in the liabilities.
const QStringList kContasProvisoes{QStringLiteral("20100"), QStringLiteral("20480")};

} // namespace

void RegraEventosContraResumo::verificar(const ContextoValidacao &ctx, QList<Constatacao> &constatacoes) const
{
    // Quarters whose header row exists, with the summary's totals, and the states'
    // events of the same quarters, added up in ten-thousandths.
    const std::map<QDate, Moeda> totaisResumo = ResumoEventosLiquidos::totaisGeraisDesde(ctx.db, ctx.codOper, kInicioResumos);
    const std::map<QDate, QList<LinhaReceitaUF>> linhasEstados = ContraprestacoesLiquidas::linhasDesde(ctx.db, ctx.codOper, kInicioResumos);
    std::map<QDate, Moeda> totaisEstados;
    for (const auto &[periodo, linhas] : linhasEstados) {
        // Quarters that are empty, have an invalid date or lack a summary are never totalled, so
        // totaisEstados holds only quarters that have a summary.
        if (linhas.isEmpty() || !periodo.isValid() || !totaisResumo.count(periodo))
            continue;
        Moeda &total = totaisEstados[periodo];
        for (const LinhaReceitaUF &l : linhas)
            total += l.totalLinha(LadoReceitaDespesa::Despesas);
    }
    // Progress advances twice in all, not once per quarter.
    ctx.avancar();
    ctx.avancar();

    // Only quarters that have both sides are compared.
    for (const auto &[periodo, estados] : totaisEstados) {
        const auto resumoDoPeriodo = totaisResumo.find(periodo);
        if (resumoDoPeriodo == totaisResumo.end())
            continue;
        // The finding carries the states' total first and the summary's second.
        if (ComparacaoValores::diferemExatamente(estados, resumoDoPeriodo->second))
            constatacoes << constatacao(QStringLiteral("09"),
                                        QStringLiteral("O Total Geral de Eventos Indenizáveis Líquidos do Trimestre "
                                                       "(Quadro 9) está DIFERENTE do Total Geral - Resumo Eventos "
                                                       "Indenizáveis Líquidos do Trimestre (Quadro 9A)"),
                                        periodo, estados, resumoDoPeriodo->second);
    }
}

QList<LeitorContas::Pedido> RegraProvisoesTecnicas::contasLidas(const ContextoValidacao &) const
{
    // The same accounts and filter that verificar reads.
    return {{LeitorContas::Todas, kContasProvisoes}};
}

void RegraProvisoesTecnicas::verificar(const ContextoValidacao &ctx, QList<Constatacao> &constatacoes) const
{
    // Progress advances once per Quadro 14 quarter, including the quarters skipped below.
    for (const ProvisoesTecnicas::TotalTrimestre &t : ProvisoesTecnicas::totaisDesde(ctx.db, ctx.codOper, kInicioResumos)) {
        ctx.avancar();
        const QDate &periodo = t.trimestre;
        const LeitorContas::Leitura balanco = ctx.contas().ler(LeitorContas::Todas, periodo, kContasProvisoes);
        // A quarter without these lines in its balance sheet is not compared.
        if (!balanco.encontrada)
            continue;
        const Moeda quadro14 = t.total;
        // For example, 20100=1000.0000 plus 20480=200.0000 makes 1200.0000. Against a Quadro 14
        // total of 1200.0001 that is a finding.
        if (ComparacaoValores::diferemExatamente(balanco.soma, quadro14))
            constatacoes << constatacao(QStringLiteral("12"),
                                        QStringLiteral("O somatório de PROVISÕES TÉCNICAS + Provisão de Eventos Ocorridos "
                                                       "e Não Avisados - Passivo (Quadro 12) está DIFERENTE do Total Geral "
                                                       "de Provisões Técnicas (Quadro 14)"),
                                        periodo, balanco.soma, quadro14);
    }
}

} // namespace kelpa
