/*
 * Turns values into the canonical text that compares rows across engines, and reads any table
 * through a Qt query. Each value is one tagged item ending in ';'. An 'N' marks a null, an 'n' a
 * number, and a 't' or 'b' text or bytes prefixed by their length. LeitorTabelaQt runs one SELECT
 * of the given columns and keeps the current row's values. Those values serve both the canonical
 * text and valor(), which adjusts dates and empty values before they are bound elsewhere.
 */
#include "LeitorTabela.h"

#include "Consulta.h"
#include "DriverBanco.h"
#include "ErroBanco.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <cmath>

namespace kelpa {

namespace {

// Returns the error rather than throwing it, so each caller's throw statement shows the exit.
ErroBanco erroDaConsulta(const QSqlDatabase &db, const QString &mensagem, const QSqlQuery &q)
{
    // A connection gone in the middle says so: it is not a fault of the data.
    const QString detalhe = q.lastError().text() + QStringLiteral("\n") + q.lastQuery().left(500);
    if (DriverBanco::de(db).conexaoPerdida(q.lastError()))
        return ErroBanco(DriverBanco::mensagemConexaoPerdida(), mensagem + u'\n' + detalhe);
    return ErroBanco(mensagem, detalhe);
}

} // namespace

LeitorTabela::LeitorTabela(QStringList colunas)
    : m_colunas(std::move(colunas))
{
    if (m_colunas.isEmpty())
        throw ErroBanco(QStringLiteral("Nenhuma coluna para ler."));
    for (const QString &c : std::as_const(m_colunas))
        DriverBanco::identificador(c);
}

void LeitorTabela::canonicoInteiro(QByteArray &saida, QByteArrayView digitos)
{
    saida += 'n';
    saida += digitos;
    saida += ';';
}

void LeitorTabela::canonicoReal(QByteArray &saida, double d)
{
    // A whole number is the same value whether an engine keeps it as an integer or as a
    // double (SQLite may do either with the same column).
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9007199254740992.0) {
        // A whole double is written exactly as an integer would be. For example, 3.0 gives "n3;",
        // the same as an integer 3.
        canonicoInteiro(saida, QByteArray::number(qint64(d)));
        return;
    }
    // 17 significant digits: every double written so reads back as itself.
    canonicoInteiro(saida, QByteArray::number(d, 'g', 17));
}

void LeitorTabela::canonicoTexto(QByteArray &saida, char marca, QByteArrayView bytes)
{
    saida += marca;
    // The byte length before the bytes keeps items apart even when the text holds ';' or ':'. For
    // example, "abc" gives "t3:abc;".
    saida += QByteArray::number(bytes.size());
    saida += ':';
    saida += bytes;
    saida += ';';
}

void LeitorTabela::acrescentarCanonico(QByteArray &saida, const QVariant &valor)
{
    if (valor.isNull()) {
        canonicoNulo(saida);
        return;
    }
    switch (valor.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
        // A boolean becomes 0 or 1 through toLongLong, so true gives "n1;".
        canonicoInteiro(saida, QByteArray::number(valor.toLongLong()));
        return;
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        canonicoInteiro(saida, QByteArray::number(valor.toULongLong()));
        return;
    case QMetaType::Float:
    case QMetaType::Double:
        canonicoReal(saida, valor.toDouble());
        return;
    case QMetaType::QDate:
        // A date goes through Consulta::paraBanco, the same form valor() binds, rather than as a
        // QDate.
        canonicoTexto(saida, 't', Consulta::paraBanco(valor.toDate()).toString().toUtf8());
        return;
    case QMetaType::QDateTime:
        canonicoTexto(saida, 't', valor.toDateTime().toString(Qt::ISODate).toUtf8());
        return;
    // Bytes are tagged 'b', so bytes and text with the same content still differ.
    case QMetaType::QByteArray:
        canonicoTexto(saida, 'b', valor.toByteArray());
        return;
    default:
        canonicoTexto(saida, 't', valor.toString().toUtf8());
        return;
    }
}

LeitorTabelaQt::LeitorTabelaQt(const QSqlDatabase &db, const QString &tabela, const QStringList &colunas, bool passoAPasso)
    : LeitorTabela(colunas)
    , m_db(db)
    , m_tabela(DriverBanco::identificador(tabela))
    , m_query(db)
{
    // With passoAPasso the query is forward-only and steps through the rows instead of keeping
    // them all.
    m_query.setForwardOnly(passoAPasso);
    if (!m_query.exec(QStringLiteral("SELECT %1 FROM %2").arg(colunas.join(QStringLiteral(", ")), m_tabela)))
        throw erroDaConsulta(m_db, QStringLiteral("Não foi possível ler a tabela %1.").arg(m_tabela), m_query);
    // The value list is sized once; proxima overwrites it in place for each row.
    m_valores.resize(colunas.size());
}

bool LeitorTabelaQt::proxima()
{
    if (!m_query.next()) {
        // next() also returns false on an error; only a set lastError makes it a failure rather
        // than the end.
        if (m_query.lastError().isValid())
            throw erroDaConsulta(m_db, QStringLiteral("Não foi possível ler a tabela %1.").arg(m_tabela), m_query);
        return false;
    }
    for (int i = 0; i < m_valores.size(); ++i)
        m_valores[i] = m_query.isNull(i) ? QVariant() : m_query.value(i);
    return true;
}

void LeitorTabelaQt::acrescentarCanonico(QByteArray &saida) const
{
    for (const QVariant &v : m_valores)
        LeitorTabela::acrescentarCanonico(saida, v);
}

QVariant LeitorTabelaQt::valor(int coluna) const
{
    const QVariant &v = m_valores.at(coluna);
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return Consulta::paraBanco(v.toDate());
    // An empty value read may come without storage of its own, which a driver binds as a
    // null: it goes as the empty value it is.
    case QMetaType::QByteArray:
        // Without this case, a QByteArray holding no storage of its own would go out as a null
        // rather than as the empty value.
        if (v.toByteArray().isNull())
            return QByteArray("");
        break;
    case QMetaType::QString:
        if (v.toString().isNull())
            return QStringLiteral("");
        break;
    default:
        break;
    }
    return v;
}

} // namespace kelpa
