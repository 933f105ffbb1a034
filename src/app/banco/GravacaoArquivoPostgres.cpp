#include "GravacaoArquivoPostgres.h"

#include "ConexaoBanco.h"
#include "CopiaEntreBancos.h"
#include "CriacaoBanco.h"
#include "DriverPostgres.h"
#include "DriverSqlite.h"
#include "ErroBanco.h"
#include "SequenciaPostgres.h"
#include "Transacao.h"

#include "plataforma/PontoParada.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSet>
#include <charconv>
#include <cmath>
#include <cstring>
#include <libpq-fe.h>
#include <optional>
#include <sqlite3.h>

namespace kelpa {

namespace {

// How a server column's text is bound into the file: as the station's copy through Qt
// binds what Qt's PostgreSQL driver reads (booleans as 0 and 1, dates as ISO text).
enum class Tipo { Inteiro, Logico, Duplo, Data, Texto, Binario };

std::optional<Tipo> tipoDoServidor(Oid tipo)
{
    // The built-in types' fixed identifiers (pg_type.h).
    switch (tipo) {
    case 20: // int8
    case 21: // int2
    case 23: // int4
    case 26: // oid
        return Tipo::Inteiro;
    case 16: // bool
        return Tipo::Logico;
    case 700:  // float4
    case 701:  // float8
    case 1700: // numeric (read as a double, as Qt's driver does by default)
        return Tipo::Duplo;
    case 1082: // date
        return Tipo::Data;
    case 25:   // text
    case 1042: // char(n)
    case 1043: // varchar
        return Tipo::Texto;
    case 17: // bytea
        return Tipo::Binario;
    default:
        return std::nullopt;
    }
}

struct Coluna {
    QString nome;
    Tipo tipo;
};

struct Tabela {
    QString nome;
    QList<Coluna> colunas;
};

// Row count and an order-free checksum of a table's values, in one canonical form
// whichever side they come from: a whole double is the integer it equals (SQLite may
// keep either in a column), text apart from blobs, NULL apart from the empty text. Each
// value is mixed into its row's hash as it comes, in column order; the rows' hashes are
// summed, so that the order SQLite hands the rows back in does not matter.
class Soma
{
public:
    void inteiro(qint64 v) { valor(1, quint64(v)); }
    void duplo(double d)
    {
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9007199254740992.0) {
            inteiro(qint64(d));
            return;
        }
        quint64 bits;
        std::memcpy(&bits, &d, sizeof bits);
        valor(2, bits);
    }
    void texto(const char *p, qsizetype n) { valor(3, qHashBits(p, size_t(n), semente) ^ quint64(n)); }
    void binario(const char *p, qsizetype n) { valor(4, qHashBits(p, size_t(n), semente) ^ quint64(n)); }
    void nulo() { valor(5, 0); }
    void fimDaLinha()
    {
        m_soma += m_linha;
        m_ouExclusivo ^= misturar(m_linha ^ 0x5bd1e9955bd1e995ull);
        ++m_linhas;
        m_linha = 0;
    }
    qint64 linhas() const { return m_linhas; }
    bool operator==(const Soma &o) const
    {
        return m_linhas == o.m_linhas && m_soma == o.m_soma && m_ouExclusivo == o.m_ouExclusivo;
    }

private:
    static constexpr size_t semente = 0x4b454c5041u;
    // The finalizer of splitmix64: every bit of the input moves about half of the output.
    static quint64 misturar(quint64 x)
    {
        x ^= x >> 30;
        x *= 0xbf58476d1ce4e5b9ull;
        x ^= x >> 27;
        x *= 0x94d049bb133111ebull;
        return x ^ (x >> 31);
    }
    void valor(quint64 marca, quint64 v) { m_linha = misturar(misturar(m_linha + marca) ^ v); }

    quint64 m_linha = 0;
    quint64 m_soma = 0;
    quint64 m_ouExclusivo = 0;
    qint64 m_linhas = 0;
};

bool conexaoPerdida(const QSqlDatabase &db, pg_conn *c)
{
    return PQstatus(c) != CONNECTION_OK
           || DriverBanco::de(db).conexaoPerdida(QSqlError(QString(), QString::fromUtf8(PQerrorMessage(c))));
}

[[noreturn]] void falharNoServidor(const QSqlDatabase &db, pg_conn *c, const QString &mensagem,
                                  const PGresult *resultado = nullptr)
{
    const QString detalhe = QString::fromUtf8(resultado ? PQresultErrorMessage(resultado) : PQerrorMessage(c));
    // The server's own words for a session it ended (an administrator, a shutdown) or a
    // connection that failed: told before the client itself has noticed.
    const char *estado = resultado ? PQresultErrorField(resultado, PG_DIAG_SQLSTATE) : nullptr;
    const bool sessaoEncerrada = estado && (qstrncmp(estado, "08", 2) == 0 || qstrncmp(estado, "57P0", 4) == 0);
    // A connection gone in the middle says so: it is not a fault of the data.
    if (sessaoEncerrada || conexaoPerdida(db, c))
        throw ErroBanco(DriverBanco::mensagemConexaoPerdida(), mensagem + u'\n' + detalhe);
    throw ErroBanco(mensagem, detalhe);
}

struct LiberaResultado {
    void operator()(PGresult *r) const { PQclear(r); }
};
using Resultado = std::unique_ptr<PGresult, LiberaResultado>;

// Every KELPA table of the server's current schema with its columns and their types, in
// the order a table comes after those it refers to; nullopt when a column has a type
// this writer does not know.
std::optional<QList<Tabela>> lerCatalogo(const QSqlDatabase &db, pg_conn *c)
{
    // One round trip for all of them: the catalogue itself, not information_schema.
    static const char *const consulta =
        "SELECT UPPER(c.relname), UPPER(a.attname), a.atttypid "
        "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid "
        "WHERE c.relnamespace = CAST(current_schema() AS regnamespace) AND c.relkind IN ('r', 'p') "
        "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY c.relname, a.attnum";
    Resultado r(PQexecParams(c, consulta, 0, nullptr, nullptr, nullptr, nullptr, 0));
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
        falharNoServidor(db, c, QStringLiteral("Não foi possível ler as tabelas do servidor."));
    QHash<QString, QList<Coluna>> colunas;
    QSet<QString> comTipoDesconhecido;
    for (int i = 0, n = PQntuples(r.get()); i < n; ++i) {
        const QString tabela = QString::fromUtf8(PQgetvalue(r.get(), i, 0));
        const QString nome = QString::fromUtf8(PQgetvalue(r.get(), i, 1));
        const auto tipo = tipoDoServidor(Oid(std::strtoul(PQgetvalue(r.get(), i, 2), nullptr, 10)));
        if (!tipo)
            comTipoDesconhecido.insert(tabela);
        colunas[tabela].append({nome, tipo.value_or(Tipo::Texto)});
    }
    QList<Tabela> tabelas;
    for (const QString &t : CopiaEntreBancos::tabelasKelpa()) {
        const auto it = colunas.constFind(t.toUpper());
        if (it == colunas.cend())
            continue;
        // Only KELPA's tables count: another program's table may hold any type.
        if (comTipoDesconhecido.contains(it.key()))
            return std::nullopt;
        for (const Coluna &col : *it)
            if (!DriverBanco::ehIdentificador(col.nome))
                throw ErroBanco(QStringLiteral("Coluna inválida em %1: %2").arg(t, col.nome));
        tabelas.append({t, *it});
    }
    return tabelas;
}

struct FinalizaComando {
    void operator()(sqlite3_stmt *s) const { sqlite3_finalize(s); }
};
using Comando = std::unique_ptr<sqlite3_stmt, FinalizaComando>;

sqlite3 *conexaoSqlite(const QSqlDatabase &db)
{
    if (sqlite3 *h = DriverSqlite::conexaoSqlite(db))
        return h;
    throw ErroBanco(QStringLiteral("A base de dados SQLite do backup não está aberta."));
}

[[noreturn]] void falharNoArquivo(sqlite3 *h, const QString &mensagem)
{
    throw ErroBanco(mensagem, QString::fromUtf8(sqlite3_errmsg(h)));
}

Comando preparar(sqlite3 *h, const QString &sql)
{
    const QByteArray texto = sql.toUtf8();
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(h, texto.constData(), int(texto.size()), &s, nullptr) != SQLITE_OK)
        falharNoArquivo(h, QStringLiteral("Erro ao preparar a gravação do backup: %1").arg(sql.left(200)));
    return Comando(s);
}

bool ehData(const char *p, int n)
{
    if (n != 10 || p[4] != '-' || p[7] != '-')
        return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (p[i] < '0' || p[i] > '9')
            return false;
    return true;
}

class GravacaoTabela
{
public:
    GravacaoTabela(sqlite3 *h, const Tabela &tabela)
        : m_h(h)
        , m_tabela(tabela)
    {
        QStringList nomes;
        for (const Coluna &c : tabela.colunas)
            nomes << c.nome;
        m_insercao = preparar(h, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(tabela.nome, nomes.join(QStringLiteral(", ")),
                                          QStringList(nomes.size(), QStringLiteral("?")).join(u',')));
        m_hex.reserve(256);
    }

    void linha(PGresult *r, int linha)
    {
        for (int i = 0, n = int(m_tabela.colunas.size()); i < n; ++i)
            valor(i, PQgetisnull(r, linha, i) ? nullptr : PQgetvalue(r, linha, i), PQgetlength(r, linha, i));
        m_soma.fimDaLinha();
        if (sqlite3_step(m_insercao.get()) != SQLITE_DONE)
            falharNoArquivo(m_h, QStringLiteral("Não foi possível gravar a tabela %1 no backup.").arg(m_tabela.nome));
        sqlite3_reset(m_insercao.get());
    }

    const Soma &soma() const { return m_soma; }

private:
    [[noreturn]] void inesperado(int coluna, const QString &detalhe) const
    {
        const QString nome = coluna >= 0 && coluna < m_tabela.colunas.size() ? m_tabela.colunas.at(coluna).nome : QString();
        throw ErroBanco(QStringLiteral("Valor inesperado na coluna %1 da tabela %2 do servidor; nada foi gravado.")
                            .arg(nome, m_tabela.nome),
                        detalhe);
    }

    // `p` null for NULL.
    void valor(int i, const char *p, int n)
    {
        sqlite3_stmt *s = m_insercao.get();
        const int k = i + 1;
        int rc = SQLITE_OK;
        if (!p) {
            m_soma.nulo();
            rc = sqlite3_bind_null(s, k);
        } else {
            switch (m_tabela.colunas.at(i).tipo) {
            case Tipo::Inteiro: {
                qint64 v = 0;
                const auto [fim, erro] = std::from_chars(p, p + n, v);
                if (erro != std::errc() || fim != p + n)
                    inesperado(i, QString::fromUtf8(p, n));
                m_soma.inteiro(v);
                rc = sqlite3_bind_int64(s, k, v);
                break;
            }
            case Tipo::Logico: {
                if (n != 1 || (p[0] != 't' && p[0] != 'f'))
                    inesperado(i, QString::fromUtf8(p, n));
                const int v = p[0] == 't' ? 1 : 0;
                m_soma.inteiro(v);
                rc = sqlite3_bind_int(s, k, v);
                break;
            }
            case Tipo::Duplo: {
                // The server writes the shortest text that reads back as the same
                // double (and Infinity, -Infinity, NaN): parsed exactly, as Qt's driver does.
                double v = 0;
                const auto [fim, erro] = std::from_chars(p, p + n, v);
                if (erro != std::errc() || fim != p + n)
                    inesperado(i, QString::fromUtf8(p, n));
                m_soma.duplo(v);
                rc = sqlite3_bind_double(s, k, v);
                break;
            }
            case Tipo::Data:
                // The server sends ISO dates (DateStyle is set when it is opened): the
                // very text a station keeps for a date.
                if (!ehData(p, n))
                    inesperado(i, QString::fromUtf8(p, n));
                m_soma.texto(p, n);
                rc = sqlite3_bind_text(s, k, p, n, SQLITE_STATIC);
                break;
            case Tipo::Texto:
                m_soma.texto(p, n);
                rc = sqlite3_bind_text(s, k, p, n, SQLITE_STATIC);
                break;
            case Tipo::Binario: {
                if (n < 2 || p[0] != '\\' || p[1] != 'x' || n % 2 != 0)
                    inesperado(i, QStringLiteral("bytea"));
                m_hex = QByteArray::fromHex(QByteArray::fromRawData(p + 2, n - 2));
                m_soma.binario(m_hex.constData(), m_hex.size());
                rc = sqlite3_bind_blob(s, k, m_hex.constData(), int(m_hex.size()), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            falharNoArquivo(m_h, QStringLiteral("Não foi possível gravar a tabela %1 no backup.").arg(m_tabela.nome));
    }

    sqlite3 *m_h;
    const Tabela &m_tabela;
    Comando m_insercao;
    Soma m_soma;
    QByteArray m_hex;
};

// What the file holds of `tabela`, in the same canonical form as what was bound.
Soma lerDoArquivo(sqlite3 *h, const Tabela &tabela)
{
    QStringList nomes;
    for (const Coluna &c : tabela.colunas)
        nomes << c.nome;
    Comando q = preparar(h, QStringLiteral("SELECT %1 FROM %2").arg(nomes.join(QStringLiteral(", ")), tabela.nome));
    Soma soma;
    const int n = int(nomes.size());
    int rc;
    while ((rc = sqlite3_step(q.get())) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(q.get(), i)) {
            case SQLITE_INTEGER:
                soma.inteiro(sqlite3_column_int64(q.get(), i));
                break;
            case SQLITE_FLOAT:
                soma.duplo(sqlite3_column_double(q.get(), i));
                break;
            case SQLITE_TEXT: {
                const char *p = reinterpret_cast<const char *>(sqlite3_column_text(q.get(), i));
                soma.texto(p, sqlite3_column_bytes(q.get(), i));
                break;
            }
            case SQLITE_BLOB: {
                const char *p = static_cast<const char *>(sqlite3_column_blob(q.get(), i));
                soma.binario(p, sqlite3_column_bytes(q.get(), i));
                break;
            }
            default:
                soma.nulo();
            }
        }
        soma.fimDaLinha();
    }
    if (rc != SQLITE_DONE)
        falharNoArquivo(h, QStringLiteral("Não foi possível ler a tabela %1 do backup.").arg(tabela.nome));
    return soma;
}

void verificarColunas(sqlite3 *h, const Tabela &tabela)
{
    Comando q = preparar(h, QStringLiteral("SELECT UPPER(name) FROM pragma_table_info(?1)"));
    const QByteArray nome = tabela.nome.toUtf8();
    sqlite3_bind_text(q.get(), 1, nome.constData(), int(nome.size()), SQLITE_STATIC);
    QSet<QString> existentes;
    while (sqlite3_step(q.get()) == SQLITE_ROW)
        existentes.insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(q.get(), 0))));
    if (existentes.isEmpty())
        throw ErroEntrada(QStringLiteral("O destino não tem a tabela %1 do KELPA; nada foi alterado.").arg(tabela.nome));
    for (const Coluna &c : tabela.colunas)
        if (!existentes.contains(c.nome))
            throw ErroEntrada(QStringLiteral("A tabela %1 do destino não tem a coluna %2 (base de outra versão do "
                                             "KELPA?); nada foi alterado.")
                                  .arg(tabela.nome, c.nome));
}

} // namespace

GravacaoArquivoPostgres::GravacaoArquivoPostgres(const QSqlDatabase &origem, const QString &arquivo)
    : m_origem(origem)
    , m_arquivo(arquivo)
{
}

bool GravacaoArquivoPostgres::gravar()
{
    if (QFileInfo::exists(m_arquivo))
        throw ErroBanco(QStringLiteral("Já existe uma base de dados em %1.").arg(m_arquivo));
    pg_conn *servidor = DriverPostgres::conexaoLibpq(m_origem);
    // One moment of the server for the catalogue and every table.
    LeituraConsistente leitura(m_origem);
    const auto tabelas = lerCatalogo(m_origem, servidor);
    if (!tabelas)
        return false;
    if (tabelas->isEmpty())
        throw ErroEntrada(QStringLiteral("A origem não é uma base de dados do KELPA; nada foi copiado."));

    try {
        // Every table asked for now, at once: the server reads them while the file gets
        // its schema, without waiting for us between tables.
        SequenciaPostgres leituraTabelas(m_origem, QStringLiteral("Não foi possível ler as tabelas do servidor."));
        for (const Tabela &t : std::as_const(*tabelas)) {
            QStringList nomes;
            for (const Coluna &col : t.colunas)
                nomes << col.nome;
            // Catalogue names checked as plain identifiers: nothing here comes from a user.
            leituraTabelas.enviar(QStringLiteral("SELECT %1 FROM %2").arg(nomes.join(QStringLiteral(", ")), t.nome).toUtf8());
        }
        leituraTabelas.sincronizar();
        int proximaTabela = 0;
        auto destino = ConexaoBanco::abrirCriando(m_arquivo);
        const QSqlDatabase db = destino->db();
        sqlite3 *arquivo = conexaoSqlite(db);
        // A file of this run's own, thrown away on any failure and read only once it is
        // complete: its rollback journal in memory, no wait for the disk at the commit.
        for (const char *pragma : {"PRAGMA journal_mode=MEMORY", "PRAGMA synchronous=OFF"})
            if (sqlite3_exec(arquivo, pragma, nullptr, nullptr, nullptr) != SQLITE_OK)
                falharNoArquivo(arquivo, QStringLiteral("Não foi possível preparar o arquivo do backup."));
        Transacao transacao(db);
        // The program's tables, as a new file store gets them (the backup brings its own rows).
        CriacaoBanco::criarEsquema(db);
        QList<Soma> somas;
        for (const Tabela &t : std::as_const(*tabelas)) {
            verificarColunas(arquivo, t);
            GravacaoTabela gravacao(arquivo, t);
            const Resultado linhas(leituraTabelas.resultado(proximaTabela++));
            if (PQresultStatus(linhas.get()) != PGRES_TUPLES_OK)
                falharNoServidor(m_origem, servidor, QStringLiteral("Não foi possível ler a tabela %1 do servidor.").arg(t.nome),
                                 linhas.get());
            if (PQnfields(linhas.get()) != t.colunas.size())
                throw ErroBanco(QStringLiteral("O servidor enviou a tabela %1 com outras colunas; nada foi gravado.").arg(t.nome));
            for (int i = 0, n = PQntuples(linhas.get()); i < n; ++i)
                gravacao.linha(linhas.get(), i);
            somas << gravacao.soma();
            PontoParada::passo("backup-servidor-tabela");
            if (m_progresso)
                m_progresso(t.nome, gravacao.soma().linhas());
        }
        // Read back before it is committed: what the file would keep must be what the
        // server sent, value for value.
        for (qsizetype i = 0; i < tabelas->size(); ++i) {
            const Tabela &t = tabelas->at(i);
            const Soma gravada = lerDoArquivo(arquivo, t);
            if (gravada.linhas() != somas.at(i).linhas())
                throw ErroBanco(QStringLiteral("O backup da tabela %1 não confere com o servidor (%2 linhas no servidor, "
                                               "%3 no arquivo); nenhum arquivo foi gravado.")
                                    .arg(t.nome)
                                    .arg(somas.at(i).linhas())
                                    .arg(gravada.linhas()));
            if (!(gravada == somas.at(i)))
                throw ErroBanco(QStringLiteral("O backup da tabela %1 não confere com o servidor (os valores diferem); "
                                               "nenhum arquivo foi gravado.")
                                    .arg(t.nome));
        }
        transacao.confirmar();
    } catch (...) {
        QFile::remove(m_arquivo);
        QFile::remove(m_arquivo + QStringLiteral("-journal"));
        throw;
    }
    return true;
}

} // namespace kelpa
