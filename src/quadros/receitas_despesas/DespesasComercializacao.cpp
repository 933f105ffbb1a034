/*
 * Keeps one operator's selling expenses for one quarter: each row of DESPESAS_COMERC_VALOR, joined
 * with its item in TB_DESPESAS_COMERC, becomes an ItemDespesaComerc in m_itens.
 * criarLinhasFaltantes inserts the rows the quarter lacks, and carregar records the version key
 * through m_versao and takes the undo snapshot from the rows just read. informar and desfazer
 * write inside a transaction, call conferir on m_versao before writing and aceitar after
 * committing, then reread every row. Lookups and totals work only on m_itens, so they reflect the
 * last read.
 */
#include "DespesasComercializacao.h"

#include "app/Utilitarios.h"
#include "app/banco/Consulta.h"
#include "app/banco/Transacao.h"
#include "quadros/demonstracoes/ContraprestacoesLiquidas.h"
#include "quadros/demonstracoes/MontagemEstrutura.h"
#include "app/RegrasModalidade.h"

#include <algorithm>

namespace kelpa {

namespace {

// Picks one row by its full key: operator, quarter, item code, item-list version and plan type;
// informar and desfazer splice it into their UPDATE through arg and bind all five names.
const QString kChaveLinha = QStringLiteral("CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND CD_DESPESA = :CODIGO "
                                           "AND DT_INIC_VIGN_DESP = :VERSAO AND ID_TIPO_PLANO = :PLANO");

} // namespace

DespesasComercializacao::DespesasComercializacao(QSqlDatabase db, QString codOper, QDate trimestre)
    : m_db(std::move(db))
    , m_codOper(std::move(codOper))
    , m_trimestre(trimestre)
    , m_versao(m_db, m_codOper, QStringLiteral("DESPESAS_COMERC_VALOR"))
{
}

QList<DespesasComercializacao::ValorGravado> DespesasComercializacao::valoresNaoTransmitidos(const QSqlDatabase &db,
                                                                                         const QString &codOper,
                                                                                         const QStringList &codigos,
                                                                                         const QDate &de, const QDate &ate)
{
    // Both ends of the range are inclusive and "T" rows are dropped in SQL, but item codes are
    // filtered in the loop below, so an empty codigos gives an empty list.
    Consulta q(db, QStringLiteral("SELECT DT_INIC_VIGN, CD_DESPESA, VL_DESPESA FROM DESPESAS_COMERC_VALOR "
                                  "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN >= :DE AND DT_INIC_VIGN <= :ATE "
                                  "AND LG_ALTR_TRAM <> 'T'"));
    q.bind(QStringLiteral(":CDOPER"), codOper).bind(QStringLiteral(":DE"), de).bind(QStringLiteral(":ATE"), ate);
    q.executar();
    QList<ValorGravado> valores;
    while (q.proxima()) {
        const QString codigo = q.texto(QStringLiteral("CD_DESPESA"));
        if (codigos.contains(codigo))
            valores.append({q.data(QStringLiteral("DT_INIC_VIGN")), codigo, Moeda::doBanco(q.valor(QStringLiteral("VL_DESPESA")))});
    }
    return valores;
}

QString DespesasComercializacao::titulo()
{
    return QStringLiteral("Quadro 10: Despesas de Comercialização do Trimestre");
}

const RegraModalidade &DespesasComercializacao::regraModalidade()
{
    // Built once, on the first call, as a function-local static; later calls return the same
    // object.
    static const RegraModalidade regra = [] {
        const QStringList naturezas{QStringLiteral("EMIND"), QStringLiteral("DEPEX"), QStringLiteral("EMPUB"),
                                    QStringLiteral("SCOTA"), QStringLiteral("SCIVL"), QStringLiteral("SOCIA"),
                                    QStringLiteral("OUTRC")};
        const QStringList segmentosAssistencia{QStringLiteral("SPP"), QStringLiteral("SPSUS"), QStringLiteral("SPS"),
                                               QStringLiteral("SSP"), QStringLiteral("SSS"), QStringLiteral("ST"),
                                               QStringLiteral("SOM"), QStringLiteral("SOP"), QStringLiteral("SOT"),
                                               QStringLiteral("SEM"), QStringLiteral("MANTI")};
        const QStringList segmentosAdministradora{QStringLiteral("ADMPL"), QStringLiteral("ADMSV")};
        // The non-profit operators are those of Quadro 8.
        RegraModalidade r{{RegraModalidade::contraprestacoes().grupos.first()}, true};
        r.grupos << GrupoModalidade{QStringLiteral("C"), naturezas,
                                    {QStringLiteral("MEGRP"), QStringLiteral("ODGRP"), QStringLiteral("SES")},
                                    segmentosAssistencia + segmentosAdministradora};
        // A plan administrator fills it, but one that administers plans or services
        // does so only as a public company or a corporation.
        r.grupos << GrupoModalidade{QStringLiteral("C"), naturezas, {QStringLiteral("ADMIN")}, segmentosAssistencia};
        r.grupos << GrupoModalidade{QStringLiteral("C"), {QStringLiteral("EMPUB"), QStringLiteral("SOCIA")},
                                    {QStringLiteral("ADMIN")}, segmentosAdministradora};
        return r;
    }();
    return regra;
}

bool DespesasComercializacao::somenteOdonto(const QSqlDatabase &db, const QString &codOper, const QDate &trimestre)
{
    // A missing segment counts as 'C', so the answer is true only when a segment is found and
    // equals 'O'.
    return ContraprestacoesLiquidas::segmento(db, codOper, trimestre).value_or(QChar(u'C')) == u'O';
}

int DespesasComercializacao::criarLinhasFaltantes()
{
    const MontagemEstrutura montagem(m_db, m_codOper, m_trimestre);
    const QDate versao = montagem.versaoDoTrimestre(QStringLiteral("TB_DESPESAS_COMERC"), QStringLiteral("DT_INIC_VIGN_DESP"),
                                                    QStringLiteral("DESPESAS_COMERC_VALOR"));
    // With no item-list version for the quarter, nothing is inserted and no transaction is opened.
    if (!versao.isValid())
        return 0;
    Transacao transacao(m_db);
    // Copies every item of that version; NOT EXISTS skips items that already have a row with the
    // same code and version, so a second call inserts nothing and returns 0.
    Consulta insere(m_db, QStringLiteral("INSERT INTO DESPESAS_COMERC_VALOR (CD_OPER, DT_INIC_VIGN, ID_TIPO_PLANO, "
                                         "DT_INIC_VIGN_DESP, CD_DESPESA, LG_ALTR_TRAM) "
                                         "SELECT :CDOPER, :DTVIGN, ID_TIPO_PLANO, DT_INIC_VIGN_DESP, CD_DESPESA, 'N' "
                                         "FROM TB_DESPESAS_COMERC I WHERE DT_INIC_VIGN_DESP = :VERSAO AND NOT EXISTS "
                                         "(SELECT 1 FROM DESPESAS_COMERC_VALOR V WHERE V.CD_OPER = :CDOPER "
                                         "AND V.DT_INIC_VIGN = :DTVIGN AND V.DT_INIC_VIGN_DESP = I.DT_INIC_VIGN_DESP "
                                         "AND V.CD_DESPESA = I.CD_DESPESA) ORDER BY CD_DESPESA"));
    insere.bind(QStringLiteral(":CDOPER"), m_codOper)
        .bind(QStringLiteral(":DTVIGN"), m_trimestre)
        .bind(QStringLiteral(":VERSAO"), versao)
        .executar();
    // Read before the commit; a list of 12 items where 10 rows already exist gives 2.
    const int criadas = insere.linhasAfetadas();
    transacao.confirmar();
    return criadas;
}

void DespesasComercializacao::lerItens()
{
    // Every row of the quarter counts in "Total Geral:", even one whose item is no
    // longer listed; the grids show the listed ones.
    Consulta q(m_db, QStringLiteral("SELECT V.CD_DESPESA, V.ID_TIPO_PLANO, V.DT_INIC_VIGN_DESP, V.VL_DESPESA, "
                                    "V.LG_ALTR_TRAM, I.DE_DESPESA, I.DE_HINT_DESPESA_COMERC, I.TP_DESPESA "
                                    "FROM DESPESAS_COMERC_VALOR V LEFT JOIN TB_DESPESAS_COMERC I "
                                    "ON I.DT_INIC_VIGN_DESP = V.DT_INIC_VIGN_DESP AND I.CD_DESPESA = V.CD_DESPESA "
                                    "AND I.ID_TIPO_PLANO = V.ID_TIPO_PLANO "
                                    "WHERE V.CD_OPER = :CDOPER AND V.DT_INIC_VIGN = :DTVIGN "
                                    "ORDER BY V.CD_DESPESA, V.DT_INIC_VIGN_DESP"));
    q.bind(QStringLiteral(":CDOPER"), m_codOper).bind(QStringLiteral(":DTVIGN"), m_trimestre);
    q.executar();
    // The list is rebuilt from scratch, so pointers returned by item() no longer point into it
    // after any lerItens.
    m_itens.clear();
    while (q.proxima()) {
        ItemDespesaComerc item;
        item.codigo = q.texto(QStringLiteral("CD_DESPESA"));
        item.tipoPlano = q.texto(QStringLiteral("ID_TIPO_PLANO"));
        item.versao = q.data(QStringLiteral("DT_INIC_VIGN_DESP"));
        item.descricao = q.texto(QStringLiteral("DE_DESPESA"));
        item.dica = q.texto(QStringLiteral("DE_HINT_DESPESA_COMERC"));
        // Only the first letter of the trimmed, uppercased type is kept, so " m " becomes 'M'; a
        // row with no matching item gets an empty type and joins no per-kind list or total, though
        // it still counts in totalGeral.
        const QString tipo = q.texto(QStringLiteral("TP_DESPESA")).trimmed().toUpper();
        item.tipo = tipo.isEmpty() ? QChar() : tipo.at(0);
        // A NULL amount leaves valor empty, which valorOuZero counts as 0.
        if (!q.nulo(QStringLiteral("VL_DESPESA")))
            item.valor = Moeda::doBanco(q.valor(QStringLiteral("VL_DESPESA")));
        item.estadoTransmissao = q.texto(QStringLiteral("LG_ALTR_TRAM"));
        m_itens << item;
    }
}

void DespesasComercializacao::carregar()
{
    // The snapshot is taken from the rows just read, so alterado and desfazer compare against this
    // load.
    m_versao.lembrar(VersaoQuadro::chave(m_trimestre));
    lerItens();
    m_desfazer.tirar(m_itens);
}

QList<ItemDespesaComerc> DespesasComercializacao::itens(QChar tipo) const
{
    QList<ItemDespesaComerc> doTipo;
    // Returns copies in m_itens order, which is code, then item-list version.
    for (const ItemDespesaComerc &i : m_itens)
        if (i.tipo == tipo)
            doTipo << i;
    return doTipo;
}

const ItemDespesaComerc *DespesasComercializacao::item(const QString &codigo) const
{
    // Matches on the code only; when two rows share a code but differ in version or plan type, the
    // first in code-and-version order is returned.
    for (const ItemDespesaComerc &i : m_itens)
        if (i.codigo == codigo)
            return &i;
    return nullptr;
}

Moeda DespesasComercializacao::total(QChar tipo) const
{
    // M rows of 10,00 and empty plus an O row of 5,00 give total('M') = 10,00, and totalGeral() =
    // 15,00.
    Moeda soma;
    for (const ItemDespesaComerc &i : m_itens)
        if (i.tipo == tipo)
            soma += i.valorOuZero();
    return soma;
}

Moeda DespesasComercializacao::totalGeral() const
{
    Moeda soma;
    for (const ItemDespesaComerc &i : m_itens)
        soma += i.valorOuZero();
    return soma;
}

bool DespesasComercializacao::informar(const QString &codigo, Moeda valor)
{
    const ItemDespesaComerc *atual = item(codigo);
    if (!atual)
        return false;
    // valor is optional, so an empty row compared with an accepted 0 is not equal and gets
    // written; an unchanged amount returns true with no transaction.
    if (atual->valor == valor)
        return true;
    // atual points into m_itens, so it is used only before lerItens rebuilds the list at the end.
    Transacao transacao(m_db);
    m_versao.conferir(VersaoQuadro::chave(m_trimestre));
    // The new state comes from EstadoTransmissaoAoGravar applied to the row's current state, and
    // the row is chosen by kChaveLinha with the item's own version and plan type.
    Consulta(m_db, QStringLiteral("UPDATE DESPESAS_COMERC_VALOR SET VL_DESPESA = :VALOR, LG_ALTR_TRAM = :ESTADO WHERE %1")
                       .arg(kChaveLinha))
        .bind(QStringLiteral(":VALOR"), valor.paraBanco())
        .bind(QStringLiteral(":ESTADO"), EstadoTransmissaoAoGravar(atual->estadoTransmissao))
        .bind(QStringLiteral(":CDOPER"), m_codOper)
        .bind(QStringLiteral(":DTVIGN"), m_trimestre)
        .bind(QStringLiteral(":CODIGO"), atual->codigo)
        .bind(QStringLiteral(":VERSAO"), atual->versao)
        .bind(QStringLiteral(":PLANO"), atual->tipoPlano)
        .executar();
    transacao.confirmar();
    m_versao.aceitar();
    // Rereading makes m_itens show the written amount and state.
    lerItens();
    return true;
}

bool DespesasComercializacao::informarDigitado(const QString &codigo, const QString &texto)
{
    // Surrounding blanks are trimmed before Moeda::lerDigitado parses the text.
    return informar(codigo, Moeda::lerDigitado(texto.trimmed()));
}

bool DespesasComercializacao::alterado() const
{
    // The lambda says when a current row and a snapshot row count as the same: equal amount and
    // transmission state; description, hint and type are ignored.
    return m_desfazer.difere(m_itens, [](const ItemDespesaComerc &agora, const ItemDespesaComerc &antes) {
        return agora.valor == antes.valor && agora.estadoTransmissao == antes.estadoTransmissao;
    });
}

void DespesasComercializacao::desfazer()
{
    // Rereads first so the comparison, and the choice of rows to write, use the table's current
    // state rather than a possibly stale m_itens.
    lerItens();
    // Nothing differs from the load: nothing to write, nothing to check.
    if (!alterado())
        return;
    Transacao transacao(m_db);
    m_versao.conferir(VersaoQuadro::chave(m_trimestre));
    // Prepared once and rebound for each restored row.
    Consulta volta(m_db, QStringLiteral("UPDATE DESPESAS_COMERC_VALOR SET VL_DESPESA = :VALOR, LG_ALTR_TRAM = :ESTADO WHERE %1")
                             .arg(kChaveLinha));
    m_desfazer.restaurar(
        m_db,
        [this](const ItemDespesaComerc &antes, qsizetype) {
            // A snapshot row is written when no current row has its code, version and plan type,
            // or when its amount or state differs; a row that went from empty to 10,00 and back to
            // empty is skipped.
            const auto agora = std::find_if(m_itens.cbegin(), m_itens.cend(), [&antes](const ItemDespesaComerc &i) {
                return i.codigo == antes.codigo && i.versao == antes.versao && i.tipoPlano == antes.tipoPlano;
            });
            return agora == m_itens.cend() || agora->valor != antes.valor || agora->estadoTransmissao != antes.estadoTransmissao;
        },
        [&](const ItemDespesaComerc &antes, qsizetype) {
            // An empty amount or state is written as NULL, so a row read without an amount goes
            // back to having none.
            volta.bind(QStringLiteral(":VALOR"), antes.valor ? antes.valor->paraBanco() : QVariant())
                .bind(QStringLiteral(":ESTADO"), antes.estadoTransmissao.isEmpty() ? QVariant() : QVariant(antes.estadoTransmissao))
                .bind(QStringLiteral(":CDOPER"), m_codOper)
                .bind(QStringLiteral(":DTVIGN"), m_trimestre)
                .bind(QStringLiteral(":CODIGO"), antes.codigo)
                .bind(QStringLiteral(":VERSAO"), antes.versao)
                .bind(QStringLiteral(":PLANO"), antes.tipoPlano)
                .executar();
        });
    transacao.confirmar();
    m_versao.aceitar();
    // Rereading makes m_itens show the restored amounts and states.
    lerItens();
}

} // namespace kelpa
