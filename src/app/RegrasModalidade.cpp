/*
 * Answers every question the program asks of a registration's modality and submodality codes by
 * exact, case-sensitive string comparison, and builds the fixed code tables that decide whether a
 * quarterly quadro applies to an operator. Each RegraModalidade factory returns a function-local
 * static, built once on its first call and shared afterwards. dispensada reads the rows of the
 * operator's newest registration period, hands each one to GrupoModalidade::atende against every
 * group, and turns the outcome around when the rule is an inclusion list.
 */
#include "RegrasModalidade.h"

#include "app/banco/Consulta.h"

namespace kelpa {

namespace {
// The two codes that several predicates share; a code with other letter case or with spaces around
// it matches neither.
const QString kAdministradora = QStringLiteral("ADMIN");
const QString kAutogestao = QStringLiteral("AUTOG");
} // namespace

bool RegrasModalidade::administradora(const QString &modalidade)
{
    return modalidade == kAdministradora;
}

bool RegrasModalidade::submodalidadePatrocinada(const QString &submodalidade)
{
    return submodalidade == QLatin1String("PATRM") || submodalidade == QLatin1String("PATRS");
}

bool RegrasModalidade::autogestaoPatrocinada(const QString &modalidade, const QString &submodalidade)
{
    return modalidade == kAutogestao && submodalidadePatrocinada(submodalidade);
}

// Any submodality other than "NPATR" counts, the empty one included: ("AUTOG", "") gives true,
// ("AUTOG", "NPATR") gives false, and ("ADMIN", "") gives false.
bool RegrasModalidade::autogestaoSemDeclaracaoNaoPatrocinada(const QString &modalidade, const QString &submodalidade)
{
    return modalidade == kAutogestao && submodalidade != QLatin1String("NPATR");
}

bool RegrasModalidade::submodalidadeMantenedora(const QString &submodalidade)
{
    return submodalidade == QLatin1String("MANTI");
}

// There are two ways to be exempt. ("ADMIN", "ADMPL") and ("AUTOG", "PATRS") give true, while
// ("ADMIN", "ADMSV") gives false because only the plans submodality of an administrator is exempt.
bool RegrasModalidade::dispensadaPlanoContas(const QString &modalidade, const QString &submodalidade)
{
    return (administradora(modalidade) && submodalidade == QLatin1String("ADMPL")) || autogestaoPatrocinada(modalidade, submodalidade);
}

bool RegrasModalidade::modalidadeOdontologica(const QString &modalidade)
{
    return modalidade == QLatin1String("COOPO") || modalidade == QLatin1String("ODGRP");
}

bool RegrasModalidade::cooperativa(const QString &modalidade)
{
    // "COOPO" answers true here and in modalidadeOdontologica.
    return modalidade == QLatin1String("COOPM") || modalidade == QLatin1String("COOPO");
}

bool RegrasModalidade::temAvisoDispensa(const QString &modalidade)
{
    // The submodality plays no part: every "ADMIN" or "AUTOG" registration gets the notice.
    return administradora(modalidade) || modalidade == kAutogestao;
}

bool GrupoModalidade::atende(const QString &soci, const QString &natureza, const QString &modalidade,
                             const QString &submodalidade) const
{
    // An empty list accepts any value, the empty one included, and a non-empty list needs an exact
    // member. A group with an empty sociedade and only {"ADMIN"} as modalities therefore accepts
    // every administrator row.
    auto aceita = [](const QStringList &lista, const QString &valor) { return lista.isEmpty() || lista.contains(valor); };
    return (sociedade.isEmpty() || soci == sociedade) && aceita(naturezasJuridicas, natureza) && aceita(modalidades, modalidade)
           && aceita(submodalidades, submodalidade);
}

const RegraModalidade &RegraModalidade::demonstracoes()
{
    // This is an exemption list (false), so an operator is exempt when a row of its newest period
    // matches either group. The two groups differ in CD_SOCI and in the submodalities they name.
    static const RegraModalidade regra{
        {
            {QStringLiteral("S"),
             {QStringLiteral("ASSOC"), QStringLiteral("FUNDA"), QStringLiteral("OUTRS")},
             {QStringLiteral("AUTOG")},
             {QStringLiteral("PATRM"), QStringLiteral("PATRS"), QStringLiteral("MANTI")}},
            {QStringLiteral("C"),
             {QStringLiteral("EMPUB"), QStringLiteral("OUTRC"), QStringLiteral("EMIND"), QStringLiteral("DEPEX"),
              QStringLiteral("SOCIA"), QStringLiteral("SCOTA"), QStringLiteral("SCIVL")},
             {QStringLiteral("AUTOG")},
             {QStringLiteral("PATRS"), QStringLiteral("ADMPL"), QStringLiteral("ADMSV"), QStringLiteral("MANTI")}},
        },
        false};
    return regra;
}

const RegraModalidade &RegraModalidade::contraprestacoes()
{
    // This is an inclusion list (true): the groups name the operators that must fill Quadro 8, and
    // dispensada reports exempt every operator that matches none of them.
    static const RegraModalidade regra{
        {
            {QStringLiteral("S"),
             {QStringLiteral("ASSOC"), QStringLiteral("FUNDA"), QStringLiteral("OUTRS"), QStringLiteral("SCIVS"),
              QStringLiteral("SCOOP")},
             {QStringLiteral("AUTOG"), QStringLiteral("FILAN"), QStringLiteral("MEGRP"), QStringLiteral("ODGRP"),
              QStringLiteral("COOPM"), QStringLiteral("COOPO")},
             {QStringLiteral("NPATR"), QStringLiteral("MANTI"), QStringLiteral("SPP"), QStringLiteral("SPSUS"),
              QStringLiteral("SPS"), QStringLiteral("SSP"), QStringLiteral("SSS"), QStringLiteral("ST"),
              QStringLiteral("SOM"), QStringLiteral("SOP"), QStringLiteral("SOT")}},
            {QStringLiteral("C"),
             {QStringLiteral("EMIND"), QStringLiteral("DEPEX"), QStringLiteral("EMPUB"), QStringLiteral("SCOTA"),
              QStringLiteral("SCIVL"), QStringLiteral("SOCIA"), QStringLiteral("OUTRC")},
             {QStringLiteral("MEGRP"), QStringLiteral("ODGRP"), QStringLiteral("SES")},
             {QStringLiteral("SPP"), QStringLiteral("SPSUS"), QStringLiteral("SPS"), QStringLiteral("SSP"),
              QStringLiteral("SSS"), QStringLiteral("ST"), QStringLiteral("SOM"), QStringLiteral("SOP"),
              QStringLiteral("SOT"), QStringLiteral("SEM"), QStringLiteral("MANTI")}},
        },
        true};
    return regra;
}

const RegraModalidade &RegraModalidade::provisoesTecnicas()
{
    // The third group names no profit status, nature or submodality, so every "ADMIN" row matches
    // it and is exempt, whatever its other codes.
    static const RegraModalidade regra{
        {
            {QStringLiteral("S"),
             {QStringLiteral("ASSOC"), QStringLiteral("FUNDA"), QStringLiteral("OUTRS")},
             {QStringLiteral("AUTOG")},
             {QStringLiteral("PATRM"), QStringLiteral("PATRS")}},
            {QStringLiteral("C"),
             {QStringLiteral("EMPUB"), QStringLiteral("OUTRC"), QStringLiteral("EMIND"), QStringLiteral("DEPEX"),
              QStringLiteral("SOCIA"), QStringLiteral("SCOTA"), QStringLiteral("SCIVL")},
             {QStringLiteral("AUTOG")},
             {QStringLiteral("PATRS"), QStringLiteral("ADMPL"), QStringLiteral("ADMSV")}},
            {QString(), {}, {QStringLiteral("ADMIN")}, {}},
        },
        false};
    return regra;
}

const RegraModalidade &RegraModalidade::ativosVinculados()
{
    // Starts from a copy of the statements' rule, keeping its groups and its false flag, then
    // appends the administrators' group. The lambda runs only once, on the first call.
    static const RegraModalidade regra = [] {
        RegraModalidade r = demonstracoes();
        r.grupos.append({QString(), {}, {QStringLiteral("ADMIN")}, {}});
        return r;
    }();
    return regra;
}

const RegraModalidade &RegraModalidade::acionistas()
{
    // A single for-profit ("C") group in an inclusion list, so every non-profit registration is
    // exempt from Quadro 5.
    static const RegraModalidade regra{
        {
            {QStringLiteral("C"),
             {QStringLiteral("SCIVL"), QStringLiteral("SOCIA"), QStringLiteral("SCOTA"), QStringLiteral("OUTRC")},
             {QStringLiteral("ADMIN"), QStringLiteral("AUTOG"), QStringLiteral("MEGRP"), QStringLiteral("ODGRP"), QStringLiteral("SES")},
             {QStringLiteral("ADMPL"), QStringLiteral("ADMSV"), QStringLiteral("PATRS"), QStringLiteral("SPP"), QStringLiteral("SPSUS"),
              QStringLiteral("MANTI"), QStringLiteral("SPS"), QStringLiteral("SSS"), QStringLiteral("SSP"), QStringLiteral("ST"),
              QStringLiteral("SOM"), QStringLiteral("SOP"), QStringLiteral("SOT"), QStringLiteral("SEM")}},
        },
        true};
    return regra;
}

bool RegraModalidade::dispensada(const QSqlDatabase &db, const QString &codOper) const
{
    // Every row of the newest period counts, as the registration may hold ties.
    Consulta q(db, QStringLiteral("SELECT CD_NATZ_JURD, CD_SOCI, CD_MODL, CD_SUBM FROM CADASTRO "
                                  "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = "
                                  "(SELECT MAX(DT_INIC_VIGN) FROM CADASTRO WHERE CD_OPER = :CDOPER)"));
    q.bind(QStringLiteral(":CDOPER"), codOper);
    q.executar();
    bool atende = false;
    // Fetching stops at the first matching row, and the break ends the group loop. An operator
    // without any registration leaves atende false: not exempt under an exemption list, exempt
    // under an inclusion list.
    while (!atende && q.proxima()) {
        for (const GrupoModalidade &grupo : grupos) {
            if (grupo.atende(q.texto(QStringLiteral("CD_SOCI")), q.texto(QStringLiteral("CD_NATZ_JURD")),
                             q.texto(QStringLiteral("CD_MODL")), q.texto(QStringLiteral("CD_SUBM")))) {
                atende = true;
                break;
            }
        }
    }
    // For example, acionistas() and a newest row with CD_SOCI "S": no group matches, atende stays
    // false, and the inclusion flag turns that into true, so the operator is exempt.
    return listaDeInclusao ? !atende : atende;
}

} // namespace kelpa
