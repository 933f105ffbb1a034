/*
 * Shows a finished report document in a print preview dialog and lets the user save it as PDF. The
 * constructor sets up the dialog's printer from the document and adds a save action to the preview
 * toolbar. Every paintRequested signal renders the document through Renderizador, for preview and
 * for printing. imprimir is the entry point: it assembles and loads the composed print for a form,
 * then mostrar shows any warning and opens the dialog only when some part has data.
 */
#include "VisualizadorRelatorio.h"

#include "app/ui/MensagemDlg.h"
#include "plataforma/CaminhosPrograma.h"
#include "relatorios/ImpressaoComposta.h"
#include "relatorios/RegistroRelatorios.h"
#include "relatorios/Renderizador.h"

#include <QAction>
#include <QFileDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QShowEvent>
#include <QToolBar>

namespace kelpa {

VisualizadorRelatorio::VisualizadorRelatorio(const DocumentoRelatorio &documento, QWidget *parent)
    : QPrintPreviewDialog(parent)
    , m_documento(documento)
{
    // The preview draws at print resolution, so that it shows the page exactly as
    // paper and PDF will have it.
    QPrinter *impressora = printer();
    impressora->setResolution(1200);
    // An empty document has no first page, so the printer keeps its default layout; otherwise the
    // first page's layout applies to the whole document.
    if (!m_documento.vazio())
        impressora->setPageLayout(m_documento.paginas().first().formato.layout());
    // The name suggested from the title is also the default name in the PDF save dialog.
    impressora->setDocName(CaminhosPrograma::nomeArquivoSugerido(m_documento.titulo()));
    impressora->setCreator(QStringLiteral("KELPA"));
    setWindowTitle(QStringLiteral("Visualização de Impressão - ") + m_documento.titulo());
    // The dialog emits this whenever it needs pages, so each redraw renders m_documento again.
    connect(this, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter *destino) { Renderizador::desenhar(m_documento, *destino); });

    m_salvarPdf = new QAction(QStringLiteral("Salvar como PDF..."), this);
    m_salvarPdf->setToolTip(QStringLiteral("Grava o relatório em um arquivo PDF"));
    connect(m_salvarPdf, &QAction::triggered, this, &VisualizadorRelatorio::perguntarESalvarPdf);
    // The toolbar is looked up by type among the dialog's children. If none is found, the action
    // is still attached to the dialog itself.
    if (auto *barra = findChild<QToolBar *>()) {
        barra->addSeparator();
        barra->addAction(m_salvarPdf);
    } else {
        addAction(m_salvarPdf);
    }
}

VisualizadorRelatorio::~VisualizadorRelatorio() = default;

void VisualizadorRelatorio::showEvent(QShowEvent *evento)
{
    QPrintPreviewDialog::showEvent(evento);
    // A page read across its width: the size people print and read the quadros at.
    if (!evento->spontaneous())
        if (auto *previa = findChild<QPrintPreviewWidget *>())
            previa->fitToWidth();
}

bool VisualizadorRelatorio::salvarPdf(const QString &arquivo)
{
    QString erro;
    // On failure, the renderer's error text is shown to the user; the return value tells callers
    // whether the file was written.
    if (!Renderizador::gravarPdf(m_documento, arquivo, &erro)) {
        MostraErro(erro, this);
        return false;
    }
    return true;
}

void VisualizadorRelatorio::perguntarESalvarPdf()
{
    const QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar como PDF"),
                                                         CaminhosPrograma::nomeArquivoSugerido(m_documento.titulo())
                                                             + QStringLiteral(".pdf"),
                                                         QStringLiteral("Documento PDF (*.pdf)"));
    // An empty name means the user cancelled the dialog, so nothing is written.
    if (!arquivo.isEmpty())
        salvarPdf(arquivo);
}

bool VisualizadorRelatorio::mostrar(const ImpressaoComposta &impressao, const QString &mensagem, QWidget *parent)
{
    // The warning comes before the data check, so a print that is partly empty still warns and
    // then previews.
    if (!mensagem.isEmpty())
        MensagemDlg(mensagem, TipoMensagem::Cuidado, BotaoMensagem::Ok, {}, {}, parent);
    // Returns false without opening the preview when no part of the print has data.
    if (!impressao.temDados())
        return false;
    VisualizadorRelatorio visualizador(impressao.documento(), parent);
    // Modal: this returns only after the preview is closed.
    visualizador.exec();
    return true;
}

bool VisualizadorRelatorio::imprimir(const FormaImpressao &forma, const QSqlDatabase &db, const QString &operadora,
                                     const QDate &data, QWidget *parent)
{
    ImpressaoComposta impressao;
    // The order matters. The form adds its reports first, carregar then loads them for the
    // operator and date, and the no-data message is built from that loaded result.
    forma.montar(impressao);
    impressao.carregar(db, operadora, data);
    return mostrar(impressao, RegistroRelatorios::mensagemSemDados(forma, impressao), parent);
}

} // namespace kelpa
