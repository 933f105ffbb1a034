/*
 * Supplies the texts and widths of a quadro's period box, the quarter arithmetic built on month
 * numbers, and the database work of listing, adding and removing an operator's quarters. The text
 * helpers switch on TipoPeriodo and fall back to an empty text or the Intervalo width for a value
 * outside the enum. A quarter is named by the first day of its first month, and InicioDoTrimestre
 * is what turns any date into that form. IncluiTrimestre and ExcluiTrimestre run every statement
 * through the local existe and executar helpers inside one Transacao, and turn a thrown Erro into
 * a failed Resultado.
 */
#include "Periodos.h"

#include "VersaoQuadro.h"

#include "app/banco/Consulta.h"
#include "app/banco/ErroBanco.h"
#include "app/banco/Transacao.h"
#include "plataforma/FormatoBR.h"


namespace kelpa::Periodos {

QString TextoTrimestre(const QDate &inicio)
{
    // The year comes from the same date, so any day of a quarter gives the same text: 15 May 2007
    // gives quarter 2 and "2º Trimestre de 2007".
    return QStringLiteral("%1º Trimestre de %2").arg(NumeroTrimestre(inicio)).arg(inicio.year());
}

QString TextoPeriodo(TipoPeriodo modo, const QDate &anterior, const QDate &data)
{
    switch (modo) {
    case TipoPeriodo::Intervalo:
        // With the day before the next period known, the text reads "de <data> até <anterior>";
        // the newest period has no end and is shown as open from its start.
        if (anterior.isValid())
            return QStringLiteral("de %1 até %2").arg(FormatoBR::data(data), FormatoBR::data(anterior));
        return QStringLiteral("A partir de %1").arg(FormatoBR::data(data));
    case TipoPeriodo::Dia:
        // The month is spelled out by the FormatoBR locale, not by the system's.
        return FormatoBR::locale().toString(data, QStringLiteral("d 'de' MMMM 'de' yyyy"));
    case TipoPeriodo::Trimestre:
        return TextoTrimestre(data);
    }
    // Reached only for a value outside the enum.
    return {};
}

QString TituloGrupo(TipoPeriodo modo)
{
    switch (modo) {
    case TipoPeriodo::Intervalo: return QStringLiteral("Período:");
    case TipoPeriodo::Dia: return QStringLiteral("Dia:");
    case TipoPeriodo::Trimestre: return QStringLiteral("Trimestre:");
    }
    return {};
}

int LarguraCaixa(TipoPeriodo modo)
{
    switch (modo) {
    case TipoPeriodo::Intervalo: return 180;
    case TipoPeriodo::Dia: return 140;
    case TipoPeriodo::Trimestre: return 130;
    }
    // Same fallback as the other switches, using the Intervalo width.
    return 180;
}

int NumeroTrimestre(const QDate &data)
{
    // Integer division folds months 1–3 to 0, 4–6 to 1 and so on; August gives (8 − 1) / 3 + 1 =
    // 3.
    return (data.month() - 1) / 3 + 1;
}

QDate InicioDoTrimestre(const QDate &data)
{
    // August 2007 is quarter 3, so the month is (3 − 1) × 3 + 1 = 7 and the result is 1 July 2007.
    return QDate(data.year(), (NumeroTrimestre(data) - 1) * 3 + 1, 1);
}

QDate ProximoTrimestre(const QDate &inicio)
{
    // Normalising first lets any date of a quarter be passed; 1 Oct 2007 gives 1 Jan 2008,
    // crossing the year through addMonths.
    return InicioDoTrimestre(inicio).addMonths(3);
}

QDate DataInicioOperadora(const QSqlDatabase &db, const QString &codOper)
{
    Consulta q(db, QStringLiteral("SELECT MIN(DT_INIC_VIGN) AS INICIO FROM CADASTRO WHERE CD_OPER = :CDOPER"));
    q.bind(QStringLiteral(":CDOPER"), codOper);
    return q.primeira() ? q.data(QStringLiteral("INICIO")) : QDate();
}

QDate PrimeiroTrimestre(const QSqlDatabase &db, const QString &codOper, const QDate &piso)
{
    // The earliest CADASTRO start of the operator; an invalid date means no start was found and
    // the quarter cannot be named.
    QDate inicio = DataInicioOperadora(db, codOper);
    if (!inicio.isValid())
        return {};
    // The floor applies before rounding down: a start of 10 Aug 1999 with the default floor gives
    // 1 Jan 2001, while 10 Aug 2003 gives 1 Jul 2003.
    if (inicio < piso)
        inicio = piso;
    return InicioDoTrimestre(inicio);
}

QDate TrimestreSeguinte(const QSqlDatabase &db, const QString &codOper, const QDate &maisRecente)
{
    // With no newest quarter the default floor of PrimeiroTrimestre applies.
    if (maisRecente.isValid())
        return ProximoTrimestre(maisRecente);
    return PrimeiroTrimestre(db, codOper);
}

namespace {

// Binds every name and value pair, then answers whether the statement produced at least one row.
bool existe(const QSqlDatabase &db, const QString &sql, const QList<QPair<QString, QVariant>> &valores)
{
    Consulta q(db, sql);
    for (const auto &[nome, valor] : valores)
        q.bind(nome, valor);
    return q.primeira();
}

// No result is read; a failing statement is left to the try blocks of IncluiTrimestre and
// ExcluiTrimestre.
void executar(const QSqlDatabase &db, const QString &sql, const QList<QPair<QString, QVariant>> &valores)
{
    Consulta q(db, sql);
    for (const auto &[nome, valor] : valores)
        q.bind(nome, valor);
    q.executar();
}

} // namespace

QList<QDate> Trimestres(const QSqlDatabase &db, const QString &codOper)
{
    // DISTINCT and the descending order give the header dates once each, newest first, as the
    // period box lists them.
    Consulta q(db, QStringLiteral("SELECT DISTINCT DT_INIC_VIGN FROM QUADRORECEITASDESPESASUF WHERE CD_OPER = :CDOPER "
                                  "ORDER BY DT_INIC_VIGN DESC"));
    q.bind(QStringLiteral(":CDOPER"), codOper);
    q.executar();
    QList<QDate> trimestres;
    while (q.proxima())
        trimestres << q.data(QStringLiteral("DT_INIC_VIGN"));
    return trimestres;
}

bool ExisteTrimestre(const QSqlDatabase &db, const QString &codOper, const QDate &trimestre)
{
    Consulta q(db, QStringLiteral("SELECT 1 FROM QUADRORECEITASDESPESASUF WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN"));
    q.bind(QStringLiteral(":CDOPER"), codOper).bind(QStringLiteral(":DTVIGN"), trimestre);
    return q.primeira();
}

QDate UltimoTrimestre(const QSqlDatabase &db, const QString &codOper)
{
    Consulta q(db, QStringLiteral("SELECT MAX(DT_INIC_VIGN) AS TRIMESTRE FROM QUADRORECEITASDESPESASUF WHERE CD_OPER = :CDOPER"));
    q.bind(QStringLiteral(":CDOPER"), codOper);
    // MAX over no rows still yields one row whose value is NULL, so the column is tested before it
    // is read.
    if (!q.primeira() || q.nulo(QStringLiteral("TRIMESTRE")))
        return {};
    return q.data(QStringLiteral("TRIMESTRE"));
}

Resultado IncluiTrimestre(const QSqlDatabase &db, const QString &codOper, const QDate &trimestre)
{
    const QString O = QStringLiteral(":CDOPER");
    const QString D = QStringLiteral(":DTVIGN");
    // The same operator and quarter-start bindings serve every statement keyed by date.
    const QList<QPair<QString, QVariant>> chave = {{O, codOper}, {D, trimestre}};
    try {
        // Every insert below commits together at confirmar; an exception skips confirmar, so none
        // of them stays.
        Transacao transacao(db);
        // A quarter already there, transmitted or not, is never created twice; another
        // station adding it at the same moment is found by the key as the rows go in.
        if (!existe(db, QStringLiteral("SELECT 1 FROM QUADRORECEITASDESPESASUF WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN"), chave))
            executar(db, QStringLiteral("INSERT INTO QUADRORECEITASDESPESASUF (CD_OPER, DT_INIC_VIGN, LG_ALTR_TRAM) "
                                        "VALUES (:CDOPER, :DTVIGN, 'N') ON CONFLICT DO NOTHING"), chave);
        // Same check-then-insert pattern for the general information row of the quarter.
        if (!existe(db, QStringLiteral("SELECT 1 FROM DADOSGERENCIAIS WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN"), chave))
            executar(db, QStringLiteral("INSERT INTO DADOSGERENCIAIS (CD_OPER, DT_INIC_VIGN) VALUES (:CDOPER, :DTVIGN) ON CONFLICT DO NOTHING"), chave);

        // Picks the newest TP_ITEMSALDO version starting on or before the quarter: with versions
        // starting 1 Jan 2001 and 1 Jan 2006, the quarter of 1 Jul 2005 takes the 2001 version.
        Consulta versao(db, QStringLiteral("SELECT MAX(DT_INIC_VIGN_SALDO) AS DT_SALDO FROM TP_ITEMSALDO WHERE DT_INIC_VIGN_SALDO <= :DTVIGN"));
        versao.bind(D, trimestre);
        const QDate dtSaldo = versao.primeira() ? versao.data(QStringLiteral("DT_SALDO")) : QDate();
        // SALDOACUMULADOTRIMESTRE is keyed by year and quarter number, not by date: 1 Jul 2005
        // becomes 2005 and 3.
        const QList<QPair<QString, QVariant>> trimestreNumerado = {
            {O, codOper}, {QStringLiteral(":NRANO"), trimestre.year()}, {QStringLiteral(":NRTRIMESTRE"), NumeroTrimestre(trimestre)}};
        // With no version on or before the quarter no profit rows are made; with any row already
        // there for that quarter none are added, so missing items are not topped up.
        if (dtSaldo.isValid()
            && !existe(db, QStringLiteral("SELECT 1 FROM SALDOACUMULADOTRIMESTRE WHERE CD_OPER = :CDOPER AND NR_ANO = :NRANO "
                                          "AND NR_TRIMESTRE = :NRTRIMESTRE"), trimestreNumerado)) {
            auto valores = trimestreNumerado;
            valores << qMakePair(QStringLiteral(":DTSALDO"), QVariant(dtSaldo));
            // Copies every item of the chosen version with a zero value and flag 'N'.
            executar(db, QStringLiteral("INSERT INTO SALDOACUMULADOTRIMESTRE (CD_OPER, NR_ANO, NR_TRIMESTRE, CD_ITEM_SALDO, "
                                        "DT_INIC_VIGN_SALDO, VL_ITEM_SALDO, LG_ALTR_TRAM) "
                                        "SELECT :CDOPER, :NRANO, :NRTRIMESTRE, CD_ITEM_SALDO, DT_INIC_VIGN_SALDO, 0.0, 'N' "
                                        "FROM TP_ITEMSALDO WHERE DT_INIC_VIGN_SALDO = :DTSALDO ON CONFLICT DO NOTHING"), valores);
        }

        // A single placeholder row whose fixed CD_SEQ_ATIVO value is the same in the check and the
        // insert.
        if (!existe(db, QStringLiteral("SELECT 1 FROM ATIVOS_VINCULADOS WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN "
                                       "AND CD_SEQ_ATIVO = '9999999999'"), chave))
            executar(db, QStringLiteral("INSERT INTO ATIVOS_VINCULADOS (CD_OPER, DT_INIC_VIGN, CD_SEQ_ATIVO, LG_ALTR_TRAM) "
                                        "VALUES (:CDOPER, :DTVIGN, '9999999999', 'N') ON CONFLICT DO NOTHING"), chave);
        // Committed only after all four groups of rows are in place.
        transacao.confirmar();
        return {};
    } catch (const Erro &) {
        // Reached from any step, including confirmar itself; the transaction is left uncommitted.
        return Resultado::doErroAtual();
    }
}

Resultado ExcluiTrimestre(const QSqlDatabase &db, const QString &codOper, const QDate &trimestre, const QDateTime &carregadoEm)
{
    const QString O = QStringLiteral(":CDOPER");
    const QString D = QStringLiteral(":DTVIGN");
    const QList<QPair<QString, QVariant>> chave = {{O, codOper}, {D, trimestre}};
    try {
        Transacao transacao(db);
        // Checked before any delete: when another station saved any quadro of this quarter since
        // carregadoEm, ErroConflito ends the transaction; an empty carregadoEm skips the check.
        VersaoQuadro::conferirPeriodo(db, codOper, VersaoQuadro::chave(trimestre), carregadoEm);
        // Keyed by year and quarter number, as IncluiTrimestre wrote them.
        executar(db, QStringLiteral("DELETE FROM SALDOACUMULADOTRIMESTRE WHERE CD_OPER = :CDOPER AND NR_ANO = :ANO "
                                    "AND NR_TRIMESTRE = :TRIMESTRE AND LG_ALTR_TRAM = 'N'"),
                 {{O, codOper}, {QStringLiteral(":ANO"), trimestre.year()}, {QStringLiteral(":TRIMESTRE"), NumeroTrimestre(trimestre)}});
        // A first quarter (months 1 to 3) also removes the untransmitted yearly balance of the
        // year before: the quarter of 1 Jan 2008 clears NR_ANO 2007.
        if (trimestre.month() < 4)
            executar(db, QStringLiteral("DELETE FROM SALDOACUMULADOANO WHERE CD_OPER = :CDOPER AND NR_ANO = :ANO AND LG_ALTR_TRAM = 'N'"),
                     {{O, codOper}, {QStringLiteral(":ANO"), trimestre.year() - 1}});
        executar(db, QStringLiteral("DELETE FROM QUADRORECEITASDESPESASUF WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN "
                                    "AND LG_ALTR_TRAM = 'N'"), chave);
        // DADOSGERENCIAIS, like the two cash-flow and ageing tables below, is deleted with no
        // LG_ALTR_TRAM condition.
        executar(db, QStringLiteral("DELETE FROM DADOSGERENCIAIS WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN"), chave);
        // Only quarters starting on or after 1 Jan 2005 touch ATIVOS_VINCULADOS.
        if (trimestre >= QDate(2005, 1, 1))
            executar(db, QStringLiteral("DELETE FROM ATIVOS_VINCULADOS WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN "
                                        "AND LG_ALTR_TRAM = 'N'"), chave);
        executar(db, QStringLiteral("DELETE FROM TB_FluxoCaixaValor WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN"), chave);
        executar(db, QStringLiteral("DELETE FROM TB_IdadeSaldoValor WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN"), chave);
        // The quarter's value rows go with it (untransmitted ones, like its header):
        // left behind, they would be validated and exported for a quarter that no longer exists.
        for (const char *tabela : {"RECEITASDESPESASUF", "DESPESAS_COMERC_VALOR", "PLANOCONTASVALOR", "PROVISOESTECNICAS"})
            executar(db, QStringLiteral("DELETE FROM %1 WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN "
                                        "AND COALESCE(LG_ALTR_TRAM, 'N') NOT IN ('T', 'A')").arg(QLatin1String(tabela)), chave);
        transacao.confirmar();
        return {};
    } catch (const Erro &) {
        return Resultado::doErroAtual();
    }
}

AvaliacaoNovaData AvaliaNovaData(const QString &texto, const QDate &dtInicioOperadora)
{
    AvaliacaoNovaData avaliacao;
    // An empty result means the text did not read as a date; the message then quotes the trimmed
    // text.
    const auto data = FormatoBR::lerData(texto);
    if (!data) {
        avaliacao.situacao = AvaliacaoNovaData::Invalida;
        avaliacao.mensagem = QStringLiteral("%1, Data inválida.\r\ndigite uma data no formato %2").arg(texto.trimmed(), QStringLiteral("dd/mm/yyyy"));
        return avaliacao;
    }
    avaliacao.data = *data;
    // A date before the operator's start is refused only while it is after 1 Jan 2001: with the
    // start at 1 Mar 2004, 15 Jun 2003 is AntesDaOperadora and 15 Jun 2000 falls to the next
    // branch as Antes2001.
    const QDate limite(2001, 1, 1);
    if (dtInicioOperadora.isValid() && *data < dtInicioOperadora && *data > limite) {
        avaliacao.situacao = AvaliacaoNovaData::AntesDaOperadora;
        avaliacao.mensagem = QStringLiteral("Período %1, não permitido.\r\nSomente períodos a partir da data\r\nde vigencia da operadora \"%2\"")
                                 .arg(texto, FormatoBR::data(dtInicioOperadora));
    } else if (*data < limite) {
        avaliacao.situacao = AvaliacaoNovaData::Antes2001;
        avaliacao.mensagem = QStringLiteral("Periodo %1, não permitido.\r\nSomente períodos a partir de 01/01/2001").arg(texto);
    }
    // With neither branch taken the situation stays Aceita and the message empty.
    return avaliacao;
}

} // namespace kelpa::Periodos
