// Quadro 8 in its host, driven with real keys and clicks: its four layouts, amounts
// written as they are accepted with the row totals, the "Tot" row and "Total Geral:"
// following the typing, the one-state answer with its state choice, and "Cancelar"
// putting back everything the choice changed.

#include "contraprestacoes_ui_apoio.h"

#include "apoio/Capturas.h"
#include "apoio/Modal.h"

#include "app/ServicosOperadora.h"
#include "app/ui/Avisos.h"
#include "app/ui/MensagemDlg.h"
#include "quadros/base/ui/TfrmExibeQuadro.h"
#include "quadros/demonstracoes/ui/CabecalhoAgrupado.h"
#include "quadros/demonstracoes/ui/GradeValores.h"
#include "quadros/receitas_despesas/ui/ModeloContraprestacoes.h"
#include "quadros/receitas_despesas/ui/TframeContraprestacoesLiquidas.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>

using namespace kelpa;
using namespace kelpa::teste;

namespace {

// Adds two read-backs on top of QuadroContraprestacoesTeste that query the database directly, so
// each check can tell what was stored apart from what the grid shows.
class ContraprestacoesUi : public QuadroContraprestacoesTeste
{
protected:
    // All eight amounts of a state's row in the latest demo quarter, as stored.
    QString linha(const char *uf, const QString &trimestre = QStringLiteral("2007-01-01")) const
    {
        // Each stored column becomes a CASE that prints '-' for NULL and two decimals otherwise,
        // joined with single spaces by SQLite's ||. A row holding only 1000 in its first column
        // reads "1000.00 - - - - - - -". This keeps an empty amount distinct from a zero one:
        // choosing one state writes 0.00 into the others, while a confirmed save leaves them as
        // "-".
        QStringList colunas;
        for (const QString &c : LinhaReceitaUF::nomesColunas())
            colunas << QStringLiteral("CASE WHEN %1 IS NULL THEN '-' ELSE printf('%.2f', %1) END").arg(c);
        // The operator, quarter and state are pasted into the SQL with arg(); the default quarter
        // is the demo's latest, "2007-01-01".
        return escalar(QStringLiteral("SELECT %1 FROM RECEITASDESPESASUF WHERE CD_OPER = '%2' AND DT_INIC_VIGN = '%3' AND CD_UF = '%4'")
                           .arg(colunas.join(QStringLiteral(" || ' ' || ")), estado.codOper(), trimestre, QLatin1String(uf)))
            .toString();
    }
    QString ufDoCabecalho(const QString &trimestre = QStringLiteral("2007-01-01")) const
    {
        // COALESCE turns a header with no state recorded into an empty string, so it compares
        // equal to QString() after a cancel.
        return escalar(QStringLiteral("SELECT COALESCE(CD_UF_OPER, '') FROM QUADRORECEITASDESPESASUF WHERE CD_OPER = '%1' AND DT_INIC_VIGN = '%2'")
                           .arg(estado.codOper(), trimestre))
            .toString();
    }
};

} // namespace

TEST_F(ContraprestacoesUi, EveryStateWithItsTotalsAsTheDemoLeftThem)
{
    auto host = abrir();
    ASSERT_NE(quadro, nullptr);
    // Each tester watches its model until the vector goes out of scope at the end of the test, so
    // the quarter switch below is checked too. Fatal mode aborts on the first inconsistent signal
    // or index.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testadores;
    for (QAbstractItemModel *m : {static_cast<QAbstractItemModel *>(quadro->modelo(0)), quadro->gradeTotais(0)->model(),
                                  static_cast<QAbstractItemModel *>(quadro->modeloUF(1)), static_cast<QAbstractItemModel *>(quadro->modelo(2))})
        testadores.push_back(std::make_unique<QAbstractItemModelTester>(m, QAbstractItemModelTester::FailureReportingMode::Fatal));
    EXPECT_EQ(quadro->titulo(), QStringLiteral("Quadro 8: Contraprestações Líquidas do Trimestre"));
    EXPECT_EQ(quadro->paginas()->currentIndex(), 0);
    EXPECT_TRUE(quadro->rbNao()->isChecked());
    EXPECT_FALSE(quadro->cmbUF()->isVisible());
    ModeloContraprestacoes *m = quadro->modelo(0);
    // One row per state, 27 in all, whether or not any amount was typed for it.
    EXPECT_EQ(m->rowCount(), 27); // every state has its row
    const QModelIndex sp = m->indiceDe(QStringLiteral("SP"), LinhaReceitaUF::RectPre);
    EXPECT_EQ(texto(sp), QStringLiteral("5.350.000,00"));
    EXPECT_EQ(texto(sp.siblingAtColumn(3)), QStringLiteral("6.530.000,00"));
    EXPECT_EQ(texto(m->indiceDe(QStringLiteral("AC"), LinhaReceitaUF::RectPre)), QString()); // nothing typed: empty
    // SP + RJ + MG, medical and dental.
    EXPECT_EQ(quadro->lblTotalGeral(0)->text(), QStringLiteral("9.580.000,00"));
    EXPECT_EQ(texto(quadro->gradeTotais(0)->model()->index(0, 0)), QStringLiteral("Tot"));
    // qobject_cast yields null if the grid's header is any other class, and the ASSERT then stops
    // the test before the grupos() calls.
    auto *cabecalho = qobject_cast<CabecalhoAgrupado *>(quadro->grade(0)->horizontalHeader());
    ASSERT_NE(cabecalho, nullptr);
    EXPECT_EQ(cabecalho->grupos().size(), 2);
    // From 2007 the column titles explain themselves and the groups do not.
    EXPECT_TRUE(m->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString().contains(QStringLiteral("RN nº 136/06")));
    EXPECT_TRUE(cabecalho->grupos().first().dica.isEmpty());
    capturar(host.get(), QStringLiteral("quadro8-estados-demo"));

    // The quarter of 2006 names the subaccounts of the older chart in its group hints.
    quadro->cbxPeriodo()->setCurrentIndex(1);
    // QComboBox emits activated only on user interaction, not on setCurrentIndex, so the signal is
    // raised by hand to make the quadro load the 2006 quarter.
    emit quadro->cbxPeriodo()->activated(1);
    EXPECT_TRUE(cabecalho->grupos().first().dica.contains(QStringLiteral("311111")));
    EXPECT_FALSE(m->headerData(1, Qt::Horizontal, Qt::ToolTipRole).isValid());
}

TEST_F(ContraprestacoesUi, TypedAmountsAreWrittenAndEveryTotalFollows)
{
    // Any question shown while this object lives, including the one raised by adding a quarter, is
    // answered mrSim.
    DesvioMensagens desvio([](const auto &) { return mrSim; });
    auto host = abrir();
    QTest::mouseClick(quadro->btnIncluiPeriodo(), Qt::LeftButton);
    // The new quarter is the one after the demo's 2007-01-01.
    ASSERT_EQ(estado.dtVigencia(), QDate(2007, 4, 1));
    const QString t = QStringLiteral("2007-04-01");
    // The new quarter: every state, all empty.
    ModeloContraprestacoes *m = quadro->modelo(0);
    EXPECT_EQ(m->rowCount(), 27);
    EXPECT_EQ(linha("SP", t), QStringLiteral("- - - - - - - -"));
    EXPECT_EQ(quadro->lblTotalGeral(0)->text(), QStringLiteral("0,00"));
    // With nothing edited yet, Confirmar stays off.
    EXPECT_FALSE(quadro->btnConfirmar()->isEnabled());

    GradeValores *grade = quadro->grade(0);
    // digitar leaves the editor open, so the value is shown but not yet committed.
    QLineEdit *editor = digitar(grade, m->indiceDe(QStringLiteral("SP"), LinhaReceitaUF::RectPre), QStringLiteral("1000"));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(quadro->btnConfirmar()->isEnabled()); // a row entered editing
    // Before the amount is accepted, the row total, the "Tot" row and "Total Geral:" show it.
    EXPECT_EQ(texto(m->indiceDe(QStringLiteral("SP"), LinhaReceitaUF::RectPre).siblingAtColumn(3)), QStringLiteral("1.000,00"));
    EXPECT_EQ(texto(quadro->gradeTotais(0)->model()->index(0, 1)), QStringLiteral("1.000,00"));
    EXPECT_EQ(quadro->lblTotalGeral(0)->text(), QStringLiteral("1.000,00"));
    // The database still holds NULL for all eight columns until Return commits the editor.
    EXPECT_EQ(linha("SP", t), QStringLiteral("- - - - - - - -"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(texto(m->indiceDe(QStringLiteral("SP"), LinhaReceitaUF::RectPre)), QStringLiteral("1.000,00"));
    // RectPre is the first stored column: 1000 becomes "1000.00" and the other seven stay NULL.
    EXPECT_EQ(linha("SP", t), QStringLiteral("1000.00 - - - - - - -"));
    // Enter goes along the row.
    EXPECT_EQ(grade->currentIndex(), m->indiceDe(QStringLiteral("SP"), LinhaReceitaUF::RectOutr));

    // No minus sign in this quadro; "12.5" is twelve and a half.
    digitarEConfirmar(grade, m->indiceDe(QStringLiteral("SP"), LinhaReceitaUF::RectPreOdon), QStringLiteral("-12.5"));
    EXPECT_EQ(texto(m->indiceDe(QStringLiteral("SP"), LinhaReceitaUF::RectPreOdon)), QStringLiteral("12,50"));
    // "." is the decimal separator here, never the thousands grouping: "1.234" is one real and 23 cents,
    // and a "," after it is a second separator, refused.
    digitarEConfirmar(grade, m->indiceDe(QStringLiteral("MG"), LinhaReceitaUF::RectOutr), QStringLiteral("1.234,5"));
    EXPECT_EQ(texto(m->indiceDe(QStringLiteral("MG"), LinhaReceitaUF::RectOutr)), QStringLiteral("1,23"));
    // Setting MG back to zero takes its 1,23 out of every total below.
    digitarEConfirmar(grade, m->indiceDe(QStringLiteral("MG"), LinhaReceitaUF::RectOutr), QStringLiteral("0"));
    digitarEConfirmar(grade, m->indiceDe(QStringLiteral("RJ"), LinhaReceitaUF::RectOutr), QStringLiteral("2345.67"));
    // Column 3 of the "Tot" row adds SP's 1.000,00 and RJ's 2.345,67 to give 3.345,67. "Total
    // Geral:" also counts SP's dental 12,50, giving 3.358,17.
    EXPECT_EQ(texto(quadro->gradeTotais(0)->model()->index(0, 3)), QStringLiteral("3.345,67"));
    EXPECT_EQ(quadro->lblTotalGeral(0)->text(), QStringLiteral("3.358,17"));
    capturar(host.get(), QStringLiteral("quadro8-digitado"));

    QTest::mouseClick(quadro->btnConfirmar(), Qt::LeftButton);
    EXPECT_EQ(host->result(), QDialog::Accepted);
    // RectOutr is the second stored column, and RJ has nothing else.
    EXPECT_EQ(linha("RJ", t), QStringLiteral("- 2345.67 - - - - - -"));
    EXPECT_TRUE(TframeContraprestacoesLiquidas::limpezaAtiva(estado));
}

TEST_F(ContraprestacoesUi, AFailedSaveSaysSoAndKeepsTheQuadroOpen)
{
    QStringList erros;
    // Only error texts are kept, and every message is answered mrOk so the quadro carries on after
    // it.
    DesvioMensagens desvio([&erros](const DesvioMensagens::Chamada &c) {
        if (c.tipo == TipoMensagem::Erro)
            erros << c.texto;
        return mrOk;
    });
    auto host = abrir();
    QTest::mouseClick(quadro->rbSim(), Qt::LeftButton);
    quadro->cmbUF()->setCurrentIndex(quadro->cmbUF()->findText(QStringLiteral("SP")));
    emit quadro->cmbUF()->activated(quadro->cmbUF()->currentIndex());
    // Confirming one state empties the others' amounts: that write now fails.
    sql(QStringLiteral("CREATE TRIGGER recusa BEFORE UPDATE ON RECEITASDESPESASUF BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));

    // The trigger aborts every UPDATE on the table, so the write that empties the other states
    // fails. SQLite's text 'disco cheio' must reach the single error message.
    QTest::mouseClick(quadro->btnConfirmar(), Qt::LeftButton);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.first().startsWith(QStringLiteral("Houve erro na gravação."))) << erros.first().toStdString();
    EXPECT_TRUE(erros.first().contains(QStringLiteral("disco cheio")));
    // After the failure the dialog is still open with Sim and SP chosen, so the same click can be
    // retried.
    EXPECT_TRUE(host->isVisible());
    EXPECT_NE(host->result(), QDialog::Accepted);
    EXPECT_TRUE(quadro->rbSim()->isChecked());
    EXPECT_EQ(quadro->cmbUF()->currentText(), QStringLiteral("SP"));

    // Once the write goes through, the same Confirmar closes it.
    sql(QStringLiteral("DROP TRIGGER recusa"));
    // Nothing is chosen again: the earlier Sim and SP are confirmed as they stand.
    QTest::mouseClick(quadro->btnConfirmar(), Qt::LeftButton);
    EXPECT_EQ(host->result(), QDialog::Accepted);
}

TEST_F(ContraprestacoesUi, ChoosingOneStateAndCancellingPutsEverythingBack)
{
    // Quadro 9's expenses share the rows: the choice touches them too.
    sql(QStringLiteral("UPDATE RECEITASDESPESASUF SET VL_DESP_MEDC_PRE = 777, LG_ALTR_TRAM = 'T' "
                       "WHERE CD_OPER = '345678' AND DT_INIC_VIGN = '2007-01-01' AND CD_UF = 'RJ'"));
    // Snapshots are taken before the quadro opens, including RJ's Quadro 9 expense of 777 and its
    // LG_ALTR_TRAM 'T'. They are compared once the host is gone.
    const QString rjAntes = linha("RJ");
    const QString mgAntes = linha("MG");
    const QString estadoRJ = escalar(QStringLiteral("SELECT LG_ALTR_TRAM FROM RECEITASDESPESASUF WHERE CD_OPER = '345678' "
                                                    "AND DT_INIC_VIGN = '2007-01-01' AND CD_UF = 'RJ'")).toString();
    {
        // The host lives only inside this block, so it is destroyed before the rows are read back.
        auto host = abrir();
        QTest::mouseClick(quadro->rbSim(), Qt::LeftButton);
        EXPECT_EQ(quadro->paginas()->currentIndex(), 1);
        EXPECT_TRUE(quadro->cmbUF()->isVisible());
        EXPECT_EQ(quadro->cmbUF()->currentText(), QString());
        // No state chosen yet: confirming lists what is missing and keeps the quadro open.
        QStringList faltando;
        // The modal's list entries are copied out, then the modal is closed so the Confirmar click
        // returns.
        quandoAbrirModal([&faltando](QWidget *modal) {
            if (auto *lista = modal->findChild<QListWidget *>())
                for (int i = 0; i < lista->count(); ++i)
                    faltando << lista->item(i)->text();
            modal->close();
        });
        QTest::mouseClick(quadro->btnConfirmar(), Qt::LeftButton);
        // The only item missing is the state.
        EXPECT_EQ(faltando, QStringList{QStringLiteral(">> UF")});
        EXPECT_TRUE(host->isVisible());

        quadro->cmbUF()->setCurrentIndex(quadro->cmbUF()->findText(QStringLiteral("SP")));
        emit quadro->cmbUF()->activated(quadro->cmbUF()->currentIndex());
        // Every other state's eight amounts went to zero at once, and the header names SP.
        EXPECT_EQ(linha("RJ"), QStringLiteral("0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00"));
        EXPECT_EQ(linha("MG"), QStringLiteral("0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00"));
        EXPECT_EQ(ufDoCabecalho(), QStringLiteral("SP"));
        ModeloContraprestacoesUF *uf = quadro->modeloUF(1);
        // The one-state model shows SP's stored figures straight after the choice.
        EXPECT_EQ(texto(uf->indiceDe(LinhaReceitaUF::RectPre)), QStringLiteral("5.350.000,00"));
        EXPECT_EQ(texto(uf->index(uf->rowCount() - 1, 1)), QStringLiteral("6.992.000,00"));
        capturar(host.get(), QStringLiteral("quadro8-uma-uf"));

        // Desfaz is "Cancelar": the host ends Rejected, and every row the choice wrote must come
        // back.
        QTest::mouseClick(quadro->btnDesfaz(), Qt::LeftButton);
        EXPECT_EQ(host->result(), QDialog::Rejected);
    }
    // RJ's expense of 777 and its 'T' flag return with the amounts, so the undo covers columns the
    // quadro does not show.
    EXPECT_EQ(linha("RJ"), rjAntes);
    EXPECT_EQ(linha("MG"), mgAntes);
    EXPECT_EQ(escalar(QStringLiteral("SELECT LG_ALTR_TRAM FROM RECEITASDESPESASUF WHERE CD_OPER = '345678' "
                                     "AND DT_INIC_VIGN = '2007-01-01' AND CD_UF = 'RJ'")).toString(), estadoRJ);
    EXPECT_EQ(ufDoCabecalho(), QString());

    // Reopened: "Não" as before.
    auto host = abrir();
    // The cancelled choice leaves no trace: the quadro reopens with Não and the all-states page.
    EXPECT_TRUE(quadro->rbNao()->isChecked());
    EXPECT_EQ(quadro->paginas()->currentIndex(), 0);
}

TEST_F(ContraprestacoesUi, ConfirmingOneStateEmptiesTheOthers)
{
    DesvioMensagens desvio([](const auto &) { return mrOk; });
    {
        auto host = abrir();
        QTest::mouseClick(quadro->rbSim(), Qt::LeftButton);
        quadro->cmbUF()->setCurrentIndex(quadro->cmbUF()->findText(QStringLiteral("SP")));
        emit quadro->cmbUF()->activated(quadro->cmbUF()->currentIndex());
        digitarEConfirmar(quadro->grade(1), quadro->modeloUF(1)->indiceDe(LinhaReceitaUF::RectOutr), QStringLiteral("12000"));
        EXPECT_EQ(texto(quadro->modeloUF(1)->index(quadro->modeloUF(1)->rowCount() - 1, 1)), QStringLiteral("5.824.000,00"));
        QTest::mouseClick(quadro->btnConfirmar(), Qt::LeftButton);
        EXPECT_EQ(host->result(), QDialog::Accepted);
    }
    // Once confirmed, the other states hold NULL, not the zeros written while choosing.
    EXPECT_EQ(linha("RJ"), QStringLiteral("- - - - - - - -"));
    EXPECT_EQ(linha("SP"), QStringLiteral("5350000.00 12000.00 430000.00 32000.00 - - - -"));
    // After reiniciar, reopening shows Sim, SP and the one-state page, so the choice is read back
    // from what was saved.
    reiniciar();
    auto host = abrir();
    EXPECT_TRUE(quadro->rbSim()->isChecked());
    EXPECT_EQ(quadro->cmbUF()->currentText(), QStringLiteral("SP"));
    EXPECT_EQ(quadro->paginas()->currentIndex(), 1);
}

TEST_F(ContraprestacoesUi, ADentalOperatorSeesOnlyDentalColumns)
{
    // Changing the operator's CD_MODL and CD_SUBM switches the quadro to segment 'O' and its
    // dental pages, 2 for all states and 3 for one.
    sql(QStringLiteral("UPDATE CADASTRO SET CD_MODL = 'ODGRP', CD_SUBM = 'SOP' WHERE CD_OPER = '345678'"));
    auto host = abrir();
    EXPECT_EQ(quadro->segmento(), QChar(u'O'));
    EXPECT_EQ(quadro->paginas()->currentIndex(), 2);
    ModeloContraprestacoes *m = quadro->modelo(2);
    // Four columns: the state caption and the dental amounts only.
    ASSERT_EQ(m->columnCount(), 4);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Pré-pgto"));
    EXPECT_EQ(texto(m->indiceDe(QStringLiteral("SP"), LinhaReceitaUF::RectPreOdon)), QStringLiteral("430.000,00"));
    capturar(host.get(), QStringLiteral("quadro8-odonto"));
    QTest::mouseClick(quadro->rbSim(), Qt::LeftButton);
    EXPECT_EQ(quadro->paginas()->currentIndex(), 3);
    quadro->cmbUF()->setCurrentIndex(quadro->cmbUF()->findText(QStringLiteral("SP")));
    emit quadro->cmbUF()->activated(quadro->cmbUF()->currentIndex());
    EXPECT_EQ(quadro->modeloUF(3)->rowCount(), 4);
    capturar(host.get(), QStringLiteral("quadro8-odonto-uma-uf"));
    // Desfaz undoes the zeros that choosing SP wrote to the other states.
    QTest::mouseClick(quadro->btnDesfaz(), Qt::LeftButton);
}

TEST_F(ContraprestacoesUi, AnInsurerReadsPremiums)
{
    // The cloned operator 012345 gets the insurer's wording in both the title and the row
    // captions.
    clonarOperadora(QStringLiteral("012345"));
    auto host = abrir();
    EXPECT_EQ(quadro->titulo(), QStringLiteral("Quadro 8: Prêmios Retidos Líquidos do Trimestre"));
    EXPECT_EQ(quadro->modeloUF(1)->index(1, 0).data().toString(), QStringLiteral("Prêmios na Modalidade de Pré-pagamento :"));
}

TEST_F(ContraprestacoesUi, AnOperatorOutsideTheListsSeesTheNotice)
{
    // An administrator of plans does not report net consideration.
    sql(QStringLiteral("UPDATE CADASTRO SET CD_MODL = 'ADMIN', CD_SUBM = 'ADMPL' WHERE CD_OPER = '345678'"));
    auto host = abrir();
    ASSERT_FALSE(avisos.isEmpty());
    // The notice must match ServicosOperadora's text for the operator's CD_MODL 'ADMIN', and the
    // quadro then hides its controls.
    EXPECT_EQ(avisos.last(), ServicosOperadora::MensagemDispensa(QStringLiteral("ADMIN")));
    EXPECT_FALSE(quadro->btnConfirmar()->isVisible());
    EXPECT_FALSE(quadro->rbSim()->isVisible());
}
