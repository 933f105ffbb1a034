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
    descartarResto();
    for (pg_result *r : m_adiantados)
        PQclear(r);
}

void SequenciaPostgres::falhar() const
{
    const QString detalhe = QString::fromUtf8(PQerrorMessage(m_conexao));
    // A connection gone in the middle says so: it is not a fault of the data.
    if (PQstatus(m_conexao) != CONNECTION_OK
        || DriverBanco::de(m_db).conexaoPerdida(QSqlError(QString(), detalhe)))
        throw ErroBanco(DriverBanco::mensagemConexaoPerdida(), m_mensagem + u'\n' + detalhe);
    throw ErroBanco(m_mensagem, detalhe);
}

int SequenciaPostgres::enviar(const QByteArray &sql, const std::vector<const char *> &valores)
{
    if (PQsendQueryParams(m_conexao, sql.constData(), int(valores.size()), nullptr, valores.data(), nullptr, nullptr, 0) != 1)
        falhar();
    m_adiantados.push_back(nullptr);
    return m_enviadas++;
}

void SequenciaPostgres::sincronizar()
{
    if (PQpipelineSync(m_conexao) != 1)
        falhar();
    m_sincronizada = true;
}

pg_result *SequenciaPostgres::proximo()
{
    pg_result *r = PQgetResult(m_conexao);
    // One empty answer ends each statement's answers.
    if (r)
        while (pg_result *mais = PQgetResult(m_conexao))
            PQclear(mais);
    return r;
}

pg_result *SequenciaPostgres::resultado(int posicao)
{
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
    // The synchronisation point's own answer, then out of the pipeline.
    pg_result *r = PQgetResult(m_conexao);
    const bool sincronizada = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
    PQclear(r);
    m_emSequencia = false;
    if (!sincronizada || PQexitPipelineMode(m_conexao) != 1)
        falhar();
}

void SequenciaPostgres::descartarResto() noexcept
{
    if (!m_emSequencia)
        return;
    m_emSequencia = false;
    // Without a synchronisation point the server would not answer what is still queued.
    if (!m_sincronizada && PQstatus(m_conexao) == CONNECTION_OK)
        m_sincronizada = PQpipelineSync(m_conexao) == 1;
    int vazios = 0;
    const int pendentes = m_enviadas - m_recebidas;
    while (m_sincronizada && PQstatus(m_conexao) == CONNECTION_OK) {
        pg_result *r = PQgetResult(m_conexao);
        if (!r) {
            if (++vazios > pendentes + 1)
                break;
            continue;
        }
        const ExecStatusType estado = PQresultStatus(r);
        PQclear(r);
        if (estado == PGRES_PIPELINE_SYNC)
            break;
    }
    PQexitPipelineMode(m_conexao);
}

} // namespace kelpa
