/*
 * Table models for the analysis window. ModeloSeries shows a quarterly series with one row per
 * quarter and, depending on its Conteudo, the main lines or the indicators as columns, with their
 * formulas as tooltips. ModeloComparacao shows a quarter comparison, with highlighted rows in bold
 * on a shaded background. Both models are filled only through definir, which resets them;
 * ModeloComparacao::setLimiar then re-highlights in place without a reset.
 */
#include "ModelosAnalise.h"

#include "plataforma/FormatoBR.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace kelpa {

ModeloSeries::ModeloSeries(Conteudo conteudo, QObject *parent)
    : QAbstractTableModel(parent)
    , m_conteudo(conteudo)
{
}

void ModeloSeries::definir(const SeriesTrimestrais &series)
{
    beginResetModel();
    m_series = series;
    endResetModel();
}

int ModeloSeries::rowCount(const QModelIndex &pai) const
{
    // Flat table: a valid parent has no child rows.
    return pai.isValid() ? 0 : static_cast<int>(m_series.pontos().size());
}

int ModeloSeries::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : (m_conteudo == Conteudo::Linhas ? kLinhasPrincipais : kIndicadores);
}

QVariant ModeloSeries::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid())
        return {};
    // The column index is cast directly to Linha or Indicador below, so columns follow those
    // enums' order from 0.
    const PontoTrimestre &p = m_series.pontos().at(indice.row());
    if (papel == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    if (papel == Qt::DisplayRole) {
        if (m_conteudo == Conteudo::Linhas)
            return p.valores.at(indice.column()).arredondadaEmCentavos().texto();
        const auto ind = static_cast<Indicador>(indice.column());
        return SeriesTrimestrais::textoIndicador(ind, p.indicador(ind));
    }
    // For a line, the tooltip shows how it is obtained in that quarter's own plan of accounts. For
    // an indicator, it shows the account formula of the plan up to 2006 or from 2007, chosen by
    // the quarter's date.
    if (papel == Qt::ToolTipRole) {
        const bool de2007 = DefinicaoLinha::planoDe2007(p.trimestre);
        if (m_conteudo == Conteudo::Linhas)
            return definicao(static_cast<Linha>(indice.column())).origem(p.trimestre).formula;
        return definicao(static_cast<Indicador>(indice.column())).formulaContas(de2007);
    }
    return {};
}

QVariant ModeloSeries::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (papel != Qt::DisplayRole)
        return {};
    if (orientacao == Qt::Vertical)
        return secao < m_series.pontos().size() ? SeriesTrimestrais::rotuloCurto(m_series.pontos().at(secao).trimestre) : QVariant();
    return m_conteudo == Conteudo::Linhas ? definicao(static_cast<Linha>(secao)).nome
                                          : definicao(static_cast<Indicador>(secao)).nome;
}

QColor ModeloComparacao::corDestaque()
{
    // Same RGB values as the printed report's highlight.
    return QColor(255, 236, 179);
}

ModeloComparacao::ModeloComparacao(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void ModeloComparacao::definir(const ComparacaoTrimestres &comparacao)
{
    beginResetModel();
    m_comparacao = comparacao;
    endResetModel();
}

void ModeloComparacao::setLimiar(double limiar)
{
    // Before any definir there is nothing to re-highlight.
    if (!m_comparacao)
        return;
    m_comparacao->setLimiar(limiar);
    // Only highlighting can change, so every cell is reported changed instead of resetting the
    // model. The guard avoids building index(-1, …) on an empty comparison.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, Colunas - 1));
}

const LinhaComparacao *ModeloComparacao::linha(int i) const
{
    // Returns null for a row outside the list or when there is no comparison; the window's
    // double-click handler relies on this.
    if (!m_comparacao || i < 0 || i >= m_comparacao->linhas().size())
        return nullptr;
    return &m_comparacao->linhas().at(i);
}

int ModeloComparacao::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() || !m_comparacao ? 0 : static_cast<int>(m_comparacao->linhas().size());
}

int ModeloComparacao::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : Colunas;
}

QVariant ModeloComparacao::data(const QModelIndex &indice, int papel) const
{
    const LinhaComparacao *l = indice.isValid() ? linha(indice.row()) : nullptr;
    if (!l)
        return {};
    const auto texto = [](const std::optional<Moeda> &m) { return m ? m->arredondadaEmCentavos().texto() : QString(); };
    switch (papel) {
    case Qt::DisplayRole:
        switch (indice.column()) {
        case ColQuadro:
            return l->quadro;
        case ColLinha:
            // Two spaces per level indent the description.
            return QString(2 * l->nivel, u' ') + l->descricao.trimmed();
        case ColAtual:
            return texto(l->atual);
        case ColReferencia:
            return texto(l->referencia);
        case ColVariacao:
            return l->atual && l->referencia ? l->variacao.arredondadaEmCentavos().texto() : QString();
        case ColPercentual:
            if (l->percentual)
                return FormatoBR::valor(*l->percentual, 1) + QStringLiteral(" %");
            return l->referencia && l->atual && !l->atual->zero() ? QStringLiteral("novo") : QString();
        }
        return {};
    case Qt::TextAlignmentRole:
        // Columns from ColAtual on hold values and are right-aligned.
        return QVariant::fromValue(indice.column() >= ColAtual ? Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter)
                                                               : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::BackgroundRole:
        return l->destacada ? QVariant(QBrush(corDestaque())) : QVariant();
    case Qt::FontRole:
        if (l->destacada) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::ToolTipRole:
        // A sign change is reported first; other highlighted lines get the threshold text.
        if (l->mudouSinal)
            return QStringLiteral("O valor trocou de sinal.");
        if (l->destacada)
            return QStringLiteral("A variação passa de %1 %.").arg(FormatoBR::valor(m_comparacao->limiar(), 0));
        return {};
    }
    return {};
}

QVariant ModeloComparacao::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (papel != Qt::DisplayRole || orientacao != Qt::Horizontal)
        return {};
    switch (secao) {
    case ColQuadro:
        return QStringLiteral("Quadro");
    case ColLinha:
        return QStringLiteral("Linha");
    case ColAtual:
        // Before any comparison the headers fall back to generic titles.
        return m_comparacao ? SeriesTrimestrais::rotuloCurto(m_comparacao->trimestre()) : QStringLiteral("Trimestre");
    case ColReferencia:
        return m_comparacao ? SeriesTrimestrais::rotuloCurto(m_comparacao->referencia()) : QStringLiteral("Referência");
    case ColVariacao:
        return QStringLiteral("Variação");
    case ColPercentual:
        return QStringLiteral("Variação %");
    }
    return {};
}

} // namespace kelpa
