/*
 * Remembers the size and place of the program's named dialogs and main windows in an INI file,
 * through one event filter on the whole application. On a window's first Show the filter reads the
 * stored geometry, and on each later Hide it writes the current one, both under the key that chave
 * derives. A dynamic property on each window records that the first restore has happened. instalar
 * needs an existing qApp, since the filter is parented to it and installed on it.
 */
#include "GeometriaJanelas.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QWidget>

namespace kelpa {

namespace {
// Set on a window at its first Show. It stops later shows from restoring again, and a window
// hidden before it was ever restored saves nothing.
const char *const kRestaurada = "geometriaRestaurada";
}

GeometriaJanelas::GeometriaJanelas(QString arquivo, QObject *parent)
    : QObject(parent)
    , m_arquivo(std::move(arquivo))
{
}

QString GeometriaJanelas::arquivoPadrao()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/janelas.ini");
}

void GeometriaJanelas::instalar()
{
    // Static, so repeated calls keep one filter, owned by qApp.
    static GeometriaJanelas *filtro = nullptr;
    if (filtro)
        return;
    QDir().mkpath(QFileInfo(arquivoPadrao()).absolutePath());
    filtro = new GeometriaJanelas(arquivoPadrao(), qApp);
    qApp->installEventFilter(filtro);
}

QString GeometriaJanelas::chave(const QWidget *janela)
{
    // A window can pick its own key through the "chaveGeometria" property, which wins over its
    // object name.
    const QString propria = janela->property("chaveGeometria").toString();
    if (!propria.isEmpty())
        return propria;
    QString nome = janela->objectName();
    if (nome == QLatin1String("frmExibeQuadro")) {
        // "Quadro 15A: Distribuição por Idade de Saldos" -> "Quadro 15A"
        nome += u'_' + janela->windowTitle().section(u':', 0, 0).trimmed();
    }
    // QSettings treats slashes as key separators. With the underscores the key stays one level
    // under "janelas", e.g. "frmExibeQuadro_Quadro 15A" becomes "frmExibeQuadro_Quadro_15A".
    nome.replace(u'/', u'_').replace(u'\\', u'_').replace(u' ', u'_');
    return nome;
}

void GeometriaJanelas::restaurar(QWidget *janela) const
{
    const QString nome = chave(janela);
    // No property and no object name give an empty key, so nothing is read or stored.
    if (nome.isEmpty())
        return;
    QSettings ini(m_arquivo, QSettings::IniFormat);
    const QByteArray geometria = ini.value(QStringLiteral("janelas/%1").arg(nome)).toByteArray();
    // A window with no stored entry keeps the size its own code gave it.
    if (!geometria.isEmpty())
        janela->restoreGeometry(geometria);
}

void GeometriaJanelas::gravar(const QWidget *janela) const
{
    const QString nome = chave(janela);
    if (nome.isEmpty())
        return;
    QSettings ini(m_arquivo, QSettings::IniFormat);
    ini.setValue(QStringLiteral("janelas/%1").arg(nome), janela->saveGeometry());
}

bool GeometriaJanelas::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if ((tipo != QEvent::Show && tipo != QEvent::Hide) || !objeto->isWidgetType())
        return QObject::eventFilter(objeto, evento);
    auto *janela = static_cast<QWidget *>(objeto);
    // Only the program's own windows: dialogs and main windows with a name, not
    // menus, tooltips or the message boxes that come and go.
    static const QStringList passageiras = {QStringLiteral("frmMyMessageDlg"), QStringLiteral("frmAviso_Validacao"),
                                            QStringLiteral("FrmSplach")};
    // Windows that fail this test are neither restored nor saved.
    const bool nossa = janela->isWindow() && !janela->objectName().isEmpty()
                       && !passageiras.contains(janela->objectName())
                       && (qobject_cast<QDialog *>(janela) || qobject_cast<QMainWindow *>(janela))
                       && !janela->property("semGeometria").toBool();
    if (!nossa)
        return QObject::eventFilter(objeto, evento);
    if (tipo == QEvent::Show && !janela->property(kRestaurada).toBool()) {
        janela->setProperty(kRestaurada, true);
        restaurar(janela);
    } else if (tipo == QEvent::Hide && janela->property(kRestaurada).toBool() && !janela->isMinimized()) {
        gravar(janela);
    }
    // The event is never consumed, so the window still gets its Show and Hide.
    return QObject::eventFilter(objeto, evento);
}

} // namespace kelpa
