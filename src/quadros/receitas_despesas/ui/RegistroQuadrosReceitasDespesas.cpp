/*
 * Registers with RegistroQuadros a factory for each of six quadro tags; each factory builds its
 * frame from the shared context and the parent widget. Every factory ignores the string argument.
 * These tags can be looked up only after registrarQuadrosReceitasDespesas has run.
 */
#include "RegistroQuadrosReceitasDespesas.h"

#include "TFrameReceitaSUS.h"
#include "TFrameReceitasDespesas.h"
#include "TFrameResumoLiquidos.h"
#include "TframeContraprestacoesLiquidas.h"
#include "TframeDespesas_Comercializacao.h"

#include "app/TabelaQuadros.h"
#include "quadros/base/ui/RegistroQuadros.h"

namespace kelpa {

void registrarQuadrosReceitasDespesas()
{
    RegistroQuadros::registrar(TagQuadro::Contraprestacoes, [](ContextoQuadro &contexto, const QString &, QWidget *pai) {
        return new TframeContraprestacoesLiquidas(contexto, pai);
    });
    RegistroQuadros::registrar(TagQuadro::DespesasComercializacao, [](ContextoQuadro &contexto, const QString &, QWidget *pai) {
        return new TframeDespesas_Comercializacao(contexto, pai);
    });
    // Eventos gets TframeIndenizaveisLiquidos, the expenses side of the frame class used for
    // Contraprestacoes.
    RegistroQuadros::registrar(TagQuadro::Eventos, [](ContextoQuadro &contexto, const QString &, QWidget *pai) {
        return new TframeIndenizaveisLiquidos(contexto, pai);
    });
    RegistroQuadros::registrar(TagQuadro::ImpressaoReceitasDespesas, [](ContextoQuadro &contexto, const QString &, QWidget *pai) {
        return new TFrameReceitasDespesas(contexto, pai);
    });
    RegistroQuadros::registrar(TagQuadro::ResumoEventos, [](ContextoQuadro &contexto, const QString &, QWidget *pai) {
        return new TFrameResumoLiquidos(contexto, pai);
    });
    RegistroQuadros::registrar(TagQuadro::ReceitasSus, [](ContextoQuadro &contexto, const QString &, QWidget *pai) {
        return new TFrameReceitaSUS(contexto, pai);
    });
}

} // namespace kelpa
