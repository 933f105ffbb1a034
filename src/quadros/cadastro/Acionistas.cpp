/*
 * Reads and writes the Quadro 5 header of each period in QUADROPARTICIPACOES, and hands the
 * holders' rows to ParticipacoesPeriodo, which shares the period register built from tabelas().
 * Cabecalho remembers the version that a later save checks and ends any earlier refusal for that
 * period. gravaCabecalho checks that version inside a transaction, keeps a refusal per period
 * until the header is read again, and accepts the new version only after the commit. The static
 * helpers compare the holders' sum with the total and give the message for each outcome.
 */
#include "Acionistas.h"

#include "app/RegrasModalidade.h"
#include "app/Utilitarios.h"
#include "app/banco/Consulta.h"
#include "app/banco/Transacao.h"

namespace kelpa {

namespace {
const QString kOper = QStringLiteral(":CDOPER");
const QString kData = QStringLiteral(":DTVIGN");
} // namespace

// m_participacoes receives m_periodos by reference, so m_periodos must stay declared before it;
// m_codOper is declared before both, so it is already filled when they read it.
Acionistas::Acionistas(const QSqlDatabase &db, QString codOper)
    : m_db(db)
    , m_codOper(std::move(codOper))
    , m_periodos(db, m_codOper, tabelas())
    , m_participacoes(db, m_codOper, {QStringLiteral("PARTICIPACOES"), QStringLiteral("NR_SEQL_PART"), QString()}, m_periodos)
{
}

TabelasPeriodo Acionistas::tabelas()
{
    // The header table with its two columns, the holders' table with the columns of each row, and
    // the two header columns paired with the values 0.0 and "F".
    return {QStringLiteral("QUADROPARTICIPACOES"),
            {QStringLiteral("QT_TOTL_ACAO_OPER"), QStringLiteral("LG_PULV")},
            QStringLiteral("PARTICIPACOES"),
            {QStringLiteral("NR_SEQL_PART"), QStringLiteral("ID_PSOA"), QStringLiteral("QT_ACAO"), QStringLiteral("LG_REDE_PPIO")},
            {{QStringLiteral("QT_TOTL_ACAO_OPER"), QVariant(0.0)}, {QStringLiteral("LG_PULV"), QVariant(QStringLiteral("F"))}}};
}

bool Acionistas::perguntaPulverizado(const QString &modalidade)
{
    return !RegrasModalidade::cooperativa(modalidade);
}

CabecalhoAcionistas Acionistas::Cabecalho(const QDate &periodo) const
{
    // The refusal is dropped and the version remembered before the read, so the next save is
    // checked against what is read now.
    m_recusados.remove(periodo);
    m_participacoes.lembrarVersao(periodo);
    return cabecalhoGravado(periodo);
}

CabecalhoAcionistas Acionistas::cabecalhoGravado(const QDate &periodo) const
{
    Consulta q(m_db, QStringLiteral("SELECT QT_TOTL_ACAO_OPER, LG_PULV, LG_ALTR_TRAM FROM QUADROPARTICIPACOES "
                                    "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN"));
    q.bind(kOper, m_codOper).bind(kData, periodo);
    CabecalhoAcionistas c;
    // With no row for the period, the header is the default: total nullopt, not spread out, and an
    // empty state.
    if (!q.primeira())
        return c;
    if (!q.nulo(QStringLiteral("QT_TOTL_ACAO_OPER")))
        c.total = ParticipacoesPeriodo::Quantidade(q.real(QStringLiteral("QT_TOTL_ACAO_OPER")));
    // Only "T", after trimming and in either case, counts as spread out.
    c.pulverizado = q.texto(QStringLiteral("LG_PULV")).trimmed().toUpper() == QLatin1String("T");
    c.estadoTransmissao = q.texto(QStringLiteral("LG_ALTR_TRAM")).trimmed();
    return c;
}

void Acionistas::gravaCabecalho(const QDate &periodo, const CabecalhoAcionistas &cabecalho)
{
    // A period refused earlier throws the same error again before any transaction opens.
    if (const auto recusado = m_recusados.constFind(periodo); recusado != m_recusados.cend())
        throw *recusado;
    Transacao transacao(m_db);
    try {
        // The check runs inside the transaction. A conflict is stored for the period and rethrown,
        // so nothing is written.
        m_participacoes.conferirVersao(periodo);
    } catch (const ErroConflito &e) {
        m_recusados.insert(periodo, e);
        throw;
    }
    const CabecalhoAcionistas gravado = cabecalhoGravado(periodo);
    // A changed total after sending is a change the next submission must carry.
    const bool mudou = gravado.total != cabecalho.total || gravado.pulverizado != cabecalho.pulverizado;
    // The state changes only when the total or the spread answer differs from what is stored. An
    // empty state is written as "N".
    const QString estado = mudou ? EstadoTransmissaoAoGravar(gravado.estadoTransmissao) : gravado.estadoTransmissao;
    Consulta(m_db, QStringLiteral("UPDATE QUADROPARTICIPACOES SET QT_TOTL_ACAO_OPER = :TOTAL, LG_PULV = :PULV, LG_ALTR_TRAM = :ESTADO "
                                  "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN"))
        .bind(QStringLiteral(":TOTAL"), cabecalho.total ? QVariant(static_cast<double>(*cabecalho.total)) : QVariant(QMetaType(QMetaType::Double)))
        .bind(QStringLiteral(":PULV"), cabecalho.pulverizado ? QStringLiteral("T") : QStringLiteral("F"))
        .bind(QStringLiteral(":ESTADO"), estado.isEmpty() ? QStringLiteral("N") : estado)
        .bind(kOper, m_codOper)
        .bind(kData, periodo)
        .executar();
    transacao.confirmar();
    // The version is accepted only after the commit, so a failed commit leaves the remembered
    // version as it was.
    m_participacoes.aceitarVersao(periodo);
}

Acionistas::Conferencia Acionistas::confereTotal(qint64 total, qint64 soma)
{
    // Maior means the holders' sum exceeds the total. A total of 100 with a sum of 120 gives
    // Maior; with a sum of 80 it gives Menor.
    return total < soma ? Conferencia::Maior : total > soma ? Conferencia::Menor : Conferencia::Igual;
}

QString Acionistas::mensagemMaior()
{
    return QStringLiteral("O somatório da Quantidade de Ações/Quotas dos Acionistas/Quotistas está MAIOR que o Nº Total de "
                          "Ações/Quotas da Operadora.");
}

QString Acionistas::mensagemMenor()
{
    return QStringLiteral("O somatório da Quantidade de Ações/Quotas dos Acionistas/Quotistas está MENOR que o Nº Total de "
                          "Ações/Quotas da Operadora.");
}

QString Acionistas::mensagemQuantidadeMaior()
{
    return QStringLiteral("O somatório da quantidade de Ações/Quotas dos Acionistas/Quotistas está MAIOR que o Nº Total de "
                          "Ações/Quotas da Operadora.");
}

} // namespace kelpa
