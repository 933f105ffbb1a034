/*
 * Reads and writes the Quadro 14A links of one operator and quarter in ATIVOS_VINCULADOS. Reads
 * join the property register for custody 0 and the financial asset register otherwise. Lista and
 * carrega share one SELECT (kSelecao) with an ORDER BY or a WHERE appended, and both bind the
 * placeholder so its row is left out. carrega remembers a version per sequence. grava checks it
 * before updating a stored link, and exclui checks it when one was remembered, so a row another
 * station changed is refused. Each write runs in a Transacao confirmed only at its end, and
 * refusals are thrown as ErroBanco.
 */
#include "AtivosVinculados.h"

#include "app/Utilitarios.h"
#include "app/banco/Consulta.h"
#include "app/banco/ErroBanco.h"
#include "app/banco/Transacao.h"
#include "quadros/base/Periodos.h"

#include <cmath>

namespace kelpa {

const QString AtivosVinculados::Titulo = QStringLiteral("Quadro 14A: Ativos Vinculados");
const QString AtivosVinculados::Placeholder = QStringLiteral("9999999999");
const QString AtivosVinculados::AvisoAntes2005 =
    QStringLiteral("Quadro disponível somente para informações a partir do 1º Trimestre 2005.");
const QString AtivosVinculados::CodigoJaCadastrado = QStringLiteral("Código já cadastrado, selecione outro");
const QString AtivosVinculados::CodigoObrigatorio = QStringLiteral("O campo Código precisa ser preenchido");
const QString AtivosVinculados::CustodiaObrigatoria = QStringLiteral("Selecione uma Custódia");

namespace {

// Bind names shared by the queries; kSeq is bound only where the SQL has :SEQ.
const QString kOper = QStringLiteral(":CDOPER");
const QString kData = QStringLiteral(":DTVIGN");
const QString kSeq = QStringLiteral(":SEQ");
const QString kMarcador = QStringLiteral(":MARCADOR");

// Both kinds of link with the code their register knows them by. A link whose asset
// is missing from its register (left by an older version) is still listed, under its
// sequence code, so that it can be seen and deleted.
const QString kSelecao = QStringLiteral(
    "SELECT * FROM ("
    " SELECT V.CD_SEQ_ATIVO, V.CD_CENTRAL_CUSTODIA, C.NM_CENTRAL_CUSTODIA, COALESCE(I.CD_RGI, V.CD_SEQ_ATIVO) AS CDSEQATIVO,"
    "        V.QT_ATIVO, V.VL_PU, V.VL_CONTAB, I.LG_REDE_PROPRIA AS REDE, V.LG_ALTR_TRAM"
    "   FROM ATIVOS_VINCULADOS V"
    "   LEFT JOIN IMOVEIS I ON I.CD_OPER = V.CD_OPER AND I.CD_SEQ_ATIVO = V.CD_SEQ_ATIVO"
    "   LEFT JOIN TB_CENTRAL_CUSTODIA C ON C.CD_CENTRAL_CUSTODIA = V.CD_CENTRAL_CUSTODIA"
    "  WHERE V.CD_OPER = :CDOPER AND V.DT_INIC_VIGN = :DTVIGN AND V.CD_SEQ_ATIVO <> :MARCADOR"
    "    AND V.CD_CENTRAL_CUSTODIA = 0"
    " UNION ALL"
    " SELECT V.CD_SEQ_ATIVO, V.CD_CENTRAL_CUSTODIA, C.NM_CENTRAL_CUSTODIA, COALESCE(A.CD_ATIVO, V.CD_SEQ_ATIVO),"
    "        V.QT_ATIVO, V.VL_PU, V.VL_CONTAB, NULL, V.LG_ALTR_TRAM"
    "   FROM ATIVOS_VINCULADOS V"
    "   LEFT JOIN ATIVOS A ON A.CD_OPER = V.CD_OPER AND A.CD_SEQ_ATIVO = V.CD_SEQ_ATIVO"
    "   LEFT JOIN TB_CENTRAL_CUSTODIA C ON C.CD_CENTRAL_CUSTODIA = V.CD_CENTRAL_CUSTODIA"
    "  WHERE V.CD_OPER = :CDOPER AND V.DT_INIC_VIGN = :DTVIGN AND V.CD_SEQ_ATIVO <> :MARCADOR"
    "    AND (V.CD_CENTRAL_CUSTODIA <> 0 OR V.CD_CENTRAL_CUSTODIA IS NULL)"
    ") L ");

// A NULL column stays an empty optional instead of turning into 0.
std::optional<double> real(const Consulta &q, const QString &coluna)
{
    if (q.nulo(coluna))
        return std::nullopt;
    return q.real(coluna);
}

AtivoVinculado ler(const Consulta &q)
{
    AtivoVinculado a;
    a.sequencia = q.texto(QStringLiteral("CD_SEQ_ATIVO")).trimmed();
    // A NULL custody is read as -1, the value Erro reports as a missing custody; the securities
    // branch of kSelecao lets such rows through.
    a.custodia = q.nulo(QStringLiteral("CD_CENTRAL_CUSTODIA")) ? -1 : static_cast<int>(q.inteiro(QStringLiteral("CD_CENTRAL_CUSTODIA")));
    a.nomeCustodia = q.texto(QStringLiteral("NM_CENTRAL_CUSTODIA")).trimmed();
    // Falls back to the sequence code when the register no longer holds the asset.
    a.codigo = q.texto(QStringLiteral("CDSEQATIVO")).trimmed();
    if (const auto quantidade = real(q, QStringLiteral("QT_ATIVO")))
        a.quantidade = std::llround(*quantidade);
    a.precoUnitario = real(q, QStringLiteral("VL_PU"));
    a.valorContabil = real(q, QStringLiteral("VL_CONTAB"));
    // REDE comes only from the property branch; the securities branch selects NULL in its place.
    a.redePropria = q.texto(QStringLiteral("REDE")).trimmed();
    a.estadoTransmissao = q.texto(QStringLiteral("LG_ALTR_TRAM")).trimmed();
    return a;
}

QVariant paraBanco(const std::optional<double> &valor)
{
    // An empty optional becomes a typed null Double, so the column is written as NULL.
    return valor ? QVariant(*valor) : QVariant(QMetaType(QMetaType::Double));
}

} // namespace

bool AtivoVinculado::deRedePropria() const
{
    // Both must hold: the property is flagged "S" and its custody is named "RGI" once trimmed.
    return redePropria == QLatin1String("S") && nomeCustodia.trimmed() == QLatin1String("RGI");
}

QString AtivoVinculado::textoRedePropria() const
{
    // "S" gives "Sim", empty gives "- - -", and anything else, "N" included, gives "Não".
    if (redePropria == QLatin1String("S"))
        return QStringLiteral("Sim");
    if (redePropria.isEmpty())
        return QStringLiteral("- - -");
    return QStringLiteral("Não");
}

AtivosVinculados::AtivosVinculados(QSqlDatabase db, QString codOper, QDate trimestre)
    : m_db(std::move(db))
    , m_codOper(std::move(codOper))
    , m_trimestre(trimestre)
{
}

QList<AtivoVinculado> AtivosVinculados::Lista() const
{
    // The ORDER BY applies to the outer SELECT over the union (alias L), so both kinds of link
    // sort together; links that share a custody name and code are ordered by sequence.
    Consulta q(m_db, kSelecao + QStringLiteral("ORDER BY NM_CENTRAL_CUSTODIA, CDSEQATIVO, CD_SEQ_ATIVO"));
    q.bind(kOper, m_codOper).bind(kData, m_trimestre).bind(kMarcador, Placeholder).executar();
    QList<AtivoVinculado> lista;
    while (q.proxima())
        lista << ler(q);
    return lista;
}

// try_emplace builds a VersaoQuadro only for a sequence not seen before; later calls return the
// same object, so what carrega remembered is what grava and exclui check.
VersaoQuadro &AtivosVinculados::versao(const QString &sequencia) const
{
    // Each linked row is saved on its own: its own version, under the quarter's key.
    return m_versoes.try_emplace(sequencia, m_db, m_codOper, QStringLiteral("ATIVOS_VINCULADOS:%1").arg(sequencia)).first->second;
}

std::optional<AtivoVinculado> AtivosVinculados::carrega(const QString &sequencia) const
{
    // The version is remembered before the row is read, and also when the row turns out to be
    // missing.
    versao(sequencia).lembrar(VersaoQuadro::chave(m_trimestre));
    // The WHERE follows alias L, so CD_SEQ_ATIVO refers to the union's column.
    Consulta q(m_db, kSelecao + QStringLiteral("WHERE CD_SEQ_ATIVO = :SEQ"));
    q.bind(kOper, m_codOper).bind(kData, m_trimestre).bind(kMarcador, Placeholder).bind(kSeq, sequencia);
    if (!q.primeira())
        return std::nullopt;
    return ler(q);
}

QList<QPair<int, QString>> AtivosVinculados::custodias() const
{
    Consulta q(m_db, QStringLiteral("SELECT CD_CENTRAL_CUSTODIA, NM_CENTRAL_CUSTODIA FROM TB_CENTRAL_CUSTODIA "
                                    "ORDER BY NM_CENTRAL_CUSTODIA, CD_CENTRAL_CUSTODIA"));
    q.executar();
    QList<QPair<int, QString>> lista;
    while (q.proxima())
        lista.append({static_cast<int>(q.inteiro(QStringLiteral("CD_CENTRAL_CUSTODIA"))),
                      q.texto(QStringLiteral("NM_CENTRAL_CUSTODIA")).trimmed()});
    return lista;
}

QList<AtivoDisponivel> AtivosVinculados::ativosDaCustodia(int custodia) const
{
    // Custody 0 reads IMOVEIS and any other custody reads ATIVOS; both give a sequence and a code.
    const QString sql = custodia == kCustodiaImoveis
                            ? QStringLiteral("SELECT CD_SEQ_ATIVO, CD_RGI AS CODIGO FROM IMOVEIS "
                                             "WHERE CD_OPER = :CDOPER AND CD_CENTRAL_CUSTODIA = :CUST ORDER BY CD_SEQ_ATIVO")
                            : QStringLiteral("SELECT CD_SEQ_ATIVO, CD_ATIVO AS CODIGO FROM ATIVOS "
                                             "WHERE CD_OPER = :CDOPER AND CD_CENTRAL_CUSTODIA = :CUST ORDER BY CD_SEQ_ATIVO");
    Consulta q(m_db, sql);
    q.bind(kOper, m_codOper).bind(QStringLiteral(":CUST"), custodia).executar();
    QList<AtivoDisponivel> lista;
    while (q.proxima())
        lista.append({q.texto(QStringLiteral("CD_SEQ_ATIVO")).trimmed(), q.texto(QStringLiteral("CODIGO")).trimmed()});
    return lista;
}

bool AtivosVinculados::vinculado(const QString &sequencia) const
{
    Consulta q(m_db, QStringLiteral("SELECT 1 FROM ATIVOS_VINCULADOS WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN "
                                    "AND CD_SEQ_ATIVO = :SEQ LIMIT 1"));
    q.bind(kOper, m_codOper).bind(kData, m_trimestre).bind(kSeq, sequencia);
    // True when at least one row matches, whatever its custody.
    return q.primeira();
}

QString AtivosVinculados::Erro(const AtivoVinculado &a)
{
    // Custody is checked first, so a row missing both custody and code gets the custody message.
    if (a.custodia < 0)
        return CustodiaObrigatoria;
    // The placeholder's code counts as no code, so the placeholder can never be saved from here.
    if (a.sequencia.trimmed().isEmpty() || a.sequencia == Placeholder)
        return CodigoObrigatorio;
    return {};
}

void AtivosVinculados::grava(AtivoVinculado &a, bool nova)
{
    const QString erro = Erro(a);
    if (!erro.isEmpty())
        throw ErroBanco(erro);
    // Properties carry no quantity: a typed one is dropped before writing.
    if (a.imovel())
        a.quantidade.reset();
    const QVariant quantidade = a.quantidade ? QVariant(static_cast<double>(*a.quantidade)) : QVariant(QMetaType(QMetaType::Double));

    Transacao transacao(m_db);
    // A new link starts as "N"; a stored one takes EstadoTransmissaoAoGravar of its current state.
    QString estado = QStringLiteral("N");
    if (nova) {
        // Checked again here: another station may have linked the asset, deleted it
        // from its register or deleted the quarter since the dialog opened.
        if (vinculado(a.sequencia))
            throw ErroBanco(CodigoJaCadastrado);
        if (!Periodos::ExisteTrimestre(m_db, m_codOper, m_trimestre))
            throw ErroBanco(QStringLiteral("O trimestre não está mais cadastrado: outra estação pode tê-lo excluído."));
        // The asset must still be in its register, and a security must also still be under the
        // same custody.
        Consulta registro(m_db, a.imovel() ? QStringLiteral("SELECT 1 FROM IMOVEIS WHERE CD_OPER = :CDOPER AND CD_SEQ_ATIVO = :SEQ")
                                           : QStringLiteral("SELECT 1 FROM ATIVOS WHERE CD_OPER = :CDOPER AND CD_SEQ_ATIVO = :SEQ "
                                                            "AND CD_CENTRAL_CUSTODIA = :CUST"));
        registro.bind(kOper, m_codOper).bind(kSeq, a.sequencia);
        if (!a.imovel())
            registro.bind(QStringLiteral(":CUST"), a.custodia);
        if (!registro.primeira())
            throw ErroBanco(QStringLiteral("O ativo %1 não está mais cadastrado: outra estação pode tê-lo excluído.").arg(a.codigo));
        // All the checks above run inside the same transaction, before the insert.
        Consulta(m_db, QStringLiteral("INSERT INTO ATIVOS_VINCULADOS (CD_OPER, DT_INIC_VIGN, CD_SEQ_ATIVO, CD_CENTRAL_CUSTODIA, "
                                      "QT_ATIVO, VL_PU, VL_CONTAB, LG_ALTR_TRAM, ID_GRUPO) "
                                      "VALUES (:CDOPER, :DTVIGN, :SEQ, :CUST, :QT, :PU, :CONTAB, :ESTADO, :GRUPO)"))
            .bind(kOper, m_codOper)
            .bind(kData, m_trimestre)
            .bind(kSeq, a.sequencia)
            .bind(QStringLiteral(":CUST"), a.custodia)
            .bind(QStringLiteral(":QT"), quantidade)
            .bind(QStringLiteral(":PU"), paraBanco(a.precoUnitario))
            .bind(QStringLiteral(":CONTAB"), paraBanco(a.valorContabil))
            .bind(QStringLiteral(":ESTADO"), estado)
            .bind(QStringLiteral(":GRUPO"), QStringLiteral("0"))
            .executar();
    } else {
        // Refuses the update when the row's version no longer matches the one carrega remembered.
        versao(a.sequencia).conferir(VersaoQuadro::chave(m_trimestre));
        Consulta atual(m_db, QStringLiteral("SELECT LG_ALTR_TRAM FROM ATIVOS_VINCULADOS WHERE CD_OPER = :CDOPER "
                                            "AND DT_INIC_VIGN = :DTVIGN AND CD_SEQ_ATIVO = :SEQ"));
        atual.bind(kOper, m_codOper).bind(kData, m_trimestre).bind(kSeq, a.sequencia);
        if (!atual.primeira())
            throw ErroBanco(QStringLiteral("O ativo %1 não está mais vinculado a este trimestre: outra estação pode tê-lo excluído.")
                                .arg(a.codigo));
        // The state is read again inside the transaction, so the new state is derived from what is
        // stored now.
        estado = EstadoTransmissaoAoGravar(atual.texto(QStringLiteral("LG_ALTR_TRAM")).trimmed());
        Consulta(m_db, QStringLiteral("UPDATE ATIVOS_VINCULADOS SET QT_ATIVO = :QT, VL_PU = :PU, VL_CONTAB = :CONTAB, "
                                      "LG_ALTR_TRAM = :ESTADO WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND CD_SEQ_ATIVO = :SEQ"))
            .bind(QStringLiteral(":QT"), quantidade)
            .bind(QStringLiteral(":PU"), paraBanco(a.precoUnitario))
            .bind(QStringLiteral(":CONTAB"), paraBanco(a.valorContabil))
            .bind(QStringLiteral(":ESTADO"), estado)
            .bind(kOper, m_codOper)
            .bind(kData, m_trimestre)
            .bind(kSeq, a.sequencia)
            .executar();
    }
    // The version is accepted only after the commit, so a failed write leaves the remembered
    // version as it was.
    transacao.confirmar();
    if (!nova)
        versao(a.sequencia).aceitar();
    // The caller's struct gets the transmission state that was written.
    a.estadoTransmissao = estado;
}

void AtivosVinculados::exclui(const QString &sequencia)
{
    Transacao transacao(m_db);
    // A row another station saved since it was loaded here is not deleted.
    if (versao(sequencia).lembrada(VersaoQuadro::chave(m_trimestre)))
        versao(sequencia).conferir(VersaoQuadro::chave(m_trimestre));
    Consulta atual(m_db, QStringLiteral("SELECT LG_ALTR_TRAM FROM ATIVOS_VINCULADOS WHERE CD_OPER = :CDOPER "
                                        "AND DT_INIC_VIGN = :DTVIGN AND CD_SEQ_ATIVO = :SEQ AND CD_SEQ_ATIVO <> :MARCADOR"));
    atual.bind(kOper, m_codOper).bind(kData, m_trimestre).bind(kSeq, sequencia).bind(kMarcador, Placeholder);
    if (!atual.primeira())
        throw ErroBanco(QStringLiteral("O registro não está mais cadastrado: outra estação pode tê-lo excluído."));
    // What the regulator has received is changed, never deleted.
    if (atual.texto(QStringLiteral("LG_ALTR_TRAM")).trimmed() != QLatin1String("N"))
        throw ErroBanco(QStringLiteral("O registro já foi transmitido e não pode ser excluído."));
    Consulta(m_db, QStringLiteral("DELETE FROM ATIVOS_VINCULADOS WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND CD_SEQ_ATIVO = :SEQ"))
        .bind(kOper, m_codOper)
        .bind(kData, m_trimestre)
        .bind(kSeq, sequencia)
        .executar();
    transacao.confirmar();
}

} // namespace kelpa
