/*
 * Plants triggers that make the database refuse or alter writes, and holds a write lock, so tests
 * can reproduce a failing store or another station writing. Each helper asks DriverBanco whether
 * the connection is a file. For a file it writes the trigger body inline, using RAISE(ABORT) to
 * refuse. For the server the body goes into a plpgsql function named after `nome` with an _F
 * suffix, and the trigger calls that function. removerFalha drops both halves, so it needs the
 * same `nome` and `tabela` that were planted. TravaEscrita keeps a transaction open until soltar
 * rolls it back.
 */
#include "FalhaPlantada.h"

#include "app/banco/DriverBanco.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace kelpa::teste {

namespace {
// Runs one statement. On failure the error text goes to `erro` when it is given; otherwise it is
// recorded as a non-fatal gtest failure together with the statement, so a malformed trigger shows
// in the test output.
bool executar(const QSqlDatabase &db, const QString &comando, QString *erro = nullptr)
{
    QSqlQuery q(db);
    if (q.exec(comando))
        return true;
    if (erro)
        *erro = q.lastError().text();
    else
        ADD_FAILURE() << q.lastError().text().toStdString() << "\n" << comando.toStdString();
    return false;
}

// Makes an SQL string literal by doubling each single quote, so it's becomes 'it''s'.
QString literal(QString texto)
{
    return u'\'' + texto.replace(u'\'', QStringLiteral("''")) + u'\'';
}
} // namespace

void plantarFalha(const QSqlDatabase &db, const QString &nome, const QString &evento, const QString &tabela,
                  const QString &mensagem, const QString &condicao)
{
    if (DriverBanco::de(db).ehArquivo()) {
        // On a file the condition follows WHEN bare, while the server's trigger below wraps it in
        // parentheses.
        const QString quando = condicao.isEmpty() ? QString() : QStringLiteral(" WHEN %1").arg(condicao);
        executar(db, QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3%4 BEGIN SELECT RAISE(ABORT, %5); END")
                         .arg(nome, evento, tabela, quando, literal(mensagem)));
        return;
    }
    // The server's triggers call a function; the exception it raises fails the statement
    // and leaves the transaction to be rolled back, as an error of the server's own would.
    executar(db, QStringLiteral("CREATE OR REPLACE FUNCTION %1_F() RETURNS trigger LANGUAGE plpgsql AS "
                                "$f$ BEGIN RAISE EXCEPTION '%', %2; END $f$")
                     .arg(nome, literal(mensagem)));
    const QString quando = condicao.isEmpty() ? QString() : QStringLiteral(" WHEN (%1)").arg(condicao);
    executar(db, QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW%4 EXECUTE FUNCTION %1_F()")
                     .arg(nome, evento, tabela, quando));
}

void plantarGatilho(const QSqlDatabase &db, const QString &nome, const QString &evento, const QString &tabela,
                    const QString &comando, const QString &condicao)
{
    if (DriverBanco::de(db).ehArquivo()) {
        const QString quando = condicao.isEmpty() ? QString() : QStringLiteral(" WHEN %1").arg(condicao);
        executar(db, QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3%4 BEGIN %5; END").arg(nome, evento, tabela, quando, comando));
        return;
    }
    // The value an AFTER row trigger's function returns is ignored, so NULL suffices once
    // `comando` has run.
    executar(db, QStringLiteral("CREATE OR REPLACE FUNCTION %1_F() RETURNS trigger LANGUAGE plpgsql AS "
                                "$f$ BEGIN %2; RETURN NULL; END $f$")
                     .arg(nome, comando));
    const QString quando = condicao.isEmpty() ? QString() : QStringLiteral(" WHEN (%1)").arg(condicao);
    executar(db, QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 FOR EACH ROW%4 EXECUTE FUNCTION %1_F()")
                     .arg(nome, evento, tabela, quando));
}

void removerFalha(const QSqlDatabase &db, const QString &nome, const QString &tabela)
{
    if (DriverBanco::de(db).ehArquivo()) {
        // A file's trigger is dropped by name alone. The server's trigger needs its table, and its
        // function must be dropped as well.
        executar(db, QStringLiteral("DROP TRIGGER %1").arg(nome));
        return;
    }
    executar(db, QStringLiteral("DROP TRIGGER %1 ON %2").arg(nome, tabela));
    executar(db, QStringLiteral("DROP FUNCTION %1_F()").arg(nome));
}

bool TravaEscrita::travar(QString *erro)
{
    QString motivo;
    bool ok = false;
    if (DriverBanco::de(m_db).ehArquivo()) {
        // BEGIN IMMEDIATE takes the file's write lock at the start, so a competing writer makes
        // this statement fail rather than a later write.
        ok = executar(m_db, QStringLiteral("BEGIN IMMEDIATE"), &motivo);
        m_travada = ok;
    } else if (executar(m_db, QStringLiteral("BEGIN"), &motivo)) {
        // The flag is set before LOCK TABLE so that a refused lock still rolls back the open
        // transaction through soltar.
        m_travada = true;
        // EXCLUSIVE lets readers in and keeps writers out, as a file's reserved lock does;
        // NOWAIT fails at once where another connection has written and not finished.
        ok = executar(m_db, QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE NOWAIT")
                                .arg(DriverBanco::de(m_db).tabelas(m_db).join(QStringLiteral(", "))),
                      &motivo);
        // soltar rolls back here, so a refused lock leaves no transaction open on m_db.
        if (!ok)
            soltar();
    }
    // Passes on the reason from whichever statement failed.
    if (!ok && erro)
        *erro = motivo;
    return ok;
}

void TravaEscrita::soltar()
{
    // The destructor calls this again after an explicit soltar, and the flag keeps that call from
    // sending a second ROLLBACK.
    if (!m_travada)
        return;
    m_travada = false;
    QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
}

} // namespace kelpa::teste
