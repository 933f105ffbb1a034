#pragma once

// The readers under test take a path: each input goes into one file of this process.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <unistd.h>

namespace kelpa::fuzz {

inline QString arquivo(const char *nome, const uint8_t *dados, size_t tamanho)
{
    const QString caminho = QDir::tempPath() + QStringLiteral("/kelpa-fuzz-%1-%2").arg(::getpid()).arg(QLatin1String(nome));
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char *>(dados), qint64(tamanho));
    return caminho;
}

} // namespace kelpa::fuzz
