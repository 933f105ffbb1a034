/*
 * Reads and writes the one DADOSGERENCIAIS row of an operator and quarter. `carregar` remembers
 * the version key, reads the row, and creates and rereads it when it is missing. `gravar`
 * normalises the comment and returns false when nothing differs from the last read or write.
 * Otherwise, in one transaction, it checks the version, makes sure the row exists and updates it.
 * Only after the commit does it accept the version and take what it wrote as the new baseline. The
 * stored comment "N" reads as empty and is written back for an empty comment.
 */
#include "InformacoesGerais.h"

#include "TrimestresEconomicos.h"

#include "app/Utilitarios.h"
#include "app/banco/Consulta.h"
#include "app/banco/Transacao.h"

namespace kelpa {

namespace {

// The comment as stored: "N" stands for no comment.
const QString semComentario = QStringLiteral("N");

// A NULL column gives an empty optional, not 0, so an unfilled count stays distinct from a typed
// zero when `gravar` compares.
std::optional<qint64> inteiro(const Consulta &q, const QString &coluna)
{
    if (q.nulo(coluna))
        return std::nullopt;
    return q.inteiro(coluna);
}

// An empty optional is bound as a typed LongLong null, so the UPDATE writes NULL into the integer
// column.
QVariant paraBanco(const std::optional<qint64> &valor)
{
    return valor ? QVariant(*valor) : QVariant(QMetaType(QMetaType::LongLong));
}

} // namespace

const QString InformacoesGerais::Titulo = QStringLiteral("Informações Gerais");

InformacoesGerais::InformacoesGerais(QSqlDatabase db, QString codOper, QDate trimestre)
    : m_db(std::move(db))
    , m_codOper(std::move(codOper))
    , m_trimestre(trimestre)
    , m_versao(m_db, m_codOper, QStringLiteral("DADOSGERENCIAIS"))
{
}

bool InformacoesGerais::ler()
{
    Consulta q(m_db, QStringLiteral("SELECT VL_TOTL_BENE, QT_FUNC, TX_SUGESTAO, LG_ALTR_TRAM FROM DADOSGERENCIAIS "
                                    "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN LIMIT 1"));
    q.bind(QStringLiteral(":CDOPER"), m_codOper).bind(QStringLiteral(":DTVIGN"), m_trimestre);
    // Cleared before the read, so a quarter without a row does not keep another read's data or
    // flag.
    m_gravados = {};
    m_estado.clear();
    if (!q.primeira())
        return false;
    m_gravados.beneficiarios = inteiro(q, QStringLiteral("VL_TOTL_BENE"));
    m_gravados.funcionarios = inteiro(q, QStringLiteral("QT_FUNC"));
    const QString comentario = q.texto(QStringLiteral("TX_SUGESTAO"));
    // A comment stored as exactly "N" therefore reads back empty.
    m_gravados.comentario = comentario == semComentario ? QString() : comentario;
    m_estado = q.texto(QStringLiteral("LG_ALTR_TRAM"));
    return true;
}

void InformacoesGerais::garantirLinha()
{
    TrimestresEconomicos::GarantirLinha(m_db, QLatin1StringView("DADOSGERENCIAIS"), m_codOper, m_trimestre,
                                        QLatin1StringView("TX_SUGESTAO"));
}

void InformacoesGerais::carregar()
{
    // The key is remembered before reading, and `gravar` checks it with `conferir` before writing.
    m_versao.lembrar(VersaoQuadro::chave(m_trimestre));
    if (!ler()) {
        // The row is created, then read again; the second read's result is not checked.
        garantirLinha();
        ler();
    }
}

bool InformacoesGerais::gravar(const DadosGerenciais &dados)
{
    DadosGerenciais novos = dados;
    // A blank comment is cleared before the comparison, so whitespace alone equals a stored "N".
    if (novos.comentario.trimmed().isEmpty())
        novos.comentario.clear();
    if (novos == m_gravados)
        return false;
    const QString comentario = novos.comentario.isEmpty() ? semComentario : novos.comentario;
    QString estado = EstadoTransmissaoAoGravar(m_estado);
    // For example, with no comment and employees empty or 0, the flag becomes "N" whatever it was;
    // beneficiaries play no part in this.
    if (comentario == semComentario && novos.funcionarios.value_or(0) == 0)
        estado = QStringLiteral("N");

    Transacao transacao(m_db);
    // The version check and the row creation run inside the transaction, before the UPDATE.
    m_versao.conferir(VersaoQuadro::chave(m_trimestre));
    // The row may have gone with its quarter meanwhile: what was typed is not lost.
    garantirLinha();
    Consulta(m_db, QStringLiteral("UPDATE DADOSGERENCIAIS SET VL_TOTL_BENE = :BENE, QT_FUNC = :FUNC, "
                                  "TX_SUGESTAO = :SUGESTAO, LG_ALTR_TRAM = :ESTADO "
                                  "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN"))
        .bind(QStringLiteral(":BENE"), paraBanco(novos.beneficiarios))
        .bind(QStringLiteral(":FUNC"), paraBanco(novos.funcionarios))
        .bind(QStringLiteral(":SUGESTAO"), comentario)
        .bind(QStringLiteral(":ESTADO"), estado)
        .bind(QStringLiteral(":CDOPER"), m_codOper)
        .bind(QStringLiteral(":DTVIGN"), m_trimestre)
        .executar();
    // The version, baseline and flag change only after the commit, so a throw leaves them as
    // stored and a later `gravar` writes again.
    transacao.confirmar();
    m_versao.aceitar();
    m_gravados = novos;
    m_estado = estado;
    return true;
}

} // namespace kelpa
