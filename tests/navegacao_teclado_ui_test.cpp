// The keyboard flows as the eye reads: Tab through Quadro 1 and the person dialog in
// visual order, Enter moving on past the "..." buttons, Enter pressing a focused
// button, and Tab in a grid going cell by cell with the digits typed.

#include "cadastro_ui_apoio.h"
#include "demonstracoes_ui_apoio.h"

#include "app/ui/MensagemDlg.h"
#include "quadros/base/ui/TfrmExibeQuadro.h"
#include "quadros/cadastro/ui/TFrameCadComplemento.h"
#include "quadros/cadastro/ui/TfrmCadastroPessoa.h"
#include "quadros/demonstracoes/ui/GradeValores.h"
#include "quadros/receitas_despesas/ReceitasSus.h"
#include "quadros/receitas_despesas/ResumoEventosLiquidos.h"
#include "quadros/receitas_despesas/ui/ModeloValoresCabecalho.h"
#include "quadros/receitas_despesas/ui/TfraQuadroCabecalhoTrimestre.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kelpa;
using namespace kelpa::teste;

namespace {

// The widgets the focus visits from `inicio`, pressing `tecla` `vezes` times.
QList<QWidget *> caminho(QWidget *inicio, Qt::Key tecla, int vezes)
{
    // The path starts from where Qt put the focus, not from `inicio` itself, so a widget that
    // refuses focus shows up as a different first entry.
    inicio->setFocus();
    QList<QWidget *> visitados{QApplication::focusWidget()};
    for (int i = 0; i < vezes; ++i) {
        // Each key goes to whatever widget holds the focus at that moment, so the list has vezes +
        // 1 entries (40 Tabs give 41). A widget passed twice appears twice, and indexOf finds its
        // first visit.
        QTest::keyClick(QApplication::focusWidget(), tecla);
        visitados << QApplication::focusWidget();
    }
    return visitados;
}

// qobject_cast gives null for a null pointer or for anything that is not a QToolButton, so only a
// tool button whose text is exactly "..." counts.
bool botaoReticencias(const QWidget *w)
{
    const auto *b = qobject_cast<const QToolButton *>(w);
    return b && b->text() == QStringLiteral("...");
}

// Turns a path into object names for the failure messages; an empty focus shows as "<nenhum>", so
// the joined text keeps one entry per position.
QStringList nomes(const QList<QWidget *> &widgets)
{
    QStringList r;
    for (const QWidget *w : widgets)
        r << (w ? w->objectName() : QStringLiteral("<nenhum>"));
    return r;
}

using NavegacaoQuadro1 = CadastroUiDemonstracaoTeste;

} // namespace

// Only relative positions are checked, so extra stops between the listed widgets do not fail the
// test. A widget Tab never reached has position -1 and fails any check where it must come later.
TEST_F(NavegacaoQuadro1, TabFollowsTheQuadroAsItIsReadAndEnterSkipsTheDotButtons)
{
    DesvioMensagens mensagens([](const auto &) { return mrOk; });
    TfrmExibeQuadro host(contexto, 1);
    auto *quadro = abre<TFrameCadComplemento>(host);
    ASSERT_NE(quadro, nullptr);
    ASSERT_TRUE(quadro->editando());

    const QList<QWidget *> tab = caminho(quadro->edtNomeFantasia(), Qt::Key_Tab, 40);
    const auto posicao = [&tab](QWidget *w) { return tab.indexOf(w); };
    const QString percorrido = nomes(tab).join(QStringLiteral(" > "));
    // Without this stop, a missing cmbSegmento at -1 would pass the next-but-one check against
    // logradouro by accident.
    ASSERT_GE(posicao(quadro->cmbSegmento()), 0) << percorrido.toStdString();
    EXPECT_LT(posicao(quadro->edtNomeFantasia()), posicao(quadro->cmbSegmento()));
    EXPECT_LT(posicao(quadro->cmbSegmento()), posicao(quadro->matriz().logradouro)) << percorrido.toStdString();
    EXPECT_LT(posicao(quadro->matriz().cep), posicao(quadro->grdTelefones())) << percorrido.toStdString();
    EXPECT_LT(posicao(quadro->grdTelefones()), posicao(quadro->edtFax())) << percorrido.toStdString();
    EXPECT_LT(posicao(quadro->edtFax()), posicao(quadro->edtEmailOperadora())) << percorrido.toStdString();
    EXPECT_LT(posicao(quadro->edtEmailOperadora()), posicao(quadro->correspondencia().logradouro)) << percorrido.toStdString();
    EXPECT_LT(posicao(quadro->correspondencia().logradouro), posicao(quadro->correspondencia().cep));
    // Confirm is still disabled (nothing changed): Tab goes on to Cancel.
    EXPECT_LT(posicao(quadro->correspondencia().cep), posicao(quadro->btnDesfaz())) << percorrido.toStdString();
    // Tab still visits the "..." button of an address (it is pressed from the keyboard too).
    EXPECT_GE(posicao(quadro->matriz().btnMunicipio), 0);

    // Enter moves on from box to box and never stops on a "..." button.
    const QList<QWidget *> enter = caminho(quadro->matriz().logradouro, Qt::Key_Return, 8);
    for (QWidget *w : enter)
        EXPECT_FALSE(botaoReticencias(w)) << nomes(enter).join(QStringLiteral(" > ")).toStdString();
    EXPECT_TRUE(enter.contains(quadro->matriz().cep)) << nomes(enter).join(QStringLiteral(" > ")).toStdString();
    // The DesvioMensagens set up at the start answers Ok to any message box; an empty list of
    // calls means walking the boxes raised none.
    EXPECT_TRUE(mensagens.chamadas().isEmpty());
}

TEST_F(CadastroUiTeste, ThePersonDialogIsTabbedInVisualOrderAndEnterPressesAFocusedButton)
{
    DesvioMensagens mensagens([](const auto &) { return mrOk; });
    TfrmCadastroPessoa dialogo(dados.db(), kOper);
    dialogo.setDisposicao(TfrmCadastroPessoa::ListaGenerica);
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));

    // Twenty-two Tabs for the fourteen expected widgets leave room for stops in between, since
    // only increasing order is required.
    const QList<QWidget *> tab = caminho(dialogo.edtRzSocial(), Qt::Key_Tab, 22);
    const QString percorrido = nomes(tab).join(QStringLiteral(" > "));
    const QList<QWidget *> esperados{dialogo.edtRzSocial(), dialogo.edtCPF_CNPJ(),  dialogo.edtSegundoNome(),
                                     dialogo.dtNascimento(), dialogo.edtLogradouro(), dialogo.edtNumero(),
                                     dialogo.edtComplemento(), dialogo.edtBairro(),  dialogo.edtCEP(),
                                     dialogo.edtEmail(),     dialogo.grdTelefones(),  dialogo.edtFaxCodigo(),
                                     dialogo.edtFax(),       dialogo.btnConfirmar()};
    // Starting below zero lets the first widget sit at index 0. A widget missing from the path
    // gives -1, which fails once any widget before it was found.
    int anterior = -1;
    for (QWidget *w : esperados) {
        const int aqui = static_cast<int>(tab.indexOf(w));
        EXPECT_GT(aqui, anterior) << w->objectName().toStdString() << " em " << percorrido.toStdString();
        anterior = aqui;
    }

    // Enter from the e-mail goes on to the next box, never to a "..." button.
    const QList<QWidget *> enter = caminho(dialogo.edtBairro(), Qt::Key_Return, 3);
    for (QWidget *w : enter)
        EXPECT_FALSE(botaoReticencias(w)) << nomes(enter).join(QStringLiteral(" > ")).toStdString();

    // A button reached with Tab is pressed with Enter.
    dialogo.btnDesfaz()->setFocus();
    QTest::keyClick(dialogo.btnDesfaz(), Qt::Key_Return);
    // Enter on the focused Cancel button closes the dialog, which then reports Rejected rather
    // than Accepted.
    EXPECT_FALSE(dialogo.isVisible());
    EXPECT_EQ(dialogo.result(), QDialog::Rejected);
}

namespace {
using TabulacaoGrade = QuadroEconomicoTeste;
} // namespace

TEST_F(TabulacaoGrade, TabInQuadro9AsGridKeepsTheDigitsAndGoesToTheNextCell)
{
    auto host = std::make_unique<TfrmExibeQuadro>(contexto, 13);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    host->activateWindow();
    QApplication::setActiveWindow(host.get());
    // The cast gives null if quadro 13 is not shown in this frame type; the ASSERT stops the test
    // there instead of crashing on grade().
    auto *quadro = qobject_cast<TfraQuadroCabecalhoTrimestre *>(host->quadro());
    ASSERT_NE(quadro, nullptr);
    GradeValores *grade = quadro->grade();
    const QModelIndex primeiro = quadro->modelo()->indiceDoCampo(ResumoEventosLiquidos::HospitalarPropria);
    QLineEdit *editor = digitar(grade, primeiro, QStringLiteral("25.000"));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Tab);
    // Tab commits the edit. The typed "25.000", with the dot grouping thousands, comes back with
    // two decimals after a comma.
    EXPECT_EQ(texto(primeiro), QStringLiteral("25.000,00"));
    // The current cell moves from the first field to the HospitalarTotal field; the digits were
    // kept on the way.
    EXPECT_EQ(grade->currentIndex(), quadro->modelo()->indiceDoCampo(ResumoEventosLiquidos::HospitalarTotal));
    // The focus may rest on a cell editor inside the grid rather than on the grid itself, so a
    // descendant of the grid also counts.
    EXPECT_TRUE(grade->hasFocus() || grade->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(TabulacaoGrade, Quadro8AKeepsTheFirstKeystrokesTypedWhenItOpens)
{
    auto host = std::make_unique<TfrmExibeQuadro>(contexto, 15);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    host->activateWindow();
    QApplication::setActiveWindow(host.get());
    // The short wait runs pending events, so the typing starts after the window has placed its
    // initial focus.
    QTest::qWait(20);
    auto *quadro = qobject_cast<TfraQuadroCabecalhoTrimestre *>(host->quadro());
    ASSERT_NE(quadro, nullptr);
    // The user starts typing at once, wherever the window put the focus.
    for (const QChar c : QStringLiteral("1234"))
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    // Enter commits whatever was typed. "1.234,00" in ReceitasDoSus shows that all four first
    // keystrokes reached that field and none was lost while the window opened.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(texto(quadro->modelo()->indiceDoCampo(ReceitasSus::ReceitasDoSus)), QStringLiteral("1.234,00"));
}
