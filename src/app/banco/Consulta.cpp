#include "Consulta.h"

#include "ConexaoBanco.h"
#include "DriverBanco.h"
#include "ErroBanco.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>

namespace kelpa {

namespace {
[[noreturn]] void falhar(const QSqlDatabase &db, const QSqlQuery &q, const QString &sql)
{
    const QString detalhe = q.lastError().text() + QStringLiteral("\n") + sql.simplified();
    // Waiting on another station is not a fault of the statement: the user is told to
    // try again, in words of their own.
    if (DriverBanco::de(db).ocupada(q.lastError()))
        throw ErroOcupado(detalhe);
    if (DriverBanco::de(db).conexaoPerdida(q.lastError()))
        throw ErroBanco(DriverBanco::mensagemConexaoPerdida(), detalhe);
    throw ErroBanco(QStringLiteral("Erro ao acessar a base de dados."), detalhe);
}
} // namespace

namespace {
// A prepared statement may not outlive the shape of the tables it reads.
void esquecerSeMudaEsquema(DriverBanco &driver, const QString &sql)
{
    static const QRegularExpression esquema(QStringLiteral("^\\s*(CREATE|DROP|ALTER|TRUNCATE)\\b"), QRegularExpression::CaseInsensitiveOption);
    if (esquema.match(sql).hasMatch())
        driver.esquecerPreparos();
}

// A table made by the program is written in the schema script's words; the store says
// them in its own.
QString paraOBanco(const QSqlDatabase &db, const QString &sql)
{
    static const QRegularExpression esquema(QStringLiteral("^\\s*(CREATE|ALTER)\\s+TABLE\\b"), QRegularExpression::CaseInsensitiveOption);
    return esquema.match(sql).hasMatch() ? DriverBanco::de(db).traduzirEsquema(sql) : sql;
}
} // namespace

Consulta::Consulta(const QSqlDatabase &db, const QString &sql)
    : m_db(db)
    , m_query(db)
    , m_sql(sql)
{
    // A file is read step by step; a server answers a query in one piece (step by step
    // it would send every row as an answer of its own).
    m_query.setForwardOnly(DriverBanco::de(db).leituraPassoAPasso());
    // Schema and session statements take no parameters, and a server prepares only
    // queries and row changes: those run as they are.
    static const QRegularExpression semPreparo(
        QStringLiteral("^\\s*(CREATE|DROP|ALTER|SET|BEGIN|COMMIT|ROLLBACK|SAVEPOINT|RELEASE|TRUNCATE|LOCK)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    m_direto = semPreparo.match(sql).hasMatch();
    DriverBanco &driver = DriverBanco::de(db);
    if (m_direto) {
        m_sql = paraOBanco(db, sql);
        esquecerSeMudaEsquema(driver, m_sql);
        return;
    }
    if (driver.guardaPreparos()) {
        m_guardada = true;
        if (driver.retirarPreparo(sql, m_query))
            return;
        m_query.setForwardOnly(driver.leituraPassoAPasso());
    }
    if (!m_query.prepare(sql))
        falhar(db, m_query, sql);
}

Consulta::Consulta(Consulta &&outra) noexcept
    : m_db(outra.m_db)
    , m_query(std::move(outra.m_query))
    , m_sql(outra.m_sql)
    , m_direto(outra.m_direto)
    , m_guardada(outra.m_guardada)
    , m_colunas(std::move(outra.m_colunas))
{
    outra.m_guardada = false;
}

Consulta::~Consulta()
{
    if (!m_guardada)
        return;
    // Given back ready for the next one: its rows released, its preparation kept.
    m_query.finish();
    if (DriverBanco *driver = ConexaoBanco::driverDaConexao(m_db.connectionName()))
        driver->devolverPreparo(m_sql, std::move(m_query));
}

QVariant Consulta::paraBanco(const QDate &data)
{
    if (!data.isValid())
        return QVariant(QMetaType(QMetaType::QString));
    return data.toString(Qt::ISODate);
}

QDate Consulta::dataDoBanco(const QVariant &valor)
{
    if (valor.isNull())
        return {};
    if (valor.metaType().id() == QMetaType::QDate)
        return valor.toDate();
    if (valor.metaType().id() == QMetaType::QDateTime)
        return valor.toDateTime().date();
    return QDate::fromString(valor.toString().left(10), Qt::ISODate);
}

Consulta &Consulta::bind(const QString &nome, const QVariant &valor)
{
    const int tipo = valor.metaType().id();
    if (tipo == QMetaType::QDate)
        m_query.bindValue(nome, paraBanco(valor.toDate()));
    else if (tipo == QMetaType::QDateTime)
        m_query.bindValue(nome, paraBanco(valor.toDateTime().date()));
    else
        m_query.bindValue(nome, valor);
    return *this;
}

Consulta &Consulta::bind(const QString &nome, const QDate &data)
{
    m_query.bindValue(nome, paraBanco(data));
    return *this;
}

Consulta &Consulta::bind(const QString &nome, const QString &texto)
{
    m_query.bindValue(nome, texto.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(texto));
    return *this;
}

Consulta &Consulta::executar()
{
    m_colunas.clear();
    if (!(m_direto ? m_query.exec(m_sql) : m_query.exec()))
        falhar(m_db, m_query, m_sql);
    return *this;
}

bool Consulta::proxima()
{
    return m_query.next();
}

bool Consulta::primeira()
{
    executar();
    return m_query.next();
}

QStringList Consulta::textos()
{
    executar();
    QStringList lista;
    while (proxima())
        lista << valor(0).toString();
    return lista;
}

QVariant Consulta::valor(int coluna) const
{
    return m_query.value(coluna);
}

int Consulta::indice(const QString &coluna) const
{
    if (m_colunas.isEmpty()) {
        const QSqlRecord registro = m_query.record();
        for (int i = 0; i < registro.count(); ++i)
            m_colunas << registro.fieldName(i);
    }
    // Names are matched as the drivers match them: a server folds them to lower case.
    for (qsizetype i = 0; i < m_colunas.size(); ++i)
        if (m_colunas.at(i).compare(coluna, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QVariant Consulta::valor(const QString &coluna) const
{
    const int i = indice(coluna);
    // An unknown name goes on to the driver, which says so as it always has.
    return i >= 0 ? m_query.value(i) : m_query.value(coluna);
}

QString Consulta::texto(const QString &coluna) const
{
    return valor(coluna).toString();
}

QDate Consulta::data(const QString &coluna) const
{
    return dataDoBanco(valor(coluna));
}

double Consulta::real(const QString &coluna) const
{
    return valor(coluna).toDouble();
}

qint64 Consulta::inteiro(const QString &coluna) const
{
    return valor(coluna).toLongLong();
}

bool Consulta::nulo(const QString &coluna) const
{
    return valor(coluna).isNull();
}

int Consulta::linhasAfetadas() const
{
    return m_query.numRowsAffected();
}

void executarSql(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    const QString texto = paraOBanco(db, sql);
    esquecerSeMudaEsquema(DriverBanco::de(db), texto);
    if (!q.exec(texto))
        falhar(db, q, texto);
}

} // namespace kelpa
