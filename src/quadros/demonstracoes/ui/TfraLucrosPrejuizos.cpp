/*
 * Edits one quarter's movement of accumulated profits or losses in a grid with description,
 * quarter and year-to-date columns, or shows a notice instead. Before the period list is read,
 * PreparaQueryComboPeriodo runs the accumulated-balance assembly, and the list holds only quarters
 * already recorded. InicializaFrame resets the state, checks the demonstracoes rule, the quarter
 * and LucrosPrejuizos::disponivel, then loads the figures and calls abreTrimestre. CriticaDados
 * checks the signs before the base check. gravaDados writes only changed figures and sets
 * m_gravou, which FinalizaFrame needs before it reports success.
 */
#include "TfraLucrosPrejuizos.h"

#include "GradeValores.h"
#include "ModeloLucrosPrejuizos.h"
#include "TfrmMontaBalancoPatrimonial.h"

#include "app/banco/ErroBanco.h"
#include "quadros/demonstracoes/LucrosPrejuizos.h"
#include "quadros/demonstracoes/MontagemEstrutura.h"
#include "app/RegrasModalidade.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelpa {

bool TfraLucrosPrejuizos::valoresAlterados() const
{
    // With no figures loaded, the quadro counts as unchanged.
    return m_dados && m_dados->alterado();
}

TfraLucrosPrejuizos::TfraLucrosPrejuizos(ContextoQuadro &contexto, QWidget *parent)
    : TfraQuadroLinhaTrimestre(contexto, parent)
{
    setObjectName(QStringLiteral("fraLucrosPrejuizos"));
    setTitulo(LucrosPrejuizos::Titulo);

    m_modelo = new ModeloLucrosPrejuizos(this);
    m_grade = new GradeValores(areaConteudo());
    m_grade->setObjectName(QStringLiteral("grdLucrosPrejuizos"));
    m_grade->setModel(m_modelo);
    // From the previous year's balance down the items' quarter column.
    m_grade->setOrdem(GradeValores::Ordem::LinhaPorLinha);
    m_grade->verticalHeader()->hide();
    QHeaderView *colunas = m_grade->horizontalHeader();
    colunas->setSectionResizeMode(ModeloLucrosPrejuizos::Descricao, QHeaderView::Stretch);
    // The two figure columns are fixed at 130 pixels, and the minimum width leaves 350 for the
    // stretching description.
    for (int c : {ModeloLucrosPrejuizos::Trimestre, ModeloLucrosPrejuizos::Acumulado}) {
        colunas->setSectionResizeMode(c, QHeaderView::Fixed);
        colunas->resizeSection(c, 130);
    }
    colunas->setDefaultAlignment(Qt::AlignCenter);
    m_grade->setMinimumWidth(350 + 2 * 130);

    m_aviso = criarAvisoVermelho(QString(), areaConteudo());
    m_aviso->setWordWrap(true);
    auto *layout = new QVBoxLayout(areaConteudo());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grade, 1);
    layout->addWidget(m_aviso, 1);
    setPainelDados(m_grade);

    btnConfirmar()->setEnabled(false);
    // Confirmar is enabled on the model's first change after each load.
    connect(m_modelo, &ModeloValores::alterado, this, [this] { btnConfirmar()->setEnabled(true); });
}

TfraLucrosPrejuizos::~TfraLucrosPrejuizos()
{
    // The model is detached before m_dados is destroyed with the frame, so it never points to
    // freed figures.
    m_modelo->setDados(nullptr);
}

QList<QDate> TfraLucrosPrejuizos::PreparaQueryComboPeriodo()
{
    // An operator that never had accumulated balances gets them seeded from its registration.
    TfrmMontaBalancoPatrimonial::executar(contexto().db(), contexto().codOper(), QDate(), this,
                                          [](MontagemEstrutura &montagem) { montagem.MontaSaldoAcumulado(); });
    // No first quarter is created here, unlike the base listaTrimestres(true), so the list can
    // come back empty.
    return LucrosPrejuizos::trimestresGravados(contexto().db(), contexto().codOper());
}

void TfraLucrosPrejuizos::InicializaFrame()
{
    TfraQuadroLinhaTrimestre::InicializaFrame();
    setModoEdicao(false);
    m_modelo->setDados(nullptr);
    m_dados.reset();
    // This is reset per quarter, so a write made for an earlier quarter does not bring back the
    // success message.
    m_gravou = false;
    btnConfirmar()->setEnabled(false);
    btnConfirmar()->show();
    m_aviso->hide();
    // These are enabled again each time because the no-quarter branch below disables them.
    cbxPeriodo()->setEnabled(true);
    btnIncluiPeriodo()->setEnabled(true);
    if (!verificaDisponibilidade(RegraModalidade::demonstracoes(), true, false))
        return;

    const QDate trimestre = periodoSelecionado();
    if (!trimestre.isValid()) {
        // Without a quarter there is none to follow either: the quarters come from the other quadros.
        mostraAvisoNoQuadro(m_aviso, LucrosPrejuizos::AvisoSemTrimestre);
        cbxPeriodo()->setEnabled(false);
        btnIncluiPeriodo()->setEnabled(false);
        return;
    }
    // The validity date is set only once a real quarter exists.
    contexto().estado.setDtVigencia(trimestre);
    if (!LucrosPrejuizos::disponivel(trimestre)) {
        mostraAvisoNoQuadro(m_aviso, LucrosPrejuizos::AvisoAntes2005);
        return;
    }

    m_dados = std::make_unique<LucrosPrejuizos>(contexto().db(), contexto().codOper(), trimestre);
    m_dados->carregar();
    m_modelo->setDados(m_dados.get());
    abreTrimestre();
}

void TfraLucrosPrejuizos::habilitaCampos(bool habilita)
{
    m_modelo->setHabilitado(habilita);
    if (!habilita)
        return;
    const QModelIndex saldo = m_modelo->indiceSaldoAnterior();
    // When the previous-balance cell is read-only, the next editable cell after it takes the focus
    // instead.
    m_grade->setCurrentIndex(saldo.flags() & Qt::ItemIsEditable ? saldo : m_grade->proximaEditavel(saldo));
    m_grade->setFocus();
}

bool TfraLucrosPrejuizos::CriticaDados()
{
    // Signs are checked only when figures are loaded and the quarter is open for editing;
    // otherwise control goes straight to the base check.
    if (temDados() && editavel()) {
        m_grade->confirmarEdicao();
        // A wrong sign keeps the quadro open with what was typed; nothing is written.
        const QString sinal = m_dados->criticaSinais();
        if (!sinal.isEmpty()) {
            mensagemErro(sinal);
            return false;
        }
    }
    // The base check runs only after the signs pass.
    return TfraQuadroLinhaTrimestre::CriticaDados();
}

void TfraLucrosPrejuizos::gravaDados()
{
    // Unchanged figures are not written, and m_gravou stays false, so no success message appears.
    if (!m_dados->alterado())
        return;
    try {
        m_dados->gravar();
    } catch (const ErroConflito &) {
        throw; // told as it is, with the offer to reload
    } catch (const Erro &e) {
        // The quadro stays open with what was typed, and says why.
        e.lancarComo(QStringLiteral("Houve erro na gravação.\rTente novamente..."));
    }
    // This flag is what lets FinalizaFrame announce the write.
    m_gravou = true;
}

void TfraLucrosPrejuizos::FinalizaFrame()
{
    // The message appears only when gravaDados reached a write during this quarter.
    if (m_gravou)
        mensagemInformacao(QStringLiteral("Dados Gravados com sucesso..."));
}

} // namespace kelpa
