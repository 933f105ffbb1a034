#pragma once

#include "plataforma/Moeda.h"
#include "quadros/demonstracoes/ContraprestacoesLiquidas.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <map>
#include <memory>

namespace kelpa {

class LeitorContas;

// What every rule of a run reads about the operator, gathered once at its start.
struct ContextoValidacao {
    QSqlDatabase db;
    QString codOper;
    bool operadoraDePlanos = true; // code above 30000; insurers read other wordings
    QString modalidade;            // of the newest registration period
    QString submodalidade;
    // The quarters of Quadro 8's header rows, oldest first: the per-quarter rules walk them.
    QList<QDate> periodos;
    // Whether a quarter from the first of 2005 on is stored: the registration rules
    // then require their facts even when no registration row exists.
    bool temPeriodosDesde2005 = false;
    // Called between steps and between quarters, so that a window can repaint.
    std::function<void()> progresso;

    void avancar() const
    {
        if (progresso)
            progresso();
    }

    // The chart-of-accounts amounts of the run, shared by every rule that reads them
    // (read once, when a rule first asks).
    LeitorContas &contas() const;
    // The totals of Quadro 15A's ten columns in a quarter, read once a run (several
    // rules compare them with the balance sheet).
    const QList<Moeda> &totaisIdadeSaldo(const QDate &periodo) const;
    // Quadro 8's rows not transmitted as they are, of every year of the run, read once
    // (both its sides are compared with the income statement).
    const QList<ContraprestacoesLiquidas::LinhaDoTrimestre> &linhasQuadro8NaoTransmitidas() const;

    // Reads the operator's modality, submodality and stored quarters. Throws ErroBanco.
    static ContextoValidacao ler(const QSqlDatabase &db, const QString &codOper, bool operadoraDePlanos);
    // The quarters of the header rows (read again after the clean-ups).
    void lerPeriodos();

private:
    mutable std::shared_ptr<LeitorContas> m_contas;
    mutable std::shared_ptr<std::map<QDate, QList<Moeda>>> m_idadeSaldo;
    mutable std::shared_ptr<QList<ContraprestacoesLiquidas::LinhaDoTrimestre>> m_linhasQuadro8;
};

} // namespace kelpa
