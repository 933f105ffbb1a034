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

#include "app/TabelaQuadros.h"
#include "quadros/base/ui/RegistroQuadros.h"

namespace kelpa {

void registrarQuadrosCadastro()
{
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
    RegistroQuadros::registrar(TagQuadro::PessoasFisicas, [](ContextoQuadro &c, const QString &, QWidget *pai) { return new TfrmCadastroGenerico(c, QStringLiteral("F"), pai); });
    RegistroQuadros::registrar(TagQuadro::RelatoriosCadastro, [](ContextoQuadro &c, const QString &, QWidget *pai) { return new TfrmDadosPessoasAtivosImoveis(c, pai); });
    RegistroQuadros::registrar(TagQuadro::PessoasJuridicas, [](ContextoQuadro &c, const QString &, QWidget *pai) { return new TfrmCadastroGenerico(c, QStringLiteral("J"), pai); });
}

} // namespace kelpa
