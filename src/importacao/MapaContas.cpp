/*
 * Keeps, per operator, the user's rules sending an account code, exactly or by prefix, to a chart
 * line. It also keeps the operator's CSV choices as the text that OpcoesCsv writes. Rules are
 * loaded whole into m_regras, edited in memory by definir and remover, and written back whole by
 * gravar, which deletes the operator's rows and inserts the current list. linhaPara is the lookup,
 * and it works on codes in the same punctuation-free form that definir stores.
 */
#include "MapaContas.h"

#include "Balancete.h"

#include "app/banco/Consulta.h"
#include "app/banco/Transacao.h"

namespace kelpa {

// Rows come in code order. Only "S" in LG_PREFIXO makes a prefix rule, and any other value reads
// as an exact rule.
MapaContas MapaContas::carregar(const QSqlDatabase &db, const QString &codOper)
{
    MapaContas mapa;
    Consulta q(db, QStringLiteral("SELECT CD_CONTA_ORIGEM, LG_PREFIXO, CD_CONTA_REFERENCIA FROM TB_MAPA_IMPORTACAO "
                                  "WHERE CD_OPER = :CDOPER ORDER BY CD_CONTA_ORIGEM, LG_PREFIXO"));
    q.bind(QStringLiteral(":CDOPER"), codOper).executar();
    while (q.proxima())
        mapa.m_regras.append({q.texto(QStringLiteral("CD_CONTA_ORIGEM")),
                              q.texto(QStringLiteral("LG_PREFIXO")) == QLatin1String("S"),
                              q.texto(QStringLiteral("CD_CONTA_REFERENCIA"))});
    return mapa;
}

void MapaContas::gravar(const QSqlDatabase &db, const QString &codOper) const
{
    // Delete then insert, under one Transacao confirmed at the end, so a rule removed in memory
    // also disappears from the table.
    Transacao transacao(db);
    Consulta(db, QStringLiteral("DELETE FROM TB_MAPA_IMPORTACAO WHERE CD_OPER = :CDOPER"))
        .bind(QStringLiteral(":CDOPER"), codOper)
        .executar();
    Consulta insere(db, QStringLiteral("INSERT INTO TB_MAPA_IMPORTACAO (CD_OPER, CD_CONTA_ORIGEM, LG_PREFIXO, CD_CONTA_REFERENCIA) "
                                       "VALUES (:CDOPER, :ORIGEM, :PREFIXO, :REFERENCIA)"));
    // One prepared statement is reused, with every placeholder bound again for each rule.
    for (const Regra &r : m_regras)
        insere.bind(QStringLiteral(":CDOPER"), codOper)
            .bind(QStringLiteral(":ORIGEM"), r.origem)
            .bind(QStringLiteral(":PREFIXO"), r.prefixo ? QStringLiteral("S") : QStringLiteral("N"))
            .bind(QStringLiteral(":REFERENCIA"), r.referencia)
            .executar();
    transacao.confirmar();
}

// At most one rule is kept per code and kind. An exact rule and a prefix rule for the same code
// can therefore coexist, and definir("1.1", true, X) replaces only the earlier prefix rule for
// "11". A code that normalizes to empty is ignored.
void MapaContas::definir(const QString &origem, bool prefixo, const QString &referencia)
{
    const QString codigo = CodigoSemPontuacao(origem);
    if (codigo.isEmpty())
        return;
    remover(codigo, prefixo);
    m_regras.append({codigo, prefixo, referencia});
}

void MapaContas::remover(const QString &origem, bool prefixo)
{
    const QString codigo = CodigoSemPontuacao(origem);
    m_regras.removeIf([&](const Regra &r) { return r.origem == codigo && r.prefixo == prefixo; });
}

// An exact match returns at once. Otherwise the longest matching prefix wins, and on equal length
// the first one listed. With prefix rules "11"→A and "1101"→B, "110105" gives B and "1102" gives
// A.
std::optional<QString> MapaContas::linhaPara(const QString &codigoSemPontuacao) const
{
    const Regra *melhor = nullptr;
    for (const Regra &r : m_regras) {
        if (!r.prefixo && r.origem == codigoSemPontuacao)
            return r.referencia;
        if (r.prefixo && codigoSemPontuacao.startsWith(r.origem) && (!melhor || r.origem.size() > melhor->origem.size()))
            melhor = &r;
    }
    if (melhor)
        return melhor->referencia;
    return std::nullopt;
}

std::optional<OpcoesCsv> MapaContas::carregarOpcoesCsv(const QSqlDatabase &db, const QString &codOper)
{
    Consulta q(db, QStringLiteral("SELECT TX_OPCOES_CSV FROM TB_OPCOES_IMPORTACAO WHERE CD_OPER = :CDOPER"));
    q.bind(QStringLiteral(":CDOPER"), codOper);
    // No saved row gives nothing, and the dialog falls back to OpcoesCsv's defaults.
    if (!q.primeira())
        return std::nullopt;
    return OpcoesCsv::deTexto(q.texto(QStringLiteral("TX_OPCOES_CSV")));
}

// Same replace-by-delete pattern as gravar: the operator keeps at most one row of options.
void MapaContas::gravarOpcoesCsv(const QSqlDatabase &db, const QString &codOper, const OpcoesCsv &opcoes)
{
    Transacao transacao(db);
    Consulta(db, QStringLiteral("DELETE FROM TB_OPCOES_IMPORTACAO WHERE CD_OPER = :CDOPER"))
        .bind(QStringLiteral(":CDOPER"), codOper)
        .executar();
    Consulta(db, QStringLiteral("INSERT INTO TB_OPCOES_IMPORTACAO (CD_OPER, TX_OPCOES_CSV) VALUES (:CDOPER, :OPCOES)"))
        .bind(QStringLiteral(":CDOPER"), codOper)
        .bind(QStringLiteral(":OPCOES"), opcoes.paraTexto())
        .executar();
    transacao.confirmar();
}

} // namespace kelpa
