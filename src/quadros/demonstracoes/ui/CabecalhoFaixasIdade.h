#pragma once

#include <QHeaderView>
#include <QStringList>

namespace kelpa {

// The row header of Quadro 15A: the age of each row ("a Vencer", "até 30" ... "+ de
// 365", "T O T A L") and, in a strip at its left beside the overdue rows, the two
// side captions "D  I  A  S " and "V E N C I D O S " with their letters stacked.
class CabecalhoFaixasIdade : public QHeaderView
{
    Q_OBJECT

public:
    explicit CabecalhoFaixasIdade(QWidget *parent = nullptr);

    static QStringList legendas();
    // The rows the side captions stand beside (the overdue ages).
    static constexpr int primeiraVencida = 1;
    static constexpr int ultimaVencida = 6;

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void paintEvent(QPaintEvent *evento) override;

private:
    int larguraFaixa() const;
};

} // namespace kelpa
