#pragma once

#include "analise/ComparacaoTrimestres.h"
#include "analise/SeriesTrimestrais.h"

#include <QAbstractTableModel>

namespace kelpa {

// The quarters as rows; the main lines (or the indicators) as columns.
class ModeloSeries : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class Conteudo { Linhas, Indicadores };
    explicit ModeloSeries(Conteudo conteudo, QObject *parent = nullptr);
    void definir(const SeriesTrimestrais &series);

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    Conteudo m_conteudo;
    SeriesTrimestrais m_series;
};

// The compared lines: quadro, line, both values, the change and the change in %;
// highlighted lines on a yellow background and in bold.
class ModeloComparacao : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Coluna { ColQuadro, ColLinha, ColAtual, ColReferencia, ColVariacao, ColPercentual, Colunas };
    static QColor corDestaque();

    explicit ModeloComparacao(QObject *parent = nullptr);
    void definir(const ComparacaoTrimestres &comparacao);
    void setLimiar(double limiar);
    const LinhaComparacao *linha(int i) const;

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    std::optional<ComparacaoTrimestres> m_comparacao;
};

} // namespace kelpa
