/*
 * Reads and saves Quadro 7 branches for one operator: DEPENDENCIAS rows per period, joined with
 * the person register and the branch kind table. Lista and carrega record what they read in
 * m_versao, as a per-person key with a text signature of the editable fields. grava and exclui
 * give m_versao a way to read the period's rows as stored now, inside their transaction. After
 * committing, they pass it the new signature or the removal. Period handling and the deletion of a
 * person's rows go through m_periodos, built from tabelas().
 */
#include "Dependencias.h"

#include "app/Utilitarios.h"
#include "app/banco/Consulta.h"
#include "app/banco/Transacao.h"

#include <QStringList>

namespace kelpa {

namespace {
const QString kOper = QStringLiteral(":CDOPER");
const QString kData = QStringLiteral(":DTVIGN");
const QString kPessoa = QStringLiteral(":IDPSOA");

// Shared SELECT that ends in an open WHERE. Callers append either an ORDER BY or a person filter.
// The subquery counts whether the person in charge still exists in PESSOAS.
const QString kSelecao = QStringLiteral(
    "SELECT D.ID_PSOA, D.ID_TIPO_DPDC, D.ID_PSOA_RESP, D.LG_COMERCIALIZACAO_DEPE, D.LG_ALTR_TRAM, "
    "       P.NM_PSOA, P.CD_CPF_CNPJ, T.NM_TIPO_DPDC, "
    "       (SELECT COUNT(*) FROM PESSOAS R WHERE R.CD_OPER = D.CD_OPER AND R.ID_PSOA = D.ID_PSOA_RESP) AS RESPONSAVEL_EXISTE "
    "FROM DEPENDENCIAS D "
    "LEFT JOIN PESSOAS P ON P.CD_OPER = D.CD_OPER AND P.ID_PSOA = D.ID_PSOA "
    "LEFT JOIN TP_DEPENDENCIA T ON T.ID_TIPO_DPDC = D.ID_TIPO_DPDC "
    "WHERE D.CD_OPER = :CDOPER AND D.DT_INIC_VIGN = :DTVIGN ");

// Texts are trimmed as they are read, so stored padding never reaches the screen or the version
// signature.
Dependencia ler(const Consulta &q)
{
    Dependencia d;
    d.idPsoa = static_cast<int>(q.inteiro(QStringLiteral("ID_PSOA")));
    d.nome = q.texto(QStringLiteral("NM_PSOA")).trimmed();
    d.cnpj = q.texto(QStringLiteral("CD_CPF_CNPJ")).trimmed();
    d.tipo = static_cast<int>(q.inteiro(QStringLiteral("ID_TIPO_DPDC")));
    d.nomeTipo = q.texto(QStringLiteral("NM_TIPO_DPDC")).trimmed();
    // A person in charge who no longer exists is written back as none.
    d.idResponsavel = q.inteiro(QStringLiteral("RESPONSAVEL_EXISTE")) > 0 ? static_cast<int>(q.inteiro(QStringLiteral("ID_PSOA_RESP"))) : 0;
    d.comercializacao = q.texto(QStringLiteral("LG_COMERCIALIZACAO_DEPE")).trimmed();
    d.estadoTransmissao = q.texto(QStringLiteral("LG_ALTR_TRAM")).trimmed();
    return d;
}

// Rows are told apart by person id alone, which matches grava refusing a second branch for the
// same person in a period.
QString chaveVersao(const Dependencia &d)
{
    return QString::number(d.idPsoa);
}

VersaoLinhasPeriodo::Linha linhaVersao(const Dependencia &d)
{
    // Signature of the name plus kind, person in charge and sale flag joined by "|". For example,
    // kind 3, no person in charge and "F" give "3|0|F" after the name.
    return {d.nome, QStringList{QString::number(d.tipo), QString::number(d.idResponsavel), d.comercializacao}.join(QLatin1Char('|'))};
}
} // namespace

// m_periodos and m_versao are declared after m_codOper, so they receive the moved-in code.
Dependencias::Dependencias(const QSqlDatabase &db, QString codOper)
    : m_db(db)
    , m_codOper(std::move(codOper))
    , m_periodos(db, m_codOper, tabelas())
    , m_versao(db, m_codOper, QStringLiteral("DEPENDENCIAS"))
{
}

TabelasPeriodo Dependencias::tabelas()
{
    // The header table carries no columns between periods. Each branch row is copied with its
    // person, kind, person in charge and sale flag.
    return {QStringLiteral("QUADRODEPENDENCIAS"),
            {},
            QStringLiteral("DEPENDENCIAS"),
            {QStringLiteral("ID_PSOA"), QStringLiteral("ID_TIPO_DPDC"), QStringLiteral("ID_PSOA_RESP"),
             QStringLiteral("LG_COMERCIALIZACAO_DEPE")}};
}

QList<Dependencia> Dependencias::Lista(const QDate &periodo, Coluna coluna, bool decrescente) const
{
    const QList<Dependencia> lista = listar(periodo, coluna, decrescente);
    // The same read feeds both the screen and the remembered version, so they cannot differ.
    m_versao.lembrarLista(periodo, VersaoLinhasPeriodo::linhasDe(lista, chaveVersao, linhaVersao));
    return lista;
}

VersaoLinhasPeriodo::Linhas Dependencias::linhasGravadas(const QDate &periodo) const
{
    // The rows end up keyed by person, so the sort column chosen here does not affect the result.
    return VersaoLinhasPeriodo::linhasDe(listar(periodo, Coluna::Cnpj, false), chaveVersao, linhaVersao);
}

QList<Dependencia> Dependencias::listar(const QDate &periodo, Coluna coluna, bool decrescente) const
{
    // The ordering column comes from this list, never from the caller's text.
    const QString ordem = coluna == Coluna::Nome   ? QStringLiteral("P.NM_PSOA")
                          : coluna == Coluna::Tipo ? QStringLiteral("T.NM_TIPO_DPDC")
                                                   : QStringLiteral("P.CD_CPF_CNPJ");
    const QString direcao = decrescente ? QStringLiteral(" DESC") : QString();
    // The direction applies to the chosen column and to the id tie-breaker alike. For example,
    // Nome descending gives "ORDER BY P.NM_PSOA DESC, D.ID_PSOA DESC".
    Consulta q(m_db, kSelecao + QStringLiteral("ORDER BY %1%2, D.ID_PSOA%2").arg(ordem, direcao));
    q.bind(kOper, m_codOper).bind(kData, periodo);
    q.executar();
    QList<Dependencia> lista;
    while (q.proxima())
        lista << ler(q);
    return lista;
}

std::optional<Dependencia> Dependencias::carrega(const QDate &periodo, int idPsoa) const
{
    // A branch that is not stored is remembered as an empty set of lines, so a later save can tell
    // it was absent when loaded.
    const std::optional<Dependencia> gravada = lerGravado(periodo, idPsoa);
    VersaoLinhasPeriodo::Linhas linhas;
    if (gravada)
        linhas.insert(QString::number(idPsoa), linhaVersao(*gravada));
    m_versao.lembrarLinhas(periodo, linhas);
    return gravada;
}

void Dependencias::lembraPeriodo(const QDate &periodo) const
{
    m_versao.lembrarLinhas(periodo, {});
}

std::optional<Dependencia> Dependencias::lerGravado(const QDate &periodo, int idPsoa) const
{
    // Reads without touching m_versao. grava calls it after conferir to get the row as stored now.
    Consulta q(m_db, kSelecao + QStringLiteral("AND D.ID_PSOA = :IDPSOA"));
    q.bind(kOper, m_codOper).bind(kData, periodo).bind(kPessoa, idPsoa);
    if (!q.primeira())
        return std::nullopt;
    return ler(q);
}

QList<QPair<int, QString>> Dependencias::Tipos() const
{
    Consulta q(m_db, QStringLiteral("SELECT ID_TIPO_DPDC, NM_TIPO_DPDC FROM TP_DEPENDENCIA ORDER BY ID_TIPO_DPDC"));
    q.executar();
    QList<QPair<int, QString>> lista;
    while (q.proxima())
        lista.append({static_cast<int>(q.inteiro(QStringLiteral("ID_TIPO_DPDC"))), q.texto(QStringLiteral("NM_TIPO_DPDC")).trimmed()});
    return lista;
}

QStringList Dependencias::itensFaltantes(const Dependencia &d)
{
    QStringList itens;
    if (d.tipo <= 0)
        itens << QStringLiteral(">> Tipo de Dependência");
    // The checks are independent, so a branch with no kind and no person yields both items.
    if (d.idPsoa <= 0 || d.nome.trimmed().isEmpty())
        itens << QStringLiteral(">> Razão Social");
    return itens;
}

bool Dependencias::grava(const QDate &periodo, Dependencia &d, bool nova)
{
    Transacao transacao(m_db);
    // conferir gets a reader of the period's lines as stored now, running inside this open
    // transaction.
    m_versao.conferir(periodo, [this, periodo] { return linhasGravadas(periodo); });
    const std::optional<Dependencia> gravada = lerGravado(periodo, d.idPsoa);
    if (nova) {
        // Returning here skips both confirmar and aceitar.
        if (gravada)
            return false;
        // Nothing asks whether plans are sold at the branch: a new one says no.
        Consulta(m_db, QStringLiteral("INSERT INTO DEPENDENCIAS (CD_OPER, DT_INIC_VIGN, ID_PSOA, ID_TIPO_DPDC, ID_PSOA_RESP, "
                                      "LG_COMERCIALIZACAO_DEPE, LG_ALTR_TRAM) VALUES (:CDOPER, :DTVIGN, :IDPSOA, :TIPO, 0, 'F', 'N')"))
            .bind(kOper, m_codOper)
            .bind(kData, periodo)
            .bind(kPessoa, d.idPsoa)
            .bind(QStringLiteral(":TIPO"), d.tipo)
            .executar();
        // The caller's struct is set to what was written, so linhaVersao(d) below matches the
        // stored row.
        d.idResponsavel = 0;
        d.comercializacao = QStringLiteral("F");
        d.estadoTransmissao = QStringLiteral("N");
    } else {
        if (!gravada)
            return false;
        // Fields with no input are taken from storage and not from the caller. An empty sale flag
        // is written as "F".
        d.idResponsavel = gravada->idResponsavel;
        d.comercializacao = gravada->comercializacao.isEmpty() ? QStringLiteral("F") : gravada->comercializacao;
        d.estadoTransmissao = EstadoTransmissaoAoGravar(gravada->estadoTransmissao);
        Consulta(m_db, QStringLiteral("UPDATE DEPENDENCIAS SET ID_TIPO_DPDC = :TIPO, ID_PSOA_RESP = :RESP, LG_COMERCIALIZACAO_DEPE = :COMERC, "
                                      "LG_ALTR_TRAM = :ESTADO WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND ID_PSOA = :IDPSOA"))
            .bind(QStringLiteral(":TIPO"), d.tipo)
            .bind(QStringLiteral(":RESP"), d.idResponsavel)
            .bind(QStringLiteral(":COMERC"), d.comercializacao)
            .bind(QStringLiteral(":ESTADO"), d.estadoTransmissao)
            .bind(kOper, m_codOper)
            .bind(kData, periodo)
            .bind(kPessoa, d.idPsoa)
            .executar();
    }
    transacao.confirmar();
    // The new signature is accepted only after the commit.
    m_versao.aceitar(periodo, QString::number(d.idPsoa), linhaVersao(d));
    return true;
}

void Dependencias::exclui(const QDate &periodo, int idPsoa)
{
    Transacao transacao(m_db);
    m_versao.conferir(periodo, [this, periodo] { return linhasGravadas(periodo); });
    // The deletion itself is the helper's. This method adds the version check and the transaction
    // around it.
    m_periodos.excluiPessoa(periodo, idPsoa);
    transacao.confirmar();
    m_versao.aceitar(periodo, QString::number(idPsoa), std::nullopt);
}

} // namespace kelpa
