#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace kelpa {

// Builds a new KELPA database from the schema and starting rows kept as text in the
// repository (and embedded in the programs).
class CriacaoBanco
{
public:
    // Creates `arquivo`, then gives it to `preencher` (when given) for more rows;
    // throws ErroBanco when it already exists or anything fails. The file is built
    // under a temporary name of this run and moved into place only when complete, so
    // a failure or a kill never leaves a half-made database behind.
    // `arquivo` may also be a server URI: its database must exist and hold no table;
    // everything goes in one transaction.
    static void criar(const QString &arquivo, const std::function<void(const QSqlDatabase &)> &preencher = {});
    static void criarNoServidor(const QString &uri, const std::function<void(const QSqlDatabase &)> &preencher = {});

    // The start of the names `criar` builds under, beside `arquivo`.
    static QString prefixoTemporario(const QString &arquivo);

    // Runs the schema and loads the starting rows into an open, empty database.
    static void popular(const QSqlDatabase &db);
    // Only KELPA's tables, empty, in the words of the store `db` is on (in the caller's
    // transaction, if any).
    static void criarEsquema(const QSqlDatabase &db);

    // Splits a script into statements at semicolons outside quotes and comments.
    static QStringList separarComandos(const QString &script);
    // Loads one CSV text (header = column names) into `tabela`.
    static int carregarCsv(const QSqlDatabase &db, const QString &tabela, const QString &texto);
};

} // namespace kelpa
