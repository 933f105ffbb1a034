/*
 * Adds F1 and Print to every window through a single event filter installed on the application.
 * The filter sees key presses on any widget before that widget handles them, works out the
 * receiver's top-level window, and either opens the manual or clicks that window's print button.
 */
#include "AtalhosJanelas.h"

#include "AjudaJanela.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace kelpa {

AtalhosJanelas::AtalhosJanelas(QObject *parent)
    : QObject(parent)
{
}

void AtalhosJanelas::instalar()
{
    // The static pointer makes repeated calls harmless. Parenting the filter to qApp keeps it
    // alive for the whole run.
    static AtalhosJanelas *filtro = nullptr;
    if (filtro)
        return;
    filtro = new AtalhosJanelas(qApp);
    qApp->installEventFilter(filtro);
}

bool AtalhosJanelas::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress || !objeto->isWidgetType())
        return QObject::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    QWidget *janela = static_cast<QWidget *>(objeto)->window();
    // The manual's own window does not send anyone to the manual again.
    if (!janela || janela->objectName() == QLatin1String("frmAjuda"))
        return QObject::eventFilter(objeto, evento);
    // Only a bare F1 counts; Shift+F1 and other combinations pass on to the widget.
    if (tecla->key() == Qt::Key_F1 && tecla->modifiers() == Qt::NoModifier) {
        AjudaJanela::mostrar(AjudaJanela::paginaDe(janela), janela);
        return true;
    }
    if (tecla->matches(QKeySequence::Print)) {
        // The first matching button that is visible and enabled gets clicked. If there is none,
        // the key goes on as usual.
        for (auto *botao : janela->findChildren<QPushButton *>(QStringLiteral("btnImprimir"))) {
            if (botao->isVisibleTo(janela) && botao->isEnabled()) {
                botao->click();
                return true;
            }
        }
    }
    return QObject::eventFilter(objeto, evento);
}

} // namespace kelpa
