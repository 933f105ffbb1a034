/*
 * Loads the quarter's linked assets and prints one grid row for each, closed by a bold total of
 * book values. The column header comes from cabecalhoColunas. Header and rows both build the same
 * grid from the width, so their columns match. Sponsorship is read before the quarter, so it is
 * set even when no quarter is found.
 */
#include "TqrpAtivosVinculados.h"

#include "GradeColunas.h"
#include "app/ServicosOperadora.h"
#include "plataforma/FormatoBR.h"
#include "plataforma/Moeda.h"

namespace kelpa {

namespace {

GradeColunas grade(double largura)
{
    return GradeColunas({{QStringLiteral("Custódia"), 1.1},
                         {QStringLiteral("Código"), 2.4},
                         {QStringLiteral("Quantidade"), 1.1, Qt::AlignRight},
                         {QStringLiteral("Preço Unitário"), 1.4, Qt::AlignRight},
                         {QStringLiteral("Valor Contábil"), 1.6, Qt::AlignRight},
                         {QStringLiteral("Rede Própria"), 1.1, Qt::AlignCenter}},
                        largura);
}

// An absent value prints as an empty cell, not as zero.
QString valor(const std::optional<double> &v)
{
    return v ? FormatoBR::valor(*v) : QString();
}

} // namespace

TqrpAtivosVinculados::TqrpAtivosVinculados()
    : TqrpModRelatorioTrimestre(QStringLiteral("Vigência :  "))
{
}

void TqrpAtivosVinculados::carregarDados(const QSqlDatabase &db)
{
    // The list is cleared first, so a reload that finds no valid quarter shows no rows from a
    // previous load.
    m_linhas.clear();
    m_patrocinada = ServicosOperadora(db, operadora()).AutogestaoPatrocinada();
    const QDate trimestre = definirTrimestre(db);
    if (!trimestre.isValid())
        return;
    m_linhas = AtivosVinculados(db, operadora(), trimestre).Lista();
}

Moeda TqrpAtivosVinculados::total() const
{
    Moeda soma;
    for (const AtivoVinculado &a : m_linhas)
        if (a.valorContabil)
            soma += Moeda::deReais(*a.valorContabil).arredondadaEmCentavos();
    return soma;
}

Banda TqrpAtivosVinculados::cabecalhoColunas(double largura) const
{
    return grade(largura).cabecalho();
}

QList<Banda> TqrpAtivosVinculados::corpo(double largura) const
{
    const GradeColunas g = grade(largura);
    QList<Banda> bandas;
    for (const AtivoVinculado &a : m_linhas) {
        bandas << g.linha({a.nomeCustodia, a.codigo, a.quantidade ? FormatoBR::inteiro(*a.quantidade) : QString(),
                           valor(a.precoUnitario), valor(a.valorContabil), a.textoRedePropria()});
    }
    // With no rows, no total band is added.
    if (bandas.isEmpty())
        return bandas;
    Banda somaGeral = g.linha({QStringLiteral("TOTAL"), QString(), QString(), QString(), total().texto()},
                              TipoBanda::Resumo, EstiloTexto::forte());
    // A 0.3 mm rule just inside the top of the total band, across the full width, separates it
    // from the rows.
    somaGeral.linha(QLineF(0, 0.1, largura, 0.1), 0.3);
    bandas << somaGeral;
    return bandas;
}

} // namespace kelpa
