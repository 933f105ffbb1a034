#pragma once

#include "app/banco/ConexaoBanco.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace kelpa::teste {

// A fresh database built from the schema and starting rows, removed with the object.
// Normally a file in its own temporary directory; when KELPA_TESTE_PG holds a server
// URI, a database of its own on that server (the directory is still there for the
// test's other files), and `arquivo()` is then the database's URI, which every opening
// accepts as it accepts a path.
class BancoTemporario
{
public:
    // Where the database lives: as the run says (KELPA_TESTE_PG), or always a file (a
    // database that is a file by nature, such as the one an installation package carries).
    enum class Local { DaExecucao, Arquivo };
    explicit BancoTemporario(Local local = Local::DaExecucao);
    ~BancoTemporario();
    QSqlDatabase db() const { return m_conexao->db(); }
    QString diretorio() const { return m_dir.path() + QStringLiteral("/"); }
    QString arquivo() const;
    // Closes the connection (e.g. before a test reopens or replaces the file).
    void fechar() { m_conexao.reset(); }
    void reabrir();

    // Convenience for fixtures: runs one statement, failing the test on error.
    void sql(const QString &comando) const;
    QVariant escalar(const QString &consulta) const;

    // What the store holds down to each row's last write: equal results mean nothing was
    // written in between (a file's bytes, which every commit changes; on the server each
    // row's version).
    QByteArray estadoGravado() const;

    // Points Kelpa.ini at this database when it is on the server (BaseDados); a file
    // database is found through DiretorioBase, which the test writes itself.
    void apontarIni(const QString &caminhoIni) const;
    // The command line's words for this database: "--dir DIR", or "--db URI" on the server.
    QStringList argumentosCli() const;

    // A test's checking query in the file store's words (GROUP_CONCAT, printf) said in
    // the words of the store `db` is on; unchanged for a file.
    static QString portavel(const QSqlDatabase &db, const QString &sql);

    // The server the suite runs against (KELPA_TESTE_PG), empty for files.
    static QString servidor();
    static bool noServidor() { return !servidor().isEmpty(); }

private:
    QTemporaryDir m_dir;
    QString m_nomeServidor; // the database's name on the server
    std::unique_ptr<ConexaoBanco> m_conexao;
};

} // namespace kelpa::teste

// For a test about the database file itself: on the server run it says why it does not apply.
#define KELPA_SO_ARQUIVO(motivo)                                                                  \
    do {                                                                                          \
        if (::kelpa::teste::BancoTemporario::noServidor())                                        \
            GTEST_SKIP() << "Só se aplica à base em arquivo: " << (motivo);                      \
    } while (0)

// For a test about the server itself: on the file run it says what it needs.
#define KELPA_SO_SERVIDOR()                                                                       \
    do {                                                                                          \
        if (!::kelpa::teste::BancoTemporario::noServidor())                                       \
            GTEST_SKIP() << "Precisa de um servidor PostgreSQL (KELPA_TESTE_PG).";                \
    } while (0)
