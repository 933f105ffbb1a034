/*
 * Shows a register as a read-only table with include, delete and edit buttons, and leaves the rows
 * to subclass hooks. recarrega asks leLinhas for the rows sorted by the current column and hands
 * them to ModeloGradeCadastro, which serves text, transmission state and the sorted-column flag to
 * the view and its delegate. Each button runs its hook inside executarProtegido, then reloads and
 * calls periodoCarregado. With period tables the frame follows the selected period and only the
 * most recent opens for changes; without them the period controls are hidden and the whole
 * register stays editable.
 */
#include "TfraQuadroGradeCadastro.h"

#include "AcoesPeriodoCadastro.h"

#include "app/ui/Avisos.h"
#include "app/ui/MensagemDlg.h"
#include "quadros/base/ui/DelegadoGrade.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelpa {

namespace {

// Background for the cells of the column the list is sorted by.
const QColor kCreme(255, 251, 240);

// The quadro grids' colours, with the ordering column in cream.
class DelegadoGradeOrdenada : public DelegadoGrade
{
public:
    using DelegadoGrade::DelegadoGrade;

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override
    {
        DelegadoGrade::initStyleOption(opcao, indice);
        // Selected cells keep the selection colour; only unselected cells of the sorted column
        // turn cream.
        if (!(opcao->state & QStyle::State_Selected) && indice.data(ModeloGradeCadastro::PapelColunaOrdenada).toBool())
            opcao->backgroundBrush = kCreme;
    }
};

} // namespace

ModeloGradeCadastro::ModeloGradeCadastro(QList<ColunaGrade> colunas, QObject *parent)
    : QAbstractTableModel(parent)
    , m_colunas(std::move(colunas))
{
}

void ModeloGradeCadastro::setLinhas(QList<LinhaGrade> linhas, int colunaOrdenada)
{
    // All rows are replaced in one model reset, which drops the view's current index; recarrega
    // restores the row afterwards.
    beginResetModel();
    m_linhas = std::move(linhas);
    m_colunaOrdenada = colunaOrdenada;
    endResetModel();
}

int ModeloGradeCadastro::rowCount(const QModelIndex &pai) const
{
    // A flat table: only the invisible root has rows and columns.
    return pai.isValid() ? 0 : static_cast<int>(m_linhas.size());
}

int ModeloGradeCadastro::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : static_cast<int>(m_colunas.size());
}

QVariant ModeloGradeCadastro::data(const QModelIndex &indice, int papel) const
{
    // Rows beyond the list and columns beyond the titles give no data.
    if (!indice.isValid() || indice.row() >= m_linhas.size() || indice.column() >= m_colunas.size())
        return {};
    const LinhaGrade &linha = m_linhas.at(indice.row());
    switch (papel) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // A row with fewer cells than columns shows empty text in the missing ones, because
        // QList::value returns a default QString out of range.
        return linha.celulas.value(indice.column());
    case DelegadoGrade::PapelEstadoTransmissao:
        return linha.estadoTransmissao;
    case PapelColunaOrdenada:
        // True only in the sorted column; DelegadoGradeOrdenada reads it.
        return indice.column() == m_colunaOrdenada;
    default:
        return {};
    }
}

QVariant ModeloGradeCadastro::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < m_colunas.size())
        return m_colunas.at(secao).titulo;
    return {};
}

TfraQuadroGradeCadastro::TfraQuadroGradeCadastro(ContextoQuadro &contexto, const QString &titulo, QList<ColunaGrade> colunas,
                                                 const TabelasPeriodo &tabelas, const Dicas &dicas, QWidget *parent)
    : TfraModeloQuadroPeriodo(contexto, parent)
    , m_periodos(contexto.db(), contexto.codOper(), tabelas)
    , m_semPeriodos(tabelas.cabecalho.isEmpty())
{
    setTitulo(titulo);
    setTipoPeriodo(TipoPeriodo::Intervalo);

    m_painel = new QWidget(areaConteudo());
    m_painel->setObjectName(QStringLiteral("pnlGrade"));
    // Each button starts disabled; habilitaBotoes turns it on once the grid is loaded and editing
    // is allowed.
    auto botao = [this](const char *nome, QStyle::StandardPixmap icone, const QString &dica) {
        auto *b = new QToolButton(m_painel);
        b->setObjectName(QLatin1String(nome));
        b->setIcon(style()->standardIcon(icone));
        b->setToolTip(dica);
        b->setFixedSize(26, 26);
        b->setEnabled(false);
        return b;
    };
    m_btIncluir = botao("btIncluir", QStyle::SP_FileDialogNewFolder, dicas.incluir);
    m_btExcluir = botao("btExcluir", QStyle::SP_TrashIcon, dicas.excluir);
    m_btEditar = botao("btEditar", QStyle::SP_FileDialogDetailedView, dicas.editar);
    auto *linhaBotoes = new QHBoxLayout;
    linhaBotoes->setContentsMargins(0, 0, 0, 0);
    linhaBotoes->addWidget(m_btIncluir);
    linhaBotoes->addWidget(m_btExcluir);
    linhaBotoes->addWidget(m_btEditar);
    linhaBotoes->addStretch(1);

    m_modelo = new ModeloGradeCadastro(std::move(colunas), this);
    m_grade = new QTableView(m_painel);
    m_grade->setObjectName(QStringLiteral("grdDados"));
    m_grade->setModel(m_modelo);
    m_grade->setItemDelegate(new DelegadoGradeOrdenada(m_grade));
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->verticalHeader()->hide();
    m_grade->verticalHeader()->setDefaultSectionSize(20);
    m_grade->horizontalHeader()->setSectionsClickable(true);
    m_grade->horizontalHeader()->setHighlightSections(false);
    m_grade->horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section { background-color: palette(dark); color: white; font-weight: bold; padding: 2px 4px; "
        "border: 0px; border-right: 1px solid palette(mid); }"));
    m_grade->setToolTip(QStringLiteral("Clique no título de uma coluna para ordenar a lista."));
    // Widths and visibility come from each ColunaGrade. The last visible column stretches to fill
    // the width, and with no visible column none does.
    int ultimaVisivel = -1;
    for (int c = 0; c < m_modelo->colunas().size(); ++c) {
        const ColunaGrade &coluna = m_modelo->colunas().at(c);
        m_grade->setColumnWidth(c, coluna.largura);
        m_grade->setColumnHidden(c, !coluna.visivel);
        if (coluna.visivel)
            ultimaVisivel = c;
    }
    if (ultimaVisivel >= 0)
        m_grade->horizontalHeader()->setSectionResizeMode(ultimaVisivel, QHeaderView::Stretch);

    // Empty layouts placed above and below the grid inside the panel.
    m_acima = new QVBoxLayout;
    m_abaixo = new QVBoxLayout;
    auto *layoutPainel = new QVBoxLayout(m_painel);
    layoutPainel->setContentsMargins(0, 0, 0, 0);
    layoutPainel->addLayout(linhaBotoes);
    layoutPainel->addLayout(m_acima);
    layoutPainel->addWidget(m_grade, 1);
    layoutPainel->addLayout(m_abaixo);
    auto *layout = new QVBoxLayout(areaConteudo());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_painel);

    // Every change is saved when made: the quadro only closes.
    btnConfirmar()->setVisible(false);
    // Without periods, the hidden Confirm button is relabelled as Cancel and the period controls
    // and usual Cancel are hidden; InicializaFrame then shows it.
    if (m_semPeriodos) {
        ocultaPeriodos();
        setOcultaCancelar(true);
        btnConfirmar()->setText(QStringLiteral("&Cancelar"));
        btnConfirmar()->setToolTip(QStringLiteral("Cancela operação no quadro."));
        btnConfirmar()->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    }
    // Opening an older period for changes asks nothing here: nothing changes until a row is saved.
    disconnect(btnEditaPeriodo(), nullptr, this, nullptr);
    connect(btnEditaPeriodo(), &QToolButton::clicked, this, [this] { executarProtegido([this] { EditaPeriodoFrame(); }); });
    connect(m_btIncluir, &QToolButton::clicked, this, &TfraQuadroGradeCadastro::Incluir);
    connect(m_btExcluir, &QToolButton::clicked, this, &TfraQuadroGradeCadastro::excluir);
    connect(m_btEditar, &QToolButton::clicked, this, &TfraQuadroGradeCadastro::editar);
    connect(m_grade, &QTableView::doubleClicked, this, &TfraQuadroGradeCadastro::editar);
    connect(m_grade->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfraQuadroGradeCadastro::ordenarPor);
    // The subclass hook hears of the new row first, then the buttons are re-evaluated, since
    // deletion depends on the row.
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &atual) {
        linhaAtualMudou(atual.isValid() ? atual.row() : -1);
        habilitaBotoes();
    });
    setMinimumSize(640, 420);
}

// Current row index, or -1 when the grid has none.
int TfraQuadroGradeCadastro::linhaAtual() const
{
    const QModelIndex atual = m_grade->currentIndex();
    return atual.isValid() ? atual.row() : -1;
}

QList<QDate> TfraQuadroGradeCadastro::PreparaQueryComboPeriodo()
{
    // Without period tables there are no periods to list and none is created.
    if (m_semPeriodos)
        return {};
    // Opening the quadro gives an operator its first period, in its own transaction;
    // listing the periods only reads.
    m_periodos.garantirPrimeiroPeriodo();
    return m_periodos.Periodos();
}

void TfraQuadroGradeCadastro::InicializaFrame()
{
    TfraModeloQuadroPeriodo::InicializaFrame();
    btnConfirmar()->setVisible(m_semPeriodos);
    if (m_semPeriodos) {
        // The whole register is always open for changes: each row is saved by its dialog.
        m_edicaoLiberada = true;
        // Each load starts again from the initial column, ascending.
        m_colunaOrdenada = m_colunaInicial;
        m_decrescente = false;
        recarrega();
        periodoCarregado({});
        return;
    }
    const QDate periodo = periodoSelecionado();
    contexto().estado.setDtVigencia(periodo);
    // The period is unavailable when AcoesPeriodoCadastro::Indisponivel says so, or when
    // motivoIndisponivel returns text, which exibeAviso shows when the context has one. An
    // unavailable period hides the panel, empties the grid and disables the period and row
    // buttons.
    m_indisponivel = AcoesPeriodoCadastro::Indisponivel(contexto(), areaConteudo(), periodo);
    if (!m_indisponivel) {
        const QString motivo = motivoIndisponivel();
        m_indisponivel = !motivo.isEmpty();
        if (m_indisponivel && contexto().exibeAviso)
            contexto().exibeAviso(areaConteudo(), motivo);
    }
    m_painel->setVisible(!m_indisponivel);
    if (m_indisponivel) {
        m_modelo->setLinhas({}, 0);
        m_edicaoLiberada = false;
        habilitaBotoesPeriodo(false, false);
        habilitaBotoes();
        return;
    }
    m_colunaOrdenada = m_colunaInicial;
    m_decrescente = false;
    recarrega();
    // Only the most recent period opens for changes at once; older ones stay locked until Edit.
    if (maisRecenteSelecionado())
        EditaPeriodoFrame();
    else
        HabilitaPeriodoFrame(false);
    periodoCarregado(periodo);
}

void TfraQuadroGradeCadastro::recarrega()
{
    // Keeps the current row across a reload, clamped to the new count. Example: with row 5 current
    // and 3 rows read back, row 2 becomes current; with no previous row (-1), row 0. The index
    // sits in the sorted column, and an empty list leaves no current row.
    const int anterior = linhaAtual();
    m_modelo->setLinhas(leLinhas(periodoSelecionado(), m_colunaOrdenada, m_decrescente), m_colunaOrdenada);
    if (m_modelo->rowCount() > 0)
        m_grade->setCurrentIndex(m_modelo->index(std::clamp(anterior, 0, m_modelo->rowCount() - 1), m_colunaOrdenada));
    linhaAtualMudou(linhaAtual());
    habilitaBotoes();
}

void TfraQuadroGradeCadastro::habilitaBotoes()
{
    // Include needs only editing allowed and an available period; edit also needs a current row,
    // and delete also needs linhaExcluivel.
    const bool liberado = m_edicaoLiberada && !m_indisponivel;
    const bool temLinha = linhaAtual() >= 0;
    m_btIncluir->setEnabled(liberado);
    m_btExcluir->setEnabled(liberado && temLinha && linhaExcluivel(linhaAtual()));
    m_btEditar->setEnabled(liberado && temLinha);
}

void TfraQuadroGradeCadastro::HabilitaPeriodoFrame(bool habilita)
{
    // An unavailable period stays locked even when asked to enable.
    m_edicaoLiberada = habilita && !m_indisponivel;
    habilitaBotoesPeriodo(habilita, !maisRecenteSelecionado());
    habilitaBotoes();
}

void TfraQuadroGradeCadastro::setPerguntaAntesDeEditar()
{
    // Puts the base frame's btnEditaPeriodoClick back on the Edit button, replacing the direct
    // connection made in the constructor.
    disconnect(btnEditaPeriodo(), nullptr, this, nullptr);
    connect(btnEditaPeriodo(), &QToolButton::clicked, this, &TfraQuadroGradeCadastro::btnEditaPeriodoClick);
}

void TfraQuadroGradeCadastro::EditaPeriodoFrame()
{
    HabilitaPeriodoFrame(true);
}

void TfraQuadroGradeCadastro::ordenarPor(int coluna)
{
    // Titles out of range or marked as not sortable are ignored.
    if (coluna < 0 || coluna >= m_modelo->columnCount() || !m_modelo->colunas().at(coluna).ordenavel)
        return;
    // The same title again turns the order round; another title starts ascending,
    // unless the list keeps one direction for all its titles.
    m_decrescente = coluna == m_colunaOrdenada || m_direcaoUnica ? !m_decrescente : false;
    // Example: sorted by column 2 ascending, clicking 2 gives descending, while clicking 3 gives 3
    // ascending. With m_direcaoUnica set, clicking 3 flips the direction instead.
    m_colunaOrdenada = coluna;
    executarProtegido([this] { recarrega(); });
}

void TfraQuadroGradeCadastro::Incluir()
{
    // Ignored unless the button is enabled, which also covers calls made without a click.
    if (!m_btIncluir->isEnabled())
        return;
    executarProtegido([this] { incluiLinha(); });
    // The reload and periodoCarregado run in a second protected call that does not depend on the
    // first one's result.
    executarProtegido([this] {
        recarrega();
        periodoCarregado(periodoSelecionado());
    });
}

void TfraQuadroGradeCadastro::editar()
{
    // The row is taken before the dialog opens, so editaLinha receives the row that was current at
    // the click.
    const int linha = linhaAtual();
    if (!m_btEditar->isEnabled() || linha < 0)
        return;
    executarProtegido([this, linha] { editaLinha(linha); });
    executarProtegido([this] {
        recarrega();
        periodoCarregado(periodoSelecionado());
    });
}

void TfraQuadroGradeCadastro::excluir()
{
    const int linha = linhaAtual();
    if (!m_btExcluir->isEnabled() || linha < 0)
        return;
    bool pode = false;
    // podeExcluir runs protected; an error or a false answer stops before the confirmation
    // question.
    if (!executarProtegido([this, linha, &pode] { pode = podeExcluir(linha); }) || !pode)
        return;
    if (!Confirma(perguntaExclusao(), this))
        return;
    // Delete, reload and periodoCarregado share one protected call, so a failed delete skips the
    // reload.
    executarProtegido([this, linha] {
        excluiLinha(linha);
        recarrega();
        periodoCarregado(periodoSelecionado());
    });
}

bool TfraQuadroGradeCadastro::linhaExcluivel(int linha) const
{
    // With m_apenasNaoTransmitidas set, a row is deletable only when the trimmed transmission
    // state of its first column is "N"; otherwise every row is.
    return !m_apenasNaoTransmitidas
           || m_modelo->index(linha, 0).data(DelegadoGrade::PapelEstadoTransmissao).toString().trimmed() == QLatin1String("N");
}

// Default hooks: deletion is always allowed, and a row change or a load does nothing.
bool TfraQuadroGradeCadastro::podeExcluir(int)
{
    return true;
}

void TfraQuadroGradeCadastro::linhaAtualMudou(int)
{
}

void TfraQuadroGradeCadastro::periodoCarregado(const QDate &)
{
}

void TfraQuadroGradeCadastro::IncluiPeriodoFrame()
{
    MostraAvisoUsuario({}, this);
    // Inclusion and copy go through AcoesPeriodoCadastro, passing m_avisoPeriodoExistente along
    // with the new date.
    AcoesPeriodoCadastro::Inclui(this, m_periodos, NovaData(), m_avisoPeriodoExistente);
}

void TfraQuadroGradeCadastro::CopiaPeriodoFrame()
{
    MostraAvisoUsuario({}, this);
    AcoesPeriodoCadastro::Copia(this, m_periodos, NovaData(), m_avisoPeriodoExistente);
}

void TfraQuadroGradeCadastro::ExcluiPeriodoFrame()
{
    // Deletes the selected period with the base frame's carregadoEm().
    AcoesPeriodoCadastro::Exclui(this, m_periodos, periodoSelecionado(), carregadoEm());
}

} // namespace kelpa
