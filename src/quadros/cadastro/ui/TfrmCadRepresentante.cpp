/*
 * Shows and edits, period by period, the representative person of Quadro 4, overriding the period
 * hooks of TfraModeloQuadroPeriodo. The constructor builds one panel: a read-only name box with
 * selection and maintenance buttons, plus CPF, address, e-mail and phone displays that
 * mostraPessoa fills from Representante::pessoa. InicializaFrame loads the selected period into
 * m_linha and allows editing only in the most recent period. selecionaRepresentante and
 * alteraPessoa change the shown person and enable Confirm. CriticaDados writes through
 * m_representante.grava only when m_alterado is set, then reloads m_linha. The flags m_editando,
 * m_indisponivel and m_alterado gate every button and check.
 */
#include "TfrmCadRepresentante.h"

#include "AcoesPeriodoCadastro.h"
#include "SelecaoPessoa.h"
#include "TfrmCadastroPessoa.h"

#include "app/Utilitarios.h"
#include "app/ui/Avisos.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelpa {

namespace {

// An eight-character CEP gets a hyphen after its fifth character, as "12345678" gives "12345-678".
// Any other length is shown as stored.
QString cepFormatado(const QString &cep)
{
    return cep.size() == 8 ? cep.left(5) + QLatin1Char('-') + cep.mid(5) : cep;
}

// The field is read-only and kept out of the focus chain. Its base is painted with the window
// colour so it does not look editable.
void somenteLeitura(QLineEdit *campo)
{
    campo->setReadOnly(true);
    campo->setFocusPolicy(Qt::NoFocus);
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    campo->setPalette(p);
}

} // namespace

TfrmCadRepresentante::TfrmCadRepresentante(ContextoQuadro &contexto, QWidget *parent)
    : TfraModeloQuadroPeriodo(contexto, parent)
    , m_representante(contexto.db(), contexto.codOper())
{
    setObjectName(QStringLiteral("frmCadRepresentante"));
    setTitulo(QStringLiteral("Quadro 4: Representante junto à QOR"));
    setTipoPeriodo(TipoPeriodo::Intervalo);

    // Every data widget lives in this panel, so InicializaFrame can hide them all at once for an
    // unavailable period.
    m_painel = new QWidget(areaConteudo());
    m_painel->setObjectName(QStringLiteral("pnlDados"));
    m_nome = new QLineEdit(m_painel);
    m_nome->setObjectName(QStringLiteral("cmbNome"));
    // The name cannot be typed; it changes only through the '...' selection.
    m_nome->setReadOnly(true);
    m_nome->setToolTip(QStringLiteral("Nome do Representante da Operadora junto à QOR.\n"
                                      "O Representante será um dos Administradores da Operadora.\n"
                                      "Clique no botão \"...\" para selecionar o Representante."));
    m_btSeleciona = botaoSelecao(m_painel, QStringLiteral("btSeleciona"));
    m_btManutencao = new QToolButton(m_painel);
    m_btManutencao->setObjectName(QStringLiteral("btManutencaoPessoa"));
    m_btManutencao->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_btManutencao->setToolTip(QStringLiteral("Altera dados da pessoa."));
    m_cpf = new QLineEdit(m_painel);
    m_cpf->setObjectName(QStringLiteral("edtCPF"));
    m_cpf->setFixedWidth(130);
    m_cpf->setToolTip(QStringLiteral("Campo não disponível para preenchimento. O CPF\n"
                                     "será informado automaticamente pelo sistema de acordo \n"
                                     "com o preenchimento do Quadro 3 - Administrador."));
    somenteLeitura(m_cpf);

    auto *linhaNome = new QHBoxLayout;
    linhaNome->addLayout(campoRotulado(m_painel, QStringLiteral("Nome:"), m_nome, m_btSeleciona), 1);
    auto *colunaManutencao = new QVBoxLayout;
    colunaManutencao->addStretch(1);
    colunaManutencao->addWidget(m_btManutencao);
    linhaNome->addLayout(colunaManutencao);
    linhaNome->addSpacing(12);
    linhaNome->addLayout(campoRotulado(m_painel, QStringLiteral("CPF:"), m_cpf));

    auto *grupoEndereco = new QGroupBox(QStringLiteral("Endereço Domiciliar do Representante Legal"), m_painel);
    auto *layoutEndereco = new QVBoxLayout(grupoEndereco);
    m_endereco = criaCaixasEndereco(grupoEndereco, layoutEndereco,
                                    {QStringLiteral("Logradouro (Rua, AV., etc.)"), QStringLiteral("Complemento (AP., Bl., Cs.)"),
                                     QStringLiteral("Bairro ou Distrito"), QStringLiteral("Nº:")});
    // The address is display only, so the city button is hidden. The CEP mask is cleared so the
    // text from cepFormatado shows as given instead of being reshaped by a mask.
    m_endereco.btnMunicipio->setVisible(false);
    m_endereco.cep->setInputMask(QString());
    // None of the address fields can be edited here; only the person dialog opened by alteraPessoa
    // changes this data.
    for (QLineEdit *campo : {m_endereco.logradouro, m_endereco.numero, m_endereco.complemento, m_endereco.bairro, m_endereco.municipio,
                             m_endereco.uf, m_endereco.cep})
        somenteLeitura(campo);
    m_email = new QLineEdit(grupoEndereco);
    m_email->setObjectName(QStringLiteral("edtEmail"));
    somenteLeitura(m_email);
    layoutEndereco->addLayout(campoRotulado(grupoEndereco, QStringLiteral("E-mail de contato"), m_email));

    auto *grupoTelefone = new QGroupBox(QStringLiteral(" Telefone "), m_painel);
    m_telefones = criaGradeTelefones(grupoTelefone);
    m_telefones->setMaximumHeight(110);
    auto *layoutTelefone = new QHBoxLayout(grupoTelefone);
    layoutTelefone->addWidget(m_telefones);
    layoutTelefone->addStretch(1);

    auto *layoutPainel = new QVBoxLayout(m_painel);
    layoutPainel->setContentsMargins(0, 0, 0, 0);
    layoutPainel->addLayout(linhaNome);
    layoutPainel->addWidget(grupoEndereco);
    layoutPainel->addWidget(grupoTelefone);
    layoutPainel->addStretch(1);
    auto *layout = new QVBoxLayout(areaConteudo());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_painel);
    setMinimumSize(640, 440);

    // Both buttons call public methods, so each method repeats its own m_editando check.
    connect(m_btSeleciona, &QToolButton::clicked, this, &TfrmCadRepresentante::selecionaRepresentante);
    connect(m_btManutencao, &QToolButton::clicked, this, &TfrmCadRepresentante::alteraPessoa);
    // Nothing is editable and Confirm stays off until InicializaFrame loads a period.
    btnConfirmar()->setEnabled(false);
    HabilitaPeriodoFrame(false);
}

QList<QDate> TfrmCadRepresentante::PreparaQueryComboPeriodo()
{
    // Opening the quadro gives an operator its first period, in its own transaction;
    // listing the periods only reads.
    m_representante.periodos().garantirPrimeiroPeriodo();
    return m_representante.periodos().Periodos();
}

void TfrmCadRepresentante::InicializaFrame()
{
    TfraModeloQuadroPeriodo::InicializaFrame();
    const QDate periodo = periodoSelecionado();
    contexto().estado.setDtVigencia(periodo);
    // For an unavailable period, the panel and Confirm are hidden, the period buttons are disabled
    // and no row is loaded.
    m_indisponivel = AcoesPeriodoCadastro::Indisponivel(contexto(), areaConteudo(), periodo);
    m_painel->setVisible(!m_indisponivel);
    btnConfirmar()->setVisible(!m_indisponivel);
    btnConfirmar()->setEnabled(false);
    // Each load starts with no pending change and Confirm disabled.
    m_alterado = false;
    if (m_indisponivel) {
        HabilitaPeriodoFrame(false);
        habilitaBotoesPeriodo(false, false);
        return;
    }
    m_linha = m_representante.carrega(periodo);
    mostraPessoa(m_linha.idPsoa);
    // Only the most recent period can be edited; older ones are shown read-only.
    if (maisRecenteSelecionado())
        EditaPeriodoFrame();
    else
        HabilitaPeriodoFrame(false);
}

void TfrmCadRepresentante::HabilitaPeriodoFrame(bool habilita)
{
    // m_editando is the gate read by selection, maintenance, CriticaDados and CriticaCancelar. It
    // stays false for an unavailable period whatever argument is passed.
    m_editando = habilita && !m_indisponivel;
    m_nome->setEnabled(m_editando);
    m_btSeleciona->setEnabled(m_editando);
    // Maintenance needs a shown person, because alteraPessoa edits the person with that number.
    m_btManutencao->setEnabled(m_editando && m_idPsoa > 0);
    habilitaBotoesPeriodo(true, !maisRecenteSelecionado());
}

void TfrmCadRepresentante::EditaPeriodoFrame()
{
    HabilitaPeriodoFrame(true);
    m_btSeleciona->setFocus();
}

void TfrmCadRepresentante::mostraPessoa(int idPsoa)
{
    // When pessoa yields nothing, every field is cleared from a default DadosPessoa and m_idPsoa
    // becomes 0, so the rest of the class sees no representative.
    const auto pessoa = m_representante.pessoa(idPsoa);
    const DadosPessoa d = pessoa ? pessoa->dados : DadosPessoa{};
    m_idPsoa = pessoa ? idPsoa : 0;
    m_nome->setText(d.nome);
    m_cpf->setText(FormataDocumento(d.documento));
    m_endereco.logradouro->setText(d.logradouro);
    m_endereco.numero->setText(d.numero);
    m_endereco.complemento->setText(d.complemento);
    m_endereco.bairro->setText(d.bairro);
    m_endereco.municipio->setText(d.nomeMunicipio);
    m_endereco.uf->setText(d.uf);
    m_endereco.cep->setText(cepFormatado(d.cep));
    m_email->setText(d.email);
    mostraTelefones(m_telefones, pessoa ? pessoa->telefones : QList<Telefone>{});
    m_btManutencao->setEnabled(m_editando && m_idPsoa > 0);
}

void TfrmCadRepresentante::selecionaRepresentante()
{
    // Guards direct calls when the period is not being edited.
    if (!m_editando)
        return;
    const auto escolhida = SelecaoPessoa::Escolhe(this, contexto().db(), contexto().codOper(), CadastroPessoas::FiltroTipo::Fisicas, true,
                                                  QStringLiteral("Não há Administradores cadastrados"));
    if (escolhida) {
        // The number picked, never a name looked up again: two persons may share one.
        mostraPessoa(escolhida->idPsoa);
        // A change counts when the person differs from the loaded row or the period had no saved
        // row. With idPsoa 7 loaded and saved, picking 7 again leaves m_alterado false, while
        // picking 9 sets it.
        m_alterado = m_idPsoa != m_linha.idPsoa || !m_linha.existe;
        btnConfirmar()->setEnabled(true);
    }
    m_btManutencao->setEnabled(m_editando && m_idPsoa > 0);
}

void TfrmCadRepresentante::alteraPessoa()
{
    if (!m_editando || m_idPsoa <= 0)
        return;
    // Confirm is enabled when the person dialog reports success, but m_alterado is untouched,
    // because this class does not write the person itself.
    if (SelecaoPessoa::Edita(this, contexto().db(), contexto().codOper(), m_idPsoa, TfrmCadastroPessoa::Representante))
        btnConfirmar()->setEnabled(true);
    // The fields are redisplayed whatever the dialog returned, so any edit made there shows at
    // once.
    mostraPessoa(m_idPsoa);
}

bool TfrmCadRepresentante::avisaSemRepresentante()
{
    return MostraAvisoPreenchimento({QStringLiteral(">> Nenhum Representante Cadastrado")}, this);
}

// It returns false only when a period being edited has no person chosen. An unchanged choice
// passes without writing.
bool TfrmCadRepresentante::CriticaDados()
{
    if (m_indisponivel || !m_editando)
        return true;
    if (m_idPsoa <= 0) {
        avisaSemRepresentante();
        return false;
    }
    if (!m_alterado)
        return true;
    // The warning is shown and the write follows in any case, since the warning's result is not
    // used.
    MostraAvisoUsuario(Representante::avisoAlteracao(), this);
    m_representante.grava(periodoSelecionado(), m_idPsoa);
    m_alterado = false;
    // The reload makes m_linha match what was saved, so a later pick is compared against the new
    // row.
    m_linha = m_representante.carrega(periodoSelecionado());
    return true;
}

bool TfrmCadRepresentante::CriticaCancelar()
{
    // The period being edited is not left without a representative while one can be chosen.
    if (m_indisponivel || !m_editando || m_idPsoa > 0 || !m_representante.haAdministradoresAtivos())
        return true;
    // A representative is required here only while active administrators exist, so an empty list
    // never blocks Cancel.
    avisaSemRepresentante();
    return false;
}

void TfrmCadRepresentante::CancelaOperacaoFrame()
{
    // Cancel writes nothing; it drops the pending choice and shows the loaded person again.
    m_alterado = false;
    if (!m_indisponivel)
        mostraPessoa(m_linha.idPsoa);
}

void TfrmCadRepresentante::IncluiPeriodoFrame()
{
    // A pending unsaved choice is dropped before a new period is created from NovaData.
    CancelaOperacaoFrame();
    AcoesPeriodoCadastro::Inclui(this, m_representante.periodos(), NovaData());
}

void TfrmCadRepresentante::CopiaPeriodoFrame()
{
    // As with inclusion, a pending choice is dropped before the period is copied.
    CancelaOperacaoFrame();
    AcoesPeriodoCadastro::Copia(this, m_representante.periodos(), NovaData());
}

void TfrmCadRepresentante::ExcluiPeriodoFrame()
{
    AcoesPeriodoCadastro::Exclui(this, m_representante.periodos(), periodoSelecionado(), carregadoEm());
}

} // namespace kelpa
