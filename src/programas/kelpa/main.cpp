// kelpa: the desktop program. Only wiring: every window and rule lives in the libraries.

#include "app/DtConexao.h"
#include "app/EstadoTrabalho.h"
#include "app/ui/AtalhosJanelas.h"
#include "app/Versao.h"
#include "app/ui/Avisos.h"
#include "analise/ui/TfrmAnalise.h"
#include "app/ui/GeometriaJanelas.h"
#include "app/ui/MensagemDlg.h"
#include "app/ui/TfrmPrincipal.h"
#include "app/inicio/ui/TfrmPrimeiroInicio.h"
#include "exportacao/ui/TfrmGeraArquivo.h"
#include "importacao/ui/TfrmImportaBalancete.h"
#include "plataforma/AreaTemporaria.h"
#include "plataforma/CaminhosPrograma.h"
#include "plataforma/FormatoBR.h"
#include "plataforma/TraducaoQt.h"
#include "quadros/cadastro/ui/RegistroQuadrosCadastro.h"
#include "analise/ui/RegistroDialogosAnalise.h"
#include "app/ui/RegistroDialogos.h"
#include "exportacao/ui/RegistroDialogosExportacao.h"
#include "importacao/ui/RegistroDialogosImportacao.h"
#include "transmissao/ui/RegistroDialogosTransmissao.h"
#include "validacao/ui/RegistroDialogosValidacao.h"
#include "quadros/demonstracoes/ui/RegistroQuadrosDemonstracoes.h"
#include "quadros/receitas_despesas/ui/RegistroQuadrosReceitasDespesas.h"
#include "quadros/base/ui/ContextoQuadro.h"
#include "quadros/base/ui/TfraModeloQuadroPeriodo.h"
#include "quadros/base/ui/TfrmExibeQuadro.h"
#include "transmissao/ui/TfrmAvisoTransmissao.h"
#include "validacao/DestinoConstatacao.h"
#include "validacao/ui/PassosValidacao.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

using namespace kelpa;

int main(int argc, char *argv[])
{
    CaminhosPrograma::garantirDiretorioExecucao();
    // What a killed run left goes now; what this one leaves goes at its end or at a signal.
    kelpa::AreaTemporaria::iniciar();
    // Created after the two calls above; the translation, the parser's process call and every
    // window below need it.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KELPA"));
    QApplication::setApplicationDisplayName(QStringLiteral("KELPA"));
    QApplication::setApplicationVersion(versaoPrograma());
    // Formatting and translations are set before any window is built, so every dialog gets them.
    FormatoBR::aplicarAoProcesso();
    TraducaoQt::carregar();

    QCommandLineParser linha;
    linha.setApplicationDescription(QStringLiteral("KELPA"));
    linha.addHelpOption();
    linha.addVersionOption();
    const QCommandLineOption home(QStringLiteral("home"), QStringLiteral("Diretório do programa (Kelpa.ini)."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption semAbertura(QStringLiteral("sem-abertura"), QStringLiteral("Não mostra a janela de apresentação."));
    linha.addOption(home);
    linha.addOption(semAbertura);
    // process prints and exits for --help, --version and an unknown option.
    linha.process(app);
    // Without --home the value is an empty string, passed on as is.
    CaminhosPrograma::definirHome(linha.value(home));

    // The splash is skipped by --sem-abertura or by a non-empty KELPA_SEM_ABERTURA; the wait
    // cursor lasts while it runs modally.
    if (!linha.isSet(semAbertura) && qEnvironmentVariableIsEmpty("KELPA_SEM_ABERTURA")) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        TFrmSplach abertura;
        abertura.exec();
        QApplication::restoreOverrideCursor();
    }

    AtalhosJanelas::instalar();
    GeometriaJanelas::instalar();

    // Every registry is filled before the main window exists, so each quadro and dialog it looks
    // up is already there.
    registrarQuadrosCadastro();
    registrarQuadrosDemonstracoes();
    registrarQuadrosReceitasDespesas();
    registrarDialogosPrograma();
    registrarDialogosValidacao();
    registrarDialogosExportacao();
    registrarDialogosTransmissao();
    registrarDialogosImportacao();
    registrarDialogosAnalise();

    // dados and principal are built on estado and all live on main's stack until app.exec returns,
    // which is why the lambdas below may capture them by reference.
    EstadoTrabalho estado;
    DtConexao dados(estado);
    TfrmPrincipal principal(estado, dados);
    // One context, shared by every quadro host, routes a quadro's notices to the main window.
    ContextoQuadro contexto{estado, dados, [&principal](QWidget *sobre, const QString &texto) { principal.ExibeAviso(sobre, texto); }};
    // The host's exec code goes back to the main window.
    principal.setAbreQuadro([&contexto](int numero, const QString &tipoConta, QWidget *pai) {
        TfrmExibeQuadro host(contexto, numero, tipoConta, pai);
        return host.exec();
    });
    principal.setAbreQuadroNoPeriodo([&contexto](int numero, const QString &tipoConta, const QDate &periodo, QWidget *pai) {
        TfrmExibeQuadro host(contexto, numero, tipoConta, pai);
        host.abrirNoPeriodo(periodo);
        return host.exec();
    });
    // Each step builds a fresh modal dialog on each call and reads codOper at that moment, so an
    // operator chosen since the last call is used.
    principal.setPasso(TfrmPrincipal::Passo::GerarDisquete, [&](QWidget *pai) {
        TfrmGeraArquivo geracao(dados.db(), estado.codOper(), estado.diretorioBase(), pai);
        geracao.exec();
    });
    principal.setPasso(TfrmPrincipal::Passo::Transmitir, [&](QWidget *pai) {
        TfrmAvisoTransmissao aviso(dados.db(), estado.codOper(), pai);
        aviso.exec();
    });

    principal.setPasso(TfrmPrincipal::Passo::Validacao, [&](QWidget *pai) {
        ExecutaValidacao(dados.db(), estado.codOper(), estado.operadoraDePlanos(), pai,
                                    [&principal](const QString &quadro, const QString &dePeri, QWidget *janela) {
                                        // A finding naming an openable quadro opens it at that
                                        // period through the main window; any other gets an
                                        // information box over the validation window.
                                        const auto destino = DestinoConstatacao::de(quadro, dePeri);
                                        if (destino.valido())
                                            principal.AbreQuadro(destino.numero, destino.tipoConta, destino.periodo);
                                        else
                                            MensagemDlg(QStringLiteral("Este erro não se refere a um quadro que possa ser aberto."),
                                                        TipoMensagem::Informacao, BotaoMensagem::Ok, {}, {}, janela);
                                    });
    });
    principal.setPasso(TfrmPrincipal::Passo::Analise, [&](QWidget *pai) {
        TfrmAnalise janela(dados.db(), estado.codOper(), pai);
        // A compared line opens its quadro at the quarter compared, on that line.
        janela.setAbreQuadro([&contexto, &janela](int numero, const QString &tipoConta, const QDate &trimestre,
                                                  const QString &chave) {
            // Parented on the analysis window so the quadro opens above it.
            TfrmExibeQuadro host(contexto, numero, tipoConta, &janela);
            host.abrirNaLinha(trimestre, chave);
            host.exec();
        });
        janela.exec();
    });
    principal.setPasso(TfrmPrincipal::Passo::AvisoPlanoContas, [&](QWidget *pai) {
        MostraAvisoPlanoContas(dados.db(), estado.codOper(), pai);
    });

    principal.setImportaBalancete([&](QWidget *pai) {
        TfrmImportaBalancete importa(dados.db(), estado.codOper(), pai);
        importa.exec();
    });

    // No database where Kelpa.ini points (an installed program's first start): make one or pick one.
    principal.setPrimeiroInicio([&estado](QWidget *pai) {
        TfrmPrimeiroInicio inicio(estado, CaminhosPrograma::arquivoIni(), CaminhosPrograma::home(), pai);
        // True only when the first-start dialog was accepted.
        return inicio.exec() == QDialog::Accepted;
    });

    principal.show();
    // A zero-delay shot runs iniciar once app.exec has started the loop and the window is shown; a
    // false result ends the loop, so app.exec returns 0.
    QTimer::singleShot(0, &principal, [&principal] {
        if (!principal.iniciar())
            QApplication::exit(0);
    });
    return app.exec();
}
