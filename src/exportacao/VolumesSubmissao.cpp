/*
 * Offers the mounted volumes a submission can be written to and where on each it goes. `listar`
 * filters QStorageInfo's volumes down to writable ones holding real files, classifies each through
 * `removivel` (mount point, then the Linux sysfs `removable` flag), and puts removable ones first.
 * `diretorioDestino` maps a base directory onto a chosen volume, `indiceProposto` picks the
 * default entry, and `pastaDocumentos` is the fallback when none is removable.
 */
#include "VolumesSubmissao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

namespace kelpa {

namespace {

// Forward slashes and a trailing slash make the prefix tests exact: "/proc" becomes "/proc/", so
// "/processos/" does not match "/proc/".
QString comBarra(QString caminho)
{
    caminho = QDir::fromNativeSeparators(caminho);
    if (!caminho.endsWith(u'/'))
        caminho += u'/';
    return caminho;
}

// Devices outside /dev (network shares, virtual file systems) are never reported removable by this
// test. For /dev/sdb1 the sysfs entry has a `partition` file, so its parent sdb is the disk whose
// `removable` is read.
bool dispositivoRemovivel(const QString &dispositivo)
{
    if (!dispositivo.startsWith(QLatin1String("/dev/")))
        return false;
    // /sys/class/block/sdb1 leads to .../block/sdb/sdb1; a partition's disk is its parent.
    const QString bloco =
        QFileInfo(QStringLiteral("/sys/class/block/") + QFileInfo(dispositivo).fileName()).canonicalFilePath();
    if (bloco.isEmpty())
        return false;
    QString disco = bloco;
    if (QFileInfo::exists(bloco + QStringLiteral("/partition")))
        disco = QFileInfo(bloco).absolutePath();
    QFile removable(disco + QStringLiteral("/removable"));
    return removable.open(QIODevice::ReadOnly) && removable.readAll().trimmed() == "1";
}

bool ehVolumeDeArquivos(const QStorageInfo &volume)
{
    static const QList<QByteArray> sistemas = {"tmpfs", "devtmpfs", "ramfs", "squashfs", "proc", "sysfs",
                                               "cgroup", "cgroup2", "autofs", "efivarfs", "iso9660"};
    if (sistemas.contains(volume.fileSystemType()))
        return false;
    const QString raiz = comBarra(volume.rootPath());
    for (const char *sistema : {"/proc/", "/sys/", "/dev/", "/snap/", "/boot/"})
        if (raiz.startsWith(QLatin1String(sistema)))
            return false;
    // Volumes under /run are excluded except /run/media, where desktops mount removable media.
    // iso9660 is excluded above since optical media mount read-only.
    return !raiz.startsWith(QLatin1String("/run/")) || raiz.startsWith(QLatin1String("/run/media/"));
}

} // namespace

QString VolumeSubmissao::descricao() const
{
    QString texto = QDir::toNativeSeparators(raiz);
    if (!nome.isEmpty())
        texto += QStringLiteral(" (%1)").arg(nome);
    texto += removivel ? QStringLiteral(" - removível") : QStringLiteral(" - disco fixo");
    return texto;
}

bool VolumesSubmissao::removivel(const QStorageInfo &volume)
{
    const QString raiz = comBarra(volume.rootPath());
    // The mount point is checked first, which needs no sysfs read.
    if (raiz.startsWith(QLatin1String("/media/")) || raiz.startsWith(QLatin1String("/run/media/")))
        return true;
    return dispositivoRemovivel(QString::fromLocal8Bit(volume.device()));
}

// Two lists keep the system's order within each group while removable volumes come first.
QList<VolumeSubmissao> VolumesSubmissao::listar()
{
    QList<VolumeSubmissao> removiveis;
    QList<VolumeSubmissao> fixos;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady() || volume.isReadOnly() || !ehVolumeDeArquivos(volume))
            continue;
        VolumeSubmissao v;
        v.raiz = comBarra(volume.rootPath());
        v.nome = volume.name();
        v.dispositivo = QString::fromLocal8Bit(volume.device());
        v.removivel = removivel(volume);
        (v.removivel ? removiveis : fixos).append(v);
    }
    return removiveis + fixos;
}

// A fixed volume gets the base directory's path below its own volume's root: "/home/user/envio" on
// root "/" gives "home/user/envio", so on "/mnt/dados/" the result is
// "/mnt/dados/home/user/envio/". When the base lies outside that root, or the root is unknown, the
// first path segment is dropped instead; a base equal to its root gives the volume root.
QString VolumesSubmissao::diretorioDestino(const VolumeSubmissao &volume, const QString &diretorioBase,
                                           const QString &raizDoDiretorioBase)
{
    const QString raiz = comBarra(volume.raiz);
    if (volume.removivel || diretorioBase.trimmed().isEmpty())
        return raiz;
    QString relativo = QDir(comBarra(raizDoDiretorioBase)).relativeFilePath(comBarra(diretorioBase));
    if (raizDoDiretorioBase.isEmpty() || relativo.startsWith(QLatin1String("..")))
        relativo = QDir::cleanPath(QDir::fromNativeSeparators(diretorioBase)).section(u'/', 1);
    if (relativo.isEmpty() || relativo == QLatin1String("."))
        return raiz;
    return comBarra(QDir::cleanPath(raiz + relativo));
}

QString VolumesSubmissao::diretorioDestino(const VolumeSubmissao &volume, const QString &diretorioBase)
{
    // The root of the volume holding the base directory comes from QStorageInfo.
    return diretorioDestino(volume, diretorioBase, QStorageInfo(diretorioBase).rootPath());
}

QString VolumesSubmissao::pastaDocumentos()
{
    // Empty locations and the root directory are skipped, so the result is never "/". The first
    // folder that can be created, or already exists, wins.
    for (const QString &pasta : {QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath()}) {
        const QString limpa = QDir::cleanPath(pasta);
        if (pasta.isEmpty() || limpa == QLatin1String("/"))
            continue;
        if (QDir().mkpath(limpa))
            return comBarra(limpa);
    }
    return {};
}

// With the order `listar` returns, this is 0 or -1, but any list is searched in full.
int VolumesSubmissao::indiceProposto(const QList<VolumeSubmissao> &volumes)
{
    for (int i = 0; i < volumes.size(); ++i)
        if (volumes.at(i).removivel)
            return i;
    return -1;
}

} // namespace kelpa
