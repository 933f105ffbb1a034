/*
 * Reads and writes the operator's financial assets in ATIVOS, on top of BensOperadora, which
 * supplies the sequence codes, the transmission state and the version check. Every read uses one
 * SELECT that joins the custody and asset-kind names and is filtered by operator, and ler turns
 * its current row into an Ativo. carrega remembers the row's version before reading. grava then
 * opens a transaction, asks iniciaGravacao for the code and state, writes through gravaLinha and
 * calls AceitaGravacao only after the commit.
 */
#include "Ativos.h"

#include "app/banco/Consulta.h"
#include "app/banco/Transacao.h"

namespace kelpa {

namespace {
// Each query appends its own clause to this text, which ends inside the WHERE with a space, so the
// next part must start with AND or ORDER BY. The LEFT JOINs keep an asset whose custody or kind
// code has no row in the code tables; its names then come back null.
const QString kSelecao = QStringLiteral(
    "SELECT A.CD_SEQ_ATIVO, A.CD_CENTRAL_CUSTODIA, A.CD_ATIVO, A.DT_EMISSAO, A.DT_VENCIMENTO, A.TP_INDEXADOR, A.CD_BEM, "
    "       A.LG_ALTR_TRAM, C.NM_CENTRAL_CUSTODIA, B.NM_BEM "
    "FROM ATIVOS A "
    "LEFT JOIN TB_CENTRAL_CUSTODIA C ON C.CD_CENTRAL_CUSTODIA = A.CD_CENTRAL_CUSTODIA "
    "LEFT JOIN TB_BEMCODIGO B ON B.CD_BEM = A.CD_BEM "
    "WHERE A.CD_OPER = :CDOPER ");

// Text columns are trimmed, so a stored code reads back equal to the trimmed, upper-cased text
// that grava writes.
Ativo ler(const Consulta &q)
{
    Ativo a;
    a.sequencia = q.texto(QStringLiteral("CD_SEQ_ATIVO")).trimmed();
    a.custodia = static_cast<int>(q.inteiro(QStringLiteral("CD_CENTRAL_CUSTODIA")));
    a.nomeCustodia = q.texto(QStringLiteral("NM_CENTRAL_CUSTODIA")).trimmed();
    a.codigo = q.texto(QStringLiteral("CD_ATIVO")).trimmed();
    a.emissao = q.data(QStringLiteral("DT_EMISSAO"));
    a.vencimento = q.data(QStringLiteral("DT_VENCIMENTO"));
    a.indexador = q.texto(QStringLiteral("TP_INDEXADOR")).trimmed();
    a.bem = q.texto(QStringLiteral("CD_BEM")).trimmed();
    a.nomeBem = q.texto(QStringLiteral("NM_BEM")).trimmed();
    a.estadoTransmissao = q.texto(QStringLiteral("LG_ALTR_TRAM")).trimmed();
    return a;
}
} // namespace

Ativos::Ativos(const QSqlDatabase &db, QString codOper)
    : BensOperadora(db, std::move(codOper), QStringLiteral("ATIVOS"), u'A')
{
}

QList<Ativo> Ativos::Lista(Coluna coluna, bool decrescente) const
{
    // The chosen column orders first, and the sequence code breaks ties in the same direction.
    // Custodia, the remaining case, sorts by custody name. For example, NomeBem descending gives
    // ORDER BY B.NM_BEM DESC, A.CD_SEQ_ATIVO DESC.
    const QString ordem = coluna == Coluna::Codigo    ? QStringLiteral("A.CD_ATIVO")
                          : coluna == Coluna::NomeBem ? QStringLiteral("B.NM_BEM")
                                                      : QStringLiteral("C.NM_CENTRAL_CUSTODIA");
    const QString direcao = decrescente ? QStringLiteral(" DESC") : QString();
    Consulta q(m_db, kSelecao + QStringLiteral("ORDER BY %1%2, A.CD_SEQ_ATIVO%2").arg(ordem, direcao));
    q.bind(QStringLiteral(":CDOPER"), m_codOper).executar();
    QList<Ativo> lista;
    while (q.proxima())
        lista << ler(q);
    return lista;
}

std::optional<Ativo> Ativos::carrega(const QString &sequencia) const
{
    // The version is remembered before the query runs, so a save by another station during the
    // read counts as later and is caught by the next save or deletion.
    LembraVersao(sequencia);
    Consulta q(m_db, kSelecao + QStringLiteral("AND A.CD_SEQ_ATIVO = :SEQ"));
    q.bind(QStringLiteral(":CDOPER"), m_codOper).bind(QStringLiteral(":SEQ"), sequencia);
    // Returns nullopt when this operator has no row with that code, as after another station
    // deleted it.
    if (!q.primeira())
        return std::nullopt;
    return ler(q);
}

QList<QPair<int, QString>> Ativos::custodias() const
{
    Consulta q(m_db, QStringLiteral("SELECT CD_CENTRAL_CUSTODIA, NM_CENTRAL_CUSTODIA FROM TB_CENTRAL_CUSTODIA "
                                    "WHERE TP_CENTRAL_CUSTODIA = :TIPO ORDER BY CD_CENTRAL_CUSTODIA"));
    // Only custody centres of type "A" are offered.
    q.bind(QStringLiteral(":TIPO"), QStringLiteral("A")).executar();
    QList<QPair<int, QString>> lista;
    while (q.proxima())
        lista.append({static_cast<int>(q.inteiro(QStringLiteral("CD_CENTRAL_CUSTODIA"))),
                      q.texto(QStringLiteral("NM_CENTRAL_CUSTODIA")).trimmed()});
    return lista;
}

QList<TipoBem> Ativos::tiposDaCustodia(int custodia) const
{
    // Each custody maps to fixed CD_INDICADOR groups. The custody with an indexer instead takes
    // every kind outside group I (exceto = true). An unknown custody, including 0 for none chosen,
    // passes no group and so gets every kind.
    switch (custodia) {
    case 1:
        return tiposBem({QStringLiteral("C"), QStringLiteral("X")});
    case 2:
        return tiposBem({QStringLiteral("S"), QStringLiteral("X")});
    case 3:
        return tiposBem({QStringLiteral("B")});
    case kCustodiaComIndexador:
        return tiposBem({QStringLiteral("I")}, true);
    default:
        return tiposBem({});
    }
}

QString Ativos::Erro(const Ativo &a)
{
    // The checks run in a fixed order and stop at the first gap, so one message is shown at a
    // time. Code and kind are trimmed, so blanks alone count as missing.
    if (a.custodia <= 0)
        return QStringLiteral("Selecione uma Custódia");
    if (a.codigo.trimmed().isEmpty())
        return QStringLiteral("Digite o código do ativo");
    if (a.bem.trimmed().isEmpty())
        return QStringLiteral("Selecione um Código de Bem");
    return {};
}

void Ativos::grava(Ativo &a)
{
    // Only kCustodiaComIndexador keeps an indexer. For any other custody the field is blanked
    // before binding, so moving an asset to another custody clears its stored indexer.
    if (a.custodia != kCustodiaComIndexador)
        a.indexador.clear();
    // iniciaGravacao runs inside this transaction, as BensOperadora requires, so the code it picks
    // and the row written are committed together.
    Transacao transacao(m_db);
    Gravacao g = iniciaGravacao(a.sequencia);
    // A stored row is updated by its code, and a new one is inserted. In both statements :SEQ is
    // left to gravaLinha or InsereNova to bind.
    const QString sql = !g.nova ? QStringLiteral("UPDATE ATIVOS SET CD_CENTRAL_CUSTODIA = :CUST, CD_ATIVO = :CODIGO, DT_EMISSAO = :EMISSAO, "
                                                "DT_VENCIMENTO = :VENC, TP_INDEXADOR = :INDEX, CD_BEM = :BEM, LG_ALTR_TRAM = :ESTADO "
                                                "WHERE CD_OPER = :CDOPER AND CD_SEQ_ATIVO = :SEQ")
                               : QStringLiteral("INSERT INTO ATIVOS (CD_SEQ_ATIVO, CD_OPER, CD_ATIVO, CD_CENTRAL_CUSTODIA, DT_VENCIMENTO, "
                                                "DT_EMISSAO, TP_INDEXADOR, CD_BEM, LG_ALTR_TRAM) VALUES (:SEQ, :CDOPER, :CODIGO, :CUST, "
                                                ":VENC, :EMISSAO, :INDEX, :BEM, :ESTADO)");
    // Binds every field but :SEQ. One lambda serves both statements because they share placeholder
    // names. The code and the indexer are stored trimmed and upper-cased.
    const auto vincular = [&](Consulta &c) {
        c.bind(QStringLiteral(":CUST"), a.custodia)
            .bind(QStringLiteral(":CODIGO"), a.codigo.trimmed().toUpper())
            .bind(QStringLiteral(":EMISSAO"), a.emissao)
            .bind(QStringLiteral(":VENC"), a.vencimento)
            .bind(QStringLiteral(":INDEX"), a.indexador.trimmed().toUpper())
            .bind(QStringLiteral(":BEM"), a.bem)
            .bind(QStringLiteral(":ESTADO"), g.estado)
            .bind(QStringLiteral(":CDOPER"), m_codOper);
    };
    // For a new row, gravaLinha replaces g.sequencia with the code actually written, which differs
    // from the proposed one when another station took that code first.
    gravaLinha(g, sql, vincular);
    transacao.confirmar();
    // Called only after the commit, so a failed save leaves the loaded version as the one checked
    // next time.
    AceitaGravacao();
    // The caller's Ativo is brought in line with the stored row, so a second grava of the same
    // object updates instead of inserting.
    a.sequencia = g.sequencia;
    a.codigo = a.codigo.trimmed().toUpper();
    a.estadoTransmissao = g.estado;
}

} // namespace kelpa
