#include "CursorExportacao.h"

#include "CursorPostgres.h"
#include "CursorSqlite.h"

#include "app/banco/ConexaoBanco.h"
#include "app/banco/CriacaoBanco.h"
#include "app/banco/DriverBanco.h"
#include "app/banco/ErroBanco.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace kelpa {

using FormatacaoExportacao::TipoCampo;

std::unique_ptr<CursorExportacao> CursorExportacao::abrir(const QSqlDatabase &db, const QString &sql)
{
    if (CursorSqlite::aceita(db))
        return std::make_unique<CursorSqlite>(db, sql);
    if (CursorPostgres::aceita(db))
        return std::make_unique<CursorPostgres>(db, sql);
    return std::make_unique<CursorConsulta>(db, sql);
}

void CursorExportacao::verificar(const QSqlDatabase &db)
{
    // A closed connection is refused with the file store's words, as it always was.
    if (CursorSqlite::aceita(db) || !db.isOpen())
        CursorSqlite::handle(db);
}

CursorConsulta::CursorConsulta(const QSqlDatabase &db, const QString &sql)
    : m_db(db)
    , m_sql(sql)
{
    if (!db.isOpen())
        throw ErroBanco(QStringLiteral("A exportação precisa de uma base de dados aberta."));
    const Traducao t = traduzir(sql, Marcador::Interrogacao);
    m_traduzido = t.texto;
    m_parametros = t.parametros;
    m_ocorrencias = t.ocorrencias;
}

CursorConsulta::Traducao CursorConsulta::traduzir(const QString &sql, Marcador marcador)
{
    // The statements come from a file outside the program: one query, nothing else.
    const QStringList comandos = CriacaoBanco::separarComandos(sql);
    static const QRegularExpression consulta(QStringLiteral("^\\s*(SELECT|WITH)\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression escrita(QStringLiteral("\\b(INSERT|UPDATE|DELETE|CREATE|DROP|ALTER|TRUNCATE|GRANT|COPY)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (comandos.size() != 1 || !consulta.match(comandos.first()).hasMatch() || escrita.match(comandos.first()).hasMatch())
        throw ErroBanco(QStringLiteral("A consulta de exportação deve ser um único comando SELECT."), sql.simplified());
    Traducao t;
    const QString original = comandos.first();
    // Parameters as the file store numbers them: "?N" is parameter N, a bare "?" the one
    // after the highest so far. Each occurrence becomes one positional parameter here.
    bool aspas = false;
    for (qsizetype i = 0; i < original.size(); ++i) {
        const QChar c = original.at(i);
        if (c == u'\'')
            aspas = !aspas;
        if (aspas || c != u'?') {
            t.texto += c;
            continue;
        }
        qsizetype fim = i + 1;
        while (fim < original.size() && original.at(fim).isDigit())
            ++fim;
        const int numero = fim > i + 1 ? original.mid(i + 1, fim - i - 1).toInt() : t.parametros + 1;
        t.parametros = std::max(t.parametros, numero);
        t.ocorrencias << numero - 1;
        const QString marca = marcador == Marcador::Interrogacao ? QStringLiteral("?") : u'$' + QString::number(t.ocorrencias.size());
        // The server types a parameter by where it stands; tested for null it stands
        // nowhere, and is taken as text.
        static const QRegularExpression testeNulo(QStringLiteral("^\\s+IS\\s+(NOT\\s+)?NULL\\b"),
                                                  QRegularExpression::CaseInsensitiveOption);
        const bool soTestado = testeNulo.match(QStringView(original).mid(fim)).hasMatch();
        t.texto += soTestado ? QStringLiteral("CAST(%1 AS TEXT)").arg(marca) : marca;
        i = fim - 1;
    }
    return t;
}

void CursorConsulta::falhar(const QString &oque) const
{
    throw ErroBanco(oque, (m_query ? m_query->lastError().text() : QString()) + QStringLiteral("\n") + m_sql.simplified());
}

void CursorConsulta::preencherParametros(const QVariantList &valores)
{
    m_valores = valores.mid(0, m_parametros);
    while (m_valores.size() < m_parametros)
        m_valores << QVariant();
    for (QVariant &v : m_valores)
        if (v.metaType().id() == QMetaType::QDate)
            v = v.toDate().toString(Qt::ISODate);
    m_executada = false;
}

CursorConsulta::~CursorConsulta()
{
    devolver();
}

// The same statements run at every export: a store that keeps prepared statements gets
// this one back for the next export instead of preparing it again.
void CursorConsulta::devolver()
{
    if (!m_query)
        return;
    m_query->finish();
    if (DriverBanco *driver = ConexaoBanco::driverDaConexao(m_db.connectionName()); driver && driver->guardaPreparos())
        driver->devolverPreparo(m_traduzido, std::move(*m_query));
    m_query.reset();
}

void CursorConsulta::executar()
{
    devolver();
    m_query = std::make_unique<QSqlQuery>(m_db);
    DriverBanco &driver = DriverBanco::de(m_db);
    if (!driver.guardaPreparos() || !driver.retirarPreparo(m_traduzido, *m_query)) {
        // A server sends the rows of a query in one answer rather than one answer a row.
        m_query->setForwardOnly(driver.leituraPassoAPasso());
        m_query->setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        if (!m_query->prepare(m_traduzido))
            falhar(QStringLiteral("Erro ao preparar a consulta de exportação."));
    }
    for (qsizetype posicao = 0; posicao < m_ocorrencias.size(); ++posicao)
        m_query->bindValue(int(posicao), m_valores.value(m_ocorrencias.at(posicao)));
    if (!m_query->exec())
        falhar(QStringLiteral("Erro ao ler os dados para a exportação."));
    const QSqlRecord registro = m_query->record();
    m_nomes.clear();
    for (int i = 0; i < registro.count(); ++i)
        m_nomes << registro.fieldName(i).toUpper().toUtf8();
    m_executada = true;
}

bool CursorConsulta::proxima()
{
    if (!m_executada)
        executar();
    if (m_query->next())
        return true;
    if (m_query->lastError().isValid())
        falhar(QStringLiteral("Erro ao ler os dados para a exportação."));
    return false;
}

namespace {
// How a value of the server is written, by the type Qt's driver gives its column. The
// schema declares no boolean column: a boolean is a comparison in a definition, which
// the file store gives as the whole number 1 or 0, and so it is written here too.
TipoCampo tipoDoServidor(QMetaType tipo)
{
    switch (tipo.id()) {
    case QMetaType::QString:
        return TipoCampo::Texto;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return TipoCampo::Inteiro;
    case QMetaType::Double:
        return TipoCampo::Real;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return TipoCampo::Data;
    default:
        return TipoCampo::Outro; // times, bytes: written empty, as on the file store
    }
}
} // namespace

TipoCampo CursorConsulta::tipo(int coluna) const
{
    return m_executada ? tipoDoServidor(m_query->record().field(coluna).metaType()) : TipoCampo::SemDeclaracao;
}

void CursorConsulta::anexarValor(QByteArray &destino, int coluna) const
{
    const QVariant v = m_query->value(coluna);
    if (v.isNull())
        return;
    switch (tipoDoServidor(v.metaType())) {
    case TipoCampo::Texto:
        FormatacaoExportacao::anexarTexto(destino, v.toString().toUtf8());
        break;
    case TipoCampo::Inteiro:
        FormatacaoExportacao::anexarInteiro(destino, v.toLongLong());
        break;
    case TipoCampo::Real:
        FormatacaoExportacao::anexarReal(destino, v.toDouble());
        break;
    case TipoCampo::Data:
        FormatacaoExportacao::anexarData(destino, v.toDate().toString(Qt::ISODate).toLatin1());
        break;
    case TipoCampo::Outro:
    case TipoCampo::SemDeclaracao:
        break;
    }
}

} // namespace kelpa
