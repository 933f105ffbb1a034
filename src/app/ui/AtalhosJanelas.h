#pragma once

#include <QObject>

namespace kelpa {

// Keys every window of the program answers, whichever has the focus: F1 opens the
// manual at the page of the window at hand, Ctrl+P prints what the window shows
// (its "Imprimir" button, when it has one that can be used).
class AtalhosJanelas : public QObject
{
    Q_OBJECT

public:
    explicit AtalhosJanelas(QObject *parent = nullptr);
    // One filter for the whole application.
    static void instalar();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};

} // namespace kelpa
