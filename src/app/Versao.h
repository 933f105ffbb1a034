#pragma once

#include <QDate>
#include <QString>

namespace kelpa {

// The version this program writes into CONSTS and shows in its windows; the build
// (and so the package) reads it from here.
inline QString versaoPrograma() { return QStringLiteral("2007.2"); }
inline QDate dataVersaoPrograma() { return QDate(2007, 1, 1); }

} // namespace kelpa
