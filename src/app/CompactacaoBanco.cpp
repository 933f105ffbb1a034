/*
 * Compacts the database file, answering false instead of throwing when the file or its folder is
 * not writable, or when opening fails.
 */
#include "CompactacaoBanco.h"

#include "app/banco/ConexaoBanco.h"
#include "app/banco/ErroBanco.h"

#include <QFileInfo>

namespace kelpa {

bool CompactacaoBanco::CompactaBase(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    if (!info.isFile() || !info.isWritable() || !QFileInfo(info.absolutePath()).isWritable())
        return false;
    try {
        auto conexao = ConexaoBanco::abrir(arquivo);
        return conexao->driver().compactar(conexao->db());
    } catch (const ErroBanco &) {
        return false;
    }
}

} // namespace kelpa
