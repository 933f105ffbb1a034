#pragma once

#include <QSqlDatabase>

namespace kelpa {

class DriverBanco;

// Every save runs inside one of these: it commits when `confirmar()` is called and
// rolls back everything otherwise, including when an exception leaves the scope.
// Guards nest (savepoints inside the outermost one), so a logic class can save inside a caller's transaction.
//
// The outermost guard takes the store's write lock when it begins, waiting for another
// station's save up to the busy timeout: two stations never both read and then both
// try to write, which a file store can only answer with "database is locked".
class Transacao
{
public:
    // What the reads of the outermost guard see. `Atual`: each statement sees what other
    // stations had committed when it ran. `Instantanea`: every statement sees the store
    // as it stood at the first one, for a run that checks many tables and writes what it
    // found (a change another station commits meanwhile makes the run give way, busy).
    enum class Leitura { Atual, Instantanea };

    explicit Transacao(const QSqlDatabase &db, Leitura leitura = Leitura::Atual);
    ~Transacao();
    Transacao(const Transacao &) = delete;
    Transacao &operator=(const Transacao &) = delete;

    void confirmar();

private:
    QSqlDatabase m_db;
    DriverBanco *m_driver;
    int m_profundidade;
    bool m_encerrada = false;
};

// Reads that must describe one moment of the store (the validation's checks, the
// export, a printed report, a backup) run inside one of these: every statement sees
// what had been committed when the first one ran, whatever other stations save
// meanwhile. It is meant for reading and ends with its scope. Inside a transaction the
// caller already holds it adds nothing: that one decides what is seen.
class LeituraConsistente
{
public:
    explicit LeituraConsistente(const QSqlDatabase &db);
    ~LeituraConsistente();
    LeituraConsistente(const LeituraConsistente &) = delete;
    LeituraConsistente &operator=(const LeituraConsistente &) = delete;

private:
    QSqlDatabase m_db;
    DriverBanco *m_driver;
    bool m_propria = false;
};

} // namespace kelpa
