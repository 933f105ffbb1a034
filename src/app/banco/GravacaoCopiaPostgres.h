#pragma once

#include "GravacaoEmMassa.h"

#include <QByteArray>

struct pg_conn;

namespace kelpa {

class LeitorTabelaPostgres;

// Rows into a PostgreSQL table through COPY ... FROM STDIN: the server takes them as one
// stream of text, several times faster than as INSERT statements, in the transaction the
// connection is in. An object dropped before concluir() ends the stream as failed, so the
// connection stays usable for the caller's rollback.
class GravacaoCopiaPostgres : public GravacaoEmMassa
{
public:
    GravacaoCopiaPostgres(const QSqlDatabase &db, const QString &tabela, const QStringList &colunas);
    ~GravacaoCopiaPostgres() override;

    void linha(const QVariantList &valores) override;
    // A row read from another PostgreSQL table goes as the server wrote it.
    void linhaDe(const LeitorTabela &leitor) override;
    void concluir() override;

    // A value as COPY's text format writes it (null is \N; backslash, tab, line feed and
    // carriage return escaped).
    static void acrescentar(QByteArray &saida, const QVariant &valor);

private:
    void enviar();
    [[noreturn]] void falharDoServidor();

    pg_conn *m_conexao = nullptr;
    QByteArray m_buffer;
    bool m_copiando = false;
    const LeitorTabelaPostgres *m_leitorConferido = nullptr; // its columns are these
};

} // namespace kelpa
