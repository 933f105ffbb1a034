#pragma once

#include "LeitorTabela.h"

#include <QByteArrayView>
#include <QList>
#include <vector>

struct pg_conn;

namespace kelpa {

// A PostgreSQL table read through COPY ... TO STDOUT on the libpq connection under a Qt
// connection (the same session, so the same transaction and snapshot). The server sends
// the rows as one stream of text that is worked on as it arrives, while the server goes
// on writing the next ones; through Qt's driver every value became a QVariant parsed from
// that same text, after the whole table had arrived. The column types the server gives
// tell how each text is read, so that a row's canonical text is the one Qt's values would
// give. A reader dropped before its last row reads the rest of the stream, leaving the
// connection ready for the caller's rollback.
class LeitorTabelaPostgres : public LeitorTabela
{
public:
    LeitorTabelaPostgres(const QSqlDatabase &db, const QString &tabela, const QStringList &colunas);
    ~LeitorTabelaPostgres() override;

    bool proxima() override;
    void acrescentarCanonico(QByteArray &saida) const override;
    QVariant valor(int coluna) const override;

    // The current row as COPY's text format has it, line feed included: what a COPY into
    // a table with the same columns takes as it is.
    QByteArrayView linhaCopia() const { return {m_linha, m_tamanho}; }

private:
    enum class Tipo { Inteiro, Booleano, Real, Data, Bytes, Texto };
    struct Campo {
        int inicio = 0;
        int tamanho = 0;
        bool escapado = false; // holds a backslash
    };

    [[noreturn]] void falhar(const QString &detalhe);
    // The answer to the statement sent: the column types, then the stream begins.
    void receber();
    void descartar();
    void encerrar();
    bool nulo(int coluna) const;
    QByteArrayView bruto(int coluna) const;
    // The value's own bytes, its COPY escapes undone.
    QByteArrayView texto(int coluna) const;

    QSqlDatabase m_db;
    QString m_tabela;
    pg_conn *m_conexao = nullptr;
    bool m_pendente = false; // sent, its answer not yet taken
    bool m_copiando = false;
    char *m_linha = nullptr;
    int m_tamanho = 0;
    QList<Tipo> m_tipos;
    std::vector<Campo> m_campos;
    mutable QByteArray m_desescapado;
};

} // namespace kelpa
