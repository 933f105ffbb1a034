/*
 * Collects the texts, rules and rectangles of one printed strip through builders that each return
 * the band, so calls chain. Every item added raises the band's height to reach the item's lowest
 * point, and the height given to the constructor stays as the minimum.
 */
#include "Banda.h"

#include <algorithm>

namespace kelpa {

Banda::Banda(TipoBanda tipo, double altura)
    : m_tipo(tipo)
    , m_altura(altura)
{
}

Banda &Banda::texto(const QRectF &caixa, const QString &texto, Qt::Alignment alinhamento, const EstiloTexto &estilo)
{
    // A plain text wraps and carries no page marks; rotulo and numeracao differ from it only in
    // these two flags.
    m_textos.append({caixa, texto, alinhamento, estilo, true, false});
    // The height only grows: a band 5 tall given a box at y 2 with height 4.4 becomes 6.4; a box
    // ending at 3 leaves it at 5.
    m_altura = std::max(m_altura, caixa.bottom());
    return *this;
}

Banda &Banda::rotulo(const QRectF &caixa, const QString &texto, Qt::Alignment alinhamento, const EstiloTexto &estilo)
{
    m_textos.append({caixa, texto, alinhamento, estilo, false, false});
    m_altura = std::max(m_altura, caixa.bottom());
    return *this;
}

Banda &Banda::numeracao(const QRectF &caixa, const QString &modelo, Qt::Alignment alinhamento, const EstiloTexto &estilo)
{
    m_textos.append({caixa, modelo, alinhamento, estilo, false, true});
    m_altura = std::max(m_altura, caixa.bottom());
    return *this;
}

Banda &Banda::linha(const QLineF &l, double espessura, const QColor &cor)
{
    m_linhas.append({l, espessura, cor});
    // Half the thickness lies below the line, so a rule at y 6.8 that is 0.3 thick reaches 6.95.
    m_altura = std::max({m_altura, l.y1() + espessura / 2, l.y2() + espessura / 2});
    return *this;
}

Banda &Banda::retangulo(const QRectF &caixa, const QColor &preenchimento, const QColor &borda, double espessura)
{
    m_retangulos.append({caixa, preenchimento, borda, espessura});
    m_altura = std::max(m_altura, caixa.bottom());
    return *this;
}

Banda &Banda::fundo(const QColor &cor)
{
    m_fundo = cor;
    return *this;
}

Banda &Banda::quebraPaginaAntes(bool quebra)
{
    m_quebraAntes = quebra;
    return *this;
}

Banda &Banda::repetirNaQuebra(bool repetir)
{
    m_repetir = repetir;
    return *this;
}

QStringList Banda::textosVisiveis() const
{
    QStringList lista;
    for (const ItemTexto &t : m_textos)
        if (!t.texto.isEmpty())
            lista << t.texto;
    return lista;
}

} // namespace kelpa
