/*
 * Builds, for each stored quarter, the amounts of ten followed lines and four indicators, from
 * account values by reference code and Quadro 14 totals. definicoes and indicadores are static
 * tables whose order must follow the Linha and Indicador enums, because definicao looks entries up
 * by the enum's value. calcular sorts and deduplicates the quarters, picks each quarter's chart
 * version from its date, sums the accounts, and then derives the ratios. The equity's change is
 * the only indicator that reads the point built just before, so points must be appended in date
 * order. ler performs the three reads and hands them to calcular, and the remaining functions
 * format quarters and indicator values as text.
 */
#include "SeriesTrimestrais.h"

#include "plataforma/FormatoBR.h"
#include "quadros/demonstracoes/DemonstracaoContabil.h"
#include "quadros/demonstracoes/ProvisoesTecnicas.h"
#include "quadros/demonstracoes/TrimestresEconomicos.h"

#include <algorithm>
#include <cmath>

namespace kelpa {

namespace {

OrigemLinha somaDe(QStringList referencias, QString formula)
{
    // false: the line is summed from accounts, not taken from Quadro 14.
    return OrigemLinha{std::move(referencias), false, std::move(formula)};
}

std::optional<double> razao(Moeda numerador, Moeda denominador)
{
    // A zero denominator gives no value instead of an infinity; both sides are in the same
    // ten-thousandths unit, so the scale cancels.
    if (denominador.zero())
        return std::nullopt;
    return static_cast<double>(numerador.dezMilesimos()) / static_cast<double>(denominador.dezMilesimos());
}

} // namespace

// Each entry gives the pre-2007 origin first and the 2007 origin second; the same line can sum
// different reference codes in the two charts, as Ativo Circulante does.
const QList<DefinicaoLinha> &definicoes()
{
    // The account codes are those of TB_PLANOCONTAS (CD_CONTA_REFERENCIA); the
    // formulas name them by the codes an accountant reads in the chart (CD_CONTA_CONTABIL).
    // The equity is the sum of the three kinds of entity: only one of them is filled.
    static const QList<DefinicaoLinha> lista = {
        {Linha::AtivoTotal, QStringLiteral("Ativo Total"), somaDe({QStringLiteral("19000")}, QStringLiteral("1 Total do Ativo")),
         somaDe({QStringLiteral("19000")}, QStringLiteral("1 Total do Ativo"))},
        {Linha::AtivoCirculante, QStringLiteral("Ativo Circulante"),
         somaDe({QStringLiteral("10100")}, QStringLiteral("12 Ativo Circulante")),
         somaDe({QStringLiteral("12000")}, QStringLiteral("12 Ativo Circulante"))},
        {Linha::PassivoTotal, QStringLiteral("Passivo Total"),
         somaDe({QStringLiteral("29000")}, QStringLiteral("2 Total do Passivo")),
         somaDe({QStringLiteral("29000")}, QStringLiteral("2 Total do Passivo"))},
        {Linha::PatrimonioLiquido, QStringLiteral("Patrimônio Líquido"),
         somaDe({QStringLiteral("25000"), QStringLiteral("26000"), QStringLiteral("27000")},
                QStringLiteral("25 Patrimônio Líquido + 26 Patrimônio Social + 27 Patrimônio Líquido - Cooperativas")),
         somaDe({QStringLiteral("25000"), QStringLiteral("26000"), QStringLiteral("27000")},
                QStringLiteral("25 Patrimônio Líquido + 26 Patrimônio Social + 27 Patrimônio Líquido - Cooperativas"))},
        {Linha::ProvisoesTecnicas, QStringLiteral("Provisões Técnicas"),
         OrigemLinha{{}, true, QStringLiteral("Quadro 14: Total Geral (de Risco + para Operação + para Eventos Ocorridos e "
                                              "Não Avisados + Outras)")},
         // From 2007 the provisions are lines of the liabilities, short and long term.
         somaDe({QStringLiteral("21100"), QStringLiteral("22100")},
                QStringLiteral("211 Provisões Técnicas de Operações de Assistência à Saúde + 221 Provisões Técnicas de "
                               "Longo Prazo"))},
        {Linha::Contraprestacoes, QStringLiteral("Contraprestações Líquidas"),
         somaDe({QStringLiteral("30200")}, QStringLiteral("311 Contraprestações Líquidas")),
         somaDe({QStringLiteral("31001")}, QStringLiteral("311 Contraprestações Líquidas/Prêmios Retidos"))},
        {Linha::EventosIndenizaveis, QStringLiteral("Eventos Indenizáveis Líquidos"),
         somaDe({QStringLiteral("30400")}, QStringLiteral("313 Eventos Indenizáveis Líquidos")),
         somaDe({QStringLiteral("32000")}, QStringLiteral("32 Eventos Indenizáveis Líquidos/Sinistros Retidos"))},
        {Linha::ResultadoTrimestre, QStringLiteral("Resultado do Trimestre"),
         somaDe({QStringLiteral("39000")}, QStringLiteral("3 Resultado Líquido")),
         somaDe({QStringLiteral("39000")}, QStringLiteral("3 Resultado Líquido"))},
        {Linha::PassivoCirculante, QStringLiteral("Passivo Circulante"),
         somaDe({QStringLiteral("20000")}, QStringLiteral("21 Passivo Circulante")),
         somaDe({QStringLiteral("21000")}, QStringLiteral("21 Passivo Circulante"))},
        {Linha::DespesasAdministrativas, QStringLiteral("Despesas Administrativas"),
         somaDe({QStringLiteral("30800")}, QStringLiteral("34 Despesas Administrativas")),
         somaDe({QStringLiteral("36000")}, QStringLiteral("36 Despesas Administrativas"))},
    };
    // Built once on the first call and shared by every later caller.
    return lista;
}

const DefinicaoLinha &definicao(Linha linha)
{
    // Indexes by the enum's value, so the list above must stay in Linha order.
    return definicoes().at(static_cast<int>(linha));
}

const QList<DefinicaoIndicador> &indicadores()
{
    // The percentual flag decides whether exports and text multiply the ratio by 100.
    static const QList<DefinicaoIndicador> lista = {
        {Indicador::Sinistralidade, QStringLiteral("Sinistralidade"),
         QStringLiteral("−Eventos Indenizáveis Líquidos ÷ Contraprestações Líquidas"), true},
        {Indicador::LiquidezCorrente, QStringLiteral("Liquidez Corrente"),
         QStringLiteral("Ativo Circulante ÷ Passivo Circulante"), false},
        {Indicador::DespesasAdministrativas, QStringLiteral("Despesas Administrativas"),
         QStringLiteral("−Despesas Administrativas ÷ Contraprestações Líquidas"), true},
        {Indicador::VariacaoPatrimonio, QStringLiteral("Variação do Patrimônio Líquido"),
         QStringLiteral("(Patrimônio Líquido − Patrimônio Líquido do trimestre anterior) ÷ |Patrimônio Líquido do "
                        "trimestre anterior|"),
         true},
    };
    return lista;
}

const DefinicaoIndicador &definicao(Indicador indicador)
{
    // Indexes by the enum's value, so the list above must stay in Indicador order.
    return indicadores().at(static_cast<int>(indicador));
}

QString DefinicaoIndicador::formulaContas(bool planoDe2007) const
{
    // Wraps one line's formula in parentheses, taken from the chart version requested, so the
    // operators joined between them read unambiguously.
    const auto f = [planoDe2007](Linha l) {
        const DefinicaoLinha &d = definicao(l);
        return QStringLiteral("(") + (planoDe2007 ? d.desde2007 : d.ate2006).formula + QStringLiteral(")");
    };
    switch (indicador) {
    case Indicador::Sinistralidade:
        return QStringLiteral("−") + f(Linha::EventosIndenizaveis) + QStringLiteral(" ÷ ") + f(Linha::Contraprestacoes);
    case Indicador::LiquidezCorrente:
        return f(Linha::AtivoCirculante) + QStringLiteral(" ÷ ") + f(Linha::PassivoCirculante);
    case Indicador::DespesasAdministrativas:
        return QStringLiteral("−") + f(Linha::DespesasAdministrativas) + QStringLiteral(" ÷ ") + f(Linha::Contraprestacoes);
    case Indicador::VariacaoPatrimonio:
        return QStringLiteral("variação de ") + f(Linha::PatrimonioLiquido) + QStringLiteral(" sobre o trimestre anterior");
    }
    // Reached only for a value outside the enum's four cases.
    return {};
}

SeriesTrimestrais SeriesTrimestrais::ler(const QSqlDatabase &db, const QString &codOper)
{
    // calcular sorts these quarters itself, so the order in which they are listed here does not
    // matter.
    QList<QDate> trimestres = TrimestresEconomicos::Lista(db, codOper);
    return calcular(trimestres, DemonstracaoContabil::valoresDeTodosOsTrimestres(db, codOper),
                    ProvisoesTecnicas::totaisDeTodosOsTrimestres(db, codOper));
}

SeriesTrimestrais SeriesTrimestrais::calcular(const QList<QDate> &trimestres,
                                              const QHash<QDate, QHash<QString, Moeda>> &contas,
                                              const QHash<QDate, Moeda> &provisoes)
{
    QList<QDate> ordem = trimestres;
    // std::unique removes only adjacent repeats, so sorting first is what drops every duplicate
    // date.
    std::sort(ordem.begin(), ordem.end());
    ordem.erase(std::unique(ordem.begin(), ordem.end()), ordem.end());
    SeriesTrimestrais s;
    s.m_pontos.reserve(ordem.size());
    const QHash<QString, Moeda> vazio;
    for (const QDate &t : std::as_const(ordem)) {
        PontoTrimestre p;
        p.trimestre = t;
        const auto it = contas.constFind(t);
        // A quarter without account values reads from an empty hash, so each of its accounts
        // contributes a default Moeda.
        const QHash<QString, Moeda> &valores = it == contas.constEnd() ? vazio : it.value();
        for (const DefinicaoLinha &d : definicoes()) {
            // A quarter dated before 2007-01-01 uses the pre-2007 origin; any later date uses the
            // 2007 one.
            const OrigemLinha &o = d.origem(t);
            Moeda soma;
            // Quadro 14's total starts the sum; a quarter missing from that hash gives a default
            // Moeda.
            if (o.provisoesQuadro14)
                soma = provisoes.value(t);
            for (const QString &conta : o.contas)
                soma += valores.value(conta);
            // Stored by the definition's own Linha rather than by loop position.
            p.valores[static_cast<int>(d.linha)] = soma;
        }
        // The events line is negated as the displayed formula states: events of −800 against
        // contraprestações of 1000 give 0.8.
        p.indicadores[static_cast<int>(Indicador::Sinistralidade)] =
            razao(-p.valor(Linha::EventosIndenizaveis), p.valor(Linha::Contraprestacoes));
        p.indicadores[static_cast<int>(Indicador::LiquidezCorrente)] =
            razao(p.valor(Linha::AtivoCirculante), p.valor(Linha::PassivoCirculante));
        p.indicadores[static_cast<int>(Indicador::DespesasAdministrativas)] =
            razao(-p.valor(Linha::DespesasAdministrativas), p.valor(Linha::Contraprestacoes));
        // The change is only meaningful against the quarter right before, not a gap of years.
        if (!s.m_pontos.isEmpty() && s.m_pontos.last().trimestre == t.addMonths(-3)) {
            // Dividing by the absolute previous equity keeps a rise positive even from a negative
            // base: from −200 to −100 gives (−100 + 200) ÷ 200 = 0.5.
            const Moeda antes = s.m_pontos.last().valor(Linha::PatrimonioLiquido);
            p.indicadores[static_cast<int>(Indicador::VariacaoPatrimonio)] =
                razao(p.valor(Linha::PatrimonioLiquido) - antes, antes.absoluto());
        }
        // Appended only after its indicators are computed, so last() above refers to the previous
        // quarter.
        s.m_pontos << p;
    }
    return s;
}

QString SeriesTrimestrais::textoTrimestre(const QDate &trimestre)
{
    // Any date in the quarter maps to its number: month 10, 11 or 12 gives (month − 1) / 3 + 1 =
    // 4.
    return QStringLiteral("%1º Trimestre de %2").arg((trimestre.month() - 1) / 3 + 1).arg(trimestre.year());
}

QString SeriesTrimestrais::rotuloCurto(const QDate &trimestre)
{
    // Same quarter arithmetic as textoTrimestre, without the words.
    return QStringLiteral("%1T%2").arg((trimestre.month() - 1) / 3 + 1).arg(trimestre.year());
}

QString SeriesTrimestrais::textoIndicador(Indicador indicador, const std::optional<double> &valor)
{
    // An absent, NaN or infinite value is shown as a dash.
    if (!valor || !std::isfinite(*valor))
        return QStringLiteral("—");
    // A percent indicator is scaled before formatting, so 0.1234 becomes "12,34 %".
    if (definicao(indicador).percentual)
        return FormatoBR::valor(*valor * 100.0, 2) + QStringLiteral(" %");
    return FormatoBR::valor(*valor, 2);
}

} // namespace kelpa
