/*
 * Builds the printed quarters analysis as a list of bands. The bands are a table of the main lines
 * per quarter, a table of indicators followed by their formulas, and line charts drawn from band
 * lines and small marks. When a comparison exists, the compared lines follow, with the highlighted
 * ones shaded. Data comes either from usarDados, which marks it ready, or from carregarDados,
 * which reads the series and compares the reference quarter, or else the last one, with its base.
 * corpo then reads only the stored series and comparison.
 */
#include "TqrpAnalise.h"

#include "plataforma/FormatoBR.h"
#include "relatorios/GradeColunas.h"

#include <algorithm>
#include <cmath>

namespace kelpa {


namespace {

// Background for highlighted comparison rows; the same RGB values that
// ModeloComparacao::corDestaque gives the on-screen grid.
const QColor kDestaque(255, 236, 179);
const QColor kGrade(200, 200, 200);

// Example: 2 500 000 is divided by a million and printed with one decimal and " mi", and 12 500
// becomes 12.5 with " mil". 9 999 stays whole, since only magnitudes from 10 000 up are shortened;
// the sign is kept because only the test uses the absolute value.
QString valorCurto(double reais)
{
    // Axis labels: whole reais, or thousands / millions when the values are large.
    const double a = std::fabs(reais);
    if (a >= 1e6)
        return FormatoBR::valor(reais / 1e6, 1) + QStringLiteral(" mi");
    if (a >= 1e4)
        return FormatoBR::valor(reais / 1e3, 1) + QStringLiteral(" mil");
    return FormatoBR::valor(reais, 0);
}

// Section title band, 7 high, with the bold text in the top 5 units and a rule at 6.6 just under
// it; quebra starts the section on a new page.
Banda bandaTitulo(const QString &texto, double largura, bool quebra = false)
{
    Banda b(TipoBanda::CabecalhoGrupo, 7);
    b.rotulo(QRectF(0, 1.5, largura, 5), texto, Qt::AlignLeft | Qt::AlignTop, EstiloTexto::forte(10));
    b.linha(QLineF(0, 6.6, largura, 6.6), 0.4);
    b.quebraPaginaAntes(quebra);
    return b;
}

} // namespace

TqrpAnalise::TqrpAnalise()
{
    setVigencia({});
}

void TqrpAnalise::usarDados(const SeriesTrimestrais &series, const std::optional<ComparacaoTrimestres> &comparacao)
{
    m_series = series;
    m_comparacao = comparacao;
    // Makes carregarDados return at once, so the report prints exactly what the caller passed, and
    // prints no comparison section when the optional is empty.
    m_dadosProntos = true;
}

void TqrpAnalise::carregarDados(const QSqlDatabase &db)
{
    if (m_dadosProntos)
        return;
    // Reading replaces any earlier series and drops the old comparison. An empty series leaves no
    // comparison, and corpo then returns no bands.
    m_series = SeriesTrimestrais::ler(db, operadora());
    m_comparacao.reset();
    if (m_series.vazia())
        return;
    // With no valid reference date the latest quarter is compared; the series is known to be
    // non-empty here, so last() exists.
    QDate trimestre = dataReferencia();
    if (!trimestre.isValid())
        trimestre = m_series.pontos().last().trimestre;
    m_comparacao = ComparacaoTrimestres::comparar(db, operadora(), trimestre, m_base, m_limiar);
}

void TqrpAnalise::desenharGrafico(Banda &banda, const QRectF &area, const QString &tituloGrafico,
                                  const QList<QPair<QString, double>> &pontos, const QColor &cor)
{
    banda.rotulo(QRectF(area.left(), area.top(), area.width(), 4), tituloGrafico, Qt::AlignHCenter | Qt::AlignTop,
                 EstiloTexto::forte(8));
    // The plot sits inside the area with 18 units on the left for value labels, 6 on top for the
    // title and 7 below for quarter labels (13 − 6). The width loses 21 = 18 + 3 of right margin.
    const QRectF plot(area.left() + 18, area.top() + 6, area.width() - 21, area.height() - 13);
    // Both bounds start at 0, so the vertical range always contains zero: values 50..200 are drawn
    // on 0..200.
    double minimo = 0;
    double maximo = 0;
    for (const auto &p : pontos) {
        minimo = std::min(minimo, p.second);
        maximo = std::max(maximo, p.second);
    }
    // A flat range, such as all zeros, would divide by zero in y; widening it to minimo + 1 draws
    // the values on the bottom line.
    if (maximo - minimo < 1e-9)
        maximo = minimo + 1;
    const auto y = [&](double v) { return plot.bottom() - (v - minimo) / (maximo - minimo) * plot.height(); };
    // Grid and axis labels at five levels.
    for (int i = 0; i <= 4; ++i) {
        const double v = minimo + (maximo - minimo) * i / 4.0;
        banda.linha(QLineF(plot.left(), y(v), plot.right(), y(v)), 0.1, kGrade);
        banda.rotulo(QRectF(area.left(), y(v) - 1.5, 17, 3), valorCurto(v), Qt::AlignRight | Qt::AlignVCenter,
                     EstiloTexto{5.5, false, false, QColor(80, 80, 80)});
    }
    if (minimo < 0)
        banda.linha(QLineF(plot.left(), y(0), plot.right(), y(0)), 0.25, QColor(120, 120, 120));
    banda.linha(QLineF(plot.bottomLeft(), plot.topLeft()), 0.25);
    banda.linha(QLineF(plot.bottomLeft(), plot.bottomRight()), 0.25);
    const qsizetype n = pontos.size();
    const auto x = [&](qsizetype i) { return n <= 1 ? plot.center().x() : plot.left() + plot.width() * i / double(n - 1); };
    // Quarter labels, thinned out so that they never overlap.
    const auto passo = std::max<qsizetype>(1, static_cast<qsizetype>(static_cast<double>(n) * 11.0 / std::max(1.0, plot.width())) + 1);
    for (qsizetype i = 0; i < n; i += passo)
        banda.rotulo(QRectF(x(i) - 6, plot.bottom() + 1, 12, 3), pontos.at(i).first, Qt::AlignHCenter | Qt::AlignTop,
                     EstiloTexto{5.5, false, false, QColor(80, 80, 80)});
    // Segments join consecutive quarters, so with fewer than two points no line is drawn and only
    // the marks below show.
    for (qsizetype i = 1; i < n; ++i)
        banda.linha(QLineF(x(i - 1), y(pontos.at(i - 1).second), x(i), y(pontos.at(i).second)), 0.45, cor);
    // A small mark on every quarter, so that a single quarter still shows.
    for (qsizetype i = 0; i < n; ++i)
        banda.retangulo(QRectF(x(i) - 0.6, y(pontos.at(i).second) - 0.6, 1.2, 1.2), cor);
}

QList<Banda> TqrpAnalise::corpo(double largura) const
{
    QList<Banda> bandas;
    if (m_series.vazia())
        return bandas;

    // The quarters side by side for the main lines.
    bandas << bandaTitulo(QStringLiteral("Linhas principais por trimestre (R$)"), largura);
    // The first column holds the short quarter label. One column per main line follows, in Linha
    // enum order, which must also be the order of p.valores.
    QList<Coluna> colunas{{QStringLiteral("Trimestre"), 0.8}};
    for (int l = 0; l < kLinhasPrincipais; ++l)
        colunas << Coluna{definicao(static_cast<Linha>(l)).nome, 1.2, Qt::AlignRight};
    const GradeColunas tabela(colunas, largura);
    Banda cab = tabela.cabecalho();
    cab.repetirNaQuebra();
    bandas << cab;
    for (const PontoTrimestre &p : m_series.pontos()) {
        QStringList valores{SeriesTrimestrais::rotuloCurto(p.trimestre)};
        for (int l = 0; l < kLinhasPrincipais; ++l)
            valores << p.valores.at(l).arredondadaEmCentavos().texto();
        bandas << tabela.linha(valores);
    }

    // The indicators and their formulas.
    bandas << bandaTitulo(QStringLiteral("Indicadores"), largura);
    QList<Coluna> colInd{{QStringLiteral("Trimestre"), 0.8}};
    for (const DefinicaoIndicador &i : indicadores())
        colInd << Coluna{i.nome, 1.5, Qt::AlignRight};
    const GradeColunas tabInd(colInd, largura);
    Banda cabInd = tabInd.cabecalho();
    cabInd.repetirNaQuebra();
    bandas << cabInd;
    for (const PontoTrimestre &p : m_series.pontos()) {
        QStringList valores{SeriesTrimestrais::rotuloCurto(p.trimestre)};
        for (const DefinicaoIndicador &i : indicadores())
            valores << SeriesTrimestrais::textoIndicador(i.indicador, p.indicador(i.indicador));
        bandas << tabInd.linha(valores);
    }
    for (const DefinicaoIndicador &i : indicadores()) {
        Banda f(TipoBanda::SubDetalhe, 4);
        f.texto(QRectF(0, 0.8, largura, 3), i.nome + QStringLiteral(" = ") + i.formula + QStringLiteral(".  Até 2006: ") +
                                             i.formulaContas(false) + QStringLiteral(".  Desde 2007: ") + i.formulaContas(true) +
                                             QStringLiteral("."),
                Qt::AlignLeft | Qt::AlignTop, EstiloTexto{6.5, false, false, QColor(0, 0, 0)});
        bandas << f;
    }

    // One chart per line, two side by side.
    const QList<Linha> graficos = m_linhasGraficos.isEmpty()
                                      ? QList<Linha>{Linha::AtivoTotal, Linha::AtivoCirculante, Linha::PassivoTotal,
                                                     Linha::PatrimonioLiquido, Linha::ProvisoesTecnicas,
                                                     Linha::Contraprestacoes, Linha::EventosIndenizaveis,
                                                     Linha::ResultadoTrimestre}
                                      : m_linhasGraficos;
    // When the window chose no lines, eight default lines are charted, so an empty selection still
    // prints charts. The chart section starts on a new page.
    bandas << bandaTitulo(QStringLiteral("Gráficos"), largura, true);
    // Colours follow the chart's position in the list (j % 4), so the fifth chart reuses the first
    // colour.
    static const QColor cores[] = {QColor(31, 119, 180), QColor(214, 39, 40), QColor(44, 160, 44), QColor(148, 103, 189)};
    const double alturaGrafico = 58;
    // Charts are paired, one band per pair; an odd count leaves the last band with a single chart
    // on the left.
    for (qsizetype i = 0; i < graficos.size(); i += 2) {
        Banda b(TipoBanda::Detalhe, alturaGrafico + 3);
        b.fundo(Qt::white); // the tables' alternate shading is not for charts
        for (qsizetype j = i; j < std::min(i + 2, graficos.size()); ++j) {
            QList<QPair<QString, double>> pontos;
            for (const PontoTrimestre &p : m_series.pontos())
                pontos << qMakePair(SeriesTrimestrais::rotuloCurto(p.trimestre), p.valor(graficos.at(j)).reais());
            // Half the width after a 6-unit gap. Example: largura 270 gives meia 132, with charts
            // starting at 0 and 138.
            const double meia = (largura - 6) / 2;
            desenharGrafico(b, QRectF((j - i) * (meia + 6), 1, meia, alturaGrafico), definicao(graficos.at(j)).nome + QStringLiteral(" (R$)"),
                            pontos, cores[j % 4]);
        }
        bandas << b;
    }

    if (!m_comparacao)
        return bandas;
    const ComparacaoTrimestres &c = *m_comparacao;
    bandas << bandaTitulo(QStringLiteral("Comparação: %1 com %2 (%3); destaque acima de %4 % ou com troca de sinal")
                         .arg(SeriesTrimestrais::textoTrimestre(c.trimestre()), SeriesTrimestrais::textoTrimestre(c.referencia()),
                              ComparacaoTrimestres::nomeBase(c.base()).toLower(), FormatoBR::valor(c.limiar(), 0)),
                     largura, true);
    const GradeColunas tabComp({{QStringLiteral("Quadro"), 0.5},
                                {QStringLiteral("Linha"), 4.2},
                                {SeriesTrimestrais::rotuloCurto(c.trimestre()), 1.3, Qt::AlignRight},
                                {SeriesTrimestrais::rotuloCurto(c.referencia()), 1.3, Qt::AlignRight},
                                {QStringLiteral("Variação"), 1.3, Qt::AlignRight},
                                {QStringLiteral("Variação %"), 0.8, Qt::AlignRight}},
                               largura);
    Banda cabComp = tabComp.cabecalho();
    cabComp.repetirNaQuebra();
    bandas << cabComp;
    const auto texto = [](const std::optional<Moeda> &m) { return m ? m->arredondadaEmCentavos().texto() : QString(); };
    for (const LinhaComparacao &l : c.linhas()) {
        const EstiloTexto estilo = l.destacada ? EstiloTexto::forte(7.5) : EstiloTexto{7.5, false, false, QColor(0, 0, 0)};
        // With no percentage, "novo" appears only when both values exist and the current one is
        // non-zero; otherwise the cell stays empty.
        const QString pct = l.percentual ? FormatoBR::valor(*l.percentual, 1) + QStringLiteral(" %")
                                         : (l.referencia && l.atual && !l.atual->zero() ? QStringLiteral("novo") : QString());
        // The Linha cell is left empty here and written just below, so that the description can be
        // indented by its level.
        Banda b = tabComp.linha({l.quadro, QString(), texto(l.atual), texto(l.referencia),
                                 l.atual && l.referencia ? l.variacao.arredondadaEmCentavos().texto() : QString(), pct},
                                TipoBanda::Detalhe, estilo);
        // Indent of 2.5 units per nivel; level 0 starts at the cell's left edge.
        b.texto(tabComp.celula(1).adjusted(2.5 * l.nivel, 0, 0, 0), l.descricao.trimmed(), Qt::AlignLeft | Qt::AlignTop, estilo);
        if (l.destacada)
            b.fundo(kDestaque);
        bandas << b;
    }
    return bandas;
}

} // namespace kelpa
