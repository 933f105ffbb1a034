#pragma once

#include "app/banco/ConexaoBanco.h"

#include <QSqlDatabase>
#include <QString>
#include <memory>

namespace kelpa::teste {

// A new, empty database on the server that KELPA_TESTE_PG names, dropped with the
// object. Tests that need a server skip when the variable is unset.
class BaseServidorTemporaria
{
public:
    BaseServidorTemporaria();
    ~BaseServidorTemporaria();
    BaseServidorTemporaria(const BaseServidorTemporaria &) = delete;
    BaseServidorTemporaria &operator=(const BaseServidorTemporaria &) = delete;

    static QString uriServidor() { return qEnvironmentVariable("KELPA_TESTE_PG"); }
    static bool disponivel() { return !uriServidor().isEmpty(); }

    QSqlDatabase db() const { return m_conexao->db(); }
    // The connection URI of this database.
    QString uri() const { return m_uri; }
    // Closes this object's connection (e.g. before a command of its own opens it).
    void fechar() { m_conexao.reset(); }

private:
    QString m_nome;
    QString m_uri;
    std::unique_ptr<ConexaoBanco> m_conexao;
};

} // namespace kelpa::teste
