/*
 * Installs Qt's Brazilian Portuguese translations for its own windows from Qt's translations
 * directory.
 */
#include "TraducaoQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kelpa {

QString TraducaoQt::diretorio()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QList<QTranslator *> TraducaoQt::carregar()
{
    QList<QTranslator *> instalados;
    // "qt_pt_BR" gathers the modules' files; "qtbase_pt_BR" is what the widgets use.
    for (const char *nome : {"qtbase", "qt"}) {
        // Each translator is parented to the application, which deletes it at exit; one that fails
        // to load is deleted here, so nothing is left behind.
        auto *traducao = new QTranslator(QCoreApplication::instance());
        if (traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QString::fromLatin1(nome), QStringLiteral("_"),
                           diretorio())) {
            QCoreApplication::installTranslator(traducao);
            instalados << traducao;
        } else {
            delete traducao;
        }
    }
    return instalados;
}

} // namespace kelpa
