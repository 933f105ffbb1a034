/*
 * Frame for "Quadro 2: Dados Básicos", built on the period template. It shows the foundation date,
 * the number of employees and three rows of responsibles, and loads and saves a
 * `PeriodoDadosBasicos` through `DadosBasicos`. `InicializaFrame` decides whether the selected
 * period is available, loads it into `m_dados` and lets `mostra` fill the widgets. Edits flow back
 * into `m_dados`: names through `escolhePessoa` and `retiraResponsavel`, the typed fields through
 * `coleta` during `CriticaDados`, which also saves. The flags share the state: `m_editando` gates
 * every edit action, and `m_indisponivel` locks the frame when the quadro is unavailable.
 * `m_editarNovo` opens a just-added period for editing, and `m_gravado` triggers the success
 * message.
 */
#include "TFrameCadBasico.h"

#include "SelecaoPessoa.h"
#include "TfrmCadastroPessoa.h"
#include "TfrmListaPessoa.h"
#include "ValidadorCampo.h"

#include "quadros/cadastro/CadastroPessoas.h"

#include "app/ServicosOperadora.h"
#include "app/ui/Avisos.h"
#include "app/ui/MensagemDlg.h"
#include "plataforma/FormatoBR.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelpa {

namespace {

// This is what the masked date field's `text` returns when nothing is typed (only the separators),
// and `conferirFundacao` accepts it as "no date".
const QString kFundacaoVazia = QStringLiteral("//");

// `tipo` is 1-based: it gives index `tipo - 1` in `m_linhas` and grid row `3 + tipo`.
struct TipoResponsavel {
    int tipo;
    const char *sufixo;
    QString rotulo;
    QString dica;
};

// The `tipo` values must stay 1 to 3 and distinct. `m_linhas` holds three entries and `at` throws
// for any other value.
const TipoResponsavel kTipos[] = {
    {1, "Contabil", QStringLiteral("Contabilidade :"),
     QStringLiteral("Número do contador ou da empresa de contabilidade no Conselho Regional de Contabilidade,\n"
                    "precedido da sigla do estado emissor.")},
    {2, "Atuaria", QStringLiteral("Atuária :"),
     QStringLiteral("Número do atuário ou da empresa de atuária no Instituto Brasileiro de Atuária.")},
    {3, "Auditor", QStringLiteral("Auditoria :"),
     QStringLiteral("Número do auditor ou da empresa de auditoria na Comissão de Valores Mobiliários.")},
};

} // namespace

TFrameCadBasico::TFrameCadBasico(ContextoQuadro &contexto, QWidget *parent)
    : TfraModeloQuadroPeriodo(contexto, parent)
    , m_basicos(contexto.db(), contexto.codOper())
{
    setObjectName(QStringLiteral("FrameCadBasico"));
    setTitulo(QStringLiteral("Quadro 2: Dados Básicos"));
    setTipoPeriodo(TipoPeriodo::Intervalo);

    m_painel = new QWidget(areaConteudo());
    m_painel->setObjectName(QStringLiteral("pnlDados"));
    m_lblFundacao = new QLabel(QStringLiteral("Fundação"), m_painel);
    m_fundacao = new QLineEdit(m_painel);
    m_fundacao->setObjectName(QStringLiteral("dtFundacao"));
    m_fundacao->setInputMask(QStringLiteral("00/00/0000;_"));
    m_fundacao->setFixedWidth(100);
    m_lblFuncionarios = new QLabel(QStringLiteral("Qtd.Funcionários"), m_painel);
    m_funcionarios = new QLineEdit(m_painel);
    m_funcionarios->setObjectName(QStringLiteral("medQtdeFunc"));
    ValidadorCampo::digitos(m_funcionarios, 6);
    m_funcionarios->setFixedWidth(100);
    m_funcionarios->setAlignment(Qt::AlignRight);
    // Kept in the table, not asked on screen.
    m_patrimonio = new QLineEdit(m_painel);
    m_patrimonio->setObjectName(QStringLiteral("edtPatrimonio"));
    ValidadorCampo::valores(m_patrimonio, 15);
    m_patrimonio->setVisible(false);
    m_patrimonio->setEnabled(false);

    auto *cabecalho = new QFrame(m_painel);
    cabecalho->setFrameShape(QFrame::StyledPanel);
    cabecalho->setAutoFillBackground(true);
    QPalette p = cabecalho->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Mid));
    p.setColor(QPalette::WindowText, Qt::white);
    cabecalho->setPalette(p);
    auto *lc = new QHBoxLayout(cabecalho);
    lc->setContentsMargins(6, 2, 6, 2);
    auto *lblResponsaveis = new QLabel(QStringLiteral("Responsáveis"), cabecalho);
    auto *lblRegistro = new QLabel(QStringLiteral("Registro"), cabecalho);
    QFont negrito = lblResponsaveis->font();
    negrito.setBold(true);
    lblResponsaveis->setFont(negrito);
    lblRegistro->setFont(negrito);
    lc->addWidget(lblResponsaveis);
    lc->addStretch(1);
    lc->addWidget(lblRegistro);
    lc->addSpacing(90);

    auto *grade = new QGridLayout(m_painel);
    grade->addWidget(m_lblFundacao, 0, 0);
    grade->addWidget(m_fundacao, 0, 1);
    grade->addWidget(m_lblFuncionarios, 1, 0);
    grade->addWidget(m_funcionarios, 1, 1);
    // Row 2 stays empty, as a 12-pixel gap before the header.
    grade->setRowMinimumHeight(2, 12);
    grade->addWidget(cabecalho, 3, 0, 1, 5);
    for (const auto &t : kTipos) {
        LinhaResponsavel &l = m_linhas.at(static_cast<size_t>(t.tipo - 1));
        const QString sufixo = QLatin1String(t.sufixo);
        l.rotulo = new QLabel(t.rotulo, m_painel);
        l.nome = new QLineEdit(m_painel);
        l.nome->setObjectName(QStringLiteral("cmb") + sufixo);
        l.nome->setReadOnly(true);
        l.nome->setToolTip(QStringLiteral("Escolha a pessoa pelo botão \"...\" ou cadastre uma nova pelo botão \"+\".\n"
                                          "Delete retira o responsável."));
        // The filter routes Delete and Backspace on the read-only name field to
        // `retiraResponsavel`.
        l.nome->installEventFilter(this);
        l.btnSeleciona = new QToolButton(m_painel);
        l.btnSeleciona->setObjectName(QStringLiteral("btSeleciona_") + sufixo);
        l.btnSeleciona->setText(QStringLiteral("..."));
        l.btnSeleciona->setToolTip(QStringLiteral("Abre diálogo de seleção."));
        l.btnInclui = new QToolButton(m_painel);
        l.btnInclui->setObjectName(QStringLiteral("btIncluir_") + sufixo);
        l.btnInclui->setText(QStringLiteral("+"));
        l.btnInclui->setToolTip(QStringLiteral("Cadastra uma nova pessoa."));
        l.registro = new QLineEdit(m_painel);
        l.registro->setObjectName(QStringLiteral("edtReg_") + sufixo);
        l.registro->setToolTip(t.dica);
        ValidadorCampo::alfaNumerico(l.registro, 13);
        l.registro->setFixedWidth(130);
        // The responsible rows land on grid rows 4 to 6, below the header on row 3. Row 7 then
        // takes the spare height through `setRowStretch`.
        const int linhaGrade = 3 + t.tipo;
        grade->addWidget(l.rotulo, linhaGrade, 0);
        grade->addWidget(l.nome, linhaGrade, 1);
        grade->addWidget(l.btnSeleciona, linhaGrade, 2);
        grade->addWidget(l.btnInclui, linhaGrade, 3);
        grade->addWidget(l.registro, linhaGrade, 4);
        // A copy of `tipo` is captured so that each row's buttons act on their own row.
        const int tipo = t.tipo;
        connect(l.btnSeleciona, &QToolButton::clicked, this, [this, tipo] { SelecionaResponsaveis(tipo); });
        connect(l.btnInclui, &QToolButton::clicked, this, [this, tipo] { IncluiPessoa(tipo); });
        // Only typed registration text reports a change here. Name changes go through
        // `escolhePessoa` and `retiraResponsavel`, which enable Confirm themselves.
        connect(l.registro, &QLineEdit::textEdited, this, &TFrameCadBasico::alterado);
    }
    grade->setColumnStretch(1, 1);
    grade->setRowStretch(7, 1);
    connect(m_fundacao, &QLineEdit::textEdited, this, &TFrameCadBasico::alterado);
    connect(m_funcionarios, &QLineEdit::textEdited, this, &TFrameCadBasico::alterado);
    // The date is only checked while editing and while the frame is visible, so a hidden or locked
    // frame losing focus raises no error dialog.
    connect(m_fundacao, &QLineEdit::editingFinished, this, [this] {
        if (m_editando && isVisible())
            conferirFundacao();
    });

    auto *layout = new QVBoxLayout(areaConteudo());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_painel);
    setMinimumSize(640, 380);
    // Confirm and editing both start off. `InicializaFrame` decides whether the period is
    // editable.
    btnConfirmar()->setEnabled(false);
    HabilitaPeriodoFrame(false);
}

QList<QDate> TFrameCadBasico::PreparaQueryComboPeriodo()
{
    // Opening the quadro gives an operator its first period, in its own transaction;
    // listing the periods only reads.
    m_basicos.garantirPrimeiroPeriodo();
    return m_basicos.Periodos();
}

void TFrameCadBasico::avisa(const QString &texto)
{
    // The callback is optional. An empty text is sent with a null widget instead of the content
    // area, which is how `InicializaFrame` resets the notice.
    if (contexto().exibeAviso)
        contexto().exibeAviso(texto.isEmpty() ? nullptr : areaConteudo(), texto);
}

void TFrameCadBasico::InicializaFrame()
{
    TfraModeloQuadroPeriodo::InicializaFrame();
    const QDate periodo = periodoSelecionado();
    // Dialogs created later from `RegistroDialogos` read this date as their vigência.
    contexto().estado.setDtVigencia(periodo);
    m_gravado = false;
    m_indisponivel = false;
    avisa({});
    m_painel->setVisible(true);
    btnConfirmar()->setVisible(true);
    btnConfirmar()->setEnabled(false);

    ServicosOperadora servicos(contexto().db(), contexto().codOper());
    m_modalidade = servicos.ModalidadeOperadora();
    const QString submodalidade = servicos.SubmodalidadeOperadora();
    QString aviso;
    // An invalid period or an incomplete Quadro 1 is checked first, so its message wins over the
    // exemption notice.
    if (!periodo.isValid() || !servicos.CadastroCompleto())
        aviso = QStringLiteral("Quadro não disponível. Preencha todos os dados do\rQuadro 1: Cadastro.");
    else if (DadosBasicos::dispensada(periodo, m_modalidade, submodalidade))
        aviso = ServicosOperadora::MensagemDispensa(m_modalidade);
    if (!aviso.isEmpty()) {
        // Older periods stay reachable in the period box: they may still have to be filled.
        m_indisponivel = true;
        m_painel->setVisible(false);
        btnConfirmar()->setVisible(false);
        HabilitaPeriodoFrame(false);
        avisa(aviso);
        habilitaBotoesPeriodo(false, false);
        return;
    }

    // This runs before `carrega`, so the loaded period already reflects it for this modality.
    m_basicos.removeAtuariaAdministradora(m_modalidade);
    m_dados = m_basicos.carrega(periodo);
    mostra();
    // A period is editable when it is the most recent, or when it was just added or copied.
    // `m_editarNovo` is cleared at once, so it applies to one load only.
    const bool editar = maisRecenteSelecionado() || m_editarNovo;
    m_editarNovo = false;
    HabilitaPeriodoFrame(editar);
    habilitaBotoesPeriodo(true, !maisRecenteSelecionado());
    btnConfirmar()->setEnabled(false);
}

void TFrameCadBasico::mostra()
{
    // `alterado` ignores calls while this flag is set, so filling the fields never enables
    // Confirm.
    m_mostrando = true;
    // Foundation and employees are hidden for some periods. `coleta` then leaves their stored
    // values in `m_dados` unchanged.
    const bool fundacao = DadosBasicos::mostraFundacao(m_dados.periodo);
    m_lblFundacao->setVisible(fundacao);
    m_fundacao->setVisible(fundacao);
    m_lblFuncionarios->setVisible(fundacao);
    m_funcionarios->setVisible(fundacao);
    m_fundacao->setText(m_dados.fundacao.isValid() ? FormatoBR::data(m_dados.fundacao) : QString());
    // Absent employees show as an empty field, not as "0".
    m_funcionarios->setText(m_dados.funcionarios ? QString::number(*m_dados.funcionarios) : QString());
    m_patrimonio->setText(FormatoBR::valor(m_dados.capitalProprio));
    const bool atuaria = DadosBasicos::mostraAtuaria(m_dados.periodo, m_modalidade);
    for (int tipo = 1; tipo <= 3; ++tipo) {
        const LinhaResponsavel &l = linha(tipo);
        const ResponsavelBasico &r = m_dados.responsavel(tipo);
        l.nome->setText(r.preenchido() ? r.nome : QString());
        l.registro->setText(r.registro);
        // Only row 2, actuarial, can be hidden, and only when `mostraAtuaria` says so; rows 1 and
        // 3 are always shown.
        const bool visivel = tipo != 2 || atuaria;
        for (QWidget *w : {static_cast<QWidget *>(l.rotulo), static_cast<QWidget *>(l.nome), static_cast<QWidget *>(l.btnSeleciona),
                           static_cast<QWidget *>(l.btnInclui), static_cast<QWidget *>(l.registro)})
            w->setVisible(visivel);
    }
    m_mostrando = false;
}

void TFrameCadBasico::HabilitaPeriodoFrame(bool habilita)
{
    // An unavailable quadro stays locked even when editing is requested.
    m_editando = habilita && !m_indisponivel;
    m_fundacao->setEnabled(m_editando);
    m_funcionarios->setEnabled(m_editando);
    for (int tipo = 1; tipo <= 3; ++tipo) {
        const LinhaResponsavel &l = linha(tipo);
        l.nome->setEnabled(m_editando);
        l.btnSeleciona->setEnabled(m_editando);
        l.registro->setEnabled(m_editando);
        // A new person is for an empty row only.
        l.btnInclui->setEnabled(m_editando && !m_dados.responsavel(tipo).preenchido());
    }
}

void TFrameCadBasico::alterado()
{
    // This only ever enables Confirm; it is disabled again by `InicializaFrame`.
    if (m_editando && !m_mostrando)
        btnConfirmar()->setEnabled(true);
}

void TFrameCadBasico::escolhePessoa(int tipo, int idPsoa)
{
    // An unknown number changes nothing: no row, no button and no Confirm state.
    const auto pessoa = CadastroPessoas(contexto().db(), contexto().codOper()).pessoa(idPsoa);
    if (!pessoa)
        return;
    ResponsavelBasico &r = m_dados.responsavel(tipo);
    r.idPsoa = pessoa->idPsoa;
    r.nome = pessoa->nome;
    const LinhaResponsavel &l = linha(tipo);
    l.nome->setText(r.nome);
    l.btnInclui->setEnabled(false);
    // Focus moves to the registration field, where the user types next.
    l.registro->setFocus();
    btnConfirmar()->setEnabled(true);
}

void TFrameCadBasico::SelecionaResponsaveis(int tipo)
{
    if (!m_editando)
        return;
    // This list has no empty check, unlike `SelecaoPessoa::Escolhe`: with no persons the empty
    // dialog opens anyway.
    TfrmListaPessoa lista(contexto().db(), contexto().codOper(), CadastroPessoas::FiltroTipo::Ambas, false, false, this);
    if (lista.exec() != QDialog::Accepted)
        return;
    if (const auto escolhida = lista.escolhida())
        escolhePessoa(tipo, escolhida->idPsoa);
}

void TFrameCadBasico::IncluiPessoa(int tipo)
{
    // A filled row is refused, matching the disabled "+" button.
    if (!m_editando || m_dados.responsavel(tipo).preenchido())
        return;
    if (const auto nova = SelecaoPessoa::Cria(this, contexto().db(), contexto().codOper(), TfrmCadastroPessoa::Responsaveis))
        escolhePessoa(tipo, *nova);
}

void TFrameCadBasico::retiraResponsavel(int tipo)
{
    if (!m_editando)
        return;
    ResponsavelBasico &r = m_dados.responsavel(tipo);
    const LinhaResponsavel &l = linha(tipo);
    // This check comes before the empty-row test. On refusal the shown name and the focus are
    // restored and `m_dados` is left as it was.
    if (!DadosBasicos::podeRetirar(r)) {
        MensagemDlg(QStringLiteral("Responsável já transmitido!\rExclusão Cancelada"), TipoMensagem::Cuidado, BotaoMensagem::Ok, {}, {}, this);
        l.nome->setText(r.nome);
        l.nome->setFocus();
        return;
    }
    if (!r.preenchido())
        return;
    // -1 is the number used for "no person" in this row.
    r.idPsoa = -1;
    r.nome.clear();
    r.registro.clear();
    l.nome->clear();
    l.registro->clear();
    // An emptied row allows "+" again and counts as a change.
    l.btnInclui->setEnabled(true);
    btnConfirmar()->setEnabled(true);
}

bool TFrameCadBasico::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        // A `KeyPress` event is always a `QKeyEvent`, which makes this cast sound.
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        for (int tipo = 1; tipo <= 3; ++tipo) {
            if (objeto != linha(tipo).nome)
                continue;
            if (tecla == Qt::Key_Delete || tecla == Qt::Key_Backspace) {
                retiraResponsavel(tipo);
                // The key is consumed only on a name field; every other key and object goes to the
                // base filter.
                return true;
            }
        }
    }
    return TfraModeloQuadroPeriodo::eventFilter(objeto, evento);
}

bool TFrameCadBasico::conferirFundacao()
{
    const QString texto = m_fundacao->text();
    // Apart from the empty mask, a date must parse; a partial entry such as "12//" fails.
    if (texto == kFundacaoVazia || FormatoBR::lerData(texto))
        return true;
    MensagemDlg(QStringLiteral("Digite uma data válida para a fundação"), TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, this);
    // The focus change is deferred to the event loop so that it runs after the focus change that
    // triggered `editingFinished`, which would otherwise take the cursor away again.
    QTimer::singleShot(0, m_fundacao, [campo = m_fundacao] { campo->setFocus(); });
    return false;
}

bool TFrameCadBasico::coleta()
{
    if (DadosBasicos::mostraFundacao(m_dados.periodo)) {
        if (!conferirFundacao())
            return false;
        // The empty mask "//" does not parse, so it is stored as an invalid `QDate`.
        m_dados.fundacao = FormatoBR::lerData(m_fundacao->text()).value_or(QDate());
        const QString funcionarios = m_funcionarios->text().trimmed();
        // An empty field becomes nullopt rather than 0.
        m_dados.funcionarios = funcionarios.isEmpty() ? std::nullopt : std::optional<qint64>(funcionarios.toLongLong());
    }
    for (int tipo = 1; tipo <= 3; ++tipo)
        m_dados.responsavel(tipo).registro = linha(tipo).registro->text().trimmed();
    return true;
}

bool TFrameCadBasico::CriticaDados()
{
    // When not editing, or when unavailable, this returns true without saving, so the caller is
    // not blocked.
    if (!m_editando || m_indisponivel)
        return true;
    if (!coleta())
        return false;
    // A true return from `MostraAvisoPreenchimento` means items are missing, so nothing is saved.
    if (MostraAvisoPreenchimento(DadosBasicos::itensFaltantes(m_dados), this))
        return false;
    m_basicos.grava(m_dados);
    m_gravado = true;
    return true;
}

void TFrameCadBasico::FinalizaFrame()
{
    // The message is shown only when `CriticaDados` saved and the panel was visible, and the flag
    // is cleared each time.
    if (m_gravado && m_painel->isVisible())
        MensagemDlg(QStringLiteral("Dados Gravados com sucesso..."), TipoMensagem::Informacao, BotaoMensagem::Ok, {}, {}, this);
    m_gravado = false;
    HabilitaPeriodoFrame(false);
}

void TFrameCadBasico::EditaPeriodoFrame()
{
    HabilitaPeriodoFrame(true);
}

void TFrameCadBasico::IncluiPeriodoFrame()
{
    // A false result means that date already exists.
    if (!m_basicos.incluiPeriodo(NovaData())) {
        MensagemDlg(QStringLiteral("Período já Cadastrado"), TipoMensagem::Cuidado, BotaoMensagem::Ok, {}, {}, this);
        return;
    }
    // The next `InicializaFrame` opens the new period for editing.
    m_editarNovo = true;
}

void TFrameCadBasico::CopiaPeriodoFrame()
{
    if (!m_basicos.copiaPeriodo(NovaData())) {
        MensagemDlg(QStringLiteral("Período já Cadastrado"), TipoMensagem::Cuidado, BotaoMensagem::Ok, {}, {}, this);
        return;
    }
    m_editarNovo = true;
}

void TFrameCadBasico::AlteraPeriodoFrame()
{
}

void TFrameCadBasico::ExcluiPeriodoFrame()
{
    // A refused deletion keeps the period and only reports it.
    if (!m_basicos.excluiPeriodo(periodoSelecionado(), carregadoEm()))
        MensagemDlg(QStringLiteral("O período tem dados já transmitidos e não foi excluído."), TipoMensagem::Cuidado, BotaoMensagem::Ok, {}, {},
                    this);
}

void TFrameCadBasico::CancelaOperacaoFrame()
{
    // Only the name fields are cleared; `m_dados` keeps the values loaded for the period.
    for (int tipo = 1; tipo <= 3; ++tipo)
        linha(tipo).nome->clear();
    HabilitaPeriodoFrame(false);
}

} // namespace kelpa
