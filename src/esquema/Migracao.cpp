/*
 * Runs the data migration after the schema upgrade. LeVersao reads the recorded version and keeps
 * it in m_versaoLida. `Migra` then works inside one transaction: it clears the findings, writes
 * the program's version, fills null balances, and, going by the version kept earlier, rewrites
 * reference lists and marks rows to be sent again. LeVersao must run before `Migra`, because
 * `Migra` overwrites the stored version and so can only use the one read before. The reference
 * lists are written by an update that falls back to an insert when no row matches its key.
 */
#include "Migracao.h"

#include "AlteracaoEsquema.h"
#include "ComparacaoVersao.h"
#include "LinhasMigracao.h"

#include "app/Versao.h"
#include "app/banco/DriverBanco.h"
#include "app/banco/Consulta.h"
#include "app/banco/ErroBanco.h"
#include "app/banco/Transacao.h"

#include <QSqlQuery>

namespace kelpa {

namespace {

// The cutoff that period dates are compared against, both when marking rows as changed and when
// moving selling expenses.
QDate inicio2005()
{
    return QDate(2005, 1, 1);
}

} // namespace

Migracao::Migracao(const QSqlDatabase &db)
    : m_db(db)
{
}

// Reads only the first row of CONSTS; a table with no row gives nullopt.
std::optional<VersaoRegistrada> Migracao::versaoRegistrada(const QSqlDatabase &db)
{
    Consulta q(db, QStringLiteral("SELECT VersaoKelpa, DtVersaoKelpa FROM CONSTS"));
    if (!q.primeira())
        return std::nullopt;
    return VersaoRegistrada{q.texto(QStringLiteral("VersaoKelpa")), q.data(QStringLiteral("DtVersaoKelpa"))};
}

QString Migracao::LeVersao()
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    // When the query fails, for example while CONSTS lacks the column, the result is empty and
    // m_versaoLida keeps its previous value.
    if (!q.exec(QStringLiteral("SELECT VersaoKelpa FROM CONSTS")))
        return {};
    // With no row, or with a NULL value, the version is empty.
    m_versaoLida = q.next() ? q.value(0).toString() : QString();
    return m_versaoLida;
}

void Migracao::ApagaTabela(const QString &tabela)
{
    // The upgrade that runs first gives every table the migration empties; a delete
    // that fails here would leave old findings or codes behind as if all went well.
    executarSql(m_db, QStringLiteral("DELETE FROM %1").arg(AlteracaoEsquema::identificador(tabela)));
}

void Migracao::MarcaAlteracao(const QString &tabela, const QString &colunaData)
{
    // Only rows whose date is on or after 2005-01-01 become 'A'; earlier rows keep their flag.
    Consulta q(m_db, QStringLiteral("UPDATE %1 SET LG_ALTR_TRAM = 'A' WHERE %2 >= :DATA")
                         .arg(AlteracaoEsquema::identificador(tabela), AlteracaoEsquema::identificador(colunaData)));
    q.bind(QStringLiteral(":DATA"), inicio2005()).executar();
}

void Migracao::registraVersao()
{
    // A database without its constants row would never record a version and would
    // run every step below at each connection; it gets the row.
    Consulta existe(m_db, QStringLiteral("SELECT 1 FROM CONSTS LIMIT 1"));
    // The update is limited to one row by the engine's first-row condition, so a CONSTS with
    // several rows has only one rewritten.
    const QString sql = existe.primeira()
                            ? QStringLiteral("UPDATE CONSTS SET VersaoKelpa = :VERSAO, DtVersaoKelpa = :DATA "
                                             "WHERE ")
                                  + DriverBanco::de(m_db).condicaoPrimeiraLinha(QStringLiteral("CONSTS"))
                            : QStringLiteral("INSERT INTO CONSTS (VersaoKelpa, DtVersaoKelpa) VALUES (:VERSAO, :DATA)");
    Consulta q(m_db, sql);
    q.bind(QStringLiteral(":VERSAO"), versaoPrograma()).bind(QStringLiteral(":DATA"), dataVersaoPrograma()).executar();
}

void Migracao::gravaBemCodigo()
{
    Consulta atualiza(m_db, QStringLiteral("UPDATE TB_BEMCODIGO SET NM_BEM = :NOME, CD_INDICADOR = :INDICADOR, "
                                           "LG_FUNDO = :FUNDO WHERE CD_BEM = :CODIGO"));
    Consulta insere(m_db, QStringLiteral("INSERT INTO TB_BEMCODIGO (CD_BEM, NM_BEM, CD_INDICADOR, LG_FUNDO) "
                                         "VALUES (:CODIGO, :NOME, :INDICADOR, :FUNDO)"));
    // Both statements are prepared once and bound again for each listed row. An update that
    // affects no row means the code is new, and it is inserted.
    for (const LinhaBemCodigo &l : linhasBemCodigo()) {
        for (Consulta *q : {&atualiza, &insere})
            q->bind(QStringLiteral(":CODIGO"), l.CD_BEM)
                .bind(QStringLiteral(":NOME"), l.NM_BEM)
                .bind(QStringLiteral(":INDICADOR"), l.CD_INDICADOR)
                .bind(QStringLiteral(":FUNDO"), l.LG_FUNDO);
        if (atualiza.executar().linhasAfetadas() == 0)
            insere.executar();
    }
}

void Migracao::gravaItemSaldo()
{
    // Keyed on the code and its start date, so an item listed again with a new date becomes a new
    // row and the old one stays.
    Consulta atualiza(m_db, QStringLiteral("UPDATE TP_ITEMSALDO SET DE_ITEM_SALDO = :DESCRICAO, TP_SINAL_ITEM = :SINAL, "
                                           "DE_HINT_SALDO = :DICA "
                                           "WHERE CD_ITEM_SALDO = :CODIGO AND DT_INIC_VIGN_SALDO = :DATA"));
    Consulta insere(m_db, QStringLiteral("INSERT INTO TP_ITEMSALDO (CD_ITEM_SALDO, DT_INIC_VIGN_SALDO, DE_ITEM_SALDO, "
                                         "TP_SINAL_ITEM, DE_HINT_SALDO) VALUES (:CODIGO, :DATA, :DESCRICAO, :SINAL, :DICA)"));
    for (const LinhaItemSaldo &l : linhasItemSaldo()) {
        for (Consulta *q : {&atualiza, &insere})
            q->bind(QStringLiteral(":CODIGO"), l.CD_ITEM_SALDO)
                .bind(QStringLiteral(":DATA"), l.DT_INIC_VIGN_SALDO)
                .bind(QStringLiteral(":DESCRICAO"), l.DE_ITEM_SALDO)
                .bind(QStringLiteral(":SINAL"), l.TP_SINAL_ITEM)
                .bind(QStringLiteral(":DICA"), l.DE_HINT_SALDO);
        if (atualiza.executar().linhasAfetadas() == 0)
            insere.executar();
    }
}

void Migracao::gravaDespesasComerc()
{
    Consulta atualiza(m_db, QStringLiteral("UPDATE TB_DESPESAS_COMERC SET DE_DESPESA = :DESCRICAO, TP_DESPESA = :TIPO, "
                                           "DE_HINT_DESPESA_COMERC = :DICA WHERE ID_TIPO_PLANO = :PLANO "
                                           "AND DT_INIC_VIGN_DESP = :DATA AND CD_DESPESA = :CODIGO"));
    Consulta insere(m_db, QStringLiteral("INSERT INTO TB_DESPESAS_COMERC (ID_TIPO_PLANO, DT_INIC_VIGN_DESP, CD_DESPESA, "
                                         "DE_DESPESA, TP_DESPESA, DE_HINT_DESPESA_COMERC) "
                                         "VALUES (:PLANO, :DATA, :CODIGO, :DESCRICAO, :TIPO, :DICA)"));
    for (const LinhaDespesaComerc &l : linhasDespesasComerc()) {
        for (Consulta *q : {&atualiza, &insere})
            q->bind(QStringLiteral(":PLANO"), l.ID_TIPO_PLANO)
                .bind(QStringLiteral(":DATA"), l.DT_INIC_VIGN_DESP)
                .bind(QStringLiteral(":CODIGO"), l.CD_DESPESA)
                .bind(QStringLiteral(":DESCRICAO"), l.DE_DESPESA)
                .bind(QStringLiteral(":TIPO"), l.TP_DESPESA)
                .bind(QStringLiteral(":DICA"), l.DE_HINT_DESPESA_COMERC);
        if (atualiza.executar().linhasAfetadas() == 0)
            insere.executar();
    }
}

void Migracao::Migra()
{
    // Copied before registraVersao overwrites the stored version; every version test below uses
    // this copy.
    const QString versao = m_versaoLida;
    Transacao transacao(m_db);

    // Findings are never carried from one connection to the next.
    ApagaTabela(QStringLiteral("VALIDACAO"));
    // Written in the same transaction as the steps after it, so `confirmar` at the end commits the
    // version together with them.
    registraVersao();

    // These null fills run at every connection, whatever the version.
    executarSql(m_db, QStringLiteral("UPDATE SALDOACUMULADOTRIMESTRE SET VL_ITEM_SALDO = 0 WHERE VL_ITEM_SALDO IS NULL"));
    executarSql(m_db, QStringLiteral("UPDATE SALDOACUMULADOANO SET VL_SALDO_FINAL_ANO = 0 WHERE VL_SALDO_FINAL_ANO IS NULL"));
    executarSql(m_db, QStringLiteral("UPDATE SALDOACUMULADOANO SET LG_ALTR_TRAM = 'N' WHERE LG_ALTR_TRAM IS NULL"));

    // A database at 3.0.1 skips this block and runs the 3.0.2, 3.0.6 and 3.1.0 blocks below.
    if (VersaoAnterior(versao, QStringLiteral("3.0.0"))) {
        // Codes the regulator no longer lists go; the listed ones are written afresh.
        ApagaTabela(QStringLiteral("TB_BEMCODIGO"));
        // The table was just emptied, so each update matches nothing and every row is inserted.
        // TP_ITEMSALDO is not emptied, so its existing rows are updated in place.
        gravaBemCodigo();
        gravaItemSaldo();
    }
    if (VersaoAnterior(versao, QStringLiteral("3.0.2")))
        executarSql(m_db, QStringLiteral("UPDATE RL_MUNICIPIO_ATUACAO_OPERADORA SET LG_ALTR_TRAM = 'N'"));
    if (VersaoAnterior(versao, QStringLiteral("3.0.6"))) {
        // The list is written before the values are moved, so the items they will refer to are
        // present.
        gravaDespesasComerc();
        // Selling expenses of periods from 2005 on refer to the 2005 list of items. A
        // value whose item the quarter already holds in the 2005 list keeps its own
        // version: moving it would make one row of two, which the key refuses, and
        // the database would no longer open.
        Consulta q(m_db, QStringLiteral("UPDATE DESPESAS_COMERC_VALOR SET DT_INIC_VIGN_DESP = :DTVIGNDESP "
                                        "WHERE DT_INIC_VIGN >= :DTVIGN AND NOT EXISTS (SELECT 1 FROM DESPESAS_COMERC_VALOR N "
                                        "WHERE N.CD_OPER = DESPESAS_COMERC_VALOR.CD_OPER "
                                        "AND N.DT_INIC_VIGN = DESPESAS_COMERC_VALOR.DT_INIC_VIGN "
                                        "AND N.ID_TIPO_PLANO = DESPESAS_COMERC_VALOR.ID_TIPO_PLANO "
                                        "AND N.CD_DESPESA = DESPESAS_COMERC_VALOR.CD_DESPESA "
                                        "AND N.DT_INIC_VIGN_DESP = :DTVIGNDESP2)"));
        // The same date is bound under two placeholder names, one for the SET and one for the NOT
        // EXISTS test.
        q.bind(QStringLiteral(":DTVIGNDESP"), dataLinhasMigracao())
            .bind(QStringLiteral(":DTVIGN"), inicio2005())
            .bind(QStringLiteral(":DTVIGNDESP2"), dataLinhasMigracao())
            .executar();
    }
    if (VersaoAnterior(versao, QStringLiteral("3.1.0"))) {
        // Rows of periods from 2005 on are marked as changed after transmission, to be sent again.
        static const char *const tabelas[] = {
            "ADMINISTRADORES", "ATIVOS_VINCULADOS", "CADASTRO", "DADOSBASICOS", "DADOSGERENCIAIS",
            "DADOSPESSOAS", "DEPENDENCIAS", "DESPESAS_COMERC_VALOR", "DIRETORRELACOES", "PARTICIPACOES",
            "PARTICIPADAS", "PLANOCONTASVALOR", "PROVISOESTECNICAS", "QUADROADMINISTRADORES",
            "QUADRODEPENDENCIAS", "QUADROPARTICIPACOES", "QUADROPARTICIPADAS", "QUADRORECEITASDESPESASUF",
            "RECEITASDESPESASUF", "RESPONSAVEIS", "RL_MUNICIPIO_ATUACAO_OPERADORA", "TELEFONESPESSOAS"};
        for (const char *tabela : tabelas)
            MarcaAlteracao(QString::fromLatin1(tabela), QStringLiteral("DT_INIC_VIGN"));
        // This table has no DT_INIC_VIGN column (see its creation in AtualizaVersao3); its period
        // date is DT_INIC_VIGN_SALDO.
        MarcaAlteracao(QStringLiteral("SaldoAcumuladoTrimestre"), QStringLiteral("DT_INIC_VIGN_SALDO"));
    }
    // The version, the cleared findings and every change above are committed together.
    transacao.confirmar();
}

} // namespace kelpa
