/*
 * Lists the operator's properties. carregarDados reads the whole register through Imoveis and
 * clears the validity label; corpo lays each property out as a row of nine columns, followed by a
 * sub-detail band that carries its address.
 */
#include "TqrpImoveis.h"

#include "GradeColunas.h"

#include "plataforma/FormatoBR.h"

namespace kelpa {

void TqrpImoveis::carregarDados(const QSqlDatabase &db)
{
    m_imoveis = Imoveis(db, operadora()).Lista();
    // The register has no periods: there is no validity to print.
    setVigencia(QString());
}

QList<Banda> TqrpImoveis::corpo(double largura) const
{
    const GradeColunas g({{QStringLiteral("Sequência"), 1.1},
                          {QStringLiteral("RGI"), 1.0},
                          {QStringLiteral("Cartório"), 1.6},
                          {QStringLiteral("Área (m²)"), 0.9, Qt::AlignRight},
                          {QStringLiteral("Código e Nome do Bem"), 2.4},
                          {QStringLiteral("Aquisição"), 0.9, Qt::AlignHCenter},
                          {QStringLiteral("Venda"), 0.9, Qt::AlignHCenter},
                          {QStringLiteral("Últ. Avaliação"), 0.9, Qt::AlignHCenter},
                          {QStringLiteral("Rede Própria"), 0.8, Qt::AlignHCenter}},
                         largura);
    const EstiloTexto endereco{7.5, false, false, QColor(60, 60, 60)};
    // The column captions are the body's first band rather than a column-header band.
    QList<Banda> bandas{g.cabecalho()};
    for (const Imovel &i : m_imoveis) {
        // Missing values print blank: a property with no area or no asset code leaves that cell
        // empty.
        bandas << g.linha({i.sequencia, i.rgi, i.cartorio, i.area ? FormatoBR::valor(*i.area) : QString(),
                           i.bem.isEmpty() ? QString() : BensOperadora::textoTipoBem(i.bem, i.nomeBem), FormatoBR::data(i.aquisicao),
                           FormatoBR::data(i.venda), FormatoBR::data(i.ultimaAvaliacao),
                           i.redePropria ? QStringLiteral("Sim") : QStringLiteral("Não")});
        // The address continues the property's row, in its colour.
        QStringList partes;
        // Only non-empty parts are joined with ", "; a property that has none still prints
        // "Endereço: ".
        if (!i.endereco.isEmpty())
            partes << i.endereco;
        if (!i.bairro.isEmpty())
            partes << i.bairro;
        if (!i.municipio.nome.isEmpty())
            partes << (i.municipio.uf.isEmpty() ? i.municipio.nome : i.municipio.nome + QStringLiteral(" - ") + i.municipio.uf);
        // Only an eight-character CEP is printed, masked: "12345678" becomes "CEP 12345-678"; a
        // CEP of any other length is left out.
        if (i.cep.size() == 8)
            partes << QStringLiteral("CEP ") + i.cep.left(5) + QLatin1Char('-') + i.cep.mid(5);
        Banda b(TipoBanda::SubDetalhe);
        // The address runs across the grid from column index 1 to the last column, leaving the
        // first column empty.
        b.texto(g.intervalo(1, g.quantidade() - 1, 0.2), QStringLiteral("Endereço: ") + partes.join(QStringLiteral(", ")),
                Qt::AlignLeft | Qt::AlignTop, endereco);
        // One grid row high, the same as the property's row.
        b.setAltura(GradeColunas::alturaLinha);
        bandas << b;
    }
    return bandas;
}

} // namespace kelpa
