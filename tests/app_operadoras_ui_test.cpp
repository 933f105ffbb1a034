// The operator dialogs: choosing the current operator, registering one from the official list.

#include "apoio/BancoTemporario.h"
#include "apoio/Capturas.h"
#include "apoio/Modal.h"
#include "apoio/FalhaPlantada.h"

#include "app/CadastroOperadoras.h"
#include "app/Configuracao.h"
#include "app/DtConexao.h"
#include "app/EstadoTrabalho.h"
#include "app/ui/DialogosOperadora.h"
#include "app/ui/MensagemDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kelpa;
using kelpa::teste::BancoTemporario;
using kelpa::teste::capturar;
using kelpa::teste::quandoAbrirModal;
using kelpa::teste::plantarFalha;

namespace {

// Creates a default ini pointing at the temporary database and connects before each test. The
// ini's operator is left empty, so the dialogs start with none chosen.
class OperadorasTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Configuracao::garantirArquivo(ini(), banco.diretorio());
        banco.apontarIni(ini());
        estado.configuracao().LeConfiguracao(ini());
        dados.Conecta();
    }
    QString ini() const { return home.filePath(QStringLiteral("Kelpa.ini")); }

    QTemporaryDir home;
    BancoTemporario banco;
    EstadoTrabalho estado;
    DtConexao dados{estado};
};

} // namespace

TEST_F(OperadorasTeste, AnEmptyDatabaseOffersNothingAndCancelEndsTheProgram)
{
    // Every message box is answered OK and recorded, so the test can check which messages were
    // shown.
    DesvioMensagens mensagens([](const auto &) { return mrOk; });
    TfrmSelecionaOperadora dialogo(estado, dados, ini());
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
    EXPECT_EQ(dialogo.cmbOperadora()->count(), 0);
    EXPECT_FALSE(dialogo.btnConfirmar()->isEnabled());
    capturar(&dialogo, QStringLiteral("seleciona-operadora-vazia"));
    // Cancelling when the database holds no operator shows one message and marks the program to
    // end.
    QTest::mouseClick(dialogo.btnDesfaz(), Qt::LeftButton);
    EXPECT_TRUE(dialogo.encerrarPrograma());
    ASSERT_EQ(mensagens.chamadas().size(), 1);
    EXPECT_EQ(mensagens.chamadas().first().texto, QStringLiteral("Não há operadora cadastrada!!"));
}

TEST_F(OperadorasTeste, RegisteringThroughTheListAndChoosingTheOperator)
{
    DesvioMensagens mensagens([](const auto &) { return mrOk; });
    TfrmSelecionaOperadora dialogo(estado, dados, ini());
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));

    // Inclui -> Nova Operadora -> list -> pick 345678 -> wrong confirmation, then right.
    quandoAbrirModal([](QWidget *modal) {
        // The handler is registered before the click that opens the modal, because the modal
        // blocks the click until it closes. The nested handler answers the list that the
        // registration dialog opens.
        auto *cadastro = qobject_cast<TfrmCadastroOperadora *>(modal);
        ASSERT_NE(cadastro, nullptr);
        // The confirmation field stays disabled until an operator is picked from the list.
        EXPECT_FALSE(cadastro->edtCodOper()->isEnabled());
        quandoAbrirModal([](QWidget *lista) {
            auto *dlg = qobject_cast<TfrmListaOperadora *>(lista);
            ASSERT_NE(dlg, nullptr);
            capturar(dlg, QStringLiteral("lista-operadoras"));
            // Selects the row whose column 0 holds the code 345678.
            for (int i = 0; i < dlg->grade()->rowCount(); ++i)
                if (dlg->grade()->item(i, 0)->text() == QStringLiteral("345678"))
                    dlg->grade()->selectRow(i);
            QTest::mouseClick(dlg->btnConfirmar(), Qt::LeftButton);
        });
        QTest::mouseClick(cadastro->btnListaOperadoras(), Qt::LeftButton);
        EXPECT_EQ(cadastro->CodigoEscolhido(), QStringLiteral("345678"));
        // The picked code and CNPJ are shown formatted, as 34567-8 and 96.943.342/0001-14.
        EXPECT_EQ(cadastro->cmbNovaOperadora()->text(), QStringLiteral("34567-8"));
        EXPECT_EQ(cadastro->edtCNPJ()->text(), QStringLiteral("96.943.342/0001-14"));
        EXPECT_TRUE(cadastro->edtCodOper()->isEnabled());
        cadastro->edtCodOper()->setFocus();
        // Typing 345679 fails the confirmation: the dialog stays open and records the only
        // message. Typing the right code then closes it.
        QTest::keyClicks(cadastro->edtCodOper(), QStringLiteral("345679"));
        QTest::mouseClick(cadastro->btnConfirmar(), Qt::LeftButton);
        EXPECT_TRUE(cadastro->isVisible());
        capturar(cadastro, QStringLiteral("nova-operadora"));
        cadastro->edtCodOper()->clear();
        QTest::keyClicks(cadastro->edtCodOper(), QStringLiteral("345678"));
        QTest::mouseClick(cadastro->btnConfirmar(), Qt::LeftButton);
        EXPECT_FALSE(cadastro->isVisible());
    });
    QTest::mouseClick(dialogo.btIncluir(), Qt::LeftButton);
    ASSERT_EQ(mensagens.chamadas().size(), 1);
    EXPECT_EQ(mensagens.chamadas().first().texto, QStringLiteral("Confirmação da operadora inválida!"));
    // After the wrong and then the right confirmation, exactly one operator row exists.
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM OPERADORAS")).toInt(), 1);

    ASSERT_EQ(dialogo.cmbOperadora()->count(), 1);
    EXPECT_EQ(dialogo.cmbOperadora()->currentText(), QStringLiteral("345678 - Saúde Exemplo Assistência Médica Ltda."));
    EXPECT_TRUE(dialogo.btnConfirmar()->isEnabled());
    capturar(&dialogo, QStringLiteral("seleciona-operadora"));
    QTest::mouseClick(dialogo.btnConfirmar(), Qt::LeftButton);
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    EXPECT_EQ(estado.codOper(), QStringLiteral("345678"));
    // The state takes the operator's period, 2001-01-01, and Kelpa.ini is rewritten with the
    // chosen code.
    EXPECT_EQ(estado.dtVigencia(), QDate(2001, 1, 1));
    Configuracao relida;
    relida.LeConfiguracao(ini());
    EXPECT_EQ(relida.operadora(), QStringLiteral("345678"));
}

TEST_F(OperadorasTeste, AChoiceThatCannotBeWrittenLeavesKelpaIniAsItWas)
{
    // Registers 345678 directly, without the dialogs.
    ASSERT_EQ(CadastroOperadoras(banco.db()).registrar(QStringLiteral("345678"), QStringLiteral("345678")),
              CadastroOperadoras::ResultadoRegistro::Registrada);
    // Its start row is gone and cannot be written again (a full disk, a lost network share).
    banco.sql(QStringLiteral("DELETE FROM DADOSPESSOAS WHERE CD_OPER = '345678'"));
    // Every INSERT into DADOSPESSOAS now fails with "disco cheio", so confirming the choice meets
    // a write that the store refuses.
    plantarFalha(banco.db(), QStringLiteral("recusa"), QStringLiteral("INSERT"), QStringLiteral("DADOSPESSOAS"), QStringLiteral("disco cheio"));
    DesvioMensagens mensagens([](const auto &) { return mrOk; });
    TfrmSelecionaOperadora dialogo(estado, dados, ini());
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
    QTest::mouseClick(dialogo.btnConfirmar(), Qt::LeftButton);

    // The store's message reaches the user, and neither the ini nor the working state records the
    // operator.
    EXPECT_NE(dialogo.result(), QDialog::Accepted);
    ASSERT_FALSE(mensagens.chamadas().isEmpty());
    EXPECT_TRUE(mensagens.chamadas().last().texto.contains(QStringLiteral("disco cheio"))) << mensagens.chamadas().last().texto.toStdString();
    Configuracao relida;
    relida.LeConfiguracao(ini());
    EXPECT_EQ(relida.operadora(), QString());
    EXPECT_EQ(estado.codOper(), QString());
}

TEST_F(OperadorasTeste, TheOfficialListSortsByTheClickedColumn)
{
    // The list is built on its own and reads the official operators from the database.
    TfrmListaOperadora lista(banco.db());
    const int linhas = lista.grade()->rowCount();
    ASSERT_GT(linhas, 2);
    // Sorting by column 2 orders the names as a plain ascending string sort, and the sorted
    // column's header gets a light background.
    lista.ordenarPor(2);
    QStringList nomes;
    for (int i = 0; i < linhas; ++i)
        nomes << lista.grade()->item(i, 2)->text();
    QStringList ordenados = nomes;
    std::sort(ordenados.begin(), ordenados.end());
    EXPECT_EQ(nomes, ordenados);
    EXPECT_EQ(lista.grade()->horizontalHeaderItem(2)->background().color(), QColor(255, 251, 240));
}
