// A quadro's own print action: "Imprimir" previews the report of the quadro named by
// the frame's title, for the period selected, or tells that there is nothing to print.

#include "relatorios_apoio.h"

#include "apoio/Capturas.h"
#include "apoio/Modal.h"
#include "app/Configuracao.h"
#include "app/DtConexao.h"
#include "app/EstadoTrabalho.h"
#include "app/banco/Consulta.h"
#include "app/ui/MensagemDlg.h"
#include "quadros/base/ui/TfraModeloQuadroPeriodo.h"
#include "relatorios/ui/VisualizadorRelatorio.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

using namespace kelpa;
using namespace kelpa;
using namespace kelpa::teste;
using namespace kelpa::teste::relatorios;

namespace {

// A registration quadro with nothing of its own but its title and its periods.
class QuadroComTitulo : public TfraModeloQuadroPeriodo
{
public:
    // The title set here is what the print key is taken from: "Quadro 2: Dados Básicos" gives key
    // "2", "Quadro 12: ..." gives "12", and a title with no quadro number, such as "Informações
    // Gerais", gives an empty key and a hidden print button.
    QuadroComTitulo(ContextoQuadro &contexto, const QString &titulo)
        : TfraModeloQuadroPeriodo(contexto)
    {
        setTitulo(titulo);
        setTipoPeriodo(TipoPeriodo::Intervalo);
    }

protected:
    // Fills the period combo with each distinct start date of the current operator, newest first,
    // so index 0 is 2007-01-01 and index 1 is 2006-01-01, the order the test relies on.
    QList<QDate> PreparaQueryComboPeriodo() override
    {
        Consulta q(contexto().db(), QStringLiteral("SELECT DISTINCT DT_INIC_VIGN FROM DADOSBASICOS "
                                                   "WHERE CD_OPER = :CDOPER ORDER BY DT_INIC_VIGN DESC"));
        // The operator code comes from the context, which SetUp sets through estado.setCodOper.
        q.bind(QStringLiteral(":CDOPER"), contexto().codOper());
        q.executar();
        QList<QDate> datas;
        while (q.proxima())
            datas << q.data(QStringLiteral("DT_INIC_VIGN"));
        return datas;
    }
    // Every other period hook is left empty, since only the title, the periods and the print
    // button are exercised.
    void FinalizaFrame() override {}
    void EditaPeriodoFrame() override {}
    void CopiaPeriodoFrame() override {}
    void IncluiPeriodoFrame() override {}
    void AlteraPeriodoFrame() override {}
    void ExcluiPeriodoFrame() override {}
    void CancelaOperacaoFrame() override {}
    void HabilitaPeriodoFrame(bool) override {}
};

// Builds a temporary database with one operator, one person and two periods, where only the 2006
// period has a responsible linked to that person.
class ImpressaoDoQuadro : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cadastrarOperadora(banco);
        banco.sql(QStringLiteral("INSERT INTO PESSOAS (CD_OPER, ID_PSOA, TP_PSOA, CD_CPF_CNPJ, NM_PSOA, LG_ESTRANGEIRO, "
                                 "LG_ALTR_TRAM) VALUES ('345678', 1, 'F', '31854027662', 'MARIANA COSTA FERREIRA', 'F', 'N')"));
        // The newest period has nobody answering for the accounts yet; the older one has.
        banco.sql(QStringLiteral("INSERT INTO DADOSBASICOS (CD_OPER, DT_INIC_VIGN, QT_FUNC, LG_ALTR_TRAM) VALUES "
                                 "('345678', '2006-01-01', 0, 'N'), ('345678', '2007-01-01', 0, 'N')"));
        banco.sql(QStringLiteral("INSERT INTO RESPONSAVEIS (CD_OPER, DT_INIC_VIGN, ID_RPSV, ID_PSOA, NR_REGS_RPSV, "
                                 "LG_ALTR_TRAM) VALUES ('345678', '2006-01-01', 1, 1, 'CRC-SP-1', 'N')"));
        // The ini file is written and aimed at the temporary database before the configuration is
        // read from it and the connection is opened, so both use that database.
        Configuracao::garantirArquivo(ini(), banco.diretorio());
        banco.apontarIni(ini());
        estado.configuracao().LeConfiguracao(ini());
        dados.Conecta();
        estado.setCodOper(operadora);
    }
    QString ini() const { return home.filePath(QStringLiteral("Kelpa.ini")); }

    QTemporaryDir home;
    BancoTemporario banco;
    EstadoTrabalho estado;
    // Members are initialised in declaration order, so estado exists before dados takes it and
    // both exist before contexto is built from them.
    DtConexao dados{estado};
    ContextoQuadro contexto{estado, dados, {}};
};

} // namespace

TEST_F(ImpressaoDoQuadro, PrintPreviewsTheReportOfThePeriodSelected)
{
    QuadroComTitulo quadro(contexto, QStringLiteral("Quadro 2: Dados Básicos"));
    // Inicia runs before the button checks; the second quadro below is checked without it, so the
    // title alone is what decides whether the button is hidden.
    quadro.Inicia();
    quadro.resize(700, 400);
    // Qt widgets only report isVisible once their window is shown, so the frame is shown and its
    // exposure awaited before the button is checked.
    quadro.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&quadro));
    QPushButton *imprimir = quadro.btnImprimir();
    ASSERT_NE(imprimir, nullptr);
    EXPECT_TRUE(imprimir->isVisible());
    EXPECT_TRUE(imprimir->isEnabled());
    EXPECT_EQ(quadro.chaveImpressao(), QStringLiteral("2"));
    capturar(&quadro, QStringLiteral("quadro_com_imprimir"));

    // The newest period has nothing to print: the warning names the quadro, no preview opens.
    {
        // Each message box is diverted and answered with mrOk, and every call is recorded for the
        // checks below.
        DesvioMensagens mensagens([](const auto &) { return mrOk; });
        QTest::mouseClick(imprimir, Qt::LeftButton);
        // The selected period is index 0, 2007-01-01, which has no responsible, so exactly one
        // warning is expected instead of a preview.
        ASSERT_EQ(mensagens.chamadas().size(), 1);
        EXPECT_EQ(mensagens.chamadas().first().texto,
                  QStringLiteral("O(s) relatório(s) abaixo não apresentam dados para o período selecionado:\r\r"
                                 "Quadro 2:    Dados Básicos\r"));
    }

    // The older period prints its own responsible.
    quadro.cbxPeriodo()->setCurrentIndex(1);
    // QComboBox::setCurrentIndex does not emit activated, so the signal is emitted by hand for the
    // frame to take up the 2006 period.
    emit quadro.cbxPeriodo()->activated(1);
    QStringList textos;
    // Each modal that opens has its page texts collected and is then closed, so the blocking click
    // can return to the test.
    quandoAbrirModal([&textos](QWidget *modal) {
        // qobject_cast gives null for any other modal, which is closed without being read.
        auto *previa = qobject_cast<VisualizadorRelatorio *>(modal);
        if (previa) {
            for (qsizetype i = 0; i < previa->documento().totalPaginas(); ++i)
                textos << previa->documento().textosDaPagina(i);
            capturar(previa, QStringLiteral("previa_quadro2"));
        }
        modal->close();
    });
    DesvioMensagens semAvisos([](const auto &) { return mrOk; });
    QTest::mouseClick(imprimir, Qt::LeftButton);
    // With a responsible in 2006, no warning is expected at all.
    EXPECT_TRUE(semAvisos.chamadas().isEmpty());
    EXPECT_TRUE(textos.contains(QStringLiteral("Quadro 2: Dados Básicos")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Vigência:  A partir de 01/01/2006")));
    EXPECT_TRUE(textos.contains(QStringLiteral("MARIANA COSTA FERREIRA")));
    // The stored code "345678" appears formatted as "34567-8" in the page header.
    EXPECT_TRUE(textos.contains(QStringLiteral("Operadora : 34567-8 - ") + nomeOperadora));
}

TEST_F(ImpressaoDoQuadro, AQuadroWithoutAReportHasNoPrintButton)
{
    QuadroComTitulo semRelatorio(contexto, QStringLiteral("Informações Gerais"));
    semRelatorio.Inicia();
    EXPECT_TRUE(semRelatorio.btnImprimir()->isHidden());
    EXPECT_EQ(semRelatorio.chaveImpressao(), QString());

    // A quadro may name the report it prints; a title set later is followed too.
    semRelatorio.setChaveImpressao(QStringLiteral("15A"));
    EXPECT_FALSE(semRelatorio.btnImprimir()->isHidden());
    EXPECT_EQ(semRelatorio.chaveImpressao(), QStringLiteral("15A"));

    QuadroComTitulo demonstracao(contexto, QStringLiteral("Quadro de Teste"));
    EXPECT_TRUE(demonstracao.btnImprimir()->isHidden());
    // Changing the title after construction recomputes the key and shows the button.
    demonstracao.setTitulo(QStringLiteral("Quadro 12: Balanço Patrimonial Passivo"));
    EXPECT_FALSE(demonstracao.btnImprimir()->isHidden());
    EXPECT_EQ(demonstracao.chaveImpressao(), QStringLiteral("12"));
}
