#pragma once

#include "plataforma/Moeda.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QStringList>

namespace kelpa {

// Amounts of chart-of-accounts lines of the operator (PLANOCONTASVALOR) for one
// quarter, added up in ten-thousandths. The rules ask for a few accounts of a quarter
// at a time, hundreds of times a run: the first question about an account reads its
// rows of every quarter of the run at once, and the others are answered from memory
// (on a server each question would otherwise be a round trip of its own). One reader
// serves a whole run: it sees the store as it was when each account was first read.
class LeitorContas
{
public:
    enum Filtro {
        Todas,              // every stored row
        NaoTransmitidas,    // rows not flagged "T" (the income-statement side of Quadros 8 to 10)
        DoPlanoDeContas,    // rows whose account exists in the chart version they name
    };

    struct Leitura {
        Moeda soma;
        QHash<QString, Moeda> porConta; // only the accounts that have rows
        bool encontrada = false;        // at least one row
        Moeda conta(const QString &codigo) const { return porConta.value(codigo); }
    };

    // `periodos`: the quarters the run walks (others are read when asked about).
    LeitorContas(const QSqlDatabase &db, QString codOper, const QList<QDate> &periodos);

    // Accounts a rule will ask about under a filter.
    struct Pedido {
        Filtro filtro;
        QStringList contas;
    };
    // Reads at once the accounts every rule of the run will ask about (one statement a
    // kind of filter instead of one for each rule). Throws ErroBanco.
    void antecipar(const QList<Pedido> &pedidos);

    // The accounts `contas` (each counted once, however often it is named) of the
    // quarter `periodo`, under `filtro`. Throws ErroBanco.
    Leitura ler(Filtro filtro, const QDate &periodo, const QStringList &contas);

private:
    struct Soma {
        Moeda valor;
        bool existe = false;
    };
    struct Somas {
        Soma todas;
        Soma naoTransmitidas;
    };
    // The rows of every quarter of `periodos` and account of `contas` (both kept in
    // order, and read for every pair), by quarter (as the store compares it: ISO text)
    // and account.
    struct Carga {
        QHash<QString, QHash<QString, Somas>> porPeriodo;
        QStringList periodos;
        QStringList contas;
        bool doPlano = false;
    };
    void carregar(Carga &carga, const QStringList &periodos, const QStringList &contas);
    Somas somas(const Carga &carga, const QString &periodo, const QString &conta) const;

    QSqlDatabase m_db;
    QString m_codOper;
    Carga m_linhas; // every row
    Carga m_doPlano; // rows matched with the chart of accounts
};

} // namespace kelpa
