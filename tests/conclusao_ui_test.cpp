// From a finding to the cell that causes it, the start page's account of where the
// operator stands, the reasons of a closed sending, the manual at F1, and windows
// that come back as the user left them.

#include "demonstracoes_ui_apoio.h"

#include "apoio/Capturas.h"
#include "apoio/Modal.h"
#include "app/SituacaoOperadora.h"
#include "app/ui/AjudaJanela.h"
#include "app/ui/AtalhosJanelas.h"
#include "app/ui/GeometriaJanelas.h"
#include "app/ui/TfrmPrincipal.h"
#include "plataforma/FormatoBR.h"
#include "plataforma/TraducaoQt.h"
#include "quadros/base/Periodos.h"
#include "relatorios/ui/VisualizadorRelatorio.h"
#include "validacao/DestinoConstatacao.h"
#include "validacao/ui/ModeloConstatacoes.h"
#include "validacao/ui/TfrmValida_Dados.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTextBrowser>
#include <QTranslator>

using namespace kelpa;
using namespace kelpa::teste;
using kelpa::DestinoConstatacao;
using kelpa::ModeloConstatacoes;
using kelpa::TfrmValida_Dados;

// Each case pairs a quadro code and a period text with the expected quadro number, account type
// and quarter start. For example, "11" with "20062" gives 16, "A" and 2006-04-01, because the
// second quarter of 2006 begins in April. Both "9A" and "09-A" give 13. Codes such as "-1", "0"
// and "" give 0.
TEST(DestinoConstatacao, LeadsEachQuadroCodeToTheActionThatOpensIt)
{
    // Expected outcome for one input pair: the number, the account type (empty for quadros without
    // one) and the first day of the quarter (null when no date is expected).
    struct Caso {
        const char *quadro;
        const char *periodo;
        int numero;
        const char *tipoConta;
        QDate data;
    };
    const Caso casos[] = {
        {"11", "20062", 16, "A", QDate(2006, 4, 1)}, {"12", "20074", 16, "P", QDate(2007, 10, 1)},
        {"13", "20071", 16, "R", QDate(2007, 1, 1)}, {"08", "20063", 9, "", QDate(2006, 7, 1)},
        {"09", "20061", 11, "", QDate(2006, 1, 1)},  {"9A", "20061", 13, "", QDate(2006, 1, 1)},
        {"09-A", "20061", 13, "", QDate(2006, 1, 1)}, {"10", "20052", 10, "", QDate(2005, 4, 1)},
        {"15A", "20064", 79, "", QDate(2006, 10, 1)}, {"14", "20054", 19, "", QDate(2005, 10, 1)},
        {"01", "", 1, "", QDate()},                  {"03", "", 3, "", QDate()},
        {"04", "garbage", 4, "", QDate()},           {"04", "20065", 4, "", QDate()},
        {"-1", "", 0, "", QDate()},                  {"0", "", 0, "", QDate()},
        {"", "20061", 0, "", QDate()},
    };
    // The quadro code is streamed into every failure message so the failing case can be
    // identified.
    for (const Caso &c : casos) {
        const auto d = DestinoConstatacao::de(QLatin1String(c.quadro), QLatin1String(c.periodo));
        EXPECT_EQ(d.numero, c.numero) << c.quadro;
        EXPECT_EQ(d.tipoConta, QLatin1String(c.tipoConta)) << c.quadro;
        // The date is checked only for valid destinations. Quadro "04" keeps number 4 for
        // "garbage" and for the fifth quarter "20065", and in both cases is expected to carry a
        // null date.
        if (d.valido()) {
            EXPECT_EQ(d.periodo, c.data) << c.quadro << " " << c.periodo;
        }
    }
}

namespace {

// Fixture over QuadroTrimestralTeste. It reuses its database, operator and `escalar` query, and
// adds helpers to list quarters, unbalance one quarter and find a finding row.
class ConclusaoTeste : public QuadroTrimestralTeste
{
protected:
    // Distinct quarter start dates stored for the operator, in ascending order. Tests take
    // `first()`, `last()` or the second-to-last of this list.
    QList<QDate> trimestres() const
    {
        QList<QDate> lista;
        Consulta q(db(), QStringLiteral("SELECT DISTINCT DT_INIC_VIGN FROM QUADRORECEITASDESPESASUF WHERE CD_OPER = :C "
                                        "ORDER BY DT_INIC_VIGN"));
        q.bind(QStringLiteral(":C"), oper).executar();
        while (q.proxima())
            lista << q.data(QStringLiteral("DT_INIC_VIGN"));
        return lista;
    }
    // The asset total of `trimestre` one real above the liabilities: one error of Quadro 11.
    void desequilibrar(const QDate &trimestre, double diferenca)
    {
        // The account total is shifted by the given amount in place, so two calls with opposite
        // amounts cancel out.
        Consulta q(db(), QStringLiteral("UPDATE PLANOCONTASVALOR SET VL_CONTA_REFERENCIA = VL_CONTA_REFERENCIA + :D "
                                        "WHERE CD_OPER = :C AND CD_CONTA_REFERENCIA = '19000' AND DT_INIC_VIGN = :T"));
        q.bind(QStringLiteral(":D"), diferenca).bind(QStringLiteral(":C"), oper).bind(QStringLiteral(":T"), trimestre).executar();
        // Exactly one row must change, otherwise the operator or quarter was not found. A failed
        // assertion here ends only this helper, not the calling test.
        ASSERT_EQ(q.linhasAfetadas(), 1);
    }
    // Linear scan of the quadro column. It returns the first row whose text matches, or -1 when no
    // finding names that quadro.
    int linhaDoQuadro(ModeloConstatacoes *modelo, const QString &quadro) const
    {
        for (int i = 0; i < modelo->rowCount(); ++i)
            if (modelo->index(i, ModeloConstatacoes::ColunaQuadro).data().toString() == quadro)
                return i;
        return -1;
    }
};

} // namespace

TEST_F(ConclusaoTeste, AFindingOpensItsQuadroAtItsQuarterAndOneKeyRunsTheChecksAgain)
{
    const QList<QDate> lista = trimestres();
    ASSERT_GE(lista.size(), 2);
    // The second-to-last stored quarter is used, so the quadro has to move away from the quarter
    // it would show by default to pass.
    const QDate antigo = lista.at(lista.size() - 2); // with statements, and not the quarter a quadro opens on by itself
    const QString totalAtivo = QStringLiteral("SELECT VL_CONTA_REFERENCIA FROM PLANOCONTASVALOR WHERE CD_OPER = '%1' "
                                              "AND CD_CONTA_REFERENCIA = '19000' AND DT_INIC_VIGN = '%2'")
                                   .arg(oper, antigo.toString(Qt::ISODate));
    // The balanced value is read before the change so it can be restored exactly. If it was 1000,
    // the total becomes 1001, and the later call adds 1000 − 1001 = −1.
    const double equilibrado = escalar(totalAtivo).toDouble();
    desequilibrar(antigo, 1.0);
    // Its callback answers every call with mrOk, so no message waits on a user while this object
    // lives.
    DesvioMensagens desvio([](const DesvioMensagens::Chamada &) { return mrOk; });

    // The main window opens the quadro exactly as the program wires it.
    TfrmPrincipal principal(estado, dados);
    QString titulo;
    QString periodoMostrado;
    QString tipoAberto;
    // The callback stands in for the real opening. It builds the quadro host, opens it at the
    // requested quarter, records the title, the period combo text and the account type, and
    // returns Rejected to the main window.
    principal.setAbreQuadroNoPeriodo([&](int numero, const QString &tipoConta, const QDate &periodo, QWidget *pai) {
        TfrmExibeQuadro host(contexto, numero, tipoConta, pai);
        EXPECT_TRUE(host.abrirNoPeriodo(periodo));
        titulo = host.windowTitle();
        periodoMostrado = host.quadro()->cbxPeriodo()->currentText();
        tipoAberto = tipoConta;
        EXPECT_EQ(host.quadro()->periodoSelecionado(), periodo);
        return int(QDialog::Rejected);
    });
    TfrmValida_Dados janela(db(), oper, true);
    // Chain under test: the finding's quadro text and period go through DestinoConstatacao, then
    // into the main window's AbreQuadro, which reaches the callback above.
    janela.setAbreConstatacao([&](const QString &quadro, const QString &dePeri, QWidget *) {
        const auto destino = DestinoConstatacao::de(quadro, dePeri);
        principal.AbreQuadro(destino.numero, destino.tipoConta, destino.periodo);
    });
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));

    // The model is read only after the window is exposed, when the findings for the unbalanced
    // quarter are expected to be listed.
    ModeloConstatacoes *erros = janela.modeloErros();
    const int linha = linhaDoQuadro(erros, QStringLiteral("Quadro 11"));
    ASSERT_GE(linha, 0);
    // Both amounts the rule compared and their difference, as the accountant reads them.
    const QString ativo = erros->index(linha, ModeloConstatacoes::ColunaValorQuadro).data().toString();
    const QString passivo = erros->index(linha, ModeloConstatacoes::ColunaValorComparado).data().toString();
    EXPECT_FALSE(ativo.isEmpty());
    EXPECT_FALSE(passivo.isEmpty());
    // The +1.0 imbalance shows as "1,00", with a decimal comma and two places.
    EXPECT_EQ(erros->index(linha, ModeloConstatacoes::ColunaDiferenca).data().toString(), QStringLiteral("1,00"));
    EXPECT_EQ(erros->headerData(ModeloConstatacoes::ColunaDiferenca, Qt::Horizontal).toString(), QStringLiteral("Diferença"));
    capturar(&janela, QStringLiteral("validacao-com-valores"));

    // Focus and the current row are set first, so Return reaches the grid on the Quadro 11 row.
    janela.grdErro()->setFocus();
    janela.grdErro()->setCurrentIndex(erros->index(linha, 0));
    QTest::keyClick(janela.grdErro(), Qt::Key_Return);
    EXPECT_TRUE(janela.isVisible()); // Enter opened the finding instead of closing the window
    EXPECT_TRUE(titulo.startsWith(QStringLiteral("Quadro 11"))) << titulo.toStdString();
    EXPECT_EQ(tipoAberto, QStringLiteral("A"));
    EXPECT_EQ(periodoMostrado, Periodos::TextoTrimestre(antigo));
    // After the quadro opens, focus is expected on the revalidate button, so the next key press
    // runs the checks again.
    EXPECT_EQ(QApplication::focusWidget(), janela.btnRevalidar());

    // Fixed in the quadro; back in the window one key checks again.
    desequilibrar(antigo, equilibrado - escalar(totalAtivo).toDouble());
    // The window must be active again before F5, or the key would not reach the button.
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    QTest::keyClick(janela.btnRevalidar(), Qt::Key_F5);
    const int resta = linhaDoQuadro(janela.modeloErros(), QStringLiteral("Quadro 11"));
    // On failure, the message prints columns 0, 1 and 5 of the leftover row along with the current
    // and saved totals.
    EXPECT_EQ(resta, -1) << (resta < 0 ? std::string() : (janela.modeloErros()->index(resta, 0).data().toString() + u' '
                                                     + janela.modeloErros()->index(resta, 1).data().toString() + u' '
                                                     + janela.modeloErros()->index(resta, 5).data().toString()).toStdString())
                         << " " << escalar(totalAtivo).toDouble() << " " << equilibrado;
}

TEST_F(ConclusaoTeste, DoubleClickOpensTheFindingToo)
{
    // An imbalance of 2.5 is expected to show as "2,50".
    desequilibrar(trimestres().last(), 2.5);
    DesvioMensagens desvio([](const DesvioMensagens::Chamada &) { return mrOk; });
    QStringList abertos;
    TfrmValida_Dados janela(db(), oper, true);
    janela.setAbreConstatacao([&](const QString &quadro, const QString &dePeri, QWidget *) { abertos << quadro + u'/' + dePeri; });
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    const int linha = linhaDoQuadro(janela.modeloErros(), QStringLiteral("Quadro 11"));
    ASSERT_GE(linha, 0);
    EXPECT_EQ(janela.modeloErros()->index(linha, ModeloConstatacoes::ColunaDiferenca).data().toString(), QStringLiteral("2,50"));
    QTableView *grade = janela.grdErro();
    const QRect celula = grade->visualRect(janela.modeloErros()->index(linha, 1));
    // A single click first selects the row. The double click at the same cell centre should then
    // fire the open handler. Mouse events go to the viewport, not to the view itself.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    const QDate ultimo = trimestres().last();
    // Expected handler text is the quadro number, a slash, the year and the quarter digit. A last
    // quarter starting 2007-10-01 gives (10−1)/3+1 = 4, so "11/20074".
    EXPECT_EQ(abertos, QStringList{QStringLiteral("11/%1%2").arg(ultimo.year()).arg((ultimo.month() - 1) / 3 + 1)});
}

TEST_F(ConclusaoTeste, StartPageTellsWhereTheOperatorStandsAndClosedSendingSaysWhy)
{
    DesvioMensagens desvio([](const DesvioMensagens::Chamada &) { return mrOk; });
    TfrmPrincipal principal(estado, dados);
    // The state labels and actions are refreshed before they are read. Each later stage calls this
    // again after changing the data.
    principal.HabilitaTransmissao();
    const QList<QDate> lista = trimestres();
    const auto texto = [&](const char *nome) { return principal.findChild<QLabel *>(QLatin1String(nome))->text(); };

    ASSERT_TRUE(principal.pnlSituacao()->isVisibleTo(&principal));
    // With no validation or sending recorded yet, the panel lists the stored range and asks for
    // validation first, and transmission stays open.
    EXPECT_EQ(texto("lblTrimestres"), QStringLiteral("%1 trimestres armazenados, do %2 ao %3")
                                          .arg(lista.size())
                                          .arg(Periodos::TextoTrimestre(lista.first()), Periodos::TextoTrimestre(lista.last())));
    EXPECT_EQ(texto("lblUltimaValidacao"), QStringLiteral("nenhuma validação registrada"));
    EXPECT_EQ(texto("lblUltimoEnvio"), QStringLiteral("nenhum envio registrado"));
    EXPECT_TRUE(texto("lblProximoPasso").startsWith(QStringLiteral("Valide os dados")));
    EXPECT_TRUE(principal.acao(QStringLiteral("actTransmitir"))->isEnabled());
    EXPECT_TRUE(principal.lblSituacaoEnvio()->text().isEmpty());

    desequilibrar(lista.last(), 1.0);
    { TfrmValida_Dados janela(db(), oper, true); }
    principal.HabilitaTransmissao();
    const QString hoje = FormatoBR::data(QDate::currentDate());
    QAction *transmitir = principal.acao(QStringLiteral("actTransmitir"));
    QAction *disquete = principal.acao(QStringLiteral("actGerarDisquete"));
    EXPECT_FALSE(transmitir->isEnabled());
    EXPECT_FALSE(disquete->isEnabled());
    // The same reason is expected in the transmit tooltip (after its title), at the end of the
    // diskette tooltip, in the status tip and in the panel label.
    const QString motivo = QStringLiteral("Envio bloqueado: a validação encontrou 1 erro. Use \"Validação\" (F9) para vê-lo e corrigi-lo.");
    EXPECT_EQ(transmitir->toolTip(), QStringLiteral("Transmissão pela Internet\n") + motivo);
    EXPECT_TRUE(disquete->toolTip().endsWith(motivo));
    EXPECT_EQ(transmitir->statusTip(), motivo);
    EXPECT_EQ(principal.lblSituacaoEnvio()->text(), motivo);
    EXPECT_EQ(texto("lblUltimaValidacao"), hoje + QStringLiteral(" - 1 erro"));
    EXPECT_TRUE(texto("lblProximoPasso").startsWith(QStringLiteral("Corrija os erros")));
    principal.resize(808, 580);
    capturar(&principal, QStringLiteral("principal-situacao"));

    // Reverses the +1.0 so that the next validation finds no errors.
    desequilibrar(lista.last(), -1.0);
    { TfrmValida_Dados janela(db(), oper, true); }
    // Records a generated file for today. The last-sending label is expected to show that date
    // with the file path in parentheses.
    SituacaoOperadora(db(), oper).registrarGeracao(QDate::currentDate(), QStringLiteral("/media/pen/34567820070315.diz"));
    principal.HabilitaTransmissao();
    EXPECT_TRUE(transmitir->isEnabled());
    EXPECT_EQ(transmitir->toolTip(), QStringLiteral("Transmissão pela Internet"));
    EXPECT_TRUE(principal.lblSituacaoEnvio()->text().isEmpty());
    EXPECT_EQ(texto("lblUltimaValidacao"), hoje + QStringLiteral(" - sem erros"));
    EXPECT_EQ(texto("lblUltimoEnvio"), QStringLiteral("arquivo gerado em %1 (/media/pen/34567820070315.diz)").arg(hoje));
    EXPECT_TRUE(texto("lblProximoPasso").startsWith(QStringLiteral("Envio realizado")));
}

TEST_F(ConclusaoTeste, F1OpensTheManualAtThePageOfTheWindowAtHand)
{
    // Installs the shortcuts that this test and the Ctrl+P test send keys to.
    AtalhosJanelas::instalar();
    // Returns the first visible help window among the top-level widgets, or null when none is
    // shown.
    auto manualAberto = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *ajuda = qobject_cast<AjudaJanela *>(w); ajuda && ajuda->isVisible())
                return ajuda;
        return static_cast<AjudaJanela *>(nullptr);
    };
    TfraModeloQuadroPeriodo *quadro = nullptr;
    {
        // Number 79 is quadro 15A, as in the destination cases above, so its page is "quadro-15a".
        auto host = abrir(79, quadro);
        ASSERT_TRUE(quadro);
        QTest::keyClick(host.get(), Qt::Key_F1);
        AjudaJanela *ajuda = manualAberto();
        ASSERT_TRUE(ajuda);
        EXPECT_EQ(ajuda->paginaAtual(), QStringLiteral("quadro-15a"));
        EXPECT_TRUE(ajuda->navegador()->toPlainText().contains(QStringLiteral("Distribuição por Idade de Saldos")));
        capturar(ajuda, QStringLiteral("manual-quadro-15a"));
        ajuda->close();
    }
    DesvioMensagens desvio([](const DesvioMensagens::Chamada &) { return mrOk; });
    TfrmValida_Dados janela(db(), oper, true);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    QTest::keyClick(&janela, Qt::Key_F1);
    AjudaJanela *ajuda = manualAberto();
    ASSERT_TRUE(ajuda);
    EXPECT_EQ(ajuda->paginaAtual(), QStringLiteral("validacao"));
    ajuda->close();

    // Every page of the index exists and names its subject; the search narrows the index.
    AjudaJanela manual;
    // Each indexed page id is opened in turn, and its text must contain the title paired with it.
    for (const auto &[pagina, tituloPagina] : AjudaJanela::paginas()) {
        manual.abrir(pagina);
        EXPECT_EQ(manual.paginaAtual(), pagina);
        EXPECT_TRUE(manual.navegador()->toPlainText().contains(tituloPagina)) << pagina.toStdString();
    }
    // The search hides index entries that do not match. "envio-internet" must stay visible and
    // "quadro-5" must be hidden.
    manual.buscar(QStringLiteral("PROTOCOLO"));
    int visiveis = 0;
    for (int i = 0; i < manual.indice()->count(); ++i) {
        QListWidgetItem *item = manual.indice()->item(i);
        if (!item->isHidden())
            ++visiveis;
        if (item->data(Qt::UserRole).toString() == QLatin1String("envio-internet")) {
            EXPECT_FALSE(item->isHidden());
        }
        if (item->data(Qt::UserRole).toString() == QLatin1String("quadro-5")) {
            EXPECT_TRUE(item->isHidden());
        }
    }
    EXPECT_GT(visiveis, 0);
    manual.buscar(QStringLiteral("validacao")); // without its accent
    // The entry is looked up by its exact title and must appear exactly once.
    const auto validacao = manual.indice()->findItems(QStringLiteral("Validação e erros encontrados"), Qt::MatchExactly);
    ASSERT_EQ(validacao.size(), 1);
    EXPECT_FALSE(validacao.first()->isHidden());
}

TEST_F(ConclusaoTeste, CtrlPPrintsTheQuadroShownInAPreviewAtPageWidth)
{
    AtalhosJanelas::instalar();
    TfraModeloQuadroPeriodo *quadro = nullptr;
    // Number 78 is the quadro whose window key ends in "Quadro_15", as shown in the geometry test
    // below.
    auto host = abrir(78, quadro);
    ASSERT_TRUE(quadro);
    ASSERT_TRUE(quadro->btnImprimir()->isVisible());
    bool previa = false;
    QPrintPreviewWidget::ZoomMode modo = QPrintPreviewWidget::CustomZoom;
    QString nomeDoc;
    // Every modal opened during the key press is closed here, so the press returns. Properties are
    // read only from the report viewer.
    quandoAbrirModal([&](QWidget *janela) {
        if (auto *v = qobject_cast<VisualizadorRelatorio *>(janela)) {
            previa = true;
            modo = v->findChild<QPrintPreviewWidget *>()->zoomMode();
            nomeDoc = v->printer()->docName();
        }
        janela->close();
    });
    QTest::keyClick(host.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(previa);
    EXPECT_EQ(modo, QPrintPreviewWidget::FitToWidth);
    // The document name is checked to contain no colon.
    EXPECT_FALSE(nomeDoc.contains(u':')) << nomeDoc.toStdString();
}

TEST(GeometriaJanelas, EveryWindowComesBackWhereAndAsLargeAsItWasLeft)
{
    // The settings file lives in a temporary directory, so the user's own window file is
    // untouched.
    QTemporaryDir dir;
    GeometriaJanelas memoria(dir.filePath(QStringLiteral("janelas.ini")));
    // As an application-wide event filter, it sees the show and hide events of every widget until
    // it is removed below.
    qApp->installEventFilter(&memoria);
    {
        QDialog d;
        d.setObjectName(QStringLiteral("frmTesteGeometria"));
        d.show();
        // The geometry is set after show and before hide, so hiding must store 120,90 and 530×410.
        d.setGeometry(120, 90, 530, 410);
        d.hide();
    }
    {
        QDialog d;
        d.setObjectName(QStringLiteral("frmTesteGeometria"));
        // The fresh dialog with the same object name is resized small on purpose. Showing it must
        // bring back the stored size and position, because the key follows the object name.
        d.resize(200, 100);
        d.show();
        EXPECT_EQ(d.geometry().size(), QSize(530, 410));
        EXPECT_EQ(d.geometry().topLeft(), QPoint(120, 90));
        // The maximized state is stored on hide, and the third dialog must reopen maximized.
        d.showMaximized();
        d.hide();
    }
    {
        QDialog d;
        d.setObjectName(QStringLiteral("frmTesteGeometria"));
        d.show();
        EXPECT_TRUE(d.isMaximized());
        d.hide();
    }
    qApp->removeEventFilter(&memoria);
    // Per user, under the desktop's configuration folder; never beside the database.
    EXPECT_TRUE(GeometriaJanelas::arquivoPadrao().startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));
    EXPECT_TRUE(GeometriaJanelas::arquivoPadrao().endsWith(QStringLiteral("/janelas.ini")));
}

// Both quadros share one window class, so their keys must differ by quadro, "15" and "15A", for
// each to keep its own geometry.
TEST_F(ConclusaoTeste, EachQuadroIsRememberedOnItsOwn)
{
    TfraModeloQuadroPeriodo *quadro = nullptr;
    auto fluxo = abrir(78, quadro);
    auto idade = abrir(79, quadro);
    EXPECT_EQ(GeometriaJanelas::chave(fluxo.get()), QStringLiteral("frmExibeQuadro_Quadro_15"));
    EXPECT_EQ(GeometriaJanelas::chave(idade.get()), QStringLiteral("frmExibeQuadro_Quadro_15A"));
}

TEST(TraducaoQt, QtsOwnWindowsSpeakPortuguese)
{
    // Returns the translators that could be loaded. When the system has none, the test is skipped
    // rather than failed.
    const QList<QTranslator *> instalados = TraducaoQt::carregar();
    if (instalados.isEmpty())
        GTEST_SKIP() << "Qt's pt_BR translations are not installed (qt6-translations-l10n)";
    const QString cancelar = QCoreApplication::translate("QPlatformTheme", "Cancel");
    const QString paginaInteira = QCoreApplication::translate("QPrintPreviewDialog", "Fit width");
    // Translations are captured first and then removed and deleted. The last check confirms that
    // removal brings back the English text.
    for (QTranslator *t : instalados) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    EXPECT_EQ(cancelar, QStringLiteral("Cancelar"));
    // Only a change from the English text is required here, not a particular wording.
    EXPECT_NE(paginaInteira, QStringLiteral("Fit width"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}
