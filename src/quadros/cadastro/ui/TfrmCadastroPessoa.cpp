/*
 * Dialog to create or edit one person, natural ("F") or legal ("J"), with identity, address,
 * e-mail, phones and fax. The radio group decides the kind, and aplicaTipo relabels and remasks
 * the fields to match; m_disposicao decides which panels show. On first show, abrir creates a
 * person row in Nova mode, loads it into m_dados and the widgets, and reads its phones; if that
 * fails, the dialog is rejected. CriticaDados validates what coleta gathers and GravaDados stores
 * it. reject deletes an unconfirmed new person or puts phones back as they were at opening,
 * because phones are written by their own dialog as they go.
 */
#include "TfrmCadastroPessoa.h"

#include "BlocoEndereco.h"
#include "TfrmCadastroTelefone.h"
#include "TfrmListaMunicipio.h"
#include "ValidadorCampo.h"

#include "app/banco/ErroBanco.h"
#include "app/ui/Avisos.h"
#include "app/ui/CampoCnpj.h"
#include "app/ui/MensagemDlg.h"
#include "plataforma/FormatoBR.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelpa {

TfrmCadastroPessoa::TfrmCadastroPessoa(const QSqlDatabase &db, const QString &codOper, QWidget *parent)
    : TfrmModDlgConfirmaCancela(parent)
    , m_db(db)
    , m_codOper(codOper)
    , m_pessoas(db, codOper)
{
    setObjectName(QStringLiteral("frmCadastroPessoa"));
    setWindowTitle(QStringLiteral("Cadastro de Pessoas Físicas"));
    QWidget *area = areaConteudo();

    // Type of person.
    m_pnlTipo = new QGroupBox(QStringLiteral("Tipo de Pessoa"), area);
    m_pnlTipo->setObjectName(QStringLiteral("pnlTipoPessoa"));
    m_fisica = new QRadioButton(QStringLiteral("Física"), m_pnlTipo);
    m_juridica = new QRadioButton(QStringLiteral("Jurídica"), m_pnlTipo);
    m_fisica->setObjectName(QStringLiteral("rbFisica"));
    m_juridica->setObjectName(QStringLiteral("rbJuridica"));
    // The button ids are what idClicked passes on: 1 means legal, any other id means natural.
    m_grupoTipo = new QButtonGroup(this);
    m_grupoTipo->setObjectName(QStringLiteral("rdgTipoPessoa"));
    m_grupoTipo->addButton(m_fisica, 0);
    m_grupoTipo->addButton(m_juridica, 1);
    auto *linhaTipo = new QHBoxLayout(m_pnlTipo);
    linhaTipo->addWidget(m_fisica);
    linhaTipo->addWidget(m_juridica);
    linhaTipo->addStretch(1);

    // Identity.
    auto *identidade = new QWidget(area);
    m_lblNome = new QLabel(QStringLiteral("Nome:"), identidade);
    m_nome = new QLineEdit(identidade);
    m_nome->setObjectName(QStringLiteral("edtRzSocial"));
    ValidadorCampo::maiusculas(m_nome, 60);
    m_lblDocumento = new QLabel(QStringLiteral("CPF"), identidade);
    m_documento = new QLineEdit(identidade);
    m_documento->setObjectName(QStringLiteral("edtCPF_CNPJ"));
    m_documento->setMinimumWidth(150);
    m_estrangeiro = new QCheckBox(QStringLiteral("Estrangeiro ?"), identidade);
    m_estrangeiro->setObjectName(QStringLiteral("chkEstrangeiro"));
    m_inativa = new QCheckBox(QStringLiteral("Inativa"), identidade);
    m_inativa->setObjectName(QStringLiteral("chkInativa"));
    m_lblSegundoNome = new QLabel(QStringLiteral("Nome da Mãe:"), identidade);
    m_segundoNome = new QLineEdit(identidade);
    m_segundoNome->setObjectName(QStringLiteral("edtSegundoNome"));
    ValidadorCampo::maiusculas(m_segundoNome, 60);
    m_lblNascimento = new QLabel(QStringLiteral("Dt. Nascimento:"), identidade);
    m_nascimento = new QLineEdit(identidade);
    m_nascimento->setObjectName(QStringLiteral("dtNascimento"));
    // The mask gives dd/mm/yyyy digit slots with '_' as blank. Slots may be left empty, so a
    // partial date can be typed, which CriticaDados catches.
    m_nascimento->setInputMask(QStringLiteral("00/00/0000;_"));
    m_nascimento->setFixedWidth(100);
    setMensagemDataInvalida(QStringLiteral("Data de Nascimento inválida."));
    conferirDataAoSair(m_nascimento);
    auto *gi = new QGridLayout(identidade);
    gi->setContentsMargins(0, 0, 0, 0);
    gi->addWidget(m_lblNome, 0, 0);
    gi->addWidget(m_nome, 0, 1, 1, 4);
    gi->addWidget(m_lblDocumento, 1, 0);
    gi->addWidget(m_documento, 1, 1);
    gi->addWidget(m_estrangeiro, 1, 2);
    gi->addWidget(m_inativa, 1, 3);
    gi->addWidget(m_lblSegundoNome, 2, 0);
    gi->addWidget(m_segundoNome, 2, 1, 1, 4);
    gi->addWidget(m_lblNascimento, 3, 0);
    gi->addWidget(m_nascimento, 3, 1);
    gi->setColumnStretch(4, 1);

    // Address, phones and fax.
    m_pnlEndereco = new QGroupBox(QStringLiteral("Endereço"), area);
    m_pnlEndereco->setObjectName(QStringLiteral("pnlEndereco"));
    auto *ge = new QVBoxLayout(m_pnlEndereco);
    m_endereco = criaCaixasEndereco(m_pnlEndereco, ge,
                                    {QStringLiteral("Logradouro"), QStringLiteral("Complemento"), QStringLiteral("Bairro")});
    m_endereco.logradouro->setToolTip(QStringLiteral("Nome do logradouro (Rua, Avenida, Travessa, Praça, Quadra, Bloco, etc...)."));
    ValidadorCampo::maiusculas(m_endereco.numero, 5);
    m_email = new QLineEdit(m_pnlEndereco);
    m_email->setObjectName(QStringLiteral("edtEmail"));
    ValidadorCampo::minusculas(m_email, 100);
    ge->addLayout(campoRotulado(m_pnlEndereco, QStringLiteral("E-mail"), m_email));

    m_telefones = criaGradeTelefones(m_pnlEndereco);
    m_telefones->setFixedHeight(90);
    const BotoesTelefone botoesTelefone = criaBotoesTelefone(m_pnlEndereco);
    m_btnIncluirTelefone = botoesTelefone.incluir;
    m_btnEditarTelefone = botoesTelefone.editar;
    m_btnExcluirTelefone = botoesTelefone.excluir;

    m_faxExterior = new QCheckBox(QStringLiteral("Exterior"), m_pnlEndereco);
    m_faxExterior->setObjectName(QStringLiteral("chkFaxExterior"));
    m_lblFaxCodigo = new QLabel(QStringLiteral(" DDD"), m_pnlEndereco);
    m_faxCodigo = new QLineEdit(m_pnlEndereco);
    m_faxCodigo->setObjectName(QStringLiteral("edtFaxDDD"));
    // Fax code and number take digits only; their lengths change with the Exterior box.
    ValidadorCampo::digitos(m_faxCodigo, CadastroPessoas::TamanhoDdd);
    m_faxCodigo->setFixedWidth(50);
    m_fax = new QLineEdit(m_pnlEndereco);
    m_fax->setObjectName(QStringLiteral("edtFax"));
    ValidadorCampo::digitos(m_fax, CadastroPessoas::TamanhoTelefoneMaximo);
    m_fax->setFixedWidth(110);

    auto *grupoTelefones = new QGroupBox(QStringLiteral(" Telefone(s) "), m_pnlEndereco);
    dispoeTelefones(grupoTelefones, m_telefones, botoesTelefone);
    auto *grupoFax = new QGroupBox(QStringLiteral(" Fax "), m_pnlEndereco);
    dispoeFax(grupoFax, m_faxExterior, m_lblFaxCodigo, m_faxCodigo, m_fax);
    auto *linha3 = new QHBoxLayout;
    linha3->addWidget(grupoTelefones, 3);
    linha3->addWidget(grupoFax, 2);
    ge->addLayout(linha3);

    auto *layout = new QVBoxLayout(area);
    layout->addWidget(m_pnlTipo);
    layout->addWidget(identidade);
    layout->addWidget(m_pnlEndereco);
    layout->addStretch(1);

    // Switching the kind retitles the dialog and clears the document, since CPF and CNPJ use
    // different masks, before aplicaTipo remasks it.
    connect(m_grupoTipo, &QButtonGroup::idClicked, this, [this](int id) {
        setWindowTitle(id == 1 ? QStringLiteral("Pessoa Jurídica") : QStringLiteral("Pessoa Física"));
        m_documento->clear();
        aplicaTipo();
    });
    // A foreigner has no document: the box is disabled and coleta stores an empty document.
    connect(m_estrangeiro, &QCheckBox::toggled, this, [this](bool marcado) { m_documento->setEnabled(!marcado); });
    connect(m_documento, &QLineEdit::editingFinished, this, [this] {
        // Leaving for the foreigner box is not leaving the document behind.
        if (QApplication::focusWidget() == m_estrangeiro || !m_documento->isEnabled() || !isVisible())
            return;
        // An empty document is not checked on leaving the box.
        if (!documentoDigitado().isEmpty())
            confereDocumento();
    });
    connect(m_endereco.btnMunicipio, &QToolButton::clicked, this, &TfrmCadastroPessoa::abrirListaMunicipios);
    connect(m_btnIncluirTelefone, &QToolButton::clicked, this, &TfrmCadastroPessoa::incluirTelefone);
    connect(m_btnEditarTelefone, &QToolButton::clicked, this, &TfrmCadastroPessoa::editarTelefone);
    connect(m_btnExcluirTelefone, &QToolButton::clicked, this, &TfrmCadastroPessoa::excluirTelefone);
    connect(m_telefones, &QTableWidget::cellDoubleClicked, this, &TfrmCadastroPessoa::editarTelefone);
    connect(m_faxExterior, &QCheckBox::toggled, this, &TfrmCadastroPessoa::faxExteriorMudou);

    // Tab reads the dialog as the eye does, top to bottom and left to right.
    QList<QWidget *> ordem{m_fisica, m_juridica, m_nome, m_documento, m_estrangeiro, m_inativa, m_segundoNome, m_nascimento};
    // The address fields go between the birth date and the e-mail, in the order emOrdem gives.
    ordem << emOrdem(m_endereco);
    ordem << QList<QWidget *>{m_email, m_telefones, m_btnIncluirTelefone, m_btnEditarTelefone, m_btnExcluirTelefone,
                              m_faxExterior, m_faxCodigo, m_fax, btnConfirmar(), btnDesfaz()};
    ordemTabulacao(ordem);
}

QString TfrmCadastroPessoa::tipo() const
{
    // Anything other than a checked Jurídica counts as "F".
    return m_juridica->isChecked() ? QStringLiteral("J") : QStringLiteral("F");
}

QString TfrmCadastroPessoa::documentoDigitado() const
{
    // A CPF is read through soDigitos from the masked text; a CNPJ through CampoCnpj::documento.
    if (tipo() == QLatin1String("F"))
        return soDigitos(m_documento->text());
    return CampoCnpj::documento(m_documento);
}

void TfrmCadastroPessoa::showEvent(QShowEvent *evento)
{
    TfrmModDlgConfirmaCancela::showEvent(evento);
    // m_aberta makes abrir run on the first show only; later shows do not reload.
    if (m_aberta)
        return;
    m_aberta = true;
    if (!abrir())
        QTimer::singleShot(0, this, [this] { reject(); });
}

void TfrmCadastroPessoa::aplicaDisposicao()
{
    // The kind panel shows only for Responsaveis and Acionistas, and the address only for
    // ListaGenerica, Representante and Dependencias. Inativa shows only when editing in
    // ListaGenerica.
    const bool tipoVisivel = m_disposicao == Responsaveis || m_disposicao == Acionistas;
    const bool enderecoVisivel = m_disposicao == ListaGenerica || m_disposicao == Representante || m_disposicao == Dependencias;
    m_pnlTipo->setVisible(tipoVisivel);
    m_pnlEndereco->setVisible(enderecoVisivel);
    m_inativa->setVisible(m_disposicao == ListaGenerica && m_modo == Edicao);
}

bool TfrmCadastroPessoa::abrir()
{
    aplicaDisposicao();
    (m_tipoInicial == 1 ? m_juridica : m_fisica)->setChecked(true);
    if (m_modo == Nova) {
        try {
            // In Nova the person row is created first, with the chosen kind, so it has an id for
            // loading and for phones. On error the id goes back to 0, so reject does not try to
            // delete it.
            m_idPsoa = m_pessoas.criaPessoa(tipo());
        } catch (const Erro &e) {
            MostraErro(QStringLiteral("Houve erro na criação do período inicial.\rTente novamente...\n") + e.textoCompleto(), this);
            m_idPsoa = 0;
            return false;
        }
    }
    std::optional<DadosPessoa> dados;
    try {
        // A database error is shown and dados stays empty, so the "not registered" message follows
        // it.
        dados = m_pessoas.carrega(m_idPsoa);
    } catch (const ErroBanco &e) {
        MensagemDlg(e.textoCompleto(), TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, this);
    }
    if (!dados) {
        MensagemDlg(QStringLiteral("ATENÇÃO!!! Pessoa não cadastrada. Tente novamente..."), TipoMensagem::Cuidado, BotaoMensagem::Ok, {}, {},
                    this);
        return false;
    }
    m_dados = *dados;
    if (m_modo == Edicao)
        (m_dados.fisica() ? m_fisica : m_juridica)->setChecked(true);
    aplicaTipo();
    mostra(m_dados);
    carregaTelefones();
    // Phones are written as they are confirmed in their own dialog; cancelling the
    // person puts them back as they were now.
    m_telefonesAoAbrir = m_listaTelefones;
    adjustSize();
    m_nome->setFocus();
    return true;
}

void TfrmCadastroPessoa::aplicaTipo()
{
    const bool fisica = tipo() == QLatin1String("F");
    m_lblNome->setText(fisica ? QStringLiteral("Nome:") : QStringLiteral("Razão Social:"));
    m_nome->setToolTip(fisica ? QStringLiteral("Nome da pessoa física") : QStringLiteral("Razão Social da Pessoa Jurídica"));
    m_lblDocumento->setText(fisica ? QStringLiteral("CPF") : QStringLiteral("CNPJ"));
    if (fisica) {
        // The digits are taken before the validator and mask change and are written back, so a CPF
        // survives the remask.
        const QString digitos = documentoDigitado();
        m_documento->setValidator(nullptr);
        m_documento->setInputMask(QStringLiteral("000.000.000-00;_"));
        m_documento->setText(digitos);
    } else {
        CampoCnpj::aplicar(m_documento);
    }
    m_documento->setToolTip(fisica ? QStringLiteral("Número da pessoa no Cadastro de Pessoas Físicas")
                                   : QStringLiteral("Número de registro da pessoa no Cadastro\nNacional de Pessoas Jurídicas"));
    m_lblSegundoNome->setText(fisica ? QStringLiteral("Nome da Mãe:") : QStringLiteral("Nome Fantasia:"));
    m_segundoNome->setToolTip(fisica ? QString() : QStringLiteral("Nome fantasia da pessoa jurídica"));
    m_lblNascimento->setVisible(fisica);
    m_nascimento->setVisible(fisica);
    m_estrangeiro->setVisible(fisica);
    // A legal person cannot be foreign, so the box is not left checked while hidden.
    if (!fisica)
        m_estrangeiro->setChecked(false);
}

void TfrmCadastroPessoa::mostra(const DadosPessoa &d)
{
    m_nome->setText(d.nome);
    // The foreign flag counts only for a natural person, and it decides whether the document is
    // editable.
    m_estrangeiro->setChecked(d.estrangeiro && d.fisica());
    m_documento->setEnabled(!m_estrangeiro->isChecked());
    m_documento->setText(d.documento);
    m_inativa->setChecked(d.inativa);
    m_segundoNome->setText(d.segundoNome);
    m_nascimento->setText(d.nascimento.isValid() ? FormatoBR::data(d.nascimento) : QString());
    m_endereco.logradouro->setText(d.logradouro);
    m_endereco.numero->setText(d.numero);
    m_endereco.complemento->setText(d.complemento);
    m_endereco.bairro->setText(d.bairro);
    m_endereco.municipio->setText(d.nomeMunicipio);
    m_endereco.municipio->setCursorPosition(0);
    m_endereco.uf->setText(d.uf);
    m_endereco.cep->setText(d.cep);
    m_email->setText(d.email);
    // Signals are blocked so faxExteriorMudou does not clear the stored code and number set just
    // below; the label and lengths are set here instead.
    m_faxExterior->blockSignals(true);
    m_faxExterior->setChecked(d.faxExterior);
    m_faxExterior->blockSignals(false);
    m_lblFaxCodigo->setText(d.faxExterior ? QStringLiteral("DDI+") : QStringLiteral(" DDD"));
    m_faxCodigo->setMaxLength(d.faxExterior ? CadastroPessoas::TamanhoDdi : CadastroPessoas::TamanhoDdd);
    m_fax->setMaxLength(d.faxExterior ? CadastroPessoas::TamanhoTelefoneExterior : CadastroPessoas::TamanhoTelefoneMaximo);
    m_faxCodigo->setText(d.faxCodigo);
    m_fax->setText(d.faxNumero);
}

DadosPessoa TfrmCadastroPessoa::coleta() const
{
    // Starting from m_dados keeps the values that have no box of their own, such as idMunc and
    // dataDados, as loaded or as escolheMunicipio set them.
    DadosPessoa d = m_dados;
    d.idPsoa = m_idPsoa;
    d.tipo = tipo();
    d.nome = m_nome->text().trimmed();
    d.estrangeiro = d.fisica() && m_estrangeiro->isChecked();
    d.documento = d.estrangeiro ? QString() : documentoDigitado();
    d.inativa = m_inativa->isChecked();
    d.segundoNome = m_segundoNome->text().trimmed();
    // An unparsable or partial date becomes an invalid QDate, and a legal person never has one.
    d.nascimento = d.fisica() ? FormatoBR::lerData(m_nascimento->text()).value_or(QDate()) : QDate();
    d.logradouro = m_endereco.logradouro->text().trimmed();
    d.numero = m_endereco.numero->text().trimmed();
    d.complemento = m_endereco.complemento->text().trimmed();
    d.bairro = m_endereco.bairro->text().trimmed();
    // The CEP is stored as digits only.
    d.cep = soDigitos(m_endereco.cep->text());
    d.email = m_email->text().trimmed();
    d.faxExterior = m_faxExterior->isChecked();
    d.faxCodigo = m_faxCodigo->text().trimmed();
    d.faxNumero = m_fax->text().trimmed();
    return d;
}

void TfrmCadastroPessoa::escolheMunicipio(const Municipio &municipio)
{
    // The municipality goes into m_dados as well as the boxes, because coleta takes idMunc from
    // m_dados.
    m_dados.idMunc = municipio.id;
    m_dados.nomeMunicipio = municipio.nome;
    m_dados.uf = municipio.uf;
    m_endereco.municipio->setText(municipio.nome);
    m_endereco.municipio->setCursorPosition(0);
    m_endereco.uf->setText(municipio.uf);
}

void TfrmCadastroPessoa::abrirListaMunicipios()
{
    // The list opens on the stored UF, or "AC" when there is none.
    TfrmListaMunicipio lista(m_db, m_dados.uf.isEmpty() ? QStringLiteral("AC") : m_dados.uf, this);
    if (lista.exec() != QDialog::Accepted)
        return;
    if (const auto m = lista.escolhido()) {
        escolheMunicipio(*m);
        m_endereco.cep->setFocus();
    }
}

void TfrmCadastroPessoa::carregaTelefones()
{
    m_listaTelefones.clear();
    // Phones are read only for a positive id with a valid dataDados; otherwise the table is empty.
    if (m_idPsoa > 0 && m_dados.dataDados.isValid())
        m_listaTelefones = m_pessoas.carregaTelefones(m_idPsoa, m_dados.dataDados);
    // Setting zero rows first drops the previous items before the table is refilled.
    m_telefones->setRowCount(0);
    m_telefones->setRowCount(static_cast<int>(m_listaTelefones.size()));
    for (int i = 0; i < m_listaTelefones.size(); ++i) {
        const Telefone &t = m_listaTelefones.at(i);
        m_telefones->setItem(i, 0, new QTableWidgetItem(t.textoArea()));
        m_telefones->setItem(i, 1, new QTableWidgetItem(t.numero));
        m_telefones->setItem(i, 2, new QTableWidgetItem(t.ramal));
    }
    if (!m_listaTelefones.isEmpty())
        m_telefones->setCurrentCell(0, 0);
    // Edit and delete are enabled only when there is at least one phone.
    m_btnEditarTelefone->setEnabled(!m_listaTelefones.isEmpty());
    m_btnExcluirTelefone->setEnabled(!m_listaTelefones.isEmpty());
}

void TfrmCadastroPessoa::incluirTelefone()
{
    // Sequence 0 asks for a new phone. The list is reread whatever the dialog returns, since it
    // writes on its own.
    TfrmCadastroTelefone dialogo(m_db, m_codOper, m_idPsoa, m_dados.dataDados, 0, this);
    dialogo.exec();
    carregaTelefones();
}

void TfrmCadastroPessoa::editarTelefone()
{
    const int linha = m_telefones->currentRow();
    // This does nothing when no row is current or the row is past the list.
    if (linha < 0 || linha >= m_listaTelefones.size())
        return;
    TfrmCadastroTelefone dialogo(m_db, m_codOper, m_idPsoa, m_dados.dataDados, m_listaTelefones.at(linha).sequencia, this);
    dialogo.exec();
    carregaTelefones();
}

void TfrmCadastroPessoa::excluirTelefone()
{
    const int linha = m_telefones->currentRow();
    if (linha < 0 || linha >= m_listaTelefones.size())
        return;
    if (MensagemDlg(QStringLiteral("Confirma exclusão do telefone?"), TipoMensagem::Confirmacao, BotaoMensagem::Sim | BotaoMensagem::Nao,
                    {}, {}, this)
        != mrSim)
        return;
    try {
        m_pessoas.excluiTelefone(m_idPsoa, m_dados.dataDados, m_listaTelefones.at(linha).sequencia);
    } catch (const ErroConflito &e) {
        // Nothing deleted: the list shows what the other station left.
        MostraErro(e, this);
    } catch (const ErroBanco &e) {
        MensagemDlg(e.textoCompleto(), TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, this);
    }
    // The list is reread in every case, so it shows what is stored after a success or a failure.
    carregaTelefones();
}

void TfrmCadastroPessoa::faxExteriorMudou()
{
    const bool exterior = m_faxExterior->isChecked();
    m_lblFaxCodigo->setText(exterior ? QStringLiteral("DDI+") : QStringLiteral(" DDD"));
    // Toggling clears the code and number, since their length limits change.
    m_faxCodigo->clear();
    m_fax->clear();
    // A fax follows the phones: two-digit area code, 8 or 9 digits; longer abroad.
    m_faxCodigo->setMaxLength(exterior ? CadastroPessoas::TamanhoDdi : CadastroPessoas::TamanhoDdd);
    m_fax->setMaxLength(exterior ? CadastroPessoas::TamanhoTelefoneExterior : CadastroPessoas::TamanhoTelefoneMaximo);
}

bool TfrmCadastroPessoa::confereDocumento()
{
    // The check is given the current kind and the person's own id. On failure, focus goes back to
    // the document through a zero timer, after the message box has closed.
    const auto situacao = m_pessoas.confereDocumento(documentoDigitado(), tipo(), m_idPsoa);
    if (situacao == CadastroPessoas::SituacaoDocumento::Valido)
        return true;
    MensagemDlg(CadastroPessoas::mensagemDocumento(situacao, tipo()), TipoMensagem::Cuidado, BotaoMensagem::Ok, {}, {}, this);
    QTimer::singleShot(0, m_documento, [campo = m_documento] { campo->setFocus(); });
    return false;
}

bool TfrmCadastroPessoa::CriticaDados()
{
    const DadosPessoa d = coleta();
    // Missing items are reported first, and none of the other checks run while any are listed.
    if (MostraAvisoPreenchimento(CadastroPessoas::itensFaltantes(d), this))
        return false;

    const bool nascimentoVisivel = d.fisica();
    const bool enderecoVisivel = m_pnlEndereco->isVisible() && m_pnlEndereco->isEnabled();
    QWidget *campo = nullptr;
    QString mensagem;
    // A birth date partly typed is as wrong as one out of range.
    if (nascimentoVisivel && !soDigitos(m_nascimento->text()).isEmpty() && !d.nascimento.isValid()) {
        campo = m_nascimento;
        mensagem = QStringLiteral("Data de Nascimento inválida.");
    }
    // An error from erroValores replaces the birth date message. The field to focus follows
    // erro->campo: a Fax error mentioning "DDD" goes to the code box, any other Fax error to the
    // number, Nascimento and Cep to their boxes, and anything else to the e-mail.
    if (const auto erro = CadastroPessoas::erroValores(d, nascimentoVisivel, enderecoVisivel, QDate::currentDate().year())) {
        mensagem = erro->mensagem;
        campo = erro->campo == CadastroPessoas::Campo::Nascimento ? static_cast<QWidget *>(m_nascimento)
                : erro->campo == CadastroPessoas::Campo::Cep      ? static_cast<QWidget *>(m_endereco.cep)
                : erro->campo == CadastroPessoas::Campo::Fax
                    ? static_cast<QWidget *>(erro->mensagem.contains(QStringLiteral("DDD")) ? m_faxCodigo : m_fax)
                    : static_cast<QWidget *>(m_email);
    }
    if (campo) {
        MensagemDlg(mensagem, TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, this);
        campo->setFocus();
        return false;
    }
    // The document is checked again here: leaving its box is not the only way to Confirm.
    if (!d.estrangeiro && !confereDocumento())
        return false;
    return true;
}

void TfrmCadastroPessoa::GravaDados()
{
    // Another station's save is told as it is, with the offer to read the person again.
    try {
        // A database error is shown, then rethrown as a generic ErroBanco so the caller sees the
        // save failed.
        m_pessoas.grava(coleta());
    } catch (const ErroBanco &e) {
        MensagemDlg(e.textoCompleto(), TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, this);
        throw ErroBanco(QStringLiteral("Houve erro na gravação.\rTente novamente..."));
    }
}

void TfrmCadastroPessoa::RecarregaDados()
{
    // If the person can no longer be read, the dialog keeps what it shows.
    const std::optional<DadosPessoa> dados = m_pessoas.carrega(m_idPsoa);
    if (!dados)
        return;
    m_dados = *dados;
    (m_dados.fisica() ? m_fisica : m_juridica)->setChecked(true);
    aplicaTipo();
    mostra(m_dados);
    carregaTelefones();
}

void TfrmCadastroPessoa::reject()
{
    // A new person that is not confirmed leaves nothing behind.
    if (m_aberta && m_modo == Nova && m_idPsoa > 0) {
        try {
            m_pessoas.excluiPessoaNova(m_idPsoa);
        } catch (const Erro &e) {
            MostraErro(QStringLiteral("Impossível excluir pessoa!\rExistem registros relacionados!\n") + e.textoCompleto(), this);
        }
        // The id is zeroed so a later reject cannot delete the person again.
        m_idPsoa = 0;
    } else if (m_aberta && m_modo == Edicao && m_idPsoa >= 0 && m_listaTelefones != m_telefonesAoAbrir) {
        try {
            m_pessoas.restauraTelefones(m_idPsoa, m_dados.dataDados, m_telefonesAoAbrir);
        } catch (const ErroConflito &e) {
            // Another station changed the phones since: they are left as they are.
            MostraErro(e, this);
        } catch (const ErroBanco &e) {
            MensagemDlg(e.textoCompleto(), TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, this);
        }
    }
    // The base reject runs in every case, after any cleanup.
    TfrmModDlgConfirmaCancela::reject();
}

} // namespace kelpa
