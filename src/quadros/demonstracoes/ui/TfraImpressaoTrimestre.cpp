/*
 * Lets the user pick quadros to view for a quarter. A PainelSelecaoImpressao lists the options the
 * subclass passes in. Its visualizarPedido signal makes the frame hand the chosen options, the
 * selected quarter and the two stored texts to the panel's visualizar inside executarProtegido.
 * The period editing buttons, Confirmar and Imprimir are hidden at construction and again on each
 * initialisation. InicializaFrame shows the panel only when the contraprestacoes rule is not
 * waived for the operator, and a notice otherwise. TFrameImpDemonstracao supplies the list for
 * Quadros 11 to 16.
 */
#include "TfraImpressaoTrimestre.h"

#include "app/ServicosOperadora.h"
#include "app/RegrasModalidade.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelpa {

TfraImpressaoTrimestre::TfraImpressaoTrimestre(ContextoQuadro &contexto, const QString &titulo, const QList<Opcao> &opcoes,
                                               QString semSelecao, QString separadorSemDados, QWidget *parent)
    : TfraQuadroTrimestral(contexto, parent)
    , m_semSelecao(std::move(semSelecao))
    , m_separadorSemDados(std::move(separadorSemDados))
{
    setTitulo(titulo);
    cbxPeriodo()->setToolTip(QStringLiteral("Trimestre de pesquisa para exibição do(s) relatório(s)."));
    esconderBotoesSemUso();
    btnDesfaz()->setText(QStringLiteral("Retornar"));
    btnDesfaz()->setToolTip(QStringLiteral("Retorna à tela principal"));

    m_painel = new PainelSelecaoImpressao(QStringLiteral(" Quadros "), opcoes, areaConteudo());
    connect(m_painel, &PainelSelecaoImpressao::visualizarPedido, this, [this] {
        // The choice and the quarter are read when the request arrives, not when the frame was
        // built.
        const QList<OpcaoImpressao> escolha = m_painel->escolhidas();
        const QDate trimestre = periodoSelecionado();
        // The inner lambda captures by reference, which is sound because it runs before this
        // handler returns.
        executarProtegido([&] {
            m_painel->visualizar(this->contexto().db(), this->contexto().codOper(), trimestre, m_semSelecao, m_separadorSemDados, escolha);
        });
    });
    auto *layout = new QVBoxLayout(areaConteudo());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_painel);
    setPainelDados(m_painel);
}

void TfraImpressaoTrimestre::esconderBotoesSemUso()
{
    // Editing a period has no meaning in a print frame, so these buttons are never shown.
    for (QToolButton *b : {btnIncluiPeriodo(), btnExcluiPeriodo(), btnEditaPeriodo()})
        b->hide();
    btnConfirmar()->hide();
    btnImprimir()->hide();
}

void TfraImpressaoTrimestre::InicializaFrame()
{
    TfraQuadroTrimestral::InicializaFrame();
    // This repeats after the base initialisation, so the buttons stay hidden whatever the base
    // set.
    esconderBotoesSemUso();
    contexto().estado.setDtVigencia(periodoSelecionado());
    m_painel->mostrarParaSeguradora(!contexto().estado.operadoraDePlanos());

    // The same operators that fill Quadro 8 print these quadros; the others are told
    // that they do not use them.
    const ServicosOperadora servicos(contexto().db(), contexto().codOper());
    // utiliza is false only when the contraprestacoes rule is waived for this operator.
    const bool utiliza = !RegraModalidade::contraprestacoes().dispensada(contexto().db(), contexto().codOper());
    mostraControlesPeriodo(utiliza);
    btnConfirmar()->hide();
    m_painel->setVisible(utiliza);
    // An empty text clears an earlier notice, and through exibeAviso it also shows the panel,
    // which is the registered data panel.
    exibeAviso(utiliza ? QString() : ServicosOperadora::MensagemNaoUtiliza(servicos.ModalidadeOperadora()));
    if (!utiliza)
        return;

    // With no quarter in the list, the period box and the panel stay disabled.
    const bool temTrimestre = periodoSelecionado().isValid();
    gbxPeriodo()->setEnabled(temTrimestre);
    m_painel->setEnabled(temTrimestre);
    // Every option starts unmarked on each initialisation.
    m_painel->marcar(false);
}

void TfraImpressaoTrimestre::AlteraPeriodoFrame()
{
    // Changing the quarter only updates the validity date; the panel reads the quarter again on
    // the next request.
    contexto().estado.setDtVigencia(periodoSelecionado());
}

// Each option holds its caption, a description and the quadro's code; the last two arguments are
// the text for an empty choice and the separator.
TFrameImpDemonstracao::TFrameImpDemonstracao(ContextoQuadro &contexto, QWidget *parent)
    : TfraImpressaoTrimestre(
          contexto, QStringLiteral("Impressão de Demonstrações"),
          {{QStringLiteral("Quadro 11: Balanço Patrimonial - Ativo"),
            QStringLiteral("Exibe relatório de Balanço Patrimonial Ativo\r\nbaseado no período selecionado."), QStringLiteral("11")},
           {QStringLiteral("Quadro 12: Balanço Patrimonial - Passivo"),
            QStringLiteral("Exibe relatório de Balanço Patrimonial Passivo\r\nbaseado no período selecionado."), QStringLiteral("12")},
           {QStringLiteral("Quadro 13: Demonstrações do Resultado do Exercício"),
            QStringLiteral("Exibe relatório de Resultado no Período\r\nbaseado no período selecionado."), QStringLiteral("13")},
           {QStringLiteral("Quadro 14: Provisões Técnicas"),
            QStringLiteral("Exibe relatório de Provisões Técnicas\r\nbaseado no período selecionado."), QStringLiteral("14")},
           {QStringLiteral("Quadro 14A: Ativos Vinculados"),
            QStringLiteral("Exibe relatório de Ativos Vinculados\r\nbaseado no período selecionado."), QStringLiteral("14A")},
           {QStringLiteral("Quadro 15: Fluxo de Caixa"),
            QStringLiteral("Exibe relatório de Fluxo de Caixa\r\nbaseado no período selecionado."), QStringLiteral("15")},
           {QStringLiteral("Quadro 15A: Distribuição por Idade de Saldo"),
            QStringLiteral("Exibe relatório de  Distribuição por Idade de Saldo\r\nbaseado no período selecionado."),
            QStringLiteral("15A")},
           {QStringLiteral("Quadro 16: Lucros ou Prejuízos"),
            QStringLiteral("Exibe relatório de Lucros ou Prejuizos\r\nbaseado no período selecionado."), QStringLiteral("16")}},
          QStringLiteral("Por favor, selecione pelo menos um Relatório."), QStringLiteral("\r\r"), parent)
{
    setObjectName(QStringLiteral("FrameImpDemonstracao"));
}

} // namespace kelpa
