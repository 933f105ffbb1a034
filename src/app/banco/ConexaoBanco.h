#pragma once

#include "DriverBanco.h"

#include <QSqlDatabase>
#include <QString>
#include <memory>

namespace kelpa {

class Erro;

// One open connection to a KELPA database: a file, or a database on a PostgreSQL
// server. Opening never creates a file: a missing database is an error, not an empty
// new one. The connection is removed from Qt's registry when the object goes away.
class ConexaoBanco
{
public:
    ~ConexaoBanco();
    ConexaoBanco(const ConexaoBanco &) = delete;
    ConexaoBanco &operator=(const ConexaoBanco &) = delete;

    // Throws ErroBanco when the file is missing or cannot be opened.
    static std::unique_ptr<ConexaoBanco> abrir(const QString &arquivo);
    // Opens a file path or a server URI (see DriverBanco::criar); `senha` only for a
    // server that wants one, kept in memory. Throws ErroBanco with the reason.
    static std::unique_ptr<ConexaoBanco> abrirParametros(const QString &parametros, const QString &senha = {});
    // Opens, creating the file; only for building a new database. A server URI opens
    // the (existing, empty) database.
    static std::unique_ptr<ConexaoBanco> abrirCriando(const QString &arquivo);
    // Opens, read-only, a private database file of the program's own that is no KELPA
    // database (the deciphered export definitions): nothing is written to it or beside
    // it. Throws ErroBanco when it cannot be opened.
    static std::unique_ptr<ConexaoBanco> abrirArquivoLocal(const QString &arquivo);

    QSqlDatabase db() const;
    // The database file; empty for a server.
    QString arquivo() const { return m_driver->arquivo(); }
    bool ehArquivo() const { return m_driver->ehArquivo(); }
    // Which store is open, for the user (a file path, or the server and database).
    QString descricao() const { return m_driver->descricao(); }
    // What the connection was opened from (path or URI, never a password).
    QString parametros() const { return m_driver->parametros(); }
    QString nomeConexao() const { return m_nome; }
    DriverBanco &driver() const { return *m_driver; }

    // Whether opening failed because the server wants a password, or refused the one given:
    // the program then asks the user for it.
    static bool senhaRecusada(const Erro &erro);
    // Checks a server address the user typed before it is kept: a readable URI, and no
    // password in it (Kelpa.ini never holds one). Throws ErroEntrada with the reason.
    static void verificarEnderecoServidor(const QString &uri);

    // The driver of the connection registered under `nome`, or null.
    static DriverBanco *driverDaConexao(const QString &nome);

private:
    ConexaoBanco(QString nome, std::unique_ptr<DriverBanco> driver);
    static std::unique_ptr<ConexaoBanco> abrirDriver(std::unique_ptr<DriverBanco> driver, bool criando);

    QString m_nome;
    std::unique_ptr<DriverBanco> m_driver;
};

} // namespace kelpa
