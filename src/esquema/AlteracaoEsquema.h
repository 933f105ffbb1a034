#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace kelpa {

// One column as the schema changes name it: its name, the type word (TEXTO, REAL,
// DATA, DUPLO, INTEIRO, MEMORANDO, AUTOINCREMENT) and, for texts, the width.
struct DefinicaoColuna {
    QString nome;
    QString tipo;
    int tamanho = 0;
};

// The small set of schema changes with which the program and the installer bring
// an older database up to date. Every addition is meant to be guarded by an
// existence test, so running an upgrade twice changes nothing the second time.
// What one database engine lacks (SQLite has no ALTER COLUMN nor ADD CONSTRAINT)
// stays inside its implementation; callers speak only in these operations.
// Table and column names are program constants: anything that is not a plain
// identifier is refused before it reaches the database.
class AlteracaoEsquema
{
public:
    // Constraint kinds, as the callers write them (the primary key with two spaces).
    static QString chavePrimaria() { return QStringLiteral("PRIMARY  KEY"); }
    static QString chaveEstrangeira() { return QStringLiteral("FOREIGN KEY"); }
    // Shown when a column is asked for with a type word that is not in the list.
    static QString mensagemTipoDesconhecido();

    explicit AlteracaoEsquema(const QSqlDatabase &db)
        : m_db(db)
    {
    }
    virtual ~AlteracaoEsquema() = default;

    // Table names are found as the database resolves them (case does not matter).
    virtual bool TabelaExiste(const QString &tabela) = 0;
    // Column names are compared exactly: "cd_oper" is not "CD_OPER". False when
    // the table does not exist.
    virtual bool ColunaExiste(const QString &coluna, const QString &tabela) = 0;
    // Creates the table with these columns (at least one: a table without
    // columns cannot exist here). Throws when the table exists.
    void CriaTabela(const QString &tabela, const QList<DefinicaoColuna> &colunas);
    // Adds the column unconditionally. An unknown type word is refused with
    // `mensagemTipoDesconhecido()` before anything is sent.
    virtual void CriaColuna(const QString &coluna, const QString &tabela, const QString &tipo, int tamanho) = 0;
    // True when the column is declared as a double-precision number. Throws when
    // the table or the column does not exist.
    virtual bool ColunaEhFloat(const QString &coluna, const QString &tabela) = 0;
    // Changes the column's type to a double-precision number, keeping every row.
    void AlteraParaFloat(const QString &coluna, const QString &tabela);
    // Changes the column's type (a type word, as for `CriaColuna`), keeping every row.
    virtual void AlteraTipoColuna(const QString &coluna, const QString &tabela, const QString &tipo, int tamanho = 0) = 0;
    // Adds a named primary key (`chavePrimaria()`) or foreign key (`chaveEstrangeira()`,
    // referencing `colunasReferidas` of `tabelaReferida`) on `colunas`. The existing
    // rows must satisfy it; otherwise nothing changes and the error is thrown.
    virtual void AdicionaRestricao(const QString &tabela, const QString &tipo, const QString &nome,
                                   const QString &tabelaReferida, const QStringList &colunasReferidas,
                                   const QStringList &colunas) = 0;
    // True when the table already has the key: the named one, or for a primary key
    // any primary key, for a foreign key any reference to `tabelaReferida`.
    virtual bool restricaoExiste(const QString &tabela, const QString &tipo, const QString &nome,
                                 const QString &tabelaReferida) = 0;

    // True when the table has an index of that name. An engine that cannot tell says
    // false: the callers create their indexes with IF NOT EXISTS, so asking is only
    // what spares them the work.
    virtual bool indiceExiste(const QString &tabela, const QString &nome)
    {
        Q_UNUSED(tabela);
        Q_UNUSED(nome);
        return false;
    }

    // The guarded forms, the same for every database. True when they changed something.
    bool AdicionaColuna(const QString &coluna, const QString &tabela, const QString &tipo, int tamanho);
    bool ConverteParaFloat(const QString &coluna, const QString &tabela);
    // Creates the table with all its columns when it is missing; otherwise adds the
    // columns it lacks. True when the table was created.
    bool garanteTabela(const QString &tabela, const QList<DefinicaoColuna> &colunas);

    // The names joined with ", "; at least one name is needed.
    static QString JuntaLista(const QStringList &nomes);
    // Refuses anything that is not a plain identifier; returns the name.
    static QString identificador(const QString &nome);

    // The statements that changed the schema, in the order they were sent.
    const QStringList &comandosEnviados() const { return m_comandos; }

protected:
    // The type a word declares on this engine (see each engine's `tipoDeclarado`).
    virtual QString declaracaoTipo(const QString &palavra, int tamanho) const = 0;
    // Sends one schema change, keeping it in `comandosEnviados()`.
    virtual void enviar(const QString &sql);
    // Checks what a constraint's callers gave (its kind, names and, for a foreign key,
    // the referred table and as many referred columns as columns) and writes it as
    // "CONSTRAINT nome PRIMARY KEY (...)" or "... FOREIGN KEY (...) REFERENCES t (...)".
    QString definicaoRestricao(const QString &tabela, const QString &tipo, const QString &nome,
                               const QString &tabelaReferida, const QStringList &colunasReferidas,
                               const QStringList &colunas, bool &primaria);

    QSqlDatabase m_db;
    QStringList m_comandos;
};

} // namespace kelpa
