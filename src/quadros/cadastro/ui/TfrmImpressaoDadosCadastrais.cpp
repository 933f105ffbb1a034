/*
 * Builds the print screen for the registration quadros on top of the period frame. It hides the
 * base's period choice and confirm button, and fills the content area with a selection panel of
 * seven report options and a date box. When the panel asks for a preview, the ticked options are
 * read first. They then go to the panel's own preview inside executarProtegido, together with the
 * context's database, the operator code and the chosen date. InicializaFrame hides the confirm and
 * print buttons again and clears every tick each time the frame starts.
 */
#include "TfrmImpressaoDadosCadastrais.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelpa {

namespace {

// Makes one panel option: the caption as shown, a hint that names the subject, and the key handed
// to the panel ("1" to "7" here, read as Latin-1).
PainelSelecaoImpressao::Opcao opcao(const char *legenda, const char *assunto, const char *chave)
{
    return {QString::fromUtf8(legenda),
            QStringLiteral("Exibe relatório de %1 baseado na data selecionada.").arg(QString::fromUtf8(assunto)),
            QString::fromLatin1(chave)};
}

} // namespace

TfrmImpressaoDadosCadastrais::TfrmImpressaoDadosCadastrais(ContextoQuadro &contexto, QWidget *parent)
    : TfraModeloQuadroPeriodo(contexto, parent)
{
    setObjectName(QStringLiteral("frmImpressaoDadosCadastrais"));
    setTitulo(QStringLiteral("Impressão de Dados Cadastrais"));
    // No period of its own: the date below says which period of each quadro prints.
    gbxPeriodo()->setTitle(QString());
    // Hides the whole container that holds the period combo, not just the combo.
    cbxPeriodo()->parentWidget()->hide();
    btnConfirmar()->hide();
    // The base's undo button is reused as the way back to the main screen.
    btnDesfaz()->setText(QStringLiteral("Retornar"));
    btnDesfaz()->setToolTip(QStringLiteral("Retorna à tela principal"));

    m_painel = new PainelSelecaoImpressao(QStringLiteral(" Dados Cadastrais "),
                                          {opcao("Quadro 1:    Cadastro", "Cadastro", "1"),
                                           opcao("Quadro 2:    Dados Básicos", "Dados Básicos", "2"),
                                           opcao("Quadro 3:    Administradores", "Administradores", "3"),
                                           opcao("Quadro 4:    Representante", "Representantes", "4"),
                                           opcao("Quadro 5:    Acionistas/Quotistas", "Acionistas/Quotistas", "5"),
                                           opcao("Quadro 6:    Controladas/Coligadas", "Controladas/Coligadas", "6"),
                                           opcao("Quadro 7:    Dependências", "Dependências", "7")},
                                          areaConteudo());
    m_painel->setDicaDesmarcar(QStringLiteral("Desmarca todas as opções de relatório(s) existente(s)."));

    // The date group is a child of the panel, which places it above its own preview button.
    auto *grupoData = new QGroupBox(QStringLiteral("Data"), m_painel);
    m_data = new QDateEdit(QDate::currentDate(), grupoData);
    m_data->setObjectName(QStringLiteral("DateEdit1"));
    m_data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_data->setCalendarPopup(true);
    m_data->setToolTip(QStringLiteral("Data de pesquisa para a exibição do(s) relatório(s)."));
    auto *linhaData = new QHBoxLayout(grupoData);
    linhaData->addWidget(m_data);
    m_painel->adicionarAcimaDeVisualizar(grupoData);

    connect(m_painel, &PainelSelecaoImpressao::visualizarPedido, this, [this] {
        // The options ticked at the moment of the request are the ones previewed.
        const QList<OpcaoImpressao> escolha = m_painel->escolhidas();
        executarProtegido([&] {
            m_painel->visualizar(this->contexto().db(), this->contexto().codOper(), m_data->date(),
                                 QStringLiteral("Por favor, selecione pelo menos um Relatório."), QStringLiteral("\r\r"), escolha);
        });
    });
    // The panel fills the content area with no margin around it.
    auto *layout = new QVBoxLayout(areaConteudo());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_painel);
}

void TfrmImpressaoDadosCadastrais::InicializaFrame()
{
    // The buttons are hidden after the base's own initialisation, so its setup cannot leave them
    // shown.
    TfraModeloQuadroPeriodo::InicializaFrame();
    btnConfirmar()->hide();
    btnImprimir()->hide();
    // Every option starts unticked whenever the frame is initialised.
    m_painel->marcar(false);
}

} // namespace kelpa
