#include "CursorPostgres.h"

#include "app/banco/CriacaoBanco.h"
#include "app/banco/DriverPostgres.h"
#include "app/banco/ErroBanco.h"
#include "app/banco/SequenciaPostgres.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QtEndian>
#include <bit>
#include <charconv>
#include <cstdio>
#include <limits>
#include <string>
#include <libpq-fe.h>
#include <vector>

namespace kelpa {

using FormatacaoExportacao::TipoCampo;

namespace {

constexpr Oid tipoBooleano = 16;

// The server's type numbers (pg_type.oid) of the types a definitions query returns. The
// schema declares no boolean column: a boolean is a comparison in a definition, which the
// file store gives as the whole number 1 or 0, and so it is written here too.
TipoCampo tipoDoServidor(Oid tipo)
{
    switch (tipo) {
    case 25:   // text
    case 1043: // varchar
    case 1042: // char
    case 19:   // name
        return TipoCampo::Texto;
    case tipoBooleano:
    case 20: // bigint
    case 21: // smallint
    case 23: // integer
        return TipoCampo::Inteiro;
    case 700:  // real
    case 701:  // double precision
    case 1700: // numeric
        return TipoCampo::Real;
    case 1082: // date
    case 1114: // timestamp
    case 1184: // timestamp with time zone
        return TipoCampo::Data;
    default: // times, bytes: written empty, as on the file store
        return TipoCampo::Outro;
    }
}

// Types whose binary form is written here exactly as their text form would be (or that
// are never written). A time zone's timestamp is not: its text is in the session's zone.
bool binarioConhecido(Oid tipo)
{
    switch (tipo) {
    case tipoBooleano:
    case 20:   // bigint
    case 21:   // smallint
    case 23:   // integer
    case 700:  // real
    case 701:  // double precision
    case 1700: // numeric
    case 25:   // text
    case 1043: // varchar
    case 1042: // char
    case 19:   // name
    case 1082: // date
    case 1114: // timestamp
        return true;
    default:
        return tipoDoServidor(tipo) == TipoCampo::Outro;
    }
}

// True when the statement's answer came in binary with a column that must be read as text.
bool precisaTexto(const pg_result *r)
{
    if (PQresultStatus(r) != PGRES_TUPLES_OK || !PQbinaryTuples(r))
        return false;
    for (int i = 0, n = PQnfields(r); i < n; ++i)
        if (!binarioConhecido(PQftype(r, i)))
            return true;
    return false;
}

// A numeric in the server's binary form (digits in base 10000 after a weight and a sign)
// read as the double its decimal text reads as.
double numericBinario(const char *p, int n)
{
    if (n < 8)
        return 0;
    const int digitos = qFromBigEndian<qint16>(p);
    const int peso = qFromBigEndian<qint16>(p + 2);
    const quint16 sinal = qFromBigEndian<quint16>(p + 4);
    if (sinal == 0xC000)
        return std::numeric_limits<double>::quiet_NaN();
    if (sinal == 0xD000)
        return std::numeric_limits<double>::infinity();
    if (sinal == 0xF000)
        return -std::numeric_limits<double>::infinity();
    if (digitos == 0 || n < 8 + 2 * digitos)
        return 0;
    std::string texto = sinal == 0x4000 ? "-0." : "0.";
    char grupo[8];
    for (int i = 0; i < digitos; ++i) {
        std::snprintf(grupo, sizeof grupo, "%04d", int(qFromBigEndian<qint16>(p + 8 + 2 * i)));
        texto += grupo;
    }
    texto += 'e';
    texto += std::to_string((peso + 1) * 4);
    double valor = 0;
    std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    return valor;
}

// The ISO text the server writes for a day counted from 2000-01-01 (DateStyle ISO).
QByteArray textoDoDia(qint64 dia)
{
    const QDate data = QDate::fromJulianDay(2451545 + dia);
    int ano = data.year();
    const bool antesDeCristo = ano < 0;
    if (antesDeCristo)
        ano = -ano;
    char texto[40];
    std::snprintf(texto, sizeof texto, "%04d-%02d-%02d%s", ano, data.month(), data.day(), antesDeCristo ? " BC" : "");
    return QByteArray(texto);
}

} // namespace

std::vector<std::unique_ptr<CursorExportacao>> CursorPostgres::emSequencia(const QSqlDatabase &db, const QStringList &sqls,
                                                                          const QVariantList &parametros)
{
    std::vector<std::unique_ptr<CursorExportacao>> cursores;
    std::vector<CursorPostgres *> doServidor;
    // Every statement is checked before any is sent.
    for (const QString &sql : sqls) {
        auto cursor = std::make_unique<CursorPostgres>(db, sql);
        cursor->preencherParametros(parametros);
        doServidor.push_back(cursor.get());
        cursores.push_back(std::move(cursor));
    }
    if (doServidor.empty())
        return cursores;
    const auto sequencia = std::make_shared<SequenciaPostgres>(db, QStringLiteral("Erro ao ler os dados para a exportação."));
    for (CursorPostgres *cursor : doServidor) {
        cursor->m_posicao = sequencia->enviar(cursor->m_texto, cursor->valoresDosParametros(), true);
        cursor->m_sequencia = sequencia;
    }
    sequencia->sincronizar();
    return cursores;
}

bool CursorPostgres::aceita(const QSqlDatabase &db)
{
    return db.isOpen() && db.driverName() == QLatin1String("QPSQL");
}

CursorPostgres::CursorPostgres(const QSqlDatabase &db, const QString &sql)
    : m_sql(sql)
{
    if (!aceita(db))
        throw ErroBanco(QStringLiteral("A exportação precisa de uma base de dados aberta."));
    m_conexao = DriverPostgres::conexaoLibpq(db);
    const Traducao t = traduzir(sql);
    m_texto = t.texto.toUtf8();
    m_parametros = t.parametros;
    m_ocorrencias = t.ocorrencias;
    m_valores.resize(m_parametros);
}

CursorPostgres::Traducao CursorPostgres::traduzir(const QString &sql)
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
    // after the highest so far. Each occurrence becomes a positional parameter of its own
    // ($1, $2...), so that the server types each by where it stands.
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
        const QString marca = u'$' + QString::number(t.ocorrencias.size());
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

CursorPostgres::~CursorPostgres()
{
    liberar();
}

void CursorPostgres::liberar()
{
    PQclear(m_resultado);
    m_resultado = nullptr;
    m_linha = -1;
    m_linhas = 0;
}

void CursorPostgres::falhar(const QString &oque, const QString &detalhe) const
{
    throw ErroBanco(oque, detalhe + QStringLiteral("\n") + m_sql.simplified());
}

void CursorPostgres::preencherParametros(const QVariantList &valores)
{
    liberar();
    for (int i = 0; i < m_parametros; ++i) {
        const QVariant v = valores.value(i);
        if (v.isNull()) {
            m_valores[i] = QByteArray();
            continue;
        }
        switch (v.metaType().id()) {
        case QMetaType::QDate:
            m_valores[i] = v.toDate().toString(Qt::ISODate).toLatin1();
            break;
        case QMetaType::QDateTime:
            m_valores[i] = v.toDateTime().date().toString(Qt::ISODate).toLatin1();
            break;
        case QMetaType::Double:
            m_valores[i] = QByteArray::number(v.toDouble(), 'g', 17);
            break;
        default:
            m_valores[i] = v.toString().toUtf8();
            if (m_valores[i].isNull())
                m_valores[i] = QByteArray(""); // empty text, not null
        }
    }
}

std::vector<const char *> CursorPostgres::valoresDosParametros() const
{
    std::vector<const char *> valores;
    valores.reserve(size_t(m_ocorrencias.size()));
    for (const int p : std::as_const(m_ocorrencias))
        valores.push_back(m_valores.at(p).isNull() ? nullptr : m_valores.at(p).constData());
    return valores;
}

void CursorPostgres::executar()
{
    // The answer comes in the server's binary form, which it writes and this cursor reads
    // faster than text; a column that must be read as text has the statement run again so.
    const std::vector<const char *> valores = valoresDosParametros();
    if (m_sequencia) {
        // Sent with the others: its answer is taken from the sequence, once.
        const auto sequencia = std::move(m_sequencia);
        pg_result *r = sequencia->resultado(m_posicao);
        if (precisaTexto(r)) {
            PQclear(r);
            const int posicao = sequencia->enviar(m_texto, valores);
            sequencia->sincronizar();
            r = sequencia->resultado(posicao);
        }
        receber(r);
        return;
    }
    // Parameter types are left to the server, which takes them from where each stands.
    pg_result *r = PQexecParams(m_conexao, m_texto.constData(), int(valores.size()), nullptr, valores.data(), nullptr, nullptr, 1);
    if (precisaTexto(r)) {
        PQclear(r);
        r = PQexecParams(m_conexao, m_texto.constData(), int(valores.size()), nullptr, valores.data(), nullptr, nullptr, 0);
    }
    receber(r);
}

void CursorPostgres::receber(pg_result *resultado)
{
    m_resultado = resultado;
    if (PQresultStatus(m_resultado) != PGRES_TUPLES_OK) {
        const QString detalhe = QString::fromUtf8(m_resultado ? PQresultErrorMessage(m_resultado) : PQerrorMessage(m_conexao));
        liberar();
        falhar(QStringLiteral("Erro ao ler os dados para a exportação."), detalhe);
    }
    m_linhas = PQntuples(m_resultado);
    m_linha = -1;
    m_binario = PQbinaryTuples(m_resultado);
    m_oids.clear();
    for (int i = 0, n = PQnfields(m_resultado); i < n; ++i)
        m_oids << PQftype(m_resultado, i);
    if (m_tipos.isEmpty()) {
        const int colunas = PQnfields(m_resultado);
        for (int i = 0; i < colunas; ++i) {
            m_tipos << tipoDoServidor(PQftype(m_resultado, i));
            m_booleanos << (PQftype(m_resultado, i) == tipoBooleano);
            // The server folds unquoted names to lower case; the definitions name them in upper.
            m_nomes << QByteArray(PQfname(m_resultado, i)).toUpper();
        }
    }
}

TipoCampo CursorPostgres::tipo(int coluna) const
{
    return coluna < m_tipos.size() ? m_tipos.at(coluna) : TipoCampo::SemDeclaracao;
}

bool CursorPostgres::proxima()
{
    if (!m_resultado)
        executar();
    return ++m_linha < m_linhas;
}

void CursorPostgres::anexarValor(QByteArray &destino, int coluna) const
{
    if (PQgetisnull(m_resultado, m_linha, coluna))
        return;
    const char *texto = PQgetvalue(m_resultado, m_linha, coluna);
    const int tamanho = PQgetlength(m_resultado, m_linha, coluna);
    if (m_binario) {
        anexarBinario(destino, coluna, texto, tamanho);
        return;
    }
    switch (m_tipos.at(coluna)) {
    case TipoCampo::Texto:
        FormatacaoExportacao::anexarTexto(destino, QByteArrayView(texto, tamanho));
        break;
    case TipoCampo::Inteiro: {
        qint64 valor = 0;
        if (m_booleanos.at(coluna))
            valor = texto[0] == 't' ? 1 : 0;
        else
            std::from_chars(texto, texto + tamanho, valor);
        FormatacaoExportacao::anexarInteiro(destino, valor);
        break;
    }
    case TipoCampo::Real: {
        // The server writes a double in the shortest text that reads back to the same value.
        double valor = 0;
        std::from_chars(texto, texto + tamanho, valor);
        FormatacaoExportacao::anexarReal(destino, valor);
        break;
    }
    case TipoCampo::Data:
        FormatacaoExportacao::anexarData(destino, QByteArrayView(texto, tamanho));
        break;
    case TipoCampo::Outro:
    case TipoCampo::SemDeclaracao:
        break;
    }
}

void CursorPostgres::anexarDia(QByteArray &destino, qint64 dia) const
{
    // An export holds few distinct days (the quarters), each written thousands of times.
    auto escrito = m_dias.constFind(dia);
    if (escrito == m_dias.cend()) {
        QByteArray texto;
        FormatacaoExportacao::anexarData(texto, textoDoDia(dia));
        escrito = m_dias.insert(dia, texto);
    }
    destino += *escrito;
}

void CursorPostgres::anexarBinario(QByteArray &destino, int coluna, const char *p, int n) const
{
    switch (m_oids.at(coluna)) {
    case tipoBooleano:
        FormatacaoExportacao::anexarInteiro(destino, n > 0 && p[0] ? 1 : 0);
        return;
    case 21:
        if (n == 2)
            FormatacaoExportacao::anexarInteiro(destino, qFromBigEndian<qint16>(p));
        return;
    case 23:
        if (n == 4)
            FormatacaoExportacao::anexarInteiro(destino, qFromBigEndian<qint32>(p));
        return;
    case 20:
        if (n == 8)
            FormatacaoExportacao::anexarInteiro(destino, qFromBigEndian<qint64>(p));
        return;
    case 701:
        if (n == 8)
            FormatacaoExportacao::anexarReal(destino, std::bit_cast<double>(qFromBigEndian<quint64>(p)));
        return;
    case 700:
        if (n == 4) {
            // As its text reads: the shortest digits that give the same single back.
            char texto[32];
            const auto r = std::to_chars(texto, texto + sizeof texto, std::bit_cast<float>(qFromBigEndian<quint32>(p)));
            double valor = 0;
            std::from_chars(texto, r.ptr, valor);
            FormatacaoExportacao::anexarReal(destino, valor);
        }
        return;
    case 1700:
        FormatacaoExportacao::anexarReal(destino, numericBinario(p, n));
        return;
    case 1082:
        // The endless days are written as nothing, as their text is.
        if (n == 4) {
            const qint32 dia = qFromBigEndian<qint32>(p);
            if (dia != std::numeric_limits<qint32>::min() && dia != std::numeric_limits<qint32>::max())
                anexarDia(destino, dia);
        }
        return;
    case 1114:
        if (n == 8) {
            const qint64 micro = qFromBigEndian<qint64>(p);
            if (micro == std::numeric_limits<qint64>::min() || micro == std::numeric_limits<qint64>::max())
                return;
            constexpr qint64 porDia = 86400LL * 1000000LL;
            anexarDia(destino, micro / porDia - (micro % porDia < 0 ? 1 : 0));
        }
        return;
    default:
        if (m_tipos.at(coluna) == TipoCampo::Texto)
            FormatacaoExportacao::anexarTexto(destino, QByteArrayView(p, n));
        return;
    }
}

} // namespace kelpa
