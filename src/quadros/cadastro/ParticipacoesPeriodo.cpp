/*
 * Reads, saves and deletes the shareholding rows of one period in the table named at construction,
 * joining each row to its person. Every read goes through listar. Lista and carrega also hand what
 * they read to m_versao, and grava and exclui call conferir inside their transaction before
 * writing anything. After the commit, each write calls aceitar with the key of the row it touched,
 * and with the row's new line or none for a deletion, so the remembered version follows this
 * station's own change. New rows take their sequence from NumeracaoLivre, and the check that a
 * person appears once comes from the shared PeriodosQuadroCadastro.
 */
#include "ParticipacoesPeriodo.h"

#include "app/NumeracaoLivre.h"

#include "app/Utilitarios.h"
#include "app/banco/DriverBanco.h"
#include "app/banco/Consulta.h"
#include "app/banco/Transacao.h"
#include "plataforma/FormatoBR.h"

#include <QStringList>
#include <cmath>

namespace kelpa {

namespace {
const QString kOper = QStringLiteral(":CDOPER");
const QString kData = QStringLiteral(":DTVIGN");
const QString kPessoa = QStringLiteral(":IDPSOA");

// Rows are keyed by their sequence number, the same key grava and exclui pass to aceitar.
QString chaveVersao(const Participacao &p)
{
    return QString::number(p.sequencia);
}

// Besides the name, the line holds person id, quantity, company total and own-network flag joined
// by '|', e.g. "12|500|2000|S". The transmission state is not part of it, so a change of that
// state alone leaves the line as it was.
VersaoLinhasPeriodo::Linha linhaVersao(const Participacao &p)
{
    return {p.nome, QStringList{QString::number(p.idPsoa), QString::number(p.quantidade), QString::number(p.totalEmpresa), p.redePropria}
                        .join(QLatin1Char('|'))};
}
} // namespace

// Compares exactly. Rows from listar arrive trimmed and upper-cased, so a stored "j " still reads
// JURÍDICA, and any other value gives N/A.
QString Participacao::textoTipoPessoa() const
{
    if (tipoPessoa == QLatin1String("F"))
        return QStringLiteral("FÍSICA");
    if (tipoPessoa == QLatin1String("J"))
        return QStringLiteral("JURÍDICA");
    return QStringLiteral("N/A");
}

// m_versao is built from the members, not the parameters, which have been moved from by then. This
// works only because m_versao is declared after m_codOper and m_tabela.
ParticipacoesPeriodo::ParticipacoesPeriodo(const QSqlDatabase &db, QString codOper, Tabela tabela, PeriodosQuadroCadastro &periodos)
    : m_db(db)
    , m_codOper(std::move(codOper))
    , m_tabela(std::move(tabela))
    , m_periodos(periodos)
    , m_versao(db, m_codOper, m_tabela.nome)
{
}

// Rounds to the nearest whole number, so a stored 499.9999 gives 500. NaN or infinity gives 0.
qint64 ParticipacoesPeriodo::Quantidade(double armazenado)
{
    return std::isfinite(armazenado) ? std::llround(armazenado) : 0;
}

QString ParticipacoesPeriodo::percentual(qint64 parte, qint64 total)
{
    // A zero part, or a total of zero or less, returns early, so there is never a division by
    // zero.
    if (parte == 0 || total <= 0)
        return FormatoBR::valor(0);
    // Hundredths of a percent rounded once from the ratio of the whole numbers, so 1 of 3 reads 33,33.
    const qint64 centesimos = std::llround(static_cast<long double>(parte) * 10000.0L / static_cast<long double>(total));
    // For example, 2 of 3 gives 6666.67 hundredths, which round to 6667 and show as 66,67.
    return FormatoBR::valor(static_cast<double>(centesimos) / 100.0);
}

// Remembers the whole period's rows by sequence, whatever order the caller asked for.
QList<Participacao> ParticipacoesPeriodo::Lista(const QDate &periodo, Ordem ordem, bool decrescente) const
{
    const QList<Participacao> lista = listar(periodo, ordem, decrescente);
    m_versao.lembrarLista(periodo, VersaoLinhasPeriodo::linhasDe(lista, chaveVersao, linhaVersao));
    return lista;
}

// Reads the whole period and keeps only the matching row. It passes just that row's line, or an
// empty set when none matches, to lembrarLinhas rather than lembrarLista, and returns nullopt when
// no row matches.
std::optional<Participacao> ParticipacoesPeriodo::carrega(const QDate &periodo, int sequencia) const
{
    std::optional<Participacao> gravada;
    VersaoLinhasPeriodo::Linhas linhas;
    for (const Participacao &p : listar(periodo, Ordem::Nome, false)) {
        if (p.sequencia != sequencia)
            continue;
        gravada = p;
        linhas.insert(QString::number(p.sequencia), linhaVersao(p));
    }
    m_versao.lembrarLinhas(periodo, linhas);
    return gravada;
}

void ParticipacoesPeriodo::lembrarVersao(const QDate &periodo) const
{
    m_versao.lembrarPeriodo(periodo);
}

// The stored rows are read through the callback when conferir calls it, so the read can happen
// inside the caller's open transaction.
void ParticipacoesPeriodo::conferirVersao(const QDate &periodo)
{
    m_versao.conferir(periodo, [this, periodo] { return linhasGravadas(periodo); });
}

void ParticipacoesPeriodo::aceitarVersao(const QDate &periodo)
{
    // No row changed: only the version moves on.
    m_versao.aceitar(periodo, QString(), std::nullopt);
}

// Uses the same fixed name order as carrega, soma and exclui.
VersaoLinhasPeriodo::Linhas ParticipacoesPeriodo::linhasGravadas(const QDate &periodo) const
{
    return VersaoLinhasPeriodo::linhasDe(listar(periodo, Ordem::Nome, false), chaveVersao, linhaVersao);
}

QList<Participacao> ParticipacoesPeriodo::listar(const QDate &periodo, Ordem ordem, bool decrescente) const
{
    // A table without a company-total column selects the constant 0 as TOTAL, so totalEmpresa
    // reads 0 and asking to order by TotalEmpresa falls back to the name.
    const bool temTotal = !m_tabela.totalEmpresa.isEmpty();
    // The ordering column comes from this list, never from the caller's text.
    const QString coluna = ordem == Ordem::Documento                 ? QStringLiteral("P.CD_CPF_CNPJ")
                           : ordem == Ordem::RedePropria             ? QStringLiteral("X.LG_REDE_PPIO")
                           : ordem == Ordem::Quantidade              ? QStringLiteral("X.QT_ACAO")
                           : ordem == Ordem::TotalEmpresa && temTotal ? QStringLiteral("X.") + m_tabela.totalEmpresa
                                                                      : QStringLiteral("P.NM_PSOA");
    const QString direcao = decrescente ? QStringLiteral(" DESC") : QString();
    // The direction applies to the sequence tie-breaker as well, e.g. "ORDER BY X.QT_ACAO DESC,
    // X.NR_SEQL_PART DESC". The LEFT JOIN keeps a row even when no person matches.
    Consulta q(m_db, QStringLiteral("SELECT X.%2 AS SEQUENCIA, X.ID_PSOA, X.QT_ACAO, %3 AS TOTAL, X.LG_REDE_PPIO, X.LG_ALTR_TRAM, "
                                    "       P.NM_PSOA, P.CD_CPF_CNPJ, P.TP_PSOA "
                                    "FROM %1 X LEFT JOIN PESSOAS P ON P.CD_OPER = X.CD_OPER AND P.ID_PSOA = X.ID_PSOA "
                                    "WHERE X.CD_OPER = :CDOPER AND X.DT_INIC_VIGN = :DTVIGN "
                                    "ORDER BY %4%5, X.%2%5")
                         .arg(m_tabela.nome, m_tabela.sequencia, temTotal ? QStringLiteral("X.") + m_tabela.totalEmpresa : QStringLiteral("0"),
                              coluna, direcao));
    q.bind(kOper, m_codOper).bind(kData, periodo);
    q.executar();
    QList<Participacao> lista;
    while (q.proxima()) {
        Participacao p;
        p.sequencia = static_cast<int>(q.inteiro(QStringLiteral("SEQUENCIA")));
        p.idPsoa = static_cast<int>(q.inteiro(QStringLiteral("ID_PSOA")));
        p.nome = q.texto(QStringLiteral("NM_PSOA")).trimmed();
        p.documento = q.texto(QStringLiteral("CD_CPF_CNPJ")).trimmed();
        p.tipoPessoa = q.texto(QStringLiteral("TP_PSOA")).trimmed().toUpper();
        // Both quantities go through Quantidade, so a non-finite stored value reads as 0.
        p.quantidade = Quantidade(q.real(QStringLiteral("QT_ACAO")));
        p.totalEmpresa = Quantidade(q.real(QStringLiteral("TOTAL")));
        p.redePropria = q.texto(QStringLiteral("LG_REDE_PPIO")).trimmed();
        p.estadoTransmissao = q.texto(QStringLiteral("LG_ALTR_TRAM")).trimmed();
        lista << p;
    }
    return lista;
}

qint64 ParticipacoesPeriodo::soma(const QDate &periodo) const
{
    // Added up as whole numbers: a sum of doubles could drift past the total.
    qint64 soma = 0;
    // Reads the period afresh rather than using what Lista remembered.
    for (const Participacao &p : listar(periodo, Ordem::Nome, false))
        soma += p.quantidade;
    return soma;
}

bool ParticipacoesPeriodo::grava(const QDate &periodo, Participacao &p)
{
    const bool temTotal = !m_tabela.totalEmpresa.isEmpty();
    // The version check runs after the transaction opens, so it reads the rows in the same
    // transaction as the writes below.
    Transacao transacao(m_db);
    m_versao.conferir(periodo, [this, periodo] { return linhasGravadas(periodo); });
    // Stays "N" for a new row. Only the edit path replaces it with a value derived from the stored
    // state.
    QString estado = QStringLiteral("N");
    // A sequence of 0 or less means a new row. A person already in the period returns false before
    // any write, and confirmar is never called.
    if (p.sequencia <= 0) {
        if (m_periodos.pessoaNoPeriodo(periodo, p.idPsoa))
            return false;
        // Numbering is scoped to this operator and period, with the same filter and bindings as
        // the table's key.
        const NumeracaoLivre numeracao(m_db, m_tabela.nome, m_tabela.sequencia, QStringLiteral("CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN"),
                                       {{kOper, m_codOper}, {kData, Consulta::paraBanco(periodo)}});
        // The insert writes only the key, person, own-network flag and "N". The UPDATE below,
        // which both paths run, sets the quantity and the total.
        p.sequencia = static_cast<int>(numeracao.inserir(
            QStringLiteral("INSERT INTO %1 (CD_OPER, DT_INIC_VIGN, %2, ID_PSOA, LG_REDE_PPIO, LG_ALTR_TRAM) "
                           "VALUES (:CDOPER, :DTVIGN, :SEQ, :IDPSOA, :REDE, 'N')")
                .arg(m_tabela.nome, m_tabela.sequencia),
            [&](Consulta &c, qint64 numero) {
                c.bind(kOper, m_codOper)
                    .bind(kData, periodo)
                    .bind(QStringLiteral(":SEQ"), numero)
                    .bind(kPessoa, p.idPsoa)
                    .bind(QStringLiteral(":REDE"), p.redePropria);
            }));
    } else {
        // Reads the stored transmission state so EstadoTransmissaoAoGravar can derive the new one.
        // A row that is not found passes an empty state.
        Consulta gravado(m_db, QStringLiteral("SELECT LG_ALTR_TRAM FROM %1 WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND %2 = :SEQ")
                                   .arg(m_tabela.nome, m_tabela.sequencia));
        gravado.bind(kOper, m_codOper).bind(kData, periodo).bind(QStringLiteral(":SEQ"), p.sequencia);
        estado = EstadoTransmissaoAoGravar(gravado.primeira() ? gravado.texto(QStringLiteral("LG_ALTR_TRAM")).trimmed() : QString());
    }
    // %3 adds the total column only for tables that have one, e.g. ", QT_TOTL_ACAO_PTPD = :TOTAL"
    // for PARTICIPADAS.
    Consulta atualiza(m_db, QStringLiteral("UPDATE %1 SET QT_ACAO = :QTD%3, LG_ALTR_TRAM = :ESTADO "
                                           "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND %2 = :SEQ")
                                .arg(m_tabela.nome, m_tabela.sequencia,
                                     temTotal ? QStringLiteral(", %1 = :TOTAL").arg(m_tabela.totalEmpresa) : QString()));
    // Whole numbers bound as such: the column keeps them exactly.
    atualiza.bind(QStringLiteral(":QTD"), static_cast<double>(p.quantidade))
        .bind(QStringLiteral(":ESTADO"), estado)
        .bind(kOper, m_codOper)
        .bind(kData, periodo)
        .bind(QStringLiteral(":SEQ"), p.sequencia);
    if (temTotal)
        atualiza.bind(QStringLiteral(":TOTAL"), static_cast<double>(p.totalEmpresa));
    atualiza.executar();
    // Only after the commit does p take the new state and the version accept the row. An exception
    // before this point leaves both untouched.
    transacao.confirmar();
    p.estadoTransmissao = estado;
    m_versao.aceitar(periodo, QString::number(p.sequencia), linhaVersao(p));
    return true;
}

void ParticipacoesPeriodo::exclui(const QDate &periodo, int idPsoa)
{
    Transacao transacao(m_db);
    m_versao.conferir(periodo, [this, periodo] { return linhasGravadas(periodo); });
    // The person's sequences are collected before the deletion, so each can later be reported to
    // aceitar as gone.
    QStringList excluidas;
    for (const Participacao &p : listar(periodo, Ordem::Nome, false))
        if (p.idPsoa == idPsoa)
            excluidas << QString::number(p.sequencia);
    // Deletes every row of the person in the period, whatever its transmission state, through the
    // shared periods object.
    m_periodos.excluiPessoa(periodo, idPsoa);
    transacao.confirmar();
    // When no row matched, the version still moves on once with no key, as in aceitarVersao.
    if (excluidas.isEmpty())
        m_versao.aceitar(periodo, QString(), std::nullopt);
    for (const QString &chave : excluidas)
        m_versao.aceitar(periodo, chave, std::nullopt);
}

} // namespace kelpa
