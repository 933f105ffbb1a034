/*
 * Reads and saves Quadro 2 for one operator: one header row in DADOSBASICOS and up to three rows
 * in RESPONSAVEIS per validity period, all keyed by operator code and period start date. Listing,
 * creating and copying periods go to a PeriodosQuadroCadastro that is built on each call from the
 * same table and column description. carrega notes the period's version in m_versao before it
 * reads. grava checks that version inside its transaction, compares the screen's data with a fresh
 * read and writes only the rows that differ. excluiPeriodo checks the version against the caller's
 * load time instead.
 */
#include "DadosBasicos.h"

#include "PeriodosQuadroCadastro.h"

#include "app/RegrasModalidade.h"
#include "app/Utilitarios.h"
#include "app/banco/Consulta.h"
#include "app/banco/ErroBanco.h"
#include "app/banco/Transacao.h"

#include <cmath>

namespace kelpa {

namespace {
// Placeholder names shared by every query here. Each query binds the operator code and the period
// start date under them.
const QString kOper = QStringLiteral(":CDOPER");
const QString kData = QStringLiteral(":DTVIGN");
// Cut-off for the 2005 rules. Periods starting before it show foundation data, and from it on the
// administrator and dispensation rules apply.
const QDate k2005(2005, 1, 1);

// Turns an empty text into a typed null string, so the column is stored as NULL and never as an
// empty text.
QVariant textoOuNulo(const QString &texto)
{
    return texto.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(texto);
}
} // namespace

// m_versao is declared after m_codOper, so it is built from the moved-in member and not from the
// emptied parameter.
DadosBasicos::DadosBasicos(const QSqlDatabase &db, QString codOper)
    : m_db(db)
    , m_codOper(std::move(codOper))
    , m_versao(m_db, m_codOper, QStringLiteral("DADOSBASICOS"))
{
}

// Each call builds a new helper from the same description: the header table with the columns it
// carries between periods, the responsible table with its columns, and the per-column override. No
// state is kept between calls.
PeriodosQuadroCadastro DadosBasicos::periodos() const
{
    // A new period starts with its own capital of 0.
    return PeriodosQuadroCadastro(m_db, m_codOper,
                                  {QStringLiteral("DADOSBASICOS"),
                                   {QStringLiteral("DT_FNDC"), QStringLiteral("QT_FUNC"), QStringLiteral("VL_CAPT_PPIO")},
                                   QStringLiteral("RESPONSAVEIS"),
                                   {QStringLiteral("ID_RPSV"), QStringLiteral("ID_PSOA"), QStringLiteral("NR_REGS_RPSV")},
                                   {{QStringLiteral("VL_CAPT_PPIO"), 0}}});
}

QList<QDate> DadosBasicos::Periodos() const
{
    return periodos().Periodos();
}

bool DadosBasicos::garantirPrimeiroPeriodo()
{
    return periodos().garantirPrimeiroPeriodo();
}

// The comparison is strict, so a period starting exactly on 2005-01-01 no longer shows the
// foundation fields.
bool DadosBasicos::mostraFundacao(const QDate &periodo)
{
    return periodo < k2005;
}

// Before 2005 the actuarial responsible shows for every modality. From 2005 it is hidden only for
// plan administrators.
bool DadosBasicos::mostraAtuaria(const QDate &periodo, const QString &modalidade)
{
    return periodo < k2005 || !RegrasModalidade::administradora(modalidade);
}

// Both conditions must hold. For example, a period starting 2004-06-01 gives false whatever the
// modality and submodality.
bool DadosBasicos::dispensada(const QDate &periodo, const QString &modalidade, const QString &submodalidade)
{
    return periodo >= k2005 && RegrasModalidade::autogestaoSemDeclaracaoNaoPatrocinada(modalidade, submodalidade);
}

// Any other modality returns 0 without opening a transaction.
int DadosBasicos::removeAtuariaAdministradora(const QString &modalidade)
{
    if (!RegrasModalidade::administradora(modalidade))
        return 0;
    Transacao transacao(m_db);
    // Deletes kind 2 rows of every period of the operator starting on or after 2005-01-01, all in
    // one statement.
    Consulta q(m_db, QStringLiteral("DELETE FROM RESPONSAVEIS WHERE CD_OPER = :CDOPER AND ID_RPSV = 2 AND DT_INIC_VIGN >= :DTVIGN"));
    q.bind(kOper, m_codOper).bind(kData, k2005).executar();
    // Read before confirming, so the count is that of this DELETE.
    const int removidas = q.linhasAfetadas();
    transacao.confirmar();
    return removidas;
}

PeriodoDadosBasicos DadosBasicos::carrega(const QDate &periodo) const
{
    // The version is noted before reading, so grava compares against what was stored when the
    // screen loaded.
    m_versao.lembrar(VersaoQuadro::chave(periodo));
    return lerPeriodo(periodo);
}

PeriodoDadosBasicos DadosBasicos::lerPeriodo(const QDate &periodo) const
{
    // Starts with existe false and all three slots unsaved. A period with no header row still has
    // its responsible rows read below.
    PeriodoDadosBasicos d;
    d.periodo = periodo;
    Consulta q(m_db, QStringLiteral("SELECT DT_FNDC, QT_FUNC, VL_CAPT_PPIO, LG_ALTR_TRAM FROM DADOSBASICOS "
                                    "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN"));
    q.bind(kOper, m_codOper).bind(kData, periodo);
    if (q.primeira()) {
        d.existe = true;
        d.fundacao = q.data(QStringLiteral("DT_FNDC"));
        // A NULL column leaves the optional empty, so grava can tell "not informed" from 0.
        if (!q.nulo(QStringLiteral("QT_FUNC")))
            d.funcionarios = q.inteiro(QStringLiteral("QT_FUNC"));
        d.capitalProprio = q.real(QStringLiteral("VL_CAPT_PPIO"));
        d.estadoTransmissao = q.texto(QStringLiteral("LG_ALTR_TRAM"));
    }
    // One query per kind, 1 to 3, fills the slot at index tipo - 1. tipo is set even when no row
    // exists, so each slot knows its kind.
    for (int tipo = 1; tipo <= 3; ++tipo) {
        ResponsavelBasico &r = d.responsavel(tipo);
        r.tipo = tipo;
        // The LEFT JOIN keeps a responsible row even when its person is absent from PESSOAS,
        // unlike responsaveisIdentificados.
        Consulta rq(m_db, QStringLiteral("SELECT R.ID_PSOA, R.NR_REGS_RPSV, R.LG_ALTR_TRAM, P.NM_PSOA FROM RESPONSAVEIS R "
                                         "LEFT JOIN PESSOAS P ON P.CD_OPER = R.CD_OPER AND P.ID_PSOA = R.ID_PSOA "
                                         "WHERE R.CD_OPER = :CDOPER AND R.DT_INIC_VIGN = :DTVIGN AND R.ID_RPSV = :IDRPSV"));
        rq.bind(kOper, m_codOper).bind(kData, periodo).bind(QStringLiteral(":IDRPSV"), tipo);
        if (rq.primeira()) {
            r.gravado = true;
            // A NULL person becomes -1, which preenchido() treats as not filled.
            r.idPsoa = rq.nulo(QStringLiteral("ID_PSOA")) ? -1 : static_cast<int>(rq.inteiro(QStringLiteral("ID_PSOA")));
            r.registro = rq.texto(QStringLiteral("NR_REGS_RPSV"));
            r.estadoTransmissao = rq.texto(QStringLiteral("LG_ALTR_TRAM"));
            r.nome = rq.texto(QStringLiteral("NM_PSOA"));
        }
    }
    return d;
}

QDate DadosBasicos::periodoEmVigor(const QDate &data) const
{
    return periodos().periodoEmVigor(data);
}

QList<ResponsavelIdentificado> DadosBasicos::responsaveisIdentificados(const QDate &periodo) const
{
    // Ordered by ID_RPSV, so the kinds that are present come out as 1, 2, 3.
    Consulta q(m_db, QStringLiteral("SELECT R.ID_RPSV, T.DE_RPSV, P.TP_PSOA, P.NM_PSOA, P.CD_CPF_CNPJ, "
                                    "       P.LG_ESTRANGEIRO, R.NR_REGS_RPSV "
                                    "FROM RESPONSAVEIS R "
                                    "JOIN PESSOAS P ON P.CD_OPER = R.CD_OPER AND P.ID_PSOA = R.ID_PSOA "
                                    "LEFT JOIN TP_RESPONSAVEL T ON T.ID_RPSV = R.ID_RPSV "
                                    "WHERE R.CD_OPER = :CDOPER AND R.DT_INIC_VIGN = :DTVIGN "
                                    "ORDER BY R.ID_RPSV"));
    q.bind(kOper, m_codOper).bind(kData, periodo);
    q.executar();
    QList<ResponsavelIdentificado> lista;
    while (q.proxima()) {
        ResponsavelIdentificado r;
        r.tipo = static_cast<int>(q.inteiro(QStringLiteral("ID_RPSV")));
        r.descricaoTipo = q.texto(QStringLiteral("DE_RPSV"));
        r.tipoPessoa = q.texto(QStringLiteral("TP_PSOA"));
        r.nome = q.texto(QStringLiteral("NM_PSOA"));
        r.documento = q.texto(QStringLiteral("CD_CPF_CNPJ"));
        r.estrangeiro = q.texto(QStringLiteral("LG_ESTRANGEIRO"));
        r.registro = q.texto(QStringLiteral("NR_REGS_RPSV"));
        lista << r;
    }
    return lista;
}

// Only kinds 1 and 3 are checked; the actuarial slot never appears. The person and the
// registration are checked separately, so an empty period yields all four items.
QStringList DadosBasicos::itensFaltantes(const PeriodoDadosBasicos &d)
{
    QStringList itens;
    const ResponsavelBasico &contabil = d.responsavel(1);
    const ResponsavelBasico &auditor = d.responsavel(3);
    // A chosen person whose name is blank still counts as missing.
    if (!contabil.preenchido() || contabil.nome.trimmed().isEmpty())
        itens << QStringLiteral(">> Responsável Contabilidade");
    if (contabil.registro.trimmed().isEmpty())
        itens << QStringLiteral(">> Registro Responsável Contabilidade");
    if (!auditor.preenchido() || auditor.nome.trimmed().isEmpty())
        itens << QStringLiteral(">> Responsável Auditoria");
    if (auditor.registro.trimmed().isEmpty())
        itens << QStringLiteral(">> Registro Responsável Auditoria");
    return itens;
}

bool DadosBasicos::podeRetirar(const ResponsavelBasico &r)
{
    // A slot never saved can always be cleared. A saved one can be cleared only while its state is
    // exactly "N".
    return !r.gravado || r.estadoTransmissao == QLatin1String("N");
}

void DadosBasicos::grava(const PeriodoDadosBasicos &d)
{
    Transacao transacao(m_db);
    // Checked inside the transaction, before the stored data is read.
    m_versao.conferir(VersaoQuadro::chave(d.periodo));
    // Compared with what is stored now, not with what the screen loaded.
    const PeriodoDadosBasicos gravado = lerPeriodo(d.periodo);
    // The UPDATE below never inserts, so a period with no header row is first created through the
    // helper.
    if (!gravado.existe)
        periodos().incluiPeriodo(d.periodo);
    // Capital is compared in whole cents. For example, 10.004 and 10.0 both give 1000 and count as
    // unchanged. Employees are compared as optionals, so NULL differs from 0.
    const bool mudou = !gravado.existe || gravado.fundacao != d.fundacao || gravado.funcionarios != d.funcionarios
                       || std::llround(gravado.capitalProprio * 100) != std::llround(d.capitalProprio * 100);
    // A new header is written as "N". An existing one gets EstadoTransmissaoAoGravar of its stored
    // state.
    if (mudou) {
        Consulta(m_db, QStringLiteral("UPDATE DADOSBASICOS SET DT_FNDC = :DTFNDC, QT_FUNC = :QTFUNC, VL_CAPT_PPIO = :CAPITAL, "
                                      "LG_ALTR_TRAM = :ESTADO WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN"))
            .bind(QStringLiteral(":DTFNDC"), d.fundacao)
            .bind(QStringLiteral(":QTFUNC"), d.funcionarios ? QVariant(*d.funcionarios) : QVariant(QMetaType(QMetaType::LongLong)))
            .bind(QStringLiteral(":CAPITAL"), d.capitalProprio)
            .bind(QStringLiteral(":ESTADO"), gravado.existe ? EstadoTransmissaoAoGravar(gravado.estadoTransmissao) : QStringLiteral("N"))
            .bind(kOper, m_codOper)
            .bind(kData, d.periodo)
            .executar();
    }

    // For each kind: a cleared slot deletes the stored row, a slot with no stored row inserts one,
    // an unchanged person and registration skip the kind, and anything else updates.
    for (int tipo = 1; tipo <= 3; ++tipo) {
        const ResponsavelBasico &novo = d.responsavel(tipo);
        const ResponsavelBasico &antigo = gravado.responsavel(tipo);
        // Trimmed once, so the comparison and the stored value both ignore surrounding blanks.
        const QString registro = novo.registro.trimmed();
        if (!novo.preenchido()) {
            if (!antigo.gravado)
                continue;
            if (!podeRetirar(antigo))
                throw ErroBanco(QStringLiteral("Responsável já transmitido!\rExclusão Cancelada"));
            Consulta(m_db, QStringLiteral("DELETE FROM RESPONSAVEIS WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND ID_RPSV = :IDRPSV"))
                .bind(kOper, m_codOper)
                .bind(kData, d.periodo)
                .bind(QStringLiteral(":IDRPSV"), tipo)
                .executar();
            continue;
        }
        if (!antigo.gravado) {
            // A new responsible row always starts in state "N".
            Consulta(m_db, QStringLiteral("INSERT INTO RESPONSAVEIS (CD_OPER, ID_RPSV, ID_PSOA, DT_INIC_VIGN, NR_REGS_RPSV, LG_ALTR_TRAM) "
                                          "VALUES (:CDOPER, :IDRPSV, :IDPSOA, :DTVIGN, :REGISTRO, 'N')"))
                .bind(kOper, m_codOper)
                .bind(QStringLiteral(":IDRPSV"), tipo)
                .bind(QStringLiteral(":IDPSOA"), novo.idPsoa)
                .bind(kData, d.periodo)
                .bind(QStringLiteral(":REGISTRO"), textoOuNulo(registro))
                .executar();
            continue;
        }
        // Compares trimmed texts. For example, stored "123 " and typed " 123" count as unchanged,
        // and nothing is written.
        if (antigo.idPsoa == novo.idPsoa && antigo.registro.trimmed() == registro)
            continue;
        Consulta(m_db, QStringLiteral("UPDATE RESPONSAVEIS SET ID_PSOA = :IDPSOA, NR_REGS_RPSV = :REGISTRO, LG_ALTR_TRAM = :ESTADO "
                                      "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND ID_RPSV = :IDRPSV"))
            .bind(QStringLiteral(":IDPSOA"), novo.idPsoa)
            .bind(QStringLiteral(":REGISTRO"), textoOuNulo(registro))
            .bind(QStringLiteral(":ESTADO"), EstadoTransmissaoAoGravar(antigo.estadoTransmissao))
            .bind(kOper, m_codOper)
            .bind(kData, d.periodo)
            .bind(QStringLiteral(":IDRPSV"), tipo)
            .executar();
    }
    transacao.confirmar();
    // Accepted only after the commit, so a save that throws leaves the remembered version as it
    // was.
    m_versao.aceitar();
}

bool DadosBasicos::incluiPeriodo(const QDate &data)
{
    return periodos().incluiPeriodo(data);
}

bool DadosBasicos::copiaPeriodo(const QDate &data)
{
    return periodos().copiaPeriodo(data);
}

bool DadosBasicos::excluiPeriodo(const QDate &data, const QDateTime &carregadoEm)
{
    // Unlike the list quadros, Quadro 2's own row holds sent figures: a transmitted
    // header stays even when no responsible remains.
    Transacao transacao(m_db);
    // Checks against the caller's load time, not the version m_versao remembered, so no prior
    // carrega is needed.
    VersaoQuadro::conferirPeriodo(m_db, m_codOper, {QStringLiteral("DADOSBASICOS")}, VersaoQuadro::chave(data), carregadoEm);
    // Only untransmitted responsibles are deleted; transmitted ones stay.
    Consulta(m_db, QStringLiteral("DELETE FROM RESPONSAVEIS WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND LG_ALTR_TRAM = 'N'"))
        .bind(kOper, m_codOper)
        .bind(kData, data)
        .executar();
    bool restam = false;
    {
        // Scoped so this query object is gone before the header DELETE runs. Any row it finds is a
        // transmitted one.
        Consulta restantes(m_db, QStringLiteral("SELECT 1 FROM RESPONSAVEIS WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN"));
        restantes.bind(kOper, m_codOper).bind(kData, data);
        restam = restantes.primeira();
    }
    // The header is deleted only when no responsible remains and the header itself is
    // untransmitted. For example, an "A" header with no responsibles stays.
    if (!restam)
        Consulta(m_db, QStringLiteral("DELETE FROM DADOSBASICOS WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND LG_ALTR_TRAM = 'N'"))
            .bind(kOper, m_codOper)
            .bind(kData, data)
            .executar();
    transacao.confirmar();
    // The result re-checks storage, so it is true only when the period no longer exists after both
    // deletes.
    return !periodos().Existe(data);
}

} // namespace kelpa
