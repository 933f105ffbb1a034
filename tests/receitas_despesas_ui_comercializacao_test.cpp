// Quadro 10 in its host, driven with real keys and clicks: the demo operator's two
// grids with their totals following the typing, amounts typed as in Brazil, Enter
// going from the last medical item to the first dental one, "Cancelar" putting back
// amounts and transmission states, an older quarter opened by the edit question,
// the dental-only layout, the exemption notice, and the main window's action.

#include "receitas_despesas_ui_apoio.h"

#include "apoio/Capturas.h"

#include "app/ServicosOperadora.h"
#include "app/banco/ConexaoBanco.h"
#include "quadros/receitas_despesas/DespesasComercializacao.h"
#include "app/ui/MensagemDlg.h"
#include "quadros/base/ui/TfrmExibeQuadro.h"
#include "quadros/demonstracoes/ui/GradeValores.h"
#include "quadros/receitas_despesas/ui/ModeloDespesasComercializacao.h"
#include "quadros/receitas_despesas/ui/TframeDespesas_Comercializacao.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

using namespace kelpa;
using namespace kelpa::teste;

namespace {

// Fixture for Quadro 10. It builds on QuadroEconomicoTeste, whose contexto, estado, escalar, sql
// and avisos the tests use. Each test opens its own host through abrir, and abrir also sets the
// quadro pointer that the helpers below read.
class DespesasComercializacaoUi : public QuadroEconomicoTeste
{
protected:
    // Opens quadro number 10 in a TfrmExibeQuadro host, shows it and waits until the window is
    // exposed, so real key and mouse events reach the widgets. The cast leaves quadro null if the
    // hosted frame is of another type, which the first test checks. The caller owns the host
    // through the returned pointer.
    std::unique_ptr<TfrmExibeQuadro> abrir()
    {
        auto host = std::make_unique<TfrmExibeQuadro>(contexto, 10);
        host->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        quadro = qobject_cast<TframeDespesas_Comercializacao *>(host->quadro());
        return host;
    }
    // "valor flag" of an item's row in a quarter, "n" for an empty amount.
    QString linha(const char *codigo, const QString &t = QStringLiteral("2007-01-01")) const
    {
        // SQLite's printf formats the amount with two decimals, so tests compare text such as
        // "1234.56 N". A missing flag becomes an empty string. The operator 345678 is fixed in the
        // query. The quarter and code are spliced into the SQL with arg, so codigo must be a plain
        // item code.
        return escalar(QStringLiteral("SELECT CASE WHEN VL_DESPESA IS NULL THEN 'n' ELSE printf('%.2f', VL_DESPESA) END "
                                      "|| ' ' || COALESCE(LG_ALTR_TRAM, '') FROM DESPESAS_COMERC_VALOR "
                                      "WHERE CD_OPER = '345678' AND DT_INIC_VIGN = '%1' AND CD_DESPESA = '%2'")
                           .arg(t, QLatin1String(codigo)))
            .toString();
    }
    // Index of the amount column in row `linha` of the medical model; odonto does the same for the
    // dental model. Both read quadro, so abrir must have run first.
    QModelIndex medico(int linha) const { return quadro->modeloMedico()->index(linha, ModeloDespesasComercializacao::Valor); }
    QModelIndex odonto(int linha) const { return quadro->modeloOdonto()->index(linha, ModeloDespesasComercializacao::Valor); }

    // Reassigned by every call to abrir and null before the first one.
    TframeDespesas_Comercializacao *quadro = nullptr;
};

} // namespace

TEST_F(DespesasComercializacaoUi, TheDemoQuarterShowsBothPlanKindsWithTheirTotals)
{
    auto host = abrir();
    ASSERT_NE(quadro, nullptr);
    // Each tester checks its model's consistency for as long as it lives and fails the test
    // fatally on any violation.
    QAbstractItemModelTester testaMedico(quadro->modeloMedico(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester testaOdonto(quadro->modeloOdonto(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(quadro->titulo(), QStringLiteral("Quadro 10: Despesas de Comercialização do Trimestre"));
    // For the demo operator both plan kinds share the page named sheMedOdo; the dental-only page
    // is covered further down.
    EXPECT_EQ(quadro->paginas()->currentWidget()->objectName(), QStringLiteral("sheMedOdo"));
    ASSERT_EQ(quadro->modeloMedico()->rowCount(), 3);
    ASSERT_EQ(quadro->modeloOdonto()->rowCount(), 3);
    // Column 0 holds the item's caption, and its tooltip carries the account code 431111.
    EXPECT_EQ(texto(medico(0).siblingAtColumn(0)), QStringLiteral("Despesas de Comercialização na modalidade de pré-pagamento"));
    EXPECT_TRUE(medico(0).siblingAtColumn(0).data(Qt::ToolTipRole).toString().contains(QStringLiteral("431111")));
    EXPECT_EQ(texto(medico(0)), QStringLiteral("0,00")); // a new row shows zero
    EXPECT_EQ(linha("010"), QStringLiteral("n N"));       // and keeps no amount
    // All three totals start at 0,00 and are read-only, because they only follow the amounts.
    for (QLineEdit *total : {quadro->edtTotalMedico(), quadro->edtTotalOdonto(), quadro->edtTotalGeral()}) {
        EXPECT_EQ(total->text(), QStringLiteral("0,00"));
        EXPECT_TRUE(total->isReadOnly());
    }
    EXPECT_TRUE(quadro->edtTotalGeral()->toolTip().startsWith(QStringLiteral("Soma das Despesas de Comercialização")));
    EXPECT_TRUE(medico(0).flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(medico(0).siblingAtColumn(0).flags() & Qt::ItemIsEditable);
    // Confirmar stays disabled until something is typed.
    EXPECT_FALSE(quadro->btnConfirmar()->isEnabled());
    EXPECT_TRUE(quadro->btnImprimir()->isVisible());
    capturar(host.get(), QStringLiteral("quadro10-demo"));
}

TEST_F(DespesasComercializacaoUi, AmountsTypedAsInBrazilAreWrittenAndTheTotalsFollow)
{
    auto host = abrir();
    GradeValores *grade = quadro->gradeMedica();
    // digitar types the text and returns the editor while it is still open, so the amount is not
    // committed yet.
    QLineEdit *editor = digitar(grade, medico(0), QStringLiteral("1.234,56"));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(quadro->btnConfirmar()->isEnabled());
    // Before it is accepted the totals already show it; nothing is written yet.
    EXPECT_EQ(quadro->edtTotalMedico()->text(), QStringLiteral("1.234,56"));
    EXPECT_EQ(quadro->edtTotalGeral()->text(), QStringLiteral("1.234,56"));
    EXPECT_EQ(linha("010"), QStringLiteral("n N"));
    // Enter commits the amount, and the row is written at once with flag N. The cell then shows
    // the amount formatted back with the thousands dot.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(linha("010"), QStringLiteral("1234.56 N"));
    EXPECT_EQ(texto(medico(0)), QStringLiteral("1.234,56"));
    EXPECT_EQ(grade->currentIndex(), medico(1)); // Enter goes down the amounts

    // digitarEConfirmar types and presses Enter in one step.
    digitarEConfirmar(grade, medico(1), QStringLiteral("99,999"));
    EXPECT_EQ(linha("020"), QStringLiteral("99.99 N")); // cut, never rounded
    digitarEConfirmar(grade, medico(2), QStringLiteral("-5"));
    EXPECT_EQ(linha("025"), QStringLiteral("-5.00 N")); // negative amounts are kept
    // A negative amount is painted red in its cell.
    EXPECT_EQ(medico(2).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    // From the last medical item Enter goes on to the first dental one.
    EXPECT_EQ(quadro->gradeOdonto()->currentIndex(), odonto(0));
    EXPECT_TRUE(quadro->gradeOdonto()->hasFocus() || quadro->gradeOdonto()->indexWidget(odonto(0)));
    digitarEConfirmar(quadro->gradeOdonto(), odonto(0), QStringLiteral("10"));
    EXPECT_EQ(linha("030"), QStringLiteral("10.00 N"));

    // Worked totals: 1.234,56 + 99,99 − 5,00 = 1.329,55 for the medical grid. Adding the dental
    // 10,00 gives 1.339,55 in all.
    EXPECT_EQ(quadro->edtTotalMedico()->text(), QStringLiteral("1.329,55"));
    EXPECT_EQ(quadro->edtTotalOdonto()->text(), QStringLiteral("10,00"));
    EXPECT_EQ(quadro->edtTotalGeral()->text(), QStringLiteral("1.339,55"));
    capturar(host.get(), QStringLiteral("quadro10-digitado"));

    // "Confirmar" writes nothing more and closes without a message.
    DesvioMensagens desvio([](const auto &) { return mrOk; });
    QTest::mouseClick(quadro->btnConfirmar(), Qt::LeftButton);
    EXPECT_TRUE(desvio.chamadas().isEmpty());
    // The host is accepted, and the rows committed earlier keep their values.
    EXPECT_EQ(host->result(), QDialog::Accepted);
    EXPECT_EQ(linha("010"), QStringLiteral("1234.56 N"));
}

TEST_F(DespesasComercializacaoUi, AnAmountRefusedForAnotherStationsSaveStaysTyped)
{
    // Collects every box shown: confirmation questions are answered No, and every other box Ok.
    QList<DesvioMensagens::Chamada> caixas;
    DesvioMensagens desvio([&](const DesvioMensagens::Chamada &c) {
        caixas << c;
        return c.tipo == TipoMensagem::Confirmacao ? mrNao : mrOk;
    });
    auto host = abrir();
    const QString antes = texto(medico(0));
    // A second connection to the same database file acts as another station, loading the same
    // quarter.
    auto outra = ConexaoBanco::abrir(home.filePath(QStringLiteral("Kelpa.db")));
    DespesasComercializacao estacaoB(outra->db(), oper, QDate(2007, 1, 1));
    estacaoB.carregar();
    // The variable is set only around the other station's save, so that save carries the name
    // SALA-2; it is unset before this frame saves.
    qputenv("KELPA_ESTACAO", "SALA-2");
    // The other station saves item 020 first. The frame's later save of 77 into item 010 then does
    // not reach the database, as the checks below show.
    ASSERT_TRUE(estacaoB.informarDigitado(QStringLiteral("020"), QStringLiteral("3,00")));
    qunsetenv("KELPA_ESTACAO");

    digitarEConfirmar(quadro->gradeMedica(), medico(0), QStringLiteral("77"));
    // Runs queued events, so the boxes raised after the commit are shown before they are counted.
    QCoreApplication::processEvents();
    // Two boxes are expected, and the first names the other station. With the question answered
    // No, the cell keeps the typed 77 while the database row does not take it.
    ASSERT_EQ(caixas.size(), 2);
    EXPECT_TRUE(caixas.at(0).texto.contains(QStringLiteral("SALA-2"))) << caixas.at(0).texto.toStdString();
    EXPECT_EQ(texto(medico(0)), QStringLiteral("77"));
    EXPECT_NE(linha("010"), QStringLiteral("77.00 N"));
    EXPECT_NE(antes, QStringLiteral("77"));
}

TEST_F(DespesasComercializacaoUi, CancelPutsBackTheAmountsAndTheirTransmissionStates)
{
    {
        // Opening and closing the host once creates the quarter's rows, so the UPDATE below has a
        // row to change.
        auto primeiro = abrir(); // creates the quarter's rows
    }
    // Item 010 gets 300 with flag T before the frame reads it.
    sql(QStringLiteral("UPDATE DESPESAS_COMERC_VALOR SET VL_DESPESA = 300, LG_ALTR_TRAM = 'T' "
                       "WHERE CD_OPER = '345678' AND DT_INIC_VIGN = '2007-01-01' AND CD_DESPESA = '010'"));
    auto host = abrir();
    EXPECT_EQ(quadro->edtTotalGeral()->text(), QStringLiteral("300,00"));
    digitarEConfirmar(quadro->gradeMedica(), medico(0), QStringLiteral("310"));
    digitarEConfirmar(quadro->gradeOdonto(), odonto(2), QStringLiteral("7,5"));
    // Changing an amount whose flag was T turns the flag to A; a new row's amount gets N.
    EXPECT_EQ(linha("010"), QStringLiteral("310.00 A"));
    EXPECT_EQ(linha("045"), QStringLiteral("7.50 N"));
    // One more amount still being typed when "Cancelar" is pressed.
    ASSERT_NE(digitar(quadro->gradeOdonto(), odonto(0), QStringLiteral("88")), nullptr);

    // Cancelar rejects the host and puts every row back as it stood when the frame opened. Item
    // 010 returns to 300 with T, 045 returns to empty, and the uncommitted 030 stays empty.
    QTest::mouseClick(quadro->btnDesfaz(), Qt::LeftButton);
    EXPECT_EQ(host->result(), QDialog::Rejected);
    EXPECT_EQ(linha("010"), QStringLiteral("300.00 T"));
    EXPECT_EQ(linha("045"), QStringLiteral("n N"));
    EXPECT_EQ(linha("030"), QStringLiteral("n N"));
    EXPECT_EQ(quadro->edtTotalGeral()->text(), QStringLiteral("300,00"));
}

TEST_F(DespesasComercializacaoUi, AnOlderQuarterOpensForTypingOnlyAfterTheEditQuestion)
{
    auto host = abrir();
    // Index 1 of the period list is the quarter before the newest. The activated signal is emitted
    // by hand to drive the choice as the user's would.
    quadro->cbxPeriodo()->setCurrentIndex(1);
    emit quadro->cbxPeriodo()->activated(1);
    ASSERT_EQ(estado.dtVigencia(), QDate(2006, 10, 1));
    // The older quarter opens read-only: it can be edited but not deleted, and typing into the
    // grid writes nothing.
    EXPECT_FALSE(medico(0).flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(quadro->btnEditaPeriodo()->isEnabled());
    EXPECT_FALSE(quadro->btnExcluiPeriodo()->isEnabled());
    QTest::keyClicks(quadro->gradeMedica(), QStringLiteral("5"));
    EXPECT_EQ(linha("010", QStringLiteral("2006-10-01")), QStringLiteral("n N"));
    capturar(host.get(), QStringLiteral("quadro10-trimestre-anterior"));

    {
        // Answering No asks once and leaves the amounts read-only.
        DesvioMensagens nao([](const auto &) { return mrNao; });
        QTest::mouseClick(quadro->btnEditaPeriodo(), Qt::LeftButton);
        ASSERT_EQ(nao.chamadas().size(), 1);
        EXPECT_EQ(nao.chamadas().first().texto, QStringLiteral("Deseja alterar os dados do quadro ?"));
    }
    EXPECT_FALSE(medico(0).flags() & Qt::ItemIsEditable);
    // Answering Yes opens the amounts for typing and disables the edit button.
    DesvioMensagens sim([](const auto &) { return mrSim; });
    QTest::mouseClick(quadro->btnEditaPeriodo(), Qt::LeftButton);
    EXPECT_TRUE(medico(0).flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(quadro->btnEditaPeriodo()->isEnabled());
    digitarEConfirmar(quadro->gradeMedica(), medico(0), QStringLiteral("5"));
    EXPECT_EQ(linha("010", QStringLiteral("2006-10-01")), QStringLiteral("5.00 N"));
}

TEST_F(DespesasComercializacaoUi, ANewQuarterGetsItsItemsAndTheNewestCanBeDeleted)
{
    // Every question is answered Yes, so both the inclusion and the deletion go ahead.
    DesvioMensagens sim([](const auto &) { return mrSim; });
    auto host = abrir();
    // Including a period creates the following quarter with its three medical items, and the
    // dental rows are created empty as well.
    QTest::mouseClick(quadro->btnIncluiPeriodo(), Qt::LeftButton);
    ASSERT_EQ(estado.dtVigencia(), QDate(2007, 4, 1));
    EXPECT_EQ(quadro->modeloMedico()->rowCount(), 3);
    EXPECT_EQ(linha("045", QStringLiteral("2007-04-01")), QStringLiteral("n N"));
    EXPECT_TRUE(quadro->btnExcluiPeriodo()->isEnabled());
    // The newest quarter can be deleted; afterwards the list is back at index 0 and the previous
    // quarter is in force.
    QTest::mouseClick(quadro->btnExcluiPeriodo(), Qt::LeftButton);
    EXPECT_EQ(quadro->cbxPeriodo()->currentIndex(), 0);
    EXPECT_EQ(estado.dtVigencia(), QDate(2007, 1, 1));
}

TEST_F(DespesasComercializacaoUi, ADentalOperatorSeesOnlyTheDentalItems)
{
    // Modality ODGRP switches to the dental-only page sheOdonto, which has its own grid and total.
    sql(QStringLiteral("UPDATE CADASTRO SET CD_MODL = 'ODGRP' WHERE CD_OPER = '345678'"));
    auto host = abrir();
    EXPECT_EQ(quadro->paginas()->currentWidget()->objectName(), QStringLiteral("sheOdonto"));
    EXPECT_TRUE(quadro->gradeOdontologico()->isVisible());
    EXPECT_FALSE(quadro->gradeMedica()->isVisible());
    // "2.000" is read as two thousand, because the dot is the thousands separator.
    digitarEConfirmar(quadro->gradeOdontologico(), odonto(1), QStringLiteral("2.000"));
    EXPECT_EQ(linha("040"), QStringLiteral("2000.00 N"));
    EXPECT_EQ(quadro->edtTotalOdontologico()->text(), QStringLiteral("2.000,00"));
    // The medical rows are there, empty.
    EXPECT_EQ(linha("010"), QStringLiteral("n N"));
    capturar(host.get(), QStringLiteral("quadro10-odontologico"));
}

TEST_F(DespesasComercializacaoUi, AnOperatorOutsideTheListsSeesTheNotice)
{
    // This set of registration codes puts the operator outside the lists. The frame shows the
    // exemption message for ADMIN in place of the amounts and loads no data object.
    sql(QStringLiteral("UPDATE CADASTRO SET CD_SOCI = 'C', CD_NATZ_JURD = 'SCIVL', CD_MODL = 'ADMIN', CD_SUBM = 'ADMPL' "
                       "WHERE CD_OPER = '345678'"));
    auto host = abrir();
    ASSERT_FALSE(avisos.isEmpty());
    EXPECT_EQ(avisos.last(), ServicosOperadora::MensagemDispensa(QStringLiteral("ADMIN")));
    EXPECT_FALSE(quadro->btnConfirmar()->isVisible());
    EXPECT_FALSE(quadro->paginas()->isVisible());
    EXPECT_EQ(quadro->dados(), nullptr);

    // Without a complete registration the quadro says so first.
    sql(QStringLiteral("UPDATE DADOSPESSOAS SET CD_CEP = NULL WHERE CD_OPER = '345678' AND ID_PSOA = 0"));
    auto outro = abrir();
    EXPECT_EQ(avisos.last(), QStringLiteral("Quadro não disponível. Preencha todos os dados do\rQuadro 1: Cadastro."));
}

TEST_F(DespesasComercializacaoUi, TheMainWindowOpensIt)
{
    // Opens the main window for the fixture's operator; tituloAbertoPor triggers the named action
    // and gives back the title of the quadro it opened.
    JanelaPrincipalTeste principal(contexto, home.path(), ini(), oper);
    EXPECT_EQ(principal.tituloAbertoPor(QStringLiteral("actDespesasComerc")),
              QStringLiteral("Quadro 10: Despesas de Comercialização do Trimestre"));
}
