#pragma once

#include <QDate>
#include <QString>

namespace kelpa {

// Where a finding leads: the quadro the main window opens (its action's number and,
// for the statements, the account kind) and the period to show.
struct DestinoConstatacao {
    int numero = 0;     // 0: the finding names no quadro that can be opened
    QString tipoConta;  // "A", "P", "R" for Quadros 11 to 13
    QDate periodo;      // first day of the quarter; null for a registration fact

    bool valido() const { return numero > 0; }

    // `quadro` is the finding's quadro code ("01", "11", "15A"...), `dePeri` its period text ("20062").
    static DestinoConstatacao de(const QString &quadro, const QString &dePeri);
    // "20062" is the quarter starting on 1 April 2006; anything else is no period.
    static QDate periodoDe(const QString &dePeri);
};

} // namespace kelpa
