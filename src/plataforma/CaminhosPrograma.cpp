/*
 * Decides where the program's files live and finds them there. definirHome picks a base directory
 * from an explicit value, KELPA_HOME, a writable executable directory or the XDG data directory,
 * creates it and stores it, absolute and ending in '/', in g_home; home() makes that choice on its
 * first use. localizar matches file names without regard to case, and localizarDoPrograma falls
 * back to the installed share directory. The file also sets up a runtime directory and turns
 * titles into file names.
 */
#include "CaminhosPrograma.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace kelpa {

namespace {
// Empty until definirHome runs; home() treats empty as "not decided yet".
QString g_home;

// Converts separators to '/' and adds a trailing one: "C:\x" becomes "C:/x/".
QString comBarra(const QString &d)
{
    QString c = QDir::fromNativeSeparators(d);
    if (!c.endsWith(u'/'))
        c += u'/';
    return c;
}
} // namespace

void CaminhosPrograma::definirHome(const QString &homeExplicito)
{
    QString escolhido = homeExplicito;
    if (escolhido.isEmpty())
        escolhido = qEnvironmentVariable("KELPA_HOME");
    if (escolhido.isEmpty()) {
        const QString dirExe = QCoreApplication::applicationDirPath();
        if (!dirExe.isEmpty() && QFileInfo(dirExe).isWritable())
            escolhido = dirExe;
    }
    if (escolhido.isEmpty()) {
        QString dados = qEnvironmentVariable("XDG_DATA_HOME");
        if (dados.isEmpty())
            dados = QDir::homePath() + QStringLiteral("/.local/share");
        escolhido = dados + QStringLiteral("/kelpa");
    }
    QDir().mkpath(escolhido);
    // A relative choice such as "dados" is made absolute against the current directory at the time
    // of the call; calling again replaces the stored home.
    g_home = comBarra(QFileInfo(escolhido).absoluteFilePath());
}

QString CaminhosPrograma::home()
{
    if (g_home.isEmpty())
        definirHome({});
    return g_home;
}

QString CaminhosPrograma::localizar(const QString &diretorio, const QString &nome)
{
    const QDir dir(diretorio);
    const QString exato = dir.filePath(nome);
    if (QFileInfo::exists(exato))
        return exato;
    // Only used when the exact name is missing: the first entry, hidden files included, that
    // equals nome without regard to case is taken. A directory that does not exist lists nothing,
    // and the exact path comes back.
    const QStringList todos = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &candidato : todos)
        if (candidato.compare(nome, Qt::CaseInsensitive) == 0)
            return dir.filePath(candidato);
    return exato;
}

bool CaminhosPrograma::existe(const QString &diretorio, const QString &nome)
{
    // An empty diretorio counts as absent, because QDir would read it as the current directory.
    return !diretorio.isEmpty() && QFileInfo::exists(localizar(diretorio, nome));
}

QString CaminhosPrograma::localizarDoPrograma(const QString &diretorio, const QString &nome)
{
    if (existe(diretorio, nome))
        return localizar(diretorio, nome);
    const QString dirExe = QCoreApplication::applicationDirPath();
    if (!dirExe.isEmpty()) {
        // An executable in /usr/bin looks in /usr/share/kelpa.
        const QString instalado = QDir(dirExe + QStringLiteral("/../share/kelpa")).absolutePath();
        if (existe(instalado, nome))
            return localizar(instalado, nome);
    }
    return localizar(diretorio, nome);
}

QString CaminhosPrograma::arquivoIni()
{
    return localizar(home(), nomeArquivoIni());
}

void CaminhosPrograma::garantirDiretorioExecucao()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    // Only used when the session has no runtime directory. The name ends with USER, or "usuario"
    // when it is unset, and the permissions are owner-only; main calls this before it builds
    // QApplication.
    const QString dir = QDir::tempPath() + QStringLiteral("/kelpa-runtime-") + qEnvironmentVariable("USER", QStringLiteral("usuario"));
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir));
}

QString CaminhosPrograma::nomeBanco()
{
    return QStringLiteral("Kelpa.db");
}

QString CaminhosPrograma::nomeArquivoIni()
{
    return QStringLiteral("Kelpa.ini");
}

QString CaminhosPrograma::nomeArquivoSugerido(const QString &titulo)
{
    QString nome = titulo;
    nome.replace(QStringLiteral(": "), QStringLiteral(" - "));
    // ": " is rewritten first so that "A/B: C" becomes "A-B - C" rather than "A-B- C". simplified
    // then collapses the spaces, and a title that ends up empty becomes "KELPA".
    for (const QChar proibido : {u':', u'/', u'\\', u'*', u'?', u'"', u'<', u'>', u'|'})
        nome.replace(proibido, u'-');
    nome = nome.simplified();
    return nome.isEmpty() ? QStringLiteral("KELPA") : nome;
}

} // namespace kelpa
