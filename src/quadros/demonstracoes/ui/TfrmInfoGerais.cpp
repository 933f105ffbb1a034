/*
 * Edits the quarter's general information: one count, either beneficiaries or employees depending
 * on the quarter, plus a free-text comment, kept in an InformacoesGerais object that
 * InicializaFrame creates for the selected quarter. mostraDados fills the boxes. Each edit runs
 * campoMudou, which rebuilds the record through dadosDigitados and enables the confirm button only
 * when the record differs from the stored one. The m_carregando flag silences campoMudou while
 * mostraDados writes the boxes, and a null m_informacoes silences it whenever no quarter is
 * loaded. habilitaCampos switches the boxes between editable and read-only.
 */
#include "TfrmInfoGerais.h"

#include "app/ServicosOperadora.h"
#include "plataforma/FormatoBR.h"
#include "app/RegrasModalidade.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelpa {

namespace {

// Reads a count typed with thousands dots, so "1.234.567" gives 1234567; an empty box, or text
// toLongLong rejects, gives no value rather than 0.
std::optional<qint64> lerInteiro(const QLineEdit *campo)
{
    QString digitos = campo->text();
    digitos.remove(u'.').remove(u' ');
    if (digitos.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 valor = digitos.toLongLong(&ok);
    return ok ? std::optional<qint64>(valor) : std::nullopt;
}

// Editable boxes on the window colour, read-only ones on the button face.
void habilita(QWidget *campo, bool editavel)
{
    // QLineEdit and QPlainTextEdit each have their own setReadOnly, so each type is cast
    // separately; any other widget only gets its colour changed.
    if (auto *linha = qobject_cast<QLineEdit *>(campo))
        linha->setReadOnly(!editavel);
    else if (auto *texto = qobject_cast<QPlainTextEdit *>(campo))
        texto->setReadOnly(!editavel);
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, editavel ? campo->style()->standardPalette().color(QPalette::Base)
                                        : campo->style()->standardPalette().color(QPalette::Button));
    campo->setPalette(p);
}

} // namespace

TfrmInfoGerais::TfrmInfoGerais(ContextoQuadro &contexto, QWidget *parent)
    : TfraQuadroLinhaTrimestre(contexto, parent)
{
    setObjectName(QStringLiteral("frmInfoGerais"));
    setTitulo(InformacoesGerais::Titulo);

    m_pnlDados = new QWidget(areaConteudo());
    m_pnlDados->setObjectName(QStringLiteral("pnlDados"));
    m_lblBeneficiarios = new QLabel(QStringLiteral("Total de Beneficiários :"), m_pnlDados);
    m_edtBeneficiarios = new QLineEdit(m_pnlDados);
    m_edtBeneficiarios->setObjectName(QStringLiteral("edtBeneficiarios"));
    m_edtBeneficiarios->setAlignment(Qt::AlignRight);
    m_edtBeneficiarios->setMaxLength(13);
    // The validator lets dots stand anywhere among the digits, since lerInteiro drops them all
    // before parsing.
    m_edtBeneficiarios->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9.]*$")), m_edtBeneficiarios));
    m_lblFuncionarios = new QLabel(QStringLiteral("Quantidade de Funcionários :"), m_pnlDados);
    m_edtFuncionarios = new QLineEdit(m_pnlDados);
    m_edtFuncionarios->setObjectName(QStringLiteral("edtFuncionarios"));
    m_edtFuncionarios->setAlignment(Qt::AlignRight);
    // Whole numbers up to 9.999.999: seven digits.
    m_edtFuncionarios->setMaxLength(9);
    m_edtFuncionarios->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]{0,7}$")), m_edtFuncionarios));
    for (QLineEdit *campo : {m_edtBeneficiarios, m_edtFuncionarios})
        campo->setFixedWidth(campo->fontMetrics().horizontalAdvance(QStringLiteral("9.999.999.999")) + 16);
    m_lblBeneficiarios->setBuddy(m_edtBeneficiarios);
    m_lblFuncionarios->setBuddy(m_edtFuncionarios);

    auto *lblSugestao = new QLabel(QStringLiteral("Sugestões / Justificativas / Comentários :"), m_pnlDados);
    m_memSugestao = new QPlainTextEdit(m_pnlDados);
    m_memSugestao->setObjectName(QStringLiteral("memSugestao"));
    m_memSugestao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memSugestao->setTabChangesFocus(true);
    lblSugestao->setBuddy(m_memSugestao);

    auto *grade = new QGridLayout(m_pnlDados);
    grade->setContentsMargins(8, 8, 8, 8);
    // A quarter shows either figure, never both: they share the first line.
    grade->addWidget(m_lblBeneficiarios, 0, 0);
    grade->addWidget(m_edtBeneficiarios, 0, 1, Qt::AlignLeft);
    grade->addWidget(m_lblFuncionarios, 0, 0);
    grade->addWidget(m_edtFuncionarios, 0, 1, Qt::AlignLeft);
    grade->addWidget(lblSugestao, 1, 0, 1, 2);
    grade->addWidget(m_memSugestao, 2, 0, 1, 2);
    grade->setColumnStretch(1, 1);
    grade->setRowStretch(2, 1);
    auto *layout = new QVBoxLayout(areaConteudo());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pnlDados);
    setPainelDados(m_pnlDados);

    // textEdited fires only on user edits, but the comment box's textChanged also fires on
    // setPlainText, which is why mostraDados raises m_carregando.
    btnConfirmar()->setEnabled(false);
    connect(m_edtBeneficiarios, &QLineEdit::textEdited, this, &TfrmInfoGerais::campoMudou);
    connect(m_edtFuncionarios, &QLineEdit::textEdited, this, &TfrmInfoGerais::campoMudou);
    connect(m_memSugestao, &QPlainTextEdit::textChanged, this, &TfrmInfoGerais::campoMudou);
}

TfrmInfoGerais::~TfrmInfoGerais() = default;

DadosGerenciais TfrmInfoGerais::dadosDigitados() const
{
    // Starts from the stored record, or an empty one when no quarter is loaded, so the hidden
    // figure keeps its stored value; isVisibleTo checks visibility relative to the panel, so the
    // result does not depend on whether the frame itself is shown.
    DadosGerenciais dados = m_informacoes ? m_informacoes->dados() : DadosGerenciais();
    // Only the figure the quarter asks for is taken from its box; the other stays as stored.
    if (m_edtBeneficiarios->isVisibleTo(m_pnlDados))
        dados.beneficiarios = lerInteiro(m_edtBeneficiarios);
    if (m_edtFuncionarios->isVisibleTo(m_pnlDados))
        dados.funcionarios = lerInteiro(m_edtFuncionarios);
    dados.comentario = m_memSugestao->toPlainText();
    return dados;
}

void TfrmInfoGerais::mostraDados(const DadosGerenciais &dados)
{
    m_carregando = true;
    // Beneficiaries go through FormatoBR::inteiro, while employees are shown as bare digits,
    // matching that box's validator, which admits no dots.
    m_edtBeneficiarios->setText(dados.beneficiarios ? FormatoBR::inteiro(*dados.beneficiarios) : QString());
    m_edtFuncionarios->setText(dados.funcionarios ? QString::number(*dados.funcionarios) : QString());
    m_memSugestao->setPlainText(dados.comentario);
    m_carregando = false;
}

void TfrmInfoGerais::campoMudou()
{
    if (m_carregando || !m_informacoes)
        return;
    DadosGerenciais digitados = dadosDigitados();
    // A comment of only blanks counts as none, so typing spaces into an empty comment leaves
    // confirmation off; the trimming applies only to this comparison.
    if (digitados.comentario.trimmed().isEmpty())
        digitados.comentario.clear();
    // Typing a value back to what was stored disables confirmation again.
    btnConfirmar()->setEnabled(!(digitados == m_informacoes->dados()));
}

void TfrmInfoGerais::InicializaFrame()
{
    TfraQuadroLinhaTrimestre::InicializaFrame();
    setModoEdicao(false);
    const QDate trimestre = periodoSelecionado();
    contexto().estado.setDtVigencia(trimestre);
    // The previous quarter's record is dropped before the availability check, so every early
    // return below leaves campoMudou inert.
    m_informacoes.reset();
    btnConfirmar()->setEnabled(false);

    // No operator is exempt from this quadro: only the registration is tested.
    static const RegraModalidade semDispensa;
    if (!verificaDisponibilidade(semDispensa, true, true))
        return;
    // An administrator never sees the beneficiaries box, and in a quarter that asks for
    // beneficiaries the employees box is hidden too, leaving only the comment.
    m_administradora = ServicosOperadora(contexto().db(), contexto().codOper()).ModalidadeOperadora() == QLatin1String("ADMIN");
    const bool comBeneficiarios = trimestre.isValid() && InformacoesGerais::comBeneficiarios(trimestre);
    m_lblBeneficiarios->setVisible(comBeneficiarios && !m_administradora);
    m_edtBeneficiarios->setVisible(comBeneficiarios && !m_administradora);
    m_lblFuncionarios->setVisible(!comBeneficiarios);
    m_edtFuncionarios->setVisible(!comBeneficiarios);
    // An invalid quarter shows empty, read-only boxes and disabled period buttons.
    if (!trimestre.isValid()) {
        mostraDados({});
        HabilitaPeriodoFrame(false);
        habilitaBotoesPeriodo(false, false);
        return;
    }

    m_informacoes = std::make_unique<InformacoesGerais>(contexto().db(), contexto().codOper(), trimestre);
    m_informacoes->carregar();
    mostraDados(m_informacoes->dados());
    abreTrimestre();
}

void TfrmInfoGerais::habilitaCampos(bool editaveis)
{
    for (QWidget *campo : {static_cast<QWidget *>(m_edtBeneficiarios), static_cast<QWidget *>(m_edtFuncionarios),
                           static_cast<QWidget *>(m_memSugestao)})
        habilita(campo, editaveis);
    if (!editaveis)
        return;
    // Focus goes to the first visible box: beneficiaries, then employees, then the comment, which
    // nothing here hides.
    if (m_edtBeneficiarios->isVisibleTo(m_pnlDados))
        m_edtBeneficiarios->setFocus();
    else if (m_edtFuncionarios->isVisibleTo(m_pnlDados))
        m_edtFuncionarios->setFocus();
    else
        m_memSugestao->setFocus();
}

} // namespace kelpa
