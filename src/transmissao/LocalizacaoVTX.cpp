/*
 * Finds the VTX program. The environment variable wins, then the PATH key of the user's VTX.conf,
 * then the system file the caller names; `localizar` turns the first non-empty answer into an
 * absolute path, or throws ErroArquivo when that answer is not a regular file.
 */
#include "LocalizacaoVTX.h"

#include "app/banco/ErroBanco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace kelpa {

QString LocalizacaoVTX::variavelAmbiente()
{
    return QStringLiteral("KELPA_VTX_PATH");
}

QString LocalizacaoVTX::arquivoConfUsuario()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An unset or relative XDG_CONFIG_HOME falls back to ~/.config, as the XDG rules require.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/QOR/VTX.conf");
}

QString LocalizacaoVTX::arquivoConfSistema()
{
    return QStringLiteral("/etc/xdg/QOR/VTX.conf");
}

QString LocalizacaoVTX::lerChavePath(const QString &arquivoConf)
{
    QFile arquivo(arquivoConf);
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream entrada(&arquivo);
    while (!entrada.atEnd()) {
        const QString linha = entrada.readLine().trimmed();
        // Comments and section headers are skipped, so a PATH key counts under any section; the
        // first such line wins.
        if (linha.isEmpty() || linha.startsWith(u';') || linha.startsWith(u'#') || linha.startsWith(u'['))
            continue;
        const qsizetype igual = linha.indexOf(u'=');
        // `igual > 0` rejects a line that starts with '='. The key ignores case, so "path =
        // /opt/vtx" gives "/opt/vtx".
        if (igual > 0 && linha.left(igual).trimmed().compare(QLatin1String("PATH"), Qt::CaseInsensitive) == 0)
            return linha.mid(igual + 1).trimmed();
    }
    return {};
}

QString LocalizacaoVTX::configurado(const QString &arquivoSistema)
{
    const QString ambiente = qEnvironmentVariable(qPrintable(variavelAmbiente())).trimmed();
    // A blank or all-space value counts as unset and falls through to the files.
    if (!ambiente.isEmpty())
        return ambiente;
    const QString usuario = lerChavePath(arquivoConfUsuario());
    if (!usuario.isEmpty())
        return usuario;
    return lerChavePath(arquivoSistema);
}

QString LocalizacaoVTX::localizar(const QString &arquivoSistema)
{
    const QString caminho = configurado(arquivoSistema);
    // Once a source gives a non-empty path, a missing file there throws; the next source is never
    // tried.
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile())
        throw ErroArquivo(QStringLiteral("O VTX não está instalado ou sua instalação foi danificada!"));
    return QFileInfo(caminho).absoluteFilePath();
}

} // namespace kelpa
