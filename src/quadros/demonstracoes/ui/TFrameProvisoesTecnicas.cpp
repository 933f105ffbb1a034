/*
 * Shows one quarter's technical provisions in a two-column grid inside a group box, with a red
 * notice label that takes the grid's place when the quarter falls outside what ProvisoesTecnicas
 * covers. InicializaFrame drops the previous figures and then either shows a notice or loads a
 * ProvisoesTecnicas for the selected quarter, hands it to the model and lets abreTrimestre decide
 * whether it opens for typing. The model's alterado signal enables Confirmar. gravaDados commits
 * the grid's pending edit before writing.
 */
#include "TFrameProvisoesTecnicas.h"

#include "GradeValores.h"
#include "ModeloProvisoesTecnicas.h"

#include "quadros/demonstracoes/ProvisoesTecnicas.h"
#include "app/RegrasModalidade.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelpa {

bool TFrameProvisoesTecnicas::valoresAlterados() const
{
    // With no figures loaded, which is the case while a notice is shown, the quadro counts as
    // unchanged.
    return m_provisoes && m_provisoes->alterado();
}

TFrameProvisoesTecnicas::TFrameProvisoesTecnicas(ContextoQuadro &contexto, QWidget *parent)
    : TfraQuadroLinhaTrimestre(contexto, parent)
{
    setObjectName(QStringLiteral("FrameProvisoesTecnicas"));
    setTitulo(ProvisoesTecnicas::Titulo);

    m_gbxProvisoes = new QGroupBox(QStringLiteral(" Provisões"), areaConteudo());
    m_gbxProvisoes->setObjectName(QStringLiteral("gbxProvisoes"));
    m_modelo = new ModeloProvisoesTecnicas(this);
    m_grade = new GradeValores(m_gbxProvisoes);
    m_grade->setObjectName(QStringLiteral("grdProvisoes"));
    m_grade->setModel(m_modelo);
    m_grade->horizontalHeader()->hide();
    m_grade->verticalHeader()->hide();
    m_grade->setShowGrid(false);
    m_grade->horizontalHeader()->setSectionResizeMode(ModeloProvisoesTecnicas::Descricao, QHeaderView::Stretch);
    m_grade->horizontalHeader()->setSectionResizeMode(ModeloProvisoesTecnicas::Valor, QHeaderView::Fixed);
    // The description column stretches over what is left, and the 400 added to the 140 below keeps
    // room for it beside the fixed value column.
    m_grade->horizontalHeader()->resizeSection(ModeloProvisoesTecnicas::Valor, 140);
    m_grade->setMinimumWidth(400 + 140);
    auto *grupo = new QVBoxLayout(m_gbxProvisoes);
    grupo->addWidget(m_grade);

    m_aviso = criarAvisoVermelho(QString(), areaConteudo());
    // The notice of 2007 has long lines: a size that keeps each on one line of the window.
    QFont fonteAviso = m_aviso->font();
    fonteAviso.setPixelSize(18);
    m_aviso->setFont(fonteAviso);
    m_aviso->setWordWrap(true);
    auto *layout = new QVBoxLayout(areaConteudo());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_gbxProvisoes, 1);
    layout->addWidget(m_aviso, 1);
    setPainelDados(m_gbxProvisoes);

    btnConfirmar()->setEnabled(false);
    // Confirmar stays disabled until the model reports its first change, and InicializaFrame
    // disables it again for each quarter.
    connect(m_modelo, &ModeloValores::alterado, this, [this] { btnConfirmar()->setEnabled(true); });
}

TFrameProvisoesTecnicas::~TFrameProvisoesTecnicas()
{
    // The model is detached here because m_provisoes is destroyed right after this body, before
    // the model (a child QObject) goes, so the model never holds a pointer to freed figures.
    m_modelo->setDados(nullptr);
}

void TFrameProvisoesTecnicas::InicializaFrame()
{
    TfraQuadroLinhaTrimestre::InicializaFrame();
    setModoEdicao(false);
    const QDate trimestre = periodoSelecionado();
    contexto().estado.setDtVigencia(trimestre);
    // The model lets go of the figures before they are released, for the same reason as in the
    // destructor.
    m_modelo->setDados(nullptr);
    m_provisoes.reset();
    btnConfirmar()->setEnabled(false);
    m_aviso->hide();

    // These quarters keep the period controls and show only the notice, and no quarter can be
    // added from them.
    if (ProvisoesTecnicas::aPartirDe2007(trimestre)) {
        mostraControlesPeriodo(true);
        mostraAvisoNoQuadro(m_aviso, ProvisoesTecnicas::AvisoDesde2007);
        btnIncluiPeriodo()->setEnabled(false);
        return;
    }
    btnIncluiPeriodo()->setEnabled(true);
    btnConfirmar()->show();
    // The modality rule is checked before the quarter itself, so a waived operator sees the waiver
    // even when no quarter is selected.
    if (!verificaDisponibilidade(RegraModalidade::provisoesTecnicas(), true, false))
        return;
    if (!trimestre.isValid()) {
        habilitaBotoesPeriodo(false, false);
        return;
    }
    if (!ProvisoesTecnicas::disponivel(trimestre)) {
        mostraAvisoNoQuadro(m_aviso, ProvisoesTecnicas::AvisoAntes2003);
        return;
    }

    // The figures are built only once every check has passed; on any early return m_provisoes
    // stays null, which is what temDados reports.
    m_provisoes = std::make_unique<ProvisoesTecnicas>(contexto().db(), contexto().codOper(), trimestre);
    m_provisoes->carregar();
    m_modelo->setDados(m_provisoes.get());
    abreTrimestre();
}

void TFrameProvisoesTecnicas::habilitaCampos(bool habilita)
{
    m_modelo->setHabilitado(habilita);
    if (!habilita)
        return;
    // Typing starts at the Risco field.
    m_grade->setCurrentIndex(m_modelo->indiceDoCampo(ProvisoesTecnicas::Risco));
    m_grade->setFocus();
}

void TFrameProvisoesTecnicas::gravaDados()
{
    // The cell still open in its editor is committed first, so its value is part of what gravar
    // writes.
    m_grade->confirmarEdicao();
    m_provisoes->gravar();
}

} // namespace kelpa
