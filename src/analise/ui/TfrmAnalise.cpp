/*
 * Dialog for analysing an operator's quarters in three tabs: the main lines per quarter with a
 * chart of the ticked lines, the indicators with their formulas, and a chosen quarter compared
 * with its base. carregar reads the series and feeds both series models, the quarter combo and the
 * chart; compararNovamente then builds the comparison for the selected quarter. The window and the
 * comparison model each hold a comparison, and both must be given the same threshold. Printing
 * reuses the data already read. Exporting writes the series or the comparison as CSV, and the
 * chart can be saved as PNG or SVG.
 */
#include "TfrmAnalise.h"

#include "ModelosAnalise.h"
#include "analise/ExportacaoAnalise.h"
#include "analise/TqrpAnalise.h"
#include "app/banco/ErroBanco.h"
#include "app/ui/MensagemDlg.h"
#include "plataforma/FormatoBR.h"
#include "relatorios/DocumentoRelatorio.h"
#include "relatorios/ui/VisualizadorRelatorio.h"

#include <QChart>
#include <QChartView>
#include <QCategoryAxis>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

namespace kelpa {

namespace {

// Read-only grid that selects whole rows, one at a time, used on all three tabs.
QTableView *novaGrade(QWidget *pai, const QString &nome)
{
    auto *g = new QTableView(pai);
    g->setObjectName(nome);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->horizontalHeader()->setDefaultSectionSize(120);
    return g;
}

} // namespace

TfrmAnalise::TfrmAnalise(QSqlDatabase db, QString codOper, QWidget *parent)
    : QDialog(parent)
    , m_db(std::move(db))
    , m_codOper(std::move(codOper))
{
    setObjectName(QStringLiteral("frmAnalise"));
    setWindowTitle(QStringLiteral("Análise dos Trimestres"));
    // montar must run first, because carregar fills the models, combo and chart it creates.
    montar();
    carregar();
}

TfrmAnalise::~TfrmAnalise() = default;

void TfrmAnalise::montar()
{
    m_abas = new QTabWidget(this);
    m_abas->setObjectName(QStringLiteral("pgcAnalise"));

    // Quarters: the table above, the chart below with the lines to draw beside it.
    auto *trimestres = new QWidget;
    m_modeloSeries = new ModeloSeries(ModeloSeries::Conteudo::Linhas, this);
    m_grdSeries = novaGrade(trimestres, QStringLiteral("grdSeries"));
    m_grdSeries->setModel(m_modeloSeries);
    m_grdSeries->horizontalHeader()->setDefaultSectionSize(150);
    m_lstLinhas = new QListWidget(trimestres);
    m_lstLinhas->setObjectName(QStringLiteral("lstLinhas"));
    m_lstLinhas->setFixedWidth(215);
    // The list is built in Linha order, so an item's row equals its Linha value; atualizarGrafico
    // and btnImprimirClick rely on this.
    for (int l = 0; l < kLinhasPrincipais; ++l) {
        auto *item = new QListWidgetItem(definicao(static_cast<Linha>(l)).nome, m_lstLinhas);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const auto linha = static_cast<Linha>(l);
        item->setCheckState(linha == Linha::AtivoTotal || linha == Linha::PassivoTotal || linha == Linha::PatrimonioLiquido
                                ? Qt::Checked
                                : Qt::Unchecked);
    }
    // Connected after the items are filled, so their initial check states do not redraw the chart;
    // carregar draws it once.
    connect(m_lstLinhas, &QListWidget::itemChanged, this, &TfrmAnalise::atualizarGrafico);
    m_grafico = new QChartView(new QChart, trimestres);
    m_grafico->setObjectName(QStringLiteral("grfTrimestres"));
    m_grafico->setRenderHint(QPainter::Antialiasing);
    m_grafico->chart()->legend()->setAlignment(Qt::AlignBottom);
    m_grafico->chart()->legend()->setVisible(true);
    // Axis labels in the Brazilian way: "10.000.000".
    m_grafico->chart()->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    m_grafico->chart()->setLocalizeNumbers(true);
    m_grafico->setMinimumHeight(260);
    auto *baixo = new QHBoxLayout;
    baixo->addWidget(m_lstLinhas);
    baixo->addWidget(m_grafico, 1);
    auto *colTrimestres = new QVBoxLayout(trimestres);
    colTrimestres->addWidget(m_grdSeries, 1);
    colTrimestres->addLayout(baixo, 2);
    m_abas->addTab(trimestres, QStringLiteral("&Trimestres"));

    // Indicators with their formulas.
    auto *indicadoresPag = new QWidget;
    m_modeloIndicadores = new ModeloSeries(ModeloSeries::Conteudo::Indicadores, this);
    m_grdIndicadores = novaGrade(indicadoresPag, QStringLiteral("grdIndicadores"));
    m_grdIndicadores->setModel(m_modeloIndicadores);
    m_grdIndicadores->horizontalHeader()->setDefaultSectionSize(190);
    m_lblFormulas = new QLabel(indicadoresPag);
    m_lblFormulas->setObjectName(QStringLiteral("lblFormulas"));
    m_lblFormulas->setWordWrap(true);
    m_lblFormulas->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QString formulas;
    for (const DefinicaoIndicador &i : indicadores())
        formulas += QStringLiteral("<p><b>%1</b> = %2<br/>Até 2006: %3<br/>Desde 2007: %4</p>")
                        .arg(i.nome.toHtmlEscaped(), i.formula.toHtmlEscaped(), i.formulaContas(false).toHtmlEscaped(),
                             i.formulaContas(true).toHtmlEscaped());
    m_lblFormulas->setText(formulas);
    auto *colInd = new QVBoxLayout(indicadoresPag);
    colInd->addWidget(m_grdIndicadores, 1);
    colInd->addWidget(m_lblFormulas);
    m_abas->addTab(indicadoresPag, QStringLiteral("&Indicadores"));

    // Comparison.
    auto *comparacaoPag = new QWidget;
    m_cbxTrimestre = new QComboBox(comparacaoPag);
    m_cbxTrimestre->setObjectName(QStringLiteral("cbxTrimestre"));
    m_cbxBase = new QComboBox(comparacaoPag);
    m_cbxBase->setObjectName(QStringLiteral("cbxBase"));
    // Item order matters: compararNovamente maps index 1 to the same quarter a year before and any
    // other index to the previous quarter.
    m_cbxBase->addItem(ComparacaoTrimestres::nomeBase(ComparacaoTrimestres::Base::TrimestreAnterior));
    m_cbxBase->addItem(ComparacaoTrimestres::nomeBase(ComparacaoTrimestres::Base::MesmoTrimestreAnoAnterior));
    m_edtLimiar = new QDoubleSpinBox(comparacaoPag);
    m_edtLimiar->setObjectName(QStringLiteral("edtLimiar"));
    // Whole percentages from 0 to 100 000.
    m_edtLimiar->setRange(0, 100000);
    m_edtLimiar->setDecimals(0);
    m_edtLimiar->setSuffix(QStringLiteral(" %"));
    m_edtLimiar->setValue(ComparacaoTrimestres::kLimiarPadrao);
    m_edtLimiar->setToolTip(QStringLiteral("Destaca as linhas cuja variação passa deste percentual ou que trocam de sinal."));
    m_lblResumo = new QLabel(comparacaoPag);
    m_lblResumo->setObjectName(QStringLiteral("lblResumo"));
    auto *linhaCtl = new QHBoxLayout;
    auto *rotTrim = new QLabel(QStringLiteral("T&rimestre:"), comparacaoPag);
    rotTrim->setBuddy(m_cbxTrimestre);
    auto *rotBase = new QLabel(QStringLiteral("Comparar &com:"), comparacaoPag);
    rotBase->setBuddy(m_cbxBase);
    auto *rotLimiar = new QLabel(QStringLiteral("&Limite de variação:"), comparacaoPag);
    rotLimiar->setBuddy(m_edtLimiar);
    linhaCtl->addWidget(rotTrim);
    linhaCtl->addWidget(m_cbxTrimestre);
    linhaCtl->addWidget(rotBase);
    linhaCtl->addWidget(m_cbxBase);
    linhaCtl->addWidget(rotLimiar);
    linhaCtl->addWidget(m_edtLimiar);
    linhaCtl->addStretch(1);
    m_modeloComparacao = new ModeloComparacao(this);
    m_grdComparacao = novaGrade(comparacaoPag, QStringLiteral("grdComparacao"));
    m_grdComparacao->setModel(m_modeloComparacao);
    m_grdComparacao->setColumnWidth(ModeloComparacao::ColQuadro, 55);
    m_grdComparacao->setColumnWidth(ModeloComparacao::ColLinha, 470);
    for (int c = ModeloComparacao::ColAtual; c <= ModeloComparacao::ColVariacao; ++c)
        m_grdComparacao->setColumnWidth(c, 125);
    m_grdComparacao->setColumnWidth(ModeloComparacao::ColPercentual, 95);
    m_grdComparacao->setToolTip(QStringLiteral("Duplo clique abre o quadro no trimestre da linha."));
    connect(m_grdComparacao, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { abrirLinha(i.row()); });
    // Changing the quarter or the base builds a new comparison.
    connect(m_cbxTrimestre, &QComboBox::currentIndexChanged, this, &TfrmAnalise::compararNovamente);
    connect(m_cbxBase, &QComboBox::currentIndexChanged, this, &TfrmAnalise::compararNovamente);
    // The new threshold goes both to the model, which drives the grid's highlighting, and to the
    // window's comparison, which drives the summary count. compararNovamente then finds the
    // quarter and base unchanged, so it skips the database and only rewrites the summary.
    connect(m_edtLimiar, &QDoubleSpinBox::valueChanged, this, [this](double limiar) {
        m_modeloComparacao->setLimiar(limiar);
        if (m_comparacao)
            m_comparacao->setLimiar(limiar);
        compararNovamente();
    });
    auto *colComp = new QVBoxLayout(comparacaoPag);
    colComp->addLayout(linhaCtl);
    colComp->addWidget(m_grdComparacao, 1);
    colComp->addWidget(m_lblResumo);
    // The comparison tab is the third one, index 2, which btnExportarClick uses to choose what to
    // export.
    m_abas->addTab(comparacaoPag, QStringLiteral("C&omparação"));

    auto *imprimir = new QPushButton(QStringLiteral("Im&primir"), this);
    imprimir->setObjectName(QStringLiteral("btnImprimir"));
    auto *exportar = new QPushButton(QStringLiteral("&Exportar CSV..."), this);
    exportar->setObjectName(QStringLiteral("btnExportar"));
    auto *salvar = new QPushButton(QStringLiteral("&Salvar gráfico..."), this);
    salvar->setObjectName(QStringLiteral("btnSalvarGrafico"));
    auto *fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    connect(imprimir, &QPushButton::clicked, this, &TfrmAnalise::btnImprimirClick);
    connect(exportar, &QPushButton::clicked, this, &TfrmAnalise::btnExportarClick);
    connect(salvar, &QPushButton::clicked, this, &TfrmAnalise::btnSalvarGraficoClick);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(imprimir);
    botoes->addWidget(exportar);
    botoes->addWidget(salvar);
    botoes->addStretch(1);
    botoes->addWidget(fechar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_abas, 1);
    layout->addLayout(botoes);
    resize(1100, 700);
}

void TfrmAnalise::carregar()
{
    try {
        // On a database error the message is shown and the window carries on with an empty series:
        // every tab shows empty, and printing reports that there is nothing to analyse.
        m_series = SeriesTrimestrais::ler(m_db, m_codOper);
    } catch (const ErroBanco &e) {
        MensagemDlg(e.textoCompleto(), TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, this);
        m_series = {};
    }
    m_modeloSeries->definir(m_series);
    m_modeloIndicadores->definir(m_series);
    m_grdSeries->resizeColumnsToContents();
    // Blocks the combo's signals while it is cleared and refilled, so compararNovamente runs once
    // at the end instead of once per item.
    const QSignalBlocker bloqueio(m_cbxTrimestre);
    m_cbxTrimestre->clear();
    const QList<PontoTrimestre> &pontos = m_series.pontos();
    // Newest quarter first, so the combo starts on the latest one. Each item carries its date,
    // which compararNovamente and findData read.
    for (qsizetype i = pontos.size() - 1; i >= 0; --i)
        m_cbxTrimestre->addItem(SeriesTrimestrais::textoTrimestre(pontos.at(i).trimestre), pontos.at(i).trimestre);
    atualizarGrafico();
    compararNovamente();
}

void TfrmAnalise::compararNovamente()
{
    // An empty combo gives an invalid date, so there is no comparison and a message is shown
    // instead.
    const QDate trimestre = m_cbxTrimestre->currentData().toDate();
    if (!trimestre.isValid()) {
        m_comparacao.reset();
        m_lblResumo->setText(QStringLiteral("Não há trimestres para comparar."));
        return;
    }
    const auto base = m_cbxBase->currentIndex() == 1 ? ComparacaoTrimestres::Base::MesmoTrimestreAnoAnterior
                                                     : ComparacaoTrimestres::Base::TrimestreAnterior;
    // With the same quarter and base the current comparison is kept and only the summary is
    // refreshed; abrirLinha clears m_comparacao to force a new read.
    const bool mesmo = m_comparacao && m_comparacao->trimestre() == trimestre && m_comparacao->base() == base;
    if (!mesmo) {
        try {
            // The threshold comes from the spin box, so a fresh comparison highlights by the value
            // on screen.
            m_comparacao = ComparacaoTrimestres::comparar(m_db, m_codOper, trimestre, base, m_edtLimiar->value());
        } catch (const ErroBanco &e) {
            // On error the message is shown, the comparison is dropped and the summary text is
            // left as it was.
            MensagemDlg(e.textoCompleto(), TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, this);
            m_comparacao.reset();
            return;
        }
        m_modeloComparacao->definir(*m_comparacao);
    }
    m_lblResumo->setText(QStringLiteral("%1 linha(s) destacada(s) de %2, comparando %3 com %4.")
                             .arg(m_comparacao->destacadas())
                             .arg(m_comparacao->linhas().size())
                             .arg(SeriesTrimestrais::textoTrimestre(m_comparacao->trimestre()),
                                  SeriesTrimestrais::textoTrimestre(m_comparacao->referencia())));
}

void TfrmAnalise::atualizarGrafico()
{
    QChart *chart = m_grafico->chart();
    // removeAllSeries deletes the old series, and the axes are removed and deleted explicitly, so
    // each redraw starts from an empty chart.
    chart->removeAllSeries();
    for (QAbstractAxis *eixo : chart->axes()) {
        chart->removeAxis(eixo);
        delete eixo;
    }
    auto *eixoX = new QCategoryAxis;
    eixoX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    auto *eixoY = new QValueAxis;
    eixoY->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(eixoX, Qt::AlignBottom);
    chart->addAxis(eixoY, Qt::AlignLeft);
    const QList<PontoTrimestre> &pontos = m_series.pontos();
    // Thin the quarter labels so that 80 quarters stay readable.
    const qsizetype passo = std::max<qsizetype>(1, pontos.size() / 12 + (pontos.size() % 12 ? 1 : 0));
    for (qsizetype i = 0; i < pontos.size(); i += passo)
        eixoX->append(SeriesTrimestrais::rotuloCurto(pontos.at(i).trimestre), static_cast<double>(i));
    // The range is at least 0..1, so a single quarter, or none, still gives a valid axis.
    eixoX->setRange(0, std::max<double>(1, static_cast<double>(pontos.size() - 1)));
    double minimo = 0;
    // Starting at 0 and 1 keeps zero on the axis and the range non-empty, even when no line is
    // ticked.
    double maximo = 1;
    for (int l = 0; l < m_lstLinhas->count(); ++l) {
        if (m_lstLinhas->item(l)->checkState() != Qt::Checked)
            continue;
        auto *serie = new QLineSeries;
        serie->setName(definicao(static_cast<Linha>(l)).nome);
        // Point markers are shown only below 30 quarters.
        serie->setPointsVisible(pontos.size() < 30);
        QList<QPointF> xy;
        xy.reserve(pontos.size());
        for (qsizetype i = 0; i < pontos.size(); ++i) {
            const double v = pontos.at(i).valores.at(l).reais();
            xy << QPointF(static_cast<double>(i), v);
            minimo = std::min(minimo, v);
            maximo = std::max(maximo, v);
        }
        serie->replace(xy);
        chart->addSeries(serie);
        serie->attachAxis(eixoX);
        serie->attachAxis(eixoY);
    }
    eixoY->setRange(minimo, maximo);
    // Adjusts the range and ticks to round values around the collected minimum and maximum.
    eixoY->applyNiceNumbers();
}

void TfrmAnalise::abrirLinha(int linha)
{
    const LinhaComparacao *l = m_modeloComparacao->linha(linha);
    // Does nothing without a valid row, a comparison, and a set m_abreQuadro.
    if (!l || !m_comparacao || !m_abreQuadro)
        return;
    m_abreQuadro(l->numeroAcao, l->tipoConta, m_comparacao->trimestre(), l->chave);
    // The quadro may have changed the figures: read them again, keeping the choices.
    const QDate trimestre = m_comparacao->trimestre();
    // Resetting stops compararNovamente from keeping the old comparison, so the figures are read
    // again.
    m_comparacao.reset();
    carregar();
    // carregar has left the combo on the newest quarter; selecting the compared quarter again
    // fires compararNovamente through the signal. If that quarter is the newest, carregar has
    // already compared it.
    const int i = m_cbxTrimestre->findData(trimestre);
    if (i >= 0)
        m_cbxTrimestre->setCurrentIndex(i);
}

bool TfrmAnalise::salvarGrafico(const QString &arquivo)
{
    bool ok = false;
    // The format is chosen by extension, case-insensitively. A .svg file is rendered as vectors at
    // the chart view's current size; any other name is saved as a PNG grab of the view.
    if (arquivo.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(arquivo);
        svg.setSize(m_grafico->size());
        svg.setViewBox(QRect(QPoint(0, 0), m_grafico->size()));
        svg.setTitle(QStringLiteral("Análise dos Trimestres"));
        QPainter p;
        ok = p.begin(&svg);
        if (ok) {
            m_grafico->render(&p);
            // end() finishes writing the file, so its result also counts towards success.
            ok = p.end();
        }
    } else {
        ok = m_grafico->grab().save(arquivo, "PNG");
    }
    if (!ok)
        MensagemDlg(QStringLiteral("Não foi possível gravar o gráfico em %1.").arg(arquivo), TipoMensagem::Erro, BotaoMensagem::Ok,
                    {}, {}, this);
    return ok;
}

bool TfrmAnalise::exportarCsv(const QString &arquivo, bool comparacao)
{
    // If a comparison is requested but none exists, the series CSV is written instead. The text is
    // written as UTF-8.
    const QString texto = comparacao && m_comparacao ? ExportacaoAnalise::csvComparacao(*m_comparacao)
                                                     : ExportacaoAnalise::csvSeries(m_series);
    return executarProtegido([&] { ExportacaoAnalise::gravar(arquivo, texto.toUtf8()); }, this);
}

void TfrmAnalise::btnImprimirClick()
{
    if (m_series.vazia()) {
        MensagemDlg(QStringLiteral("A operadora não tem trimestres para analisar."), TipoMensagem::Informacao, BotaoMensagem::Ok, {},
                    {}, this);
        return;
    }
    try {
        TqrpAnalise relatorio;
        relatorio.setOperadora(m_codOper);
        relatorio.setEmissao(QDateTime::currentDateTime());
        // The ticked lines go to the report; an empty list makes it chart its eight default lines.
        QList<Linha> linhas;
        for (int l = 0; l < m_lstLinhas->count(); ++l)
            if (m_lstLinhas->item(l)->checkState() == Qt::Checked)
                linhas << static_cast<Linha>(l);
        relatorio.setLinhasGraficos(linhas);
        // usarDados makes the report skip its own reading, so it prints the series and comparison
        // on screen, with no comparison section when there is none.
        relatorio.usarDados(m_series, m_comparacao);
        relatorio.carregar(m_db);
        const auto documento = DocumentoRelatorio::paginar({relatorio.montar()}, relatorio.titulo());
        VisualizadorRelatorio visualizador(documento, this);
        visualizador.exec();
    } catch (const ErroBanco &e) {
        MensagemDlg(e.textoCompleto(), TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, this);
    }
}

void TfrmAnalise::btnExportarClick()
{
    // Tab index 2 is the comparison tab; any other tab exports the series.
    const bool comparacao = m_abas->currentIndex() == 2;
    const QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar CSV"),
                                                         comparacao ? QStringLiteral("comparacao.csv") : QStringLiteral("analise.csv"),
                                                         QStringLiteral("CSV (*.csv)"));
    if (!arquivo.isEmpty())
        exportarCsv(arquivo, comparacao);
}

void TfrmAnalise::btnSalvarGraficoClick()
{
    QString filtro;
    const QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar gráfico"), QStringLiteral("grafico.png"),
                                                         QStringLiteral("Imagem PNG (*.png);;Imagem SVG (*.svg)"), &filtro);
    if (arquivo.isEmpty())
        return;
    QString nome = arquivo;
    // A name with neither extension gets one from the chosen filter: "grafico" with the SVG filter
    // becomes "grafico.svg".
    if (!nome.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) && !nome.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        nome += filtro.contains(QLatin1String("svg")) ? QStringLiteral(".svg") : QStringLiteral(".png");
    salvarGrafico(nome);
}

} // namespace kelpa
