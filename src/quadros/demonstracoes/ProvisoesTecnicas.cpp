/*
 * Holds one quarter's technical provisions in memory and writes them to the operator's
 * PROVISOESTECNICAS row for that quarter. carregar reads the row, creating it first when missing.
 * informar changes typed fields and recomputes the derived ones. gravar writes only when the
 * values in memory differ from those last read or saved. Static helpers decide which quarters and
 * fields apply, and read totals of stored quarters without creating anything. A VersaoQuadro is
 * remembered on load and checked before writing.
 */
#include "ProvisoesTecnicas.h"

#include "TrimestresEconomicos.h"

#include "app/Utilitarios.h"
#include "app/banco/Consulta.h"
#include "app/banco/Transacao.h"

namespace kelpa {

const QString ProvisoesTecnicas::Titulo = QStringLiteral("Quadro 14: Provisões Técnicas");
const QString ProvisoesTecnicas::AvisoDesde2007 =
    QStringLiteral(" A partir do 1° Trimestre de 2007, as Provisões Técnicas \n\r deverão ser informadas no Quadro 12 PASSIVO. ");
const QString ProvisoesTecnicas::AvisoAntes2003 =
    QStringLiteral("Quadro disponível somente para\rinformações a partir do 1º Trimestre de 2003.");

QString ProvisoesTecnicas::coluna(Campo campo)
{
    static const std::array<QString, Campos> nomes{
        QStringLiteral("VL_PROV_RISCO"),     QStringLiteral("VL_PROV_OPER"),      QStringLiteral("VL_PROV_EVEN_IBNR"),
        QStringLiteral("VL_PROV_OUTR"),      QStringLiteral("VL_PROV_REMISSAO"),  QStringLiteral("VL_PROV_REM_CURTO"),
        QStringLiteral("VL_PROV_REM_LONGO"), QStringLiteral("VL_PROV_REM_OUTRAS"),
    };
    // The array follows the enum order, so a Campo is its own index. at() rejects any index
    // outside the array.
    return nomes.at(campo);
}

bool ProvisoesTecnicas::disponivel(const QDate &trimestre)
{
    // An invalid date is never available.
    return trimestre.isValid() && trimestre >= QDate(2003, 1, 1) && !aPartirDe2007(trimestre);
}

QList<ProvisoesTecnicas::Campo> ProvisoesTecnicas::camposEntrada(const QDate &trimestre)
{
    if (comRemissao(trimestre))
        return {Risco, Operacao, EventosIbnr, RemCurto, RemLongo, RemOutras};
    return {Risco, Operacao, EventosIbnr, Outras};
}

QList<ProvisoesTecnicas::Linha> ProvisoesTecnicas::leiaute(const QDate &trimestre)
{
    QList<Linha> linhas{
        {Risco, QStringLiteral("de Risco"), 0},
        {Operacao, QStringLiteral("para Operação"), 0},
        {EventosIbnr, QStringLiteral("para Eventos Ocorridos e Não Avisados"), 0},
        {Outras, QStringLiteral("Outras"), 0},
    };
    if (comRemissao(trimestre))
        linhas << Linha{Remissao, QStringLiteral("Remissão"), 1} << Linha{RemCurto, QStringLiteral("Curto Prazo"), 2}
               << Linha{RemLongo, QStringLiteral("Longo Prazo"), 2} << Linha{RemOutras, QStringLiteral("Outras"), 1};
    linhas << Linha{-1, QStringLiteral("Total Geral:"), 0};
    return linhas;
}

ProvisoesTecnicas::ProvisoesTecnicas(QSqlDatabase db, QString codOper, QDate trimestre)
    : m_db(std::move(db))
    , m_codOper(std::move(codOper))
    , m_trimestre(trimestre)
    , m_versao(m_db, m_codOper, QStringLiteral("PROVISOESTECNICAS"))
{
}

bool ProvisoesTecnicas::ler()
{
    QString colunas;
    // Each column is followed by ", ", so LG_ALTR_TRAM closes the list and value index c matches
    // Campo c.
    for (int c = 0; c < Campos; ++c)
        colunas += coluna(static_cast<Campo>(c)) + QStringLiteral(", ");
    // Ties on the key are possible in older databases: the first row read is the quarter's.
    Consulta q(m_db, QStringLiteral("SELECT %1LG_ALTR_TRAM FROM PROVISOESTECNICAS WHERE CD_OPER = :CDOPER "
                                    "AND DT_INIC_VIGN = :DTVIGN LIMIT 1")
                         .arg(colunas));
    q.bind(QStringLiteral(":CDOPER"), m_codOper).bind(QStringLiteral(":DTVIGN"), m_trimestre);
    // Amounts are cleared first, so a quarter without a row ends with every field empty and a
    // blank state.
    m_gravados.fill(Moeda());
    m_estado.clear();
    const bool existe = q.primeira();
    if (existe) {
        for (int c = 0; c < Campos; ++c)
            m_gravados[c] = Moeda::doBanco(q.valor(c));
        m_estado = q.texto(QStringLiteral("LG_ALTR_TRAM"));
    }
    // The current values start equal to the stored ones, so alterado() is false right after
    // reading.
    m_valores = m_gravados;
    return existe;
}

void ProvisoesTecnicas::garantirLinha()
{
    TrimestresEconomicos::GarantirLinha(m_db, QLatin1StringView("PROVISOESTECNICAS"), m_codOper, m_trimestre);
}

void ProvisoesTecnicas::carregar()
{
    m_versao.lembrar(VersaoQuadro::chave(m_trimestre));
    // Only a missing row leads to the insert and the second read.
    if (!ler()) {
        garantirLinha();
        ler();
    }
}

bool ProvisoesTecnicas::informar(Campo campo, Moeda valor)
{
    if (!entrada(campo))
        return false;
    // The amount is truncated before the comparison, so a value that differs only below one cent
    // reports no change.
    const Moeda cortado = valor.truncadaEmCentavos();
    const bool mudou = m_valores.at(campo) != cortado;
    m_valores[campo] = cortado;
    recalcular();
    return mudou;
}

void ProvisoesTecnicas::recalcular()
{
    if (!comRemissao(m_trimestre))
        return;
    // Example: RemCurto 100, RemLongo 50 and RemOutras 25 give Remissao 150 and Outras 175. Before
    // 2005, Outras keeps its typed value.
    m_valores[Remissao] = m_valores[RemCurto] + m_valores[RemLongo];
    m_valores[Outras] = m_valores[Remissao] + m_valores[RemOutras];
}

QList<ProvisoesTecnicas::TotalTrimestre> ProvisoesTecnicas::totaisDesde(const QSqlDatabase &db, const QString &codOper,
                                                                          const QDate &desde)
{
    // DISTINCT over the date and the four amounts collapses identical duplicate rows. Columns 1 to
    // 4 are the four amounts that are summed.
    Consulta q(db, QStringLiteral("SELECT DISTINCT DT_INIC_VIGN, VL_PROV_RISCO, VL_PROV_OPER, VL_PROV_OUTR, VL_PROV_EVEN_IBNR "
                                  "FROM PROVISOESTECNICAS WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN >= :DESDE ORDER BY DT_INIC_VIGN"));
    q.bind(QStringLiteral(":CDOPER"), codOper).bind(QStringLiteral(":DESDE"), desde);
    q.executar();
    QList<TotalTrimestre> totais;
    while (q.proxima()) {
        Moeda total;
        for (int c = 1; c <= 4; ++c)
            total += Moeda::doBanco(q.valor(c));
        totais.append({q.data(QStringLiteral("DT_INIC_VIGN")), total});
    }
    return totais;
}

QHash<QDate, Moeda> ProvisoesTecnicas::totaisDeTodosOsTrimestres(const QSqlDatabase &db, const QString &codOper)
{
    Consulta q(db, QStringLiteral("SELECT DT_INIC_VIGN, VL_PROV_RISCO, VL_PROV_OPER, VL_PROV_EVEN_IBNR, VL_PROV_OUTR "
                                  "FROM PROVISOESTECNICAS WHERE CD_OPER = :CDOPER"));
    q.bind(QStringLiteral(":CDOPER"), codOper).executar();
    QHash<QDate, Moeda> totais;
    // QHash::insert replaces existing entries, so for a date stored twice the last row read
    // supplies the total.
    while (q.proxima())
        totais.insert(Consulta::dataDoBanco(q.valor(0)), Moeda::doBanco(q.valor(1)) + Moeda::doBanco(q.valor(2)) +
                                                             Moeda::doBanco(q.valor(3)) + Moeda::doBanco(q.valor(4)));
    return totais;
}

Moeda ProvisoesTecnicas::total() const
{
    return m_valores[Risco] + m_valores[Operacao] + m_valores[EventosIbnr] + m_valores[Outras];
}

void ProvisoesTecnicas::gravar()
{
    if (!alterado())
        return;
    // Up to 2004 the remission columns are not part of the quarter: they stay as stored.
    QList<Campo> campos = camposEntrada(m_trimestre);
    // From 2005 the computed Outras and Remissao are written along with the typed fields.
    if (comRemissao(m_trimestre))
        campos << Outras << Remissao;
    QList<QPair<QString, QVariant>> valores;
    for (Campo c : std::as_const(campos))
        valores.append({coluna(c), m_valores.at(c).paraBanco()});
    Transacao transacao(m_db);
    // The version check runs inside the transaction, before the row is ensured and written.
    m_versao.conferir(VersaoQuadro::chave(m_trimestre));
    // The row may have gone with its quarter meanwhile: the figures typed are not lost.
    garantirLinha();
    const QString estado =
        TrimestresEconomicos::GravarLinha(m_db, QLatin1StringView("PROVISOESTECNICAS"), m_codOper, m_trimestre, valores, m_estado);
    transacao.confirmar();
    m_versao.aceitar();
    // The stored copy and the state change only after confirmar. A throw therefore leaves
    // alterado() true and keeps the figures for another try.
    m_gravados = m_valores;
    m_estado = estado;
}

} // namespace kelpa
