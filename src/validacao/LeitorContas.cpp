/*
 * Answers chart-of-accounts questions from two in-memory grids of quarter by account: one of every
 * row, and one joined with TB_PLANOCONTAS. `Todas` and `NaoTransmitidas` share the first grid,
 * because every load keeps both sums for each cell. `ler` and `antecipar` grow a grid only by
 * whole rows (a new quarter for the known accounts) or whole columns (new accounts for the known
 * quarters). Each growth step is one SELECT through `carregar`, and `somas` then reads the cells
 * from memory.
 */
#include "LeitorContas.h"

#include "app/banco/Consulta.h"

namespace kelpa {

namespace {

// A quarter as the store compares it with a bound date: a server hands back a date, a
// file the text it keeps.
QString chavePeriodo(const QVariant &valor)
{
    // The grid keys are built with `toString(Qt::ISODate)`, so a returned date must become the
    // same text to be found again.
    if (valor.metaType().id() == QMetaType::QDate)
        return valor.toDate().toString(Qt::ISODate);
    return valor.toString();
}

void somar(LeitorContas::Leitura &leitura, const QString &conta, Moeda valor)
{
    // Assigning is enough, because `ler` passes each account here at most once.
    leitura.porConta[conta] = valor;
    leitura.soma += valor;
    leitura.encontrada = true;
}

} // namespace

LeitorContas::LeitorContas(const QSqlDatabase &db, QString codOper, const QList<QDate> &periodos)
    : m_db(db)
    , m_codOper(std::move(codOper))
{
    // Invalid and repeated dates are dropped. No rows are read yet: with no accounts known, the
    // grids are trivially complete for these quarters.
    for (const QDate &p : periodos)
        if (p.isValid() && !m_linhas.periodos.contains(p.toString(Qt::ISODate)))
            m_linhas.periodos << p.toString(Qt::ISODate);
    m_doPlano.periodos = m_linhas.periodos;
    m_doPlano.doPlano = true;
}

void LeitorContas::carregar(Carga &carga, const QStringList &periodos, const QStringList &contas)
{
    // An empty IN list would be invalid SQL. A call with no quarters or no accounts therefore
    // reads nothing.
    if (periodos.isEmpty() || contas.isEmpty())
        return;
    // The placeholders are numbered here; the quarters and codes themselves are bound.
    // Every pair is one step into the index on (operator, quarter, account).
    QStringList marcasPeriodos;
    for (qsizetype i = 0; i < periodos.size(); ++i)
        marcasPeriodos << QStringLiteral(":P%1").arg(i);
    QStringList marcasContas;
    for (qsizetype i = 0; i < contas.size(); ++i)
        marcasContas << QStringLiteral(":C%1").arg(i);
    QString sql = QStringLiteral("SELECT V.DT_INIC_VIGN, V.CD_CONTA_REFERENCIA, V.VL_CONTA_REFERENCIA, V.LG_ALTR_TRAM "
                                 "FROM PLANOCONTASVALOR V ");
    // A row counts once for every chart line it matches, as the join counts it.
    if (carga.doPlano)
        sql += QStringLiteral("JOIN TB_PLANOCONTAS P ON P.DT_INIC_VIGN_PLANO = V.DT_INIC_VIGN_PLANO "
                              "AND P.ID_TIPO_PLANO = V.ID_TIPO_PLANO AND P.CD_CONTA_REFERENCIA = V.CD_CONTA_REFERENCIA ");
    sql += QStringLiteral("WHERE V.CD_OPER = :CDOPER AND V.DT_INIC_VIGN IN (%1) AND V.CD_CONTA_REFERENCIA IN (%2)")
               .arg(marcasPeriodos.join(u','), marcasContas.join(u','));
    Consulta q(m_db, sql);
    q.bind(QStringLiteral(":CDOPER"), m_codOper);
    for (qsizetype i = 0; i < periodos.size(); ++i)
        q.bind(marcasPeriodos.at(i), periodos.at(i));
    for (qsizetype i = 0; i < contas.size(); ++i)
        q.bind(marcasContas.at(i), contas.at(i));
    q.executar();

    // Amounts are added, not assigned. Several rows, or several joined chart lines, for the same
    // quarter and account add up in one cell.
    while (q.proxima()) {
        Somas &s = carga.porPeriodo[chavePeriodo(q.valor(0))][q.valor(1).toString()];
        const Moeda valor = Moeda::doBanco(q.valor(2));
        s.todas.valor += valor;
        s.todas.existe = true;
        // What "<> 'T'" keeps: a row without the flag is not kept either.
        const QVariant marca = q.valor(3);
        // For example, a row flagged "N" adds to both sums, while one flagged "T" or NULL adds
        // only to `todas`.
        if (!marca.isNull() && marca.toString() != QLatin1String("T")) {
            s.naoTransmitidas.valor += valor;
            s.naoTransmitidas.existe = true;
        }
    }
}

// A quarter or account with no rows yields a default Somas whose `existe` is false, so `ler`
// leaves it out.
LeitorContas::Somas LeitorContas::somas(const Carga &carga, const QString &periodo, const QString &conta) const
{
    const auto doPeriodo = carga.porPeriodo.constFind(periodo);
    if (doPeriodo == carga.porPeriodo.cend())
        return {};
    return doPeriodo->value(conta);
}

// Only accounts not yet in the grid are gathered, once each per grid. Each grid then gets at most
// one statement covering all its known quarters.
void LeitorContas::antecipar(const QList<Pedido> &pedidos)
{
    QStringList linhas;
    QStringList doPlano;
    for (const Pedido &p : pedidos) {
        Carga &carga = p.filtro == DoPlanoDeContas ? m_doPlano : m_linhas;
        QStringList &novas = p.filtro == DoPlanoDeContas ? doPlano : linhas;
        for (const QString &conta : p.contas)
            if (!carga.contas.contains(conta) && !novas.contains(conta))
                novas << conta;
    }
    if (!linhas.isEmpty()) {
        carregar(m_linhas, m_linhas.periodos, linhas);
        m_linhas.contas << linhas;
    }
    if (!doPlano.isEmpty()) {
        carregar(m_doPlano, m_doPlano.periodos, doPlano);
        m_doPlano.contas << doPlano;
    }
}

LeitorContas::Leitura LeitorContas::ler(Filtro filtro, const QDate &periodo, const QStringList &contas)
{
    Leitura leitura;
    // An invalid quarter returns an empty reading with `encontrada` false and reads nothing.
    if (!periodo.isValid())
        return leitura;
    Carga &carga = filtro == DoPlanoDeContas ? m_doPlano : m_linhas;
    const QString chave = periodo.toString(Qt::ISODate);
    QStringList pedidas; // each account once
    QStringList novas;
    for (const QString &conta : contas) {
        if (pedidas.contains(conta))
            continue;
        pedidas << conta;
        if (!carga.contas.contains(conta))
            novas << conta;
    }
    // What is in memory is always every known quarter by every known account.
    if (!carga.periodos.contains(chave)) {
        // A new quarter is loaded for the accounts already known. The new accounts are then loaded
        // for every quarter, now including this one, so no pair is read twice. When no account is
        // known yet, the first load reads nothing but still records the quarter.
        carregar(carga, {chave}, carga.contas);
        carga.periodos << chave;
    }
    if (!novas.isEmpty()) {
        carregar(carga, carga.periodos, novas);
        carga.contas << novas;
    }

    for (const QString &conta : std::as_const(pedidas)) {
        const Somas s = somas(carga, chave, conta);
        // Both `Todas` and `DoPlanoDeContas` take the `todas` sum; only `NaoTransmitidas` uses the
        // other one.
        const Soma &soma = filtro == NaoTransmitidas ? s.naoTransmitidas : s.todas;
        if (soma.existe)
            somar(leitura, conta, soma.valor);
    }
    return leitura;
}

} // namespace kelpa
