/*
 * Builds the rule registry once, assigning each rule its scope of operator kinds, in order V1 to
 * V19. regra finds a rule by its code, and aplica decides whether a scope fits the context's
 * modality, submodality and operator kind.
 */
#include "RegrasValidacao.h"

#include "RegrasBalanco.h"
#include "RegrasCadastro.h"
#include "RegrasIdadeSaldo.h"
#include "RegrasResultado.h"
#include "RegrasResumo.h"

#include "app/RegrasModalidade.h"

namespace kelpa {

const std::vector<std::unique_ptr<RegraValidacao>> &RegrasValidacao::todas()
{
    // The lambda runs only on the first call, as a static local. Pointers handed out by regra then
    // stay valid for the program's life.
    static const std::vector<std::unique_ptr<RegraValidacao>> regras = [] {
        std::vector<std::unique_ptr<RegraValidacao>> r;
        const auto inclui = [&r](std::unique_ptr<RegraValidacao> regra, AlcanceRegra alcance) {
            // Scope is set only here, so every rule in the list has one.
            regra->m_alcance = alcance;
            r.push_back(std::move(regra));
        };
        // The quadros checked against the income statement: no sponsored self-management
        // nor plan administrator reports them.
        const AlcanceRegra resultado = AlcanceRegra::semPatrocinadasNemAdministradoras();
        inclui(std::make_unique<RegraQuadroContraResultado>(RegraQuadroContraResultado::Contraprestacoes), resultado);
        inclui(std::make_unique<RegraQuadroContraResultado>(RegraQuadroContraResultado::Eventos), resultado);
        inclui(std::make_unique<RegraQuadroContraResultado>(RegraQuadroContraResultado::DespesasComercializacao), resultado);
        // The statements: every operator but sponsored self-management.
        inclui(std::make_unique<RegraTotalAtivoPassivo>(), AlcanceRegra::semPatrocinadas());
        inclui(std::make_unique<RegraCompensacao>(), AlcanceRegra::semPatrocinadas());
        // Each of the eight definitions becomes its own rule, V6 to V13, all with the same scope.
        for (RegraContasIdadeSaldo::Definicao &d : RegraContasIdadeSaldo::definicoes())
            inclui(std::make_unique<RegraContasIdadeSaldo>(std::move(d)), AlcanceRegra::semPatrocinadas());
        // The summaries exist for plan operators only.
        inclui(std::make_unique<RegraEventosContraResumo>(), AlcanceRegra::operadorasDePlanosSemPatrocinadasNemAdministradoras());
        inclui(std::make_unique<RegraProvisoesTecnicas>(), AlcanceRegra::operadorasDePlanosSemPatrocinadasNemAdministradoras());
        inclui(std::make_unique<RegraAutogestaoMantida>(), AlcanceRegra::todas());
        // Region and technical officer are asked of no sponsored nor maintained self-management.
        inclui(std::make_unique<RegraRegiaoAtuacao>(), AlcanceRegra::semPatrocinadasNemMantenedoras());
        inclui(std::make_unique<RegraResponsavelTecnico>(), AlcanceRegra::semPatrocinadasNemMantenedoras());
        inclui(std::make_unique<RegraRepresentante>(), AlcanceRegra::todas());
        return r;
    }();
    return regras;
}

const RegraValidacao *RegrasValidacao::regra(const QString &codigo)
{
    // Linear search; the first rule with the code wins.
    for (const auto &r : todas())
        if (r->codigo() == codigo)
            return r.get();
    return nullptr;
}

bool RegrasValidacao::aplica(const QString &codigo, const ContextoValidacao &ctx)
{
    const RegraValidacao *r = regra(codigo);
    // An unknown code never applies.
    return r && aplica(r->alcance(), ctx);
}

bool RegrasValidacao::aplica(const AlcanceRegra &alcance, const ContextoValidacao &ctx)
{
    // Each exclusion is tested on its own. A sponsored operator fails any scope without
    // patrocinadas, whatever its other flags allow.
    if (RegrasModalidade::submodalidadePatrocinada(ctx.submodalidade) && !alcance.patrocinadas)
        return false;
    if (RegrasModalidade::administradora(ctx.modalidade) && !alcance.administradoras)
        return false;
    if (RegrasModalidade::submodalidadeMantenedora(ctx.submodalidade) && !alcance.mantenedoras)
        return false;
    // Plan operators pass once the exclusions are cleared; other operators pass only when the
    // scope admits insurers.
    return ctx.operadoraDePlanos || alcance.seguradoras;
}

} // namespace kelpa
