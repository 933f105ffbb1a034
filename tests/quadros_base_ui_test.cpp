// The quadro host, the period box and the main window's action rules, driven with
// real clicks and keys.

#include "apoio/BancoTemporario.h"
#include "apoio/Capturas.h"

#include "app/BaseDemonstracao.h"
#include "app/Configuracao.h"
#include "app/DtConexao.h"
#include "app/EstadoTrabalho.h"
#include "app/ServicosOperadora.h"
#include "app/banco/Consulta.h"
#include "app/ui/MensagemDlg.h"
#include "app/ui/TfrmPrincipal.h"
#include "plataforma/CaminhosPrograma.h"
#include "quadros/base/Periodos.h"
#include "quadros/base/ui/DelegadoGrade.h"
#include "quadros/base/ui/RegistroQuadros.h"
#include "quadros/base/ui/TFraNavegacaoPagControl.h"
#include "quadros/base/ui/TfraModeloQuadroPeriodo.h"
#include "quadros/base/ui/TfrmExibeQuadro.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kelpa;
using kelpa::teste::BancoTemporario;
using kelpa::teste::capturar;

namespace {

// A quarterly quadro with nothing of its own: the quarter rows only.
class QuadroTrimestralDeTeste : public TfraModeloQuadroPeriodo
{
public:
    // The frame declares quarterly periods and puts one label in the content area. It has nothing
    // else of its own.
    explicit QuadroTrimestralDeTeste(ContextoQuadro &contexto, QWidget *pai = nullptr)
        : TfraModeloQuadroPeriodo(contexto, pai)
    {
        setTitulo(QStringLiteral("Quadro de Teste"));
        setTipoPeriodo(TipoPeriodo::Trimestre);
        auto *rotulo = new QLabel(QStringLiteral("conteúdo"), areaConteudo());
        rotulo->move(10, 10);
    }
    // criticaPassa and cancelarPassa let a test make the confirm and cancel checks fail. chamadas
    // records every hook the host calls, in the order it calls them.
    bool criticaPassa = true;
    bool cancelarPassa = true;
    QStringList chamadas;

protected:
    // The query lists the operator's quarter start dates with the newest first. The tests expect
    // the newest quarter at combo index 0 because of this order.
    QList<QDate> PreparaQueryComboPeriodo() override
    {
        Consulta q(contexto().db(), QStringLiteral("SELECT DISTINCT DT_INIC_VIGN FROM QUADRORECEITASDESPESASUF "
                                                   "WHERE CD_OPER = :CDOPER ORDER BY DT_INIC_VIGN DESC"));
        q.bind(QStringLiteral(":CDOPER"), contexto().codOper());
        q.executar();
        QList<QDate> datas;
        while (q.proxima())
            datas << q.data(QStringLiteral("DT_INIC_VIGN"));
        return datas;
    }
    // The base initialisation runs first, then the working state's vigência is set to the selected
    // period. The second argument to habilitaBotoesPeriodo depends on whether the newest period is
    // selected.
    void InicializaFrame() override
    {
        TfraModeloQuadroPeriodo::InicializaFrame();
        chamadas << QStringLiteral("Inicializa");
        contexto().estado.setDtVigencia(periodoSelecionado());
        habilitaBotoesPeriodo(true, !maisRecenteSelecionado());
    }
    // A refused inclusion surfaces as an exception, not as a return value, so the host sees the
    // failure through that path.
    void IncluiPeriodoFrame() override
    {
        chamadas << QStringLiteral("Inclui");
        if (!Periodos::IncluiTrimestre(contexto().db(), contexto().codOper(), NovaData()))
            throw std::runtime_error("Não foi possível incluir o trimestre desejado.");
    }
    void ExcluiPeriodoFrame() override
    {
        chamadas << QStringLiteral("Exclui");
        Periodos::ExcluiTrimestre(contexto().db(), contexto().codOper(), periodoSelecionado()).exigir();
    }
    void FinalizaFrame() override { chamadas << QStringLiteral("Finaliza"); }
    void EditaPeriodoFrame() override { chamadas << QStringLiteral("Edita"); }
    void CopiaPeriodoFrame() override { chamadas << QStringLiteral("Copia"); }
    void AlteraPeriodoFrame() override { chamadas << QStringLiteral("Altera"); }
    void CancelaOperacaoFrame() override { chamadas << QStringLiteral("Cancela"); }
    void HabilitaPeriodoFrame(bool) override {}
    bool CriticaDados() override { return criticaPassa; }
    bool CriticaCancelar() override { return cancelarPassa; }
};

// SetUp registers a factory under number 90. The factory keeps the frame it builds in quadro, so
// tests can reach its widgets. The configuration is read a second time after the ini file is
// created and aimed at the temporary database, and Conecta runs only after that.
class HostTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegistroQuadros::registrar(90, [this](ContextoQuadro &c, const QString &, QWidget *pai) {
            quadro = new QuadroTrimestralDeTeste(c, pai);
            return quadro;
        });
        estado.setCodOper(QStringLiteral("345678"));
        // This registration date decides the first quarter offered: 10/05/2006 falls in the 2nd
        // quarter of 2006.
        banco.sql(QStringLiteral("INSERT INTO CADASTRO (CD_OPER, DT_INIC_VIGN, ID_PSOA) VALUES ('345678', '2006-05-10', 0)"));
        estado.configuracao().LeConfiguracao(ini());
        Configuracao::garantirArquivo(ini(), banco.diretorio());
        banco.apontarIni(ini());
        estado.configuracao().LeConfiguracao(ini());
        dados.Conecta();
        estado.setCodOper(QStringLiteral("345678"));
    }
    QString ini() const { return home.filePath(QStringLiteral("Kelpa.ini")); }

    QTemporaryDir home;
    BancoTemporario banco;
    EstadoTrabalho estado;
    // Members are initialised in declaration order. dados needs estado, and contexto needs both,
    // so they must stay declared after them.
    DtConexao dados{estado};
    ContextoQuadro contexto{estado, dados, {}};
    QuadroTrimestralDeTeste *quadro = nullptr;
};

} // namespace

// Every question is answered yes, and its text is recorded so the exact prompts can be checked.
TEST_F(HostTeste, CreatesQuartersAfterAskingAndListsThemNewestFirst)
{
    QStringList perguntas;
    DesvioMensagens mensagens([&perguntas](const DesvioMensagens::Chamada &c) {
        perguntas << c.texto;
        return mrSim;
    });
    TfrmExibeQuadro host(contexto, 90);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    ASSERT_NE(quadro, nullptr);
    EXPECT_EQ(quadro->cbxPeriodo()->count(), 0);

    // No quarter yet: the first one follows the registration (10/05/2006 -> 2nd quarter of 2006).
    QTest::mouseClick(quadro->btnIncluiPeriodo(), Qt::LeftButton);
    QTest::mouseClick(quadro->btnIncluiPeriodo(), Qt::LeftButton);
    QTest::mouseClick(quadro->btnIncluiPeriodo(), Qt::LeftButton);
    EXPECT_EQ(perguntas, QStringList({QStringLiteral("Incluir 2º Trimestre de 2006 ?"), QStringLiteral("Incluir 3º Trimestre de 2006 ?"), QStringLiteral("Incluir 4º Trimestre de 2006 ?")}));
    ASSERT_EQ(quadro->cbxPeriodo()->count(), 3);
    EXPECT_EQ(quadro->cbxPeriodo()->itemText(0), QStringLiteral("4º Trimestre de 2006"));
    EXPECT_EQ(quadro->cbxPeriodo()->currentIndex(), 0);
    // The 4th quarter of 2006 starts on 2006-10-01. Selecting it also publishes its label through
    // the working state.
    EXPECT_EQ(estado.dtVigencia(), QDate(2006, 10, 1));
    EXPECT_EQ(estado.periodoSelecionado(), QStringLiteral("4º Trimestre de 2006"));
    EXPECT_TRUE(quadro->btnExcluiPeriodo()->isEnabled());
    EXPECT_EQ(quadro->gbxPeriodo()->title(), QStringLiteral("Trimestre:"));
    capturar(&host, QStringLiteral("host-quadro-trimestral"));

    // An older quarter: delete disabled, edit asks first.
    quadro->cbxPeriodo()->setCurrentIndex(2);
    emit quadro->cbxPeriodo()->activated(2);
    // Index 2 is the oldest entry, the 2nd quarter, which starts on 2006-04-01.
    EXPECT_EQ(estado.dtVigencia(), QDate(2006, 4, 1));
    EXPECT_FALSE(quadro->btnExcluiPeriodo()->isEnabled());
    EXPECT_TRUE(quadro->btnEditaPeriodo()->isEnabled());
    QTest::mouseClick(quadro->btnEditaPeriodo(), Qt::LeftButton);
    EXPECT_EQ(perguntas.last(), QStringLiteral("Deseja alterar os dados do quadro ?"));
    EXPECT_TRUE(quadro->chamadas.contains(QStringLiteral("Edita")));
    // Even a forced click never deletes an older quarter.
    quadro->btnExcluiPeriodoClick();
    EXPECT_EQ(quadro->cbxPeriodo()->count(), 3);
}

// Two quarters are inserted straight into the database before the host opens. The answer starts as
// no, so both include and delete must leave them as they are.
TEST_F(HostTeste, AnsweringNoChangesNothingAndDeleteTakesOnlyTheNewest)
{
    int resposta = mrNao;
    DesvioMensagens mensagens([&resposta](const auto &) { return resposta; });
    ASSERT_TRUE(Periodos::IncluiTrimestre(banco.db(), QStringLiteral("345678"), QDate(2006, 4, 1)));
    ASSERT_TRUE(Periodos::IncluiTrimestre(banco.db(), QStringLiteral("345678"), QDate(2006, 7, 1)));
    TfrmExibeQuadro host(contexto, 90);
    QTest::mouseClick(quadro->btnIncluiPeriodo(), Qt::LeftButton);
    EXPECT_EQ(quadro->cbxPeriodo()->count(), 2);
    QTest::mouseClick(quadro->btnExcluiPeriodo(), Qt::LeftButton);
    EXPECT_EQ(quadro->cbxPeriodo()->count(), 2);

    resposta = mrSim;
    // With yes, delete removes the newest quarter (3rd of 2006) and leaves the 2nd.
    QTest::mouseClick(quadro->btnExcluiPeriodo(), Qt::LeftButton);
    ASSERT_EQ(quadro->cbxPeriodo()->count(), 1);
    EXPECT_EQ(quadro->cbxPeriodo()->itemText(0), QStringLiteral("2º Trimestre de 2006"));
    EXPECT_EQ(mensagens.chamadas().last().texto,
              QStringLiteral("Deseja excluir o último período de dados do quadro?\rTODOS OS DADOS SERÃO EXCLUÍDOS!"));
    // A single period cannot be deleted.
    EXPECT_FALSE(quadro->btnExcluiPeriodo()->isEnabled());
}

// Each way out is tried while its check fails: confirm while CriticaDados fails, then Esc, close
// and the undo button while CriticaCancelar fails. The window must stay open every time, and only
// a passing check lets it close.
TEST_F(HostTeste, ConfirmCancelEscAndClosingGoThroughTheQuadrosChecks)
{
    ASSERT_TRUE(Periodos::IncluiTrimestre(banco.db(), QStringLiteral("345678"), QDate(2006, 4, 1)));
    {
        TfrmExibeQuadro host(contexto, 90);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        quadro->criticaPassa = false;
        QTest::mouseClick(quadro->btnConfirmar(), Qt::LeftButton);
        EXPECT_TRUE(host.isVisible());
        quadro->cancelarPassa = false;
        QTest::keyClick(&host, Qt::Key_Escape);
        EXPECT_TRUE(host.isVisible());
        host.close();
        EXPECT_TRUE(host.isVisible());
        QTest::mouseClick(quadro->btnDesfaz(), Qt::LeftButton);
        EXPECT_TRUE(host.isVisible());

        quadro->cancelarPassa = true;
        QTest::keyClick(&host, Qt::Key_Escape);
        EXPECT_FALSE(host.isVisible());
        // Esc with a passing cancel check rejects the dialog and calls CancelaOperacaoFrame.
        EXPECT_EQ(host.result(), QDialog::Rejected);
        EXPECT_TRUE(quadro->chamadas.contains(QStringLiteral("Cancela")));
    }
    {
        // A new host builds a new frame through the registered factory, so quadro now points to a
        // frame with both checks passing again.
        TfrmExibeQuadro host(contexto, 90);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        QTest::mouseClick(quadro->btnConfirmar(), Qt::LeftButton);
        EXPECT_FALSE(host.isVisible());
        EXPECT_EQ(host.result(), QDialog::Accepted);
        // Finaliza is the last hook called on a successful confirm.
        EXPECT_EQ(quadro->chamadas.last(), QStringLiteral("Finaliza"));
    }
}

// No factory is registered under 17. The host therefore has no frame, shows one message, and exec
// returns Rejected.
TEST_F(HostTeste, AQuadroNotBuiltYetSaysSoInsteadOfOpening)
{
    DesvioMensagens mensagens([](const auto &) { return mrOk; });
    // No quadro has the number 17.
    TfrmExibeQuadro host(contexto, 17);
    EXPECT_EQ(host.quadro(), nullptr);
    EXPECT_EQ(host.exec(), QDialog::Rejected);
    ASSERT_EQ(mensagens.chamadas().size(), 1);
    EXPECT_EQ(mensagens.chamadas().first().texto, RegistroQuadros::mensagemIndisponivel());
}

// Back starts disabled even before any tab widget is attached. Clicks at either end leave the
// current page where it is.
TEST(NavegacaoPaginas, NeverStepsTheWrongWay)
{
    QTabWidget paginas;
    for (int i = 0; i < 3; ++i)
        paginas.addTab(new QWidget, QStringLiteral("Página %1").arg(i + 1));
    TFraNavegacaoPagControl navegacao;
    EXPECT_FALSE(navegacao.BtVoltar()->isEnabled());
    navegacao.setPaginaControlada(&paginas);
    EXPECT_FALSE(navegacao.BtVoltar()->isEnabled());
    EXPECT_TRUE(navegacao.BtAvancar()->isEnabled());
    navegacao.BtVoltarClick(); // at the first page: stays
    EXPECT_EQ(paginas.currentIndex(), 0);
    navegacao.BtAvancarClick();
    navegacao.BtAvancarClick();
    EXPECT_EQ(paginas.currentIndex(), 2);
    EXPECT_FALSE(navegacao.BtAvancar()->isEnabled());
    navegacao.BtAvancarClick(); // at the last page: stays, never goes back
    EXPECT_EQ(paginas.currentIndex(), 2);
    navegacao.BtVoltarClick();
    EXPECT_EQ(paginas.currentIndex(), 1);
    EXPECT_TRUE(navegacao.BtAvancar()->isEnabled());
}

// Row 0 is white and row 1 is a light blue. Text is black for states T and A, and blue for N and
// for an empty state.
TEST(DelegadoGrade, RowColours)
{
    EXPECT_EQ(DelegadoGrade::fundoDaLinha(0), QColor(Qt::white));
    EXPECT_EQ(DelegadoGrade::fundoDaLinha(1), QColor(242, 252, 255));
    EXPECT_EQ(DelegadoGrade::textoDoEstado(QStringLiteral("T")), QColor(Qt::black));
    EXPECT_EQ(DelegadoGrade::textoDoEstado(QStringLiteral("A")), QColor(Qt::black));
    EXPECT_EQ(DelegadoGrade::textoDoEstado(QStringLiteral("N")), QColor(0, 0, 255));
    EXPECT_EQ(DelegadoGrade::textoDoEstado(QString()), QColor(0, 0, 255));
}

namespace {

// The demonstration database is created, and its operator is written into the ini file so the main
// window starts with it.
class JanelaPrincipalTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CaminhosPrograma::definirHome(home.path());
        BaseDemonstracao::criar(banco.db());
        Configuracao::garantirArquivo(ini(), banco.diretorio());
        banco.apontarIni(ini());
        Configuracao::gravar(ini(), QStringLiteral("Operadora"), BaseDemonstracao::codigoOperadora());
    }
    // Home is reset so nothing goes on using the temporary directory, which is removed with the
    // fixture.
    void TearDown() override { CaminhosPrograma::definirHome({}); }
    QString ini() const { return home.filePath(QStringLiteral("Kelpa.ini")); }

    QTemporaryDir home;
    BancoTemporario banco;
    EstadoTrabalho estado;
    DtConexao dados{estado};
};

} // namespace

TEST_F(JanelaPrincipalTeste, ActionsFollowTheOpenQuadro)
{
    TfrmPrincipal principal(estado, dados);
    ASSERT_TRUE(principal.iniciar());
    // The check uses the quadro with tag 16 and kind "P". Of the actions checked, only
    // actBalancoPassivo stays enabled.
    principal.HabilitaAcoes(16, QStringLiteral("P"));
    EXPECT_FALSE(principal.acao(QStringLiteral("actBalancoAtivo"))->isEnabled());
    EXPECT_TRUE(principal.acao(QStringLiteral("actBalancoPassivo"))->isEnabled());
    EXPECT_FALSE(principal.acao(QStringLiteral("actResultadoPeriodo"))->isEnabled());
    EXPECT_FALSE(principal.acao(QStringLiteral("actCadastro"))->isEnabled());

    // Tag 0 with no kind enables every action except the two sending ones. Those two follow the
    // findings, as the checks below show.
    principal.HabilitaAcoes(0);
    for (QAction *a : principal.acoes()) {
        if (a->objectName() != QLatin1String("actTransmitir") && a->objectName() != QLatin1String("actGerarDisquete")) {
            EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
        }
    }
    // Help has no content: never enabled.
    EXPECT_FALSE(principal.acao(QStringLiteral("actAjuda100"))->isEnabled());
    // No findings: sending is open.
    EXPECT_TRUE(principal.acao(QStringLiteral("actTransmitir"))->isEnabled());
    EXPECT_TRUE(principal.acao(QStringLiteral("actGerarDisquete"))->isEnabled());

    // A blocking finding closes it.
    banco.sql(QStringLiteral("INSERT INTO VALIDACAO (CD_OPER, NR_VLDC_SEQL, TP_VLDC, DE_PERI) VALUES ('345678', 1, '1', '20071')"));
    principal.HabilitaAcoes(0);
    EXPECT_FALSE(principal.acao(QStringLiteral("actTransmitir"))->isEnabled());
}

TEST_F(JanelaPrincipalTeste, AnUpgradedDatabaseClosesSendingUntilTheNextRefresh)
{
    TfrmPrincipal principal(estado, dados);
    ASSERT_TRUE(principal.iniciar());
    // An updated database closes both sending actions through HabilitaTransmissao. The next
    // HabilitaAcoes(0) opens sending again.
    estado.setBaseAtualizada(true);
    principal.HabilitaTransmissao();
    EXPECT_FALSE(principal.acao(QStringLiteral("actTransmitir"))->isEnabled());
    EXPECT_FALSE(principal.acao(QStringLiteral("actGerarDisquete"))->isEnabled());
    principal.HabilitaAcoes(0);
    EXPECT_TRUE(principal.acao(QStringLiteral("actTransmitir"))->isEnabled());
}

TEST_F(JanelaPrincipalTeste, OnlyQuadro1OpensBeforeTheRegistrationIsComplete)
{
    TfrmPrincipal principal(estado, dados);
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    ASSERT_TRUE(principal.iniciar());
    QList<int> abertos;
    // The opener is replaced with a recorder that returns Rejected, so no real quadro dialog is
    // shown. abertos lists the quadro numbers that were let through.
    principal.setAbreQuadro([&abertos](int numero, const QString &, QWidget *) {
        abertos << numero;
        return int(QDialog::Rejected);
    });
    DesvioMensagens mensagens([](const auto &) { return mrOk; });
    principal.acao(QStringLiteral("actDadosBasicos"))->trigger();
    EXPECT_TRUE(abertos.isEmpty());
    ASSERT_EQ(mensagens.chamadas().size(), 1);
    // The refusal is a single error message titled "Informação", and no quadro is opened.
    EXPECT_EQ(mensagens.chamadas().first().texto, QStringLiteral("Quadro não disponível. Preencha todos os dados do\rQuadro 1: Cadastro."));
    EXPECT_EQ(mensagens.chamadas().first().tipo, TipoMensagem::Erro);
    EXPECT_EQ(mensagens.chamadas().first().titulo, QStringLiteral("Informação"));

    principal.acao(QStringLiteral("actCadastro"))->trigger();
    EXPECT_EQ(abertos, QList<int>({1}));
    capturar(&principal, QStringLiteral("principal-completa"));
    principal.barraNavegacao()->setCurrentIndex(2);
    capturar(&principal, QStringLiteral("principal-demonstracoes"));
}

// The notice is made a child of the quadro widget, so it covers the quadro. Passing nullptr
// removes it.
TEST_F(JanelaPrincipalTeste, TheBigNoticeCoversTheQuadro)
{
    TfrmPrincipal principal(estado, dados);
    QWidget quadro;
    quadro.resize(400, 300);
    principal.ExibeAviso(&quadro, ServicosOperadora::MensagemDispensa(QStringLiteral("ADMIN")));
    ASSERT_NE(principal.avisoQuadro(), nullptr);
    EXPECT_EQ(principal.avisoQuadro()->parentWidget(), &quadro);
    EXPECT_EQ(principal.avisoQuadro()->text(), QStringLiteral("As Administradoras de Planos estão\ndispensadas de preencher este quadro."));
    quadro.show();
    capturar(&quadro, QStringLiteral("aviso-quadro"));
    principal.ExibeAviso(nullptr, {});
    // avisoQuadro() is checked only after the event loop has run once.
    QApplication::processEvents();
    EXPECT_EQ(principal.avisoQuadro(), nullptr);
}
