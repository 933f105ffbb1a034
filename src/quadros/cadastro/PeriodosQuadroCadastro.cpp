/*
 * Manages the periods of one registration quadro, each keyed by operator code and start date in
 * the header table and, for list quadros, in a row table too. Reads are single queries on the
 * header table. incluiPeriodo, copiaPeriodo, excluiPeriodo and excluiPessoa each wrap their writes
 * in a Transacao and call confirmar last. copiaPeriodo starts from periodoAnterior, and
 * excluiPeriodo checks the saved versions through VersaoQuadro before deleting anything. Table and
 * column names go into the SQL text, and values are bound.
 */
#include "PeriodosQuadroCadastro.h"

#include "app/banco/Consulta.h"
#include "app/banco/Transacao.h"
#include "quadros/base/VersaoQuadro.h"

namespace kelpa {

namespace {
const QString kOper = QStringLiteral(":CDOPER");
const QString kData = QStringLiteral(":DTVIGN");

// Puts a comma before each column, e.g. {A, B} gives ", A, B", ready to follow the fixed columns.
// An empty list gives an empty string.
QString listaColunas(const QStringList &colunas)
{
    QString texto;
    for (const QString &c : colunas)
        texto += QStringLiteral(", ") + c;
    return texto;
}
} // namespace

PeriodosQuadroCadastro::PeriodosQuadroCadastro(const QSqlDatabase &db, QString codOper, TabelasPeriodo tabelas)
    : m_db(db)
    , m_codOper(std::move(codOper))
    , m_tabelas(std::move(tabelas))
{
}

QDate PeriodosQuadroCadastro::primeiroPeriodo(const QSqlDatabase &db, const QString &codOper)
{
    Consulta cadastro(db, QStringLiteral("SELECT MIN(DT_INIC_VIGN) AS INICIO FROM CADASTRO WHERE CD_OPER = :CDOPER"));
    cadastro.bind(kOper, codOper);
    const QDate inicio = cadastro.primeira() ? cadastro.data(QStringLiteral("INICIO")) : QDate();
    // An invalid date is returned unchanged. Otherwise the date is raised to 01/01/2001, so
    // 15/06/1999 becomes 01/01/2001.
    if (!inicio.isValid())
        return inicio;
    return std::max(inicio, QDate(2001, 1, 1));
}

QList<QDate> PeriodosQuadroCadastro::Periodos() const
{
    // Table names are program constants, never typed by a user.
    Consulta q(m_db, QStringLiteral("SELECT DISTINCT DT_INIC_VIGN FROM %1 WHERE CD_OPER = :CDOPER "
                                    "ORDER BY DT_INIC_VIGN DESC")
                         .arg(m_tabelas.cabecalho));
    q.bind(kOper, m_codOper);
    q.executar();
    QList<QDate> datas;
    while (q.proxima())
        datas << q.data(QStringLiteral("DT_INIC_VIGN"));
    return datas;
}

bool PeriodosQuadroCadastro::garantirPrimeiroPeriodo()
{
    Consulta algum(m_db, QStringLiteral("SELECT 1 FROM %1 WHERE CD_OPER = :CDOPER LIMIT 1").arg(m_tabelas.cabecalho));
    algum.bind(kOper, m_codOper);
    // Does nothing when any header of the operator exists, even if it starts after the first
    // registration date.
    if (algum.primeira())
        return false;
    const QDate inicio = primeiroPeriodo(m_db, m_codOper);
    return inicio.isValid() && incluiPeriodo(inicio);
}

QDate PeriodosQuadroCadastro::periodoEmVigor(const QDate &data) const
{
    Consulta q(m_db, QStringLiteral("SELECT MAX(DT_INIC_VIGN) AS VIGENTE FROM %1 WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN <= :DTVIGN")
                         .arg(m_tabelas.cabecalho));
    // A null date is replaced by 31/12/9999, so every period qualifies and the newest one is
    // returned.
    q.bind(kOper, m_codOper).bind(kData, data.isValid() ? data : QDate(9999, 12, 31));
    if (!q.primeira() || q.nulo(QStringLiteral("VIGENTE")))
        return {};
    return q.data(QStringLiteral("VIGENTE"));
}

bool PeriodosQuadroCadastro::Existe(const QDate &data) const
{
    Consulta q(m_db, QStringLiteral("SELECT 1 FROM %1 WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN").arg(m_tabelas.cabecalho));
    q.bind(kOper, m_codOper).bind(kData, data);
    return q.primeira();
}

void PeriodosQuadroCadastro::insereCabecalho(const QDate &data)
{
    QString colunas;
    QString valores;
    for (qsizetype i = 0; i < m_tabelas.iniciaisCabecalho.size(); ++i) {
        colunas += QStringLiteral(", ") + m_tabelas.iniciaisCabecalho.at(i).first;
        // Adds one placeholder per initial value, e.g. LG_PULV gives ", LG_PULV" and ", :V0".
        valores += QStringLiteral(", :V%1").arg(i);
    }
    // Another station adding the same period at the same moment is found by the key as
    // the row goes in: its period is the one kept.
    Consulta insere(m_db, QStringLiteral("INSERT INTO %1 (CD_OPER, DT_INIC_VIGN, LG_ALTR_TRAM%2) VALUES (:CDOPER, :DTVIGN, 'N'%3) "
                                         "ON CONFLICT DO NOTHING")
                              .arg(m_tabelas.cabecalho, colunas, valores));
    insere.bind(kOper, m_codOper).bind(kData, data);
    for (qsizetype i = 0; i < m_tabelas.iniciaisCabecalho.size(); ++i)
        insere.bind(QStringLiteral(":V%1").arg(i), m_tabelas.iniciaisCabecalho.at(i).second);
    insere.executar();
}

bool PeriodosQuadroCadastro::incluiPeriodo(const QDate &data)
{
    // Existe runs before the transaction. A period another station adds in between is absorbed by
    // ON CONFLICT, and true is still returned.
    if (!data.isValid() || Existe(data))
        return false;
    Transacao transacao(m_db);
    insereCabecalho(data);
    transacao.confirmar();
    return true;
}

QDate PeriodosQuadroCadastro::periodoAnterior(const QDate &data) const
{
    Consulta anterior(m_db, QStringLiteral("SELECT MAX(DT_INIC_VIGN) AS ANTERIOR FROM %1 "
                                           "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN < :DTVIGN")
                                .arg(m_tabelas.cabecalho));
    anterior.bind(kOper, m_codOper).bind(kData, data);
    return anterior.primeira() ? anterior.data(QStringLiteral("ANTERIOR")) : QDate();
}

bool PeriodosQuadroCadastro::copiaPeriodo(const QDate &data)
{
    if (!data.isValid() || Existe(data))
        return false;
    const QDate origem = periodoAnterior(data);
    // With no earlier period, falls back to an empty new period.
    if (!origem.isValid())
        return incluiPeriodo(data);

    // Both copies or neither: a header without its rows would look like a period
    // the user emptied.
    Transacao transacao(m_db);
    // Copies the source period's rows under the new date as untransmitted, keeping only the listed
    // columns. Columns that are not listed are left to the table's defaults.
    auto copia = [&](const QString &tabela, const QStringList &colunas) {
        const QString outras = listaColunas(colunas);
        Consulta(m_db, QStringLiteral("INSERT INTO %1 (CD_OPER, DT_INIC_VIGN, LG_ALTR_TRAM%2) "
                                      "SELECT CD_OPER, :NOVA, 'N'%2 FROM %1 WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN "
                                      "ON CONFLICT DO NOTHING")
                           .arg(tabela, outras))
            .bind(QStringLiteral(":NOVA"), data)
            .bind(kOper, m_codOper)
            .bind(kData, origem)
            .executar();
    };
    copia(m_tabelas.cabecalho, m_tabelas.colunasCabecalho);
    if (!m_tabelas.linhas.isEmpty())
        copia(m_tabelas.linhas, m_tabelas.colunasLinhas);
    transacao.confirmar();
    return true;
}

bool PeriodosQuadroCadastro::excluiPeriodo(const QDate &data, const QDateTime &carregadoEm)
{
    Transacao transacao(m_db);
    // A quadro's saves are versioned under its own table's name.
    QStringList quadros{m_tabelas.cabecalho};
    if (!m_tabelas.linhas.isEmpty())
        quadros << m_tabelas.linhas;
    // Checks the versions of both tables for the period against carregadoEm before any deletion,
    // inside the same transaction.
    VersaoQuadro::conferirPeriodo(m_db, m_codOper, quadros, VersaoQuadro::chave(data), carregadoEm);
    auto exclui = [&](const QString &tabela, const QString &condicao) {
        Consulta(m_db, QStringLiteral("DELETE FROM %1 WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN%2").arg(tabela, condicao))
            .bind(kOper, m_codOper)
            .bind(kData, data)
            .executar();
    };
    if (m_tabelas.linhas.isEmpty()) {
        // A header-only quadro deletes its header only when it is untransmitted.
        exclui(m_tabelas.cabecalho, QStringLiteral(" AND LG_ALTR_TRAM = 'N'"));
    } else {
        // Untransmitted rows go first. The header, whatever its state, goes only when no row
        // remains.
        exclui(m_tabelas.linhas, QStringLiteral(" AND LG_ALTR_TRAM = 'N'"));
        Consulta restantes(m_db, QStringLiteral("SELECT 1 FROM %1 WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN").arg(m_tabelas.linhas));
        restantes.bind(kOper, m_codOper).bind(kData, data);
        if (!restantes.primeira())
            exclui(m_tabelas.cabecalho, QString());
    }
    transacao.confirmar();
    // Read after the commit: a header kept by its state or by remaining rows gives false.
    return !Existe(data);
}

bool PeriodosQuadroCadastro::pessoaNoPeriodo(const QDate &data, int idPsoa) const
{
    Consulta q(m_db, QStringLiteral("SELECT 1 FROM %1 WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND ID_PSOA = :IDPSOA")
                         .arg(m_tabelas.linhas));
    q.bind(kOper, m_codOper).bind(kData, data).bind(QStringLiteral(":IDPSOA"), idPsoa);
    return q.primeira();
}

void PeriodosQuadroCadastro::excluiPessoa(const QDate &data, int idPsoa)
{
    Transacao transacao(m_db);
    // Deletes every row of the person in the period, transmitted or not.
    Consulta(m_db, QStringLiteral("DELETE FROM %1 WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND ID_PSOA = :IDPSOA").arg(m_tabelas.linhas))
        .bind(kOper, m_codOper)
        .bind(kData, data)
        .bind(QStringLiteral(":IDPSOA"), idPsoa)
        .executar();
    transacao.confirmar();
}

} // namespace kelpa
