/*
 * A print screen built on the period frame, with its period combo, confirm and print buttons
 * hidden. A PainelSelecaoImpressao holds four report boxes keyed by kChaves and a date box placed
 * above its Visualizar button, beside an options group for the person reports. Ticking box 1 or 2
 * shows those options, reset to unticked. The panel's visualizarPedido runs btPreviaClick, which
 * passes the ticked reports, the date and a hook that sets both options on each TqrpPessoas
 * report. The period-frame hooks do nothing, and InicializaFrame unticks every box.
 */
#include "TfrmDadosPessoasAtivosImoveis.h"

#include "relatorios/TqrpPessoas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace kelpa {

namespace {

// The four reports, in print order, by the keys of the report registry.
const QStringList kChaves = {QStringLiteral("PF"), QStringLiteral("PJ"), QStringLiteral("ATIVOS"), QStringLiteral("IMOVEIS")};

// Builds the caption, a tooltip from it and the registry key. For example "Ativos" gets the
// tooltip "Exibe relatório de Ativos.".
PainelSelecaoImpressao::Opcao opcao(const QString &legenda, const QString &chave)
{
    return {legenda, QStringLiteral("Exibe relatório de %1.").arg(legenda), chave};
}

} // namespace

TfrmDadosPessoasAtivosImoveis::TfrmDadosPessoasAtivosImoveis(ContextoQuadro &contexto, QWidget *parent)
    : TfraModeloQuadroPeriodo(contexto, parent)
{
    setObjectName(QStringLiteral("frmDadosPessoasAtivosImoveis"));
    setTitulo(QStringLiteral("Impressão de Dados Pessoas / Ativos e Imóveis"));
    // No period of its own: the date below says which details of each person print.
    gbxPeriodo()->setTitle(QString());
    // Hiding the combo's parent widget removes the whole row that holds it.
    cbxPeriodo()->parentWidget()->hide();
    btnConfirmar()->hide();
    btnDesfaz()->setText(QStringLiteral("Retornar"));
    btnDesfaz()->setToolTip(QStringLiteral("Retorna à tela principal"));

    auto *grupoPessoas = new QGroupBox(QStringLiteral(" Dados de Pessoas "), areaConteudo());
    grupoPessoas->setObjectName(QStringLiteral("grpDadosPessoas"));
    // The options follow kChaves, so box i of CheckBox(i) is the report at position i-1 of that
    // list.
    m_painel = new PainelSelecaoImpressao(QStringLiteral(" Quadros "),
                                          {opcao(QStringLiteral("Pessoas Físicas"), kChaves.at(0)),
                                           opcao(QStringLiteral("Pessoas Jurídicas"), kChaves.at(1)),
                                           opcao(QStringLiteral("Ativos"), kChaves.at(2)),
                                           opcao(QStringLiteral("Imóveis"), kChaves.at(3))},
                                          grupoPessoas);
    // The panel's boxes get the names CheckBox1 to CheckBox4. The null check guards any key the
    // panel did not create.
    for (int i = 1; i <= 4; ++i)
        if (QCheckBox *c = CheckBox(i))
            c->setObjectName(QStringLiteral("CheckBox%1").arg(i));
    btMarcar()->setObjectName(QStringLiteral("btMarcar"));
    btMarcar()->setText(QStringLiteral("&Marcar Todos"));
    btDesmarcar()->setObjectName(QStringLiteral("btDesmarcar"));
    btDesmarcar()->setText(QStringLiteral("&Desmarcar Todos"));
    btPrevia()->setObjectName(QStringLiteral("btPrevia"));
    btPrevia()->setText(QStringLiteral("&Visualizar"));
    btPrevia()->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));

    // The date group is parented to the panel and placed by adicionarAcimaDeVisualizar, so it sits
    // among the panel's own controls.
    auto *grupoData = new QGroupBox(QStringLiteral("Data"), m_painel);
    m_data = new QDateEdit(QDate::currentDate(), grupoData);
    m_data->setObjectName(QStringLiteral("DateEdit1"));
    m_data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_data->setCalendarPopup(true);
    m_data->setToolTip(QStringLiteral("Data de pesquisa para a exibição do(s) relatório(s)."));
    auto *linhaData = new QHBoxLayout(grupoData);
    linhaData->addWidget(m_data);
    m_painel->adicionarAcimaDeVisualizar(grupoData);

    m_grpOpcoes = new QGroupBox(QStringLiteral(" Opções "), grupoPessoas);
    m_grpOpcoes->setObjectName(QStringLiteral("grpOpcoes"));
    m_inativos = new QCheckBox(QStringLiteral("Mostrar Registros Inativos"), m_grpOpcoes);
    m_inativos->setObjectName(QStringLiteral("CheckBox5"));
    m_inativos->setToolTip(QStringLiteral("Exibe as pessoas inativas no relatório. Caso contrario\n"
                                          "somente serão exibidas as pessoas ativas."));
    m_detalhes = new QCheckBox(QStringLiteral("Mostrar Detalhes"), m_grpOpcoes);
    m_detalhes->setObjectName(QStringLiteral("CheckBox6"));
    m_detalhes->setToolTip(QStringLiteral("Exibe informações complementares sobre as pessoas.\n"
                                          "Ex.: Endereço, telefones, CEP, etc... "));
    auto *linhaOpcoes = new QHBoxLayout(m_grpOpcoes);
    linhaOpcoes->addWidget(m_inativos);
    linhaOpcoes->addWidget(m_detalhes);
    linhaOpcoes->addStretch(1);
    // The options stay hidden until pessoasMarcadas finds a person report ticked.
    m_grpOpcoes->hide();

    auto *layoutPessoas = new QVBoxLayout(grupoPessoas);
    layoutPessoas->addWidget(m_painel, 1);
    layoutPessoas->addWidget(m_grpOpcoes);
    auto *layout = new QVBoxLayout(areaConteudo());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grupoPessoas);

    // Only the two person reports drive the options; the assets and real estate boxes do not
    // change them.
    connect(CheckBox(1), &QCheckBox::toggled, this, &TfrmDadosPessoasAtivosImoveis::pessoasMarcadas);
    connect(CheckBox(2), &QCheckBox::toggled, this, &TfrmDadosPessoasAtivosImoveis::pessoasMarcadas);
    connect(m_painel, &PainelSelecaoImpressao::visualizarPedido, this, &TfrmDadosPessoasAtivosImoveis::btPreviaClick);
}

QCheckBox *TfrmDadosPessoasAtivosImoveis::CheckBox(int numero) const
{
    // For example, 3 gives the box keyed "ATIVOS"; 0 or 5 give nullptr.
    return numero >= 1 && numero <= kChaves.size() ? m_painel->caixa(kChaves.at(numero - 1)) : nullptr;
}

void TfrmDadosPessoasAtivosImoveis::InicializaFrame()
{
    TfraModeloQuadroPeriodo::InicializaFrame();
    // The buttons are hidden again after the base initialization.
    btnConfirmar()->hide();
    btnImprimir()->hide();
    // Unticking every box emits toggled on boxes 1 and 2, so pessoasMarcadas also hides the
    // options.
    m_painel->marcar(false);
}

void TfrmDadosPessoasAtivosImoveis::pessoasMarcadas()
{
    // The options are about persons: they show while a person report is ticked, and
    // start unticked each time.
    const bool pessoas = CheckBox(1)->isChecked() || CheckBox(2)->isChecked();
    m_grpOpcoes->setVisible(pessoas);
    if (pessoas) {
        m_inativos->setChecked(false);
        m_detalhes->setChecked(false);
    }
}

void TfrmDadosPessoasAtivosImoveis::btPreviaClick()
{
    // The choices and options are read when the click happens; the hook below holds copies of the
    // two flags.
    const QList<OpcaoImpressao> escolha = m_painel->escolhidas();
    const bool inativos = m_inativos->isChecked();
    const bool detalhes = m_detalhes->isChecked();
    const auto ajuste = [inativos, detalhes](TqrpModRelatorioQOR &relatorio) {
        // Reports other than TqrpPessoas fail the dynamic_cast and are left as they are.
        if (auto *pessoas = dynamic_cast<TqrpPessoas *>(&relatorio)) {
            pessoas->setMostraInativos(inativos);
            pessoas->setMostraDetalhes(detalhes);
        }
    };
    // The preview runs through executarProtegido with the database, operator code and chosen date
    // from the context.
    executarProtegido([&] {
        m_painel->visualizar(contexto().db(), contexto().codOper(), m_data->date(), QStringLiteral("Selecione um Relatório"),
                             QStringLiteral("\r"), escolha, ajuste);
    });
}

} // namespace kelpa
