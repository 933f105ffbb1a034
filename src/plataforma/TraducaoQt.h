#pragma once

#include <QList>
#include <QString>

class QTranslator;

namespace kelpa {

// Qt's own windows (file chooser, print, page setup, preview) in Brazilian Portuguese,
// from the translations Qt installs (Debian: qt6-translations-l10n). Returns the
// translators installed (owned by the application); none when the files are missing,
// and then those windows stay in English and nothing else changes.
namespace TraducaoQt {

QList<QTranslator *> carregar();
QString diretorio(); // where Qt keeps its translations

} // namespace TraducaoQt

} // namespace kelpa
