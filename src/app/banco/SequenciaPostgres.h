#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <vector>

struct pg_conn;
struct pg_result;

namespace kelpa {

// Statements sent to a server all at once on the libpq connection under a Qt connection
// (libpq's pipeline mode, one synchronisation point after the last): the server answers
// them back to back while the program works on the answers already in, instead of
// waiting a round trip for each. Answers are taken in the order the statements were
// sent. Dropped early (a failure on the way), what is left is read and thrown away and
// the connection leaves the pipeline, usable again; until then nothing else may use it.
class SequenciaPostgres
{
public:
    // `mensagem`: what the user reads when the sequence itself fails. Throws ErroBanco.
    SequenciaPostgres(const QSqlDatabase &db, QString mensagem);
    ~SequenciaPostgres();
    SequenciaPostgres(const SequenciaPostgres &) = delete;
    SequenciaPostgres &operator=(const SequenciaPostgres &) = delete;

    // Sends one statement with its parameters as text (a null pointer is SQL null),
    // their types left to the server, its answer in text or in the server's binary form;
    // returns its place. A statement sent after every answer was taken opens the
    // pipeline again. Throws ErroBanco.
    int enviar(const QByteArray &sql, const std::vector<const char *> &valores = {}, bool binario = false);
    // After the last statement sent: the server starts answering. Throws ErroBanco.
    void sincronizar();
    // The answer of the statement at `posicao`, the caller's to free (PQclear); the
    // answers before it are read and kept for their own takers. Once the last answer
    // is taken the connection leaves the pipeline. Throws ErroBanco.
    pg_result *resultado(int posicao);

private:
    [[noreturn]] void falhar() const;
    pg_result *proximo();
    void encerrar();
    void descartarResto() noexcept;

    QSqlDatabase m_db;
    pg_conn *m_conexao;
    QString m_mensagem;
    int m_enviadas = 0;
    int m_recebidas = 0;
    bool m_emSequencia = false;
    int m_sincronizacoes = 0; // synchronisation points sent whose own answer is still to be read
    std::vector<pg_result *> m_adiantados;
};

} // namespace kelpa
