#pragma once

#include <QSqlDatabase>
#include <QString>
#include <memory>

namespace kelpa {

// One open connection to a KELPA database on a PostgreSQL server, named by a libpq
// connection URI ("postgresql://user@host:port/dbname"; "?host=/socket/dir" for a Unix
// socket). The password is never part of the program's settings: libpq's ~/.pgpass
// or PGPASSWORD, or the URI given for this run. The connection is removed from Qt's
// registry when the object goes away.
class ConexaoServidor
{
public:
    ~ConexaoServidor();
    ConexaoServidor(const ConexaoServidor &) = delete;
    ConexaoServidor &operator=(const ConexaoServidor &) = delete;

    // True when `texto` names a server (a postgresql:// or postgres:// URI) rather than
    // a file or directory.
    static bool ehEndereco(const QString &texto);
    // Throws ErroEntrada for a URI it cannot read, ErroBanco when the server cannot be
    // reached or refuses the connection.
    static std::unique_ptr<ConexaoServidor> abrir(const QString &uri);

    QSqlDatabase db() const;
    // The URI without its password, for messages and the status line.
    QString descricao() const { return m_descricao; }

private:
    ConexaoServidor(QString nome, QString descricao);

    QString m_nome;
    QString m_descricao;
};

} // namespace kelpa
