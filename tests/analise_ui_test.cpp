// The analysis window on the demo operator, driven as a user would: the quarters and
// the chart, the comparison with its highlighted lines, the threshold, the double-click
// that opens the quadro at the quarter, the chart saved as a picture; and where the
// main window offers it.

#include "apoio/BancoTemporario.h"
#include "apoio/Capturas.h"
#include "apoio/Demonstracao.h"

#include "analise/ui/ModelosAnalise.h"
#include "analise/ui/TfrmAnalise.h"
#include "app/BaseDemonstracao.h"
#include "app/DtConexao.h"
#include "app/EstadoTrabalho.h"
#include "app/ui/MensagemDlg.h"
#include "app/ui/TfrmPrincipal.h"
#include "quadros/demonstracoes/DemonstracaoContabil.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QChartView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBox>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kelpa;
using namespace kelpa;
using kelpa::teste::BancoTemporario;

namespace {

// Each test gets a new BancoTemporario, a file or a server database depending on KELPA_TESTE_PG,
// filled with the demo data before the test body runs. A test's changes therefore never reach
// another test.
class JanelaAnalise : public ::testing::Test
{
protected:
    // The member banco is constructed before SetUp, so its connection is already open when the
    // demo rows are written.
    void SetUp() override { teste::criarDemonstracaoCompleta(banco.db()); }
    QString oper() const { return BaseDemonstracao::codigoOperadora(); }
    // The comparison grid's row of the quadro's line `descricao`.
    static int linhaDe(TfrmAnalise &janela, const QString &quadro, const QString &descricao)
    {
        // Linear scan that returns the first row whose quadro column equals quadro exactly and
        // whose line column, once trimmed, equals descricao. It returns -1 when none matches,
        // which the callers check with ASSERT_GE.
        QAbstractItemModel *m = janela.grdComparacao()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, ModeloComparacao::ColQuadro).data().toString() == quadro &&
                m->index(r, ModeloComparacao::ColLinha).data().toString().trimmed() == descricao)
                return r;
        return -1;
    }
    static bool destacada(TfrmAnalise &janela, int linha)
    {
        // A row counts as highlighted when its line cell returns any BackgroundRole value; the
        // colour itself is not checked.
        return janela.grdComparacao()->model()->index(linha, ModeloComparacao::ColLinha).data(Qt::BackgroundRole).isValid();
    }
    BancoTemporario banco;
};

TEST_F(JanelaAnalise, MostraOsTrimestresOGraficoEOsIndicadores)
{
    TfrmAnalise janela(banco.db(), oper());
    // Created before show(), these testers check each model's consistency through every change the
    // test causes. Fatal mode aborts at the first violation.
    QAbstractItemModelTester t1(janela.grdSeries()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester t2(janela.grdComparacao()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    janela.show();
    janela.activateWindow();
    // The Alt shortcuts used later reach the window only while it is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    QAbstractItemModel *s = janela.grdSeries()->model();
    // Row 1 is therefore 4T2006, and column 1 holds Ativo Circulante.
    ASSERT_EQ(s->rowCount(), 3); // the registration's empty first quarter, 4T2006 and 1T2007
    EXPECT_EQ(s->headerData(1, Qt::Vertical).toString(), QStringLiteral("4T2006"));
    EXPECT_EQ(s->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Ativo Circulante"));
    EXPECT_EQ(s->index(1, 1).data().toString(), QStringLiteral("7.096.401,22"));
    // The chart draws the lines ticked: three at first, one more when the user ticks it.
    auto series = janela.grafico()->chart()->series();
    EXPECT_EQ(series.size(), 3);
    // The list's rows follow the order of Linha, so the enum value serves directly as the row
    // index.
    QListWidgetItem *provisoes = janela.lstLinhas()->item(static_cast<int>(Linha::ProvisoesTecnicas));
    janela.lstLinhas()->scrollToItem(provisoes);
    // Changing the check state makes the window redraw the chart at once, so the series are read
    // again straight after.
    provisoes->setCheckState(Qt::Checked);
    series = janela.grafico()->chart()->series();
    ASSERT_EQ(series.size(), 4);
    auto *linha = qobject_cast<QLineSeries *>(series.last());
    ASSERT_NE(linha, nullptr);
    EXPECT_EQ(linha->name(), QStringLiteral("Provisões Técnicas"));
    // One point per quarter row of the grid, including the empty first quarter.
    ASSERT_EQ(linha->count(), 3);
    EXPECT_DOUBLE_EQ(linha->at(1).y(), 2304500.0);
    QTest::qWait(50); // the chart lays its legend out in a later event
    teste::capturar(&janela, QStringLiteral("analise_trimestres"));

    QTest::keyClick(&janela, Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(janela.abas()->currentIndex(), 1);
    EXPECT_EQ(janela.grdIndicadores()->model()->index(0, 0).data().toString(), QStringLiteral("—"));
    EXPECT_EQ(janela.grdIndicadores()->model()->index(1, 0).data().toString(), QStringLiteral("76,34 %"));
    EXPECT_EQ(janela.grdIndicadores()->model()->index(2, 3).data().toString(), QStringLiteral("15,35 %"));
    EXPECT_TRUE(janela.findChild<QLabel *>(QStringLiteral("lblFormulas"))->text().contains(QStringLiteral("313 Eventos")));
    teste::capturar(&janela, QStringLiteral("analise_indicadores"));
}

TEST_F(JanelaAnalise, MilVezesDestacadoLimiteMudaEDuploCliqueAbreOQuadro)
{
    // "Caixa" of 1T2007 typed with three zeros too many.
    DemonstracaoContabil ativo(banco.db(), oper(), QDate(2007, 1, 1), u'A');
    // The assets statement for 1T2007 is loaded first, so definirValores changes the amount of
    // account 12110 within it.
    ativo.carregar();
    ativo.definirValores({{QStringLiteral("12110"), Moeda::deCentavos(1480052000)}});

    TfrmAnalise janela(banco.db(), oper());
    // Records each request the window makes to open a quadro, so the test can check the arguments
    // without a real quadro window.
    struct Aberto {
        int numero = 0;
        QString tipoConta;
        QDate trimestre;
        QString chave;
    };
    QList<Aberto> abertos;
    janela.setAbreQuadro([&abertos](int numero, const QString &tipoConta, const QDate &trimestre, const QString &chave) {
        abertos << Aberto{numero, tipoConta, trimestre, chave};
    });
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    // Alt+O opens the comparison tab, whose quarter starts at the latest one, 1T2007.
    QTest::keyClick(&janela, Qt::Key_O, Qt::AltModifier);
    ASSERT_EQ(janela.abas()->currentIndex(), 2);
    EXPECT_EQ(janela.cbxTrimestre()->currentText(), QStringLiteral("1º Trimestre de 2007"));

    const int caixa = linhaDe(janela, QStringLiteral("11"), QStringLiteral("Caixa"));
    const int resultado = linhaDe(janela, QStringLiteral("13"), QStringLiteral("Resultado Líquido"));
    ASSERT_GE(caixa, 0);
    ASSERT_GE(resultado, 0);
    EXPECT_TRUE(destacada(janela, caixa));
    // At the starting threshold a change of −3,43 % is not highlighted.
    EXPECT_FALSE(destacada(janela, resultado)); // −3,43 %
    teste::capturar(&janela, QStringLiteral("analise_comparacao"));

    // The user lowers the threshold to 3 %: the result's −3,43 % now stands out.
    janela.edtLimiar()->setFocus();
    // The spin box's text is selected first, so the typed 3 replaces it rather than adding to it.
    janela.edtLimiar()->selectAll();
    QTest::keyClicks(janela.edtLimiar(), QStringLiteral("3"));
    // Tab moves focus out of the spin box, which commits the typed value before the threshold is
    // read.
    QTest::keyClick(janela.edtLimiar(), Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(janela.comparacao()->limiar(), 3.0);
    EXPECT_TRUE(destacada(janela, resultado));
    EXPECT_TRUE(janela.lblResumo()->text().contains(QStringLiteral("destacada")));

    // A double-click on "Caixa" opens Quadro 11 (number 16, assets) at 1T2007 on its account.
    QTableView *grade = janela.grdComparacao();
    // The row is scrolled into view so that visualRect gives a point inside the viewport.
    grade->scrollTo(grade->model()->index(caixa, ModeloComparacao::ColLinha));
    const QRect celula = grade->visualRect(grade->model()->index(caixa, ModeloComparacao::ColLinha));
    // A plain click first makes the cell current, as a user's first press would, and then the
    // double-click follows.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(abertos.at(0).numero, 16);
    EXPECT_EQ(abertos.at(0).tipoConta, QStringLiteral("A"));
    EXPECT_EQ(abertos.at(0).trimestre, QDate(2007, 1, 1));
    EXPECT_EQ(abertos.at(0).chave, QStringLiteral("12110"));

    // Same quarter a year back: Quadro 8's total opens Quadro 8 (number 9).
    janela.cbxBase()->setCurrentIndex(1);
    EXPECT_EQ(janela.comparacao()->referencia(), QDate(2006, 1, 1));
    const int q8 = linhaDe(janela, QStringLiteral("8"), QStringLiteral("Total Geral"));
    ASSERT_GE(q8, 0);
    // Calls the same route as a double-click, without locating a cell on screen.
    janela.abrirLinha(q8);
    ASSERT_EQ(abertos.size(), 2);
    EXPECT_EQ(abertos.at(1).numero, 9);
    // The quadro opens at the comparison's own quarter, not at the reference.
    EXPECT_EQ(abertos.at(1).trimestre, QDate(2007, 1, 1));
}

TEST_F(JanelaAnalise, SalvaOGraficoEmPngESvgEExportaCsv)
{
    TfrmAnalise janela(banco.db(), oper());
    janela.show();
    // Being exposed is enough here; nothing in this test is driven by the keyboard.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("grafico.png"));
    const QString svg = dir.filePath(QStringLiteral("grafico.svg"));
    // The format follows the file's extension, so one call writes a PNG and the next an SVG.
    ASSERT_TRUE(janela.salvarGrafico(png));
    ASSERT_TRUE(janela.salvarGrafico(svg));
    EXPECT_FALSE(QImage(png).isNull());
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    EXPECT_TRUE(conteudo.contains("<svg"));
    // The SVG must contain drawn shapes, not just an empty document.
    EXPECT_TRUE(conteudo.contains("<path") || conteudo.contains("<polyline"));
    const QString csv = dir.filePath(QStringLiteral("comparacao.csv"));
    ASSERT_TRUE(janela.exportarCsv(csv, true));
    QFile c(csv);
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    // The header names the compared quarters: the current one, then the reference, which by
    // default is the previous quarter.
    EXPECT_TRUE(QString::fromUtf8(c.readAll()).startsWith(QStringLiteral("Quadro;Linha;Descrição;01/01/2007;01/10/2006;")));
    // A folder that cannot be written is told in the program's message box.
    DesvioMensagens desvio([](const DesvioMensagens::Chamada &) { return mrOk; });
    EXPECT_FALSE(janela.salvarGrafico(dir.filePath(QStringLiteral("nao/existe/grafico.png"))));
    ASSERT_EQ(desvio.chamadas().size(), 1);
    EXPECT_TRUE(desvio.chamadas().at(0).texto.startsWith(QStringLiteral("Não foi possível gravar o gráfico")));
}

// The analysis action must appear both in the Conclusão group and in the Imprimir menu, and
// triggering it must run the step registered for Passo::Analise.
TEST(PrincipalAnalise, NaConclusaoENoImprimirChamaAAnalise)
{
    EstadoTrabalho estado;
    DtConexao dados(estado);
    TfrmPrincipal principal(estado, dados);
    QAction *acao = principal.acao(QStringLiteral("actAnalise"));
    ASSERT_NE(acao, nullptr);
    // A button of the "Conclusão" group of the navigation bar.
    QToolBox *barra = principal.barraNavegacao();
    int grupo = -1;
    for (int i = 0; i < barra->count(); ++i)
        if (barra->itemText(i) == QStringLiteral("Conclusão"))
            grupo = i;
    ASSERT_GE(grupo, 0);
    bool naBarra = false;
    for (QToolButton *b : barra->widget(grupo)->findChildren<QToolButton *>())
        naBarra = naBarra || (b->defaultAction() == acao && b->text() == QStringLiteral("Análise"));
    EXPECT_TRUE(naBarra);
    // And in Arquivo > Imprimir.
    bool noImprimir = false;
    for (QMenu *m : principal.menuBar()->findChildren<QMenu *>())
        if (m->title() == QStringLiteral("&Imprimir"))
            noImprimir = m->actions().contains(acao);
    EXPECT_TRUE(noImprimir);
    int chamadas = 0;
    // The step's opener is replaced with a counter, so triggering the action opens no real window.
    principal.setPasso(TfrmPrincipal::Passo::Analise, [&chamadas](QWidget *) { ++chamadas; });
    // QAction::trigger does nothing on a disabled action, so the action is enabled explicitly
    // first.
    acao->setEnabled(true);
    acao->trigger();
    EXPECT_EQ(chamadas, 1);
}

} // namespace
