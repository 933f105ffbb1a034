/*
 * Shows the items of one kind (m_tipo) from a DespesasComercializacao as a two-column table:
 * description and amount. The model keeps only a pointer to the data and, on setDados, a list of
 * item codes in order. Each row maps to a code, and every read goes back to the data by that code.
 * Typed amounts go through informarDigitado. A conflict keeps the refused text on screen and emits
 * conflito; a database error emits falhou. Success refreshes the row and emits alterado only when
 * the stored value really changed. The amount being typed is kept as a preview and announced
 * through previaMudou.
 */
#include "ModeloDespesasComercializacao.h"

#include "app/banco/ErroBanco.h"
#include "plataforma/Erro.h"
#include "quadros/base/ui/DelegadoGrade.h"

#include <QColor>

namespace kelpa {

ModeloDespesasComercializacao::ModeloDespesasComercializacao(QChar tipo, QObject *parent)
    : ModeloValores(parent)
    , m_tipo(tipo)
{
}

void ModeloDespesasComercializacao::setDados(DespesasComercializacao *dados)
{
    // The reset comes before the pointer swap so that views drop their indexes into the old rows.
    // The preview is dropped too, because it names a code of the old data.
    beginResetModel();
    m_dados = dados;
    m_previa.reset();
    // Rows follow the order of itens(m_tipo) at this moment. Null data leaves zero rows.
    m_codigos.clear();
    if (m_dados)
        for (const ItemDespesaComerc &i : m_dados->itens(m_tipo))
            m_codigos << i.codigo;
    endResetModel();
}

QModelIndex ModeloDespesasComercializacao::indiceDe(const QString &codigo) const
{
    // indexOf gives -1 for an unknown code, which yields an invalid index. A known code points at
    // the amount column, the only one that can be chosen.
    const qsizetype linha = m_codigos.indexOf(codigo);
    return linha < 0 ? QModelIndex() : index(static_cast<int>(linha), Valor);
}

const ItemDespesaComerc *ModeloDespesasComercializacao::itemDa(int linha) const
{
    // A row out of range, or no data at all, gives null. data, setData and previa then treat that
    // row as empty.
    return m_dados && linha >= 0 && linha < m_codigos.size() ? m_dados->item(m_codigos.at(linha)) : nullptr;
}

int ModeloDespesasComercializacao::rowCount(const QModelIndex &pai) const
{
    // A flat table: no valid parent has children.
    return pai.isValid() ? 0 : static_cast<int>(m_codigos.size());
}

int ModeloDespesasComercializacao::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : Colunas;
}

QVariant ModeloDespesasComercializacao::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || !checkIndex(indice))
        return {};
    const ItemDespesaComerc *item = itemDa(indice.row());
    if (!item)
        return {};
    const bool valor = indice.column() == Valor;
    switch (papel) {
    case Qt::DisplayRole:
        // A text refused by a conflict and stored with guardarRecusado wins over the stored amount
        // in both display and edit, so the user still sees what was refused.
        if (const auto recusado = valor ? textoRecusado(indice) : std::nullopt)
            return *recusado;
        // An amount nobody typed yet shows, and counts, as zero.
        return valor ? item->valorOuZero().texto() : item->descricao;
    case Qt::EditRole:
        if (const auto recusado = valor ? textoRecusado(indice) : std::nullopt)
            return *recusado;
        // The edit role gives the amount without digit grouping; that is the text the editor
        // starts from.
        return valor ? item->valorOuZero().textoSemAgrupamento() : item->descricao;
    case Qt::ToolTipRole:
        // Only the description cell has a tooltip, and a blank hint gives none.
        return !valor && !item->dica.trimmed().isEmpty() ? QVariant(textoDica(item->dica)) : QVariant();
    case Qt::ForegroundRole:
        return valor && item->valorOuZero().negativo() ? QVariant(QColor(Qt::red)) : QVariant();
    case Qt::TextAlignmentRole:
        return valor ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    // Both cells report the item's transmission state to the grid delegate.
    case DelegadoGrade::PapelEstadoTransmissao:
        return item->estadoTransmissao;
    default:
        return {};
    }
}

Qt::ItemFlags ModeloDespesasComercializacao::flags(const QModelIndex &indice) const
{
    // With no data every cell has no flags, so the grid shows nothing as enabled.
    if (!indice.isValid() || !checkIndex(indice) || !m_dados)
        return Qt::NoItemFlags;
    // Only the amount can be chosen; it takes typing while the grid is open.
    if (indice.column() != Valor)
        return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Amounts take typing only while the model is enabled.
    if (habilitado())
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ModeloDespesasComercializacao::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    return secao == Descricao ? QStringLiteral("Despesa") : QStringLiteral("Valor (R$)");
}

bool ModeloDespesasComercializacao::setData(const QModelIndex &indice, const QVariant &valor, int papel)
{
    const ItemDespesaComerc *item = itemDa(indice.row());
    // Other roles, unknown rows and cells that are not editable are refused. The flags check means
    // a call from code also respects habilitado().
    if (papel != Qt::EditRole || !item || !(flags(indice) & Qt::ItemIsEditable))
        return false;
    const QString codigo = item->codigo;
    // A copy of the old value, taken before the write, so that the comparison below can see it.
    const std::optional<Moeda> antes = item->valor;
    try {
        m_dados->informarDigitado(codigo, valor.toString());
    } catch (const ErroConflito &e) {
        // Nothing was written, but what the user typed stays on screen until the
        // quadro is read again.
        guardarRecusado(indice, valor.toString());
        emit conflito(e.mensagem(), e.detalhe());
        return false;
    } catch (const ErroBanco &e) {
        emit falhou(e.textoCompleto());
        return false;
    }
    // The stored amount now stands, so any earlier refused text and the preview are cleared.
    esquecerRecusado(indice);
    encerrarPrevia();
    emit dataChanged(index(indice.row(), 0), index(indice.row(), Colunas - 1));
    // The item is read again by code after the write. Retyping the same amount (10,00 over 10,00)
    // emits no alterado.
    const ItemDespesaComerc *depois = m_dados->item(codigo);
    if (depois && depois->valor != antes)
        emit alterado();
    return true;
}

QString ModeloDespesasComercializacao::previa(const QModelIndex &indice, const QString &texto)
{
    const ItemDespesaComerc *item = itemDa(indice.row());
    if (!item || !(flags(indice) & Qt::ItemIsEditable))
        return {};
    // Only an editable cell can set a preview. The trimmed text is parsed with lerDigitado, and
    // the method always returns an empty string.
    m_previa = Previa{item->codigo, Moeda::lerDigitado(texto.trimmed())};
    emit previaMudou();
    return {};
}

void ModeloDespesasComercializacao::encerrarPrevia()
{
    // With no preview nothing is emitted, so listeners are not woken for nothing.
    if (!m_previa)
        return;
    m_previa.reset();
    emit previaMudou();
}

} // namespace kelpa
