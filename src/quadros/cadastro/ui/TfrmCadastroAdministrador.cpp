/*
 * Edits one administrator office in a period of Quadro 3 on the TfrmDlgLinhaCadastro base. Callers
 * set the key and three switches, and abrir reads them. abrir loads the saved office into m_adm,
 * or only remembers the period for a new one, then fills the fields and shows or locks the parts
 * the switches select. A person chosen or created through SelecaoPessoa is copied into m_adm by
 * escolhePessoa. The technical-officer buttons keep m_adm in step through a council dialog or a
 * confirmation. Before saving, itensFaltantes copies the fields into m_adm, erroValores checks the
 * dates, and gravar writes the office and keeps what grava returns.
 */
#include "TfrmCadastroAdministrador.h"

#include "SelecaoPessoa.h"
#include "TfrmCadResponsavelTecnico.h"
#include "TfrmCadastroPessoa.h"
#include "ValidadorCampo.h"

#include "app/Utilitarios.h"
#include "app/ui/MensagemDlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace kelpa {

namespace {

// Creates the field itself: read-only, out of the focus chain, and painted with the window colour
// so it does not look editable.
QLineEdit *somenteLeitura(const char *nome, QWidget *pai)
{
    auto *campo = new QLineEdit(pai);
    campo->setObjectName(QLatin1String(nome));
    campo->setReadOnly(true);
    campo->setFocusPolicy(Qt::NoFocus);
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    campo->setPalette(p);
    return campo;
}

} // namespace

TfrmCadastroAdministrador::TfrmCadastroAdministrador(const QSqlDatabase &db, const QString &codOper, const QDate &periodo,
                                                     QWidget *parent)
    : TfrmDlgLinhaCadastro(parent)
    , m_db(db)
    , m_codOper(codOper)
    , m_administradores(db, codOper)
    , m_periodo(periodo)
{
    setObjectName(QStringLiteral("frmCadastroAdministrador"));
    setWindowTitle(QStringLiteral("Cadastro de Administrador"));
    setMostraMensagem(true);
    QWidget *area = areaConteudo();

    // The name is never typed; it changes only through the '...' and '+' buttons.
    m_nome = somenteLeitura("cmbNomeAdministrador", area);
    m_nome->setToolTip(QStringLiteral("Clique em (...) para escolher o administrador caso as pessoas \n"
                                      "físicas já tenham sido previamente cadastradas. Se não, clique\n"
                                      "no botão '+' para incluir. "));
    m_btSeleciona = new QToolButton(area);
    m_btSeleciona->setObjectName(QStringLiteral("btSeleciona"));
    m_btSeleciona->setText(QStringLiteral("..."));
    m_btSeleciona->setToolTip(QStringLiteral("Abre diálogo de seleção."));
    m_btIncluir = new QToolButton(area);
    m_btIncluir->setObjectName(QStringLiteral("btIncluir"));
    m_btIncluir->setText(QStringLiteral("+"));
    m_btIncluir->setToolTip(QStringLiteral("Incluir pessoa física."));
    // The label stays hidden until mostraPessoa finds a foreign person in m_adm.
    m_estrangeiro = new QLabel(QStringLiteral("ESTRANGEIRO"), area);
    m_estrangeiro->setObjectName(QStringLiteral("lblEstrangeiro"));
    m_estrangeiro->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    m_estrangeiro->setVisible(false);

    m_cpf = somenteLeitura("edtCPF", area);
    m_cpf->setFixedWidth(130);
    m_mae = somenteLeitura("dedMae", area);
    m_cargo = new QLineEdit(area);
    m_cargo->setObjectName(QStringLiteral("edtCargo"));
    m_cargo->setToolTip(QStringLiteral("Cargo do administrador da operadora."));
    ValidadorCampo::maiusculas(m_cargo, 40);
    m_lblOrgao = rotuloCampo(QStringLiteral("Órgão:"), false, area);
    m_orgao = new QComboBox(area);
    m_orgao->setObjectName(QStringLiteral("cmbOrgao"));
    m_orgao->setMaxVisibleItems(8);
    m_orgao->setToolTip(QStringLiteral("O usuário deverá escolher uma das opções disponíveis no campo.\n"
                                       "Caso não exista a opção desejada, selecionar \"Outros\"."));
    m_inicio = novoCampoData(area, QStringLiteral("DtIniMandato"), QStringLiteral("Início do mandato do administrador da operadora."));
    m_fim = novoCampoData(area, QStringLiteral("DtFimMandato"), QStringLiteral("Fim do mandato do administrador da operadora."));
    m_lblResponsavel = rotuloCampo(QStringLiteral("Responsável Técnico ?"), true, area);
    m_sim = new QRadioButton(QStringLiteral("Sim"), area);
    m_sim->setObjectName(QStringLiteral("rbtSim"));
    m_nao = new QRadioButton(QStringLiteral("Não"), area);
    m_nao->setObjectName(QStringLiteral("rbtNao"));
    // The group is owned by the dialog and makes Sim and Não exclusive of each other.
    auto *grupo = new QButtonGroup(this);
    grupo->addButton(m_sim);
    grupo->addButton(m_nao);

    auto *linhaNome = new QHBoxLayout;
    linhaNome->addWidget(m_nome, 1);
    linhaNome->addWidget(m_btSeleciona);
    linhaNome->addWidget(m_btIncluir);
    auto *linhaCpf = new QHBoxLayout;
    linhaCpf->addWidget(m_cpf);
    linhaCpf->addSpacing(12);
    linhaCpf->addWidget(m_estrangeiro);
    linhaCpf->addStretch(1);
    auto *linhaMandato = new QHBoxLayout;
    linhaMandato->addWidget(m_inicio);
    linhaMandato->addSpacing(16);
    linhaMandato->addWidget(rotuloCampo(QStringLiteral("Fim de Mandato:"), false, area));
    linhaMandato->addSpacing(6);
    linhaMandato->addWidget(m_fim);
    linhaMandato->addStretch(1);
    auto *linhaResponsavel = new QHBoxLayout;
    linhaResponsavel->addWidget(m_sim);
    linhaResponsavel->addWidget(m_nao);
    linhaResponsavel->addStretch(1);

    // Labels sit in column 0 and fields in column 1, which takes the spare width. Row 7 takes the
    // spare height.
    auto *grade = new QGridLayout(area);
    grade->setContentsMargins(12, 12, 12, 8);
    grade->setVerticalSpacing(8);
    grade->addWidget(rotuloCampo(QStringLiteral("Nome:"), true, area), 0, 0);
    grade->addLayout(linhaNome, 0, 1);
    grade->addWidget(rotuloCampo(QStringLiteral("CPF:"), false, area), 1, 0);
    grade->addLayout(linhaCpf, 1, 1);
    grade->addWidget(rotuloCampo(QStringLiteral("Mãe:"), false, area), 2, 0);
    grade->addWidget(m_mae, 2, 1);
    grade->addWidget(rotuloCampo(QStringLiteral("Cargo/Função:"), true, area), 3, 0);
    grade->addWidget(m_cargo, 3, 1);
    grade->addWidget(m_lblOrgao, 4, 0);
    grade->addWidget(m_orgao, 4, 1);
    grade->addWidget(rotuloCampo(QStringLiteral("Início de Mandato:"), true, area), 5, 0);
    grade->addLayout(linhaMandato, 5, 1);
    grade->addWidget(m_lblResponsavel, 6, 0);
    grade->addLayout(linhaResponsavel, 6, 1);
    grade->setColumnStretch(1, 1);
    grade->setRowStretch(7, 1);
    resize(560, 300);

    // Each pair shows its second value and keeps its first as item data, which abrir matches and
    // coleta reads back. Index -1 starts the combo with nothing chosen.
    for (const auto &orgao : m_administradores.orgaos())
        m_orgao->addItem(orgao.second, orgao.first);
    m_orgao->setCurrentIndex(-1);

    vigia(m_cargo);
    vigia(m_inicio);
    vigia(m_fim);
    vigia(m_orgao);
    conferirDataAoSair(m_inicio);
    connect(m_btSeleciona, &QToolButton::clicked, this, &TfrmCadastroAdministrador::selecionaPessoa);
    connect(m_btIncluir, &QToolButton::clicked, this, &TfrmCadastroAdministrador::IncluiPessoa);
    connect(m_sim, &QRadioButton::clicked, this, &TfrmCadastroAdministrador::rbtSimClick);
    connect(m_nao, &QRadioButton::clicked, this, &TfrmCadastroAdministrador::rbtNaoClick);
}

void TfrmCadastroAdministrador::setChave(int idPsoa, int sequencia)
{
    m_idPsoa = idPsoa;
    m_sequencia = sequencia;
}

void TfrmCadastroAdministrador::setPerguntaResponsavel(bool pergunta)
{
    m_perguntaResponsavel = pergunta;
}

void TfrmCadastroAdministrador::setMostraOrgao(bool mostra)
{
    m_mostraOrgao = mostra;
}

void TfrmCadastroAdministrador::setResponsavelBloqueado(bool bloqueado)
{
    m_responsavelBloqueado = bloqueado;
}

void TfrmCadastroAdministrador::abrir()
{
    // The office is reset on every opening, so nothing from an earlier one remains. If carrega
    // finds no saved office, the dialog behaves as new.
    m_adm = Administrador{};
    if (m_idPsoa > 0) {
        if (const auto gravado = m_administradores.carrega(m_periodo, m_idPsoa, m_sequencia))
            m_adm = *gravado;
    } else {
        m_administradores.lembraPeriodo(m_periodo);
    }
    // A saved office is one with a sequence above 0.
    const bool existente = m_adm.sequencia > 0;
    mostraPessoa();
    m_cargo->setText(m_adm.cargo);
    // findData gives -1 for a body not in the list, which leaves the combo empty.
    m_orgao->setCurrentIndex(m_orgao->findData(m_adm.orgao));
    mostraData(m_inicio, m_adm.inicioMandato);
    mostraData(m_fim, m_adm.fimMandato);
    (m_adm.responsavelTecnico ? m_sim : m_nao)->setChecked(true);

    // The body fields are shown only when setMostraOrgao asked for them.
    m_lblOrgao->setVisible(m_mostraOrgao);
    m_orgao->setVisible(m_mostraOrgao);
    for (QWidget *w : {static_cast<QWidget *>(m_lblResponsavel), static_cast<QWidget *>(m_sim), static_cast<QWidget *>(m_nao)})
        w->setVisible(m_perguntaResponsavel);
    // When the answer is locked, both buttons still show it but cannot be clicked.
    m_sim->setEnabled(!m_responsavelBloqueado);
    m_nao->setEnabled(!m_responsavelBloqueado);
    // The person of a saved office stays: another person is another office.
    m_nome->setEnabled(!existente);
    m_btSeleciona->setEnabled(!existente);
    m_btIncluir->setEnabled(!existente);
}

void TfrmCadastroAdministrador::mostraPessoa()
{
    m_nome->setText(m_adm.nome.toUpper());
    m_cpf->setText(FormataDocumento(m_adm.cpf));
    m_mae->setText(m_adm.mae.toUpper());
    m_estrangeiro->setVisible(m_adm.estrangeiro);
}

void TfrmCadastroAdministrador::escolhePessoa(int idPsoa)
{
    // An unknown number changes nothing, and the earlier person stays.
    const auto pessoa = m_administradores.pessoa(idPsoa);
    if (!pessoa)
        return;
    m_adm.idPsoa = pessoa->idPsoa;
    m_adm.nome = pessoa->nome;
    m_adm.cpf = pessoa->cpf;
    m_adm.mae = pessoa->mae;
    m_adm.estrangeiro = pessoa->estrangeiro;
    // The sequence is reset, so the office counts as not yet saved for the chosen person.
    m_adm.sequencia = 0;
    mostraPessoa();
    alterado();
    // The person is set, so focus moves on to the first field typed by hand.
    m_cargo->setFocus();
}

void TfrmCadastroAdministrador::selecionaPessoa()
{
    // These guards stop public calls on a saved office, where the buttons are disabled.
    if (!m_btSeleciona->isEnabled())
        return;
    if (const auto escolhida = SelecaoPessoa::Escolhe(this, m_db, m_codOper, CadastroPessoas::FiltroTipo::Fisicas, false,
                                                      QStringLiteral("Não há Pessoas Físicas cadastradas para selecionar!!!")))
        escolhePessoa(escolhida->idPsoa);
}

void TfrmCadastroAdministrador::IncluiPessoa()
{
    if (!m_btIncluir->isEnabled())
        return;
    if (const auto nova = SelecaoPessoa::Cria(this, m_db, m_codOper, TfrmCadastroPessoa::Administradores))
        escolhePessoa(*nova);
}

void TfrmCadastroAdministrador::rbtSimClick()
{
    if (!ativado())
        return;
    // For an officer already recorded, the council dialog opens with its dentist choice checked
    // only when the stored type is "O".
    TfrmCadResponsavelTecnico conselho(this);
    if (m_adm.responsavelTecnico) {
        conselho.rbtDentista()->setChecked(m_adm.tipoResponsavel == QLatin1String("O"));
    }
    // Cancelling the council dialog puts the radio back to the stored answer, so the button and
    // m_adm agree.
    if (conselho.exec() != QDialog::Accepted) {
        // Nothing was answered: the answer stored stays.
        (m_adm.responsavelTecnico ? m_sim : m_nao)->setChecked(true);
        return;
    }
    m_adm.responsavelTecnico = true;
    m_adm.tipoResponsavel = conselho.tipo();
    m_adm.conselho = conselho.numero();
    alterado();
}

void TfrmCadastroAdministrador::rbtNaoClick()
{
    // With no officer recorded and no council number, there is nothing to clear and the click
    // simply stands. Declining the confirmation puts Sim back.
    if (!ativado() || (!m_adm.responsavelTecnico && m_adm.conselho.isEmpty()))
        return;
    if (!Confirma(QStringLiteral("Deseja alterar o Responsável Técnico?"), this)) {
        m_sim->setChecked(true);
        return;
    }
    m_adm.responsavelTecnico = false;
    m_adm.conselho.clear();
    alterado();
}

void TfrmCadastroAdministrador::coleta()
{
    // The body is read only while it is shown; otherwise m_adm keeps the value loaded by abrir.
    m_adm.cargo = m_cargo->text().trimmed();
    m_adm.inicioMandato = dataDoCampo(m_inicio);
    m_adm.fimMandato = dataDoCampo(m_fim);
    if (m_mostraOrgao)
        m_adm.orgao = m_orgao->currentData().toString();
}

QStringList TfrmCadastroAdministrador::itensFaltantes()
{
    coleta();
    // The officer answer counts as given when the body is shown, or when either radio is checked.
    const bool respondida = m_mostraOrgao || m_sim->isChecked() || m_nao->isChecked();
    return Administradores::itensFaltantes(m_adm, respondida);
}

QString TfrmCadastroAdministrador::erroValores()
{
    // A term end that is not a date is never dropped without a word.
    if (!campoDataVazio(m_fim) && !m_adm.fimMandato.isValid()) {
        // m_adm.fimMandato was set by coleta in itensFaltantes. A filled field that gave an
        // invalid date comes here instead of being saved as no date.
        m_fim->setFocus();
        return QStringLiteral("Data inválida");
    }
    // Administradores judges the term. Any error puts focus on the start date, even when the end
    // date is the cause.
    const QString erro = Administradores::erroMandato(m_adm);
    if (!erro.isEmpty())
        m_inicio->setFocus();
    return erro;
}

void TfrmCadastroAdministrador::gravar()
{
    // m_adm takes the office grava returns, not the copy that was edited.
    m_adm = m_administradores.grava(m_periodo, m_adm, m_perguntaResponsavel);
}

QWidget *TfrmCadastroAdministrador::campoInicial() const
{
    // A new office starts at the selection button; a saved one, whose person is fixed, starts at
    // the office field.
    return m_nome->isEnabled() ? static_cast<QWidget *>(m_btSeleciona) : m_cargo;
}

} // namespace kelpa
