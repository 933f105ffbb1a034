/*
 * Draws a laid-out document page by page onto any paged Qt device, and writes it to PDF. desenhar
 * picks the pages from the device's page ranges and sets each page's layout before the page opens.
 * It then hands every positioned band to desenharBanda, which maps millimetres to device pixels
 * through Escala. The stream overload of gravarPdf only sets up a QPdfWriter and calls desenhar.
 * The file overload adds the empty-document check and writes through a QSaveFile.
 */
#include "Renderizador.h"

#include "MedidorTexto.h"
#include "app/Versao.h"

#include <QPageRanges>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>

namespace kelpa {

namespace {

// Turns the page model's millimetres into device pixels. When the printer cannot
// print as close to the edge as the layout asks, the page is drawn a little smaller
// rather than cut.
class Escala
{
public:
    // The factor is the smallest of 1 and the two ratios of the device's printable area to the
    // format's. For example, a device area 180 mm wide for a 186 mm format gives 180/186 ≈ 0.968.
    // A format without a positive width and height keeps factor 1.
    Escala(const QPagedPaintDevice &dispositivo, const FormatoPagina &formato)
    {
        const QRectF area = dispositivo.pageLayout().paintRect(QPageLayout::Millimeter);
        m_fator = 1.0;
        if (formato.larguraUtil() > 0 && formato.alturaUtil() > 0)
            m_fator = std::min({1.0, area.width() / formato.larguraUtil(), area.height() / formato.alturaUtil()});
        // Pixels per millimetre are dpi / 25.4 times the factor. At 1200 dpi and factor 1 that is
        // about 47.2 pixels per millimetre.
        m_pxX = dispositivo.logicalDpiX() / 25.4 * m_fator;
        m_pxY = dispositivo.logicalDpiY() / 25.4 * m_fator;
    }

    double fator() const { return m_fator; }
    QPointF ponto(double x, double y) const { return QPointF(x * m_pxX, y * m_pxY); }
    QRectF retangulo(const QRectF &mm, double y0) const
    {
        // Item boxes are relative to their band's top, so the band's y on the page is added before
        // scaling.
        return QRectF(ponto(mm.left(), mm.top() + y0), ponto(mm.right(), mm.bottom() + y0));
    }
    // Pens are never thinner than one device pixel, whatever the millimetre thickness scales to.
    double espessura(double mm) const { return std::max(1.0, mm * m_pxY); }

private:
    double m_fator;
    double m_pxX;
    double m_pxY;
};

void desenharBanda(QPainter &p, const Escala &escala, const BandaPosicionada &bp, double largura, qsizetype pagina,
                   qsizetype total)
{
    const Banda &banda = bp.banda;
    // An invalid or white background is not painted at all.
    if (banda.corFundo().isValid() && banda.corFundo() != QColor(Qt::white))
        p.fillRect(escala.retangulo(QRectF(0, 0, largura, banda.altura()), bp.y), banda.corFundo());

    // Fills and boxes go first, then lines, then texts, so later items paint over earlier ones.
    for (const ItemRetangulo &r : banda.retangulos()) {
        const QRectF caixa = escala.retangulo(r.caixa, bp.y);
        if (r.preenchimento.isValid())
            p.fillRect(caixa, r.preenchimento);
        if (r.borda.isValid()) {
            p.setPen(QPen(r.borda, escala.espessura(r.espessura)));
            p.setBrush(Qt::NoBrush);
            p.drawRect(caixa);
        }
    }
    for (const ItemLinha &l : banda.linhas()) {
        p.setPen(QPen(l.cor, escala.espessura(l.espessura), Qt::SolidLine, Qt::FlatCap));
        p.drawLine(escala.ponto(l.linha.x1(), l.linha.y1() + bp.y), escala.ponto(l.linha.x2(), l.linha.y2() + bp.y));
    }
    for (const ItemTexto &t : banda.textos()) {
        if (t.texto.isEmpty())
            continue;
        EstiloTexto estilo = t.estilo;
        // Font size shrinks by the same factor as positions, so text keeps its proportion to its
        // box.
        estilo.pontos *= escala.fator();
        p.setFont(MedidorTexto::fonte(estilo));
        p.setPen(t.estilo.cor);
        // TextDontClip lets text run past its box instead of being cut at the edge.
        int flags = static_cast<int>(t.alinhamento) | Qt::TextDontClip;
        if (t.quebrarLinhas)
            flags |= Qt::TextWordWrap;
        // Texts marked for numbering get the page number and the total filled in by
        // DocumentoRelatorio::numerar.
        p.drawText(escala.retangulo(t.caixa, bp.y), flags,
                   t.numeracao ? DocumentoRelatorio::numerar(t.texto, pagina, total) : t.texto);
    }
}

} // namespace

void Renderizador::desenhar(const DocumentoRelatorio &documento, QPagedPaintDevice &dispositivo)
{
    // Page ranges count from 1 while the page list counts from 0, hence i + 1. An empty range list
    // selects every page.
    const QPageRanges escolhidas = dispositivo.pageRanges();
    QList<qsizetype> paginas;
    for (qsizetype i = 0; i < documento.totalPaginas(); ++i)
        if (escolhidas.isEmpty() || escolhidas.contains(static_cast<int>(i + 1)))
            paginas << i;
    // When no page falls in the ranges, the painter never starts and nothing is drawn.
    if (paginas.isEmpty())
        return;

    // The layout of the first page must be set before painting starts; the others
    // just before the page they open.
    dispositivo.setPageLayout(documento.paginas().at(paginas.first()).formato.layout());
    QPainter p;
    if (!p.begin(&dispositivo))
        return;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (qsizetype n = 0; n < paginas.size(); ++n) {
        const PaginaRelatorio &pagina = documento.paginas().at(paginas.at(n));
        if (n > 0) {
            // The layout changes only when this page's format differs from the previous printed
            // page, so portrait and landscape reports can share one document.
            if (!(documento.paginas().at(paginas.at(n - 1)).formato == pagina.formato))
                dispositivo.setPageLayout(pagina.formato.layout());
            dispositivo.newPage();
        }
        // The scale is rebuilt for each page because the device's printable area follows the
        // layout just set.
        const Escala escala(dispositivo, pagina.formato);
        const double largura = pagina.formato.larguraUtil();
        // Each page gets its place in the whole document and the document's total. Printing only
        // page 3 of 5 still shows 3 and 5.
        for (const BandaPosicionada &bp : pagina.bandas)
            desenharBanda(p, escala, bp, largura, paginas.at(n) + 1, documento.totalPaginas());
    }
    p.end();
}

void Renderizador::gravarPdf(const DocumentoRelatorio &documento, QIODevice &saida)
{
    QPdfWriter pdf(&saida);
    pdf.setResolution(1200);
    pdf.setTitle(documento.titulo());
    pdf.setCreator(QStringLiteral("KELPA ") + versaoPrograma());
    desenhar(documento, pdf);
}

bool Renderizador::gravarPdf(const DocumentoRelatorio &documento, const QString &arquivo, QString *erro)
{
    // An empty document is refused before the file is opened, so any existing file at that path is
    // left untouched.
    if (documento.vazio()) {
        if (erro)
            *erro = QStringLiteral("Não há páginas a gravar em %1.").arg(arquivo);
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed write
    // therefore never leaves a half-written PDF.
    QSaveFile destino(arquivo);
    if (!destino.open(QIODevice::WriteOnly)) {
        if (erro)
            *erro = QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(arquivo, destino.errorString());
        return false;
    }
    gravarPdf(documento, destino);
    if (!destino.commit()) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, destino.errorString());
        return false;
    }
    return true;
}

} // namespace kelpa
