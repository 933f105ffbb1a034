/*
 * Checks V1 to V3 by comparing a quadro's year-to-date total with its income-statement accounts
 * for each quarter. verificar first loads the untransmitted rows of every year the run spans and
 * groups them by year. Expenses come from DespesasComercializacao, and the other two quadros come
 * from ctx.linhasQuadro8NaoTransmitidas. Each quarter then adds the rows of its own year up to and
 * including itself. contasResultado picks the accounts by year, and both contasLidas and verificar
 * use it, so they request the same accounts.
 */
#include "RegrasResultado.h"

#include "ComparacaoValores.h"
#include "LeitorContas.h"
#include "quadros/demonstracoes/ContraprestacoesLiquidas.h"
#include "quadros/receitas_despesas/DespesasComercializacao.h"

#include <algorithm>
#include <map>

namespace kelpa {

namespace {

// The quarter's rows of the quadro from the first day of the year up to the quarter,
// with the amount each row adds to the quarter and to the year-to-date total.
struct SomaQuadro {
    // Rows dated in the quarter itself. For expenses, only the items of itensDoTrimestre count
    // here.
    Moeda trimestre;
    // Rows of the same year up to and including the quarter.
    Moeda acumulado;
};

// The selling-expense items of the quarter's own amount; the year's total also
// counts the two items of agents' commissions.
const QStringList &itensDoTrimestre()
{
    static const QStringList itens{QStringLiteral("010"), QStringLiteral("020"), QStringLiteral("030"), QStringLiteral("040")};
    return itens;
}
const QStringList &itensDoAno()
{
    // With items 010, 020, 030, 040, 025 and 045, the last two count toward the year's total but
    // never toward the quarter's own amount.
    static const QStringList itens = itensDoTrimestre() + QStringList{QStringLiteral("025"), QStringLiteral("045")};
    return itens;
}

} // namespace

// The switch covers the three enum values; the trailing return is reached only for a value outside
// them.
QString RegraQuadroContraResultado::codigo() const
{
    switch (m_quadro) {
    case Contraprestacoes: return QStringLiteral("V1");
    case Eventos: return QStringLiteral("V2");
    case DespesasComercializacao: return QStringLiteral("V3");
    }
    return {};
}

QStringList RegraQuadroContraResultado::quadros() const
{
    switch (m_quadro) {
    case Contraprestacoes: return {QStringLiteral("08")};
    case Eventos: return {QStringLiteral("09")};
    case DespesasComercializacao: return {QStringLiteral("10")};
    }
    return {};
}

QStringList RegraQuadroContraResultado::contasResultado(int ano) const
{
    switch (m_quadro) {
    case Contraprestacoes:
        // Quarters up to 2006 use 30200, and those from 2007 use 31001.
        return {ano > 2006 ? QStringLiteral("31001") : QStringLiteral("30200")};
    case Eventos:
        // Events use three ranges of years: one account before 2003, three accounts for 2003 to
        // 2006, and three others from 2007.
        if (ano < 2003)
            return {QStringLiteral("30400")};
        if (ano <= 2006)
            return {QStringLiteral("30420"), QStringLiteral("30440"), QStringLiteral("30460")};
        return {QStringLiteral("32001"), QStringLiteral("32002"), QStringLiteral("32003")};
    case DespesasComercializacao:
        return {ano > 2006 ? QStringLiteral("34001") : QStringLiteral("30600")};
    }
    return {};
}

QString RegraQuadroContraResultado::mensagem(bool operadoraDePlanos) const
{
    switch (m_quadro) {
    case Contraprestacoes:
        // Plan operators and insurers see different names for the same total.
        return QStringLiteral("O Total Geral de %1 do Trimestre (Quadro 8) está DIFERENTE da conta de "
                              "Contraprestações Líquidas (Quadro 13)")
            .arg(operadoraDePlanos ? QStringLiteral("Contraprestações Líquidas") : QStringLiteral("Prêmios Retidos Líquidos"));
    case Eventos:
        return QStringLiteral("O Total Geral de %1 do Trimestre (Quadro 9) está DIFERENTE do somatório das contas "
                              "Eventos Indenizáveis + Recuperação de Eventos Indenizáveis + Recuperação de Despesas "
                              "com Eventos Indenizáveis (Quadro 13)")
            .arg(operadoraDePlanos ? QStringLiteral("Eventos Indenizáveis Líquidos")
                                   : QStringLiteral("Sinistros Indenizáveis Líquidos"));
    case DespesasComercializacao:
        return QStringLiteral("O Total Geral de Despesas de Comercialização do Trimestre (Quadro 10) está DIFERENTE "
                              "da conta de Despesas de Comercialização - Demonstrações do Resultado do Exercício "
                              "(Quadro 13)");
    }
    return {};
}

QList<LeitorContas::Pedido> RegraQuadroContraResultado::contasLidas(const ContextoValidacao &ctx) const
{
    // Each account is kept once even though every quarter of a year repeats it. A run over 2006
    // and 2007 under V1 asks for 30200 and 31001.
    QStringList contas;
    for (const QDate &periodo : ctx.periodos)
        for (const QString &c : contasResultado(periodo.year()))
            if (!contas.contains(c))
                contas << c;
    return {{LeitorContas::NaoTransmitidas, contas}};
}

void RegraQuadroContraResultado::verificar(const ContextoValidacao &ctx, QList<Constatacao> &constatacoes) const
{
    // The quadro's rows of every year of the run, read at once: each quarter adds up
    // its own year so far.
    const LadoReceitaDespesa lado = m_quadro == Contraprestacoes ? LadoReceitaDespesa::Receitas : LadoReceitaDespesa::Despesas;
    std::map<int, QList<kelpa::DespesasComercializacao::ValorGravado>> despesasDoAno;
    std::map<int, QList<std::pair<QDate, Moeda>>> totaisDoAno; // each row's total of the side
    // Guards the minmax over an empty list.
    if (!ctx.periodos.isEmpty()) {
        const auto [primeiro, ultimo] = std::minmax_element(ctx.periodos.cbegin(), ctx.periodos.cend());
        // The range is widened to whole calendar years, so earlier quarters of the first year feed
        // its year-to-date totals.
        const QDate de(primeiro->year(), 1, 1);
        const QDate ate(ultimo->year(), 12, 31);
        if (m_quadro == DespesasComercializacao) {
            for (const auto &v : kelpa::DespesasComercializacao::valoresNaoTransmitidos(ctx.db, ctx.codOper, itensDoAno(), de, ate))
                despesasDoAno[v.trimestre.year()].append(v);
        } else {
            for (const auto &l : ctx.linhasQuadro8NaoTransmitidas())
                totaisDoAno[l.trimestre.year()].append({l.trimestre, l.linha.totalLinha(lado)});
        }
    }

    for (const QDate &periodo : ctx.periodos) {
        ctx.avancar();
        SomaQuadro soma;
        if (m_quadro == DespesasComercializacao) {
            for (const auto &v : despesasDoAno[periodo.year()]) {
                // Rows after this quarter belong only to later quarters' sums.
                if (v.trimestre > periodo)
                    continue;
                soma.acumulado += v.valor;
                // Example: Q1 with 010=100, and Q2 with 010=50 and 025=20. For Q2 the accumulated
                // total is 170 and its own amount is 50.
                if (v.trimestre == periodo && itensDoTrimestre().contains(v.codigo))
                    soma.trimestre += v.valor;
            }
        } else {
            for (const auto &[trimestre, total] : totaisDoAno[periodo.year()]) {
                if (trimestre > periodo)
                    continue;
                soma.acumulado += total;
                if (trimestre == periodo)
                    soma.trimestre += total;
            }
        }
        // A quarter with zero of its own is skipped even when earlier quarters of the year have
        // amounts.
        if (soma.trimestre.zero())
            continue;

        // The account sum is compared in absolute value.
        const Moeda conta = ctx.contas().ler(LeitorContas::NaoTransmitidas, periodo, contasResultado(periodo.year())).soma.absoluto();
        // Only the expense quadro's accumulated total is made absolute. For V1 and V2 a negative
        // accumulated total keeps its sign against the absolute account.
        const Moeda acumulado = m_quadro == DespesasComercializacao ? soma.acumulado.absoluto() : soma.acumulado;
        // The comparison is made to two decimal places.
        if (ComparacaoValores::diferemEmDuasCasas(acumulado, conta))
            constatacoes << constatacao(quadros().constFirst(), mensagem(ctx.operadoraDePlanos), periodo, acumulado, conta);
    }
}

} // namespace kelpa
