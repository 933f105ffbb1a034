/*
 * Builds portrait or landscape page formats and derives the Qt page layout and its printable area
 * in millimetres from them. Each call to width or height rebuilds the layout from size,
 * orientation and margins.
 */
#include "Relatorio.h"

namespace kelpa {

FormatoPagina FormatoPagina::retrato(QPageSize::PageSizeId tamanho)
{
    FormatoPagina f;
    f.tamanho = tamanho;
    f.orientacao = QPageLayout::Portrait;
    return f;
}

FormatoPagina FormatoPagina::paisagem(QPageSize::PageSizeId tamanho)
{
    FormatoPagina f;
    f.tamanho = tamanho;
    f.orientacao = QPageLayout::Landscape;
    return f;
}

QPageLayout FormatoPagina::layout() const
{
    return QPageLayout(QPageSize(tamanho), orientacao, margens, QPageLayout::Millimeter);
}

double FormatoPagina::larguraUtil() const
{
    // With the default A4 portrait and margins of 12, 10, 12 and 10 mm, this gives 210 − 24 = 186
    // mm, and the height gives 297 − 20 = 277 mm.
    return layout().paintRect(QPageLayout::Millimeter).width();
}

double FormatoPagina::alturaUtil() const
{
    return layout().paintRect(QPageLayout::Millimeter).height();
}

} // namespace kelpa
