/*
 * Shows Quadro 5, the holders of the operator's shares or quotas, as a grid under a header that
 * holds the operator's total of shares and whether its capital is wholly spread out.
 * InicializaFrame loads the header into `m_cabecalho`, and typing in the total or clicking Yes/No
 * sets `m_alterado` and enables Confirm. Rows come from `m_acionistas.participacoes()`, and each
 * percentage is worked out against the total typed in the box. Opening a holder's dialog first
 * saves a pending header. CriticaDados checks that header against the sum of the rows and stores
 * it, and CriticaCancelar checks only what is already stored.
 */
#include "TfrmGridAcionistas.h"

#include "TfrmCadAcionista.h"
#include "TfrmDlgParticipacao.h"
#include "ValidadorCampo.h"

#include "app/ServicosOperadora.h"
#include "app/Utilitarios.h"
#include "app/ui/Avisos.h"
#include "app/ui/MensagemDlg.h"
#include "plataforma/FormatoBR.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelpa {

namespace {
// The grid's columns and the order each one asks for.
const ParticipacoesPeriodo::Ordem kOrdens[] = {ParticipacoesPeriodo::Ordem::Nome, ParticipacoesPeriodo::Ordem::Documento,
                                               ParticipacoesPeriodo::Ordem::RedePropria, ParticipacoesPeriodo::Ordem::Quantidade,
                                               ParticipacoesPeriodo::Ordem::Quantidade};

// A bold, centred caption drawn over a span of grid columns above the headers.
QLabel *legendaGrupo(const QString &texto, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("background-color: palette(mid); color: white; font-weight: bold; padding: 2px;"));
    return l;
}
} // namespace

TfrmGridAcionistas::TfrmGridAcionistas(ContextoQuadro &contexto, QWidget *parent)
    : TfraQuadroGradeCadastro(contexto, QStringLiteral("Quadro 5: Acionistas/Quotistas"),
                              {{QStringLiteral("Nome/Razão Social"), 300},
                               {QStringLiteral("CPF/CNPJ"), 140},
                               {QStringLiteral("R.Própria"), 70, false},
                               {QStringLiteral("Qtd."), 110},
                               {QStringLiteral("%"), 70, true, false}},
                              Acionistas::tabelas(),
                              {QStringLiteral("Inclui acionista / cotista."), QStringLiteral("Exclui acionista / cotista."),
                               QStringLiteral("Edita acionista / cotista.")},
                              parent)
    , m_acionistas(contexto.db(), contexto.codOper())
{
    setObjectName(QStringLiteral("frmGridAcionistas"));
    setExcluiApenasNaoTransmitidas(true);
    setAvisoPeriodoExistente(QStringLiteral("Periodo já Cadastrado"), TipoMensagem::Cuidado);

    // The Yes/No question panel goes at the top of the content area (inserted at index 0 below).
    // Its two buttons share a QButtonGroup, so only one can be checked.
    m_pergunta = new QWidget(areaConteudo());
    m_pergunta->setObjectName(QStringLiteral("pnlPulverizado"));
    m_sim = new QRadioButton(QStringLiteral("Sim"), m_pergunta);
    m_sim->setObjectName(QStringLiteral("rbtPulvSim"));
    m_nao = new QRadioButton(QStringLiteral("Não"), m_pergunta);
    m_nao->setObjectName(QStringLiteral("rbtPulvNao"));
    auto *grupo = new QButtonGroup(this);
    grupo->addButton(m_sim);
    grupo->addButton(m_nao);
    auto *linhaPergunta = new QHBoxLayout(m_pergunta);
    linhaPergunta->setContentsMargins(0, 0, 0, 0);
    auto *textoPergunta = new QLabel(QStringLiteral("Totalmente pulverizado ?"), m_pergunta);
    QFont negrito = textoPergunta->font();
    negrito.setBold(true);
    textoPergunta->setFont(negrito);
    linhaPergunta->addWidget(textoPergunta);
    linhaPergunta->addWidget(m_sim);
    linhaPergunta->addWidget(m_nao);
    linhaPergunta->addStretch(1);

    // This notice takes the grid's place when the capital is wholly spread out; mostraPulverizado
    // shows exactly one of the two.
    m_pulverizados = new QLabel(QStringLiteral("Quotistas: pulverizados.\nA operadora não possui Quotistas que detenham mais\n"
                                               "de 5% de Quotas"),
                                areaConteudo());
    m_pulverizados->setObjectName(QStringLiteral("lblPulverizados"));
    m_pulverizados->setAlignment(Qt::AlignCenter);
    m_pulverizados->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold; font-size: 14px;"));
    m_pulverizados->setVisible(false);
    // Relies on the content area's layout being a QVBoxLayout.
    auto *layout = static_cast<QVBoxLayout *>(areaConteudo()->layout());
    layout->insertWidget(0, m_pergunta);
    layout->addWidget(m_pulverizados, 1);

    m_total = new QLineEdit(this);
    m_total->setObjectName(QStringLiteral("dedCotas"));
    m_total->setAlignment(Qt::AlignRight);
    m_total->setFixedWidth(150);
    m_total->setToolTip(QStringLiteral("Número total de ações/quotas da operadora."));
    ValidadorCampo::quantidade(m_total, 15);
    auto *linhaTotal = new QHBoxLayout;
    linhaTotal->addWidget(new QLabel(QStringLiteral("Número total de ações/quotas da Operadora:"), this));
    linhaTotal->addWidget(m_total);
    linhaTotal->addStretch(1);
    areaAcima()->addLayout(linhaTotal);
    auto *legendas = new QHBoxLayout;
    legendas->setSpacing(0);
    // The stretch factors match the column widths: 440 is Name plus CPF/CNPJ (300 + 140), and 180
    // is 110 + 70, so each caption lines up with its columns.
    legendas->addWidget(legendaGrupo(QStringLiteral("Acionistas/Quotistas"), this), 440);
    legendas->addWidget(legendaGrupo(QStringLiteral("Ações/Quotas"), this), 180);
    areaAcima()->addLayout(legendas);

    // Tab as the quadro reads: the question, the list's buttons, the total, the list.
    QWidget::setTabOrder(m_sim, m_nao);
    QWidget::setTabOrder(m_nao, btIncluir());
    QWidget::setTabOrder(btIncluir(), btExcluir());
    QWidget::setTabOrder(btExcluir(), btEditar());
    QWidget::setTabOrder(btEditar(), m_total);
    QWidget::setTabOrder(m_total, grade());

    // textEdited fires only on the user's typing, not on setText, so loading the total in
    // InicializaFrame does not mark the quadro as changed.
    connect(m_total, &QLineEdit::textEdited, this, &TfrmGridAcionistas::alterado);
    // Only the in-memory header changes here; it reaches the database through
    // gravaCabecalhoPendente or CriticaDados.
    connect(m_sim, &QRadioButton::clicked, this, [this] {
        m_cabecalho.pulverizado = true;
        mostraPulverizado();
        alterado();
    });
    connect(m_nao, &QRadioButton::clicked, this, [this] {
        m_cabecalho.pulverizado = false;
        mostraPulverizado();
        alterado();
    });
}

// An empty string means the quadro is available; any other text is the reason it is not.
QString TfrmGridAcionistas::motivoIndisponivel()
{
    if (ServicosOperadora(contexto().db(), contexto().codOper()).QuadroAcionistasDisponivel())
        return {};
    return QStringLiteral("Este quadro não está disponivel para a Natureza \rJurídica escolhida.");
}

// Every call resets `m_alterado`, so nothing typed for a previous period is saved into this one.
void TfrmGridAcionistas::InicializaFrame()
{
    TfraQuadroGradeCadastro::InicializaFrame();
    m_alterado = false;
    if (indisponivel()) {
        m_pergunta->setVisible(false);
        m_pulverizados->setVisible(false);
        btnConfirmar()->setVisible(false);
        return;
    }
    m_cabecalho = m_acionistas.Cabecalho(periodoSelecionado());
    m_perguntaPulverizado = Acionistas::perguntaPulverizado(ServicosOperadora(contexto().db(), contexto().codOper()).ModalidadeOperadora());
    // A cooperative's capital is never wholly spread out.
    if (!m_perguntaPulverizado)
        m_cabecalho.pulverizado = false;
    // A stored header with no total leaves the box blank, not "0".
    m_total->setText(m_cabecalho.total ? FormatoBR::inteiro(*m_cabecalho.total) : QString());
    // The percentages are of this total.
    recarrega();
    m_pergunta->setVisible(m_perguntaPulverizado);
    (m_cabecalho.pulverizado ? m_sim : m_nao)->setChecked(true);
    mostraPulverizado();
    // Confirm stays disabled until alterado, a dialog's save or a deletion enables it.
    btnConfirmar()->setVisible(true);
    btnConfirmar()->setEnabled(false);
}

void TfrmGridAcionistas::HabilitaPeriodoFrame(bool habilita)
{
    TfraQuadroGradeCadastro::HabilitaPeriodoFrame(habilita);
    m_total->setEnabled(habilita);
    m_sim->setEnabled(habilita);
    m_nao->setEnabled(habilita);
}

void TfrmGridAcionistas::mostraPulverizado()
{
    // When the quadro is unavailable, both the grid and the notice are hidden.
    painelGrade()->setVisible(!indisponivel() && !m_cabecalho.pulverizado);
    m_pulverizados->setVisible(!indisponivel() && m_cabecalho.pulverizado);
}

void TfrmGridAcionistas::alterado()
{
    m_alterado = true;
    btnConfirmar()->setEnabled(true);
}

QList<LinhaGrade> TfrmGridAcionistas::leLinhas(const QDate &periodo, int coluna, bool decrescente)
{
    // The stored list is kept in grid order, so editaLinha and excluiLinha can index it by grid
    // row. An out-of-range column is clamped: for example, 7 becomes 4, which orders by quantity.
    m_lista = m_acionistas.participacoes().Lista(periodo, kOrdens[std::clamp(coluna, 0, 4)], decrescente);
    // A blank total counts as 0 in the percentages.
    const qint64 total = TfrmDlgParticipacao::quantidadeDoCampo(m_total).value_or(0);
    QList<LinhaGrade> linhas;
    for (const Participacao &p : std::as_const(m_lista)) {
        // Only "T" and "F" are shown as Yes and No; any other stored value shows blank.
        const QString rede = p.redePropria == QLatin1String("T")   ? QStringLiteral("Sim")
                             : p.redePropria == QLatin1String("F") ? QStringLiteral("Não")
                                                                   : QString();
        linhas.append({{p.nome.toUpper(), FormataDocumento(p.documento), rede, FormatoBR::inteiro(p.quantidade),
                        ParticipacoesPeriodo::percentual(p.quantidade, total)},
                       p.estadoTransmissao});
    }
    return linhas;
}

// The stored header with the total replaced by what is typed; a blank box gives nullopt.
CabecalhoAcionistas TfrmGridAcionistas::cabecalhoDigitado() const
{
    CabecalhoAcionistas c = m_cabecalho;
    c.total = TfrmDlgParticipacao::quantidadeDoCampo(m_total);
    return c;
}

// Nothing is written unless something changed and a total is typed. Afterwards the header is read
// back from storage, so `m_cabecalho` matches what was stored.
void TfrmGridAcionistas::gravaCabecalhoPendente()
{
    const CabecalhoAcionistas c = cabecalhoDigitado();
    if (!m_alterado || !c.total)
        return;
    m_acionistas.gravaCabecalho(periodoSelecionado(), c);
    m_cabecalho = m_acionistas.Cabecalho(periodoSelecionado());
    m_alterado = false;
}

void TfrmGridAcionistas::abreDialogo(const Participacao &linha)
{
    // A holder is measured against the total typed: that total is saved first.
    gravaCabecalhoPendente();
    // The dialog works on the same participacoes object that the grid reads.
    TfrmCadAcionista dialogo(contexto().db(), contexto().codOper(), m_acionistas.participacoes(), periodoSelecionado(), this);
    dialogo.setLinha(linha);
    dialogo.setTotal(TfrmDlgParticipacao::quantidadeDoCampo(m_total).value_or(0));
    if (dialogo.exec() == QDialog::Accepted)
        btnConfirmar()->setEnabled(true);
}

// A new holder starts with "F" (own network: No).
void TfrmGridAcionistas::incluiLinha()
{
    Participacao nova;
    nova.redePropria = QStringLiteral("F");
    abreDialogo(nova);
}

void TfrmGridAcionistas::editaLinha(int linha)
{
    abreDialogo(m_lista.at(linha));
}

void TfrmGridAcionistas::excluiLinha(int linha)
{
    // The row is deleted at once by its person id; the header is not touched.
    m_acionistas.participacoes().exclui(periodoSelecionado(), m_lista.at(linha).idPsoa);
    btnConfirmar()->setEnabled(true);
}

// Returns true when the quadro may close. A wholly spread-out capital skips every check on the
// total and the sum.
bool TfrmGridAcionistas::CriticaDados()
{
    if (indisponivel())
        return true;
    // The typed text is checked first; if it is rejected, nothing else runs.
    if (!ValidadorCampo::confereQuantidade(m_total))
        return false;
    const CabecalhoAcionistas c = cabecalhoDigitado();
    if (!c.pulverizado) {
        if (!c.total) {
            MostraAvisoPreenchimento({QStringLiteral(">> Número total de Ações/Quotas da Operadora")}, this);
            m_total->setFocus();
            return false;
        }
        // The typed total is compared with the sum of the stored quantities for the period. Maior
        // blocks the save and returns focus to the total; Menor only informs and then falls
        // through to the save.
        switch (Acionistas::confereTotal(*c.total, m_acionistas.participacoes().soma(periodoSelecionado()))) {
        case Acionistas::Conferencia::Maior:
            MensagemDlg(Acionistas::mensagemMaior(), TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, this);
            m_total->setFocus();
            return false;
        case Acionistas::Conferencia::Menor:
            MensagemDlg(Acionistas::mensagemMenor(), TipoMensagem::Informacao, BotaoMensagem::Ok, {}, {}, this);
            break;
        case Acionistas::Conferencia::Igual:
            break;
        }
    }
    // A failed save is told and the quadro stays open with what was typed.
    return executarProtegido([&] { m_acionistas.gravaCabecalho(periodoSelecionado(), c); });
}

// Checks the stored header, not the typed one, because cancelling drops the typing. A missing
// stored total counts as 0 in the comparison.
bool TfrmGridAcionistas::CriticaCancelar()
{
    if (indisponivel())
        return true;
    // What stays stored when the typing is dropped must add up.
    const CabecalhoAcionistas gravado = m_acionistas.cabecalhoGravado(periodoSelecionado());
    if (gravado.pulverizado
        || Acionistas::confereTotal(gravado.total.value_or(0), m_acionistas.participacoes().soma(periodoSelecionado()))
               != Acionistas::Conferencia::Maior)
        return true;
    MensagemDlg(Acionistas::mensagemMaior(), TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, this);
    m_total->setFocus();
    return false;
}

} // namespace kelpa
