#pragma once

#include "plataforma/Erro.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace kelpa {

// The backup of the whole database as one gzip file, and its restore. The backup is
// a consistent snapshot taken through the open connection, so it needs no one to
// close the database; it is the same SQLite file in gzip whichever store it came from; the restore never writes over the database until the backup
// has been expanded completely and opens as a KELPA database.
class CopiaSeguranca
{
public:
    // "Kelpa" + yyyyMMddHHmmss + ".BKP".
    static QString nomeArquivo(const QDateTime &momento);
    static QString mensagemBackupInvalido() { return QStringLiteral("Diretório especificado não possui um Backup válido"); }
    // The error is the refusal of a file that holds no backup of a KELPA database (the
    // user's to change), not a failure to write or replace.
    static bool backupRecusado(const Erro &erro)
    {
        return erro.tipo() == Erro::Tipo::Entrada && erro.mensagem() == mensagemBackupInvalido();
    }

    // Writes the backup of the database open on `db` into `diretorio` and returns its
    // path. A file already there is never replaced: when the name is taken (another
    // backup of the same second) the new one is "Kelpa<momento>-2.BKP", "-3", ...
    // The gzip header's comment names the database the backup came from (`origem`),
    // "" when unknown. A target directory that is not there throws ErroEntrada; a file
    // that cannot be written, ErroArquivo; the database that cannot be read, ErroBanco.
    static QString gerar(const QSqlDatabase &db, const QString &diretorio, const QDateTime &momento,
                         const QString &origem = QString());
    // The database a backup says it came from (the path its header's comment holds);
    // empty for a backup that names none (made before they did) or is no gzip file.
    static QString origem(const QString &arquivoBackup);

    // Replaces `arquivoBanco` with the database kept in `arquivoBackup`; the database
    // must not be open. A server URI in `arquivoBanco` has its data replaced as
    // `restaurarNaBase` does, and "" is returned. A missing, damaged or foreign file (or one that expands past
    // `tamanhoMaximoBase()`) throws ErroEntrada with `mensagemBackupInvalido()` and
    // leaves the database as it was; a full disk or a file that cannot be written or
    // replaced throws ErroArquivo, with its own message, and leaves it too. The database
    // replaced is kept beside it as "<nome>.antes-da-restauracao-<yyyyMMddHHmmss>",
    // whose path is returned; where there was no database yet, nothing is kept and ""
    // is returned (the directory must exist).
    static QString restaurar(const QString &arquivoBackup, const QString &arquivoBanco);
    // Puts the database kept in `arquivoBackup` in place of the data of the store open
    // on `db` (a database server, whose data is no file to replace), in one transaction:
    // the store ends up holding the backup's data, checked table by table, or exactly
    // what it held. The backup is expanded and checked as `restaurar` does, and one of
    // an older version is upgraded before it is copied; a backup
    // refused throws ErroEntrada with `mensagemBackupInvalido()`. Returns the rows copied.
    static qint64 restaurarNaBase(const QString &arquivoBackup, const QSqlDatabase &db,
                                  const std::function<void(qint64 feitas, qint64 total)> &progresso = {});
    static constexpr qint64 tamanhoMaximoBase() { return 1024ll * 1024 * 1024; }
    // The start of the names a restore expands under, beside the database.
    static QString prefixoTemporario() { return QStringLiteral(".kelpa-restauracao-"); }

private:
    static QString nomeAnterior(const QString &arquivoBanco);
    // The database predates this program's version.
    static bool versaoAnterior(const QSqlDatabase &db);
    // Expands `arquivoBackup` into `expandido` and checks that it is a whole KELPA
    // database; `diretorio` is where the messages say the space ran out.
    static void expandirVerificado(const QString &arquivoBackup, const QString &expandido, const QString &diretorio);
};

} // namespace kelpa
