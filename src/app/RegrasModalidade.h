#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace kelpa {

// The one home of every answer the program draws from the registration's modality
// and submodality codes. Pure functions of the codes: whoever holds the registration
// asks here instead of comparing codes itself.
class RegrasModalidade
{
public:
    // Plan administrators ("ADMIN").
    static bool administradora(const QString &modalidade);
    // A sponsored submodality: single ("PATRM") or multiple sponsors ("PATRS"). The
    // technical officer and most validation rules look at the submodality alone.
    static bool submodalidadePatrocinada(const QString &submodalidade);
    // Self-management ("AUTOG") with a sponsored submodality: what the main window,
    // the reports and the chart-of-accounts check call sponsored self-management.
    static bool autogestaoPatrocinada(const QString &modalidade, const QString &submodalidade);
    // Self-management that has not declared itself without a sponsor ("NPATR"): the
    // registration quadros treat it as sponsored even before a segmentation is chosen,
    // so neither the region of operation nor Quadro 2 from 2005 is asked of it.
    static bool autogestaoSemDeclaracaoNaoPatrocinada(const QString &modalidade, const QString &submodalidade);
    // Self-management maintained by its sponsor ("MANTI"): no region nor technical officer checked.
    static bool submodalidadeMantenedora(const QString &submodalidade);
    // Plan administrators of plans ("ADMIN"/"ADMPL") and sponsored self-management keep
    // no chart of accounts.
    static bool dispensadaPlanoContas(const QString &modalidade, const QString &submodalidade);
    // Dental modalities: dental cooperatives ("COOPO") and dental group practice ("ODGRP").
    static bool modalidadeOdontologica(const QString &modalidade);
    // Cooperatives, medical ("COOPM") or dental ("COOPO"): they hold quotas, never
    // widely held shares.
    static bool cooperativa(const QString &modalidade);
    // The modalities whose exemption notice names them ("ADMIN", "AUTOG").
    static bool temAvisoDispensa(const QString &modalidade);
};

// One combination of the registration's profit status, legal nature, modality and
// segment; a registration matches the group when it meets all four conditions. A
// condition left empty takes any value (the administrators' group names only the modality).
struct GrupoModalidade {
    QString sociedade; // CD_SOCI: "C" for profit, "S" non-profit
    QStringList naturezasJuridicas;
    QStringList modalidades;
    QStringList submodalidades;

    bool atende(const QString &soci, const QString &natureza, const QString &modalidade, const QString &submodalidade) const;
};

// Which operators a quarterly quadro applies to, told by the newest registration.
// Most quadros list the operators that are exempt; a few list those that must fill
// the quadro (an inclusion list), and then no match means exempt.
struct RegraModalidade {
    QList<GrupoModalidade> grupos;
    bool listaDeInclusao = false;

    // The groups of the balance sheet, income statement, cash flow and ages of balances:
    // sponsored self-insured plans are exempt.
    static const RegraModalidade &demonstracoes();
    // Quadro 8 (net consideration): the operators that report it.
    static const RegraModalidade &contraprestacoes();
    // Quadro 14 (technical provisions): sponsored self-insured plans without the
    // maintainers, and every plan administrator.
    static const RegraModalidade &provisoesTecnicas();
    // Quadro 14A (linked assets): the groups of the statements, and every plan administrator.
    static const RegraModalidade &ativosVinculados();
    // Quadro 5 (shareholders): the for-profit companies that must fill it.
    static const RegraModalidade &acionistas();

    // The operator's newest registration period (every row of it) decides. An operator
    // without any registration matches no group.
    bool dispensada(const QSqlDatabase &db, const QString &codOper) const;
};

} // namespace kelpa
