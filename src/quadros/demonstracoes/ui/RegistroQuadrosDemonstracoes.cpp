/*
 * Registers with RegistroQuadros one factory per financial-statement quadro tag, each building its
 * frame from the ContextoQuadro and the parent widget. It also registers with RegistroDialogos two
 * dialogs by name. Both registries know these entries only once this function has run.
 */
#include "RegistroQuadrosDemonstracoes.h"

#include "TFrameDistrIdadeSaldo.h"
#include "TFrameFluxoCaixa.h"
#include "TFrameProvisoesTecnicas.h"
#include "TfraLucrosPrejuizos.h"
#include "TfraImpressaoTrimestre.h"
#include "TframeGridBalanco.h"
#include "TfrmGridAtivosVinculados.h"
#include "TfrmInfoGerais.h"
#include "TfrmCadastroAtivos.h"
#include "TfrmMontaBalancoPatrimonial.h"

#include "app/ui/RegistroDialogos.h"

#include "app/TabelaQuadros.h"
#include "quadros/base/ui/RegistroQuadros.h"

namespace kelpa {

void registrarQuadrosDemonstracoes()
{
    // Only the statements grid uses the account type passed in; the other factories ignore it.
    RegistroQuadros::registrar(TagQuadro::Demonstracoes, [](ContextoQuadro &contexto, const QString &tipoConta, QWidget *pai) {
        return new TframeGridBalanco(contexto, tipoConta, pai);
    });
    RegistroQuadros::registrar(TagQuadro::ImpressaoDemonstracoes, [](ContextoQuadro &contexto, const QString &, QWidget *pai) {
        return new TFrameImpDemonstracao(contexto, pai);
    });
    RegistroQuadros::registrar(TagQuadro::ProvisoesTecnicas, [](ContextoQuadro &contexto, const QString &, QWidget *pai) {
        return new TFrameProvisoesTecnicas(contexto, pai);
    });
    RegistroQuadros::registrar(TagQuadro::AtivosVinculados, [](ContextoQuadro &contexto, const QString &, QWidget *pai) {
        return new TfrmGridAtivosVinculados(contexto, pai);
    });
    RegistroQuadros::registrar(TagQuadro::InformacoesGerais, [](ContextoQuadro &contexto, const QString &, QWidget *pai) {
        return new TfrmInfoGerais(contexto, pai);
    });
    RegistroQuadros::registrar(TagQuadro::LucrosPrejuizos, [](ContextoQuadro &contexto, const QString &, QWidget *pai) {
        return new TfraLucrosPrejuizos(contexto, pai);
    });
    RegistroQuadros::registrar(TagQuadro::FluxoCaixa, [](ContextoQuadro &contexto, const QString &, QWidget *pai) {
        return new TFrameFluxoCaixa(contexto, pai);
    });
    RegistroQuadros::registrar(TagQuadro::IdadeSaldo, [](ContextoQuadro &contexto, const QString &, QWidget *pai) {
        return new TFrameDistrIdadeSaldo(contexto, pai);
    });

    // The asset-register dialog is built from the connection's database, the state's operator code
    // and the validity date current when it is opened, with an empty fourth argument.
    RegistroDialogos::registrar(QStringLiteral("frmCadastroAtivos"), [](EstadoTrabalho &e, DtConexao &d, QWidget *pai) {
        return new TfrmCadastroAtivos(d.db(), e.codOper(), e.dtVigencia(), {}, pai);
    });
    // The balance-sheet dialog uses neither the state nor the connection.
    RegistroDialogos::registrar(QStringLiteral("frmMontaBalancoPatrimonial"),
                                [](EstadoTrabalho &, DtConexao &, QWidget *pai) { return new TfrmMontaBalancoPatrimonial(pai); });
}

} // namespace kelpa
