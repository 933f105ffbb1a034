/*
 * Runs the "analyze" command, which reads one operator's stored quarters, compares one quarter
 * against two references and writes the result as CSV or JSON. The command checks every option
 * before it opens the database, then reads the series, picks the quarter and builds both
 * comparisons at one threshold. The helpers above the command turn optional amounts and ratios
 * into JSON values and put together the JSON answer from the series and the two comparisons. The
 * CSV output comes from ExportacaoAnalise and uses the same series and comparisons, so both
 * formats carry the same data.
 */
#include "Comandos.h"
#include "SaidaJson.h"

#include "analise/ComparacaoTrimestres.h"
#include "analise/ExportacaoAnalise.h"
#include "analise/SeriesTrimestrais.h"
#include "app/banco/ConexaoBanco.h"
#include "app/banco/ErroBanco.h"
#include "plataforma/CaminhosPrograma.h"
#include "plataforma/FormatoBR.h"

#include <algorithm>

namespace kelpa::cli {

namespace {


// Rounds the amount to cents and writes it as a decimal in ten-thousandths; when there is no
// amount it gives the default ValorJson.
ValorJson moedaJson(const std::optional<Moeda> &m)
{
    return m ? ValorJson::decimal(m->arredondadaEmCentavos().dezMilesimos()) : ValorJson();
}

// Ratios as computed (a script may apply its own rounding); percentages as the window shows them.
ValorJson razaoJson(const std::optional<double> &v)
{
    return v ? ValorJson::numero(*v, 12) : ValorJson();
}

// Used only for each comparison line's "change_percent".
ValorJson percentualJson(const std::optional<double> &v)
{
    return v ? ValorJson::numero(*v, 2) : ValorJson();
}

// Maps the comparison basis to a fixed English key. Any basis other than TrimestreAnterior,
// MesmoTrimestreAnoAnterior included, becomes "same_quarter_previous_year".
QString chaveBase(ComparacaoTrimestres::Base base)
{
    return base == ComparacaoTrimestres::Base::TrimestreAnterior ? QStringLiteral("previous_quarter")
                                                                 : QStringLiteral("same_quarter_previous_year");
}

// Builds the answer in key order: the request header, then "quarters", "formulas" and
// "comparisons". Every quarter goes through definicoes() and indicadores() in full, so every
// quarter lists the same lines and indicators in the same order. An amount or ratio a quarter
// lacks still gets an entry, with the default value.
ValorJson respostaAnalise(const QString &codigo, const QString &banco, const QDate &trimestre, double limiar,
                          const SeriesTrimestrais &series, const QList<ComparacaoTrimestres> &comparacoes)
{
    // The exit is always Sucesso here, because every failure returns earlier in comandoAnalyze.
    ValorJson resposta = respostaJson("analyze", Sucesso);
    resposta.inserir(QStringLiteral("operator"), codigo);
    resposta.inserir(QStringLiteral("database"), banco);
    resposta.inserir(QStringLiteral("quarter"), ValorJson::data(trimestre));
    resposta.inserir(QStringLiteral("threshold"), ValorJson::numero(limiar, 2));

    ValorJson trimestres = ValorJson::lista();
    for (const PontoTrimestre &p : series.pontos()) {
        ValorJson linhas = ValorJson::lista();
        for (const DefinicaoLinha &d : definicoes()) {
            ValorJson linha = ValorJson::objeto();
            linha.inserir(QStringLiteral("name"), d.nome);
            linha.inserir(QStringLiteral("amount"), moedaJson(p.valor(d.linha)));
            linhas.acrescentar(linha);
        }
        ValorJson indicadoresJson = ValorJson::lista();
        for (const DefinicaoIndicador &i : indicadores()) {
            ValorJson indicador = ValorJson::objeto();
            indicador.inserir(QStringLiteral("name"), i.nome);
            indicador.inserir(QStringLiteral("value"), razaoJson(p.indicador(i.indicador)));
            indicador.inserir(QStringLiteral("percent"), i.percentual);
            indicadoresJson.acrescentar(indicador);
        }
        ValorJson ponto = ValorJson::objeto();
        ponto.inserir(QStringLiteral("quarter"), ValorJson::data(p.trimestre));
        ponto.inserir(QStringLiteral("lines"), linhas);
        ponto.inserir(QStringLiteral("indicators"), indicadoresJson);
        trimestres.acrescentar(ponto);
    }
    resposta.inserir(QStringLiteral("quarters"), trimestres);

    // Formulas depend only on the indicator definitions and not on the quarters, so they are
    // written once and not once per quarter.
    ValorJson formulas = ValorJson::lista();
    for (const DefinicaoIndicador &i : indicadores()) {
        ValorJson formula = ValorJson::objeto();
        formula.inserir(QStringLiteral("indicator"), i.nome);
        formula.inserir(QStringLiteral("formula"), i.formula);
        // formulaContas(false) and formulaContas(true) give the account formula for the two chart
        // periods named by the keys.
        formula.inserir(QStringLiteral("accounts_until_2006"), i.formulaContas(false));
        formula.inserir(QStringLiteral("accounts_from_2007"), i.formulaContas(true));
        formulas.acrescentar(formula);
    }
    resposta.inserir(QStringLiteral("formulas"), formulas);

    ValorJson comps = ValorJson::lista();
    for (const ComparacaoTrimestres &c : comparacoes) {
        ValorJson linhas = ValorJson::lista();
        for (const LinhaComparacao &l : c.linhas()) {
            ValorJson linha = ValorJson::objeto();
            linha.inserir(QStringLiteral("quadro"), quadroSimples(l.quadro));
            linha.inserir(QStringLiteral("line"), l.chave);
            linha.inserir(QStringLiteral("description"), l.descricao.trimmed());
            linha.inserir(QStringLiteral("amount"), moedaJson(l.atual));
            linha.inserir(QStringLiteral("reference_amount"), moedaJson(l.referencia));
            linha.inserir(QStringLiteral("change"), moedaJson(l.variacao));
            linha.inserir(QStringLiteral("change_percent"), percentualJson(l.percentual));
            linha.inserir(QStringLiteral("sign_changed"), l.mudouSinal);
            linha.inserir(QStringLiteral("highlighted"), l.destacada);
            linhas.acrescentar(linha);
        }
        ValorJson comparacao = ValorJson::objeto();
        comparacao.inserir(QStringLiteral("quarter"), ValorJson::data(c.trimestre()));
        comparacao.inserir(QStringLiteral("reference"), ValorJson::data(c.referencia()));
        comparacao.inserir(QStringLiteral("basis"), chaveBase(c.base()));
        // Both comparisons get the same limiar from comandoAnalyze, so in this command this always
        // equals the top-level "threshold".
        comparacao.inserir(QStringLiteral("threshold"), ValorJson::numero(c.limiar(), 2));
        comparacao.inserir(QStringLiteral("lines"), linhas);
        comps.acrescentar(comparacao);
    }
    resposta.inserir(QStringLiteral("comparisons"), comps);
    return resposta;
}

} // namespace

// Returns UsoInvalido for every refusal, including data the database does not hold, and Sucesso
// once the output is written.
int comandoAnalyze(ContextoCli &ctx, const QStringList &args)
{
    const Opcoes opcoes(args, {QStringLiteral("--dir"), QStringLiteral("--operator"), QStringLiteral("--quarter"),
                               QStringLiteral("--format"), QStringLiteral("--threshold")},
                        {});
    if (!semArgumentosExtras(ctx, opcoes, "analyze"))
        return UsoInvalido;
    const auto lido = operadoraDoComando(ctx, opcoes, "analyze", false);
    if (!lido)
        return UsoInvalido;
    const QString codigo = *lido;
    // The value is lower-cased, so "JSON" is accepted; with no --format the output is CSV.
    const QString formato = opcoes.tem(QStringLiteral("--format")) ? opcoes.valor(QStringLiteral("--format")).toLower()
                                                                   : QStringLiteral("csv");
    if (formato != QLatin1String("csv") && formato != QLatin1String("json")) {
        ctx.err << "kelpa-cli analyze: --format deve ser csv ou json" << Qt::endl;
        return UsoInvalido;
    }
    // The default threshold is used unless --threshold is given. Zero is accepted; a negative or
    // unreadable value is refused.
    double limiar = ComparacaoTrimestres::kLimiarPadrao;
    if (opcoes.tem(QStringLiteral("--threshold"))) {
        const auto v = FormatoBR::lerValor(opcoes.valor(QStringLiteral("--threshold")));
        if (!v || *v < 0) {
            ctx.err << "kelpa-cli analyze: --threshold deve ser um percentual não negativo" << Qt::endl;
            return UsoInvalido;
        }
        limiar = *v;
    }
    QDate trimestre;
    if (opcoes.tem(QStringLiteral("--quarter"))) {
        const auto d = FormatoBR::lerData(opcoes.valor(QStringLiteral("--quarter")));
        // The quarter must be the first day of a quarter. Month 4 gives (4-1)%3 == 0 and passes,
        // month 5 gives 1 and fails, and any day other than 1 fails.
        if (!d || d->day() != 1 || (d->month() - 1) % 3 != 0) {
            ctx.err << "kelpa-cli analyze: --quarter deve ser o primeiro dia de um trimestre (dd/mm/aaaa): "
                    << opcoes.valor(QStringLiteral("--quarter")) << Qt::endl;
            return UsoInvalido;
        }
        trimestre = *d;
    }
    // The database is opened only after all options have been checked, so a bad option never
    // touches it.
    const auto base = abrirBaseDoComando(ctx, opcoes, "analyze", false);
    if (!base)
        return UsoInvalido;
    const QString &diretorio = base->diretorio;
    const QSqlDatabase db = base->db();
    const SeriesTrimestrais series = SeriesTrimestrais::ler(db, codigo);
    if (series.vazia()) {
        ctx.err << "kelpa-cli analyze: a operadora " << codigo << " não tem trimestres em " << diretorio << Qt::endl;
        return UsoInvalido;
    }
    // With no --quarter, the quarter of the series' last point is used, so the check below always
    // passes for it.
    if (!trimestre.isValid())
        trimestre = series.pontos().last().trimestre;
    // A quarter given explicitly must be one of the stored points, or the comparisons would have
    // no current values.
    const bool guardado = std::any_of(series.pontos().cbegin(), series.pontos().cend(),
                                      [&](const PontoTrimestre &p) { return p.trimestre == trimestre; });
    if (!guardado) {
        ctx.err << "kelpa-cli analyze: a operadora " << codigo << " não tem o trimestre " << FormatoBR::data(trimestre) << Qt::endl;
        return UsoInvalido;
    }
    // The order is fixed: previous quarter first, then the same quarter of the previous year. It
    // decides the order of the JSON "comparisons" and of the CSV tables.
    const QList<ComparacaoTrimestres> comparacoes{
        ComparacaoTrimestres::comparar(db, codigo, trimestre, ComparacaoTrimestres::Base::TrimestreAnterior, limiar),
        ComparacaoTrimestres::comparar(db, codigo, trimestre, ComparacaoTrimestres::Base::MesmoTrimestreAnoAnterior, limiar)};
    if (formato == QLatin1String("json")) {
        escreverJson(ctx, respostaAnalise(codigo, ctx.baseDe(diretorio),
                                          trimestre, limiar, series, comparacoes));
    } else {
        // Three tables one after the other, a blank line between them.
        ctx.out << ExportacaoAnalise::csvSeries(series);
        for (const ComparacaoTrimestres &c : comparacoes)
            ctx.out << "\n" << ExportacaoAnalise::csvComparacao(c);
    }
    // Flushed before returning, so the whole output is written before the exit code is seen.
    ctx.out.flush();
    return Sucesso;
}

} // namespace kelpa::cli
