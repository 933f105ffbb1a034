#include "RegrasResumo.h"

#include "ComparacaoValores.h"
#include "LeitorContas.h"
#include "quadros/base/Periodos.h"
#include "quadros/demonstracoes/ContraprestacoesLiquidas.h"
#include "quadros/demonstracoes/ProvisoesTecnicas.h"
#include "quadros/receitas_despesas/ResumoEventosLiquidos.h"

#include <map>

namespace kelpa {

namespace {

const QDate kInicioResumos(2003, 1, 1);

} // namespace

void RegraEventosContraResumo::verificar(const ContextoValidacao &ctx, QList<Constatacao> &constatacoes) const
{
    // Quarters whose header row exists, with the summary's totals, and the states'
    // events of the same quarters, added up in ten-thousandths.
    std::map<QDate, Moeda> totaisResumo;
    std::map<QDate, Moeda> totaisEstados;
    for (const QDate &periodo : Periodos::Trimestres(ctx.db, ctx.codOper)) {
        if (!periodo.isValid() || periodo < kInicioResumos)
            continue;
        ResumoEventosLiquidos resumo(ctx.db, ctx.codOper, periodo);
        if (resumo.ler())
            totaisResumo[periodo] = resumo.valorOuZero(ResumoEventosLiquidos::HospitalarTotal)
                                    + resumo.valorOuZero(ResumoEventosLiquidos::MedicaTotal)
                                    + resumo.valorOuZero(ResumoEventosLiquidos::OdontoTotal);
        const QList<LinhaReceitaUF> linhas = ContraprestacoesLiquidas::linhasDoTrimestre(ctx.db, ctx.codOper, periodo);
        if (linhas.isEmpty())
            continue;
        Moeda &total = totaisEstados[periodo];
        for (const LinhaReceitaUF &l : linhas)
            total += l.totalLinha(LadoReceitaDespesa::Despesas);
    }
    ctx.avancar();
    ctx.avancar();

    // Only quarters that have both sides are compared.
    for (const auto &[periodo, estados] : totaisEstados) {
        const auto resumoDoPeriodo = totaisResumo.find(periodo);
        if (resumoDoPeriodo == totaisResumo.end())
            continue;
        if (ComparacaoValores::diferemExatamente(estados, resumoDoPeriodo->second))
            constatacoes << constatacao(QStringLiteral("09"),
                                        QStringLiteral("O Total Geral de Eventos Indenizáveis Líquidos do Trimestre "
                                                       "(Quadro 9) está DIFERENTE do Total Geral - Resumo Eventos "
                                                       "Indenizáveis Líquidos do Trimestre (Quadro 9A)"),
                                        periodo, estados, resumoDoPeriodo->second);
    }
}

void RegraProvisoesTecnicas::verificar(const ContextoValidacao &ctx, QList<Constatacao> &constatacoes) const
{
    LeitorContas contas(ctx.db, ctx.codOper, LeitorContas::Todas);
    for (const ProvisoesTecnicas::TotalTrimestre &t : ProvisoesTecnicas::totaisDesde(ctx.db, ctx.codOper, kInicioResumos)) {
        ctx.avancar();
        const QDate &periodo = t.trimestre;
        const LeitorContas::Leitura balanco = contas.ler(periodo, {QStringLiteral("20100"), QStringLiteral("20480")});
        // A quarter without these lines in its balance sheet is not compared.
        if (!balanco.encontrada)
            continue;
        const Moeda quadro14 = t.total;
        if (ComparacaoValores::diferemExatamente(balanco.soma, quadro14))
            constatacoes << constatacao(QStringLiteral("12"),
                                        QStringLiteral("O somatório de PROVISÕES TÉCNICAS + Provisão de Eventos Ocorridos "
                                                       "e Não Avisados - Passivo (Quadro 12) está DIFERENTE do Total Geral "
                                                       "de Provisões Técnicas (Quadro 14)"),
                                        periodo, balanco.soma, quadro14);
    }
}

} // namespace kelpa
