/*
 * Keeps a version counter per operator, quadro and period key in TB_VERSAO_QUADRO so that two
 * stations saving the same data notice each other. An object remembers, through lembrar, the
 * version it read for each key; conferir, called while saving, raises the stored version only if
 * it still matches, adds the row on a first save, and otherwise throws ErroConflito through
 * recusar. The new version waits in m_pendente until aceitar moves it into the remembered ones, so
 * the order is lembrar on load, conferir during the save, aceitar once the save has gone through.
 * The static conferirPeriodo checks by save moment and station name instead of by version.
 */
#include "VersaoQuadro.h"

#include "app/banco/Consulta.h"
#include "app/banco/DriverBanco.h"
#include "app/banco/Transacao.h"
#include "plataforma/Erro.h"

#include <QDateTime>
#include <QSqlError>
#include <QSysInfo>

namespace kelpa {

namespace {

// Bound names shared by every statement below.
const QString kOper = QStringLiteral(":CDOPER");
const QString kQuadro = QStringLiteral(":QUADRO");
const QString kChave = QStringLiteral(":CHAVE");

// Stored as ISO text so that any store sorts and reads it alike.
QString momentoAtual()
{
    // currentDateTime is the station's local time and the text carries no zone.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QString momentoExibido(const QString &momento)
{
    const QDateTime quando = QDateTime::fromString(momento, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    // Text that does not parse is shown as stored.
    return quando.isValid() ? quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : momento;
}

} // namespace

QString VersaoQuadro::mensagemConflito()
{
    return QStringLiteral("Os dados deste quadro foram alterados em outra estação.");
}

VersaoQuadro::VersaoQuadro(const QSqlDatabase &db, QString codOper, QString quadro)
    : m_db(db)
    , m_codOper(std::move(codOper))
    , m_quadro(std::move(quadro))
{
}

QString VersaoQuadro::chave(const QDate &periodo)
{
    // 1 Apr 2007 becomes "2007-04-01"; an invalid date gives an empty key.
    return periodo.isValid() ? periodo.toString(Qt::ISODate) : QString();
}

QString VersaoQuadro::estacao()
{
    // A blank variable counts as unset; either name is cut to 100 characters.
    const QString definida = qEnvironmentVariable("KELPA_ESTACAO").trimmed();
    const QString nome = definida.isEmpty() ? QSysInfo::machineHostName() : definida;
    return nome.left(100);
}

std::optional<VersaoQuadro::Registro> VersaoQuadro::ler(const QString &chave) const
{
    Consulta q(m_db, QStringLiteral("SELECT NR_VERSAO, NM_ESTACAO, DT_GRAVACAO FROM TB_VERSAO_QUADRO "
                                    "WHERE CD_OPER = :CDOPER AND CD_QUADRO = :QUADRO AND DE_CHAVE = :CHAVE"));
    q.bind(kOper, m_codOper).bind(kQuadro, m_quadro).bind(kChave, chave);
    // No row for the key gives no record; lembrar and the conflict message treat that case on
    // their own.
    if (!q.primeira())
        return std::nullopt;
    return Registro{q.inteiro(QStringLiteral("NR_VERSAO")), q.texto(QStringLiteral("NM_ESTACAO")).trimmed(),
                    q.texto(QStringLiteral("DT_GRAVACAO")).trimmed()};
}

void VersaoQuadro::lembrar(const QString &chave)
{
    const auto registro = ler(chave);
    // A key with no row yet is remembered as version 0, so conferir still knows it was read before
    // any save existed.
    m_lidas.insert(chave, registro ? registro->versao : 0);
}

void VersaoQuadro::conferir(const QString &chave, const std::function<QStringList()> &diferencas)
{
    // Cleared first so that a conflict thrown below leaves nothing for aceitar to take.
    m_pendente.reset();
    // Only keys passed to lembrar are compared; any other key is updated without a version
    // condition.
    const bool conferida = m_lidas.contains(chave);
    const qint64 lida = m_lidas.value(chave, 0);
    // The update comes first: on a server it also holds the row until this save ends,
    // so two saves of the same quadro take turns.
    Consulta atualiza(m_db, QStringLiteral("UPDATE TB_VERSAO_QUADRO SET NR_VERSAO = NR_VERSAO + 1, NM_ESTACAO = :ESTACAO, "
                                           "DT_GRAVACAO = :MOMENTO WHERE CD_OPER = :CDOPER AND CD_QUADRO = :QUADRO "
                                           "AND DE_CHAVE = :CHAVE%1")
                                .arg(conferida ? QStringLiteral(" AND NR_VERSAO = :LIDA") : QString()));
    atualiza.bind(QStringLiteral(":ESTACAO"), estacao())
        .bind(QStringLiteral(":MOMENTO"), momentoAtual())
        .bind(kOper, m_codOper)
        .bind(kQuadro, m_quadro)
        .bind(kChave, chave);
    if (conferida)
        atualiza.bind(QStringLiteral(":LIDA"), lida);
    atualiza.executar();
    // A matched update moves the version from the one read to the next: read 3, stored and pending
    // 4; an unchecked one reads back what the store now holds.
    if (atualiza.linhasAfetadas() > 0) {
        m_pendente = std::make_pair(chave, conferida ? lida + 1 : ler(chave).value_or(Registro{}).versao);
        return;
    }
    // recusar always throws, so conferir ends here when a row existed at load but its version has
    // moved or the row is gone.
    if (conferida && lida > 0)
        recusar(chave, diferencas);
    // No save recorded yet: the first one adds the row; a station adding it at the same
    // moment makes the key refuse this one.
    bool adicionada = false;
    {
        // The statement outlives the savepoint: a server frees it only once the
        // refused row has been undone.
        std::optional<Consulta> insere;
        // A refused row leaves a server's transaction unusable: only the savepoint is undone.
        Transacao ponto(m_db);
        // Reached when the key was unknown, or was read as 0 and no row matched.
        insere.emplace(m_db, QStringLiteral("INSERT INTO TB_VERSAO_QUADRO (CD_OPER, CD_QUADRO, DE_CHAVE, NR_VERSAO, NM_ESTACAO, "
                                             "DT_GRAVACAO) VALUES (:CDOPER, :QUADRO, :CHAVE, 1, :ESTACAO, :MOMENTO)"));
        insere->bind(kOper, m_codOper)
            .bind(kQuadro, m_quadro)
            .bind(kChave, chave)
            .bind(QStringLiteral(":ESTACAO"), estacao())
            .bind(QStringLiteral(":MOMENTO"), momentoAtual());
        try {
            insere->executar();
            ponto.confirmar();
            adicionada = true;
        } catch (const ErroBanco &) {
            // Only a unique-key violation means another station added the row; any other error
            // leaves conferir.
            if (!DriverBanco::de(m_db).violacaoChaveUnica(insere->query().lastError()))
                throw;
        }
    }
    if (adicionada) {
        m_pendente = std::make_pair(chave, qint64(1));
        return;
    }
    // A key read as 0 whose row another station has since added is a conflict.
    if (conferida)
        recusar(chave, diferencas);
    // Unchecked: the row another station just added is raised as usual.
    Consulta(m_db, QStringLiteral("UPDATE TB_VERSAO_QUADRO SET NR_VERSAO = NR_VERSAO + 1, NM_ESTACAO = :ESTACAO, "
                                  "DT_GRAVACAO = :MOMENTO WHERE CD_OPER = :CDOPER AND CD_QUADRO = :QUADRO AND DE_CHAVE = :CHAVE"))
        .bind(QStringLiteral(":ESTACAO"), estacao())
        .bind(QStringLiteral(":MOMENTO"), momentoAtual())
        .bind(kOper, m_codOper)
        .bind(kQuadro, m_quadro)
        .bind(kChave, chave)
        .executar();
    // The version is read back because the unchecked update does not say which one it produced.
    m_pendente = std::make_pair(chave, ler(chave).value_or(Registro{}).versao);
}

void VersaoQuadro::aceitar()
{
    // Without a pending version nothing changes, so a second call is harmless.
    if (m_pendente)
        m_lidas.insert(m_pendente->first, m_pendente->second);
    m_pendente.reset();
}

void VersaoQuadro::recusar(const QString &chave, const std::function<QStringList()> &diferencas) const
{
    QStringList detalhe;
    // The station and moment come from the stored row when it is still there; the changed lines
    // come from the callback when one is given and returns any.
    if (const auto registro = ler(chave)) {
        detalhe << QStringLiteral("Gravado na estação %1 em %2.")
                       .arg(registro->estacao.isEmpty() ? QStringLiteral("(sem nome)") : registro->estacao,
                            momentoExibido(registro->momento));
    }
    if (diferencas) {
        const QStringList alteradas = diferencas();
        if (!alteradas.isEmpty())
            detalhe << QStringLiteral("Linhas alteradas: %1.").arg(alteradas.join(QStringLiteral(", ")));
    }
    // Both parts are optional; with neither the detail is empty.
    throw ErroConflito(mensagemConflito(), detalhe.join(QLatin1Char('\n')));
}

void VersaoQuadro::conferirPeriodo(const QSqlDatabase &db, const QString &codOper, const QString &chave, const QDateTime &desde)
{
    // An empty list adds no CD_QUADRO filter, so saves of every quadro under the key count.
    conferirPeriodo(db, codOper, {}, chave, desde);
}

void VersaoQuadro::conferirPeriodo(const QSqlDatabase &db, const QString &codOper, const QStringList &quadros, const QString &chave,
                                   const QDateTime &desde)
{
    // An invalid moment turns the check off.
    if (!desde.isValid())
        return;
    // One bound name per quadro: the names are the program's, but they still go as values.
    QString filtro;
    // Two quadros give " AND CD_QUADRO IN (:Q0, :Q1)".
    for (qsizetype i = 0; i < quadros.size(); ++i)
        filtro += (i == 0 ? QStringLiteral(" AND CD_QUADRO IN (") : QStringLiteral(", ")) + QStringLiteral(":Q%1").arg(i);
    if (!filtro.isEmpty())
        filtro += QLatin1Char(')');
    // Compares DT_GRAVACAO as text, which orders correctly because both sides use the same
    // fixed-width ISO form; a row with no station name counts as another station.
    Consulta q(db, QStringLiteral("SELECT NM_ESTACAO, DT_GRAVACAO FROM TB_VERSAO_QUADRO WHERE CD_OPER = :CDOPER AND DE_CHAVE = :CHAVE%1 "
                                  "AND DT_GRAVACAO >= :DESDE AND COALESCE(NM_ESTACAO, '') <> :ESTACAO ORDER BY DT_GRAVACAO DESC")
                       .arg(filtro));
    q.bind(kOper, codOper)
        .bind(kChave, chave)
        .bind(QStringLiteral(":DESDE"), desde.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")))
        .bind(QStringLiteral(":ESTACAO"), estacao());
    for (qsizetype i = 0; i < quadros.size(); ++i)
        q.bind(QStringLiteral(":Q%1").arg(i), quadros.at(i));
    // Only the newest of the saves found is reported.
    if (!q.primeira())
        return;
    throw ErroConflito(mensagemConflito(), QStringLiteral("Gravado na estação %1 em %2.")
                                               .arg(q.texto(QStringLiteral("NM_ESTACAO")).trimmed(),
                                                    momentoExibido(q.texto(QStringLiteral("DT_GRAVACAO")).trimmed())));
}

} // namespace kelpa
