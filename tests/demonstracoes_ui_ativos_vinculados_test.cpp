// Quadro 14A in its host on the demo operator (a security at CETIP and the hospital
// building linked in both quarters), driven with clicks and keys: the list and its
// detail box, the dialog's custody rules, registering an asset from the dialog, the
// older quarter opened for changes, failures that keep the dialog open, the quarters
// and operators the quadro does not apply to, and the printed quadro.

#include "apoio/Capturas.h"
#include "apoio/Modal.h"
#include "apoio/TextoPdf.h"
#include "cadastro_ui_apoio.h"
#include "demonstracoes_ui_apoio.h"

#include "app/ServicosOperadora.h"
#include "quadros/cadastro/ui/PainelDetalhe.h"
#include "quadros/cadastro/ui/TfrmAtivos.h"
#include "quadros/demonstracoes/AtivosVinculados.h"
#include "quadros/demonstracoes/ui/ModeloAtivosVinculados.h"
#include "quadros/demonstracoes/ui/TfrmCadastroAtivos.h"
#include "quadros/demonstracoes/ui/TfrmGridAtivosVinculados.h"
#include "quadros/demonstracoes/ui/TfraImpressaoTrimestre.h"
#include "relatorios/ImpressaoSelecionada.h"
#include "relatorios/ui/VisualizadorRelatorio.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableView>

using namespace kelpa;
using namespace kelpa::teste;

namespace {

// A Qt Test fixture on QuadroTrimestralTeste and nine tests that drive Quadro 14A through its real
// widgets: clicks go to the grid viewport and dialog buttons, combo boxes are changed and then
// their activated signal is emitted, and effects are checked in the grid model and in direct SQL
// on ATIVOS_VINCULADOS. Dialogs are answered by handlers registered with quandoAbrir before the
// click that opens them, and message boxes by a DesvioMensagens that records every call and
// returns a fixed answer. The helpers read a grid row, click one, pick a combo item, list combo
// items and fetch one stored link as text.
class AtivosVinculadosUi : public QuadroTrimestralTeste
{
protected:
    // Reads the display text of every model column, the hidden RedePropria column included, so a
    // row is compared as a whole.
    static QStringList linhaDaGrade(const TfrmGridAtivosVinculados *quadro, int linha)
    {
        QStringList r;
        for (int c = 0; c < ModeloAtivosVinculados::Colunas; ++c)
            r << texto(quadro->modelo()->index(linha, c));
        return r;
    }
    // Clicks the centre of the Codigo cell on the viewport, so the selection changes the way a
    // user's click would and the detail box and buttons follow it.
    static void clicaLinha(TfrmGridAtivosVinculados *quadro, int linha)
    {
        QTableView *grade = quadro->grade();
        const QRect celula = grade->visualRect(quadro->modelo()->index(linha, ModeloAtivosVinculados::Codigo));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    }
    // QComboBox::setCurrentIndex does not emit activated, which the forms react to, so the signal
    // is emitted by hand after the index changes. The ASSERT returns only from this helper, so the
    // test itself carries on.
    static void escolhe(QComboBox *caixa, const QString &texto)
    {
        const int i = caixa->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        caixa->setCurrentIndex(i);
        emit caixa->activated(i);
    }
    static QStringList itens(const QComboBox *caixa)
    {
        QStringList r;
        for (int i = 0; i < caixa->count(); ++i)
            r << caixa->itemText(i);
        return r;
    }
    // Returns one link as "quantity|unit price|book value|flag", with an empty field where the
    // column is NULL. The left joins with COALESCE find the asset by its security code in ATIVOS
    // or by its registry code in IMOVEIS, so one helper covers both custody kinds. The default is
    // the 2007-01-01 quarter.
    QString vinculo(const QString &codigoAtivo, const char *trimestre = "2007-01-01") const
    {
        return escalar(QStringLiteral("SELECT COALESCE(V.QT_ATIVO, '') || '|' || COALESCE(V.VL_PU, '') || '|' || COALESCE(V.VL_CONTAB, '') "
                                      "|| '|' || V.LG_ALTR_TRAM FROM ATIVOS_VINCULADOS V "
                                      "LEFT JOIN ATIVOS A ON A.CD_OPER = V.CD_OPER AND A.CD_SEQ_ATIVO = V.CD_SEQ_ATIVO "
                                      "LEFT JOIN IMOVEIS I ON I.CD_OPER = V.CD_OPER AND I.CD_SEQ_ATIVO = V.CD_SEQ_ATIVO "
                                      "WHERE V.CD_OPER = '345678' AND V.DT_INIC_VIGN = '%1' AND COALESCE(A.CD_ATIVO, I.CD_RGI) = '%2'")
                           .arg(QLatin1String(trimestre), codigoAtivo))
            .toString();
    }
};

} // namespace

TEST_F(AtivosVinculadosUi, TheNewestQuarterListsItsLinksAndTheDetailBoxNamesTheOwnNetwork)
{
    TfrmGridAtivosVinculados *quadro = nullptr;
    auto host = abrir(24, quadro);
    ASSERT_NE(quadro, nullptr);
    // Checks the model's consistency for as long as the test runs and aborts the test on the first
    // violation.
    QAbstractItemModelTester verificador(quadro->modelo(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(quadro->titulo(), QStringLiteral("Quadro 14A: Ativos Vinculados"));
    EXPECT_EQ(quadro->cbxPeriodo()->currentText(), QStringLiteral("1º Trimestre de 2007"));
    EXPECT_TRUE(quadro->btnImprimir()->isVisible());
    // No notice has been raised, or the last one was cleared.
    EXPECT_TRUE(avisos.isEmpty() || avisos.last().isEmpty());
    QStringList titulos;
    for (int c = 0; c < ModeloAtivosVinculados::Colunas; ++c)
        titulos << quadro->modelo()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, QStringList({QStringLiteral("Custódia"), QStringLiteral("Código"), QStringLiteral("Qtde."), QStringLiteral("Preço Unitário"), QStringLiteral("Valor Contábil"), QStringLiteral("R.Própria")}));
    // The R.Própria column exists in the model but is hidden in the grid. For the current row it
    // shows through lblRedePropria instead.
    EXPECT_TRUE(quadro->grade()->isColumnHidden(ModeloAtivosVinculados::RedePropria));

    // The quarter's placeholder is never listed.
    ASSERT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM ATIVOS_VINCULADOS WHERE DT_INIC_VIGN = '2007-01-01' "
                                     "AND CD_SEQ_ATIVO = '9999999999'")).toInt(), 1);
    // Two rows, though the quarter holds three links: the placeholder checked just above is the
    // one left out.
    ASSERT_EQ(quadro->modelo()->rowCount(), 2);
    EXPECT_EQ(linhaDaGrade(quadro, 0), QStringList({QStringLiteral("CETIP"), QStringLiteral("LH BANCO ALFA 2009"), QStringLiteral("2.000"), QStringLiteral("968,44"), QStringLiteral("1.936.882,00"), QStringLiteral("- - -")}));
    // The property row has no quantity, and its hidden column reads "Sim" where the security row
    // reads "- - -".
    EXPECT_EQ(linhaDaGrade(quadro, 1), QStringList({QStringLiteral("RGI"), QStringLiteral("48213"), QString(), QStringLiteral("846.250,00"), QStringLiteral("846.250,00"), QStringLiteral("Sim")}));

    // On loading, the first row is current and fills the detail box.
    EXPECT_EQ(quadro->linhaAtual(), 0);
    EXPECT_EQ(quadro->detalhe()->valor(QStringLiteral("lblCodigo"))->text(), QStringLiteral("LH BANCO ALFA 2009"));
    EXPECT_EQ(quadro->detalhe()->valor(QStringLiteral("lblQuantidade"))->text(), QStringLiteral("2.000"));
    // The security row leaves the own-network label empty. Clicking the property row below shows
    // it.
    EXPECT_EQ(quadro->lblRedePropria()->text(), QString());
    clicaLinha(quadro, 1);
    EXPECT_EQ(quadro->detalhe()->valor(QStringLiteral("lblCustodia"))->text(), QStringLiteral("RGI"));
    EXPECT_EQ(quadro->detalhe()->valor(QStringLiteral("lblValorContabil"))->text(), QStringLiteral("846.250,00"));
    EXPECT_EQ(quadro->lblRedePropria()->text(), QStringLiteral("REDE PRÓPRIA"));
    EXPECT_TRUE(quadro->btIncluir()->isEnabled());
    EXPECT_TRUE(quadro->btEditar()->isEnabled());
    EXPECT_TRUE(quadro->btExcluir()->isEnabled());
    capturar(host.get(), QStringLiteral("quadro14a"));

    // A transmitted row cannot be deleted, also when it is the first one shown after loading.
    sql(QStringLiteral("UPDATE ATIVOS_VINCULADOS SET LG_ALTR_TRAM = 'T' WHERE CD_SEQ_ATIVO LIKE 'A%'"));
    // Switching to another quarter and back reloads the grid. Row 0 is then current without a
    // click, so this proves the delete rule is applied on load and not only on selection.
    escolher(quadro, QStringLiteral("4º Trimestre de 2006"));
    escolher(quadro, QStringLiteral("1º Trimestre de 2007"));
    EXPECT_EQ(quadro->linhaAtual(), 0);
    EXPECT_FALSE(quadro->btExcluir()->isEnabled());
    clicaLinha(quadro, 1);
    // The untransmitted property row can be deleted again, and going back to row 0 turns delete
    // off once more.
    EXPECT_TRUE(quadro->btExcluir()->isEnabled());
    clicaLinha(quadro, 0);
    EXPECT_FALSE(quadro->btExcluir()->isEnabled());
}

TEST_F(AtivosVinculadosUi, TheDialogFollowsTheCustodyAndRegistersTheAssetItLinks)
{
    TfrmGridAtivosVinculados *quadro = nullptr;
    auto host = abrir(24, quadro);
    ASSERT_NE(quadro, nullptr);
    // Every message is answered with OK and recorded, so the texts and types can be checked
    // afterwards.
    DesvioMensagens mensagens([](const auto &) { return mrOk; });
    bool fechou = false;
    // Runs while the dialog is open, since the btIncluir click below opens it modally. fechou is
    // set in here because the dialog's visibility can only be read before the handler returns.
    quandoAbrir<TfrmCadastroAtivos>([&](TfrmCadastroAtivos *dialogo) {
        EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Cadastro de Ativos Vinculados"));
        // A new dialog starts with nothing chosen, so confirm and register-asset stay off until a
        // custody is picked.
        EXPECT_FALSE(dialogo->btnConfirmar()->isEnabled());
        EXPECT_FALSE(dialogo->btnIncluiAtivo()->isEnabled());
        EXPECT_EQ(itens(dialogo->cmbCustodia()), QStringList({QStringLiteral("CBLC"), QStringLiteral("CETIP"), QStringLiteral("OUTRAS"), QStringLiteral("RGI"), QStringLiteral("SELIC")}));

        // Real estate: no quantity, the properties by registry code, the first one chosen.
        dialogo->edtQuantidade()->setText(QStringLiteral("12"));
        escolhe(dialogo->cmbCustodia(), QStringLiteral("RGI"));
        EXPECT_FALSE(dialogo->edtQuantidade()->isEnabled());
        EXPECT_EQ(dialogo->edtQuantidade()->text(), QString());
        EXPECT_EQ(itens(dialogo->cmbCodigo()), QStringList{QStringLiteral("48213")});
        EXPECT_EQ(dialogo->cmbCodigo()->currentText(), QStringLiteral("48213"));
        EXPECT_TRUE(dialogo->btnIncluiAtivo()->isEnabled());
        EXPECT_TRUE(dialogo->btnConfirmar()->isEnabled());
        // The quarter links that property already.
        QTest::mouseClick(dialogo->btnConfirmar(), Qt::LeftButton);
        EXPECT_EQ(textos(mensagens), QStringList{QStringLiteral("Código já cadastrado, selecione outro")});
        EXPECT_EQ(mensagens.chamadas().last().tipo, TipoMensagem::Erro);
        EXPECT_TRUE(dialogo->isVisible());
        EXPECT_EQ(dialogo->focusWidget(), dialogo->cmbCodigo());

        // A security: quantity again, and a new asset registered at CETIP from here.
        escolhe(dialogo->cmbCustodia(), QStringLiteral("CETIP"));
        EXPECT_TRUE(dialogo->edtQuantidade()->isEnabled());
        EXPECT_EQ(itens(dialogo->cmbCodigo()), QStringList{QStringLiteral("LH BANCO ALFA 2009")});
        // The register form opened by btnIncluiAtivo gets its custody fixed to the one chosen in
        // the dialog. The code is typed in lower case, and the list below shows it in upper case.
        quandoAbrir<TfrmAtivos>([&](TfrmAtivos *cadastro) {
            EXPECT_FALSE(cadastro->cmbCustodia()->isEnabled());
            EXPECT_EQ(cadastro->cmbCustodia()->currentText(), QStringLiteral("CETIP"));
            digita(cadastro->edtCodigo(), QStringLiteral("cdb banco beta 2008"));
            // Picks the first good whose text starts with 1015 and emits activated, for the same
            // reason as escolhe.
            const int bem = cadastro->cmbBem()->findText(QStringLiteral("1015"), Qt::MatchStartsWith);
            ASSERT_GE(bem, 0);
            cadastro->cmbBem()->setCurrentIndex(bem);
            emit cadastro->cmbBem()->activated(bem);
            QTest::mouseClick(cadastro->btnConfirmar(), Qt::LeftButton);
        });
        // After registering, the new asset joins the code list, becomes the current code, and the
        // focus moves to quantity.
        QTest::mouseClick(dialogo->btnIncluiAtivo(), Qt::LeftButton);
        EXPECT_EQ(itens(dialogo->cmbCodigo()), QStringList({QStringLiteral("LH BANCO ALFA 2009"), QStringLiteral("CDB BANCO BETA 2008")}));
        EXPECT_EQ(dialogo->cmbCodigo()->currentText(), QStringLiteral("CDB BANCO BETA 2008"));
        EXPECT_EQ(dialogo->focusWidget(), dialogo->edtQuantidade());
        QTest::keyClicks(dialogo->edtQuantidade(), QStringLiteral("12345678"));
        // Seven digits fit, so the eighth keystroke is refused. digita then replaces the whole
        // text, as the stored 1500.0 shows.
        EXPECT_EQ(dialogo->edtQuantidade()->text(), QStringLiteral("1234567")); // at most 9.999.999
        digita(dialogo->edtQuantidade(), QStringLiteral("1500"));
        digita(dialogo->edtPrecoUnitario(), QStringLiteral("1000,5"));
        // 1500 × 1000,5 is 1.500.750, and the extra third decimal is the part that gets cut:
        // 1500750,009 is stored as 1500750.0.
        digita(dialogo->edtValorContabil(), QStringLiteral("1500750,009"));
        capturar(dialogo, QStringLiteral("quadro14a-dialogo"));
        QTest::mouseClick(dialogo->btnConfirmar(), Qt::LeftButton);
        fechou = !dialogo->isVisible();
    });
    QTest::mouseClick(quadro->btIncluir(), Qt::LeftButton);
    EXPECT_TRUE(fechou);
    // The duplicate-code error is the only message, so registering the asset and saving the link
    // asked nothing.
    EXPECT_EQ(textos(mensagens).size(), 1);
    // Written at once, untransmitted, the book value cut to cents.
    EXPECT_EQ(vinculo(QStringLiteral("CDB BANCO BETA 2008")), QStringLiteral("1500.0|1000.5|1500750.0|N"));
    // The link's group and custody codes, joined, must read "01" for the new CETIP asset.
    EXPECT_EQ(escalar(QStringLiteral("SELECT ID_GRUPO || CD_CENTRAL_CUSTODIA FROM ATIVOS_VINCULADOS WHERE CD_SEQ_ATIVO = "
                                     "(SELECT CD_SEQ_ATIVO FROM ATIVOS WHERE CD_ATIVO = 'CDB BANCO BETA 2008')")).toString(),
              QStringLiteral("01"));
    // The grid reloads with the new link and makes it the current row. The quarter's confirm
    // button turns on because something changed.
    ASSERT_EQ(quadro->modelo()->rowCount(), 3);
    EXPECT_EQ(texto(quadro->modelo()->index(quadro->linhaAtual(), ModeloAtivosVinculados::Codigo)), QStringLiteral("CDB BANCO BETA 2008"));
    EXPECT_TRUE(quadro->btnConfirmar()->isEnabled());
    capturar(host.get(), QStringLiteral("quadro14a-incluido"));
}

TEST_F(AtivosVinculadosUi, AnOlderQuarterOpensWithoutAQuestionAndAnEditKeepsItsAsset)
{
    // Every link of the 2006-10-01 quarter is marked transmitted before the form opens, so
    // deleting them stays off even after the quarter is opened for changes.
    sql(QStringLiteral("UPDATE ATIVOS_VINCULADOS SET LG_ALTR_TRAM = 'T' WHERE DT_INIC_VIGN = '2006-10-01'"));
    TfrmGridAtivosVinculados *quadro = nullptr;
    // An older quarter opens read-only. Every row and quarter button is off except the one that
    // opens it for changes.
    auto host = abrirEm(24, quadro, QStringLiteral("4º Trimestre de 2006"));
    ASSERT_NE(quadro, nullptr);
    ASSERT_EQ(quadro->modelo()->rowCount(), 2);
    EXPECT_FALSE(quadro->btIncluir()->isEnabled());
    EXPECT_FALSE(quadro->btEditar()->isEnabled());
    EXPECT_FALSE(quadro->btExcluir()->isEnabled());
    EXPECT_FALSE(quadro->btnExcluiPeriodo()->isEnabled());
    ASSERT_TRUE(quadro->btnEditaPeriodo()->isEnabled());

    DesvioMensagens mensagens([](const auto &) { return mrOk; });
    // Opening the quarter for changes asks nothing: the recorder stays empty.
    QTest::mouseClick(quadro->btnEditaPeriodo(), Qt::LeftButton);
    EXPECT_TRUE(mensagens.chamadas().isEmpty());
    EXPECT_TRUE(quadro->btIncluir()->isEnabled());
    EXPECT_TRUE(quadro->btEditar()->isEnabled());
    EXPECT_FALSE(quadro->btExcluir()->isEnabled()); // transmitted

    // Edits both rows in turn. Each pass clicks its row first, so the dialog opens on that link.
    for (int linha : {0, 1}) {
        clicaLinha(quadro, linha);
        quandoAbrir<TfrmCadastroAtivos>([&](TfrmCadastroAtivos *dialogo) {
            // Waits up to two seconds until the dialog has given focus to some widget, so the
            // checks below see where it landed.
            EXPECT_TRUE(QTest::qWaitFor([dialogo] { return dialogo->focusWidget() != nullptr; }, 2000));
            // When editing, custody and code are locked, so a link keeps its asset, and no asset
            // can be registered from here.
            EXPECT_FALSE(dialogo->cmbCustodia()->isEnabled());
            EXPECT_FALSE(dialogo->cmbCodigo()->isEnabled());
            EXPECT_FALSE(dialogo->btnIncluiAtivo()->isEnabled());
            if (linha == 0) {
                EXPECT_EQ(dialogo->cmbCodigo()->currentText(), QStringLiteral("LH BANCO ALFA 2009"));
                EXPECT_EQ(dialogo->focusWidget(), dialogo->edtQuantidade());
                // The stored unit price comes back whole, not as the list rounds it.
                EXPECT_EQ(dialogo->edtPrecoUnitario()->text(), QStringLiteral("951,2345"));
                digita(dialogo->edtQuantidade(), QStringLiteral("2100"));
            } else {
                EXPECT_EQ(dialogo->cmbCodigo()->currentText(), QStringLiteral("48213"));
                // A property has no quantity, so the focus starts at the unit price.
                EXPECT_FALSE(dialogo->edtQuantidade()->isEnabled());
                EXPECT_EQ(dialogo->focusWidget(), dialogo->edtPrecoUnitario());
                digita(dialogo->edtValorContabil(), QStringLiteral("849000"));
            }
            QTest::mouseClick(dialogo->btnConfirmar(), Qt::LeftButton);
        });
        // The handler registered above answers the dialog this click opens.
        QTest::mouseClick(quadro->btEditar(), Qt::LeftButton);
        // The list stays on the row edited, and the quarter stays open for changes.
        EXPECT_EQ(quadro->linhaAtual(), linha);
        EXPECT_TRUE(quadro->btEditar()->isEnabled());
    }
    // The book value keeps 1902469.0, the amount printed for this quarter, so changing the
    // quantity to 2100 does not recompute it. The flag moves from T to A.
    EXPECT_EQ(vinculo(QStringLiteral("LH BANCO ALFA 2009"), "2006-10-01"), QStringLiteral("2100.0|951.2345|1902469.0|A"));
    // The property's quantity stays NULL, its price stays 850000.0, and only the book value
    // changes to 849000.0.
    EXPECT_EQ(vinculo(QStringLiteral("48213"), "2006-10-01"), QStringLiteral("|850000.0|849000.0|A"));
    EXPECT_TRUE(mensagens.chamadas().isEmpty());
}

TEST_F(AtivosVinculadosUi, WhatAnotherStationDeletedMeanwhileIsAnErrorAndTheDialogKeepsTheTyping)
{
    TfrmGridAtivosVinculados *quadro = nullptr;
    auto host = abrir(24, quadro);
    ASSERT_NE(quadro, nullptr);
    // Confirmations are answered Sim and everything else OK, so a delete goes through its
    // question.
    DesvioMensagens mensagens([](const auto &c) { return c.tipo == TipoMensagem::Confirmacao ? mrSim : mrOk; });

    // Edited while another station deleted the row: the save fails and says why.
    clicaLinha(quadro, 0);
    quandoAbrir<TfrmCadastroAtivos>([&](TfrmCadastroAtivos *dialogo) {
        // The security's link is deleted behind the open dialog, so the save that follows has no
        // row to update.
        sql(QStringLiteral("DELETE FROM ATIVOS_VINCULADOS WHERE DT_INIC_VIGN = '2007-01-01' AND CD_SEQ_ATIVO LIKE 'A%'"));
        digita(dialogo->edtQuantidade(), QStringLiteral("2222"));
        QTest::mouseClick(dialogo->btnConfirmar(), Qt::LeftButton);
        ASSERT_FALSE(mensagens.chamadas().isEmpty());
        EXPECT_TRUE(mensagens.chamadas().last().texto.contains(QStringLiteral("outra estação"))) << mensagens.chamadas().last().texto.toStdString();
        EXPECT_EQ(mensagens.chamadas().last().tipo, TipoMensagem::Erro);
        // The failed save keeps the dialog open with the typed quantity still there, so the user's
        // input is not lost.
        EXPECT_TRUE(dialogo->isVisible());
        EXPECT_EQ(dialogo->edtQuantidade()->text(), QStringLiteral("2222"));
        // Closing with the undo button writes nothing. The grid then reloads and shows only the
        // property row.
        QTest::mouseClick(dialogo->btnDesfaz(), Qt::LeftButton);
    });
    QTest::mouseClick(quadro->btEditar(), Qt::LeftButton);
    EXPECT_EQ(quadro->modelo()->rowCount(), 1);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM ATIVOS_VINCULADOS WHERE CD_SEQ_ATIVO LIKE 'A%' AND DT_INIC_VIGN = '2007-01-01'")).toInt(), 0);

    // Deleted here after another station deleted it: told, not silently ignored.
    const qsizetype antes = mensagens.chamadas().size();
    sql(QStringLiteral("DELETE FROM ATIVOS_VINCULADOS WHERE DT_INIC_VIGN = '2007-01-01' AND CD_SEQ_ATIVO LIKE 'I%'"));
    clicaLinha(quadro, 0);
    QTest::mouseClick(quadro->btExcluir(), Qt::LeftButton);
    // Two messages: the delete question, and then the error that the row is gone.
    ASSERT_EQ(mensagens.chamadas().size(), antes + 2);
    EXPECT_EQ(mensagens.chamadas().at(antes).texto, QStringLiteral("Deseja excluir o registro?"));
    EXPECT_TRUE(mensagens.chamadas().last().texto.contains(QStringLiteral("não está mais cadastrado")));
    // After the failed delete the grid reloads empty, and edit and delete turn off because there
    // is no current row.
    EXPECT_EQ(quadro->modelo()->rowCount(), 0);
    EXPECT_FALSE(quadro->btExcluir()->isEnabled());
    EXPECT_FALSE(quadro->btEditar()->isEnabled());
    // The placeholder stays whatever was deleted.
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM ATIVOS_VINCULADOS WHERE DT_INIC_VIGN = '2007-01-01'")).toInt(), 1);
}

TEST_F(AtivosVinculadosUi, ADeletedRowGoesAfterTheQuestion)
{
    TfrmGridAtivosVinculados *quadro = nullptr;
    auto host = abrir(24, quadro);
    ASSERT_NE(quadro, nullptr);
    // Selects the property row, so the deletes below act on it.
    clicaLinha(quadro, 1);
    {
        // Answering Não leaves both rows in place. The scope ends the recorder before the next one
        // is set up.
        DesvioMensagens nao([](const auto &) { return mrNao; });
        QTest::mouseClick(quadro->btExcluir(), Qt::LeftButton);
        EXPECT_EQ(quadro->modelo()->rowCount(), 2);
    }
    DesvioMensagens sim([](const auto &) { return mrSim; });
    QTest::mouseClick(quadro->btExcluir(), Qt::LeftButton);
    EXPECT_EQ(textos(sim), QStringList{QStringLiteral("Deseja excluir o registro?")});
    ASSERT_EQ(quadro->modelo()->rowCount(), 1);
    // The security stays as the only row.
    EXPECT_EQ(texto(quadro->modelo()->index(0, ModeloAtivosVinculados::Codigo)), QStringLiteral("LH BANCO ALFA 2009"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM ATIVOS_VINCULADOS WHERE DT_INIC_VIGN = '2007-01-01' AND CD_SEQ_ATIVO LIKE 'I%'"))
                  .toInt(),
              0);
    // Deleting from 2007-01-01 leaves the same property's 2006-10-01 link untouched and
    // untransmitted.
    EXPECT_EQ(vinculo(QStringLiteral("48213"), "2006-10-01"), QStringLiteral("|850000.0|850000.0|N"));
    // The confirm button turns on because the quarter changed.
    EXPECT_TRUE(quadro->btnConfirmar()->isEnabled());
}

TEST_F(AtivosVinculadosUi, QuartersAndOperatorsTheQuadroDoesNotApplyToSeeTheirNotice)
{
    const QString aviso2005 = QStringLiteral("Quadro disponível somente para informações a partir do 1º Trimestre 2005.");
    // A quarter of 2004: the notice in the quadro, and the way back to 2005 stays open.
    sql(QStringLiteral("INSERT INTO QUADRORECEITASDESPESASUF (CD_OPER, DT_INIC_VIGN, LG_ALTR_TRAM) VALUES ('345678', '2004-10-01', 'N')"));
    sql(QStringLiteral("INSERT INTO ATIVOS_VINCULADOS (CD_OPER, DT_INIC_VIGN, CD_SEQ_ATIVO, CD_CENTRAL_CUSTODIA, LG_ALTR_TRAM) "
                       "VALUES ('345678', '2004-10-01', 'A000000001', 1, 'N')"));
    {
        TfrmGridAtivosVinculados *quadro = nullptr;
        auto host = abrirEm(24, quadro, QStringLiteral("4º Trimestre de 2004"));
        ASSERT_NE(quadro, nullptr);
        EXPECT_TRUE(quadro->lblAviso()->isVisible());
        EXPECT_EQ(quadro->lblAviso()->text(), aviso2005);
        EXPECT_FALSE(quadro->grade()->isVisible());
        EXPECT_FALSE(quadro->btIncluir()->isVisible());
        EXPECT_FALSE(quadro->btnConfirmar()->isVisible());
        EXPECT_FALSE(quadro->btnImprimir()->isVisible());
        EXPECT_FALSE(quadro->btnEditaPeriodo()->isEnabled());
        EXPECT_FALSE(quadro->btnExcluiPeriodo()->isEnabled());
        // The period combo stays enabled, so the user can move to a quarter the quadro applies to,
        // as the next lines do.
        EXPECT_TRUE(quadro->cbxPeriodo()->isEnabled());
        capturar(host.get(), QStringLiteral("quadro14a-2004"));
        escolher(quadro, QStringLiteral("1º Trimestre de 2007"));
        EXPECT_FALSE(quadro->lblAviso()->isVisible());
        EXPECT_TRUE(quadro->grade()->isVisible());
        EXPECT_EQ(quadro->modelo()->rowCount(), 2);
    }

    // An administrator is exempt.
    sql(QStringLiteral("UPDATE CADASTRO SET CD_MODL = 'ADMIN', CD_SUBM = 'ADMPL' WHERE CD_OPER = '345678'"));
    {
        TfrmGridAtivosVinculados *quadro = nullptr;
        auto host = abrir(24, quadro);
        ASSERT_NE(quadro, nullptr);
        // The administrator message reaches avisos instead of lblAviso, and the period combo and
        // grid are hidden as well.
        ASSERT_FALSE(avisos.isEmpty());
        EXPECT_EQ(avisos.last(), QStringLiteral("As Administradoras de Planos estão\rdispensadas de preencher este quadro."));
        EXPECT_FALSE(quadro->grade()->isVisible());
        EXPECT_FALSE(quadro->cbxPeriodo()->isVisible());
        EXPECT_FALSE(quadro->btnConfirmar()->isVisible());
        EXPECT_FALSE(quadro->btIncluir()->isEnabled());
    }

    // Quadro 1 incomplete comes first.
    sql(QStringLiteral("UPDATE DADOSPESSOAS SET CD_CEP = NULL WHERE CD_OPER = '345678' AND ID_PSOA = 0"));
    {
        TfrmGridAtivosVinculados *quadro = nullptr;
        auto host = abrirEm(24, quadro, QStringLiteral("4º Trimestre de 2004"));
        ASSERT_NE(quadro, nullptr);
        EXPECT_EQ(avisos.last(), QStringLiteral("Quadro não disponível. Preencha todos os dados do\rQuadro 1: Cadastro."));
        EXPECT_FALSE(quadro->lblAviso()->isVisible());
        EXPECT_FALSE(quadro->grade()->isVisible());
    }

    // An operator without quarters: the 2005 notice, and no quarter is made.
    sql(QStringLiteral("UPDATE DADOSPESSOAS SET CD_CEP = '13025320' WHERE CD_OPER = '345678' AND ID_PSOA = 0"));
    sql(QStringLiteral("UPDATE CADASTRO SET CD_MODL = 'MEGRP', CD_SUBM = 'SPP' WHERE CD_OPER = '345678'"));
    sql(QStringLiteral("DELETE FROM QUADRORECEITASDESPESASUF WHERE CD_OPER = '345678'"));
    {
        TfrmGridAtivosVinculados *quadro = nullptr;
        auto host = abrir(24, quadro);
        ASSERT_NE(quadro, nullptr);
        EXPECT_EQ(quadro->cbxPeriodo()->count(), 0);
        EXPECT_EQ(quadro->lblAviso()->text(), aviso2005);
        EXPECT_TRUE(quadro->lblAviso()->isVisible());
        EXPECT_FALSE(quadro->grade()->isVisible());
    }
    // Opening the form with no quarters does not create one.
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM QUADRORECEITASDESPESASUF WHERE CD_OPER = '345678'")).toInt(), 0);
}

TEST_F(AtivosVinculadosUi, TheCommandLinePrintsTheQuarterWithItsTotal)
{
    QTemporaryDir saida;
    const QString pdf = saida.filePath(QStringLiteral("q14a.pdf"));
    // 15/11/2006 falls in October–December, so the 2006-10-01 quarter is printed. A zero exit code
    // is required, and stderr is shown otherwise.
    const SaidaCli s = imprimirPelaCli(QStringLiteral("14A"), "15/11/2006", pdf);
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    const QStringList paginas = paginasPdf(pdf);
    ASSERT_EQ(paginas.size(), 1);
    // The total 2.752.469,00 is the sum of the two book values, 1.902.469,00 + 850.000,00.
    for (const char *esperado : {"Quadro 14A: Ativos Vinculados", "4º Trimestre de 2006", "Custódia", "Valor Contábil",
                                 "Rede Própria", "CETIP", "LH BANCO ALFA 2009", "2.000", "951,23", "1.902.469,00", "RGI",
                                 "48213", "850.000,00", "Sim", "TOTAL", "2.752.469,00"})
        EXPECT_TRUE(paginas.first().contains(QString::fromUtf8(esperado))) << esperado;
    // The placeholder's sequence key never reaches the printed page.
    EXPECT_FALSE(paginas.first().contains(QStringLiteral("9999999999")));
    // A picture of the page, to be looked at as an accountant would.
    if (const QByteArray destino = qgetenv("KELPA_CAPTURAS"); !destino.isEmpty())
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf,
                                                       QString::fromLocal8Bit(destino) + QStringLiteral("/quadro14a-impresso")});

    // A quarter that links nothing is named as without data and writes nothing.
    sql(QStringLiteral("DELETE FROM ATIVOS_VINCULADOS WHERE DT_INIC_VIGN = '2006-10-01' AND CD_SEQ_ATIVO <> '9999999999'"));
    // The earlier PDF is removed first, so the check at the end cannot find the file from the
    // first run.
    QFile::remove(pdf);
    const SaidaCli vazio = imprimirPelaCli(QStringLiteral("14A"), "15/11/2006", pdf);
    EXPECT_NE(vazio.codigo, 0);
    EXPECT_TRUE(vazio.err.contains(QStringLiteral("Quadro 14A: Ativos Vinculados"))) << vazio.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST_F(AtivosVinculadosUi, TheDialogAsksForWhatIsMissingAndCancelWritesNothing)
{
    TfrmGridAtivosVinculados *quadro = nullptr;
    auto host = abrir(24, quadro);
    ASSERT_NE(quadro, nullptr);
    // Counts every link before the dialog runs, to prove at the end that the cancelled dialog
    // wrote none.
    const int antes = escalar(QStringLiteral("SELECT COUNT(*) FROM ATIVOS_VINCULADOS")).toInt();
    DesvioMensagens mensagens([](const auto &) { return mrOk; });
    quandoAbrir<TfrmCadastroAtivos>([&](TfrmCadastroAtivos *dialogo) {
        // Nothing chosen: the custody is asked for, not refused in silence.
        dialogo->alterado();
        QTest::mouseClick(dialogo->btnConfirmar(), Qt::LeftButton);
        // value(0) gives an empty string rather than failing if no message was recorded, so a
        // missing message shows up as a mismatch.
        EXPECT_EQ(textos(mensagens).value(0), QStringLiteral("Selecione uma Custódia"));
        EXPECT_EQ(dialogo->focusWidget(), dialogo->cmbCustodia());
        // A custody whose register is empty: the code is asked for, and the button beside it takes the focus.
        escolhe(dialogo->cmbCustodia(), QStringLiteral("SELIC"));
        // No SELIC asset is registered, so the code list is empty, and the focus moves to the
        // button that registers one.
        EXPECT_EQ(dialogo->cmbCodigo()->count(), 0);
        EXPECT_EQ(dialogo->focusWidget(), dialogo->btnIncluiAtivo());
        QTest::mouseClick(dialogo->btnConfirmar(), Qt::LeftButton);
        EXPECT_EQ(textos(mensagens).value(1), QStringLiteral("O campo Código precisa ser preenchido"));
        EXPECT_TRUE(dialogo->isVisible());
        // Registering is given up: still nothing to link.
        quandoAbrir<TfrmAtivos>([](TfrmAtivos *cadastro) { QTest::mouseClick(cadastro->btnDesfaz(), Qt::LeftButton); });
        QTest::mouseClick(dialogo->btnIncluiAtivo(), Qt::LeftButton);
        EXPECT_EQ(dialogo->cmbCodigo()->count(), 0);
        escolhe(dialogo->cmbCustodia(), QStringLiteral("CETIP"));
        digita(dialogo->edtQuantidade(), QStringLiteral("10"));
        // Quantity was typed for CETIP, but undo closes the dialog without saving.
        QTest::mouseClick(dialogo->btnDesfaz(), Qt::LeftButton);
    });
    QTest::mouseClick(quadro->btIncluir(), Qt::LeftButton);
    // Only the custody and code prompts were shown: neither cancelling the register form nor
    // undoing asked anything.
    EXPECT_EQ(mensagens.chamadas().size(), 2);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM ATIVOS_VINCULADOS")).toInt(), antes);
    // The cancelled register form added no asset, so ATIVOS keeps its single row.
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM ATIVOS")).toInt(), 1);
    // Nothing was saved, so the quarter's confirm button stays off.
    EXPECT_FALSE(quadro->btnConfirmar()->isEnabled());
}

TEST_F(AtivosVinculadosUi, ANewQuarterComesEmptyWithItsPlaceholderAndGoesWithItsUntransmittedLinks)
{
    TfrmGridAtivosVinculados *quadro = nullptr;
    auto host = abrir(24, quadro);
    ASSERT_NE(quadro, nullptr);
    {
        DesvioMensagens sim([](const auto &) { return mrSim; });
        // The quarter after 1º Trimestre de 2007 is the second one, stored as 2007-04-01. The
        // question names it, and Sim creates it.
        QTest::mouseClick(quadro->btnIncluiPeriodo(), Qt::LeftButton);
        EXPECT_EQ(textos(sim), QStringList{QStringLiteral("Incluir 2º Trimestre de 2007 ?")});
    }
    EXPECT_EQ(quadro->cbxPeriodo()->currentText(), QStringLiteral("2º Trimestre de 2007"));
    EXPECT_EQ(quadro->modelo()->rowCount(), 0);
    EXPECT_TRUE(quadro->btIncluir()->isEnabled());
    EXPECT_FALSE(quadro->btEditar()->isEnabled());
    EXPECT_TRUE(quadro->btnExcluiPeriodo()->isEnabled());
    // The new quarter holds only its placeholder, which the grid does not list, hence zero rows.
    EXPECT_EQ(escalar(QStringLiteral("SELECT GROUP_CONCAT(CD_SEQ_ATIVO) FROM ATIVOS_VINCULADOS WHERE DT_INIC_VIGN = '2007-04-01'")).toString(),
              QStringLiteral("9999999999"));

    // Two links, one of them transmitted meanwhile: deleting the quarter keeps that one.
    sql(QStringLiteral("INSERT INTO ATIVOS_VINCULADOS (CD_OPER, DT_INIC_VIGN, CD_SEQ_ATIVO, CD_CENTRAL_CUSTODIA, QT_ATIVO, LG_ALTR_TRAM) "
                       "SELECT CD_OPER, '2007-04-01', CD_SEQ_ATIVO, CD_CENTRAL_CUSTODIA, QT_ATIVO, "
                       "CASE WHEN CD_SEQ_ATIVO LIKE 'A%' THEN 'T' ELSE 'N' END FROM ATIVOS_VINCULADOS "
                       "WHERE DT_INIC_VIGN = '2007-01-01' AND CD_SEQ_ATIVO <> '9999999999'"));
    {
        DesvioMensagens sim([](const auto &) { return mrSim; });
        // Sim answers the single question to delete the quarter.
        QTest::mouseClick(quadro->btnExcluiPeriodo(), Qt::LeftButton);
        ASSERT_EQ(sim.chamadas().size(), 1);
    }
    // The form falls back to the previous quarter, while the transmitted link stays behind in
    // 2007-04-01 and everything else there goes.
    EXPECT_EQ(quadro->cbxPeriodo()->currentText(), QStringLiteral("1º Trimestre de 2007"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT GROUP_CONCAT(CD_SEQ_ATIVO) FROM ATIVOS_VINCULADOS WHERE DT_INIC_VIGN = '2007-04-01'")).toString(),
              QStringLiteral("A000000001"));
    EXPECT_EQ(quadro->modelo()->rowCount(), 2);
}

TEST_F(AtivosVinculadosUi, ImpressaoDeDemonstracoesPrintsItAsItsFifthOption)
{
    // Opens the print selector host, checks 14 and 14A, and previews them. Each report's first
    // page is collected as text joined with "|". EXPECT is followed by an early return, because a
    // null selector would otherwise be dereferenced, and ASSERT here only leaves the lambda.
    auto previa = [this](QStringList *titulos) {
        auto host = std::make_unique<TfrmExibeQuadro>(contexto, 18);
        host->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        auto *seletor = qobject_cast<TfraImpressaoTrimestre *>(host->quadro());
        EXPECT_NE(seletor, nullptr);
        if (!seletor)
            return;
        ASSERT_NE(seletor->opcao(QStringLiteral("14A")), nullptr);
        EXPECT_EQ(seletor->opcao(QStringLiteral("14A"))->text(), QStringLiteral("Quadro 14A: Ativos Vinculados"));
        EXPECT_TRUE(seletor->opcao(QStringLiteral("14A"))->isVisible());
        seletor->opcao(QStringLiteral("14"))->setChecked(true);
        seletor->opcao(QStringLiteral("14A"))->setChecked(true);
        // Registered before the click on visualizar, so the preview opened by it is read and then
        // closed, and the click can return.
        quandoAbrirModal([titulos](QWidget *modal) {
            if (auto *v = qobject_cast<VisualizadorRelatorio *>(modal))
                for (qsizetype inicio : v->documento().iniciosDosRelatorios())
                    *titulos << v->documento().textosDaPagina(inicio).join(u'|');
            modal->close();
        });
        QTest::mouseClick(seletor->btnVisualizar(), Qt::LeftButton);
    };
    // The first quarter of 2007: Quadro 14 is in the liabilities, 14A prints.
    QStringList titulos;
    {
        DesvioMensagens mensagens([](const auto &) { return mrOk; });
        previa(&titulos);
        // The preview raised no message.
        EXPECT_TRUE(mensagens.chamadas().isEmpty());
    }
    // Although both 14 and 14A are checked, only one report comes out, and it must be 14A with the
    // security's row.
    ASSERT_EQ(titulos.size(), 1);
    EXPECT_TRUE(titulos.first().contains(QStringLiteral("Quadro 14A: Ativos Vinculados"))) << titulos.first().toStdString();
    EXPECT_TRUE(titulos.first().contains(QStringLiteral("LH BANCO ALFA 2009")));

    // A sponsored self-management operator has nothing to print there, and is told so.
    sql(QStringLiteral("UPDATE CADASTRO SET CD_MODL = 'AUTOG', CD_SUBM = 'PATRM', CD_SOCI = 'S', CD_NATZ_JURD = 'ASSOC' "
                       "WHERE CD_OPER = '345678'"));
    ASSERT_TRUE(ServicosOperadora(db(), oper).AutogestaoPatrocinada());
    // Prepares 14A for the quarter starting 2007-01-01. With nothing to print, it reports no data
    // and names Quadro 14A in semDados.
    const auto selecionada = ImpressaoSelecionada::preparar(
        {{QStringLiteral("Quadro 14A: Ativos Vinculados"), QStringLiteral("14A")}}, db(), oper, QDate(2007, 1, 1));
    EXPECT_FALSE(selecionada.impressao().temDados());
    EXPECT_EQ(selecionada.semDados(), QStringList{QStringLiteral("Quadro 14A: Ativos Vinculados")});
}
