#pragma once

#include "ComparacaoTrimestres.h"
#include "SeriesTrimestrais.h"
#include "relatorios/TqrpModRelatorioKELPA.h"

#include <optional>

namespace kelpa {

// The printed analysis: the quarters side by side for the main lines, the indicators
// with their formulas, a line chart per main line drawn as lines on the page (vectors
// in the PDF, not pictures), and the comparison of the chosen quarter with its
// reference, the highlighted lines shaded.
class TqrpAnalise : public TqrpModRelatorioKELPA
{
public:
    TqrpAnalise();

    void setBase(ComparacaoTrimestres::Base base) { m_base = base; }
    void setLimiar(double limiarPercentual) { m_limiar = limiarPercentual; }
    // Lines charted; all the main ones when none is set.
    void setLinhasGraficos(const QList<Linha> &linhas) { m_linhasGraficos = linhas; }
    // Prints what the window already read instead of reading again.
    void usarDados(const SeriesTrimestrais &series, const std::optional<ComparacaoTrimestres> &comparacao);

    QString titulo() const override { return QStringLiteral("Análise dos Trimestres"); }
    bool vazio() const override { return m_series.vazia(); }

    // A line chart in the band's box: axes, a light grid, the values joined by lines,
    // the quarters under the axis. Exposed for the window's own drawing tests.
    static void desenharGrafico(Banda &banda, const QRectF &area, const QString &titulo,
                                const QList<QPair<QString, double>> &pontos, const QColor &cor);

protected:
    void carregarDados(const QSqlDatabase &db) override;
    FormatoPagina formatoPagina() const override { return FormatoPagina::paisagem(); }
    QList<Banda> corpo(double largura) const override;

private:
    ComparacaoTrimestres::Base m_base = ComparacaoTrimestres::Base::TrimestreAnterior;
    double m_limiar = ComparacaoTrimestres::kLimiarPadrao;
    QList<Linha> m_linhasGraficos;
    SeriesTrimestrais m_series;
    std::optional<ComparacaoTrimestres> m_comparacao;
    bool m_dadosProntos = false;
};

} // namespace kelpa
