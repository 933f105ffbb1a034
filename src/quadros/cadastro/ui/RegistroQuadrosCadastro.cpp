/*
 * Fills two registries for the registration module. `RegistroQuadros` maps each `TagQuadro` to a
 * factory that builds the quadro's frame from a `ContextoQuadro` and a parent widget.
 * `RegistroDialogos` maps a string name to a factory that builds a dialog from the working state
 * (`EstadoTrabalho`) and the connection (`DtConexao`). Nothing is constructed here: each lambda
 * runs only when its registry is asked for that tag or name. State such as the operator code or
 * the vigência date is therefore read at the moment of creation, not at registration.
 */
#include "RegistroQuadrosCadastro.h"

#include "TFrameCadBasico.h"
#include "TFrameCadComplemento.h"
#include "TFrmGridCadAtivos.h"
#include "TframeGrid_Administrador.h"
#include "TfrmCadRepresentante.h"
#include "TfrmCadastroGenerico.h"
#include "TfrmDadosPessoasAtivosImoveis.h"
#include "TfrmGridAcionistas.h"
#include "TfrmGridControladas.h"
#include "TfrmGridCadImoveis.h"
#include "TfrmGridDependencia.h"
#include "TfrmImpressaoDadosCadastrais.h"
#include "TfrmAtivos.h"
#include "TfrmCadResponsavelTecnico.h"
#include "TfrmCadastroAdministrador.h"
#include "TfrmCadastroDependencia.h"
#include "TfrmCadastroPessoa.h"
#include "TfrmCadastroTelefone.h"
#include "TfrmImoveis.h"
#include "TfrmListaMunicipio.h"
#include "TfrmListaPessoa.h"
#include "TfrmRegiaoAtuacao.h"

#include "app/TabelaQuadros.h"
#include "quadros/base/ui/RegistroQuadros.h"
#include "quadros/base/ui/TfrmIncluiPeriodo.h"

#include "app/ui/RegistroDialogos.h"

namespace kelpa {

void registrarQuadrosCadastro()
{
    // Every quadro factory ignores its middle `QString` argument and parents the new frame to
    // `pai`.
    RegistroQuadros::registrar(TagQuadro::Cadastro, [](ContextoQuadro &c, const QString &, QWidget *pai) { return new TFrameCadComplemento(c, pai); });
    RegistroQuadros::registrar(TagQuadro::DadosBasicos, [](ContextoQuadro &c, const QString &, QWidget *pai) { return new TFrameCadBasico(c, pai); });
    RegistroQuadros::registrar(TagQuadro::Administradores, [](ContextoQuadro &c, const QString &, QWidget *pai) { return new TframeGrid_Administrador(c, pai); });
    RegistroQuadros::registrar(TagQuadro::Representante, [](ContextoQuadro &c, const QString &, QWidget *pai) { return new TfrmCadRepresentante(c, pai); });
    RegistroQuadros::registrar(TagQuadro::Acionistas, [](ContextoQuadro &c, const QString &, QWidget *pai) { return new TfrmGridAcionistas(c, pai); });
    RegistroQuadros::registrar(TagQuadro::Controladas, [](ContextoQuadro &c, const QString &, QWidget *pai) { return new TfrmGridControladas(c, pai); });
    RegistroQuadros::registrar(TagQuadro::Dependencias, [](ContextoQuadro &c, const QString &, QWidget *pai) { return new TfrmGridDependencia(c, pai); });
    RegistroQuadros::registrar(TagQuadro::ImpressaoCadastro, [](ContextoQuadro &c, const QString &, QWidget *pai) { return new TfrmImpressaoDadosCadastrais(c, pai); });
    RegistroQuadros::registrar(TagQuadro::Ativos, [](ContextoQuadro &c, const QString &, QWidget *pai) { return new TFrmGridCadAtivos(c, pai); });
    RegistroQuadros::registrar(TagQuadro::Imoveis, [](ContextoQuadro &c, const QString &, QWidget *pai) { return new TfrmGridCadImoveis(c, pai); });
    // Physical and legal persons share one frame class; they differ only by the "F" or "J" passed
    // here.
    RegistroQuadros::registrar(TagQuadro::PessoasFisicas, [](ContextoQuadro &c, const QString &, QWidget *pai) { return new TfrmCadastroGenerico(c, QStringLiteral("F"), pai); });
    RegistroQuadros::registrar(TagQuadro::RelatoriosCadastro, [](ContextoQuadro &c, const QString &, QWidget *pai) { return new TfrmDadosPessoasAtivosImoveis(c, pai); });
    RegistroQuadros::registrar(TagQuadro::PessoasJuridicas, [](ContextoQuadro &c, const QString &, QWidget *pai) { return new TfrmCadastroGenerico(c, QStringLiteral("J"), pai); });

    using R = RegistroDialogos;
    R::registrar(QStringLiteral("frmIncluiPeriodo"), [](EstadoTrabalho &e, DtConexao &d, QWidget *pai) {
        // The dialog keeps its context for its whole life.
        auto *contexto = new ContextoQuadro{e, d, {}};
        auto *dialogo = new TfrmIncluiPeriodo(*contexto, pai);
        // The lambda captures the pointer by value, so it still holds it after the factory has
        // returned.
        QObject::connect(dialogo, &QObject::destroyed, [contexto] { delete contexto; });
        return dialogo;
    });
    // The person dialog in its two shapes: every panel, and the type choice alone.
    for (const int disposicao : {int(TfrmCadastroPessoa::ListaGenerica), int(TfrmCadastroPessoa::Responsaveis)}) {
        // The key ends in the integer value of the disposição, so a lookup must build the same
        // string with `arg` on that integer. `disposicao` is captured by value because the loop
        // variable does not outlive the iteration.
        R::registrar(QStringLiteral("frmCadastroPessoa.%1").arg(disposicao), [disposicao](EstadoTrabalho &e, DtConexao &d, QWidget *pai) {
            auto *dialogo = new TfrmCadastroPessoa(d.db(), e.codOper(), pai);
            dialogo->setDisposicao(disposicao);
            return dialogo;
        });
    }
    R::registrar(QStringLiteral("frmCadastroTelefone"), [](EstadoTrabalho &e, DtConexao &d, QWidget *pai) {
        // `dtVigencia` is read each time the dialog is built, so it reflects the period set most
        // recently, for example by `TFrameCadBasico::InicializaFrame`.
        return new TfrmCadastroTelefone(d.db(), e.codOper(), 0, e.dtVigencia(), 0, pai);
    });
    R::registrar(QStringLiteral("frmListaPessoa"), [](EstadoTrabalho &e, DtConexao &d, QWidget *pai) {
        // The list shows both kinds of person. The first flag is the administrators-only
        // restriction, which is off here, as in `SelecaoPessoa::Escolhe`.
        return new TfrmListaPessoa(d.db(), e.codOper(), CadastroPessoas::FiltroTipo::Ambas, false, false, pai);
    });
    R::registrar(QStringLiteral("frmListaMunicipio"),
                 [](EstadoTrabalho &, DtConexao &d, QWidget *pai) { return new TfrmListaMunicipio(d.db(), QStringLiteral("AC"), pai); });
    R::registrar(QStringLiteral("frmRegiaoAtuacao"), [](EstadoTrabalho &e, DtConexao &d, QWidget *pai) {
        return new TfrmRegiaoAtuacao(d.db(), e.codOper(), e.dtVigencia(), std::nullopt, pai);
    });
    R::registrar(QStringLiteral("frmCadResponsavelTecnico"),
                 [](EstadoTrabalho &, DtConexao &, QWidget *pai) { return new TfrmCadResponsavelTecnico(pai); });
    R::registrar(QStringLiteral("frmCadastroAdministrador"), [](EstadoTrabalho &e, DtConexao &d, QWidget *pai) {
        return new TfrmCadastroAdministrador(d.db(), e.codOper(), e.dtVigencia(), pai);
    });
    R::registrar(QStringLiteral("frmCadastroDependencia"), [](EstadoTrabalho &e, DtConexao &d, QWidget *pai) {
        return new TfrmCadastroDependencia(d.db(), e.codOper(), e.dtVigencia(), pai);
    });
    R::registrar(QStringLiteral("frmAtivos"),
                 [](EstadoTrabalho &e, DtConexao &d, QWidget *pai) { return new TfrmAtivos(d.db(), e.codOper(), {}, pai); });
    R::registrar(QStringLiteral("frmImoveis"),
                 [](EstadoTrabalho &e, DtConexao &d, QWidget *pai) { return new TfrmImoveis(d.db(), e.codOper(), {}, pai); });
}

} // namespace kelpa
