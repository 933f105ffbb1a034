#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace kelpa {

// A KELPA database on a PostgreSQL server written into a new SQLite file, as a station
// holds it: what a server's backup compresses. The rows come from one consistent view
// of the server, every table asked for at once through libpq (each table one answer),
// and go into the file through SQLite's own interface with one prepared statement per
// table, in one transaction, each value bound by the type of its server column (no
// value passes through a QVariant). The file gets the program's schema as a new file
// store does.
//
// What the file would keep is checked against what the server sent before the file is
// committed: the row count of every table and a checksum of its values, read back
// through SQLite. A mismatch, a failure or the connection going away throws ErroBanco
// and leaves no file; the server is only read.
class GravacaoArquivoPostgres
{
public:
    // (table just written, its rows)
    using Progresso = std::function<void(const QString &tabela, qint64 linhas)>;

    GravacaoArquivoPostgres(const QSqlDatabase &origem, const QString &arquivo);

    void setProgresso(Progresso progresso) { m_progresso = std::move(progresso); }

    // True when the server's tables hold only types this writer knows; otherwise false
    // with nothing written, and the caller copies through the general path.
    bool gravar();

private:
    void gravarNaTransacao(const QSqlDatabase &destino);

    QSqlDatabase m_origem;
    QString m_arquivo;
    Progresso m_progresso;
};

} // namespace kelpa
