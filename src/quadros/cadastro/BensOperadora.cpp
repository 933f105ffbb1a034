/*
 * Holds what the asset and real-estate registers share: sequence codes made of a letter and nine
 * digits, asset kinds from TB_BEMCODIGO, deletion blocked by ATIVOS_VINCULADOS, and the save path.
 * A save calls iniciaGravacao inside its transaction to get a Gravacao, then gravaLinha. For a new
 * row, gravaLinha writes through InsereNova, which numbers from ProximoNumero. m_versao is keyed
 * by sequence code: it is remembered on load and checked before updates and deletions.
 */
#include "BensOperadora.h"

#include "app/NumeracaoLivre.h"

#include "app/Utilitarios.h"
#include "app/banco/DriverBanco.h"
#include "app/banco/Consulta.h"
#include "app/banco/ErroBanco.h"
#include "app/banco/Transacao.h"

namespace kelpa {

namespace {
const QString kOper = QStringLiteral(":CDOPER");
const QString kSeq = QStringLiteral(":SEQ");
} // namespace

QString TipoBem::texto() const
{
    return BensOperadora::textoTipoBem(codigo, nome);
}

BensOperadora::BensOperadora(const QSqlDatabase &db, QString codOper, QString tabela, QChar letra)
    : m_db(db)
    , m_codOper(std::move(codOper))
    , m_tabela(std::move(tabela))
    , m_letra(letra)
    , m_versao(m_db, m_codOper, m_tabela)
{
}

// The number is zero-padded to nine digits after the letter, so letter A and 42 give "A000000042".
QString BensOperadora::codigoSequencia(QChar letra, qint64 numero)
{
    return letra + QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0'));
}

QString BensOperadora::textoTipoBem(const QString &codigo, const QString &nome)
{
    // The code is read as an integer and right-aligned in four places, so "0042" shows as "  42".
    // A code that is not a number shows as 0.
    return QStringLiteral("%1 - %2").arg(codigo.trimmed().toInt(), 4).arg(nome.trimmed());
}

bool BensOperadora::vinculado(const QString &sequencia) const
{
    // Any row of ATIVOS_VINCULADOS for this operator and code counts, whichever register the code
    // belongs to.
    Consulta q(m_db, QStringLiteral("SELECT 1 FROM ATIVOS_VINCULADOS WHERE CD_OPER = :CDOPER AND CD_SEQ_ATIVO = :SEQ LIMIT 1"));
    q.bind(kOper, m_codOper).bind(kSeq, sequencia);
    return q.primeira();
}

bool BensOperadora::exclui(const QString &sequencia)
{
    // The link check, the version check and the delete share one transaction. Returning false
    // leaves it unconfirmed, with nothing written.
    Transacao transacao(m_db);
    if (vinculado(sequencia))
        return false;
    // Only a row this station loaded is checked against the version it saw. Deleting a code that
    // was never loaded skips the check.
    if (m_versao.lembrada(sequencia))
        m_versao.conferir(sequencia);
    // The table name is this class's own, never the caller's text.
    Consulta(m_db, QStringLiteral("DELETE FROM %1 WHERE CD_OPER = :CDOPER AND CD_SEQ_ATIVO = :SEQ").arg(m_tabela))
        .bind(kOper, m_codOper)
        .bind(kSeq, sequencia)
        .executar();
    transacao.confirmar();
    return true;
}

QList<TipoBem> BensOperadora::tiposBem(const QStringList &grupos, bool exceto) const
{
    QString filtro;
    QStringList marcadores;
    // Uses one placeholder per group (:G0, :G1, …), so group texts are bound, not pasted into the
    // SQL. With {"C","X"} and exceto false the filter reads WHERE COALESCE(CD_INDICADOR, '') IN
    // (:G0, :G1). COALESCE treats a kind with no indicator as '', so it passes a NOT IN filter.
    for (int i = 0; i < grupos.size(); ++i)
        marcadores << QStringLiteral(":G%1").arg(i);
    if (!grupos.isEmpty())
        filtro = QStringLiteral("WHERE COALESCE(CD_INDICADOR, '') %1 IN (%2) ")
                     .arg(exceto ? QStringLiteral("NOT") : QString(), marcadores.join(QStringLiteral(", ")));
    // %1 is either empty or ends with a space, so ORDER BY follows directly. Kinds with the same
    // name are ordered by code.
    Consulta q(m_db, QStringLiteral("SELECT CD_BEM, NM_BEM FROM TB_BEMCODIGO %1ORDER BY NM_BEM, CD_BEM").arg(filtro));
    for (int i = 0; i < grupos.size(); ++i)
        q.bind(marcadores.at(i), grupos.at(i));
    q.executar();
    QList<TipoBem> tipos;
    while (q.proxima())
        tipos.append({q.texto(QStringLiteral("CD_BEM")).trimmed(), q.texto(QStringLiteral("NM_BEM")).trimmed()});
    return tipos;
}

// The next number is one past the highest among this operator's codes of this letter, taken from
// both the register's table and ATIVOS_VINCULADOS. A code Quadro 14A still links is therefore not
// handed out again, even after its row was deleted. For example, with A000000007 stored and
// A000000009 linked, the result is 10.
qint64 BensOperadora::ProximoNumero() const
{
    // Only codes of this register's letter count, read as numbers, so that a code of
    // another form stored by an older version cannot stop the numbering.
    const QString numero = DriverBanco::de(m_db).numeroAposPrimeiroCaractere(QStringLiteral("CD_SEQ_ATIVO"));
    // The driver's expression turns the text after the letter into a number, so MAX compares
    // numerically and not as text.
    Consulta q(m_db, QStringLiteral("SELECT MAX(N) AS ULTIMO FROM ("
                                    " SELECT %2 AS N FROM %1"
                                    "  WHERE CD_OPER = :CDOPER AND substr(CD_SEQ_ATIVO, 1, 1) = :LETRA"
                                    " UNION ALL"
                                    " SELECT %2 FROM ATIVOS_VINCULADOS"
                                    "  WHERE CD_OPER = :CDOPER AND substr(CD_SEQ_ATIVO, 1, 1) = :LETRA) AS SEQUENCIAS")
                         .arg(m_tabela, numero));
    q.bind(kOper, m_codOper).bind(QStringLiteral(":LETRA"), QString(m_letra));
    const qint64 ultimo = q.primeira() ? q.inteiro(QStringLiteral("ULTIMO")) : 0;
    return ultimo + 1;
}

QString BensOperadora::InsereNova(const QString &insercao, const std::function<void(Consulta &)> &vincular) const
{
    // ProximoNumero supplies the candidate numbers. Each attempt binds the caller's fields and
    // then the code for the number being tried.
    const NumeracaoLivre numeracao(m_db, [this] { return ProximoNumero(); });
    const qint64 numero = numeracao.inserir(insercao, [&](Consulta &c, qint64 n) {
        vincular(c);
        c.bind(QStringLiteral(":SEQ"), codigoSequencia(m_letra, n));
    });
    // The code is rebuilt from the number actually inserted, which can be past the first
    // candidate.
    return codigoSequencia(m_letra, numero);
}

BensOperadora::Gravacao BensOperadora::iniciaGravacao(const QString &sequencia) const
{
    // A new row's code is only a proposal here, since gravaLinha replaces it with the one
    // InsereNova writes. "N" marks a row not yet transmitted.
    if (sequencia.isEmpty())
        return {codigoSequencia(m_letra, ProximoNumero()), QStringLiteral("N"), true};
    Consulta q(m_db, QStringLiteral("SELECT LG_ALTR_TRAM FROM %1 WHERE CD_OPER = :CDOPER AND CD_SEQ_ATIVO = :SEQ").arg(m_tabela));
    q.bind(kOper, m_codOper).bind(kSeq, sequencia);
    if (!q.primeira())
        throw ErroBanco(QStringLiteral("O registro %1 não está mais cadastrado: outra estação pode tê-lo excluído.").arg(sequencia));
    // The version is checked only once the row is known to exist, so a deleted row reports
    // ErroBanco and not a conflict.
    m_versao.conferir(sequencia);
    // The state to write is derived from the stored one by EstadoTransmissaoAoGravar.
    return {sequencia, EstadoTransmissaoAoGravar(q.texto(QStringLiteral("LG_ALTR_TRAM")).trimmed()), false};
}

void BensOperadora::gravaLinha(Gravacao &g, const QString &sql, const std::function<void(Consulta &)> &vincular) const
{
    // A new row goes through InsereNova and records the code it wrote. The update path binds the
    // row's own code as :SEQ after the caller's fields.
    if (g.nova) {
        g.sequencia = InsereNova(sql, vincular);
        return;
    }
    Consulta c(m_db, sql);
    vincular(c);
    c.bind(QStringLiteral(":SEQ"), g.sequencia).executar();
}

} // namespace kelpa
