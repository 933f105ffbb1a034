/*
 * SQLite implementation of the schema changes. Column additions use ALTER TABLE ADD COLUMN.
 * Changes SQLite cannot make in place (a new AUTOINCREMENT column, a column type change, a new
 * constraint) go through reconstruir, which parses the table's stored CREATE statement into a
 * DefinicaoTabelaSqlite and lets a callback edit it. When the text has changed, it copies the rows
 * into a new table that replaces the old one. ChavesEstrangeirasSuspensas switches foreign-key
 * enforcement off around that copy, and verificarReferencias checks the references afterwards.
 * nomeReal supplies the stored spelling of a table name wherever exact comparison is needed.
 */
#include "AlteracaoEsquemaSqlite.h"

#include "DefinicaoTabelaSqlite.h"

#include "app/banco/Consulta.h"
#include "app/banco/ErroBanco.h"
#include "app/banco/Transacao.h"

#include <QSqlQuery>

namespace kelpa {

namespace {

bool chavesEstrangeirasLigadas(const QSqlDatabase &db)
{
    Consulta q(db, QStringLiteral("PRAGMA foreign_keys"));
    return q.primeira() && q.valor(0).toInt() == 1;
}

// Switches foreign-key enforcement off for the life of the object and back on after.
// SQLite ignores the switch inside a transaction: then enforcement stays on.
class ChavesEstrangeirasSuspensas
{
public:
    explicit ChavesEstrangeirasSuspensas(const QSqlDatabase &db)
        : m_db(db)
        , m_ligadas(chavesEstrangeirasLigadas(db))
    {
        if (m_ligadas) {
            executarSql(m_db, QStringLiteral("PRAGMA foreign_keys=OFF"));
            // Reads the setting back instead of assuming. Inside a transaction the OFF has no
            // effect, so m_suspensas stays false and the destructor leaves the setting alone.
            m_suspensas = !chavesEstrangeirasLigadas(m_db);
        }
    }
    ~ChavesEstrangeirasSuspensas()
    {
        // Re-enables only what this object switched off; a database whose enforcement was already
        // off stays off.
        if (m_suspensas) {
            // Never throw from here; a failure shows at the next statement anyway.
            QSqlQuery q(m_db);
            q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
        }
    }
    ChavesEstrangeirasSuspensas(const ChavesEstrangeirasSuspensas &) = delete;
    ChavesEstrangeirasSuspensas &operator=(const ChavesEstrangeirasSuspensas &) = delete;

    bool estavamLigadas() const { return m_ligadas; }
    // True when enforcement was on and could not be switched off, as happens inside an open
    // transaction.
    bool continuamLigadas() const { return m_ligadas && !m_suspensas; }

private:
    QSqlDatabase m_db;
    bool m_ligadas = false;
    bool m_suspensas = false;
};

// SQLite's rule for the affinity of a declared type, reduced to "is it a float".
bool tipoDeclaradoEhReal(const QString &tipo)
{
    // The tests run in SQLite's order and the first matching rule wins. "FLOATING POINT" contains
    // INT and counts as integer, not float. "DOUBLE" and "REAL" are floats. "DECIMAL(10,2)"
    // matches none of the rules and is not a float.
    const QString t = tipo.toUpper();
    if (t.contains(QLatin1String("INT")))
        return false;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")))
        return false;
    if (t.contains(QLatin1String("BLOB")) || t.isEmpty())
        return false;
    return t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB"));
}

QString listaCitada(const QStringList &nomes)
{
    QStringList citados;
    for (const QString &n : nomes)
        citados << DefinicaoTabelaSqlite::citado(n);
    return citados.join(QStringLiteral(", "));
}

// Marked noreturn, so callers such as ColunaEhFloat need no return after calling it.
[[noreturn]] void colunaInexistente(const QString &coluna, const QString &tabela)
{
    throw ErroBanco(QStringLiteral("A coluna %1 não existe na tabela %2.").arg(coluna, tabela));
}

} // namespace

AlteracaoEsquemaSqlite::AlteracaoEsquemaSqlite(const QSqlDatabase &db)
    : AlteracaoEsquema(db)
{
}

QString AlteracaoEsquemaSqlite::tipoDeclarado(const QString &palavra, int tamanho)
{
    // Type words are matched ignoring case. Example: ("texto", 40) gives "TEXT(40)", while a width
    // of 0 or less gives plain "TEXT".
    const QString p = palavra.toUpper();
    if (p == QLatin1String("TEXTO"))
        return tamanho > 0 ? QStringLiteral("TEXT(%1)").arg(tamanho) : QStringLiteral("TEXT");
    if (p == QLatin1String("REAL") || p == QLatin1String("DUPLO"))
        return QStringLiteral("DOUBLE");
    if (p == QLatin1String("DATA"))
        return QStringLiteral("DATE");
    if (p == QLatin1String("INTEIRO"))
        return QStringLiteral("INTEGER");
    if (p == QLatin1String("MEMORANDO"))
        return QStringLiteral("TEXT");
    if (p == QLatin1String("AUTOINCREMENT"))
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    // An unknown word throws before any statement is built.
    throw ErroBanco(mensagemTipoDesconhecido());
}

QString AlteracaoEsquemaSqlite::nomeReal(const QString &tabela)
{
    // Matches ignoring case but returns the name as stored, which the exact-match queries on
    // sqlite_master need. A missing table throws.
    Consulta q(m_db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = :NOME COLLATE NOCASE"));
    q.bind(QStringLiteral(":NOME"), tabela);
    if (!q.primeira())
        throw ErroBanco(QStringLiteral("A tabela %1 não existe.").arg(tabela));
    return q.texto(QStringLiteral("name"));
}

bool AlteracaoEsquemaSqlite::TabelaExiste(const QString &tabela)
{
    Consulta q(m_db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = :NOME COLLATE NOCASE"));
    q.bind(QStringLiteral(":NOME"), tabela);
    return q.primeira();
}

bool AlteracaoEsquemaSqlite::ColunaExiste(const QString &coluna, const QString &tabela)
{
    // A missing table yields no rows, so the answer is false rather than an error. Column names
    // are compared exactly here, unlike in ColunaEhFloat.
    Consulta q(m_db, QStringLiteral("SELECT name FROM pragma_table_info(:TABELA)"));
    q.bind(QStringLiteral(":TABELA"), tabela);
    q.executar();
    while (q.proxima()) {
        if (q.texto(QStringLiteral("name")) == coluna)
            return true;
    }
    return false;
}

QString AlteracaoEsquemaSqlite::definicaoColuna(const QString &coluna, const QString &tipo, int tamanho)
{
    // The type is resolved before the name is checked, so an unknown word throws
    // mensagemTipoDesconhecido first.
    const QString declarado = tipoDeclarado(tipo, tamanho);
    return identificador(coluna) + u' ' + declarado;
}

void AlteracaoEsquemaSqlite::CriaColuna(const QString &coluna, const QString &tabela, const QString &tipo, int tamanho)
{
    // The type is checked first: a refused word must not reach the database.
    const QString definicao = definicaoColuna(coluna, tipo, tamanho);
    identificador(tabela);
    // Only AUTOINCREMENT takes the rebuild path; like tipoDeclarado, the comparison ignores case.
    if (tipo.toUpper() == QLatin1String("AUTOINCREMENT")) {
        // A key column cannot be added in place: the rebuild numbers the existing rows.
        reconstruir(tabela, [&](DefinicaoTabelaSqlite &d) {
            // This path does not go through ColunaExiste, so a duplicate column is caught here, on
            // the parsed definition.
            if (d.indiceColuna(coluna) >= 0)
                throw ErroBanco(QStringLiteral("A coluna %1 já existe na tabela %2.").arg(coluna, tabela));
            d.adicionarColuna(definicao);
        });
        return;
    }
    // Every other type is a single in-place statement, with the table name as given.
    enviar(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(tabela, definicao));
}

bool AlteracaoEsquemaSqlite::ColunaEhFloat(const QString &coluna, const QString &tabela)
{
    // nomeReal throws when the table is missing; the column is then matched ignoring case.
    const QString nome = nomeReal(tabela);
    Consulta q(m_db, QStringLiteral("SELECT name, type FROM pragma_table_info(:TABELA)"));
    q.bind(QStringLiteral(":TABELA"), nome);
    q.executar();
    while (q.proxima()) {
        if (q.texto(QStringLiteral("name")).compare(coluna, Qt::CaseInsensitive) == 0)
            return tipoDeclaradoEhReal(q.texto(QStringLiteral("type")));
    }
    // Reached only when no column matched.
    colunaInexistente(coluna, tabela);
}

void AlteracaoEsquemaSqlite::AlteraTipoColuna(const QString &coluna, const QString &tabela, const QString &tipo,
                                              int tamanho)
{
    // All words and names are checked before the rebuild starts.
    const QString declarado = tipoDeclarado(tipo, tamanho);
    identificador(coluna);
    identificador(tabela);
    reconstruir(tabela, [&](DefinicaoTabelaSqlite &d) {
        const qsizetype i = d.indiceColuna(coluna);
        if (i < 0)
            colunaInexistente(coluna, tabela);
        // When the declared type already equals the target, ignoring case and extra spaces, the
        // definition stays unchanged and reconstruir returns without copying. Example: a column
        // declared "double" asked to become REAL resolves to "DOUBLE" and is left alone.
        if (d.tipoColuna(i).simplified().compare(declarado, Qt::CaseInsensitive) != 0)
            d.alterarTipo(i, declarado);
    });
}

void AlteracaoEsquemaSqlite::AdicionaRestricao(const QString &tabela, const QString &tipo, const QString &nome,
                                               const QString &tabelaReferida, const QStringList &colunasReferidas,
                                               const QStringList &colunas)
{
    bool primaria = false;
    // The clause is built and checked, including that the referred table exists, before the table
    // is read.
    const QString texto = definicaoRestricao(tabela, tipo, nome, tabelaReferida, colunasReferidas, colunas, primaria);
    reconstruir(tabela, [&](DefinicaoTabelaSqlite &d) {
        // A constraint of the same name already in the table throws, rather than being added
        // twice.
        if (d.temRestricao(nome))
            throw ErroBanco(QStringLiteral("A restrição %1 já existe na tabela %2.").arg(nome, tabela));
        for (const QString &c : colunas) {
            const qsizetype i = d.indiceColuna(c);
            if (i < 0)
                colunaInexistente(c, tabela);
            // For a primary key, each column is passed to exigirNaoNulo, since SQLite does not
            // imply NOT NULL for primary keys of ordinary tables.
            if (primaria)
                d.exigirNaoNulo(i);
        }
        d.adicionarRestricao(texto);
    });
}

bool AlteracaoEsquemaSqlite::restricaoExiste(const QString &tabela, const QString &tipo, const QString &nome,
                                             const QString &tabelaReferida)
{
    // A missing table has no constraints. Answering false here also keeps nomeReal from throwing.
    if (!TabelaExiste(tabela))
        return false;
    const QString real = nomeReal(tabela);
    // Any primary key counts, whatever its name: pk > 0 marks a key column.
    if (tipo.simplified().toUpper() == QLatin1String("PRIMARY KEY")) {
        Consulta q(m_db, QStringLiteral("SELECT 1 FROM pragma_table_info(:TABELA) WHERE pk > 0"));
        q.bind(QStringLiteral(":TABELA"), real);
        if (q.primeira())
            return true;
    } else {
        // Any reference to the referred table counts, with its name compared ignoring case.
        Consulta q(m_db, QStringLiteral("SELECT 1 FROM pragma_foreign_key_list(:TABELA) WHERE \"table\" = :REFERIDA COLLATE NOCASE"));
        q.bind(QStringLiteral(":TABELA"), real).bind(QStringLiteral(":REFERIDA"), tabelaReferida);
        if (q.primeira())
            return true;
    }
    // Failing both, the stored CREATE statement is parsed to look for a constraint of that name.
    Consulta q(m_db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = :NOME"));
    q.bind(QStringLiteral(":NOME"), real);
    return q.primeira() && DefinicaoTabelaSqlite::ler(q.texto(QStringLiteral("sql"))).temRestricao(nome);
}

bool AlteracaoEsquemaSqlite::indiceExiste(const QString &tabela, const QString &nome)
{
    // Both the table name and the index name are compared ignoring case.
    Consulta q(m_db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND tbl_name = :TABELA COLLATE NOCASE "
                                    "AND name = :NOME COLLATE NOCASE"));
    q.bind(QStringLiteral(":TABELA"), tabela).bind(QStringLiteral(":NOME"), nome);
    return q.primeira();
}

QStringList AlteracaoEsquemaSqlite::tabelasQueReferem(const QString &tabela)
{
    // Joins every table with its foreign-key list. DISTINCT keeps one row per referring table even
    // when it has several references. A self-referencing table appears in its own result.
    Consulta q(m_db, QStringLiteral("SELECT DISTINCT m.name AS nome FROM sqlite_master AS m, pragma_foreign_key_list(m.name) AS f "
                                    "WHERE m.type = 'table' AND f.\"table\" = :TABELA COLLATE NOCASE"));
    q.bind(QStringLiteral(":TABELA"), tabela);
    q.executar();
    QStringList nomes;
    while (q.proxima())
        nomes << q.texto(QStringLiteral("nome"));
    return nomes;
}

void AlteracaoEsquemaSqlite::verificarReferencias(const QString &tabela)
{
    QStringList tabelas = tabelasQueReferem(tabela);
    // The table itself is checked first, for its own outgoing references, followed by every table
    // that refers to it.
    if (!tabelas.contains(tabela))
        tabelas.prepend(tabela);
    for (const QString &t : tabelas) {
        Consulta q(m_db, QStringLiteral("PRAGMA foreign_key_check(%1)").arg(DefinicaoTabelaSqlite::citado(t)));
        // foreign_key_check returns one row per violation, and the first one found throws before
        // the rebuild's transaction is confirmed.
        if (q.primeira())
            throw ErroBanco(QStringLiteral("Há linhas de %1 que não satisfazem as referências a outras tabelas; "
                                           "a tabela %2 ficou como estava.")
                                .arg(t, tabela));
    }
}

void AlteracaoEsquemaSqlite::reconstruir(const QString &tabela,
                                         const std::function<void(DefinicaoTabelaSqlite &)> &alterar)
{
    // The stored spelling is needed because the sqlite_master and sqlite_sequence lookups below
    // compare names exactly.
    const QString nome = nomeReal(tabela);
    DefinicaoTabelaSqlite definicao = [&] {
        Consulta q(m_db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = :NOME"));
        q.bind(QStringLiteral(":NOME"), nome);
        // The row exists, since nomeReal has just found the table.
        q.primeira();
        return DefinicaoTabelaSqlite::ler(q.texto(QStringLiteral("sql")));
    }();
    const QString original = definicao.criar(nome);
    alterar(definicao);
    // Comparing the rendered CREATE text before and after the edit detects a callback that changed
    // nothing, which then costs no copy at all.
    if (definicao.criar(nome) == original)
        return; // nothing to change: no rebuild

    // Only the old table's columns are copied, by name. A column the edit added takes its default,
    // and a new INTEGER PRIMARY KEY AUTOINCREMENT column is numbered by SQLite as the rows are
    // inserted.
    QStringList colunas;
    {
        Consulta q(m_db, QStringLiteral("SELECT name FROM pragma_table_info(:TABELA)"));
        q.bind(QStringLiteral(":TABELA"), nome);
        q.executar();
        while (q.proxima())
            colunas << q.texto(QStringLiteral("name"));
    }
    // Indexes and triggers go with the dropped table; the automatic ones (sql null)
    // come back with the new table's own keys.
    QStringList dependentes;
    {
        // Indexes are replayed before triggers, each group in creation order (rowid).
        Consulta q(m_db, QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = :NOME AND sql IS NOT NULL "
                                        "AND type IN ('index', 'trigger') "
                                        "ORDER BY CASE type WHEN 'index' THEN 0 ELSE 1 END, rowid"));
        q.bind(QStringLiteral(":NOME"), nome);
        q.executar();
        while (q.proxima())
            dependentes << q.texto(QStringLiteral("sql"));
    }
    // A counter table keeps its last number, so that deleted numbers are not reused.
    qint64 sequencia = -1;
    // sqlite_sequence exists only once some table uses AUTOINCREMENT. The value -1 means there is
    // no counter to restore. Dropping the table also drops its counter row, which is why the
    // counter is saved first.
    if (TabelaExiste(QStringLiteral("sqlite_sequence"))) {
        Consulta q(m_db, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = :NOME"));
        q.bind(QStringLiteral(":NOME"), nome);
        if (q.primeira())
            sequencia = q.inteiro(QStringLiteral("seq"));
    }

    ChavesEstrangeirasSuspensas suspensas(m_db);
    // If enforcement could not be switched off and other tables refer to this one, the drop would
    // run with enforcement on. The rebuild is therefore refused before anything is sent.
    if (suspensas.continuamLigadas() && !tabelasQueReferem(nome).isEmpty())
        throw ErroBanco(QStringLiteral("A tabela %1, referida por outras, não pode ser reconstruída dentro de "
                                       "uma transação.")
                            .arg(nome));

    Transacao transacao(m_db);
    // The new table is created under a temporary name and filled from the old one. It takes the
    // old name only after the old table is dropped.
    const QString temporaria = QStringLiteral("kelpa_reconstrucao_") + nome;
    const QString lista = listaCitada(colunas);
    enviar(definicao.criar(temporaria));
    enviar(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
               .arg(DefinicaoTabelaSqlite::citado(temporaria), lista, DefinicaoTabelaSqlite::citado(nome)));
    enviar(QStringLiteral("DROP TABLE %1").arg(DefinicaoTabelaSqlite::citado(nome)));
    enviar(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
               .arg(DefinicaoTabelaSqlite::citado(temporaria), DefinicaoTabelaSqlite::citado(nome)));
    // The saved indexes and triggers are recreated on the renamed table from their stored
    // statements.
    for (const QString &sql : dependentes)
        enviar(sql);
    if (sequencia >= 0) {
        Consulta atualiza(m_db, QStringLiteral("UPDATE sqlite_sequence SET seq = :SEQ WHERE name = :NOME"));
        atualiza.bind(QStringLiteral(":SEQ"), sequencia).bind(QStringLiteral(":NOME"), nome).executar();
        // No row updated means the counter row is gone, so it is inserted again with the saved
        // value.
        if (atualiza.linhasAfetadas() == 0) {
            Consulta insere(m_db, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (:NOME, :SEQ)"));
            insere.bind(QStringLiteral(":NOME"), nome).bind(QStringLiteral(":SEQ"), sequencia).executar();
        }
    }
    // References are checked only when enforcement was on to begin with, since it was off during
    // the copy.
    if (suspensas.estavamLigadas())
        verificarReferencias(nome);
    transacao.confirmar();
}

} // namespace kelpa
