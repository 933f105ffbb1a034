/*
 * Two balance-sheet rules that run once per quarter of the run. Each reads a pair of
 * chart-of-accounts lines through the shared LeitorContas. `contasLidas` declares the same filter
 * and accounts that `verificar` reads, so the run can load them ahead in one statement.
 */
#include "RegrasBalanco.h"

#include "ComparacaoValores.h"
#include "LeitorContas.h"

namespace kelpa {

namespace {
const QString kAtivo = QStringLiteral("19000");
const QString kPassivo = QStringLiteral("29000");
const QString kCompensacaoAtivo = QStringLiteral("19100");
const QString kCompensacaoPassivo = QStringLiteral("29100");
} // namespace

QList<LeitorContas::Pedido> RegraTotalAtivoPassivo::contasLidas(const ContextoValidacao &) const
{
    return {{LeitorContas::Todas, {kAtivo, kPassivo}}};
}

void RegraTotalAtivoPassivo::verificar(const ContextoValidacao &ctx, QList<Constatacao> &constatacoes) const
{
    const QString &ativo = kAtivo;
    const QString &passivo = kPassivo;
    for (const QDate &periodo : ctx.periodos) {
        ctx.avancar();
        const LeitorContas::Leitura l = ctx.contas().ler(LeitorContas::Todas, periodo, {ativo, passivo});
        // An account with no rows in the quarter reads as a default-constructed Moeda.
        const Moeda totalAtivo = l.conta(ativo);
        const Moeda totalPassivo = l.conta(passivo);
        if (ComparacaoValores::diferemEmDuasCasas(totalAtivo, totalPassivo))
            constatacoes << constatacao(QStringLiteral("11"),
                                        QStringLiteral("O Total do ATIVO (Quadro 11) está DIFERENTE do Total do PASSIVO (Quadro 12)"),
                                        periodo, totalAtivo, totalPassivo);
        // The zero check covers only quarters from 2005 on; for example, 2004-10-01 is skipped and
        // 2005-01-01 is checked. Both totals are tested on their own, so one quarter can report
        // the difference and both zero findings.
        if (periodo.year() > 2004 && totalAtivo.zero())
            constatacoes << constatacao(QStringLiteral("11"),
                                        QStringLiteral("O Total do ATIVO (Quadro 11) NÃO PODE SER IGUAL A ZERO"), periodo);
        if (periodo.year() > 2004 && totalPassivo.zero())
            constatacoes << constatacao(QStringLiteral("12"),
                                        QStringLiteral("O Total do PASSIVO (Quadro 12) NÃO PODE SER IGUAL A ZERO"), periodo);
    }
}

QList<LeitorContas::Pedido> RegraCompensacao::contasLidas(const ContextoValidacao &) const
{
    // Only rows whose account exists in the chart version they name are counted here, unlike the
    // totals rule, which reads every row.
    return {{LeitorContas::DoPlanoDeContas, {kCompensacaoAtivo, kCompensacaoPassivo}}};
}

void RegraCompensacao::verificar(const ContextoValidacao &ctx, QList<Constatacao> &constatacoes) const
{
    const QString &ativo = kCompensacaoAtivo;
    const QString &passivo = kCompensacaoPassivo;
    for (const QDate &periodo : ctx.periodos) {
        ctx.avancar();
        const LeitorContas::Leitura l = ctx.contas().ler(LeitorContas::DoPlanoDeContas, periodo, {ativo, passivo});
        // The compensation amounts are compared with a different ComparacaoValores test from the
        // one used for the totals, and any difference is reported with both amounts.
        if (ComparacaoValores::diferemExatamente(l.conta(ativo), l.conta(passivo)))
            constatacoes << constatacao(QStringLiteral("11"),
                                        QStringLiteral("O Valor da compensação do ATIVO (Quadro 11) está DIFERENTE do "
                                                       "valor da compensação do PASSIVO (Quadro 12)"),
                                        periodo, l.conta(ativo), l.conta(passivo));
    }
}

} // namespace kelpa
