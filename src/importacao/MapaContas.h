#pragma once

#include "LeitorCsv.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace kelpa {

// What the user told about the operator's own chart of accounts: an account, or every
// account whose code starts with a prefix, goes into a chart line (its
// CD_CONTA_REFERENCIA). Codes are kept without punctuation. Kept per operator in
// TB_MAPA_IMPORTACAO and used again next quarter; the CSV choices are kept beside it.
class MapaContas
{
public:
    struct Regra {
        QString origem;     // account code or prefix, without punctuation
        bool prefixo = false;
        QString referencia; // the chart line
        bool operator==(const Regra &) const = default;
    };

    static MapaContas carregar(const QSqlDatabase &db, const QString &codOper);
    // Replaces the operator's kept rules by these; inside the caller's transaction.
    void gravar(const QSqlDatabase &db, const QString &codOper) const;

    void definir(const QString &origem, bool prefixo, const QString &referencia);
    void remover(const QString &origem, bool prefixo);
    const QList<Regra> &regras() const { return m_regras; }
    bool vazio() const { return m_regras.isEmpty(); }

    // The line the user chose for this account code: an exact rule first, then the
    // longest prefix rule. Nothing when no rule applies.
    std::optional<QString> linhaPara(const QString &codigoSemPontuacao) const;

    static std::optional<OpcoesCsv> carregarOpcoesCsv(const QSqlDatabase &db, const QString &codOper);
    static void gravarOpcoesCsv(const QSqlDatabase &db, const QString &codOper, const OpcoesCsv &opcoes);

private:
    QList<Regra> m_regras;
};

} // namespace kelpa
