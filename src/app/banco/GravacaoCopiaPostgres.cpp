/*
 * Streams rows into one PostgreSQL table through COPY FROM STDIN in its text format. The
 * constructor starts the copy; rows then come one by one through `linha` as QVariants, or through
 * `linhaDe` as ready copy lines from a server reader, and are gathered in `m_buffer`, which goes
 * to the server each time it passes 32 KiB. `concluir` sends the rest, ends the copy and reports
 * the server's verdict. A copy left unfinished is ended as failed by the destructor.
 */
#include "GravacaoCopiaPostgres.h"

#include "Consulta.h"
#include "DriverPostgres.h"
#include "LeitorTabelaPostgres.h"

#include <QDate>
#include <QDateTime>
#include <libpq-fe.h>

namespace kelpa {

namespace {

// Small enough that the server stores the first rows while the next are still being
// read from the source; a quarter of a megabyte left the server idle until a whole
// table had been read (measured: a copy took a fifth longer).
constexpr qsizetype tamanhoEnvio = 32 * 1024;

// COPY's text format reads a backslash as an escape, a tab as the field separator and a newline or
// carriage return as the row's end, so each is written as its escape; "a\tb" becomes `a`, `\`,
// `t`, `b`.
void acrescentarTexto(QByteArray &saida, const QByteArray &utf8)
{
    for (const char c : utf8) {
        switch (c) {
        case '\\':
            saida += "\\\\";
            break;
        case '\t':
            saida += "\\t";
            break;
        case '\n':
            saida += "\\n";
            break;
        case '\r':
            saida += "\\r";
            break;
        default:
            saida += c;
        }
    }
}

} // namespace

GravacaoCopiaPostgres::GravacaoCopiaPostgres(const QSqlDatabase &db, const QString &tabela, const QStringList &colunas)
    : GravacaoEmMassa(db, tabela, colunas)
    , m_conexao(DriverPostgres::conexaoLibpq(db))
{
    // Table and columns were checked as plain identifiers by the base.
    const QByteArray comando = QStringLiteral("COPY %1 (%2) FROM STDIN").arg(m_tabela, m_colunas.join(QStringLiteral(", "))).toUtf8();
    // Only PGRES_COPY_IN means the server now waits for rows; the result is cleared before any
    // failure is thrown.
    PGresult *r = PQexec(m_conexao, comando.constData());
    const bool aceito = PQresultStatus(r) == PGRES_COPY_IN;
    PQclear(r);
    if (!aceito)
        falharDoServidor();
    // Set only once the server has accepted the copy, so the destructor ends only a copy that
    // began.
    m_copiando = true;
    m_buffer.reserve(tamanhoEnvio + 4096);
}

GravacaoCopiaPostgres::~GravacaoCopiaPostgres()
{
    if (!m_copiando)
        return;
    // A non-null message makes the server fail the COPY, so none of its rows are kept; the results
    // are then drained so the connection can take its next command.
    PQputCopyEnd(m_conexao, "interrompida");
    while (PGresult *r = PQgetResult(m_conexao))
        PQclear(r);
}

void GravacaoCopiaPostgres::falharDoServidor()
{
    const QString detalhe = QString::fromUtf8(PQerrorMessage(m_conexao));
    falhar(detalhe, PQstatus(m_conexao) != CONNECTION_OK);
}

void GravacaoCopiaPostgres::acrescentar(QByteArray &saida, const QVariant &valor)
{
    if (valor.isNull()) {
        // `\N` is NULL in COPY text, which keeps it apart from the empty text, an empty field.
        saida += "\\N";
        return;
    }
    switch (valor.metaType().id()) {
    case QMetaType::Bool:
        saida += valor.toBool() ? '1' : '0';
        return;
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        saida += QByteArray::number(valor.toLongLong());
        return;
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
        saida += QByteArray::number(valor.toULongLong());
        return;
    case QMetaType::Float:
    case QMetaType::Double:
        // 17 significant digits: the server reads back the very same double.
        saida += QByteArray::number(valor.toDouble(), 'g', 17);
        return;
    case QMetaType::QDate:
        saida += Consulta::paraBanco(valor.toDate()).toString().toLatin1();
        return;
    case QMetaType::QDateTime:
        saida += Consulta::paraBanco(valor.toDateTime().date()).toString().toLatin1();
        return;
    case QMetaType::QByteArray:
        // bytea in hex, its backslash escaped for COPY.
        saida += "\\\\x";
        saida += valor.toByteArray().toHex();
        return;
    default:
        acrescentarTexto(saida, valor.toString().toUtf8());
    }
}

void GravacaoCopiaPostgres::linha(const QVariantList &valores)
{
    for (qsizetype i = 0; i < valores.size(); ++i) {
        if (i > 0)
            m_buffer += '\t';
        acrescentar(m_buffer, valores.at(i));
    }
    m_buffer += '\n';
    if (m_buffer.size() >= tamanhoEnvio)
        enviar();
}

void GravacaoCopiaPostgres::linhaDe(const LeitorTabela &leitor)
{
    // The reader is checked once and remembered; another kind of reader, or columns in another
    // order, falls back to the base's value-by-value path.
    if (&leitor != m_leitorConferido) {
        const auto *servidor = dynamic_cast<const LeitorTabelaPostgres *>(&leitor);
        if (!servidor || servidor->colunas() != m_colunas) {
            GravacaoEmMassa::linhaDe(leitor);
            return;
        }
        m_leitorConferido = servidor;
    }
    // The same text format both ways: what one server wrote, the other reads as it is.
    m_buffer += m_leitorConferido->linhaCopia();
    if (m_buffer.size() >= tamanhoEnvio)
        enviar();
}

void GravacaoCopiaPostgres::enviar()
{
    // Anything but 1 (queued) is a failure; an empty buffer is not sent.
    if (!m_buffer.isEmpty() && PQputCopyData(m_conexao, m_buffer.constData(), int(m_buffer.size())) != 1)
        falharDoServidor();
    m_buffer.clear();
}

void GravacaoCopiaPostgres::concluir()
{
    enviar();
    // Cleared before ending the copy, so the destructor never ends it a second time, even when
    // this fails.
    m_copiando = false;
    if (PQputCopyEnd(m_conexao, nullptr) != 1)
        falharDoServidor();
    bool aceito = true;
    bool chaveRepetida = false;
    QString detalhe;
    while (PGresult *r = PQgetResult(m_conexao)) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            aceito = false;
            detalhe = QString::fromUtf8(PQresultErrorMessage(r));
            const char *estado = PQresultErrorField(r, PG_DIAG_SQLSTATE);
            // SQLSTATE 23505 is the server's unique_violation, passed on so the caller can tell
            // repeated keys from other failures.
            chaveRepetida = estado && qstrcmp(estado, "23505") == 0; // unique_violation
        }
        PQclear(r);
    }
    if (!aceito)
        falhar(detalhe, PQstatus(m_conexao) != CONNECTION_OK, chaveRepetida);
}

} // namespace kelpa
