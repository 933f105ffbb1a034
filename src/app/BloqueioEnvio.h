#pragma once

#include <QDate>
#include <QString>

namespace kelpa {

// Which validation findings keep the data from being sent: those from the first
// quarter of 2005 on, and those of no single period. Earlier quarters only give
// notices. The gate, the findings and their printed lists all ask here.
class BloqueioEnvio
{
public:
    // The first quarter whose findings block sending.
    static QDate inicio() { return QDate(2005, 1, 1); }
    // A finding's quarter (null when it has none) blocks sending.
    static bool periodoBloqueia(const QDate &periodo) { return !periodo.isValid() || periodo >= inicio(); }
    // The same for the stored period text (DE_PERI, "20062"): blank blocks, a text
    // that is no number counts as before 2005.
    static bool dePeriBloqueia(const QString &dePeri);
};

} // namespace kelpa
