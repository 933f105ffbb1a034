/*
 * Runs several parameterised statements through libpq's pipeline mode on the libpq connection
 * under a Qt database handle, and hands back their answers by position. enviar queues a statement
 * and numbers it, sincronizar asks the server to answer, and resultado reads answers in order,
 * keeping those read ahead in m_adiantados until their own position is asked for. Once every sent
 * answer is read, encerrar consumes the synchronisation answers and leaves pipeline mode. The
 * destructor instead drains whatever is still queued. falhar turns each libpq failure into
 * ErroBanco.
 */
#include "SequenciaPostgres.h"

#include "DriverBanco.h"
#include "DriverPostgres.h"
#include "ErroBanco.h"

#include <libpq-fe.h>

namespace kelpa {

SequenciaPostgres::SequenciaPostgres(const QSqlDatabase &db, QString mensagem)
    : m_db(db)
    , m_conexao(DriverPostgres::conexaoLibpq(db))
    , m_mensagem(std::move(mensagem))
{
    if (PQenterPipelineMode(m_conexao) != 1)
        falhar();
    m_emSequencia = true;
}

SequenciaPostgres::~SequenciaPostgres()
{
    // Leaves the pipeline first, then frees answers read ahead but never taken. Slots already
    // taken hold null.
    descartarResto();
    for (pg_result *r : m_adiantados)
        PQclear(r);
}

void SequenciaPostgres::falhar() const
{
    // A lost connection gets the driver's lost-connection wording, with this sequence's message
    // folded into the detail; any other failure reports the sequence's own message.
    const QString detalhe = QString::fromUtf8(PQerrorMessage(m_conexao));
    // A connection gone in the middle says so: it is not a fault of the data.
    if (PQstatus(m_conexao) != CONNECTION_OK
        || DriverBanco::de(m_db).conexaoPerdida(QSqlError(QString(), detalhe)))
        throw ErroBanco(DriverBanco::mensagemConexaoPerdida(), m_mensagem + u'\n' + detalhe);
    throw ErroBanco(m_mensagem, detalhe);
}

int SequenciaPostgres::enviar(const QByteArray &sql, const std::vector<const char *> &valores, bool binario)
{
    // Set false by encerrar once every answer was read, so a later statement enters the pipeline
    // afresh.
    if (!m_emSequencia) {
        if (PQenterPipelineMode(m_conexao) != 1)
            falhar();
        m_emSequencia = true;
    }
    if (PQsendQueryParams(m_conexao, sql.constData(), int(valores.size()), nullptr, valores.data(), nullptr, nullptr,
                          binario ? 1 : 0)
        != 1)
        falhar();
    m_adiantados.push_back(nullptr);
    // The position counts from zero in sending order; its slot in m_adiantados stays null until
    // the answer is read.
    return m_enviadas++;
}

void SequenciaPostgres::sincronizar()
{
    if (PQpipelineSync(m_conexao) != 1)
        falhar();
    ++m_sincronizacoes;
}

pg_result *SequenciaPostgres::proximo()
{
    for (;;) {
        pg_result *r = PQgetResult(m_conexao);
        if (!r)
            return nullptr;
        // Synchronisation answers carry no statement's result, so they only lower the count
        // encerrar would otherwise wait for.
        if (PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
            // An earlier synchronisation point, passed on the way.
            PQclear(r);
            --m_sincronizacoes;
            continue;
        }
        // One empty answer ends each statement's answers.
        while (pg_result *mais = PQgetResult(m_conexao))
            PQclear(mais);
        return r;
    }
}

pg_result *SequenciaPostgres::resultado(int posicao)
{
    // For example, with three sent, resultado(1) reads answers 0 and 1, keeps 0 and returns 1;
    // resultado(0) reads nothing and returns the kept 0; resultado(2) reads the last and ends the
    // pipeline. A position already taken, or out of range, gives null.
    while (m_recebidas <= posicao && m_recebidas < m_enviadas)
        m_adiantados[size_t(m_recebidas++)] = proximo();
    pg_result *r = posicao >= 0 && posicao < m_enviadas ? m_adiantados[size_t(posicao)] : nullptr;
    if (r)
        m_adiantados[size_t(posicao)] = nullptr;
    if (m_recebidas == m_enviadas)
        encerrar();
    return r;
}

void SequenciaPostgres::encerrar()
{
    if (!m_emSequencia)
        return;
    // The synchronisation points' own answers, then out of the pipeline.
    while (m_sincronizacoes > 0) {
        pg_result *r = PQgetResult(m_conexao);
        const bool sincronizacao = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
        PQclear(r);
        // Any other answer means the stream is out of step. The flag is cleared before throwing,
        // so the destructor does not try to drain again.
        if (!sincronizacao) {
            m_emSequencia = false;
            falhar();
        }
        --m_sincronizacoes;
    }
    m_emSequencia = false;
    if (PQexitPipelineMode(m_conexao) != 1)
        falhar();
}

void SequenciaPostgres::descartarResto() noexcept
{
    if (!m_emSequencia)
        return;
    m_emSequencia = false;
    // Without a synchronisation point the server would not answer what is still queued.
    if (m_recebidas < m_enviadas && PQstatus(m_conexao) == CONNECTION_OK && PQpipelineSync(m_conexao) == 1)
        ++m_sincronizacoes;
    // Each pending statement's answers end with one null result. vazios allows one null more than
    // that, then the loop gives up instead of waiting without end.
    int vazios = 0;
    const int pendentes = m_enviadas - m_recebidas;
    while (m_sincronizacoes > 0 && PQstatus(m_conexao) == CONNECTION_OK) {
        pg_result *r = PQgetResult(m_conexao);
        if (!r) {
            if (++vazios > pendentes + 1)
                break;
            continue;
        }
        if (PQresultStatus(r) == PGRES_PIPELINE_SYNC)
            --m_sincronizacoes;
        PQclear(r);
    }
    // Its result is not checked, because this runs from the destructor and must not throw.
    PQexitPipelineMode(m_conexao);
}

} // namespace kelpa
