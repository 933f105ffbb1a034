#pragma once

#include "plataforma/Moeda.h"
#include "relatorios/ListaValidacao.h"

#include <optional>

#include <QAbstractTableModel>

namespace kelpa {

// One list of the validation window: the period as people read it
// ("2º Trimestre de 2006"), the message, the quadro, and the two amounts the rule
// compared with their difference (when the run knows them), one finding a row.
class ModeloConstatacoes : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Coluna { ColunaPeriodo = 0, ColunaDescricao = 1, ColunaQuadro, ColunaValorQuadro, ColunaValorComparado,
                  ColunaDiferenca, TotalColunas };

    struct Valores {
        std::optional<Moeda> quadro;
        std::optional<Moeda> comparado;
    };

    explicit ModeloConstatacoes(QObject *parent = nullptr);

    // `valores` runs parallel to `lista` (missing entries: amounts unknown).
    void definir(const QList<ConstatacaoValidacao> &lista, const QList<Valores> &valores = {});
    const QList<ConstatacaoValidacao> &lista() const { return m_lista; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Messages break lines with a lone CR, as the message box shows them.
    static QString textoParaTela(const QString &mensagem);
    // "11" reads "Quadro 11", "09A" "Quadro 9A"; codes of no quadro read empty.
    static QString textoQuadro(const QString &codigo);

private:
    QList<ConstatacaoValidacao> m_lista;
    QList<Valores> m_valores;
};

} // namespace kelpa
