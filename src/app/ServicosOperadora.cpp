/*
 * Reads an operator's registration tables to answer what the program checks before opening a
 * quadro or sending: its newest modality, whether Quadro 1 is filled, whether Quadro 5 applies,
 * whether the chart of accounts blocks it, and whether sending is open. The object holds only a
 * database handle and an operator code, and every method runs its own queries, so each answer
 * reflects the database at the moment of the call. Modality decisions are handed to
 * RegrasModalidade and RegraModalidade.
 */
#include "ServicosOperadora.h"

#include "app/BloqueioEnvio.h"
#include "app/RegrasModalidade.h"
#include "app/banco/Consulta.h"

namespace kelpa {

ServicosOperadora::ServicosOperadora(const QSqlDatabase &db, QString codOper)
    : m_db(db)
    , m_codOper(std::move(codOper))
{
}

QString ServicosOperadora::registroMaisRecente(const QString &coluna) const
{
    // Program constant, not user input.
    Consulta q(m_db, QStringLiteral("SELECT %1 FROM CADASTRO WHERE CD_OPER = :CDOPER ORDER BY DT_INIC_VIGN DESC LIMIT 1").arg(coluna));
    q.bind(QStringLiteral(":CDOPER"), m_codOper);
    // With no registration row the result is an empty string, which no predicate of
    // RegrasModalidade matches.
    return q.primeira() ? q.valor(0).toString() : QString();
}

QString ServicosOperadora::ModalidadeOperadora() const
{
    return registroMaisRecente(QStringLiteral("CD_MODL"));
}

QString ServicosOperadora::SubmodalidadeOperadora() const
{
    return registroMaisRecente(QStringLiteral("CD_SUBM"));
}

bool ServicosOperadora::CadastroCompleto(QDate *dtUltimoCadastro) const
{
    Consulta ultimo(m_db, QStringLiteral("SELECT MAX(DT_INIC_VIGN) AS ULTIMO FROM DADOSPESSOAS WHERE CD_OPER = :CDOPER"));
    ultimo.bind(QStringLiteral(":CDOPER"), m_codOper);
    // MAX over no rows yields NULL, read here as an invalid date. The caller then receives that
    // invalid date and the method returns false.
    const QDate data = ultimo.primeira() ? ultimo.data(QStringLiteral("ULTIMO")) : QDate();
    if (dtUltimoCadastro)
        *dtUltimoCadastro = data;
    if (!data.isValid())
        return false;

    // Takes the newest registration period on or before the newest details period that also has a
    // details row for ID_PSOA 0 at the same date.
    Consulta q(m_db, QStringLiteral(
                         "SELECT B.NR_ENDERECO, B.ID_MUNC, B.DE_ENDR, B.NM_BAIR, B.CD_CEP, B.DE_MAIL, B.CD_REG_ATUACAO, "
                         "       A.CD_SUBM, B.ID_MUNC_CORRESP, B.CD_CEP_CORRESP, B.NM_BAIR_CORRESP, B.DE_ENDR_CORRESP, "
                         "       B.NR_ENDR_CORRESP "
                         "FROM CADASTRO A JOIN DADOSPESSOAS B ON B.CD_OPER = A.CD_OPER AND B.DT_INIC_VIGN = A.DT_INIC_VIGN "
                         "WHERE A.CD_OPER = :CDOPER AND A.DT_INIC_VIGN <= :DTVIGN AND B.ID_PSOA = 0 "
                         "ORDER BY A.DT_INIC_VIGN DESC LIMIT 1"));
    q.bind(QStringLiteral(":CDOPER"), m_codOper).bind(QStringLiteral(":DTVIGN"), data);
    if (!q.primeira())
        return false;
    // 13 is the number of columns the SELECT lists, so adding a column there needs this bound
    // raised. A NULL value or one made only of spaces fails the check.
    for (int i = 0; i < 13; ++i)
        if (q.valor(i).isNull() || q.valor(i).toString().trimmed().isEmpty())
            return false;
    return true;
}

bool ServicosOperadora::QuadroAcionistasDisponivel() const
{
    return !RegraModalidade::acionistas().dispensada(m_db, m_codOper);
}

bool ServicosOperadora::AutogestaoPatrocinada() const
{
    // Modality and submodality come from two separate queries, each reading the newest row.
    return RegrasModalidade::autogestaoPatrocinada(ModalidadeOperadora(), SubmodalidadeOperadora());
}

bool ServicosOperadora::DispensadaPlanoContas() const
{
    return RegrasModalidade::dispensadaPlanoContas(ModalidadeOperadora(), SubmodalidadeOperadora());
}

bool ServicosOperadora::BloqueiaPorPlanoContas() const
{
    // The exemption is tested first, so exempt operators never run the chart-of-accounts query.
    return !DispensadaPlanoContas() && PlanoContas2007Invalido(m_db, m_codOper, QDate(2007, 1, 1));
}

bool ServicosOperadora::PlanoContas2007Invalido(const QSqlDatabase &db, const QString &codOper, const QDate &referencia)
{
    Consulta q(db, QStringLiteral(
                       "SELECT MAX(V.DT_INIC_VIGN) AS LANCAMENTO, MAX(V.DT_INIC_VIGN_PLANO) AS PLANO, "
                       "       (SELECT MIN(C.DT_INIC_VIGN) FROM CADASTRO C WHERE C.CD_OPER = :CDOPER) AS PRIMEIRO "
                       "FROM PLANOCONTASVALOR V WHERE V.CD_OPER = :CDOPER"));
    q.bind(QStringLiteral(":CDOPER"), codOper);
    if (!q.primeira())
        return false;
    const QDate lancamento = q.data(QStringLiteral("LANCAMENTO"));
    const QDate plano = q.data(QStringLiteral("PLANO"));
    const QDate primeiro = q.data(QStringLiteral("PRIMEIRO"));
    // The aggregate returns a row even when the operator has no values, with NULLs in it. This
    // validity check is what answers false for an operator without values or without a
    // registration.
    if (!lancamento.isValid() || !plano.isValid() || !primeiro.isValid())
        return false;
    // Example: first registration 2005-01-01, last values 2006-06-01, plan 2008-01-01, reference
    // 2007-01-01. All four conditions hold, so the chart is reported invalid.
    return plano >= primeiro && lancamento >= primeiro && primeiro <= referencia && plano > referencia;
}

bool ServicosOperadora::transmissaoPermitida() const
{
    Consulta q(m_db, QStringLiteral("SELECT DE_PERI FROM VALIDACAO WHERE CD_OPER = :CDOPER AND TP_VLDC IN ('1','2')"));
    q.bind(QStringLiteral(":CDOPER"), m_codOper);
    q.executar();
    // The first finding that BloqueioEnvio flags closes the gate. With no findings of kinds 1 and
    // 2, sending stays open.
    while (q.proxima())
        if (BloqueioEnvio::dePeriBloqueia(q.valor(0).toString()))
            return false;
    return true;
}

QString ServicosOperadora::MensagemDispensa(const QString &modalidade)
{
    // Any modality other than "ADMIN" gets the self-management text. The "\r" characters break the
    // message into lines.
    if (RegrasModalidade::administradora(modalidade))
        return QStringLiteral("As Administradoras de Planos estão\rdispensadas de preencher este quadro.");
    return QStringLiteral("As Autogestões Patrocinadas, tanto singular\rquanto multipatrocinadas, estão dispensadas\rde preencher este quadro.");
}

QString ServicosOperadora::MensagemNaoUtiliza(const QString &modalidade)
{
    if (RegrasModalidade::administradora(modalidade))
        return QStringLiteral("As Administradoras de Planos não\rutilizam este quadro.");
    return QStringLiteral("As Autogestões Patrocinadas, tanto singular\rquanto multipatrocinadas, não\rutilizam este quadro.");
}

} // namespace kelpa
