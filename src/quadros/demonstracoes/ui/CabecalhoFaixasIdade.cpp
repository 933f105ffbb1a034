/*
 * Draws a vertical row header with a strip at its left beside rows primeiraVencida to
 * ultimaVencida. In that strip the two captions of legendas are painted one letter per line, each
 * in its own half of the strip. sizeHint widens the header by the strip, paintSection pushes those
 * rows' own labels to the right of it, and paintEvent paints the strip over the finished header.
 */
#include "CabecalhoFaixasIdade.h"

#include <QPainter>

namespace kelpa {

CabecalhoFaixasIdade::CabecalhoFaixasIdade(QWidget *parent)
    : QHeaderView(Qt::Vertical, parent)
{
    setObjectName(QStringLiteral("cabecalhoFaixasIdade"));
    setSectionsClickable(false);
    // The tooltip joins the captions and collapses their spacing, giving "D I A S V E N C I D O
    // S".
    setToolTip(legendas().join(QString()).simplified());
}

QStringList CabecalhoFaixasIdade::legendas()
{
    return {QStringLiteral("D  I  A  S "), QStringLiteral("V E N C I D O S ")};
}

// Each letter column is a 'W' wide plus 6 pixels: an advance of 10 gives a strip of 32 and columns
// of 16.
int CabecalhoFaixasIdade::larguraFaixa() const
{
    // Two columns of single letters.
    return 2 * (fontMetrics().horizontalAdvance(u'W') + 6);
}

QSize CabecalhoFaixasIdade::sizeHint() const
{
    QSize tamanho = QHeaderView::sizeHint();
    tamanho.rwidth() += larguraFaixa();
    return tamanho;
}

void CabecalhoFaixasIdade::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // The overdue rows leave the strip to the side captions; the others take the full width.
    const bool vencida = logicalIndex >= primeiraVencida && logicalIndex <= ultimaVencida;
    QHeaderView::paintSection(painter, vencida ? rect.adjusted(larguraFaixa(), 0, 0, 0) : rect, logicalIndex);
}

void CabecalhoFaixasIdade::paintEvent(QPaintEvent *evento)
{
    QHeaderView::paintEvent(evento);
    // The strip needs sections 1 to 6 to exist, so a header of six or fewer sections gets none.
    if (count() <= ultimaVencida)
        return;
    const int topo = sectionViewportPosition(primeiraVencida);
    const int base = sectionViewportPosition(ultimaVencida) + sectionSize(ultimaVencida);
    const int coluna = larguraFaixa() / 2;
    QPainter p(viewport());
    p.fillRect(QRect(0, topo, larguraFaixa(), base - topo), palette().button());
    p.setPen(palette().color(QPalette::Mid));
    // The border is one pixel short in width and height, so the one-pixel pen stays inside the
    // filled rectangle.
    p.drawRect(QRect(0, topo, larguraFaixa() - 1, base - topo - 1));
    QFont fonte = font();
    fonte.setBold(true);
    p.setFont(fonte);
    p.setPen(palette().color(QPalette::ButtonText));
    const QStringList textos = legendas();
    for (int i = 0; i < textos.size(); ++i) {
        QString letras = textos.at(i);
        letras.remove(u' ');
        const int altura = QFontMetrics(fonte).height();
        // Letters are centred in the strip's height: four letters of height 15 in a 150-pixel
        // strip start 45 pixels below topo.
        int y = topo + ((base - topo) - altura * static_cast<int>(letras.size())) / 2;
        for (const QChar letra : std::as_const(letras)) {
            p.drawText(QRect(i * coluna, y, coluna, altura), Qt::AlignCenter, QString(letra));
            y += altura;
        }
    }
}

} // namespace kelpa
