/*
 * Base of the amount grids. It keeps, per row and column, the text of refused amounts, and gives
 * the defaults that subclasses override: no preview, negatives allowed, 22 characters.
 */
#include "ModeloValores.h"

namespace kelpa {

ModeloValores::ModeloValores(QObject *parent)
    : QAbstractTableModel(parent)
{
    // Any model reset clears the refused texts, since the reset brings new figures.
    connect(this, &QAbstractItemModel::modelReset, this, [this] { m_recusados.clear(); });
}

void ModeloValores::descartarRecusados()
{
    // The keys are taken before clearing, so each of those cells can still be repainted.
    const QList<QPair<int, int>> celulas = m_recusados.keys();
    m_recusados.clear();
    for (const auto &[linha, coluna] : celulas)
        emit dataChanged(index(linha, coluna), index(linha, coluna));
}

void ModeloValores::guardarRecusado(const QModelIndex &indice, const QString &texto)
{
    m_recusados.insert({indice.row(), indice.column()}, texto);
    emit dataChanged(indice, indice);
}

void ModeloValores::esquecerRecusado(const QModelIndex &indice)
{
    m_recusados.remove({indice.row(), indice.column()});
}

std::optional<QString> ModeloValores::textoRecusado(const QModelIndex &indice) const
{
    const auto recusado = m_recusados.constFind({indice.row(), indice.column()});
    if (recusado == m_recusados.cend())
        return std::nullopt;
    return *recusado;
}

QString ModeloValores::previa(const QModelIndex &, const QString &)
{
    return {};
}

void ModeloValores::encerrarPrevia()
{
}

bool ModeloValores::aceitaNegativo(const QModelIndex &) const
{
    return true;
}

int ModeloValores::tamanhoMaximo(const QModelIndex &) const
{
    // Fourteen integer digits with their grouping, a sign and the cents.
    return 22;
}

void ModeloValores::atualizarTudo()
{
    // An empty model has no valid corner index, so nothing is emitted.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ModeloValores::setHabilitado(bool habilita)
{
    m_habilitado = habilita;
    atualizarTudo();
}

QFont ModeloValores::fonteTotal()
{
    QFont f;
    f.setBold(true);
    return f;
}

QString ModeloValores::textoDica(QString dica)
{
    // CR-LF pairs are replaced first so each pair becomes a single break; lone CRs are replaced
    // after.
    return dica.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').trimmed();
}

} // namespace kelpa
