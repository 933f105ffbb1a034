#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kelpa {

// Keeps a quadro's save from overwriting what another station saved after this one
// loaded it. Each quadro (of an operator, under a key: its period, or a person...) has
// a version number that every save raises; the logic class remembers the version it
// loaded and its save, in the save's own transaction, raises it only from that number.
// When another station saved in between, the save writes nothing and throws
// ErroConflito, naming that station and when it saved. A key the object never loaded
// is saved as before, without the check.
class VersaoQuadro
{
public:
    // What the user reads when the save is refused.
    static QString mensagemConflito();

    VersaoQuadro(const QSqlDatabase &db, QString codOper, QString quadro);

    // The key of a period (or quarter) of a quadro.
    static QString chave(const QDate &periodo);
    static QString chave(qint64 numero) { return QString::number(numero); }

    // Remembers the version of `chave` as stored now: called as the quadro loads.
    void lembrar(const QString &chave = {});
    bool lembrada(const QString &chave = {}) const { return m_lidas.contains(chave); }

    // Called inside the save's transaction, before it writes: raises the version of
    // `chave` from the one remembered, or throws ErroConflito (and the caller's
    // transaction rolls back whatever it wrote). `diferencas`, when given, tells which
    // of the loaded rows another station changed; it is asked only on a conflict.
    void conferir(const QString &chave = {}, const std::function<QStringList()> &diferencas = {});
    // After the save's transaction committed: the version it wrote is the one remembered.
    void aceitar();

    // The station's name as saves record it: KELPA_ESTACAO when set, else the machine's name.
    static QString estacao();

    // Inside a deleting transaction: refuses (ErroConflito) when a station other than
    // this one saved any quadro of the operator under `chave` at or after `desde` (the
    // moment the period was loaded here).
    static void conferirPeriodo(const QSqlDatabase &db, const QString &codOper, const QString &chave, const QDateTime &desde);
    // The same for a period of its own of one quadro: only saves of `quadros` under
    // `chave` count, since another quadro's period of the same date is another period.
    static void conferirPeriodo(const QSqlDatabase &db, const QString &codOper, const QStringList &quadros, const QString &chave,
                                const QDateTime &desde);

private:
    struct Registro {
        qint64 versao = 0;
        QString estacao;
        QString momento;
    };
    std::optional<Registro> ler(const QString &chave) const;
    [[noreturn]] void recusar(const QString &chave, const std::function<QStringList()> &diferencas) const;

    QSqlDatabase m_db;
    QString m_codOper;
    QString m_quadro;
    QHash<QString, qint64> m_lidas; // 0: no save recorded when loaded
    std::optional<std::pair<QString, qint64>> m_pendente;
};

} // namespace kelpa
