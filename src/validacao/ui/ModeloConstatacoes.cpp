/*
 * Holds one list of stored findings and a parallel list of amounts, and serves each finding as a
 * six-column row: period, message, quadro label, the quadro amount, the compared amount and their
 * difference. definir swaps both lists inside one model reset, so attached views redraw from
 * scratch. data reads the finding and its amounts at the same row, relying on definir having
 * padded the amounts to the length of the list.
 */
#include "ModeloConstatacoes.h"

namespace kelpa {

ModeloConstatacoes::ModeloConstatacoes(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void ModeloConstatacoes::definir(const QList<ConstatacaoValidacao> &lista, const QList<Valores> &valores)
{
    beginResetModel();
    m_lista = lista;
    m_valores = valores;
    // Pads with empty Valores when fewer amounts are given and drops any extra ones, so
    // m_valores.at(row) in data always has an entry: 5 findings with the default {} give 5 rows
    // with no amounts.
    m_valores.resize(m_lista.size());
    endResetModel();
}

int ModeloConstatacoes::rowCount(const QModelIndex &parent) const
{
    // A flat table: indexes under a row have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_lista.size());
}

int ModeloConstatacoes::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : TotalColunas;
}

QString ModeloConstatacoes::textoParaTela(const QString &mensagem)
{
    QString texto = mensagem;
    // CRLF pairs are turned into LF first and only then lone CRs; the other order would turn
    // "\r\n" into two breaks. For example, "a\r\nb\rc" becomes "a\nb\nc".
    return texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

QVariant ModeloConstatacoes::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lista.size())
        return {};
    const ConstatacaoValidacao &c = m_lista.at(index.row());
    const Valores &v = m_valores.at(index.row());
    // The quadro amount, compared amount and difference columns align right like numbers; period,
    // message and quadro align left.
    const bool valor = index.column() >= ColunaValorQuadro;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case ColunaPeriodo:
            return ListaValidacao::textoPeriodo(c.periodo);
        case ColunaDescricao:
            return textoParaTela(c.mensagem);
        case ColunaQuadro:
            return textoQuadro(c.quadro);
        case ColunaValorQuadro:
            return v.quadro ? v.quadro->texto() : QString();
        case ColunaValorComparado:
            return v.comparado ? v.comparado->texto() : QString();
        case ColunaDiferenca:
            // Shown only when both amounts are known, as quadro minus compared.
            return v.quadro && v.comparado ? (*v.quadro - *v.comparado).texto() : QString();
        default:
            return {};
        }
    case Qt::ToolTipRole:
        if (index.column() == ColunaDescricao)
            return textoParaTela(c.mensagem);
        return index.column() == ColunaQuadro ? QStringLiteral("Dois cliques ou Enter abrem o quadro neste período.") : QVariant();
    case Qt::TextAlignmentRole:
        // Every cell is top-aligned, so short columns line up with the first line of a tall
        // wrapped message.
        return QVariant::fromValue(Qt::Alignment((valor ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop));
    default:
        return {};
    }
}

QVariant ModeloConstatacoes::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The vertical header and roles other than display keep the base class behaviour.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case ColunaPeriodo:
        return QStringLiteral("Inconsistência");
    case ColunaDescricao:
        return QStringLiteral("Descrição");
    case ColunaQuadro:
        return QStringLiteral("Quadro");
    case ColunaValorQuadro:
        return QStringLiteral("Valor no quadro");
    case ColunaValorComparado:
        return QStringLiteral("Valor comparado");
    case ColunaDiferenca:
        return QStringLiteral("Diferença");
    default:
        return {};
    }
}

QString ModeloConstatacoes::textoQuadro(const QString &codigo)
{
    QString texto = codigo.trimmed();
    // "-1" marks the chart-of-accounts finding, which names no quadro.
    if (texto.isEmpty() || texto.startsWith(u'-') || texto == QLatin1String("0"))
        return {};
    // Leading zeros are dropped only while a digit follows: "011" becomes "11", while "0A" stays
    // as it is because 'A' is no digit.
    while (texto.size() > 1 && texto.startsWith(u'0') && texto.at(1).isDigit())
        texto.remove(0, 1);
    return QStringLiteral("Quadro %1").arg(texto);
}

} // namespace kelpa
