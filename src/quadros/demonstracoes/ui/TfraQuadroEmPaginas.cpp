/*
 * Base for quadros whose figures fill several tabbed grid pages. The subclass calls novaPagina
 * once per page and then concluiPaginas, which ties each page's navigation buttons to the tab
 * widget and lays out the pages beside the red notice. Any model change sets m_digitado and
 * refreshes every model. A refused value shows its message and returns the focus to its cell.
 * InicializaFrame releases the previous figures and shows the notice when there is no quarter or
 * FluxoCaixa::disponivel rejects it; otherwise it checks the rule and loads. CriticaDados commits
 * each grid's editor, then writes through the subclass's gravaDados.
 */
#include "TfraQuadroEmPaginas.h"

#include "GradeValores.h"
#include "ModeloValores.h"

#include "quadros/base/ui/TFraNavegacaoPagControl.h"
#include "quadros/demonstracoes/FluxoCaixa.h"
#include "app/RegrasModalidade.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kelpa {

TfraQuadroEmPaginas::TfraQuadroEmPaginas(ContextoQuadro &contexto, const QString &nomePaginas, QWidget *parent)
    : TfraQuadroTrimestral(contexto, parent)
{
    m_dados = new QWidget(areaConteudo());
    m_dados->setObjectName(QStringLiteral("pnlDados"));
    m_paginas = new QTabWidget(m_dados);
    // The subclass chooses the tab widget's object name.
    m_paginas->setObjectName(nomePaginas);
}

GradeValores *TfraQuadroEmPaginas::novaPagina(const QString &nome, ModeloValores *modelo)
{
    auto *folha = new QWidget(m_paginas);
    auto *grade = new GradeValores(folha);
    auto *navegacao = new TFraNavegacaoPagControl(folha);
    auto *coluna = new QVBoxLayout(folha);
    coluna->setContentsMargins(4, 4, 4, 4);
    coluna->addWidget(grade, 1);
    coluna->addWidget(navegacao);
    m_paginas->addTab(folha, nome);
    // The three lists stay parallel: index i is page i in each, which grade(), navegacao() and
    // modeloDaPagina() rely on.
    m_grades << grade;
    m_modelos << modelo;
    m_navegacoes << navegacao;

    connect(modelo, &ModeloValores::alterado, this, [this] {
        m_digitado = true;
        // Every page's model is refreshed, not only the one that was typed in.
        atualizaModelos();
    });
    // The grid pointer is captured so that the refusal returns the focus to the page where it
    // happened.
    connect(modelo, &ModeloValores::recusado, this, [this, grade](const QModelIndex &indice, const QString &mensagem) {
        mensagemErro(mensagem);
        // The focus goes back to the refused field.
        grade->setCurrentIndex(indice);
        grade->setFocus();
    });
    return grade;
}

void TfraQuadroEmPaginas::concluiPaginas()
{
    // Only now, so that "Avançar" knows where the last page is.
    for (TFraNavegacaoPagControl *navegacao : std::as_const(m_navegacoes))
        navegacao->setPaginaControlada(m_paginas);
    auto *layoutDados = new QVBoxLayout(m_dados);
    layoutDados->setContentsMargins(0, 0, 0, 0);
    layoutDados->addWidget(m_paginas);

    // The notice text is fixed here, and InicializaFrame only shows or hides it.
    m_aviso = criarAvisoVermelho(FluxoCaixa::AvisoSomenteDesde2006, areaConteudo());
    auto *layout = new QVBoxLayout(areaConteudo());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_dados, 1);
    layout->addWidget(m_aviso, 1);
    setPainelDados(m_dados);

    btnConfirmar()->setEnabled(false);
    // This is connected only after all pages exist, so adding tabs does not trigger paginaMudou.
    connect(m_paginas, &QTabWidget::currentChanged, this, &TfraQuadroEmPaginas::paginaMudou);
}

QList<QDate> TfraQuadroEmPaginas::PreparaQueryComboPeriodo()
{
    // These quadros never create the first quarter.
    return listaTrimestres(false);
}

void TfraQuadroEmPaginas::InicializaFrame()
{
    TfraQuadroTrimestral::InicializaFrame();
    setModoEdicao(false);
    m_digitado = false;
    const QDate trimestre = periodoSelecionado();
    // The previous figures are released before any check, so no early return leaves stale figures
    // in the models.
    soltaDados(trimestre);

    // An empty Datas() means there is no quarter at all, and the second test is then not reached.
    if (Datas().isEmpty() || !FluxoCaixa::disponivel(trimestre)) {
        exibeAviso({});
        mostraControlesPeriodo(true);
        m_dados->hide();
        m_aviso->show();
        btnConfirmar()->hide();
        mostraImpressao(false);
        // Only the way back to a quarter of 2006 on stays open.
        const bool ha2006 = std::any_of(Datas().cbegin(), Datas().cend(), [](const QDate &d) { return FluxoCaixa::disponivel(d); });
        cbxPeriodo()->setEnabled(ha2006);
        btnIncluiPeriodo()->setEnabled(false);
        btnExcluiPeriodo()->setEnabled(false);
        btnEditaPeriodo()->setEnabled(false);
        return;
    }
    m_aviso->hide();
    m_dados->show();
    btnConfirmar()->show();
    cbxPeriodo()->setEnabled(true);
    btnIncluiPeriodo()->setEnabled(true);
    btnDesfaz()->setText(QStringLiteral("Cancelar"));
    habilitaBotoesPeriodo(true, !maisRecenteSelecionado());

    if (!verificaDisponibilidade(RegraModalidade::demonstracoes(), true, true))
        return;

    carregaDados(trimestre);
    // Only the newest quarter opens for typing; an older one waits for EditaPeriodoFrame.
    HabilitaPeriodoFrame(maisRecenteSelecionado());
    m_paginas->setCurrentIndex(0);
    // This is called directly because setCurrentIndex(0) emits no currentChanged when page 0 is
    // already current.
    paginaMudou(m_paginas->currentIndex());
}

void TfraQuadroEmPaginas::paginaMudou(int pagina)
{
    // Confirming belongs to the last page, once every other one has been seen.
    btnConfirmar()->setEnabled(pagina == m_paginas->count() - 1);
    atualizaModelos();
}

void TfraQuadroEmPaginas::atualizaModelos()
{
    for (ModeloValores *m : std::as_const(m_modelos))
        m->atualizarTudo();
}

void TfraQuadroEmPaginas::EditaPeriodoFrame()
{
    setModoEdicao(true);
    HabilitaPeriodoFrame(true);
}

void TfraQuadroEmPaginas::HabilitaPeriodoFrame(bool habilita)
{
    // Edit is offered only for an older quarter that is not already being edited.
    btnEditaPeriodo()->setEnabled(!maisRecenteSelecionado() && !modoEdicao());
    for (ModeloValores *m : std::as_const(m_modelos))
        m->setHabilitado(habilita);
}

bool TfraQuadroEmPaginas::CriticaDados()
{
    for (GradeValores *g : std::as_const(m_grades))
        g->confirmarEdicao();
    // With no figures loaded nothing is written, and the confirmation stops here.
    if (!gravaDados())
        return false;
    // This is cleared only after a successful write, so temAlteracoes keeps reporting unconfirmed
    // typing until then.
    m_digitado = false;
    atualizaModelos();
    return true;
}

void TfraQuadroEmPaginas::FinalizaFrame()
{
    mensagemInformacao(QStringLiteral("Dados Gravados com sucesso..."));
}

} // namespace kelpa
