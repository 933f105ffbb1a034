// "Importar Balancete" driven as a user would: preview, sending the unmapped account
// to a line, Importar; Cancelar and a bad file write nothing; the menu entry of the
// main window opens it.

#include "importacao_apoio.h"

#include "apoio/Capturas.h"
#include "app/DtConexao.h"
#include "app/EstadoTrabalho.h"
#include "app/ui/MensagemDlg.h"
#include "app/ui/TfrmPrincipal.h"
#include "importacao/ui/TfrmImportaBalancete.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace kelpa;
using namespace kelpa;
using namespace kelpa::teste;
using namespace kelpa::teste::importacao;

namespace {

// Each test gets a freshly prepared temporary database through SetUp.
class ImportacaoUi : public ::testing::Test
{
protected:
    void SetUp() override { prepararBanco(banco); }

    // The file is set before the quarter and both before the click, since Visualizar reads them to
    // build the preview; the dialog is shown first so visibility checks hold.
    void visualizar(TfrmImportaBalancete &dlg, const QString &arquivo)
    {
        dlg.show();
        dlg.definirArquivo(arquivo);
        dlg.definirTrimestre(segundoDe2007);
        QTest::mouseClick(dlg.btnVisualizar(), Qt::LeftButton);
    }

    BancoTemporario banco;
};

} // namespace

TEST_F(ImportacaoUi, PreviewMapTheTransitAccountAndImport)
{
    TfrmImportaBalancete dlg(banco.db(), oper);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Importar Balancete"));
    // Importar stays disabled until a preview succeeds.
    EXPECT_FALSE(dlg.btnImportar()->isEnabled());
    visualizar(dlg, fixture("balancete_2007t2.ecd"));
    EXPECT_EQ(dlg.cmbFormato()->currentData().toString(), QStringLiteral("ecd"));
    // Choosing an ECD file selects the ecd format and hides the CSV options group.
    EXPECT_FALSE(dlg.grpCsv()->isVisible());
    EXPECT_TRUE(dlg.btnImportar()->isEnabled());
    EXPECT_GT(dlg.grdLinhas()->rowCount(), 100);
    ASSERT_EQ(dlg.grdSemLinha()->rowCount(), 1);
    // Column 2 of the unmapped-account grid holds the balance in the same "250,00 D" form the CLI
    // prints.
    EXPECT_EQ(dlg.grdSemLinha()->item(0, 2)->text(), QStringLiteral("250,00 D"));
    EXPECT_TRUE(dlg.lblVerificacoes()->text().contains(QStringLiteral("DIFERENTE")));
    capturar(&dlg, QStringLiteral("importa_balancete_previa"));

    // The user picks the account, the line "Bancos Conta Depósitos", and associates.
    QTest::mouseClick(dlg.grdSemLinha()->viewport(), Qt::LeftButton, {},
                      dlg.grdSemLinha()->visualItemRect(dlg.grdSemLinha()->item(0, 0)).center());
    EXPECT_EQ(dlg.edtOrigem()->text(), QStringLiteral("1.9.9.9.01"));
    dlg.cmbLinhaDestino()->setCurrentIndex(dlg.cmbLinhaDestino()->findData(QStringLiteral("12120")));
    QTest::mouseClick(dlg.btnAssociar(), Qt::LeftButton);
    // Associating removes the account from the grid and re-runs the checks; with 250,00 moved into
    // the assets they no longer differ.
    EXPECT_EQ(dlg.grdSemLinha()->rowCount(), 0);
    EXPECT_FALSE(dlg.lblVerificacoes()->text().contains(QStringLiteral("DIFERENTE")));
    // Nothing written yet.
    EXPECT_EQ(valoresGuardados(banco.db(), segundoDe2007).value(QStringLiteral("19000")).valor, Moeda());

    // Message boxes are diverted and answered with OK, so the confirmation after importing does
    // not block the test.
    DesvioMensagens desvio([](const auto &) { return mrOk; });
    QTest::mouseClick(dlg.btnImportar(), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(desvio.chamadas().size(), 1);
    EXPECT_EQ(desvio.chamadas().first().tipo, TipoMensagem::Informacao);
    EXPECT_TRUE(desvio.chamadas().first().texto.startsWith(QStringLiteral("Balancete importado:")));
    const auto guardados = valoresGuardados(banco.db(), segundoDe2007);
    const auto esperado = esperadoSegundoDe2007();
    // Every stored value must equal the expected one for its key.
    for (auto it = guardados.cbegin(); it != guardados.cend(); ++it)
        EXPECT_EQ(it->valor, esperado.value(it.key())) << it.key().toStdString();
    // The association is stored with the import, and the map finds the account by its digits
    // alone, 199901.
    EXPECT_EQ(MapaContas::carregar(banco.db(), oper).linhaPara(QStringLiteral("199901")), QStringLiteral("12120"));
}

TEST_F(ImportacaoUi, CancelWritesNothingEvenAfterAPreviewAndAMapping)
{
    const auto antes = valoresGuardados(banco.db(), segundoDe2007);
    TfrmImportaBalancete dlg(banco.db(), oper);
    visualizar(dlg, fixture("balancete_2007t2.ecd"));
    dlg.edtOrigem()->setText(QStringLiteral("1.9"));
    dlg.chkPrefixo()->setChecked(true);
    dlg.cmbLinhaDestino()->setCurrentIndex(dlg.cmbLinhaDestino()->findData(QStringLiteral("12110")));
    QTest::mouseClick(dlg.btnAssociar(), Qt::LeftButton);
    EXPECT_EQ(dlg.grdSemLinha()->rowCount(), 0);
    QTest::mouseClick(dlg.btnCancelar(), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    const auto depois = valoresGuardados(banco.db(), segundoDe2007);
    ASSERT_EQ(depois.size(), antes.size());
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        EXPECT_EQ(depois.value(it.key()).valor, it->valor) << it.key().toStdString();
    // Cancelar discards associations as well as values, so the mapping table stays empty.
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM TB_MAPA_IMPORTACAO")).toInt(), 0);
}

TEST_F(ImportacaoUi, ABadFileIsNamedByItsLineAndCannotBeImported)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("ruim.ecd"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("|0000|LECD|01012007|31122007|X|1|SP||1||||0|0|\n|I050|01012007|01|A|1|1.1||Caixa|\n"
            "|I150|01042007|30062007|\n|I155|1.1||0,00||0,00|0,00|dez|D|\n");
    f.close();
    TfrmImportaBalancete dlg(banco.db(), oper);
    QStringList erros;
    // Only error-type messages are collected; other messages are answered with OK and ignored.
    DesvioMensagens desvio([&erros](const DesvioMensagens::Chamada &c) {
        if (c.tipo == TipoMensagem::Erro)
            erros << c.texto;
        return mrOk;
    });
    visualizar(dlg, arquivo);
    ASSERT_EQ(erros.size(), 1);
    // The error names the file line and the bad text, then adds that nothing was saved, separated
    // by a carriage return.
    EXPECT_EQ(erros.first(), QStringLiteral("Linha 4: valor inválido \"dez\".\rNada foi gravado."));
    // After a failed preview Importar stays disabled.
    EXPECT_FALSE(dlg.btnImportar()->isEnabled());
}

TEST_F(ImportacaoUi, CsvShowsItsColumnChoicesDetectedFromTheFile)
{
    TfrmImportaBalancete dlg(banco.db(), oper);
    dlg.show();
    dlg.definirArquivo(fixture("balancete_2007t2_virgula.csv"));
    EXPECT_EQ(dlg.cmbFormato()->currentData().toString(), QStringLiteral("csv"));
    EXPECT_TRUE(dlg.grpCsv()->isVisible());
    // The CSV group holds three combo boxes, in this order: separator, decimal mark and encoding.
    const QList<QComboBox *> caixas = dlg.grpCsv()->findChildren<QComboBox *>();
    ASSERT_EQ(caixas.size(), 3);
    // For this file a comma separator and a dot decimal are detected.
    EXPECT_EQ(caixas.at(0)->currentData().toString(), QStringLiteral(","));  // separator
    EXPECT_EQ(caixas.at(1)->currentData().toString(), QStringLiteral("."));  // decimal
    EXPECT_EQ(caixas.at(2)->currentText(), QStringLiteral("UTF-8"));
    capturar(&dlg, QStringLiteral("importa_balancete_csv"));
}

TEST(ImportacaoMenu, ArquivoImportarBalanceteRunsTheInjectedDialog)
{
    EstadoTrabalho estado;
    DtConexao dados(estado);
    TfrmPrincipal principal(estado, dados);
    QWidget *pai = nullptr;
    // An injected callback replaces the real dialog, so triggering the action records the parent
    // it was given instead of opening anything.
    principal.setImportaBalancete([&pai](QWidget *p) { pai = p; });
    auto *acao = principal.findChild<QAction *>(QStringLiteral("actImportarBalancete"));
    ASSERT_NE(acao, nullptr);
    EXPECT_EQ(acao->text(), QStringLiteral("Importar Balancete..."));
    acao->trigger();
    // The dialog is parented to the main window itself.
    EXPECT_EQ(pai, &principal);
}
