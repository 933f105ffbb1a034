#pragma once

#include "PeriodosQuadroCadastro.h"
#include "VersaoLinhasPeriodo.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace kelpa {

// A shareholding of a registration list kept by period: a holder of the operator's
// shares (Quadro 5) or a company whose shares the operator holds (Quadro 6).
// Quantities are whole numbers of shares, kept exact.
struct Participacao {
    int sequencia = 0; // NR_SEQL_PART / NR_SEQL_PTPD; 0 for a row not yet saved
    int idPsoa = 0;    // 0: no person chosen yet
    // The person's own data, shown only.
    QString nome;
    QString documento;
    QString tipoPessoa; // "F" natural, "J" legal

    qint64 quantidade = 0;
    qint64 totalEmpresa = 0; // the company's total (Quadro 6 only)
    QString redePropria;     // LG_REDE_PPIO as stored
    QString estadoTransmissao;

    // "FÍSICA", "JURÍDICA" or "N/A", as the lists name the kind of person.
    QString textoTipoPessoa() const;
};

// The rows of one shareholding table of a period: listed with their persons, saved
// one at a time (a person at most once a period) and deleted, each in one transaction.
class ParticipacoesPeriodo
{
public:
    struct Tabela {
        QString nome;         // "PARTICIPACOES"
        QString sequencia;    // "NR_SEQL_PART"
        QString totalEmpresa; // "QT_TOTL_ACAO_PTPD"; empty when the table has none
    };
    enum class Ordem { Nome, Documento, RedePropria, Quantidade, TotalEmpresa };

    // `periodos` keeps the table's periods (and outlives this object).
    ParticipacoesPeriodo(const QSqlDatabase &db, QString codOper, Tabela tabela, PeriodosQuadroCadastro &periodos);

    // Listing the period, or loading one row of it, remembers what was read: a later
    // save or deletion of the period's rows that another station saved since writes
    // nothing and throws ErroConflito.
    QList<Participacao> Lista(const QDate &periodo, Ordem ordem = Ordem::Nome, bool decrescente = false) const;
    std::optional<Participacao> carrega(const QDate &periodo, int sequencia) const;
    // A header of the period kept in another table (Quadro 5's total) belongs to the
    // same register: reading it remembers the period's version, its save checks that
    // version inside its own transaction (ErroConflito, naming the rows another station
    // changed) and, once committed, takes the version it wrote.
    void lembrarVersao(const QDate &periodo) const;
    void conferirVersao(const QDate &periodo);
    void aceitarVersao(const QDate &periodo);
    // The period's quantities added up exactly.
    qint64 soma(const QDate &periodo) const;

    // Saves the row in one transaction: a new one (sequence 0) gets the period's next
    // sequence and "N"; an edit gets "A" when it had been transmitted. False, with
    // nothing written, when a new row's person already is in the period.
    bool grava(const QDate &periodo, Participacao &p);
    // Deletes the person's rows of the period in one transaction.
    void exclui(const QDate &periodo, int idPsoa);

    // A stored share quantity (a DOUBLE column) as the whole number it stands for.
    static qint64 Quantidade(double armazenado);
    // parte / total × 100 with two decimals ("25,00"); "0,00" when either is 0.
    static QString percentual(qint64 parte, qint64 total);

private:
    QList<Participacao> listar(const QDate &periodo, Ordem ordem, bool decrescente) const;
    VersaoLinhasPeriodo::Linhas linhasGravadas(const QDate &periodo) const;

    QSqlDatabase m_db;
    QString m_codOper;
    Tabela m_tabela;
    PeriodosQuadroCadastro &m_periodos;
    mutable VersaoLinhasPeriodo m_versao;
};

} // namespace kelpa
