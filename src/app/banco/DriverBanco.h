#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>

namespace kelpa {

class AlteracaoEsquema;
class GravacaoEmMassa;
class LeitorTabela;

// Everything that differs between the stores KELPA keeps its data in: how a connection
// opens, the transaction statements, the schema's column types, catalogue lookups and
// the schema-change object. One driver per open connection, chosen by what the user
// named: a database file or a PostgreSQL connection URI. Code outside the storage layer
// asks the driver instead of asking which engine it talks to.
class DriverBanco
{
public:
    // A file path, or a URI "postgresql://user@host:port/dbname" (a "?host=/dir" query
    // names the directory of a Unix socket). `senha`, when given, is used for the server
    // and kept in memory only.
    static std::unique_ptr<DriverBanco> criar(const QString &parametros, const QString &senha = {});
    // True for a server URI, false for anything else (taken as a file path).
    static bool ehServidor(const QString &parametros);
    // The driver of a connection opened by ConexaoBanco; a SQLite connection opened by
    // other means gets the file driver.
    static DriverBanco &de(const QSqlDatabase &db);

    virtual ~DriverBanco() = default;

    virtual bool ehArquivo() const = 0;
    // The database file, empty for a server.
    virtual QString arquivo() const { return {}; }
    // What the status line shows: the file, or user@host:port/dbname (never a password).
    virtual QString descricao() const = 0;
    // The text the connection was made from, without any password.
    virtual QString parametros() const = 0;

    // Adds the connection `nome` to Qt's registry and opens it. `criando` allows a new
    // file store to be made; a server database must exist. Throws ErroBanco.
    virtual void abrir(const QString &nome, bool criando) = 0;

    // Transaction statements for a guard at `profundidade` (0 = outermost).
    virtual QString comandoInicio(int profundidade) const = 0;
    virtual QString comandoConfirmacao(int profundidade) const = 0;
    virtual QStringList comandosDesfazer(int profundidade) const = 0;
    int &profundidade() { return m_profundidade; }

    // One statement of the schema script, in this store's words.
    virtual QString traduzirEsquema(const QString &comando) const = 0;
    // Sent inside the transaction that loads the schema and starting rows, so that the
    // references between code tables are checked only at the end.
    virtual QString comandoAdiarReferencias() const = 0;

    // The store's tables, as the catalogue names them.
    virtual QStringList tabelas(const QSqlDatabase &db) const = 0;
    // The columns of a table, in order (empty for a missing table).
    virtual QStringList colunas(const QSqlDatabase &db, const QString &tabela) const = 0;
    bool tabelaExiste(const QSqlDatabase &db, const QString &tabela) const;
    // Every table with its columns in order, keyed by the table's name in upper case: the
    // whole catalogue in as few round trips as the store allows.
    virtual std::map<QString, QStringList> colunasDasTabelas(const QSqlDatabase &db) const;

    // The next number of a sequence column: the highest number under the filter plus
    // one, 1 when there is none. `filtro` is an SQL condition with named parameters,
    // bound from `valores` (":NOME" -> value); table and column must be identifiers.
    qint64 proximoNumero(const QSqlDatabase &db, const QString &tabela, const QString &coluna,
                         const QString &filtro, const QVariantMap &valores) const;
    // An expression that reads the digits that follow the first character of a text
    // column as a whole number ("B0012" -> 12); null when there are none.
    virtual QString numeroAposPrimeiroCaractere(const QString &coluna) const = 0;

    // The statement that created a table of this store (in the schema script's words),
    // empty when there is no such table.
    virtual QString comandoCriacao(const QSqlDatabase &db, const QString &tabela) const = 0;

    // A condition that picks the first stored row of a table (the one a plain SELECT
    // returns first).
    virtual QString condicaoPrimeiraLinha(const QString &tabela) const = 0;

    // The schema-change object of a connection of this store.
    virtual std::unique_ptr<AlteracaoEsquema> alteracaoEsquema(const QSqlDatabase &db) const = 0;

    // Gives back the space of deleted rows, never waiting for another station; false
    // when nothing was done (busy, or a store that reclaims space by itself).
    virtual bool compactar(const QSqlDatabase &db) const = 0;

    // Runs statements already in this store's words, in as few round trips as the store
    // allows. Throws ErroBanco.
    virtual void executarComandos(const QSqlDatabase &db, const QStringList &comandos) const;
    // How many values one multi-row INSERT should bind here: a server is reached once per
    // statement, an embedded file pays for each value bound.
    virtual int valoresPorInsercao() const { return 100; }
    // How a copy writes many rows into one of this store's tables.
    virtual std::unique_ptr<GravacaoEmMassa> gravacaoEmMassa(const QSqlDatabase &db, const QString &tabela,
                                                             const QStringList &colunas) const;
    // Whether a whole-table read should step through the rows (a file) rather than take
    // them in one answer (a server: one wait instead of one per row).
    virtual bool leituraPassoAPasso() const { return true; }
    // How a copy, a backup or the check after them reads a whole table of this store.
    virtual std::unique_ptr<LeitorTabela> leitorTabela(const QSqlDatabase &db, const QString &tabela,
                                                       const QStringList &colunas) const;
    // After rows were written with their own numbers into counter columns: the counters
    // go on after the highest number, so that the next row added does not collide.
    virtual void acertarContadores(const QSqlDatabase &db) const { Q_UNUSED(db); }
    // After a new database was written at once: lets the store plan its queries on what it
    // now holds. (A copy or a restore leaves it to the server's own maintenance, which
    // gets to it within a minute: doing it here would cost the copy a third of its time.)
    virtual void atualizarEstatisticas(const QSqlDatabase &db) const { Q_UNUSED(db); }
    // Writes a consistent copy of the whole store into the new SQLite file `arquivo`
    // when the store can do it by itself; false when the caller must copy the tables.
    virtual bool gravarEmArquivo(const QSqlDatabase &db, const QString &arquivo) const;

    // Table and column names are program constants or catalogue names, never user input:
    // anything that is not a plain identifier is refused before it reaches SQL text.
    static bool ehIdentificador(const QString &nome);
    // The name itself; throws ErroBanco for anything else.
    static QString identificador(const QString &nome);
    // What a connection opens from: the server named in the settings (BaseDados) when
    // there is one, otherwise the database file in `diretorio`.
    static QString parametrosDaBase(const QString &baseDados, const QString &diretorio);

    // True when a statement failed because the connection itself is gone (a server
    // stopped, a network cut): nothing of the transaction it was in was kept.
    virtual bool conexaoPerdida(const QSqlError &erro) const { return erro.type() == QSqlError::ConnectionError; }
    static QString mensagemConexaoPerdida()
    {
        return QStringLiteral("A conexão com o servidor da base de dados foi interrompida; o que estava sendo gravado "
                              "não foi salvo e nada do que já estava gravado se perdeu. Verifique a rede e abra a base "
                              "de dados novamente.");
    }

    // Prepared statements kept for reuse on this connection, by their text: on a server
    // each preparation and each release is a round trip of its own. A statement taken
    // is the caller's until given back; a schema change forgets them all.
    virtual bool guardaPreparos() const { return false; }
    bool retirarPreparo(const QString &sql, QSqlQuery &q);
    void devolverPreparo(const QString &sql, QSqlQuery &&q);
    void esquecerPreparos() const { m_preparos.clear(); }
    // A read that sees one moment of the store and writes nothing, and its end.
    virtual QString comandoInicioLeitura() const = 0;
    virtual QString comandoFimLeitura() const = 0;
    // The outermost transaction of a run whose reads must all see one moment of the
    // store and which writes what it found.
    virtual QString comandoInicioInstantaneo() const = 0;
    // True when a statement failed only because another station held what it needed
    // longer than the busy timeout (or the store made it give way to that station).
    virtual bool ocupada(const QSqlError &erro) const = 0;

protected:
    int m_profundidade = 0;

public:
    // True when the statement failed because its row would repeat the identifying
    // columns of a row already stored (possibly just saved by another station).
    virtual bool violacaoChaveUnica(const QSqlError &erro) const = 0;

private:
    mutable std::map<QString, QSqlQuery> m_preparos;
};

} // namespace kelpa
