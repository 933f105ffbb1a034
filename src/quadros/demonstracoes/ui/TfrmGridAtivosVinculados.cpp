/*
 * Lists the quarter's linked assets in a read-only table, with a detail strip for the current row
 * and a label for own-network assets. Rows are added, edited and deleted through
 * TfrmCadastroAtivos or AtivosVinculados, each written on its own; after each, carregaLinhas
 * reloads the list from the database and puts the cursor back. InicializaFrame decides what is
 * shown: the pre-2005 notice, an availability notice, or the rows. m_edicaoLiberada, set in
 * HabilitaPeriodoFrame, gates the three row buttons, and m_alterou, set by any saved row, keeps
 * "Confirmar" enabled.
 */
#include "TfrmGridAtivosVinculados.h"

#include "ModeloAtivosVinculados.h"
#include "TfrmCadastroAtivos.h"

#include "app/ServicosOperadora.h"
#include "app/banco/ErroBanco.h"
#include "app/ui/MensagemDlg.h"
#include "quadros/base/ui/DelegadoGrade.h"
#include "quadros/cadastro/ui/PainelDetalhe.h"
#include "quadros/demonstracoes/AtivosVinculados.h"
#include "app/RegrasModalidade.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelpa {

TfrmGridAtivosVinculados::TfrmGridAtivosVinculados(ContextoQuadro &contexto, QWidget *parent)
    : TfraQuadroTrimestral(contexto, parent)
{
    setObjectName(QStringLiteral("frmGridAtivosVinculados"));
    setTitulo(AtivosVinculados::Titulo);

    m_painel = new QWidget(areaConteudo());
    m_painel->setObjectName(QStringLiteral("pnlAtivosVinculados"));
    // Every row button is 26 by 26 and starts disabled until habilitaBotoesLinha enables it.
    auto botao = [this](const char *nome, QStyle::StandardPixmap icone, const QString &dica) {
        auto *b = new QToolButton(m_painel);
        b->setObjectName(QLatin1String(nome));
        b->setIcon(style()->standardIcon(icone));
        b->setToolTip(dica);
        b->setFixedSize(26, 26);
        b->setEnabled(false);
        return b;
    };
    m_btIncluir = botao("btIncluir", QStyle::SP_FileDialogNewFolder, QStringLiteral("Incluir Ativos Vinculados"));
    m_btExcluir = botao("btExcluir", QStyle::SP_TrashIcon, QStringLiteral("Excluir Ativos Vinculados"));
    m_btEditar = botao("btEditar", QStyle::SP_FileDialogDetailedView, QStringLiteral("Editar Ativos Vinculados"));
    auto *linhaBotoes = new QHBoxLayout;
    linhaBotoes->setContentsMargins(0, 0, 0, 0);
    linhaBotoes->addWidget(m_btIncluir);
    linhaBotoes->addWidget(m_btExcluir);
    linhaBotoes->addWidget(m_btEditar);
    linhaBotoes->addStretch(1);

    m_modelo = new ModeloAtivosVinculados(this);
    m_grade = new QTableView(m_painel);
    m_grade->setObjectName(QStringLiteral("grdAtivosVinculados"));
    m_grade->setModel(m_modelo);
    m_grade->setItemDelegate(new DelegadoGrade(m_grade));
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are never edited in place: a double-click opens the row dialog instead.
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->verticalHeader()->hide();
    m_grade->verticalHeader()->setDefaultSectionSize(20);
    m_grade->horizontalHeader()->setHighlightSections(false);
    m_grade->horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section { background-color: palette(dark); color: white; font-weight: bold; padding: 2px 4px; "
        "border: 0px; border-right: 1px solid palette(mid); }"));
    using M = ModeloAtivosVinculados;
    m_grade->setColumnWidth(M::Custodia, 90);
    m_grade->setColumnWidth(M::Quantidade, 80);
    m_grade->setColumnWidth(M::PrecoUnitario, 110);
    m_grade->setColumnWidth(M::ValorContabil, 120);
    // The own-network flag is not a column: the big label beside the detail shows it for the
    // current row.
    m_grade->setColumnHidden(M::RedePropria, true);
    // The code takes the width the other columns leave.
    m_grade->horizontalHeader()->setSectionResizeMode(M::Codigo, QHeaderView::Stretch);

    m_detalhe = new PainelDetalhe(m_painel);
    m_detalhe->adiciona(QStringLiteral("lblCustodia"), QStringLiteral("Custódia:"));
    m_detalhe->adiciona(QStringLiteral("lblCodigo"), QStringLiteral("Código:"));
    m_detalhe->adiciona(QStringLiteral("lblQuantidade"), QStringLiteral("Quantidade:"));
    m_detalhe->adiciona(QStringLiteral("lblPrecoUnitario"), QStringLiteral("Preço Unitário:"));
    m_detalhe->adiciona(QStringLiteral("lblValorContabil"), QStringLiteral("Valor Contábil:"));
    m_redePropria = new QLabel(m_painel);
    m_redePropria->setObjectName(QStringLiteral("lblRedePropria"));
    m_redePropria->setMinimumWidth(160);
    m_redePropria->setAlignment(Qt::AlignCenter);
    QFont fonte = m_redePropria->font();
    fonte.setPixelSize(16);
    fonte.setBold(true);
    m_redePropria->setFont(fonte);
    QPalette cores = m_redePropria->palette();
    cores.setColor(QPalette::WindowText, QColor(0, 0, 128));
    m_redePropria->setPalette(cores);
    auto *linhaDetalhe = new QHBoxLayout;
    linhaDetalhe->setContentsMargins(0, 0, 0, 0);
    linhaDetalhe->addWidget(m_detalhe, 1);
    linhaDetalhe->addWidget(m_redePropria);

    auto *layoutPainel = new QVBoxLayout(m_painel);
    layoutPainel->setContentsMargins(0, 0, 0, 0);
    layoutPainel->addLayout(linhaBotoes);
    layoutPainel->addWidget(m_grade, 1);
    layoutPainel->addLayout(linhaDetalhe);

    // The notice sits under the panel in the same area; mostraAvisoNoQuadro swaps one for the
    // other.
    m_aviso = criarAvisoVermelho(QString(), areaConteudo());
    m_aviso->setWordWrap(true);
    auto *layout = new QVBoxLayout(areaConteudo());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_painel, 1);
    layout->addWidget(m_aviso, 1);
    setPainelDados(m_painel);

    // Opening an older quarter for changes asks nothing: nothing changes until a row is saved.
    disconnect(btnEditaPeriodo(), nullptr, this, nullptr);
    // The edit button now runs EditaPeriodoFrame directly, inside executarProtegido.
    connect(btnEditaPeriodo(), &QToolButton::clicked, this, [this] { executarProtegido([this] { EditaPeriodoFrame(); }); });
    connect(m_btIncluir, &QToolButton::clicked, this, &TfrmGridAtivosVinculados::Incluir);
    connect(m_btExcluir, &QToolButton::clicked, this, &TfrmGridAtivosVinculados::excluir);
    connect(m_btEditar, &QToolButton::clicked, this, &TfrmGridAtivosVinculados::editar);
    connect(m_grade, &QTableView::doubleClicked, this, &TfrmGridAtivosVinculados::editar);
    // A new current row refreshes the detail and the buttons, since deletion depends on that row's
    // transmission state.
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        mostraDetalhe();
        habilitaBotoesLinha();
    });
    setMinimumSize(640, 440);
}

int TfrmGridAtivosVinculados::linhaAtual() const
{
    const QModelIndex atual = m_grade->currentIndex();
    // -1 when the table has no current cell, which linha() is given for an empty detail.
    return atual.isValid() ? atual.row() : -1;
}

void TfrmGridAtivosVinculados::AlteraPeriodoFrame()
{
    // Changing the period here only moves the context's date; the rows are loaded by
    // InicializaFrame.
    contexto().estado.setDtVigencia(periodoSelecionado());
}

void TfrmGridAtivosVinculados::InicializaFrame()
{
    TfraQuadroTrimestral::InicializaFrame();
    const QDate trimestre = periodoSelecionado();
    contexto().estado.setDtVigencia(trimestre);
    // Row editing is locked, the rows, the detail and the notice are cleared first, so nothing of
    // the previous quarter is left whichever test below fails.
    m_edicaoLiberada = false;
    m_modelo->setLinhas({});
    mostraDetalhe();
    m_aviso->hide();
    // m_alterou is not reset here, so a row saved in an earlier quarter keeps "Confirmar" enabled.
    btnConfirmar()->setEnabled(m_alterou);

    // Quadro 1 comes first; then the quadro exists only from 2005; then the modality.
    const bool cadastroCompleto = ServicosOperadora(contexto().db(), contexto().codOper()).CadastroCompleto();
    // The 2005 test applies only to a complete registration; an incomplete one falls to
    // verificaDisponibilidade, whose registration test shows its own notice.
    if (cadastroCompleto && !AtivosVinculados::disponivel(trimestre)) {
        mostraControlesPeriodo(true);
        // The period box stays, so that the user can go on to a quarter of 2005 or later.
        mostraAvisoNoQuadro(m_aviso, AtivosVinculados::AvisoAntes2005);
        habilitaBotoesLinha();
        return;
    }
    if (!verificaDisponibilidade(RegraModalidade::ativosVinculados(), true, false)) {
        // A quadro the operator cannot use leaves the period buttons off as well as the row
        // buttons.
        habilitaBotoesPeriodo(false, false);
        habilitaBotoesLinha();
        return;
    }
    carregaLinhas();
    // The newest quarter opens for changes at once; an older one starts locked, with its edit
    // button offered.
    if (maisRecenteSelecionado())
        EditaPeriodoFrame();
    else
        HabilitaPeriodoFrame(false);
}

void TfrmGridAtivosVinculados::HabilitaPeriodoFrame(bool habilita)
{
    // Rows can be changed only while no notice is shown and the table panel is visible.
    m_edicaoLiberada = habilita && avisoExibido().isEmpty() && m_painel->isVisibleTo(this);
    // Edit mode is set only for an older quarter opened for changes.
    setModoEdicao(habilita && !maisRecenteSelecionado());
    habilitaBotoesPeriodo(habilita, !maisRecenteSelecionado());
    habilitaBotoesLinha();
}

void TfrmGridAtivosVinculados::carregaLinhas(const QString &sequencia)
{
    // Remembered before the model is replaced, to put the cursor back near where it was.
    const int anterior = linhaAtual();
    const AtivosVinculados vinculados(contexto().db(), contexto().codOper(), periodoSelecionado());
    m_modelo->setLinhas(vinculados.Lista());
    int linha = -1;
    // The loop is skipped when no sequence is asked for.
    for (int i = 0; i < m_modelo->rowCount() && !sequencia.isEmpty(); ++i)
        if (m_modelo->linha(i)->sequencia == sequencia)
            linha = i;
    // Without a match the old row is kept within range: row 5 with five rows left (after a delete)
    // becomes row 4, and -1 becomes row 0.
    if (linha < 0 && m_modelo->rowCount() > 0)
        linha = std::clamp(anterior, 0, m_modelo->rowCount() - 1);
    if (linha >= 0)
        m_grade->setCurrentIndex(m_modelo->index(linha, ModeloAtivosVinculados::Custodia));
    mostraDetalhe();
    habilitaBotoesLinha();
}

void TfrmGridAtivosVinculados::mostraDetalhe()
{
    const AtivoVinculado *a = m_modelo->linha(linhaAtual());
    if (!a) {
        m_detalhe->mostra({});
        m_redePropria->clear();
        return;
    }
    // The detail uses the model's own formatting, so it shows the figures as the table does.
    m_detalhe->mostra({a->nomeCustodia, a->codigo, ModeloAtivosVinculados::textoQuantidade(*a),
                       ModeloAtivosVinculados::textoPrecoUnitario(*a), ModeloAtivosVinculados::textoValorContabil(*a)});
    m_redePropria->setText(a->deRedePropria() ? QStringLiteral("REDE PRÓPRIA") : QString());
}

void TfrmGridAtivosVinculados::habilitaBotoesLinha()
{
    const AtivoVinculado *a = m_modelo->linha(linhaAtual());
    m_btIncluir->setEnabled(m_edicaoLiberada);
    m_btEditar->setEnabled(m_edicaoLiberada && a);
    // Only what was never transmitted can go, whichever row is current.
    m_btExcluir->setEnabled(m_edicaoLiberada && a && a->estadoTransmissao == QLatin1String("N"));
}

void TfrmGridAtivosVinculados::Incluir()
{
    // Does nothing while the button is disabled, so a call that does not come from the button
    // keeps the same rule.
    if (!m_btIncluir->isEnabled())
        return;
    QString incluido;
    executarProtegido([&] {
        TfrmCadastroAtivos dialogo(contexto().db(), contexto().codOper(), periodoSelecionado(), {}, this);
        if (dialogo.exec() == QDialog::Accepted) {
            m_alterou = true;
            // The new row's sequence, so that the reload selects it.
            incluido = dialogo.ativo().sequencia;
        }
    });
    btnConfirmar()->setEnabled(m_alterou);
    // The list is reloaded even when the dialog was cancelled, since an asset may have been
    // registered from it.
    executarProtegido([&] { carregaLinhas(incluido); });
}

void TfrmGridAtivosVinculados::editar()
{
    const AtivoVinculado *a = m_modelo->linha(linhaAtual());
    if (!m_btEditar->isEnabled() || !a)
        return;
    const QString sequencia = a->sequencia;
    executarProtegido([&] {
        const AtivosVinculados vinculados(contexto().db(), contexto().codOper(), periodoSelecionado());
        // The row is read again first: one deleted meanwhile by another station raises the error
        // instead of opening an empty dialog.
        if (!vinculados.carrega(sequencia))
            throw ErroBanco(QStringLiteral("O registro não está mais cadastrado: outra estação pode tê-lo excluído."));
        TfrmCadastroAtivos dialogo(contexto().db(), contexto().codOper(), periodoSelecionado(), sequencia, this);
        if (dialogo.exec() == QDialog::Accepted)
            m_alterou = true;
    });
    btnConfirmar()->setEnabled(m_alterou);
    // The edited row stays current after the reload.
    executarProtegido([&] { carregaLinhas(sequencia); });
}

void TfrmGridAtivosVinculados::excluir()
{
    const AtivoVinculado *a = m_modelo->linha(linhaAtual());
    if (!m_btExcluir->isEnabled() || !a)
        return;
    const QString sequencia = a->sequencia;
    // Nothing is deleted unless the user confirms.
    if (!Confirma(QStringLiteral("Deseja excluir o registro?"), this))
        return;
    executarProtegido([&] {
        AtivosVinculados(contexto().db(), contexto().codOper(), periodoSelecionado()).exclui(sequencia);
        m_alterou = true;
    });
    btnConfirmar()->setEnabled(m_alterou);
    // No sequence is passed, so the cursor falls on the row at the same place, kept in range.
    executarProtegido([&] { carregaLinhas(); });
}

} // namespace kelpa
