/*
 * Presents a list of AtivoVinculado as a read-only table of six columns. setLinhas replaces the
 * whole list with a model reset. data gives the same text for display and tooltip, aligns the
 * three numeric columns right, and passes each row's transmission state for the grid delegate to
 * colour.
 */
#include "ModeloAtivosVinculados.h"

#include "plataforma/FormatoBR.h"
#include "quadros/base/ui/DelegadoGrade.h"

namespace kelpa {

void ModeloAtivosVinculados::setLinhas(QList<AtivoVinculado> linhas)
{
    beginResetModel();
    m_linhas = std::move(linhas);
    endResetModel();
}

QString ModeloAtivosVinculados::textoQuantidade(const AtivoVinculado &a)
{
    // A missing figure shows as empty text rather than zero, here and in the two methods below.
    return a.quantidade ? FormatoBR::inteiro(*a.quantidade) : QString();
}

QString ModeloAtivosVinculados::textoPrecoUnitario(const AtivoVinculado &a)
{
    return a.precoUnitario ? FormatoBR::valor(*a.precoUnitario) : QString();
}

QString ModeloAtivosVinculados::textoValorContabil(const AtivoVinculado &a)
{
    return a.valorContabil ? FormatoBR::valor(*a.valorContabil) : QString();
}

int ModeloAtivosVinculados::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : static_cast<int>(m_linhas.size());
}

int ModeloAtivosVinculados::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : Colunas;
}

QVariant ModeloAtivosVinculados::data(const QModelIndex &indice, int papel) const
{
    const AtivoVinculado *a = indice.isValid() ? linha(indice.row()) : nullptr;
    // linha() returns null outside the list, so a stale row gives no data.
    if (!a || indice.column() >= Colunas)
        return {};
    switch (papel) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        switch (indice.column()) {
        case Custodia:
            return a->nomeCustodia;
        case Codigo:
            return a->codigo;
        case Quantidade:
            return textoQuantidade(*a);
        case PrecoUnitario:
            return textoPrecoUnitario(*a);
        case ValorContabil:
            return textoValorContabil(*a);
        case RedePropria:
            return a->textoRedePropria();
        default:
            return {};
        }
    case Qt::TextAlignmentRole:
        // The range test relies on Quantidade, PrecoUnitario and ValorContabil being consecutive
        // in Coluna.
        if (indice.column() >= Quantidade && indice.column() <= ValorContabil)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case DelegadoGrade::PapelEstadoTransmissao:
        return a->estadoTransmissao;
    default:
        return {};
    }
}

QVariant ModeloAtivosVinculados::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= Colunas)
        return {};
    if (papel == Qt::TextAlignmentRole)
        return QVariant::fromValue((secao >= Quantidade && secao <= ValorContabil ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (papel != Qt::DisplayRole)
        return {};
    // Titles follow Coluna's order. The range check above keeps secao within the six entries, and
    // fromUtf8 keeps the accented letters.
    static const char *const titulos[] = {"Custódia", "Código", "Qtde.", "Preço Unitário", "Valor Contábil", "R.Própria"};
    return QString::fromUtf8(titulos[secao]);
}

} // namespace kelpa
