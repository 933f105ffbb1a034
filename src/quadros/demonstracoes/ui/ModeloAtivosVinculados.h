#pragma once

#include "quadros/demonstracoes/AtivosVinculados.h"

#include <QAbstractTableModel>

namespace kelpa {

// The rows of Quadro 14A as its list shows them, read only: custody, code, quantity
// (whole units), unit price and book value with two decimals, and the hidden
// own-network column. Rows are coloured by their transmission state.
class ModeloAtivosVinculados : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Coluna { Custodia, Codigo, Quantidade, PrecoUnitario, ValorContabil, RedePropria, Colunas };

    using QAbstractTableModel::QAbstractTableModel;

    void setLinhas(QList<AtivoVinculado> linhas);
    const QList<AtivoVinculado> &linhas() const { return m_linhas; }
    const AtivoVinculado *linha(int i) const { return i >= 0 && i < m_linhas.size() ? &m_linhas.at(i) : nullptr; }

    // How the list and the detail box write a row's figures.
    static QString textoQuantidade(const AtivoVinculado &a);
    static QString textoPrecoUnitario(const AtivoVinculado &a);
    static QString textoValorContabil(const AtivoVinculado &a);

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    QList<AtivoVinculado> m_linhas;
};

} // namespace kelpa
