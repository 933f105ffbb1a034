/*
 * Shows one quarter's statement (assets, liabilities or income, by the type letter) as a grid over
 * ModeloDemonstracao, which reads and writes a DemonstracaoContabil the frame owns. Each time the
 * base initializes the frame, InicializaFrame drops the previous statement, runs the availability
 * tests, has TfrmMontaBalancoPatrimonial assemble the quarter's value rows, then loads a fresh
 * statement and hands it to the model. From then on the model's signals drive the frame: a change
 * enables "Confirmar", a failure shows an error and a conflict reloads the quarter. CriticaDados
 * checks the statement before it is confirmed, and CancelaOperacaoFrame undoes what was not
 * confirmed.
 */
#include "TframeGridBalanco.h"

#include "plataforma/Erro.h"

#include "GradeValores.h"
#include "ModeloDemonstracao.h"
#include "TfrmMontaBalancoPatrimonial.h"

#include "app/ui/MensagemDlg.h"
#include "quadros/demonstracoes/DemonstracaoContabil.h"
#include "quadros/demonstracoes/MontagemEstrutura.h"
#include "app/RegrasModalidade.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kelpa {

TframeGridBalanco::TframeGridBalanco(ContextoQuadro &contexto, const QString &tipoConta, QWidget *parent)
    : TfraQuadroTrimestral(contexto, parent)
    , m_tipo(tipoConta.isEmpty() ? QChar(u'A') : tipoConta.at(0).toUpper())
{
    setObjectName(QStringLiteral("frameGridBalanco"));
    setTitulo(DemonstracaoContabil::titulo(m_tipo));

    m_modelo = new ModeloDemonstracao(this);
    m_grade = new GradeValores(areaConteudo());
    m_grade->setObjectName(QStringLiteral("AdvStrGrdBalanco"));
    m_grade->setModel(m_modelo);
    m_grade->horizontalHeader()->hide();
    m_grade->verticalHeader()->hide();
    // The account code as the printout shows it, sized to the chart's codes when a
    // quarter is loaded; only the amounts are typed.
    m_grade->horizontalHeader()->setSectionResizeMode(ModeloDemonstracao::Codigo, QHeaderView::Fixed);
    m_grade->horizontalHeader()->setSectionResizeMode(ModeloDemonstracao::Descricao, QHeaderView::Stretch);
    m_grade->horizontalHeader()->setSectionResizeMode(ModeloDemonstracao::Valor, QHeaderView::Fixed);
    m_grade->horizontalHeader()->resizeSection(ModeloDemonstracao::Valor, 130);
    // Room for a six-digit code, 450 for the description, the 130 of the amount column and 24
    // more, so that no column is squeezed before a quarter is loaded.
    m_grade->setMinimumWidth(larguraCodigo(QStringLiteral("000000")) + 450 + 130 + 24);
    auto *layout = new QVBoxLayout(areaConteudo());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grade);
    // The grid is the widget that the availability notices replace.
    setPainelDados(m_grade);

    // "Confirmar" stays off until the model reports a written amount; InicializaFrame turns it off
    // again for each quarter shown.
    btnConfirmar()->setEnabled(false);
    connect(m_modelo, &ModeloValores::alterado, this, [this] { btnConfirmar()->setEnabled(true); });
    connect(m_modelo, &ModeloValores::falhou, this, [this](const QString &mensagem) { mensagemErro(mensagem); });
    // After the cell's editor has closed: a reload replaces the figures it edits.
    connect(
        m_modelo, &ModeloValores::conflito, this,
        [this](const QString &mensagem, const QString &detalhe) { recarregaAposConflito(ErroConflito(mensagem, detalhe)); },
        Qt::QueuedConnection);
}

TframeGridBalanco::~TframeGridBalanco()
{
    // The model is a child QObject, deleted by the base destructor after m_demonstracao is already
    // gone, so it is detached here and never reads a destroyed statement.
    m_modelo->setDemonstracao(nullptr);
}

bool TframeGridBalanco::temAlteracoes() const
{
    return m_demonstracao && m_demonstracao->alterado();
}

bool TframeGridBalanco::posicionarNaLinha(const QString &conta)
{
    // No statement (a notice is shown) counts as an unknown account: both give -1 and the cursor
    // does not move.
    const int linha = m_demonstracao ? m_demonstracao->indice(conta) : -1;
    if (linha < 0)
        return false;
    // The cursor lands on the amount, the only typed column.
    posicionarNaGrade(m_grade, m_modelo->index(linha, ModeloDemonstracao::Valor));
    return true;
}

QList<QDate> TframeGridBalanco::PreparaQueryComboPeriodo()
{
    return listaTrimestres(true);
}

void TframeGridBalanco::InicializaFrame()
{
    TfraQuadroTrimestral::InicializaFrame();
    // Each quarter shown starts out of edit mode; an older one stays read-only until
    // EditaPeriodoFrame.
    setModoEdicao(false);
    const QDate trimestre = periodoSelecionado();
    // The context's date follows the selection even when it is invalid, before any test can return
    // early.
    contexto().estado.setDtVigencia(trimestre);
    setTitulo(DemonstracaoContabil::titulo(m_tipo));
    // The model lets go of the statement before it is destroyed, so that the grid never paints
    // from a deleted object.
    m_modelo->setDemonstracao(nullptr);
    m_demonstracao.reset();
    btnConfirmar()->setEnabled(false);

    // The registration test is on and "Cancelar" stays; on failure m_demonstracao stays null, so
    // temAlteracoes is false and CriticaDados refuses.
    if (!verificaDisponibilidade(RegraModalidade::demonstracoes(), true, false))
        return;
    // No quarter selected: nothing is loaded and the period buttons are off.
    if (!trimestre.isValid()) {
        habilitaBotoesPeriodo(false, false);
        return;
    }
    // The quarter's chart-of-accounts values, and the cash-flow values when temFluxoEIdade holds
    // for it, are assembled before the statement below is loaded.
    TfrmMontaBalancoPatrimonial::executar(contexto().db(), contexto().codOper(), trimestre, this,
                                          [trimestre](MontagemEstrutura &montagem) {
                                              montagem.MontaPlanoContasValor();
                                              if (MontagemEstrutura::temFluxoEIdade(trimestre))
                                                  montagem.MontaFluxoCaixaValor();
                                          });
    m_demonstracao = std::make_unique<DemonstracaoContabil>(contexto().db(), contexto().codOper(), trimestre, m_tipo);
    m_demonstracao->carregar();
    m_modelo->setDemonstracao(m_demonstracao.get());
    // Only the newest quarter is editable here; an older one becomes editable through
    // EditaPeriodoFrame.
    m_modelo->setEdicao(maisRecenteSelecionado(), false);
    ajustarColunaCodigo();
    // The second flag is true only while an older quarter is shown.
    habilitaBotoesPeriodo(true, !maisRecenteSelecionado());
}

int TframeGridBalanco::larguraCodigo(const QString &codigo) const
{
    // Totals are bold: measured so, every code fits whatever its row.
    QFont negrito = m_grade->font();
    negrito.setBold(true);
    // Bold advance plus the focus-frame margin on both sides plus 8 pixels of room.
    return QFontMetrics(negrito).horizontalAdvance(codigo) + 2 * m_grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
}

void TframeGridBalanco::ajustarColunaCodigo()
{
    // A floor of four digits, widened by any longer code the chart shows, so a chart of short
    // codes still gets that width.
    int largura = larguraCodigo(QStringLiteral("0000"));
    for (const ContaDemonstracao &conta : m_demonstracao->contas())
        largura = std::max(largura, larguraCodigo(conta.codigoExibido()));
    m_grade->horizontalHeader()->resizeSection(ModeloDemonstracao::Codigo, largura);
}

void TframeGridBalanco::IncluiPeriodoFrame()
{
    // What was not confirmed in the quarter being left goes back as it was.
    CancelaOperacaoFrame();
    // A new quarter here is created without accumulated balance.
    incluiTrimestre(false);
}

void TframeGridBalanco::EditaPeriodoFrame()
{
    setModoEdicao(true);
    // The second flag, false in InicializaFrame, is what opens an older quarter for typing.
    m_modelo->setEdicao(maisRecenteSelecionado(), true);
    HabilitaPeriodoFrame(true);
}

void TframeGridBalanco::HabilitaPeriodoFrame(bool habilita)
{
    // The edit button is off while editing is on, so it cannot be pressed twice.
    btnEditaPeriodo()->setEnabled(!habilita);
}

void TframeGridBalanco::CancelaOperacaoFrame()
{
    if (m_demonstracao) {
        // Amounts go back to the loaded values, refused entries are dropped and every cell is
        // repainted from the statement.
        m_demonstracao->desfazer();
        m_modelo->descartarRecusados();
        m_modelo->atualizarTudo();
    }
}

bool TframeGridBalanco::CriticaDados()
{
    // The cell still being typed is committed first, so its value takes part in the check.
    m_grade->confirmarEdicao();
    if (!m_demonstracao)
        return false;
    const CriticaDemonstracao critica = m_demonstracao->criticar();
    switch (critica.resultado) {
    case CriticaDemonstracao::Aceita:
        return true;
    case CriticaDemonstracao::Recusada:
        mensagemErro(critica.mensagem);
        return false;
    case CriticaDemonstracao::Perguntar:
        // A doubtful statement is confirmed only when the user picks Ok in the warning.
        return MensagemDlg(critica.mensagem, TipoMensagem::Cuidado, BotaoMensagem::Ok | BotaoMensagem::Cancelar, {}, {}, this)
               == mrOk;
    }
    // Any result not handled above refuses.
    return false;
}

void TframeGridBalanco::FinalizaFrame()
{
    // Shown once the base has saved the quarter.
    mensagemInformacao(QStringLiteral("Dados Gravados com sucesso..."));
}

} // namespace kelpa
