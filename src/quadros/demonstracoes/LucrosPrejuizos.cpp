/*
 * Loads Quadro 16 for one operator and quarter from three reads: the quarter's items joined to
 * their descriptions, the same items' values in the year's earlier quarters, and the previous
 * year's closing balance. The loaded values are kept as a baseline. `informar` and
 * `informarSaldoAnterior` change only memory, and the totals, `alterado` and `criticaSinais` are
 * computed from it. `gravar`, in one transaction, checks the version, updates each changed item
 * and updates or inserts the yearly balance. Only after the commit does it move the baseline to
 * what was written.
 */
#include "LucrosPrejuizos.h"

#include "TrimestresEconomicos.h"

#include "app/Utilitarios.h"
#include "app/banco/Consulta.h"
#include "app/banco/ErroBanco.h"
#include "app/banco/Transacao.h"
#include "quadros/base/Periodos.h"

namespace kelpa {

const QString LucrosPrejuizos::Titulo = QStringLiteral("Quadro 16: Lucros ou Prejuízos");
const QString LucrosPrejuizos::AvisoSemTrimestre =
    QStringLiteral("Quadro disponível somente para informações a partir do 1º Trimestre 2005.");
const QString LucrosPrejuizos::AvisoAntes2005 =
    QStringLiteral("Quadro disponível somente para \rinformações a partir do 1º Trimestre de 2005.");

// Each year and quarter number becomes the quarter's first day: quarter 3 of 2010 gives month
// 3*3-2 = 7, so 1 July 2010. The query skips quarter numbers outside 1 to 4.
QList<QDate> LucrosPrejuizos::trimestresGravados(const QSqlDatabase &db, const QString &codOper)
{
    Consulta q(db, QStringLiteral("SELECT DISTINCT NR_ANO, NR_TRIMESTRE FROM SALDOACUMULADOTRIMESTRE "
                                  "WHERE CD_OPER = :CDOPER AND NR_TRIMESTRE BETWEEN 1 AND 4 "
                                  "ORDER BY NR_ANO DESC, NR_TRIMESTRE DESC"));
    q.bind(QStringLiteral(":CDOPER"), codOper).executar();
    QList<QDate> trimestres;
    while (q.proxima())
        trimestres << QDate(static_cast<int>(q.inteiro(QStringLiteral("NR_ANO"))),
                            static_cast<int>(q.inteiro(QStringLiteral("NR_TRIMESTRE"))) * 3 - 2, 1);
    return trimestres;
}

LucrosPrejuizos::LucrosPrejuizos(QSqlDatabase db, QString codOper, QDate trimestre)
    : m_db(std::move(db))
    , m_codOper(std::move(codOper))
    , m_trimestre(trimestre)
    , m_versao(m_db, m_codOper, QStringLiteral("SALDOACUMULADOTRIMESTRE"))
{
}

int LucrosPrejuizos::numeroTrimestre() const
{
    return Periodos::NumeroTrimestre(m_trimestre);
}

void LucrosPrejuizos::carregar()
{
    // The version key is remembered before reading, and `gravar` checks against it.
    m_versao.lembrar(VersaoQuadro::chave(m_trimestre));
    // These three lists are filled together and stay parallel: `alterado` and `gravar` index
    // `m_gravados` and `m_estados` by the item's position in `m_itens`.
    m_itens.clear();
    m_gravados.clear();
    m_estados.clear();
    // The items in code order, so that the screen and the printout always agree.
    Consulta itens(m_db, QStringLiteral("SELECT T.CD_ITEM_SALDO, T.DT_INIC_VIGN_SALDO, T.VL_ITEM_SALDO, T.LG_ALTR_TRAM, "
                                        "I.TP_SINAL_ITEM, I.DE_ITEM_SALDO, I.DE_HINT_SALDO "
                                        "FROM SALDOACUMULADOTRIMESTRE T JOIN TP_ITEMSALDO I "
                                        "ON I.CD_ITEM_SALDO = T.CD_ITEM_SALDO AND I.DT_INIC_VIGN_SALDO = T.DT_INIC_VIGN_SALDO "
                                        "WHERE T.CD_OPER = :CDOPER AND T.NR_ANO = :ANO AND T.NR_TRIMESTRE = :TRIM "
                                        "ORDER BY T.CD_ITEM_SALDO, T.DT_INIC_VIGN_SALDO"));
    itens.bind(QStringLiteral(":CDOPER"), m_codOper)
        .bind(QStringLiteral(":ANO"), ano())
        .bind(QStringLiteral(":TRIM"), numeroTrimestre())
        .executar();
    // Only items with a stored row for this quarter that joins to TP_ITEMSALDO are loaded.
    while (itens.proxima()) {
        Item item;
        item.codigo = itens.texto(QStringLiteral("CD_ITEM_SALDO"));
        item.versao = itens.data(QStringLiteral("DT_INIC_VIGN_SALDO"));
        // The sign is trimmed and upper-cased so that the "P" and "N" comparisons in `informar`
        // and `criticaSinais` do not miss on padding or case.
        item.sinal = itens.texto(QStringLiteral("TP_SINAL_ITEM")).trimmed().toUpper();
        item.descricao = itens.texto(QStringLiteral("DE_ITEM_SALDO"));
        item.dica = itens.texto(QStringLiteral("DE_HINT_SALDO"));
        item.valor = Moeda::doBanco(itens.valor(QStringLiteral("VL_ITEM_SALDO")));
        m_itens << item;
        m_gravados << item.valor;
        m_estados << itens.texto(QStringLiteral("LG_ALTR_TRAM"));
    }

    // The year's earlier quarters, added row by row so that the sums are exact.
    Consulta anteriores(m_db, QStringLiteral("SELECT CD_ITEM_SALDO, DT_INIC_VIGN_SALDO, VL_ITEM_SALDO "
                                             "FROM SALDOACUMULADOTRIMESTRE WHERE CD_OPER = :CDOPER AND NR_ANO = :ANO "
                                             "AND NR_TRIMESTRE >= 1 AND NR_TRIMESTRE < :TRIM"));
    anteriores.bind(QStringLiteral(":CDOPER"), m_codOper)
        .bind(QStringLiteral(":ANO"), ano())
        .bind(QStringLiteral(":TRIM"), numeroTrimestre())
        .executar();
    // Stays true only when no earlier quarter of the year has any row, which lets the previous
    // year's balance be edited.
    m_primeiroDoAno = true;
    while (anteriores.proxima()) {
        m_primeiroDoAno = false;
        const QString codigo = anteriores.texto(QStringLiteral("CD_ITEM_SALDO"));
        const QDate versao = anteriores.data(QStringLiteral("DT_INIC_VIGN_SALDO"));
        const Moeda valor = Moeda::doBanco(anteriores.valor(QStringLiteral("VL_ITEM_SALDO")));
        // Values are matched on code and version, so a row for an item absent from this quarter
        // adds to nothing. For example, 100 in Q1 and 50 in Q2 give the Q3 item `anteriores` =
        // 150.
        for (Item &item : m_itens)
            if (item.codigo == codigo && item.versao == versao)
                item.anteriores += valor;
    }

    Consulta saldo(m_db, QStringLiteral("SELECT VL_SALDO_FINAL_ANO, LG_ALTR_TRAM FROM SALDOACUMULADOANO "
                                        "WHERE CD_OPER = :CDOPER AND NR_ANO = :ANO LIMIT 1"));
    // The balance read is that of the previous year. A missing row marks it new, with value 0 and
    // an empty state.
    saldo.bind(QStringLiteral(":CDOPER"), m_codOper).bind(QStringLiteral(":ANO"), ano() - 1);
    m_saldoAnteriorNovo = !saldo.primeira();
    m_saldoAnteriorGravado = m_saldoAnteriorNovo ? Moeda() : Moeda::doBanco(saldo.valor(QStringLiteral("VL_SALDO_FINAL_ANO")));
    m_estadoAno = m_saldoAnteriorNovo ? QString() : saldo.texto(QStringLiteral("LG_ALTR_TRAM"));
    m_saldoAnterior = m_saldoAnteriorGravado;
}

bool LucrosPrejuizos::informar(int linha, Moeda valor)
{
    // An out-of-range row changes nothing and reports no change.
    if (linha < 0 || linha >= m_itens.size())
        return false;
    // For example, 12.349 typed into an "N" item becomes 12.34 and then -12.34; an "N" item that
    // is typed negative stays as cut.
    Moeda cortado = valor.truncadaEmCentavos();
    // A deduction is typed as the amount deducted: it takes its sign at once, as the
    // statements' "(-)" accounts do, instead of adding to the balance until the
    // confirmation refuses it.
    if (m_itens.at(linha).sinal == QLatin1String("N") && cortado.positivo())
        cortado = -cortado;
    // The change is measured against the current value, not the stored one; `alterado` compares
    // with the baseline.
    const bool mudou = m_itens.at(linha).valor != cortado;
    m_itens[linha].valor = cortado;
    return mudou;
}

bool LucrosPrejuizos::informarSaldoAnterior(Moeda valor)
{
    const Moeda cortado = valor.truncadaEmCentavos();
    const bool mudou = m_saldoAnterior != cortado;
    m_saldoAnterior = cortado;
    return mudou;
}

Moeda LucrosPrejuizos::totalTrimestre() const
{
    Moeda total;
    for (const Item &item : m_itens)
        total += item.valor;
    return total;
}

Moeda LucrosPrejuizos::totalAcumulado() const
{
    Moeda total;
    for (const Item &item : m_itens)
        total += item.acumulado();
    return total;
}

bool LucrosPrejuizos::alterado() const
{
    if (m_saldoAnterior != m_saldoAnteriorGravado)
        return true;
    // Relies on `m_gravados` being parallel to `m_itens`.
    for (qsizetype i = 0; i < m_itens.size(); ++i)
        if (m_itens.at(i).valor != m_gravados.at(i))
            return true;
    return false;
}

QString LucrosPrejuizos::criticaSinais() const
{
    // Only the first offending item in load order is reported. Zero passes both checks, and signs
    // other than "P" and "N" never refuse.
    for (const Item &item : m_itens) {
        if (item.sinal == QLatin1String("P") && item.valor.negativo())
            return QStringLiteral("O valor do item ") + item.descricao + QStringLiteral(" deve ser ") + QStringLiteral("POSITIVO");
        if (item.sinal == QLatin1String("N") && item.valor.positivo())
            return QStringLiteral("O valor do item ") + item.descricao + QStringLiteral(" deve ser ") + QStringLiteral("NEGATIVO");
    }
    return {};
}

void LucrosPrejuizos::gravar()
{
    Transacao transacao(m_db);
    // The callback given to `conferir` reads the rows as stored now and names the items whose
    // value no longer equals the loaded baseline.
    m_versao.conferir(VersaoQuadro::chave(m_trimestre), [this] {
        // The items whose stored amount is no longer the one loaded.
        QStringList alterados;
        Consulta agora(m_db, QStringLiteral("SELECT CD_ITEM_SALDO, DT_INIC_VIGN_SALDO, VL_ITEM_SALDO FROM SALDOACUMULADOTRIMESTRE "
                                            "WHERE CD_OPER = :CDOPER AND NR_ANO = :ANO AND NR_TRIMESTRE = :TRIM"));
        agora.bind(QStringLiteral(":CDOPER"), m_codOper).bind(QStringLiteral(":ANO"), ano()).bind(QStringLiteral(":TRIM"), numeroTrimestre());
        agora.executar();
        while (agora.proxima()) {
            // Each current row is compared with every item, matching on both code and version.
            for (qsizetype i = 0; i < m_itens.size(); ++i) {
                const Item &it = m_itens.at(i);
                if (it.codigo == agora.texto(QStringLiteral("CD_ITEM_SALDO")) && it.versao == agora.data(QStringLiteral("DT_INIC_VIGN_SALDO"))
                    && m_gravados.at(i) != Moeda::doBanco(agora.valor(QStringLiteral("VL_ITEM_SALDO"))))
                    alterados << it.descricao.trimmed();
            }
        }
        return alterados;
    });
    // The states are worked on a copy and replace `m_estados` only after the commit, so a throw
    // keeps the loaded states for a retry.
    QList<QString> estados = m_estados;
    Consulta item(m_db, QStringLiteral("UPDATE SALDOACUMULADOTRIMESTRE SET VL_ITEM_SALDO = :VALOR, LG_ALTR_TRAM = :ESTADO "
                                       "WHERE CD_OPER = :CDOPER AND CD_ITEM_SALDO = :ITEM AND DT_INIC_VIGN_SALDO = :VERSAO "
                                       "AND NR_ANO = :ANO AND NR_TRIMESTRE = :TRIM"));
    for (qsizetype i = 0; i < m_itens.size(); ++i) {
        const Item &it = m_itens.at(i);
        // An unchanged item is not written, and its transmission state is kept.
        if (it.valor == m_gravados.at(i))
            continue;
        estados[i] = EstadoTransmissaoAoGravar(m_estados.at(i));
        item.bind(QStringLiteral(":VALOR"), it.valor.paraBanco())
            .bind(QStringLiteral(":ESTADO"), estados.at(i))
            .bind(QStringLiteral(":CDOPER"), m_codOper)
            .bind(QStringLiteral(":ITEM"), it.codigo)
            .bind(QStringLiteral(":VERSAO"), it.versao)
            .bind(QStringLiteral(":ANO"), ano())
            .bind(QStringLiteral(":TRIM"), numeroTrimestre())
            .executar();
        // The quarter may have been deleted meanwhile: say so rather than lose the figures quietly.
        if (item.linhasAfetadas() == 0)
            throw TrimestresEconomicos::ErroTrimestreAusente(m_trimestre);
    }

    QString estadoAno = m_estadoAno;
    // The yearly balance is written when it never existed (even at 0) or when it changed. A new
    // row gets state "N"; an existing one follows `EstadoTransmissaoAoGravar`.
    if (m_saldoAnteriorNovo || m_saldoAnterior != m_saldoAnteriorGravado) {
        estadoAno = m_saldoAnteriorNovo ? QStringLiteral("N") : EstadoTransmissaoAoGravar(m_estadoAno);
        Consulta atualiza(m_db, QStringLiteral("UPDATE SALDOACUMULADOANO SET VL_SALDO_FINAL_ANO = :VALOR, LG_ALTR_TRAM = :ESTADO "
                                               "WHERE CD_OPER = :CDOPER AND NR_ANO = :ANO"));
        atualiza.bind(QStringLiteral(":VALOR"), m_saldoAnterior.paraBanco())
            .bind(QStringLiteral(":ESTADO"), estadoAno)
            .bind(QStringLiteral(":CDOPER"), m_codOper)
            .bind(QStringLiteral(":ANO"), ano() - 1)
            .executar();
        // Another station may have written the year meanwhile: the row is never doubled.
        if (atualiza.linhasAfetadas() == 0)
            Consulta(m_db, QStringLiteral("INSERT INTO SALDOACUMULADOANO (CD_OPER, NR_ANO, VL_SALDO_FINAL_ANO, LG_ALTR_TRAM) "
                                          "VALUES (:CDOPER, :ANO, :VALOR, :ESTADO)"))
                .bind(QStringLiteral(":CDOPER"), m_codOper)
                .bind(QStringLiteral(":ANO"), ano() - 1)
                .bind(QStringLiteral(":VALOR"), m_saldoAnterior.paraBanco())
                .bind(QStringLiteral(":ESTADO"), estadoAno)
                .executar();
    }
    transacao.confirmar();
    m_versao.aceitar();

    // After the commit the balance is no longer new, so `saldoAnteriorEditavel` then depends only
    // on `m_primeiroDoAno`.
    for (qsizetype i = 0; i < m_itens.size(); ++i)
        m_gravados[i] = m_itens.at(i).valor;
    m_estados = estados;
    m_saldoAnteriorGravado = m_saldoAnterior;
    m_saldoAnteriorNovo = false;
    m_estadoAno = estadoAno;
}

} // namespace kelpa
