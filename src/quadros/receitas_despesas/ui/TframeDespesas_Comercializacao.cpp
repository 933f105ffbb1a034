/*
 * Shows a quarter's commercialization expenses in two ways: medical and dental plans on page 0, or
 * dental plans only on page 1, with the page picked from the database for each quarter. Two
 * models, one per plan kind, read and write the same DespesasComercializacao object, which
 * InicializaFrame builds and loads each time a quarter is opened. The dental model backs both
 * dental grids, so they show the same figures. Edits go through the models, whose previaMudou and
 * alterado signals refresh the totals. Cancelling asks the data object to undo and then repaints
 * both models.
 */
#include "TframeDespesas_Comercializacao.h"

#include "plataforma/Erro.h"

#include "ModeloDespesasComercializacao.h"

#include "quadros/demonstracoes/ui/DelegadoValores.h"
#include "quadros/demonstracoes/ui/GradeValores.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kelpa {

namespace {

// Shared by each grid's value column and by each total box, so the totals line up under the
// amounts.
constexpr int larguraValor = 120; // "999.999.999,99"

const QString kDicaTotalMedico = QStringLiteral("Soma das Despesas de Comercialização de planos médicos e/ou\r\nhospitalares, "
                                                "no trimestre considerado, em todas as modalidades.\r\nEste campo será "
                                                "calculado automaticamente.");
const QString kDicaTotalOdonto = QStringLiteral("Soma das Despesas de Comercialização de planos odontológicos,\r\nno trimestre "
                                                "considerado, em todas as modalidades. Este campo \r\nserá calculado "
                                                "automaticamente.");
const QString kDicaTotalGeral = QStringLiteral("Soma das Despesas de Comercialização de planos odontológicos\r\ne planos "
                                               "médicos e/ou hospitalares, no trimestre considerado, em \r\ntodas as "
                                               "modalidades. Este campo será calculado automaticamente.");

// Both headers are hidden and horizontal scrolling is off. The description column takes whatever
// width is left, while the value column keeps the fixed width of the totals below it.
GradeValores *criarGrade(QWidget *pai, const QString &nome, ModeloDespesasComercializacao *modelo)
{
    auto *grade = new GradeValores(pai);
    grade->setObjectName(nome);
    grade->setModel(modelo);
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->hide();
    grade->horizontalHeader()->setSectionResizeMode(ModeloDespesasComercializacao::Descricao, QHeaderView::Stretch);
    grade->horizontalHeader()->setSectionResizeMode(ModeloDespesasComercializacao::Valor, QHeaderView::Fixed);
    grade->horizontalHeader()->resizeSection(ModeloDespesasComercializacao::Valor, larguraValor);
    grade->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return grade;
}

// The grid as tall as its items (a long list scrolls past a dozen), so that the
// totals sit right under the amounts.
void ajustarAltura(GradeValores *grade)
{
    // Clamped to 1..12 rows: an empty model still keeps one row of height, and 20 items show 12
    // and scroll. For example, 5 rows of 24 px with a 1 px frame give 5*24 + 2 = 122 px.
    const int linhas = std::clamp(grade->model()->rowCount(), 1, 12);
    grade->setFixedHeight(linhas * grade->verticalHeader()->defaultSectionSize() + 2 * grade->frameWidth());
}

// A computed total: read-only, on the button-face colour, never in the Tab order.
QLineEdit *criarTotal(QWidget *pai, const QString &nome, const QString &dica)
{
    auto *total = new QLineEdit(pai);
    total->setObjectName(nome);
    total->setReadOnly(true);
    total->setFocusPolicy(Qt::NoFocus);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    total->setFixedWidth(larguraValor);
    total->setToolTip(ModeloValores::textoDica(dica));
    // Base is set to the Button colour, so the read-only box does not look like a field the user
    // can type in.
    QPalette p = total->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    total->setPalette(p);
    return total;
}

// The stretch pushes the label and its box to the right edge, under the value column. Bold is
// applied to both the label and the amount.
QHBoxLayout *linhaTotal(QWidget *pai, const QString &rotulo, QLineEdit *total, bool negrito)
{
    auto *linha = new QHBoxLayout;
    linha->addStretch(1);
    auto *texto = new QLabel(rotulo, pai);
    if (negrito) {
        QFont f = texto->font();
        f.setBold(true);
        texto->setFont(f);
        total->setFont(f);
    }
    linha->addWidget(texto);
    linha->addWidget(total);
    return linha;
}

// A plan kind's group: its grid and, under the amounts, its "Total:".
QGroupBox *grupo(QWidget *pai, const QString &titulo, GradeValores *grade, QLineEdit *total)
{
    // The grid and the total were created under another parent; they are moved into the box so
    // that its layout owns and places them.
    auto *caixa = new QGroupBox(titulo, pai);
    grade->setParent(caixa);
    total->setParent(caixa);
    auto *layout = new QVBoxLayout(caixa);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(2);
    layout->addWidget(grade);
    layout->addLayout(linhaTotal(caixa, QStringLiteral("Total:"), total, false));
    return caixa;
}

} // namespace

TframeDespesas_Comercializacao::TframeDespesas_Comercializacao(ContextoQuadro &contexto, QWidget *parent)
    : TfraQuadroTrimestral(contexto, parent)
{
    setObjectName(QStringLiteral("frameDespesas_Comercializacao"));
    setTitulo(DespesasComercializacao::titulo());

    // Neither model has data yet: InicializaFrame attaches the loaded quarter, and until then they
    // hold null.
    m_medico = new ModeloDespesasComercializacao(DespesasComercializacao::Medico, this);
    m_odonto = new ModeloDespesasComercializacao(DespesasComercializacao::Odonto, this);

    // Page indices matter elsewhere: posicionarNaLinha, passarParaOutraGrade, EditaPeriodoFrame
    // and InicializaFrame all read or set 0 for medical plus dental and 1 for dental only.
    m_paginas = new QStackedWidget(areaConteudo());
    m_paginas->setObjectName(QStringLiteral("pgcDespCom"));

    auto *medOdo = new QWidget;
    medOdo->setObjectName(QStringLiteral("sheMedOdo"));
    m_gradeMedica = criarGrade(medOdo, QStringLiteral("AdvStrGrdDespMedica"), m_medico);
    m_gradeOdonto = criarGrade(medOdo, QStringLiteral("AdvStrGrdDespOdonto"), m_odonto);
    m_totalMedico = criarTotal(medOdo, QStringLiteral("edtTotalMedico"), kDicaTotalMedico);
    m_totalOdonto = criarTotal(medOdo, QStringLiteral("edtTotalOdonto"), kDicaTotalOdonto);
    // The grand total exists only on page 0; page 1 has just its dental total.
    m_totalGeral = criarTotal(medOdo, QStringLiteral("edtTotalGeral"), kDicaTotalGeral);
    auto *layoutMedOdo = new QVBoxLayout(medOdo);
    layoutMedOdo->setContentsMargins(0, 0, 0, 0);
    layoutMedOdo->addWidget(grupo(medOdo, QStringLiteral(" Planos de Assistência Médico-Hospitalar"), m_gradeMedica, m_totalMedico));
    layoutMedOdo->addWidget(grupo(medOdo, QStringLiteral(" Planos de Assistência Odontológica"), m_gradeOdonto, m_totalOdonto));
    layoutMedOdo->addLayout(linhaTotal(medOdo, QStringLiteral("Total Geral:"), m_totalGeral, true));
    layoutMedOdo->addStretch(1);

    auto *odonto = new QWidget;
    odonto->setObjectName(QStringLiteral("sheOdonto"));
    m_gradeOdontologico = criarGrade(odonto, QStringLiteral("AdvStrGrdOdontologico"), m_odonto);
    m_totalOdontologico = criarTotal(odonto, QStringLiteral("edtTotalOdontologico"), kDicaTotalOdonto);
    auto *layoutOdonto = new QVBoxLayout(odonto);
    layoutOdonto->setContentsMargins(0, 0, 0, 0);
    layoutOdonto->addWidget(grupo(odonto, QStringLiteral(" Planos de Assistência Odontológica "), m_gradeOdontologico,
                                  m_totalOdontologico));
    layoutOdonto->addStretch(1);

    m_paginas->addWidget(medOdo);
    m_paginas->addWidget(odonto);
    auto *layout = new QVBoxLayout(areaConteudo());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_paginas);
    setPainelDados(m_paginas);

    // Both the preview of a value being typed and an accepted change refresh the totals. Failures
    // show an error message.
    for (ModeloDespesasComercializacao *m : {m_medico, m_odonto}) {
        connect(m, &ModeloDespesasComercializacao::previaMudou, this, &TframeDespesas_Comercializacao::atualizarTotais);
        connect(m, &ModeloValores::alterado, this, &TframeDespesas_Comercializacao::atualizarTotais);
        connect(m, &ModeloValores::falhou, this, [this](const QString &mensagem) { mensagemErro(mensagem); });
        // After the cell's editor has closed: a reload replaces the figures it edits.
        connect(
            m, &ModeloValores::conflito, this,
            [this](const QString &mensagem, const QString &detalhe) { recarregaAposConflito(ErroConflito(mensagem, detalhe)); },
            Qt::QueuedConnection);
    }
    // The first edit in any grid turns Confirmar on. Asking to advance past a grid's last item
    // hands the cursor to the other grid.
    for (GradeValores *g : grades()) {
        connect(g->delegado(), &DelegadoValores::edicaoIniciada, this, [this] { btnConfirmar()->setEnabled(true); });
        connect(g->delegado(), &DelegadoValores::avancarPedido, this, [this, g] { passarParaOutraGrade(g); });
    }
    // Stays off until an edit begins; InicializaFrame turns it off again after each load.
    btnConfirmar()->setEnabled(false);
}

TframeDespesas_Comercializacao::~TframeDespesas_Comercializacao()
{
    // The models are Qt children of this frame and may outlive the loaded figures during
    // destruction, so they are detached first.
    m_medico->setDados(nullptr);
    m_odonto->setDados(nullptr);
}

// All three grids are listed, including the one on the hidden page, so confirmarEdicoes commits an
// open editor wherever it is.
QList<GradeValores *> TframeDespesas_Comercializacao::grades() const
{
    return {m_gradeMedica, m_gradeOdonto, m_gradeOdontologico};
}

bool TframeDespesas_Comercializacao::posicionarNaLinha(const QString &chave)
{
    if (!m_dados || chave.isEmpty())
        return false;
    // The key's first character picks the plan kind and the rest is the item's code. A medical key
    // on the dental-only page finds no grid and returns false. A dental key goes to the grid of
    // whichever page is shown.
    const QChar tipo = chave.front();
    const QString codigo = chave.mid(1);
    const bool somenteOdonto = m_paginas->currentIndex() == 1;
    GradeValores *g = nullptr;
    QModelIndex celula;
    if (tipo == DespesasComercializacao::Medico && !somenteOdonto) {
        g = m_gradeMedica;
        celula = m_medico->indiceDe(codigo);
    } else if (tipo == DespesasComercializacao::Odonto) {
        g = somenteOdonto ? m_gradeOdontologico : m_gradeOdonto;
        celula = m_odonto->indiceDe(codigo);
    }
    // An unknown code gives an invalid index from indiceDe, which is treated as not found.
    if (!g || !celula.isValid())
        return false;
    posicionarNaGrade(g, celula);
    return true;
}

QList<QDate> TframeDespesas_Comercializacao::PreparaQueryComboPeriodo()
{
    return listaTrimestres(true);
}

void TframeDespesas_Comercializacao::InicializaFrame()
{
    TfraQuadroTrimestral::InicializaFrame();
    setModoEdicao(false);
    const QDate trimestre = periodoSelecionado();
    contexto().estado.setDtVigencia(trimestre);
    // The models are detached before m_dados is reset, so they never point at freed figures; the
    // totals are then cleared and Confirmar turned off.
    m_medico->setDados(nullptr);
    m_odonto->setDados(nullptr);
    m_dados.reset();
    atualizarTotais();
    btnConfirmar()->setEnabled(false);

    // If the quarter is not available, the frame stays empty with no data loaded.
    if (!verificaDisponibilidade(DespesasComercializacao::regraModalidade(), true, true))
        return;
    // Without a valid quarter there is nothing to show: the period buttons and both pages are
    // turned off.
    if (!trimestre.isValid()) {
        habilitaBotoesPeriodo(false, false);
        m_paginas->setEnabled(false);
        return;
    }
    m_paginas->setEnabled(true);
    m_paginas->setCurrentIndex(DespesasComercializacao::somenteOdonto(contexto().db(), contexto().codOper(), trimestre) ? 1 : 0);

    m_dados = std::make_unique<DespesasComercializacao>(contexto().db(), contexto().codOper(), trimestre);
    // Missing rows are created before loading, so the load sees an item for each row.
    m_dados->criarLinhasFaltantes();
    m_dados->carregar();
    m_medico->setDados(m_dados.get());
    m_odonto->setDados(m_dados.get());
    // Heights are set only after the data is attached, because the row count comes from it.
    for (GradeValores *g : grades())
        ajustarAltura(g);

    // Amounts can be edited only for the most recent quarter. For older ones the edit button is
    // offered instead (see HabilitaPeriodoFrame).
    HabilitaPeriodoFrame(maisRecenteSelecionado());
    habilitaBotoesPeriodo(true, !maisRecenteSelecionado());
    atualizarTotais();
    // Loading the figures fired alterado, but loading is not an edit, so Confirmar is turned off
    // again.
    btnConfirmar()->setEnabled(false);
}

void TframeDespesas_Comercializacao::atualizarTotais()
{
    if (!m_dados) {
        for (QLineEdit *t : {m_totalMedico, m_totalOdonto, m_totalGeral, m_totalOdontologico})
            t->clear();
        return;
    }
    // The totals count the amount being typed as if it were accepted.
    Moeda medico = m_dados->total(DespesasComercializacao::Medico);
    Moeda odonto = m_dados->total(DespesasComercializacao::Odonto);
    Moeda geral = m_dados->totalGeral();
    for (const ModeloDespesasComercializacao *m : {m_medico, m_odonto}) {
        const auto &previa = m->previaAtual();
        const ItemDespesaComerc *item = previa ? m_dados->item(previa->codigo) : nullptr;
        if (!item)
            continue;
        const Moeda diferenca = previa->valor - item->valorOuZero();
        (m->tipo() == DespesasComercializacao::Medico ? medico : odonto) += diferenca;
        geral += diferenca;
    }
    m_totalMedico->setText(medico.texto());
    m_totalOdonto->setText(odonto.texto());
    m_totalGeral->setText(geral.texto());
    // The dental-only page repeats the dental total.
    m_totalOdontologico->setText(odonto.texto());
}

void TframeDespesas_Comercializacao::passarParaOutraGrade(GradeValores *de)
{
    // The grid moved on by itself when it had a further item (its editor is open again).
    if (de->indexWidget(de->currentIndex()) || m_paginas->currentIndex() != 0)
        return;
    // Only page 0 has two grids, and the cursor alternates between the medical grid and the dental
    // grid.
    GradeValores *para = de == m_gradeMedica ? m_gradeOdonto : m_gradeMedica;
    const QModelIndex primeira = para->model()->index(0, ModeloDespesasComercializacao::Valor);
    // If the target grid is empty or its first value is not editable, the cursor stays where it
    // is.
    if (!primeira.isValid() || !(primeira.flags() & Qt::ItemIsEditable))
        return;
    para->setFocus();
    para->setCurrentIndex(primeira);
    para->scrollTo(primeira);
    para->edit(primeira);
}

void TframeDespesas_Comercializacao::confirmarEdicoes()
{
    for (GradeValores *g : grades())
        g->confirmarEdicao();
}

void TframeDespesas_Comercializacao::AlteraPeriodoFrame()
{
    contexto().estado.setDtVigencia(periodoSelecionado());
}

void TframeDespesas_Comercializacao::IncluiPeriodoFrame()
{
    confirmarEdicoes();
    // Any amount still open is committed before the new quarter is added; only a successful add
    // moves the working state's date.
    if (incluiTrimestre(false))
        contexto().estado.setDtVigencia(NovaData());
}

void TframeDespesas_Comercializacao::EditaPeriodoFrame()
{
    if (!m_dados)
        return;
    // The cursor goes to the first value of the first grid on the page shown: the medical grid on
    // page 0, the dental-only grid on page 1.
    setModoEdicao(true);
    HabilitaPeriodoFrame(true);
    GradeValores *primeira = m_paginas->currentIndex() == 0 ? m_gradeMedica : m_gradeOdontologico;
    primeira->setFocus();
    primeira->setCurrentIndex(primeira->model()->index(0, ModeloDespesasComercializacao::Valor));
}

void TframeDespesas_Comercializacao::HabilitaPeriodoFrame(bool habilita)
{
    // The button is offered only while editing is off, a quarter is loaded and it is not the most
    // recent one, which is already editable.
    btnEditaPeriodo()->setEnabled(!habilita && m_dados && !maisRecenteSelecionado());
    m_medico->setHabilitado(habilita);
    m_odonto->setHabilitado(habilita);
}

bool TframeDespesas_Comercializacao::temAlteracoes() const
{
    // Depends only on the data object's own flag, not on whether Confirmar is on.
    return m_dados && m_dados->alterado();
}

void TframeDespesas_Comercializacao::CancelaOperacaoFrame()
{
    if (!m_dados)
        return;
    // An amount still being typed was accepted when the focus left its cell: it goes back too.
    confirmarEdicoes();
    // The order matters: first the open editor is committed, then the data object undoes all
    // changes, then refused values are dropped and every cell and total is redrawn from the
    // restored figures.
    m_dados->desfazer();
    m_medico->descartarRecusados();
    m_odonto->descartarRecusados();
    m_medico->atualizarTudo();
    m_odonto->atualizarTudo();
    atualizarTotais();
}

bool TframeDespesas_Comercializacao::CriticaDados()
{
    // Validation only commits open editors and always succeeds, because each amount was already
    // written when it was accepted.
    confirmarEdicoes();
    return true;
}

} // namespace kelpa
