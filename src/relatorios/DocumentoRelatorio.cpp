/*
 * Turns a list of reports into placed pages. paginar runs one Paginador per report over a shared
 * page list, so each report starts a new page and page indices run through the document. The
 * Paginador measures the bands and stacks the body under the page header and column header. It
 * opens a page when a band would cross the footer's top, and it repeats an open group header. It
 * shades detail rows and, at the end, puts the footer on each of its pages.
 */
#include "DocumentoRelatorio.h"

#include "MedidorTexto.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kelpa {

namespace {

// Millimetres of slack, so rounding in the measures does not push a band that just fits onto a new
// page.
constexpr double tolerancia = 0.01;

// Places the bands of one report on pages appended to `paginas`.
class Paginador
{
public:
    Paginador(const Relatorio &relatorio, qsizetype indice, QList<PaginaRelatorio> &paginas, const MedidorTexto &medidor)
        : m_relatorio(relatorio)
        , m_indice(indice)
        , m_paginas(paginas)
        , m_cabecalho(relatorio.cabecalhoPagina)
        , m_colunas(relatorio.cabecalhoColunas)
        , m_rodape(relatorio.rodapePagina)
    {
        medidor.ajustar(m_cabecalho);
        medidor.ajustar(m_colunas);
        medidor.ajustar(m_rodape);
        m_topoCorpo = m_cabecalho.altura() + m_colunas.altura();
        // Example: usable height 270, header 20, column header 6 and footer 10 leave the body from
        // 26 down to 260.
        m_limite = relatorio.pagina.alturaUtil() - m_rodape.altura();
    }

    void executar(const MedidorTexto &medidor)
    {
        // A copy, so measuring grows band heights without touching the caller's report.
        QList<Banda> corpo = m_relatorio.corpo;
        for (Banda &b : corpo)
            medidor.ajustar(b);

        const qsizetype primeira = m_paginas.size();
        // Every report gets at least one page, even with no body bands.
        novaPagina();
        bool escura = false;
        QColor corDoDetalhe;
        std::optional<Banda> grupoAberto;

        for (qsizetype i = 0; i < corpo.size(); ++i) {
            Banda banda = corpo.at(i);
            // Only when the page has content, so a break on the first band leaves no blank page.
            if (banda.temQuebraAntes() && m_temConteudo)
                novaPagina();

            double necessario = banda.altura();
            // A group header never ends a page: it goes with the row it introduces.
            if (banda.tipo() == TipoBanda::CabecalhoGrupo && i + 1 < corpo.size())
                necessario += corpo.at(i + 1).altura();
            // A band that does not fit on an empty page is placed anyway and runs past the limit,
            // so no endless run of new pages begins.
            if (m_y + necessario > m_limite + tolerancia && m_temConteudo) {
                novaPagina();
                const bool continuaGrupo = banda.tipo() == TipoBanda::Detalhe || banda.tipo() == TipoBanda::SubDetalhe
                                           || banda.tipo() == TipoBanda::RodapeGrupo;
                // The saved header goes before a band that continues its group; a new header, a
                // summary or a title gets no repeat.
                if (grupoAberto && continuaGrupo)
                    colocar(*grupoAberto);
            }

            switch (banda.tipo()) {
            case TipoBanda::CabecalhoGrupo:
                // Any new header closes the previous group, and it is kept only when marked to
                // repeat.
                grupoAberto.reset();
                if (banda.repeteNaQuebra())
                    grupoAberto = banda;
                break;
            case TipoBanda::RodapeGrupo:
            case TipoBanda::Resumo:
                grupoAberto.reset();
                break;
            case TipoBanda::Detalhe:
                // Rows with their own colour neither take nor toggle the shading. Otherwise the
                // first row is white, the second gets corSombreado, the third is white again.
                if (m_relatorio.sombreado && !banda.corFundo().isValid()) {
                    banda.fundo(escura ? corSombreado() : QColor(Qt::white));
                    escura = !escura;
                }
                // Kept even when invalid, so a sub-detail that follows then stays uncoloured.
                corDoDetalhe = banda.corFundo();
                break;
            case TipoBanda::SubDetalhe:
                if (!banda.corFundo().isValid() && corDoDetalhe.isValid())
                    banda.fundo(corDoDetalhe);
                break;
            case TipoBanda::Titulo:
                break;
            }
            colocar(banda);
        }

        // The footer goes at the foot of every page of the report.
        for (qsizetype p = primeira; p < m_paginas.size(); ++p)
            if (!m_rodape.vazia())
                m_paginas[p].bandas.append({m_rodape, m_limite});
    }

private:
    void novaPagina()
    {
        PaginaRelatorio pagina;
        pagina.relatorio = m_indice;
        pagina.formato = m_relatorio.pagina;
        if (!m_cabecalho.vazia())
            pagina.bandas.append({m_cabecalho, 0});
        if (!m_colunas.vazia())
            pagina.bandas.append({m_colunas, m_cabecalho.altura()});
        m_paginas.append(pagina);
        m_y = m_topoCorpo;
        m_temConteudo = false;
    }

    void colocar(const Banda &banda)
    {
        m_paginas.last().bandas.append({banda, m_y});
        m_y += banda.altura();
        m_temConteudo = true;
    }

    const Relatorio &m_relatorio;
    qsizetype m_indice;
    QList<PaginaRelatorio> &m_paginas;
    Banda m_cabecalho;
    Banda m_colunas;
    Banda m_rodape;
    double m_topoCorpo = 0;
    double m_limite = 0;
    double m_y = 0;
    bool m_temConteudo = false;
};

} // namespace

DocumentoRelatorio DocumentoRelatorio::paginar(const QList<Relatorio> &relatorios, const QString &titulo)
{
    DocumentoRelatorio documento;
    // An empty title takes the first report's title.
    documento.m_titulo = titulo.isEmpty() && !relatorios.isEmpty() ? relatorios.first().titulo : titulo;
    const MedidorTexto medidor;
    for (qsizetype i = 0; i < relatorios.size(); ++i) {
        Paginador paginador(relatorios.at(i), i, documento.m_paginas, medidor);
        paginador.executar(medidor);
    }
    return documento;
}

QList<qsizetype> DocumentoRelatorio::iniciosDosRelatorios() const
{
    QList<qsizetype> inicios;
    // A report's first page is where the report index differs from the page before.
    for (qsizetype i = 0; i < m_paginas.size(); ++i)
        if (i == 0 || m_paginas.at(i).relatorio != m_paginas.at(i - 1).relatorio)
            inicios << i;
    return inicios;
}

QStringList DocumentoRelatorio::textosDaPagina(qsizetype indice) const
{
    struct Posicionado {
        double y;
        double x;
        QString texto;
    };
    QList<Posicionado> itens;
    // Texts are collected at their top on the page, and page marks are filled with the 1-based
    // page and the document's total.
    for (const BandaPosicionada &b : m_paginas.at(indice).bandas)
        for (const ItemTexto &t : b.banda.textos())
            if (!t.texto.isEmpty())
                itens.append({b.y + t.caixa.top(), t.caixa.left(),
                              t.numeracao ? numerar(t.texto, indice + 1, totalPaginas()) : t.texto});
    std::stable_sort(itens.begin(), itens.end(), [](const Posicionado &a, const Posicionado &b) {
        // Tops within 0.01 mm count as one row, read left to right.
        return a.y < b.y - tolerancia || (std::abs(a.y - b.y) <= tolerancia && a.x < b.x);
    });
    QStringList textos;
    for (const Posicionado &p : itens)
        textos << p.texto;
    return textos;
}

QString DocumentoRelatorio::numerar(const QString &modelo, qsizetype pagina, qsizetype total)
{
    QString texto = modelo;
    // At least three digits: page 7 gives 007, while page 1234 stays 1234.
    texto.replace(QStringLiteral("{pagina3}"), QStringLiteral("%1").arg(pagina, 3, 10, QLatin1Char('0')));
    texto.replace(QStringLiteral("{pagina}"), QString::number(pagina));
    texto.replace(QStringLiteral("{paginas}"), QString::number(total));
    return texto;
}

} // namespace kelpa
