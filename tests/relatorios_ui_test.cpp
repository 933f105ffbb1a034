// The report preview: it shows the document's pages and saves them as PDF.

#include "relatorios_apoio.h"

#include "relatorios/ImpressaoComposta.h"
#include "relatorios/ui/VisualizadorRelatorio.h"

#include <QAction>
#include <QPrintPreviewWidget>
#include <QToolBar>

using namespace kelpa;
using namespace kelpa;
using namespace kelpa::teste;
using namespace kelpa::teste::relatorios;

// Composes two reports, 80 entries in the default page format and 3 in landscape, into one
// document for the preview.
TEST(VisualizadorRelatorioTeste, ShowsEveryPageAndSavesThemAsPdf)
{
    BancoTemporario banco;
    cadastrarOperadora(banco);
    ImpressaoComposta impressao;
    impressao.adicionar(std::make_unique<RelatorioDeValores>(QStringLiteral("Primeiro"), lancamentos(80)));
    impressao.adicionar(std::make_unique<RelatorioDeValores>(QStringLiteral("Segundo"), lancamentos(3),
                                                            FormatoPagina::paisagem()));
    impressao.carregar(banco.db(), operadora, {});
    const DocumentoRelatorio doc = impressao.documento(QStringLiteral("Quadros"));
    // Requiring at least three pages makes the page-count and PDF checks compare a document of
    // several pages.
    ASSERT_GE(doc.totalPaginas(), 3);

    VisualizadorRelatorio visualizador(doc);
    auto *previa = visualizador.findChild<QPrintPreviewWidget *>();
    ASSERT_NE(previa, nullptr);
    // Forces the preview to lay out its pages before pageCount is read.
    previa->updatePreview();
    EXPECT_EQ(previa->pageCount(), doc.totalPaginas());

    // "Salvar como PDF..." sits on the preview's tool bar.
    auto *barra = visualizador.findChild<QToolBar *>();
    ASSERT_NE(barra, nullptr);
    EXPECT_TRUE(barra->actions().contains(visualizador.acaoSalvarPdf()));
    EXPECT_EQ(visualizador.acaoSalvarPdf()->text(), QStringLiteral("Salvar como PDF..."));

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("previa.pdf"));
    // salvarPdf reports success with true; the saved file must then have one page per document
    // page.
    ASSERT_TRUE(visualizador.salvarPdf(arquivo));
    const QStringList paginas = paginasPdf(arquivo);
    ASSERT_EQ(paginas.size(), doc.totalPaginas());
    // The second report was added last, so its title is expected on the last PDF page.
    EXPECT_TRUE(paginas.last().contains(QStringLiteral("Segundo")));
}
