/*
 * Edits one period of the operator's register: name, classification, region of operation, two
 * addresses, phones, fax and e-mail. All the data lives in m_dados, a PeriodoCadastro that
 * m_cadastro loads in InicializaFrame. mostra copies it into the widgets and coleta copies the
 * typed text back, while municipalities, region, segmentation and phones go into m_dados the
 * moment they are picked. HabilitaPeriodoFrame sets m_editando, which every handler checks before
 * changing anything, and alterado turns Confirm on. CriticaDados validates and saves through
 * m_cadastro, then FinalizaFrame reports the save and locks the boxes again.
 */
#include "TFrameCadComplemento.h"

#include "BlocoEndereco.h"
#include "TfrmCadastroTelefone.h"
#include "TfrmListaMunicipio.h"
#include "TfrmRegiaoAtuacao.h"
#include "ValidadorCampo.h"

#include "quadros/cadastro/RegiaoAtuacao.h"

#include "app/banco/ErroBanco.h"
#include "app/ui/Avisos.h"
#include "app/ui/MensagemDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelpa {

namespace {

// Period thresholds: mostraRegiao shows a stored region only for periods on or after k2003, and
// mostra shows the "Comercializa na Sede" choice only for periods before k2005.
const QDate k2003(2003, 1, 1);
const QDate k2005(2005, 1, 1);

// Builds a box that the program fills but that the user can neither type in nor reach with Tab.
QLineEdit *somenteLeitura(QWidget *pai, const char *nome)
{
    auto *campo = new QLineEdit(pai);
    campo->setObjectName(QLatin1String(nome));
    campo->setReadOnly(true);
    campo->setFocusPolicy(Qt::NoFocus);
    return campo;
}

// Municipality boxes take no typing; Delete or Backspace empties them.
class FiltroMunicipio : public QObject
{
public:
    // m_limpar is what actually empties the box; the filter only decides when to call it.
    FiltroMunicipio(QObject *pai, std::function<void()> limpar)
        : QObject(pai)
        , m_limpar(std::move(limpar))
    {
    }

protected:
    // Delete and Backspace are swallowed even on a disabled box, so they never reach the field,
    // but clearing runs only when the box is enabled. Every other event takes the default path.
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_Delete || tecla == Qt::Key_Backspace) {
                if (static_cast<QWidget *>(objeto)->isEnabled())
                    m_limpar();
                return true;
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void()> m_limpar;
};

} // namespace

// Builds the widgets and layouts once; no data appears until InicializaFrame loads a period.
// m_cadastro is bound to the context's database and operator code.
TFrameCadComplemento::TFrameCadComplemento(ContextoQuadro &contexto, QWidget *parent)
    : TfraModeloQuadroPeriodo(contexto, parent)
    , m_cadastro(contexto.db(), contexto.codOper())
{
    setObjectName(QStringLiteral("FrameCadComplemento"));
    setTitulo(QStringLiteral("Quadro 1: Cadastro"));
    setTipoPeriodo(TipoPeriodo::Intervalo);
    QWidget *area = areaConteudo();

    m_nomeFantasia = new QLineEdit(area);
    m_nomeFantasia->setObjectName(QStringLiteral("edtNomeFantasia"));
    ValidadorCampo::maiusculas(m_nomeFantasia, 60);
    m_natureza = somenteLeitura(area, "dtxNaturezaJuridica");
    m_modalidade = somenteLeitura(area, "dbxModalidade");

    // Page 0 holds segmentation and region, page 1 is blank; InicializaFrame shows page 0 only for
    // plan operators.
    m_pnlSegmentoRegiao = new QStackedWidget(area);
    m_pnlSegmentoRegiao->setObjectName(QStringLiteral("pnlSegmentoRegiao"));
    auto *paginaSegmento = new QWidget(m_pnlSegmentoRegiao);
    m_segmento = new QComboBox(paginaSegmento);
    m_segmento->setObjectName(QStringLiteral("cmbSegmento"));
    m_regiao = somenteLeitura(paginaSegmento, "edtRegiao");
    m_regiao->setFixedWidth(100);
    m_btnRegiao = botaoSelecao(paginaSegmento, QStringLiteral("btnRegiao"));
    m_btnRegiao->setToolTip(QStringLiteral("Informa os municípios de atuação e calcula a região."));
    auto *linhaSegmento = new QHBoxLayout(paginaSegmento);
    linhaSegmento->setContentsMargins(0, 0, 0, 0);
    linhaSegmento->addWidget(new QLabel(QStringLiteral("Segmentação:"), paginaSegmento));
    linhaSegmento->addWidget(m_segmento, 1);
    linhaSegmento->addSpacing(12);
    linhaSegmento->addWidget(new QLabel(QStringLiteral("Região de Atuação:"), paginaSegmento));
    linhaSegmento->addWidget(m_regiao);
    linhaSegmento->addWidget(m_btnRegiao);
    m_pnlSegmentoRegiao->addWidget(paginaSegmento);
    // Insurers have neither: a blank panel covers the row.
    m_pnlSegmentoRegiao->addWidget(new QWidget(m_pnlSegmentoRegiao));

    auto *grupoMatriz = new QGroupBox(QStringLiteral("Endereço da Matriz"), area);
    // Each address block is tied to its part of m_dados. The "_C" suffix gives the correspondence
    // boxes their own object names and marks them as the correspondence block inside criaEndereco.
    m_matriz = criaEndereco(grupoMatriz, QString(), &m_dados.matriz);
    auto *grupoCorrespondencia = new QGroupBox(QStringLiteral("Endereço para Correspondência"), area);
    m_correspondencia = criaEndereco(grupoCorrespondencia, QStringLiteral("_C"), &m_dados.correspondencia);

    auto *grupoTelefones = new QGroupBox(QStringLiteral(" Telefone(s) "), area);
    m_telefones = criaGradeTelefones(grupoTelefones);
    m_telefones->setMinimumHeight(84);
    const BotoesTelefone botoesTelefone = criaBotoesTelefone(grupoTelefones);
    m_btnIncluirTelefone = botoesTelefone.incluir;
    m_btnEditarTelefone = botoesTelefone.editar;
    m_btnExcluirTelefone = botoesTelefone.excluir;
    dispoeTelefones(grupoTelefones, m_telefones, botoesTelefone);

    auto *grupoFax = new QGroupBox(QStringLiteral(" Fax "), area);
    m_exterior = new QCheckBox(QStringLiteral("Exterior"), grupoFax);
    m_exterior->setObjectName(QStringLiteral("chkExterior"));
    m_lblDDD = new QLabel(QStringLiteral("DDD"), grupoFax);
    m_ddd = new QLineEdit(grupoFax);
    m_ddd->setObjectName(QStringLiteral("edtDDD"));
    // DDD and fax start with the domestic lengths; mostra and exteriorMudou switch them when the
    // fax is abroad.
    ValidadorCampo::digitos(m_ddd, CadastroPessoas::TamanhoDdd);
    m_ddd->setFixedWidth(50);
    m_fax = new QLineEdit(grupoFax);
    m_fax->setObjectName(QStringLiteral("edtFax"));
    ValidadorCampo::digitos(m_fax, CadastroPessoas::TamanhoTelefoneMaximo);
    m_fax->setMinimumWidth(100);
    dispoeFax(grupoFax, m_exterior, m_lblDDD, m_ddd, m_fax);

    auto *colunaEmail = new QWidget(area);
    m_email = new QLineEdit(colunaEmail);
    m_email->setObjectName(QStringLiteral("edtEmailOperadora"));
    ValidadorCampo::minusculas(m_email, 100);
    m_pnlSede = new QWidget(colunaEmail);
    m_pnlSede->setObjectName(QStringLiteral("pnlComercializaSede"));
    m_sedeSim = new QRadioButton(QStringLiteral("Sim"), m_pnlSede);
    m_sedeNao = new QRadioButton(QStringLiteral("Não"), m_pnlSede);
    auto *ls = new QHBoxLayout(m_pnlSede);
    ls->setContentsMargins(0, 0, 0, 0);
    ls->addWidget(new QLabel(QStringLiteral("Comercializa na Sede ?"), m_pnlSede));
    ls->addWidget(m_sedeSim);
    ls->addWidget(m_sedeNao);
    ls->addStretch(1);
    auto *le = new QVBoxLayout(colunaEmail);
    le->setContentsMargins(0, 0, 0, 0);
    le->addWidget(new QLabel(QStringLiteral("E-mail da Operadora"), colunaEmail));
    le->addWidget(m_email);
    le->addSpacing(8);
    le->addWidget(m_pnlSede);
    le->addStretch(1);

    auto *cabecalho = new QGridLayout;
    cabecalho->addWidget(new QLabel(QStringLiteral("Nome Fantasia:"), area), 0, 0);
    cabecalho->addWidget(m_nomeFantasia, 0, 1, 1, 3);
    cabecalho->addWidget(new QLabel(QStringLiteral("Natureza Jurídica:"), area), 1, 0);
    cabecalho->addWidget(m_natureza, 1, 1);
    cabecalho->addWidget(new QLabel(QStringLiteral("Modalidade:"), area), 1, 2);
    cabecalho->addWidget(m_modalidade, 1, 3);
    // The segmentation panel spans all four grid columns, so its blank page hides the whole row.
    cabecalho->addWidget(m_pnlSegmentoRegiao, 2, 0, 1, 4);
    cabecalho->setColumnStretch(1, 4);
    cabecalho->setColumnStretch(3, 2);
    auto *meio = new QHBoxLayout;
    meio->addWidget(grupoTelefones, 3);
    meio->addWidget(grupoFax, 2);
    meio->addWidget(colunaEmail, 3);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(cabecalho);
    layout->addWidget(grupoMatriz);
    layout->addLayout(meio);
    layout->addWidget(grupoCorrespondencia);
    layout->addStretch(1);
    setMinimumSize(780, 640);

    // These boxes enable Confirm through alterado. textEdited fires only for user edits, not for
    // the setText calls in mostra.
    for (QLineEdit *campo : {m_nomeFantasia, m_ddd, m_fax, m_email})
        connect(campo, &QLineEdit::textEdited, this, &TFrameCadComplemento::alterado);
    connect(m_segmento, &QComboBox::activated, this, &TFrameCadComplemento::escolheSegmento);
    connect(m_btnRegiao, &QToolButton::clicked, this, &TFrameCadComplemento::abrirRegiao);
    connect(m_exterior, &QCheckBox::clicked, this, &TFrameCadComplemento::exteriorMudou);
    connect(m_btnIncluirTelefone, &QToolButton::clicked, this, &TFrameCadComplemento::incluirTelefone);
    connect(m_btnEditarTelefone, &QToolButton::clicked, this, &TFrameCadComplemento::editarTelefone);
    connect(m_btnExcluirTelefone, &QToolButton::clicked, this, &TFrameCadComplemento::excluirTelefone);
    // A double-click opens the phone dialog only while editing, and editarTelefone checks again.
    connect(m_telefones, &QTableWidget::cellDoubleClicked, this, [this] {
        if (m_editando)
            editarTelefone();
    });
    connect(m_sedeSim, &QRadioButton::clicked, this, &TFrameCadComplemento::alterado);
    connect(m_sedeNao, &QRadioButton::clicked, this, &TFrameCadComplemento::alterado);

    // Tab reads the quadro as the eye does: the head, the head office's address, phones,
    // fax, e-mail, then the correspondence address at the bottom, then the buttons.
    QList<QWidget *> ordem{m_nomeFantasia, m_natureza, m_modalidade, m_segmento, m_regiao, m_btnRegiao};
    ordem << emOrdem(m_matriz);
    ordem << QList<QWidget *>{m_telefones, m_btnIncluirTelefone, m_btnEditarTelefone, m_btnExcluirTelefone, m_exterior, m_ddd,
                              m_fax, m_email, m_sedeSim, m_sedeNao};
    ordem << emOrdem(m_correspondencia);
    ordem << QList<QWidget *>{btnConfirmar(), btnDesfaz()};
    ordemTabulacao(ordem);
    // Starts locked; InicializaFrame decides whether the loaded period opens for editing.
    HabilitaPeriodoFrame(false);
}

// Lays out one address block and returns its boxes plus the pointer to the EnderecoCadastro they
// show and fill. An empty suffix marks the head office block and any other suffix marks
// correspondence. That flag is captured by the municipality button and by the clearing filter.
TFrameCadComplemento::CamposEndereco TFrameCadComplemento::criaEndereco(QWidget *grupo, const QString &sufixo, EnderecoCadastro *dados)
{
    auto *g = new QVBoxLayout(grupo);
    g->setSpacing(4);
    CamposEndereco c{criaCaixasEndereco(grupo, g,
                                        {QStringLiteral("Logradouro (Rua, Av, etc.)"), QStringLiteral("Complemento (Ap., Bl., Cs)"),
                                         QStringLiteral("Bairro ou Distrito")},
                                        sufixo),
                     dados};
    // The number box takes at most five digits.
    ValidadorCampo::digitos(c.numero, 5);
    c.municipio->setObjectName(QStringLiteral("cmbMunicipios") + sufixo);
    c.btnMunicipio->setObjectName(QStringLiteral("btnMunicipios") + sufixo);

    const bool correspondencia = !sufixo.isEmpty();
    for (QLineEdit *e : {c.logradouro, c.numero, c.complemento, c.bairro, c.cep})
        connect(e, &QLineEdit::textEdited, this, &TFrameCadComplemento::alterado);
    connect(c.btnMunicipio, &QToolButton::clicked, this, [this, correspondencia] { abrirListaMunicipios(correspondencia); });
    // The filter is parented to the box it watches, so it lives exactly as long as the box.
    // Clearing acts only while editing and passes an empty Municipio{} to escolheMunicipio.
    c.municipio->installEventFilter(new FiltroMunicipio(c.municipio, [this, correspondencia] {
        if (!m_editando)
            return;
        escolheMunicipio(correspondencia, Municipio{});
    }));
    return c;
}

QList<QDate> TFrameCadComplemento::PreparaQueryComboPeriodo()
{
    // Opening the quadro sets the operator up and mends what older versions left,
    // each step in its own transaction; listing the periods only reads.
    m_cadastro.garantirPrimeiroPeriodo();
    m_cadastro.repararDadosPessoas();
    return m_cadastro.Periodos();
}

// Loads the selected period and decides whether it opens for editing. The most recent period does,
// and so does one just created by inclusion or copy through m_editarNovo, which is reset here so
// it applies once. When no period is valid, the boxes show an empty PeriodoCadastro.
void TFrameCadComplemento::InicializaFrame()
{
    TfraModeloQuadroPeriodo::InicializaFrame();
    const QDate periodo = periodoSelecionado();
    // The shared state's validity date follows the selected period.
    contexto().estado.setDtVigencia(periodo);
    m_gravado = false;
    m_dados = periodo.isValid() ? m_cadastro.carrega(periodo) : PeriodoCadastro{};
    m_pnlSegmentoRegiao->setCurrentIndex(m_cadastro.operadoraDePlanos() ? 0 : 1);
    mostra();
    const bool editar = periodo.isValid() && (maisRecenteSelecionado() || m_editarNovo);
    m_editarNovo = false;
    HabilitaPeriodoFrame(editar);
    habilitaBotoesPeriodo(true, periodo.isValid() && !maisRecenteSelecionado());
    // Confirm starts off; the first change turns it on, through alterado or one of the handlers.
    btnConfirmar()->setEnabled(false);
}

// Copies m_dados into every box. m_mostrando is raised for the whole pass so alterado cannot
// enable Confirm for anything fired while values are written.
void TFrameCadComplemento::mostra()
{
    m_mostrando = true;
    m_nomeFantasia->setText(m_dados.nomeFantasia);
    // Nature and modality are display only, shown in upper case and scrolled to their start.
    m_natureza->setText(m_dados.descricaoNatureza.toUpper());
    m_natureza->setCursorPosition(0);
    m_modalidade->setText(m_dados.nomeModalidade.toUpper());
    m_modalidade->setCursorPosition(0);

    m_segmento->clear();
    // The combo lists the segmentations m_cadastro allows for this modality and company type, each
    // item carrying its code as data.
    for (const auto &[codigo, nome] : m_cadastro.submodalidadesPermitidas(m_dados.modalidade, m_dados.sociedade))
        m_segmento->addItem(nome, codigo);
    // A stored code missing from the allowed list is inserted at the top with the code as its own
    // text, so the saved value still shows. An empty code leaves indice at -1 and the combo with
    // no selection.
    int indice = m_segmento->findData(m_dados.submodalidade);
    if (indice < 0 && !m_dados.submodalidade.isEmpty()) {
        m_segmento->insertItem(0, m_dados.submodalidade, m_dados.submodalidade);
        indice = 0;
    }
    m_segmento->setCurrentIndex(indice);
    mostraRegiao();
    mostraEndereco(m_matriz);
    mostraEndereco(m_correspondencia);
    mostraTelefones();
    // A fax abroad shows its country code, not an empty area code.
    m_exterior->setChecked(m_dados.faxExterior);
    m_lblDDD->setText(m_dados.faxExterior ? QStringLiteral("DDI+") : QStringLiteral("DDD"));
    m_ddd->setMaxLength(m_dados.faxExterior ? CadastroPessoas::TamanhoDdi : CadastroPessoas::TamanhoDdd);
    m_fax->setMaxLength(m_dados.faxExterior ? CadastroPessoas::TamanhoTelefoneExterior : CadastroPessoas::TamanhoTelefoneMaximo);
    m_ddd->setText(m_dados.faxCodigo);
    m_fax->setText(m_dados.faxNumero);
    m_email->setText(m_dados.email);
    // The seat panel appears only for valid periods before k2005. "Sim" is checked when the stored
    // value is "S", "Não" for any other value, including empty.
    m_pnlSede->setVisible(m_dados.periodo.isValid() && m_dados.periodo < k2005);
    (m_dados.comercializaSede == QLatin1String("S") ? m_sedeSim : m_sedeNao)->setChecked(true);
    m_mostrando = false;
}

// Municipality and UF show only when idMunc is positive; otherwise both stay empty whatever names
// are stored.
void TFrameCadComplemento::mostraEndereco(const CamposEndereco &c)
{
    c.logradouro->setText(c.dados->logradouro);
    c.numero->setText(c.dados->numero);
    c.complemento->setText(c.dados->complemento);
    c.bairro->setText(c.dados->bairro);
    c.municipio->setText(c.dados->idMunc > 0 ? c.dados->nomeMunicipio : QString());
    c.municipio->setCursorPosition(0);
    c.uf->setText(c.dados->idMunc > 0 ? c.dados->uf : QString());
    c.cep->setText(c.dados->cep);
}

// Rebuilds the phone grid from m_dados.telefones in list order: area text, number, and the
// extension prefixed with "R. " when present. Row 0 becomes current when any phone exists. Edit
// and delete need both editing mode and at least one phone.
void TFrameCadComplemento::mostraTelefones()
{
    // Dropping to zero rows first discards the old items before the new count is set.
    m_telefones->setRowCount(0);
    m_telefones->setRowCount(static_cast<int>(m_dados.telefones.size()));
    for (int i = 0; i < m_dados.telefones.size(); ++i) {
        const Telefone &t = m_dados.telefones.at(i);
        m_telefones->setItem(i, 0, new QTableWidgetItem(t.textoArea()));
        m_telefones->setItem(i, 1, new QTableWidgetItem(t.numero));
        m_telefones->setItem(i, 2, new QTableWidgetItem(t.ramal.isEmpty() ? QString() : QStringLiteral("R. ") + t.ramal));
    }
    if (!m_dados.telefones.isEmpty())
        m_telefones->setCurrentCell(0, 0);
    m_btnEditarTelefone->setEnabled(m_editando && !m_dados.telefones.isEmpty());
    m_btnExcluirTelefone->setEnabled(m_editando && !m_dados.telefones.isEmpty());
}

// Picks the region text from three cases. While editing for an operator that is not a plan
// operator, it reads "0". For a period on or after k2003 with a region set, it shows
// RegiaoAtuacao::TextoRegiao. Otherwise the box is empty, so a 2002 period shows nothing even if a
// region is stored.
void TFrameCadComplemento::mostraRegiao()
{
    if (m_editando && !m_cadastro.operadoraDePlanos())
        m_regiao->setText(QStringLiteral("0"));
    else if (m_dados.periodo.isValid() && m_dados.periodo >= k2003 && m_dados.regiao)
        m_regiao->setText(RegiaoAtuacao::TextoRegiao(*m_dados.regiao));
    else
        m_regiao->clear();
}

// CadastroComplementar decides from period, modality, segmentation and operator type. The region
// button, the region box and the required-item check all follow this answer.
bool TFrameCadComplemento::regiaoHabilitada() const
{
    return CadastroComplementar::regiaoHabilitada(m_dados.periodo, m_dados.modalidade, m_dados.submodalidade,
                                                  m_cadastro.operadoraDePlanos());
}

// m_editando is set first because mostraRegiao, alterado and every handler read it. The listed
// widgets switch together; the phone edit and delete buttons also need a phone, and the region
// button and box also need regiaoHabilitada.
void TFrameCadComplemento::HabilitaPeriodoFrame(bool habilita)
{
    m_editando = habilita;
    const QList<QWidget *> campos = {m_nomeFantasia, m_segmento, m_matriz.logradouro, m_matriz.numero, m_matriz.complemento,
                                     m_matriz.bairro, m_matriz.municipio, m_matriz.btnMunicipio, m_matriz.cep,
                                     m_correspondencia.logradouro, m_correspondencia.numero, m_correspondencia.complemento,
                                     m_correspondencia.bairro, m_correspondencia.municipio, m_correspondencia.btnMunicipio,
                                     m_correspondencia.cep, m_telefones, m_btnIncluirTelefone, m_exterior, m_ddd, m_fax, m_email,
                                     m_sedeSim, m_sedeNao};
    for (QWidget *w : campos)
        w->setEnabled(habilita);
    m_btnEditarTelefone->setEnabled(habilita && !m_dados.telefones.isEmpty());
    m_btnExcluirTelefone->setEnabled(habilita && !m_dados.telefones.isEmpty());
    m_btnRegiao->setEnabled(habilita && regiaoHabilitada());
    m_regiao->setEnabled(habilita && regiaoHabilitada());
    // Insurers have no segmentation and no region: set while the period is edited.
    if (habilita && !m_cadastro.operadoraDePlanos()) {
        // These fixed values are written into m_dados each time editing starts, so they are saved
        // with the period.
        m_dados.submodalidade = QStringLiteral("SEM");
        m_dados.regiao = 0;
    }
    mostraRegiao();
}

// Turns Confirm on for a user change; ignored while locked or while mostra is writing values.
void TFrameCadComplemento::alterado()
{
    if (m_editando && !m_mostrando)
        btnConfirmar()->setEnabled(true);
}

void TFrameCadComplemento::escolheSegmento(int indice)
{
    // Does nothing while locked or when the combo reports no item (-1).
    if (!m_editando || indice < 0)
        return;
    m_dados.submodalidade = m_segmento->itemData(indice).toString();
    // A new segmentation may change the region: choose it again where it is asked.
    const bool habilitada = regiaoHabilitada();
    m_btnRegiao->setEnabled(habilitada);
    m_regiao->setEnabled(habilitada);
    // A segmentation that requires a region empties the optional region, so itensFaltantes reports
    // it as missing until abrirRegiao sets one. A segmentation without a region stores 0.
    if (habilitada)
        m_dados.regiao.reset();
    else
        m_dados.regiao = 0;
    mostraRegiao();
    btnConfirmar()->setEnabled(true);
}

// Stores a municipality in one address of m_dados and shows it; correspondencia picks the block. A
// Municipio whose id is not positive empties the municipality and UF boxes, although its fields
// are still copied.
void TFrameCadComplemento::escolheMunicipio(bool correspondencia, const Municipio &municipio)
{
    EnderecoCadastro &e = correspondencia ? m_dados.correspondencia : m_dados.matriz;
    e.idMunc = municipio.id;
    e.nomeMunicipio = municipio.nome;
    e.uf = municipio.uf;
    // Only the municipality: what was typed in the other boxes stays.
    const CamposEndereco &campos = correspondencia ? m_correspondencia : m_matriz;
    campos.municipio->setText(municipio.id > 0 ? municipio.nome : QString());
    campos.municipio->setCursorPosition(0);
    campos.uf->setText(municipio.id > 0 ? municipio.uf : QString());
    // Goes through alterado, so Confirm turns on only while editing.
    alterado();
}

// Opens the municipality list for one address as a modal dialog, after coleta copies the typed
// boxes into m_dados. The list starts on the address's stored UF, or on "AC" when none is stored.
// Cancelling or choosing nothing changes nothing. A choice is stored and focus moves to the CEP
// box.
void TFrameCadComplemento::abrirListaMunicipios(bool correspondencia)
{
    if (!m_editando)
        return;
    coleta();
    const CamposEndereco &campos = correspondencia ? m_correspondencia : m_matriz;
    TfrmListaMunicipio lista(contexto().db(), campos.dados->uf.isEmpty() ? QStringLiteral("AC") : campos.dados->uf, this);
    if (lista.exec() != QDialog::Accepted)
        return;
    if (const auto m = lista.escolhido()) {
        escolheMunicipio(correspondencia, *m);
        campos.cep->setFocus();
    }
}

// Runs only while editing and when regiaoHabilitada allows it. The dialog receives the period and
// the municipalities chosen so far. On acceptance, its computed region and municipality list
// replace those in m_dados.
void TFrameCadComplemento::abrirRegiao()
{
    if (!m_editando || !regiaoHabilitada())
        return;
    TfrmRegiaoAtuacao dialogo(contexto().db(), contexto().codOper(), m_dados.periodo, m_dados.municipiosAtuacao, this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    m_dados.regiao = dialogo.regiao();
    m_dados.municipiosAtuacao = dialogo.municipiosAtuacao();
    mostraRegiao();
    btnConfirmar()->setEnabled(true);
}

// Switches the fax between domestic and abroad: the label and the maximum lengths of code and
// number follow the check box. Both boxes are emptied, because a value typed for one kind need not
// fit the other's lengths.
void TFrameCadComplemento::exteriorMudou()
{
    const bool exterior = m_exterior->isChecked();
    m_lblDDD->setText(exterior ? QStringLiteral("DDI+") : QStringLiteral("DDD"));
    m_ddd->clear();
    m_fax->clear();
    // A fax follows the phones: two-digit area code, 8 or 9 digits; longer abroad.
    m_ddd->setMaxLength(exterior ? CadastroPessoas::TamanhoDdi : CadastroPessoas::TamanhoDdd);
    m_fax->setMaxLength(exterior ? CadastroPessoas::TamanhoTelefoneExterior : CadastroPessoas::TamanhoTelefoneMaximo);
    alterado();
}

// The phones are kept with the rest of the period: written by its save, dropped by
// "Cancelar" or "Não" as every other value typed here.
void TFrameCadComplemento::incluirTelefone()
{
    // Nothing happens while the period is locked.
    if (!m_editando)
        return;
    TfrmCadastroTelefone dialogo(Telefone{}, this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    // The new phone gets sequence 0 and transmission state "N" whatever the dialog returned for
    // them, and goes to the end of the list, whose last row becomes current.
    Telefone novo = dialogo.telefone();
    novo.sequencia = 0;
    novo.estadoTransmissao = QStringLiteral("N");
    m_dados.telefones << novo;
    telefonesMudaram(static_cast<int>(m_dados.telefones.size()) - 1);
}

void TFrameCadComplemento::editarTelefone()
{
    // The grid row index is the list index, because mostraTelefones builds the rows in list order.
    const int linha = m_telefones->currentRow();
    if (!m_editando || linha < 0 || linha >= m_dados.telefones.size())
        return;
    TfrmCadastroTelefone dialogo(m_dados.telefones.at(linha), this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    const Telefone editado = dialogo.telefone();
    // An unchanged phone, by Telefone equality, leaves the period unmarked and Confirm as it was.
    if (editado == m_dados.telefones.at(linha))
        return;
    m_dados.telefones[linha] = editado;
    telefonesMudaram(linha);
}

void TFrameCadComplemento::excluirTelefone()
{
    // Removes the current phone after a Sim/Não confirmation.
    const int linha = m_telefones->currentRow();
    if (!m_editando || linha < 0 || linha >= m_dados.telefones.size())
        return;
    if (MensagemDlg(QStringLiteral("Confirma exclusão do telefone?"), TipoMensagem::Confirmacao, BotaoMensagem::Sim | BotaoMensagem::Nao,
                    {}, {}, this)
        != mrSim)
        return;
    m_dados.telefones.removeAt(linha);
    // Keeps the same row selected, or the new last row. Example: removing row 2 of rows 0 to 2
    // leaves two phones and selects min(2, 1) = 1. Removing the only phone gives -1, so no row is
    // selected.
    telefonesMudaram(std::min(linha, static_cast<int>(m_dados.telefones.size()) - 1));
}

// Shared end of the three phone changes: flags telefonesAlterados, redraws the grid, restores a
// non-negative current row, enables Confirm and refreshes the change indicator.
void TFrameCadComplemento::telefonesMudaram(int linhaAtual)
{
    m_dados.telefonesAlterados = true;
    mostraTelefones();
    if (linhaAtual >= 0)
        m_telefones->setCurrentCell(linhaAtual, 0);
    btnConfirmar()->setEnabled(true);
    atualizaIndicadorAlteracoes();
}

// Copies the typed boxes into m_dados, trimmed; the CEP keeps only its digits through soDigitos.
// Municipality, region, segmentation and phones are not read here, because they go into m_dados
// when picked.
void TFrameCadComplemento::coleta()
{
    m_dados.nomeFantasia = m_nomeFantasia->text().trimmed();
    for (const CamposEndereco *c : {&m_matriz, &m_correspondencia}) {
        c->dados->logradouro = c->logradouro->text().trimmed();
        c->dados->numero = c->numero->text().trimmed();
        c->dados->complemento = c->complemento->text().trimmed();
        c->dados->bairro = c->bairro->text().trimmed();
        c->dados->cep = soDigitos(c->cep->text());
    }
    m_dados.email = m_email->text().trimmed();
    m_dados.faxExterior = m_exterior->isChecked();
    m_dados.faxCodigo = m_ddd->text().trimmed();
    m_dados.faxNumero = m_fax->text().trimmed();
}

// Validates and saves on Confirm; while locked there is nothing to check, so it returns true.
// Missing items, with the region required only when regiaoHabilitada, are shown by
// MostraAvisoPreenchimento and stop the save. A value error shows its message and moves focus to
// the box named by its field.
bool TFrameCadComplemento::CriticaDados()
{
    if (!m_editando)
        return true;
    coleta();
    if (MostraAvisoPreenchimento(CadastroComplementar::itensFaltantes(m_dados, regiaoHabilitada()), this))
        return false;
    if (const auto erro = CadastroComplementar::erroValores(m_dados)) {
        MensagemDlg(erro->mensagem, TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, this);
        // A fax error goes to the DDD box when its message mentions "DDD", otherwise to the
        // number. Any field other than the two CEPs and the fax goes to the e-mail box.
        QWidget *campo = erro->campo == CadastroComplementar::Campo::CepMatriz            ? static_cast<QWidget *>(m_matriz.cep)
                         : erro->campo == CadastroComplementar::Campo::CepCorrespondencia ? static_cast<QWidget *>(m_correspondencia.cep)
                         : erro->campo == CadastroComplementar::Campo::Fax
                             ? static_cast<QWidget *>(erro->mensagem.contains(QStringLiteral("DDD")) ? m_ddd : m_fax)
                             : static_cast<QWidget *>(m_email);
        campo->setFocus();
        return false;
    }
    m_cadastro.grava(m_dados);
    // Read by FinalizaFrame so the success message shows once.
    m_gravado = true;
    return true;
}

void TFrameCadComplemento::FinalizaFrame()
{
    // Reports a save only when CriticaDados wrote one; the flag is then cleared and the boxes
    // locked.
    if (m_gravado)
        MensagemDlg(QStringLiteral("Dados Gravados com sucesso..."), TipoMensagem::Informacao, BotaoMensagem::Ok, {}, {}, this);
    m_gravado = false;
    HabilitaPeriodoFrame(false);
}

void TFrameCadComplemento::EditaPeriodoFrame()
{
    HabilitaPeriodoFrame(true);
}

void TFrameCadComplemento::IncluiPeriodoFrame()
{
    MostraAvisoUsuario({}, this);
    // m_cadastro refuses a date that is already registered. On success, m_editarNovo makes the
    // next InicializaFrame open the new period for editing.
    if (!m_cadastro.incluiPeriodo(NovaData())) {
        MensagemDlg(QStringLiteral("Período já Cadastrado"), TipoMensagem::Cuidado, BotaoMensagem::Ok, {}, {}, this);
        return;
    }
    m_editarNovo = true;
}

void TFrameCadComplemento::CopiaPeriodoFrame()
{
    MostraAvisoUsuario({}, this);
    // The copy takes the segmentation code shown in the combo, or m_dados.submodalidade when the
    // combo has no code.
    const QString segmento = m_segmento->currentData().toString();
    if (!m_cadastro.copiaPeriodo(NovaData(), segmento.isEmpty() ? m_dados.submodalidade : segmento)) {
        MensagemDlg(QStringLiteral("Período já Cadastrado"), TipoMensagem::Cuidado, BotaoMensagem::Ok, {}, {}, this);
        return;
    }
    m_editarNovo = true;
}

void TFrameCadComplemento::AlteraPeriodoFrame()
{
}

void TFrameCadComplemento::ExcluiPeriodoFrame()
{
    // Deletes the selected period, passing along the base frame's carregadoEm().
    m_cadastro.excluiPeriodo(periodoSelecionado(), carregadoEm());
}

void TFrameCadComplemento::CancelaOperacaoFrame()
{
    // What was typed and the municipalities chosen stay unsaved.
    m_dados.municipiosAtuacao.reset();
    HabilitaPeriodoFrame(false);
}

} // namespace kelpa
