/*
 * Fills a quarter's value tables with one zero-valued row for each item of the code-table version
 * that applies to that quarter. An Estrutura describes each code/value table pair. completar gets
 * the version from versaoDoTrimestre, which first reuses the version already stored through
 * ExisteValorPeriodo. It then inserts only the items not yet present and reports progress on two
 * bars through the optional callback. The public Monta methods fix the table and column names, and
 * montaNovoTrimestre runs them in order: the chart always, cash flow and ages of balances only
 * from 2006, and the accumulated-balance seed on request.
 */
#include "MontagemEstrutura.h"

#include "app/banco/Consulta.h"
#include "app/banco/Transacao.h"
#include "quadros/cadastro/CadastroComplementar.h"

#include <QStringList>

namespace kelpa {

// How one code table feeds its value table. Names are program constants.
struct MontagemEstrutura::Estrutura {
    QString tabelaCodigos;
    QString tabelaValor;
    QString colunaItem;
    QString colunaVersao; // same name in both tables
    QString colunaValor;
    bool planoContas = false; // carries ID_TIPO_PLANO and is filtered by statement type
};


// Only stores its arguments, and nothing is read until a Monta method runs. The progress callback
// may be empty.
MontagemEstrutura::MontagemEstrutura(QSqlDatabase db, QString codOper, QDate trimestre, Progresso progresso)
    : m_db(std::move(db))
    , m_codOper(std::move(codOper))
    , m_trimestre(trimestre)
    , m_progresso(std::move(progresso))
{
}

void MontagemEstrutura::avancar(int barra, int posicao, int maximo) const
{
    // An empty callback turns every progress report into a no-op, so callers without a window need
    // not pass one.
    if (m_progresso)
        m_progresso(barra, posicao, maximo);
}

bool MontagemEstrutura::ExisteValorPeriodo(const QSqlDatabase &db, const QString &tabelaValor, const QString &colunaVersao,
                                           const QDate &trimestre, const QString &codOper, QDate *versao)
{
    // MIN returns the oldest version if the quarter's rows carry several. COUNT is what
    // distinguishes an empty quarter.
    Consulta q(db, QStringLiteral("SELECT MIN(%2) AS VERSAO, COUNT(*) AS LINHAS FROM %1 "
                                  "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN")
                       .arg(tabelaValor, colunaVersao));
    q.bind(QStringLiteral(":CDOPER"), codOper).bind(QStringLiteral(":DTVIGN"), trimestre);
    // An aggregate query always yields one row, so the row count, not primeira(), tells whether
    // the quarter is empty.
    if (!q.primeira() || q.inteiro(QStringLiteral("LINHAS")) == 0)
        return false;
    if (versao)
        *versao = q.data(QStringLiteral("VERSAO"));
    return true;
}

QDate MontagemEstrutura::versaoDoTrimestre(const QString &tabelaCodigos, const QString &colunaVersao,
                                           const QString &tabelaValor, const QString &filtroTipo) const
{
    QDate existente;
    // Rows already stored for the quarter pin its version, so a rerun keeps it even if a newer
    // version was added to the code table since. A null version among those rows falls through to
    // the scan below.
    if (ExisteValorPeriodo(m_db, tabelaValor, colunaVersao, m_trimestre, m_codOper, &existente) && existente.isValid())
        return existente;

    // The type filter is used only for the chart of accounts. An empty filtroTipo scans every
    // version.
    const QString filtro = filtroTipo.isEmpty() ? QString() : QStringLiteral(" AND TP_CONTA_CONTABIL = :TIPO");
    Consulta versoes(m_db, QStringLiteral("SELECT DISTINCT %2 AS VERSAO FROM %1 WHERE %2 IS NOT NULL%3 ORDER BY %2 DESC")
                               .arg(tabelaCodigos, colunaVersao, filtro));
    if (!filtroTipo.isEmpty())
        versoes.bind(QStringLiteral(":TIPO"), filtroTipo);
    versoes.executar();
    QDate escolhida;
    while (versoes.proxima()) {
        escolhida = versoes.data(QStringLiteral("VERSAO"));
        // Newest first: the first one not after the quarter applies (a version starting
        // exactly on the quarter is the first such). When all are later, the scan ends
        // on the oldest.
        if (escolhida <= m_trimestre)
            break;
    }
    // Example: with versions 2008-01-01, 2006-01-01 and 2003-01-01 and quarter 2007-01-01, 2008 is
    // skipped and 2006 is returned. With quarter 2002-01-01 the loop ends on 2003. No rows leaves
    // the result null.
    return escolhida;
}

int MontagemEstrutura::completar(const Estrutura &e, const QString &tipoConta)
{
    const QDate versao = versaoDoTrimestre(e.tabelaCodigos, e.colunaVersao, e.tabelaValor, tipoConta);
    // A null version means the code table has no versions (for this type), so nothing is inserted
    // and no transaction is opened.
    if (!versao.isValid())
        return 0;

    Transacao transacao(m_db);
    Consulta existentes(m_db, QStringLiteral("SELECT COUNT(DISTINCT %2) FROM %1 "
                                             "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND %3 = :VERSAO")
                                  .arg(e.tabelaValor, e.colunaItem, e.colunaVersao));
    existentes.bind(QStringLiteral(":CDOPER"), m_codOper)
        .bind(QStringLiteral(":DTVIGN"), m_trimestre)
        .bind(QStringLiteral(":VERSAO"), versao);
    // Counts the distinct items already stored for this operator, quarter and version. Bar 1 is
    // then shown full at that count.
    const int quantosExistem = existentes.primeira() ? static_cast<int>(existentes.valor(0).toLongLong()) : 0;
    avancar(1, quantosExistem, quantosExistem);

    // Chart rows also copy ID_TIPO_PLANO from the code table, so the select returns it as a second
    // column.
    const QString colunas = e.planoContas ? QStringLiteral("%1, ID_TIPO_PLANO").arg(e.colunaItem) : e.colunaItem;
    const QString filtroTipo = e.planoContas ? QStringLiteral(" AND TP_CONTA_CONTABIL = :TIPO") : QString();
    // The chart is walked from the highest code down, the other tables upwards.
    const QString ordem = e.planoContas ? QStringLiteral("DESC") : QStringLiteral("ASC");
    // Only items missing from the value table are selected, which is why a rerun inserts nothing.
    // The subquery drops nulls because, in SQL, NOT IN against a list holding a NULL matches no
    // row.
    Consulta faltantes(m_db, QStringLiteral("SELECT %2 FROM %1 WHERE %3 = :VERSAO%4 AND %5 NOT IN "
                                            "(SELECT %5 FROM %6 WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN "
                                            "AND %3 = :VERSAO AND %5 IS NOT NULL) ORDER BY %5 %7")
                                 .arg(e.tabelaCodigos, colunas, e.colunaVersao, filtroTipo, e.colunaItem, e.tabelaValor,
                                      ordem));
    faltantes.bind(QStringLiteral(":VERSAO"), versao)
        .bind(QStringLiteral(":CDOPER"), m_codOper)
        .bind(QStringLiteral(":DTVIGN"), m_trimestre);
    if (e.planoContas)
        faltantes.bind(QStringLiteral(":TIPO"), tipoConta);
    faltantes.executar();
    // Every missing item is read before the first insert, so bar 2 knows its maximum from the
    // start.
    QList<QPair<QString, QString>> itens;
    while (faltantes.proxima())
        itens.append({faltantes.valor(0).toString(), e.planoContas ? faltantes.valor(1).toString() : QString()});

    // Each row gets value 0 in colunaValor and flag 'N'.
    const QString insercao =
        e.planoContas
            ? QStringLiteral("INSERT INTO %1 (CD_OPER, DT_INIC_VIGN, ID_TIPO_PLANO, %2, %3, %4, LG_ALTR_TRAM) "
                             "VALUES (:CDOPER, :DTVIGN, :TIPOPLANO, :ITEM, :VERSAO, 0, 'N')")
                  .arg(e.tabelaValor, e.colunaItem, e.colunaVersao, e.colunaValor)
            : QStringLiteral("INSERT INTO %1 (CD_OPER, DT_INIC_VIGN, %2, %3, %4, LG_ALTR_TRAM) "
                             "VALUES (:CDOPER, :DTVIGN, :ITEM, :VERSAO, 0, 'N')")
                  .arg(e.tabelaValor, e.colunaItem, e.colunaVersao, e.colunaValor);
    // One statement is reused for every item, with all its parameters rebound on each pass.
    Consulta insere(m_db, insercao);
    int inseridos = 0;
    avancar(2, 0, static_cast<int>(itens.size()));
    for (const auto &[item, tipoPlano] : itens) {
        insere.bind(QStringLiteral(":CDOPER"), m_codOper)
            .bind(QStringLiteral(":DTVIGN"), m_trimestre)
            .bind(QStringLiteral(":ITEM"), item)
            .bind(QStringLiteral(":VERSAO"), versao);
        if (e.planoContas)
            insere.bind(QStringLiteral(":TIPOPLANO"), tipoPlano);
        insere.executar();
        avancar(2, ++inseridos, static_cast<int>(itens.size()));
    }
    // The count returned is the rows inserted, not the rows that were already there.
    transacao.confirmar();
    return inseridos;
}

int MontagemEstrutura::MontaPlanoContasValor()
{
    const Estrutura plano{QStringLiteral("TB_PLANOCONTAS"), QStringLiteral("PLANOCONTASVALOR"),
                          QStringLiteral("CD_CONTA_REFERENCIA"), QStringLiteral("DT_INIC_VIGN_PLANO"),
                          QStringLiteral("VL_CONTA_REFERENCIA"), true};
    int inseridos = 0;
    // completar runs once per statement type, so each type gets its own version and its own
    // transaction. The result sums the three counts.
    for (const QString &tipo : {QStringLiteral("A"), QStringLiteral("P"), QStringLiteral("R")})
        inseridos += completar(plano, tipo);
    return inseridos;
}

int MontagemEstrutura::MontaFluxoCaixaValor()
{
    return completar({QStringLiteral("TA_FluxoCaixa"), QStringLiteral("TB_FluxoCaixaValor"), QStringLiteral("CD_FLUXO_CAIXA"),
                      QStringLiteral("DT_INIC_VIGN_FLUXO_CAIXA"), QStringLiteral("VL_CONTA_FLUXO_CAIXA"), false},
                     {});
}

int MontagemEstrutura::MontaIdadeSaldoValor()
{
    return completar({QStringLiteral("TA_IdadeSaldo"), QStringLiteral("TB_IdadeSaldoValor"), QStringLiteral("CD_IDADE_SALDO"),
                      QStringLiteral("DT_INIC_VIGN_IDADE_SALDO"), QStringLiteral("VL_CONTA_IDADE_SALDO"), false},
                     {});
}

int MontagemEstrutura::MontaSaldoAcumulado()
{
    // Any yearly row for the operator, whatever its year, means the seed already happened, so
    // nothing is added.
    Consulta ano(m_db, QStringLiteral("SELECT 1 FROM SALDOACUMULADOANO WHERE CD_OPER = :CDOPER LIMIT 1"));
    ano.bind(QStringLiteral(":CDOPER"), m_codOper);
    if (ano.primeira())
        return 0;

    const QDate registro = CadastroComplementar(m_db, m_codOper).ultimoPeriodo();
    if (!registro.isValid())
        return 0; // nothing to seed from until the operator is registered
    const int anoRegistro = registro.year();
    // Converts the registration month to a quarter number: month 5 gives (5 + 2) / 3 = 2, and
    // month 12 gives 4.
    const int trimestre = (registro.month() + 2) / 3;
    const QDate versaoItens(2005, 1, 1);

    Transacao transacao(m_db);
    avancar(1, 0, 8);
    avancar(2, 0, 8);
    // The yearly row goes to the year before registration, with final balance 0. For example,
    // registration in 2009 seeds year 2008.
    Consulta(m_db, QStringLiteral("INSERT INTO SALDOACUMULADOANO (CD_OPER, NR_ANO, VL_SALDO_FINAL_ANO, LG_ALTR_TRAM) "
                                  "VALUES (:CDOPER, :ANO, 0, 'N')"))
        .bind(QStringLiteral(":CDOPER"), m_codOper)
        .bind(QStringLiteral(":ANO"), anoRegistro - 1)
        .executar();
    // The count starts at 1 for that yearly row.
    int inseridos = 1;
    // The quarter may already hold its items (created with the quarter): never twice.
    Consulta existe(m_db, QStringLiteral("SELECT 1 FROM SALDOACUMULADOTRIMESTRE WHERE CD_OPER = :CDOPER AND NR_ANO = :ANO "
                                         "AND NR_TRIMESTRE = :TRIM AND CD_ITEM_SALDO = :ITEM"));
    Consulta insere(m_db, QStringLiteral("INSERT INTO SALDOACUMULADOTRIMESTRE (CD_OPER, CD_ITEM_SALDO, DT_INIC_VIGN_SALDO, "
                                         "NR_ANO, NR_TRIMESTRE, VL_ITEM_SALDO, LG_ALTR_TRAM) "
                                         "VALUES (:CDOPER, :ITEM, :VERSAO, :ANO, :TRIM, 0, 'N')"));
    for (int i = 1; i <= 8; ++i) {
        // Item codes are two digits, zero-padded: 1 becomes "01" and 8 becomes "08".
        const QString item = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        existe.bind(QStringLiteral(":CDOPER"), m_codOper)
            .bind(QStringLiteral(":ANO"), anoRegistro)
            .bind(QStringLiteral(":TRIM"), trimestre)
            .bind(QStringLiteral(":ITEM"), item);
        // Items the quarter already holds are skipped, but both bars still advance, so they reach
        // 8 either way.
        if (!existe.primeira()) {
            insere.bind(QStringLiteral(":CDOPER"), m_codOper)
                .bind(QStringLiteral(":ITEM"), item)
                .bind(QStringLiteral(":VERSAO"), versaoItens)
                .bind(QStringLiteral(":ANO"), anoRegistro)
                .bind(QStringLiteral(":TRIM"), trimestre)
                .executar();
            ++inseridos;
        }
        avancar(1, i, 8);
        avancar(2, i, 8);
    }
    transacao.confirmar();
    return inseridos;
}

void MontagemEstrutura::montaNovoTrimestre(bool comSaldoAcumulado)
{
    // The chart runs for every quarter. The counts returned by the Monta methods are not used
    // here.
    MontaPlanoContasValor();
    // Before 2006 the method stops after the chart, so the accumulated-balance seed is skipped
    // even when asked for.
    if (!temFluxoEIdade(m_trimestre))
        return;
    MontaFluxoCaixaValor();
    MontaIdadeSaldoValor();
    if (comSaldoAcumulado)
        MontaSaldoAcumulado();
}

} // namespace kelpa
