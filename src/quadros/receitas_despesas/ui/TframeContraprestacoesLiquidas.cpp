/*
 * Runs the frame shared by Quadro 8 (revenues) and Quadro 9 (expenses, through
 * TframeIndenizaveisLiquidos). It holds a yes/no question about working in one state, a state
 * combo and four stacked pages: a per-state grid with a totals row for the medical and for the
 * dental layout, and a single-state list for each. Six models read one ContraprestacoesLiquidas
 * owned by the frame. A preview or a stored change in any of them is passed on to the other five
 * and to the grand-total labels, so every grid shows the same figures. InicializaFrame reloads the
 * quarter and rebinds all models. A confirmation writes through finalizar, which also gets the
 * tidy-up flag kept per quadro number in the work state.
 */
#include "TframeContraprestacoesLiquidas.h"

#include "plataforma/Erro.h"

#include "ModeloContraprestacoes.h"

#include "app/banco/ErroBanco.h"
#include "app/ui/Avisos.h"
#include "quadros/demonstracoes/ContraprestacoesLiquidas.h"
#include "app/RegrasModalidade.h"
#include "quadros/demonstracoes/ui/CabecalhoAgrupado.h"
#include "quadros/demonstracoes/ui/DelegadoValores.h"
#include "quadros/demonstracoes/ui/GradeValores.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelpa {

namespace {

// The quadro numbers (main window tags) of Quadros 8 and 9, which key their tidy-up flag.
int numeroQuadro(LadoReceitaDespesa lado)
{
    // Any side other than Receitas uses 11. The two numbers must stay distinct, or Quadros 8 and 9
    // would share one flag.
    return lado == LadoReceitaDespesa::Receitas ? 9 : 11;
}

// Widths in pixels. The six amount columns of larguraValor also set the frame's minimum width.
constexpr int larguraUF = 44;
constexpr int larguraValor = 102; // "9.999.999,99" in bold
constexpr int larguraValorOdonto = 150;

GradeValores *criarGrade(QWidget *pai, const QString &nome, ModeloContraprestacoesBase *modelo)
{
    // The model is not parented to the grid; the frame owns all six models.
    auto *grade = new GradeValores(pai);
    grade->setObjectName(nome);
    grade->setModel(modelo);
    grade->verticalHeader()->hide();
    return grade;
}

// The grid of every state and, under it, its "Tot" row and "Total Geral:", with the
// same column widths so that each total sits under its column.
QWidget *paginaDosEstados(const QString &nome, QChar segmento, ModeloContraprestacoes *modelo,
                          ModeloContraprestacoes *totais, GradeValores **grade, GradeValores **gradeTotais,
                          QLabel **totalGeral)
{
    auto *pagina = new QWidget;
    // Child names come from the page name without its first three letters: "tbsMed" gives
    // "grdMed", "grdMedTotal" and "lblTotalGeralMed".
    pagina->setObjectName(nome);
    *grade = criarGrade(pagina, QStringLiteral("grd%1").arg(nome.mid(3)), modelo);
    (*grade)->setOrdem(GradeValores::Ordem::LinhaPorLinha);
    // Groups are given as first column and count. On the medical page, columns 1–3 are medical and
    // 4–6 dental; the dental page has one group over 1–3. The group hints are filled in by
    // InicializaFrame.
    auto *cabecalho = new CabecalhoAgrupado(*grade);
    (*grade)->setHorizontalHeader(cabecalho);
    if (segmento == u'O')
        cabecalho->setGrupos({{1, 3, QStringLiteral("Planos de Assistência Odontológica"), {}}});
    else
        cabecalho->setGrupos({{1, 3, QStringLiteral("Planos de Assistência Médico-Hospitalar"), {}},
                              {4, 3, QStringLiteral("Planos de Assistência Odontológica"), {}}});
    *gradeTotais = criarGrade(pagina, QStringLiteral("grd%1Total").arg(nome.mid(3)), totais);
    (*gradeTotais)->horizontalHeader()->hide();
    (*gradeTotais)->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    (*gradeTotais)->setFocusPolicy(Qt::NoFocus);
    (*gradeTotais)->setFixedHeight((*gradeTotais)->verticalHeader()->defaultSectionSize() + 2 * (*gradeTotais)->frameWidth());
    // Both with a scroll bar, so that each total sits exactly under its column.
    (*grade)->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (*gradeTotais)->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (*gradeTotais)->verticalScrollBar()->setEnabled(false);
    // Both grids take their widths from the main model's column count. This holds only because the
    // grid and its totals row are built on the same segment.
    for (GradeValores *g : {*grade, *gradeTotais}) {
        g->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        g->horizontalHeader()->resizeSection(0, larguraUF);
        for (int c = 1; c < modelo->columnCount(); ++c)
            g->horizontalHeader()->resizeSection(c, segmento == u'O' ? larguraValorOdonto : larguraValor);
    }
    *totalGeral = new QLabel(pagina);
    (*totalGeral)->setObjectName(QStringLiteral("lblTotalGeral%1").arg(nome.mid(3)));
    // One bold font for the caption and the value.
    QFont negrito = (*totalGeral)->font();
    negrito.setBold(true);
    (*totalGeral)->setFont(negrito);
    (*totalGeral)->setMinimumWidth(120);
    (*totalGeral)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The stretch pushes the caption and the value to the right edge.
    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    auto *rotulo = new QLabel(QStringLiteral("Total Geral:"), pagina);
    rotulo->setFont(negrito);
    rodape->addWidget(rotulo);
    rodape->addWidget(*totalGeral);
    auto *layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(*grade, 1);
    layout->addWidget(*gradeTotais);
    layout->addLayout(rodape);
    return pagina;
}

QWidget *paginaDaUF(const QString &nome, ModeloContraprestacoesUF *modelo, GradeValores **grade)
{
    // The caption column stretches; the amount column stays at 150 px.
    auto *pagina = new QWidget;
    pagina->setObjectName(nome);
    *grade = criarGrade(pagina, QStringLiteral("grd%1").arg(nome.mid(3)), modelo);
    (*grade)->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    (*grade)->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    (*grade)->horizontalHeader()->resizeSection(1, 150);
    auto *layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(*grade);
    return pagina;
}

} // namespace

bool TframeContraprestacoesLiquidas::limpezaAtiva(const EstadoTrabalho &estado, LadoReceitaDespesa lado)
{
    // The flag is read by quadro number, so each side keeps its own.
    return estado.limpezaAtiva(numeroQuadro(lado));
}

void TframeContraprestacoesLiquidas::setLimpezaAtiva(EstadoTrabalho &estado, bool ativa, LadoReceitaDespesa lado)
{
    estado.setLimpezaAtiva(numeroQuadro(lado), ativa);
}

TframeContraprestacoesLiquidas::TframeContraprestacoesLiquidas(ContextoQuadro &contexto, QWidget *parent)
    : TframeContraprestacoesLiquidas(contexto, LadoReceitaDespesa::Receitas, parent)
{
}

TframeIndenizaveisLiquidos::TframeIndenizaveisLiquidos(ContextoQuadro &contexto, QWidget *parent)
    : TframeContraprestacoesLiquidas(contexto, LadoReceitaDespesa::Despesas, parent)
{
}

TframeContraprestacoesLiquidas::TframeContraprestacoesLiquidas(ContextoQuadro &contexto, LadoReceitaDespesa lado, QWidget *parent)
    : TfraQuadroTrimestral(contexto, parent)
    , m_lado(lado)
{
    setObjectName(lado == LadoReceitaDespesa::Receitas ? QStringLiteral("frameContraprestacoesLiquidas")
                                                       : QStringLiteral("frameIndenizaveisLiquidos"));
    // The title depends on whether the operator is a plan operator. It is set again in
    // InicializaFrame, since that state can change.
    setTitulo(ContraprestacoesLiquidas::titulo(contexto.estado.operadoraDePlanos(), lado));

    m_painel = new QWidget(areaConteudo());
    m_painel->setObjectName(QStringLiteral("pnlDados"));
    auto *pergunta = new QLabel(QStringLiteral("Opera em apenas uma UF ?"), m_painel);
    m_sim = new QRadioButton(QStringLiteral("Sim"), m_painel);
    m_sim->setObjectName(QStringLiteral("rbSim"));
    m_nao = new QRadioButton(QStringLiteral("Não"), m_painel);
    m_nao->setObjectName(QStringLiteral("rbNao"));
    // The group makes Sim and Não exclusive; neither is checked until InicializaFrame.
    auto *grupo = new QButtonGroup(this);
    grupo->addButton(m_sim);
    grupo->addButton(m_nao);
    m_cmbUF = new QComboBox(m_painel);
    m_cmbUF->setObjectName(QStringLiteral("cmbUF"));
    m_cmbUF->setMinimumContentsLength(4);
    // The combo shows only after "Sim".
    m_cmbUF->hide();
    auto *linhaUF = new QHBoxLayout;
    linhaUF->addWidget(pergunta);
    linhaUF->addWidget(m_sim);
    linhaUF->addWidget(m_nao);
    linhaUF->addSpacing(12);
    linhaUF->addWidget(m_cmbUF);
    linhaUF->addStretch(1);

    m_med = new ModeloContraprestacoes(false, this);
    m_medTotais = new ModeloContraprestacoes(true, this);
    m_medUF = new ModeloContraprestacoesUF(this);
    m_odon = new ModeloContraprestacoes(false, this);
    m_odonTotais = new ModeloContraprestacoes(true, this);
    m_odonUF = new ModeloContraprestacoesUF(this);
    // Each model's segment is fixed here, 'C' for medical and 'O' for dental. Later calls pass
    // m->segmento() back, so it never changes.
    m_med->setDados(nullptr, u'C');
    m_medTotais->setDados(nullptr, u'C');
    m_medUF->setDados(nullptr, u'C');
    m_odon->setDados(nullptr, u'O');
    m_odonTotais->setDados(nullptr, u'O');
    m_odonUF->setDados(nullptr, u'O');
    // All six models take the frame's side, which picks their columns and wording.
    for (ModeloContraprestacoesBase *m : modelos())
        m->setLado(lado);

    m_paginas = new QStackedWidget(m_painel);
    m_paginas->setObjectName(QStringLiteral("pgcContraprestacoes"));
    // One slot per page. The single-state pages fill only m_grades, so slots 1 and 3 of the totals
    // and label lists stay null.
    m_grades = {nullptr, nullptr, nullptr, nullptr};
    m_gradesTotais = {nullptr, nullptr, nullptr, nullptr};
    m_totaisGerais = {nullptr, nullptr, nullptr, nullptr};
    // The page order (0 medical states, 1 medical state, 2 dental states, 3 dental state) is what
    // modelo, modeloUF, atualizarTotais and the index from ContraprestacoesLiquidas::pagina rely
    // on.
    m_paginas->addWidget(paginaDosEstados(QStringLiteral("tbsMed"), u'C', m_med, m_medTotais, &m_grades[0], &m_gradesTotais[0],
                                          &m_totaisGerais[0]));
    m_paginas->addWidget(paginaDaUF(QStringLiteral("tbsMedUF"), m_medUF, &m_grades[1]));
    m_paginas->addWidget(paginaDosEstados(QStringLiteral("tbsOdon"), u'O', m_odon, m_odonTotais, &m_grades[2], &m_gradesTotais[2],
                                          &m_totaisGerais[2]));
    m_paginas->addWidget(paginaDaUF(QStringLiteral("tbsOdonUF"), m_odonUF, &m_grades[3]));

    auto *layoutPainel = new QVBoxLayout(m_painel);
    layoutPainel->setContentsMargins(0, 0, 0, 0);
    layoutPainel->addLayout(linhaUF);
    layoutPainel->addWidget(m_paginas, 1);
    auto *layout = new QVBoxLayout(areaConteudo());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_painel);
    setPainelDados(m_painel);
    // 44 + 6 × 102 + 60 = 716 px: the state column, six amounts and a margin.
    setMinimumWidth(larguraUF + 6 * larguraValor + 60);

    for (ModeloContraprestacoesBase *m : modelos()) {
        // The sender already holds the preview, so only the other five receive it. The labels are
        // refreshed after them.
        connect(m, &ModeloContraprestacoesBase::previaMudou, this, [this, m](const PreviaContraprestacao &previa) {
            for (ModeloContraprestacoesBase *outro : modelos())
                if (outro != m)
                    outro->setPrevia(previa);
            atualizarTotais();
        });
        // A stored change touches data that all six models read, so every one is refreshed,
        // including the sender.
        connect(m, &ModeloValores::alterado, this, [this] {
            for (ModeloContraprestacoesBase *outro : modelos())
                outro->atualizarTudo();
            atualizarTotais();
        });
        connect(m, &ModeloValores::falhou, this, [this](const QString &mensagem) { mensagemErro(mensagem); });
        // After the cell's editor has closed: a reload replaces the figures it edits.
        connect(
            m, &ModeloValores::conflito, this,
            [this](const QString &mensagem, const QString &detalhe) { recarregaAposConflito(ErroConflito(mensagem, detalhe)); },
            Qt::QueuedConnection);
    }
    // Starting an edit in any of the four grids enables Confirmar even before the value is
    // accepted.
    for (GradeValores *g : std::as_const(m_grades))
        connect(g->delegado(), &DelegadoValores::edicaoIniciada, this, [this] { btnConfirmar()->setEnabled(true); });

    // clicked fires only on user action, so only here does the answer enable Confirmar.
    // InicializaFrame calls responder with false.
    connect(m_sim, &QRadioButton::clicked, this, [this] { responder(true, true); });
    connect(m_nao, &QRadioButton::clicked, this, [this] { responder(false, true); });
    // activated fires only when the user picks an entry, not on setCurrentIndex in responder. A
    // load therefore never calls escolherUF.
    connect(m_cmbUF, &QComboBox::activated, this, &TframeContraprestacoesLiquidas::ufEscolhida);
    // Pressing the edit button starts a new round of confirmations without the clean-up.
    connect(btnEditaPeriodo(), &QToolButton::clicked, this, [this, lado] { setLimpezaAtiva(this->contexto().estado, false, lado); });
    btnConfirmar()->setEnabled(false);
}

TframeContraprestacoesLiquidas::~TframeContraprestacoesLiquidas()
{
    // Models are detached before the m_dados member frees the data they point to.
    for (ModeloContraprestacoesBase *m : modelos())
        m->setDados(nullptr, m->segmento());
}

QList<ModeloContraprestacoesBase *> TframeContraprestacoesLiquidas::modelos() const
{
    return {m_med, m_medTotais, m_medUF, m_odon, m_odonTotais, m_odonUF};
}

GradeValores *TframeContraprestacoesLiquidas::grade(int pagina) const
{
    // value() gives null for a page out of range and for the empty slots.
    return m_grades.value(pagina);
}

GradeValores *TframeContraprestacoesLiquidas::gradeTotais(int pagina) const
{
    return m_gradesTotais.value(pagina);
}

QLabel *TframeContraprestacoesLiquidas::lblTotalGeral(int pagina) const
{
    return m_totaisGerais.value(pagina);
}

ModeloContraprestacoes *TframeContraprestacoesLiquidas::modelo(int pagina) const
{
    // Only pages 0 and 2 hold a per-state grid; any other page gives null.
    return pagina == 0 ? m_med : pagina == 2 ? m_odon : nullptr;
}

ModeloContraprestacoesUF *TframeContraprestacoesLiquidas::modeloUF(int pagina) const
{
    return pagina == 1 ? m_medUF : pagina == 3 ? m_odonUF : nullptr;
}

bool TframeContraprestacoesLiquidas::posicionarNaLinha(const QString &chave)
{
    // Nothing is loaded, so there is no cell to go to.
    if (!m_dados)
        return false;
    using C = LinhaReceitaUF::Coluna;
    // Keys name revenue columns. Expenses reach their own column through the translation below.
    static const QHash<QString, C> colunas = {{QStringLiteral("PRE"), C::RectPre},
                                              {QStringLiteral("OUTR"), C::RectOutr},
                                              {QStringLiteral("PRE_ODON"), C::RectPreOdon},
                                              {QStringLiteral("OUTR_ODON"), C::RectOutrOdon}};
    // A key such as "UF SP" names a state; mid(3) gives "SP".
    const bool porUF = chave.startsWith(QLatin1String("UF "));
    if (!porUF && !colunas.contains(chave))
        return false;
    // A state leads to its first amount: the pre-payment of the plans the layout shows.
    const C deReceita = porUF ? (m_segmento == u'O' ? C::RectPreOdon : C::RectPre) : colunas.value(chave);
    // Finds the column of this side that stands where the revenue column stands.
    const C coluna = LinhaReceitaUF::coluna(m_lado, deReceita);
    const int pagina = m_paginas->currentIndex();
    GradeValores *g = grade(pagina);
    QModelIndex celula;
    if (const ModeloContraprestacoes *m = modelo(pagina)) {
        QString uf = chave.mid(3);
        if (!porUF) {
            // A plan kind's total over the states: its column, on the state at hand.
            const int linha = g->currentIndex().isValid() ? g->currentIndex().row() : 0;
            // A current row past the last line gives an empty state, so indiceDe gives an invalid
            // index and the method returns false.
            uf = linha < m_dados->linhas().size() ? m_dados->linhas().at(linha).uf : QString();
        }
        celula = m->indiceDe(uf, coluna);
    } else if (const ModeloContraprestacoesUF *umaUF = modeloUF(pagina)) {
        // On a single-state page, a state key matches only the state chosen in the combo; a plan
        // key goes straight to its row.
        if (!porUF || chave.mid(3) == m_cmbUF->currentText())
            celula = umaUF->indiceDe(coluna);
    }
    // An unknown state, or a key for another state, leaves the cell invalid; nothing moves and the
    // result is false.
    if (!g || !celula.isValid())
        return false;
    posicionarNaGrade(g, celula);
    return true;
}

QList<QDate> TframeContraprestacoesLiquidas::PreparaQueryComboPeriodo()
{
    return listaTrimestres(true);
}

void TframeContraprestacoesLiquidas::InicializaFrame()
{
    TfraQuadroTrimestral::InicializaFrame();
    setModoEdicao(false);
    const bool operadoraDePlanos = contexto().estado.operadoraDePlanos();
    setTitulo(ContraprestacoesLiquidas::titulo(operadoraDePlanos, m_lado));
    const QDate trimestre = periodoSelecionado();
    contexto().estado.setDtVigencia(trimestre);
    // Same order as the destructor: models let go of the data before it is freed.
    for (ModeloContraprestacoesBase *m : modelos())
        m->setDados(nullptr, m->segmento());
    m_dados.reset();
    btnConfirmar()->setEnabled(false);

    // Quadros 8 and 9 name the operators that fill them (the same list): any other
    // sees the notice. Quadro 9 asks for a complete registration first.
    if (!verificaDisponibilidade(RegraModalidade::contraprestacoes(), m_lado == LadoReceitaDespesa::Despesas, false))
        return;
    if (!trimestre.isValid()) {
        habilitaBotoesPeriodo(false, false);
        m_painel->setEnabled(false);
        return;
    }
    m_painel->setEnabled(true);
    // When the quarter has no segment, the one from before stays.
    if (const auto segmento = ContraprestacoesLiquidas::segmento(contexto().db(), contexto().codOper(), trimestre))
        m_segmento = *segmento;

    m_dados = std::make_unique<ContraprestacoesLiquidas>(contexto().db(), contexto().codOper(), trimestre, m_lado);
    // Missing rows are created before carregar, so the load reads them with the others.
    m_dados->criarLinhasFaltantes();
    m_dados->carregar();
    const DicasContraprestacoes dicas = ContraprestacoesLiquidas::dicas(trimestre, m_lado);
    for (ModeloContraprestacoesBase *m : modelos()) {
        m->setOperadoraDePlanos(operadoraDePlanos);
        m->setDados(m_dados.get(), m->segmento());
        m->setDicas(dicas);
    }
    // The headings of the grids explain themselves until the chart of 2007.
    for (int p : {0, 2}) {
        // The cast holds because paginaDosEstados set a CabecalhoAgrupado on pages 0 and 2. A
        // group whose text contains "Odonto" ("Odontológica") takes the dental hint; the rest take
        // the medical one.
        auto *cabecalho = qobject_cast<CabecalhoAgrupado *>(m_grades.at(p)->horizontalHeader());
        auto grupos = cabecalho->grupos();
        for (auto &g : grupos)
            g.dica = ModeloValores::textoDica(g.texto.contains(QStringLiteral("Odonto")) ? dicas.grupoOdonto : dicas.grupoMedico);
        cabecalho->setGrupos(grupos);
    }

    m_cmbUF->clear();
    // The blank first entry means "no state"; responder falls back to it.
    m_cmbUF->addItem(QString());
    for (const LinhaReceitaUF &l : m_dados->linhas())
        m_cmbUF->addItem(l.uf);
    // A stored single state means "Sim", and that state is chosen in the combo.
    const QString uf = m_dados->ufUnica();
    m_sim->setChecked(!uf.isEmpty());
    m_nao->setChecked(uf.isEmpty());
    // peloUsuario is false, so loading does not enable Confirmar.
    responder(!uf.isEmpty(), false);

    // The latest quarter opens for editing; earlier ones stay read-only until the edit button.
    if (maisRecenteSelecionado())
        EditaPeriodoFrame();
    else
        HabilitaPeriodoFrame(false);
    habilitaBotoesPeriodo(true, !maisRecenteSelecionado());
    atualizarTotais();
    // Disabled again as the last step, so a fresh load never starts marked as changed.
    btnConfirmar()->setEnabled(false);
}

void TframeContraprestacoesLiquidas::responder(bool umaUF, bool peloUsuario)
{
    if (umaUF) {
        m_cmbUF->show();
        // findText gives -1 when the state is not listed; with no data the index is 0. max clamps
        // both cases to the blank entry.
        const int i = m_dados ? m_cmbUF->findText(m_dados->ufUnica()) : 0;
        m_cmbUF->setCurrentIndex(std::max(0, i));
    } else {
        m_cmbUF->hide();
        // "Não" resets the combo to the blank entry, so both single-state models get an empty
        // state.
        m_cmbUF->setCurrentIndex(0);
    }
    m_medUF->setUF(m_cmbUF->currentText());
    m_odonUF->setUF(m_cmbUF->currentText());
    mostrarPagina();
    if (m_dados && peloUsuario)
        btnConfirmar()->setEnabled(true);
}

void TframeContraprestacoesLiquidas::ufEscolhida(int)
{
    if (!m_dados)
        return;
    // Open editors are committed first, so a half-typed amount is written before the choice
    // changes the data.
    confirmarEdicoes();
    const QString uf = m_cmbUF->currentText();
    if (!uf.isEmpty()) {
        // escolherUF runs only for a real state. A blank choice only clears the state of the
        // single-state models.
        executarProtegido([this, &uf] { m_dados->escolherUF(uf); });
        for (ModeloContraprestacoesBase *m : modelos())
            m->atualizarTudo();
        btnConfirmar()->setEnabled(true);
    }
    m_medUF->setUF(uf);
    m_odonUF->setUF(uf);
    atualizarTotais();
}

void TframeContraprestacoesLiquidas::mostrarPagina()
{
    // The page follows the segment and the Sim/Não answer.
    m_paginas->setCurrentIndex(ContraprestacoesLiquidas::pagina(m_segmento, m_sim->isChecked()));
}

void TframeContraprestacoesLiquidas::atualizarTotais()
{
    for (int p : {0, 2}) {
        const ModeloContraprestacoes *totais = p == 0 ? m_medTotais : m_odonTotais;
        // The dental layout adds what it shows: amounts of medical plans typed under an
        // earlier modality would otherwise hide in the grand total.
        const LinhaReceitaUF tot = totais->totaisExibidos();
        // totaisExibidos already includes the amount being typed, so the labels follow the typing.
        // With no data both labels are blank.
        m_totaisGerais.at(p)->setText(m_dados ? (p == 2 ? tot.totalOdonto(m_lado) : tot.totalLinha(m_lado)).texto() : QString());
    }
}

void TframeContraprestacoesLiquidas::confirmarEdicoes()
{
    // All four grids are committed, not only the visible one, since any of them may hold an open
    // editor.
    for (GradeValores *g : std::as_const(m_grades))
        g->confirmarEdicao();
}

void TframeContraprestacoesLiquidas::AlteraPeriodoFrame()
{
    // Only the effective date follows the chosen quarter; the data reloads through
    // InicializaFrame.
    contexto().estado.setDtVigencia(periodoSelecionado());
}

void TframeContraprestacoesLiquidas::IncluiPeriodoFrame()
{
    if (m_dados) {
        // The quarter being left: what was not confirmed goes back, then the tidy-up of a confirmation.
        m_dados->desfazer();
        executarProtegido([this] {
            // A non-empty stored state means single-state. Errors are handled by executarProtegido
            // and do not stop the new quarter.
            gravarComoConfirmacao(!m_dados->ufUnica().isEmpty(), m_dados->ufUnica());
        });
    }
    // Quadro 8 seeds the accumulated balances of a new quarter; Quadro 9 does not.
    if (incluiTrimestre(m_lado == LadoReceitaDespesa::Receitas))
        contexto().estado.setDtVigencia(NovaData());
}

void TframeContraprestacoesLiquidas::gravarComoConfirmacao(bool umaUF, const QString &uf)
{
    try {
        // The tidy-up flag of this side goes to finalizar.
        m_dados->finalizar(umaUF, uf, limpezaAtiva(contexto().estado, m_lado));
    } catch (const ErroConflito &) {
        throw; // told as it is, with the offer to reload
    } catch (const Erro &e) {
        // Any other error is raised again under the generic write-failure message.
        e.lancarComo(QStringLiteral("Houve erro na gravação.\rTente novamente..."));
    }
}

void TframeContraprestacoesLiquidas::EditaPeriodoFrame()
{
    setModoEdicao(true);
    HabilitaPeriodoFrame(true);
}

void TframeContraprestacoesLiquidas::HabilitaPeriodoFrame(bool habilita)
{
    // The edit button works only on older quarters, and only while the fields are locked.
    btnEditaPeriodo()->setEnabled(!maisRecenteSelecionado() && !habilita);
    m_sim->setEnabled(habilita);
    m_nao->setEnabled(habilita);
    m_cmbUF->setEnabled(habilita);
    for (ModeloContraprestacoesBase *m : modelos())
        m->setHabilitado(habilita);
}

void TframeContraprestacoesLiquidas::CancelaOperacaoFrame()
{
    if (!m_dados)
        return;
    // Unconfirmed changes go back, and refused texts are dropped before the refresh, so the stored
    // amounts show again.
    m_dados->desfazer();
    for (ModeloContraprestacoesBase *m : modelos()) {
        m->descartarRecusados();
        m->atualizarTudo();
    }
}

bool TframeContraprestacoesLiquidas::CriticaDados()
{
    confirmarEdicoes();
    // With no data the check fails, so nothing gets written.
    if (!m_dados)
        return false;
    // When pendencias yields a notice it is shown, and the check fails.
    return !MostraAvisoPreenchimento(ContraprestacoesLiquidas::pendencias(m_sim->isChecked(), m_cmbUF->currentText()), this);
}

void TframeContraprestacoesLiquidas::FinalizaFrame()
{
    confirmarEdicoes();
    // Thrown on, so that the base keeps the quadro open.
    gravarComoConfirmacao(m_sim->isChecked(), m_cmbUF->currentText());
    // Reached only if the write did not throw. From now on confirmations run with the tidy-up,
    // until the edit button clears the flag.
    setLimpezaAtiva(contexto().estado, true, m_lado);
    mensagemInformacao(QStringLiteral("Dados Gravados com sucesso..."));
}

} // namespace kelpa
