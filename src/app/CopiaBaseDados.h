#pragma once

#include "app/banco/CopiaEntreBancos.h"

#include <QSqlDatabase>
#include <QString>

namespace kelpa {

// Moving an office: the database open on the program's connection copied into another
// store, named as the user types it: a directory (the database file there, created
// when there is none) or a server's address (postgresql://user@host:port/dbname).
class CopiaBaseDados
{
public:
    struct Resultado {
        QString destino; // the file's absolute path, or the server's address without password
        int tabelas = 0;
        qint64 linhas = 0;
    };

    // `arquivoOrigem` is the open database's file ("" for a store that is none), so that
    // a copy onto itself is refused. Throws ErroEntrada for a target refused (with
    // `CopiaEntreBancos::mensagemDestinoOcupado()` when it holds KELPA data and is not to
    // be replaced), ErroBanco when the copy fails; the target is then as it was.
    static Resultado copiar(const QSqlDatabase &origem, const QString &arquivoOrigem, const QString &destino,
                            bool substituir, const CopiaEntreBancos::Progresso &progresso = {});
};

} // namespace kelpa
