#pragma once

#include <QSqlDatabase>
#include <QString>
#include <utility>

namespace kelpa::teste {

// Makes the store refuse a statement, as a full disk or a broken network would: every
// `evento` ("INSERT", "UPDATE" or "DELETE") on `tabela` for which `condicao` holds (a
// condition over NEW or OLD; empty for every row) fails with `mensagem`. The same on a
// file and on the server; `nome` names it for `removerFalha`.
void plantarFalha(const QSqlDatabase &db, const QString &nome, const QString &evento, const QString &tabela,
                  const QString &mensagem, const QString &condicao = {});
// Makes the store run `comando` after every `evento` on `tabela` for which `condicao`
// holds, as a store that changes what it is given would; removed with `removerFalha`.
void plantarGatilho(const QSqlDatabase &db, const QString &nome, const QString &evento, const QString &tabela,
                    const QString &comando, const QString &condicao = {});
void removerFalha(const QSqlDatabase &db, const QString &nome, const QString &tabela);

// Another station writing: a transaction on the connection `db` that holds every table
// against writers until `soltar()` or the object goes; readers still read. `travar()`
// never waits: it is false when some other connection holds a write of its own, which
// is how a test shows that no connection was left inside a transaction.
class TravaEscrita
{
public:
    explicit TravaEscrita(QSqlDatabase db) : m_db(std::move(db)) {}
    ~TravaEscrita() { soltar(); }
    TravaEscrita(const TravaEscrita &) = delete;
    TravaEscrita &operator=(const TravaEscrita &) = delete;

    // True once the lock is held; `erro`, when given, receives the store's reason otherwise.
    bool travar(QString *erro = nullptr);
    void soltar();

private:
    QSqlDatabase m_db;
    bool m_travada = false;
};

} // namespace kelpa::teste
