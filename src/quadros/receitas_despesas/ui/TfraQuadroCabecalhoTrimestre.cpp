/*
 * Builds the frame shared by quadros that show a few header amounts of a quarter in one fixed-size
 * grid. On each InicializaFrame it decides between the grid and a red notice. The subclass
 * supplies the values object, the table layout, the first field and its notices. The frame owns
 * the values and hands the model only a pointer, detaching the model before the values go.
 * Confirmar is enabled only after the model reports a change, and gravaDados commits the open
 * editor before writing.
 */
#include "TfraQuadroCabecalhoTrimestre.h"

#include "ModeloValoresCabecalho.h"

#include "quadros/demonstracoes/ui/GradeValores.h"
#include "quadros/receitas_despesas/ValoresCabecalhoTrimestre.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelpa {

TfraQuadroCabecalhoTrimestre::TfraQuadroCabecalhoTrimestre(ContextoQuadro &contexto, const QString &titulo, QWidget *parent)
    : TfraQuadroLinhaTrimestre(contexto, parent)
{
    setTitulo(titulo);
    m_gbxDados = new QGroupBox(areaConteudo());
    m_gbxDados->setObjectName(QStringLiteral("pnlDados"));
    m_modelo = new ModeloValoresCabecalho(this);
    m_grade = new GradeValores(m_gbxDados);
    m_grade->setObjectName(QStringLiteral("grdValores"));
    m_grade->setModel(m_modelo);
    m_grade->setOrdem(GradeValores::Ordem::LinhaPorLinha);
    m_grade->verticalHeader()->hide();
    m_grade->setShowGrid(false);
    m_grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grade->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grade->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *grupo = new QVBoxLayout(m_gbxDados);
    grupo->addWidget(m_grade);
    grupo->addStretch(1);

    m_aviso = criarAvisoVermelho(QString(), areaConteudo());
    m_aviso->setWordWrap(true);
    auto *layout = new QVBoxLayout(areaConteudo());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_gbxDados, 1);
    layout->addWidget(m_aviso, 1);
    setPainelDados(m_gbxDados);

    // Confirmar starts disabled; the model's alterado signal is what enables it.
    btnConfirmar()->setEnabled(false);
    connect(m_modelo, &ModeloValores::alterado, this, [this] { btnConfirmar()->setEnabled(true); });
}

TfraQuadroCabecalhoTrimestre::~TfraQuadroCabecalhoTrimestre()
{
    // The model is a child widget and outlives the m_valores member during destruction, so it is
    // detached here while the values still exist.
    m_modelo->setDados(nullptr);
}

void TfraQuadroCabecalhoTrimestre::mostraAvisoLocal(const QString &texto)
{
    // Clears the base notice so only the local red label speaks. Then it hides the grid, Confirmar
    // and printing, and disables editing and deleting of the period.
    exibeAviso({});
    m_gbxDados->hide();
    setTextoAviso(m_aviso, texto);
    m_aviso->show();
    btnConfirmar()->hide();
    mostraImpressao(false);
    btnEditaPeriodo()->setEnabled(false);
    btnExcluiPeriodo()->setEnabled(false);
}

QString TfraQuadroCabecalhoTrimestre::avisoAntes2003() const
{
    return ValoresCabecalhoTrimestre::AvisoAntes2003();
}

void TfraQuadroCabecalhoTrimestre::InicializaFrame()
{
    TfraQuadroLinhaTrimestre::InicializaFrame();
    setModoEdicao(false);
    const QDate trimestre = periodoSelecionado();
    contexto().estado.setDtVigencia(trimestre);
    // The model is detached before the values are freed, so it never points at freed memory.
    m_modelo->setDados(nullptr);
    m_valores.reset();
    btnConfirmar()->setEnabled(false);
    btnDesfaz()->show();
    m_aviso->hide();

    if (!contexto().estado.operadoraDePlanos()) {
        // Nothing here for an insurer, whatever the quarter.
        mostraAvisoLocal(ValoresCabecalhoTrimestre::avisoSeguradora());
        cbxPeriodo()->setEnabled(false);
        btnIncluiPeriodo()->setEnabled(false);
        return;
    }
    cbxPeriodo()->setEnabled(true);
    btnIncluiPeriodo()->setEnabled(true);
    btnConfirmar()->show();
    // When the modality rule says no, the base notice stands as the fallback.
    // operadoraForaDasListas may replace it, but never when it is the incomplete-registration
    // notice.
    if (!verificaDisponibilidade(ValoresCabecalhoTrimestre::regraModalidade(), true, false)) {
        if (avisoExibido() != mensagemCadastroIncompleto())
            operadoraForaDasListas();
        return;
    }
    // With no quarter selected the period buttons go off and no grid is built.
    if (!trimestre.isValid()) {
        habilitaBotoesPeriodo(false, false);
        return;
    }
    if (!ValoresCabecalhoTrimestre::disponivel(trimestre)) {
        mostraAvisoLocal(avisoAntes2003());
        return;
    }

    // Order matters: the values must exist before montarLeiaute, because a layout may capture
    // valores(). The model gets its data only after the layout is set.
    m_valores = criarValores(trimestre);
    m_valores->ler();
    montarLeiaute(m_modelo);
    m_modelo->setDados(m_valores.get());
    // The captions take what the amounts leave.
    m_grade->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < m_modelo->columnCount(); ++c)
        m_grade->horizontalHeader()->resizeSection(c, 130);
    // Old spans are cleared, then each row the model marks as a title spans every column.
    m_grade->clearSpans();
    for (int l = 0; l < m_modelo->rowCount(); ++l)
        if (m_modelo->titulo(l))
            m_grade->setSpan(l, 0, 1, m_modelo->columnCount());
    // Every row on screen without a scroll bar.
    int altura = m_grade->horizontalHeader()->height() + 2 * m_grade->frameWidth();
    for (int l = 0; l < m_modelo->rowCount(); ++l)
        altura += m_grade->rowHeight(l);
    m_grade->setFixedHeight(altura);
    abreTrimestre();
}

bool TfraQuadroCabecalhoTrimestre::valoresAlterados() const
{
    // False while a notice is shown, since there are no values then.
    return m_valores && m_valores->alterado();
}

void TfraQuadroCabecalhoTrimestre::habilitaCampos(bool habilita)
{
    // Disabling stops here; enabling also moves the current cell to primeiroCampo and focuses the
    // grid.
    m_modelo->setHabilitado(habilita);
    if (!habilita)
        return;
    m_grade->setCurrentIndex(m_modelo->indiceDoCampo(primeiroCampo()));
    m_grade->setFocus();
}

void TfraQuadroCabecalhoTrimestre::gravaDados()
{
    // The open editor is committed first, so an amount still being typed reaches the values before
    // gravar.
    m_grade->confirmarEdicao();
    m_valores->gravar();
}

} // namespace kelpa
