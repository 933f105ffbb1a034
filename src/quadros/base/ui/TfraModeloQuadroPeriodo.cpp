/*
 * Implements the frame shared by period-based quadros. It holds a title bar with a change mark, a
 * period box with buttons to add a period, delete the newest one or edit the selected one, the
 * quadro's content area, and Confirmar, Cancelar and Imprimir. The methods ending in Frame and
 * starting with Critica do the quadro's own loading, checking and saving; this class decides when
 * and in what order they run. Every run goes through executarProtegido, so an error becomes a
 * message and a save conflict becomes an offer to reload. m_datas holds period starts newest
 * first, parallel to the combo entries. m_indiceAnterior is the period actually shown, so a switch
 * can be undone until its changes are settled.
 */
#include "TfraModeloQuadroPeriodo.h"

#include "app/ui/ConflitoGravacao.h"
#include "TfrmIncluiPeriodo.h"

#include "app/banco/ErroBanco.h"
#include "plataforma/Erro.h"
#include "app/ui/FiltroTeclasNavegacao.h"
#include "app/ui/MensagemDlg.h"
#include "plataforma/FormatoBR.h"
#include "relatorios/RegistroRelatorios.h"
#include "relatorios/ui/VisualizadorRelatorio.h"

#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QAbstractItemView>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace kelpa {

// The label is 30 pixels high, with white bold text on the palette's dark colour.
TfraModeloQuadroGeral::TfraModeloQuadroGeral(QWidget *parent)
    : QWidget(parent)
{
    m_pnlTituloQuadro = new QLabel(this);
    m_pnlTituloQuadro->setObjectName(QStringLiteral("pnlTituloQuadro"));
    m_pnlTituloQuadro->setFixedHeight(30);
    m_pnlTituloQuadro->setAlignment(Qt::AlignCenter);
    m_pnlTituloQuadro->setAutoFillBackground(true);
    QPalette p = m_pnlTituloQuadro->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Dark));
    p.setColor(QPalette::WindowText, Qt::white);
    m_pnlTituloQuadro->setPalette(p);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(16);
    f.setBold(true);
    m_pnlTituloQuadro->setFont(f);
}

void TfraModeloQuadroGeral::setTitulo(const QString &titulo)
{
    m_titulo = titulo;
    m_pnlTituloQuadro->setText(tituloExibido());
    tituloDefinido();
}

void TfraModeloQuadroGeral::setMarcaAlteracoes(bool marca)
{
    // This returns early, so the label text is rewritten only when the mark really changes.
    if (marca == m_marcaAlteracoes)
        return;
    m_marcaAlteracoes = marca;
    m_pnlTituloQuadro->setText(tituloExibido());
}

QString TfraModeloQuadroGeral::tituloExibido() const
{
    // The star is added only to a non-empty title: "Quadro 3" with pending changes shows "Quadro 3
    // *".
    return m_marcaAlteracoes && !m_titulo.isEmpty() ? m_titulo + QStringLiteral(" *") : m_titulo;
}

TfraModeloQuadroPeriodo::TfraModeloQuadroPeriodo(ContextoQuadro &contexto, QWidget *parent)
    : TfraModeloQuadroGeral(parent)
    , m_contexto(contexto)
{
    // At this point the group takes the title of m_tipoPeriodo's initial value; setTipoPeriodo
    // retitles it later.
    m_gbxPeriodo = new QGroupBox(Periodos::TituloGrupo(m_tipoPeriodo), this);
    m_gbxPeriodo->setObjectName(QStringLiteral("gbxPeriodo"));

    m_painelPeriodo = new QWidget(m_gbxPeriodo);
    m_cbxPeriodo = new QComboBox(m_painelPeriodo);
    m_cbxPeriodo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_cbxPeriodo->setObjectName(QStringLiteral("cbxPeriodo"));
    m_cbxPeriodo->setToolTip(QStringLiteral("No primeiro envio, informe a data de preenchimento do documento;\n"
                                            "depois, sempre que os dados do quadro mudarem, a data da alteração efetiva."));
    auto botaoPeriodo = [this](const char *nome, QStyle::StandardPixmap icone, const QString &dica) {
        auto *b = new QToolButton(m_painelPeriodo);
        b->setObjectName(QLatin1String(nome));
        b->setIcon(style()->standardIcon(icone));
        b->setToolTip(dica);
        b->setFixedSize(24, 24);
        return b;
    };
    m_btnIncluiPeriodo = botaoPeriodo("btnIncluiPeriodo", QStyle::SP_FileDialogNewFolder, QStringLiteral("Inclui período para o quadro."));
    m_btnExcluiPeriodo = botaoPeriodo("btnExcluiPeriodo", QStyle::SP_TrashIcon, QStringLiteral("Exclui último período"));
    m_btnEditaPeriodo = botaoPeriodo("btnEditaPeriodo", QStyle::SP_FileDialogContentsView, QStringLiteral("Edita quadro no período selecionado."));
    // Delete and edit stay disabled until habilitaBotoesPeriodo is called once periods are loaded.
    m_btnExcluiPeriodo->setEnabled(false);
    m_btnEditaPeriodo->setEnabled(false);
    auto *linhaPeriodo = new QHBoxLayout(m_painelPeriodo);
    linhaPeriodo->setContentsMargins(0, 0, 0, 0);
    linhaPeriodo->addWidget(m_cbxPeriodo);
    linhaPeriodo->addSpacing(8);
    linhaPeriodo->addWidget(m_btnIncluiPeriodo);
    linhaPeriodo->addWidget(m_btnExcluiPeriodo);
    linhaPeriodo->addWidget(m_btnEditaPeriodo);
    linhaPeriodo->addStretch(1);

    m_conteudo = new QWidget(m_gbxPeriodo);
    m_conteudo->setObjectName(QStringLiteral("pnlConteudo"));
    auto *grupo = new QVBoxLayout(m_gbxPeriodo);
    grupo->addWidget(m_painelPeriodo);
    grupo->addWidget(m_conteudo, 1);

    m_pnlBotoes = new QWidget(this);
    m_pnlBotoes->setObjectName(QStringLiteral("pnlBotoes"));
    // It takes the focus to end an edit before a question, but is no stop for Tab.
    m_pnlBotoes->setFocusPolicy(Qt::ClickFocus);
    m_btnConfirmar = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("Confirmar"), m_pnlBotoes);
    m_btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    m_btnConfirmar->setToolTip(QStringLiteral("Valida e grava entrada de dados."));
    m_btnDesfaz = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Cancelar"), m_pnlBotoes);
    m_btnDesfaz->setObjectName(QStringLiteral("btnDesfaz"));
    m_btnDesfaz->setToolTip(QStringLiteral("Cancela operações no quadro."));
    m_btnImprimir = new QPushButton(QIcon::fromTheme(QStringLiteral("document-print")), QStringLiteral("Imprimir"), m_pnlBotoes);
    m_btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    m_btnImprimir->setToolTip(QStringLiteral("Exibe o relatório do quadro no período selecionado."));
    m_btnImprimir->setVisible(false);
    // With autoDefault off, none of these buttons becomes the default when the frame sits in a
    // dialog, so Enter in a field does not press Confirmar.
    m_btnConfirmar->setAutoDefault(false);
    m_btnDesfaz->setAutoDefault(false);
    m_btnImprimir->setAutoDefault(false);
    auto *botoes = new QHBoxLayout(m_pnlBotoes);
    botoes->setContentsMargins(8, 4, 8, 4);
    botoes->addWidget(m_btnImprimir);
    botoes->addStretch(1);
    botoes->addWidget(m_btnConfirmar);
    botoes->addWidget(m_btnDesfaz);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_pnlTituloQuadro);
    layout->addWidget(m_gbxPeriodo, 1);
    layout->addWidget(m_pnlBotoes);

    connect(m_btnIncluiPeriodo, &QToolButton::clicked, this, &TfraModeloQuadroPeriodo::btnIncluiPeriodoClick);
    connect(m_btnExcluiPeriodo, &QToolButton::clicked, this, &TfraModeloQuadroPeriodo::btnExcluiPeriodoClick);
    connect(m_btnEditaPeriodo, &QToolButton::clicked, this, &TfraModeloQuadroPeriodo::btnEditaPeriodoClick);
    connect(m_btnConfirmar, &QPushButton::clicked, this, &TfraModeloQuadroPeriodo::btnConfirmarClick);
    connect(m_btnDesfaz, &QPushButton::clicked, this, &TfraModeloQuadroPeriodo::btnDesfazClick);
    connect(m_btnImprimir, &QPushButton::clicked, this, &TfraModeloQuadroPeriodo::btnImprimirClick);
    // activated fires only on a user choice. The setCurrentIndex calls made in this class
    // therefore never re-enter cbxPeriodoActivated by themselves.
    connect(m_cbxPeriodo, &QComboBox::activated, this, &TfraModeloQuadroPeriodo::cbxPeriodoActivated);
    posicionarBotoes();
}

void TfraModeloQuadroPeriodo::setTipoPeriodo(TipoPeriodo tipo)
{
    m_tipoPeriodo = tipo;
    m_gbxPeriodo->setTitle(Periodos::TituloGrupo(tipo));
    posicionarBotoes();
}

void TfraModeloQuadroPeriodo::ocultaPeriodos()
{
    m_painelPeriodo->setVisible(false);
    m_gbxPeriodo->setTitle(QString());
}

void TfraModeloQuadroPeriodo::posicionarBotoes()
{
    // The box is at least as wide as the mode asks and always wide enough for its
    // longest text ("de 01/07/2006 até 31/12/2006", "15 de setembro de 2007", "4º Trimestre de 2006").
    m_cbxPeriodo->setMinimumWidth(Periodos::LarguraCaixa(m_tipoPeriodo));
    // Widths are given in characters: 28 for Intervalo, 24 for Dia, 20 otherwise. "de 01/07/2006
    // até 31/12/2006" is exactly 28 characters and "4º Trimestre de 2006" is 20.
    const int caracteres = m_tipoPeriodo == TipoPeriodo::Intervalo ? 28 : m_tipoPeriodo == TipoPeriodo::Dia ? 24 : 20;
    m_cbxPeriodo->setMinimumContentsLength(caracteres);
}

bool TfraModeloQuadroPeriodo::executarProtegido(const std::function<void()> &operacao)
{
    std::optional<ErroConflito> conflito;
    // ErroConflito is caught inside the operation, so the global handler never reports it. Any
    // other error is handled there, and its result is returned.
    const bool executada = kelpa::executarProtegido(
        [&] {
            try {
                operacao();
            } catch (const ErroConflito &e) {
                conflito = e;
            }
        },
        this);
    if (!conflito)
        return executada;
    // The reload offer runs after the global handler has returned, outside its error handling. The
    // operation then counts as failed.
    recarregaAposConflito(*conflito);
    return false;
}

void TfraModeloQuadroPeriodo::recarregaAposConflito(const Erro &erro)
{
    // If the user declines, the quadro keeps showing what was typed.
    if (!PerguntaRecarregarAposConflito(erro, this))
        return;
    kelpa::executarProtegido(
        [this] {
            // Reloading the period in the usual order means the versions remembered now match what
            // another station saved.
            AlteraPeriodoFrame();
            carregaFrame();
        },
        this);
    atualizaIndicadorAlteracoes();
}

bool TfraModeloQuadroPeriodo::confirmacaoDisponivel() const
{
    return m_btnConfirmar->isEnabled() && !m_btnConfirmar->isHidden();
}

QDate TfraModeloQuadroPeriodo::periodoSelecionado() const
{
    const int i = indiceSelecionado();
    // An index of -1, or one past the list, gives an invalid date.
    return i >= 0 && i < m_datas.size() ? m_datas.at(i) : QDate();
}

int TfraModeloQuadroPeriodo::indiceSelecionado() const
{
    return m_cbxPeriodo->currentIndex();
}

void TfraModeloQuadroPeriodo::CarregaPeriodos(const QDate &manter)
{
    m_datas = PreparaQueryComboPeriodo();
    m_cbxPeriodo->clear();
    QDate anterior;
    // The list is newest first, so each entry ends the day before the newer start that came before
    // it. For starts 01/07/2006 and 01/01/2006, the first entry has no end and the second ends
    // 30/06/2006.
    for (const QDate &inicio : std::as_const(m_datas)) {
        m_cbxPeriodo->addItem(Periodos::TextoPeriodo(m_tipoPeriodo, anterior, inicio));
        anterior = inicio.addDays(-1);
    }
    // manter stays selected if it is still listed. Otherwise the newest period (index 0) is
    // selected, or -1 when the list is empty.
    const int manterIndice = manter.isValid() ? static_cast<int>(m_datas.indexOf(manter)) : -1;
    m_cbxPeriodo->setCurrentIndex(manterIndice >= 0 ? manterIndice : (m_datas.isEmpty() ? -1 : 0));
    // Syncing this keeps the next activation from comparing against a stale index.
    m_indiceAnterior = m_cbxPeriodo->currentIndex();
    m_contexto.estado.setPeriodoSelecionado(m_cbxPeriodo->currentText());
    atualizaImpressao();
}

void TfraModeloQuadroPeriodo::Inicia()
{
    // Loading errors are reported here. The key filter and the change watch are installed even
    // when loading failed.
    executarProtegido([this] {
        CarregaPeriodos();
        carregaFrame();
    });
    FiltroTeclasNavegacao::instalar(this);
    vigiaAlteracoes();
    atualizaIndicadorAlteracoes();
}

void TfraModeloQuadroPeriodo::vigiaAlteracoes()
{
    // Whatever a quadro is made of, a value changes after a key, a click or an
    // accepted cell: the mark is looked at again then, never polled.
    const auto filhos = findChildren<QWidget *>();
    // Removing the filter before installing it means a second call, made after new widgets appear,
    // does not leave a widget filtered twice.
    for (QWidget *w : filhos) {
        w->removeEventFilter(this);
        w->installEventFilter(this);
    }
    const auto grades = findChildren<QAbstractItemView *>();
    // UniqueConnection does the same for models that are already connected.
    for (QAbstractItemView *grade : grades)
        if (grade->model())
            connect(grade->model(), &QAbstractItemModel::dataChanged, this, &TfraModeloQuadroPeriodo::agendaIndicador,
                    Qt::UniqueConnection);
}

bool TfraModeloQuadroPeriodo::eventFilter(QObject *objeto, QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        agendaIndicador();
        break;
    case QEvent::EnabledChange:
        // An enabled change is watched only on Confirmar, since a quadro may toggle it as its data
        // changes.
        if (objeto == m_btnConfirmar)
            agendaIndicador();
        break;
    default:
        break;
    }
    // No event is ever consumed here; every event goes on to its target.
    return TfraModeloQuadroGeral::eventFilter(objeto, evento);
}

void TfraModeloQuadroPeriodo::agendaIndicador()
{
    // Once per burst of events, after the quadro has taken the value.
    if (m_indicadorAgendado)
        return;
    m_indicadorAgendado = true;
    // The zero-delay timer runs after the current event is handled, so the widget has taken the
    // value. The flag collapses a burst of events into one check.
    QTimer::singleShot(0, this, [this] {
        m_indicadorAgendado = false;
        atualizaIndicadorAlteracoes();
    });
}

void TfraModeloQuadroPeriodo::showEvent(QShowEvent *evento)
{
    // Imprimir stands left of Confirmar and Cancelar in the bottom row.
    if (!m_tabulacaoArrumada) {
        // This runs on first show, once the quadro has built its content widgets; the flag keeps
        // later shows from redoing it.
        botoesAoFimDaTabulacao(m_conteudo, {m_btnImprimir, m_btnConfirmar, m_btnDesfaz});
        m_tabulacaoArrumada = true;
    }
    QWidget::showEvent(evento);
}

void TfraModeloQuadroPeriodo::atualizaIndicadorAlteracoes()
{
    const bool pendentes = temAlteracoes();
    // alteracoesMudaram is emitted only when the pending state flips, not on every check.
    if (pendentes == marcaAlteracoes())
        return;
    setMarcaAlteracoes(pendentes);
    emit alteracoesMudaram(pendentes);
}

TfraModeloQuadroPeriodo::RespostaAlteracoes TfraModeloQuadroPeriodo::perguntaAlteracoes()
{
    // A cell still being edited gives up its text to the quadro when it loses the focus.
    if (QWidget *foco = focusWidget(); foco && foco != m_pnlBotoes)
        m_pnlBotoes->setFocus();
    if (!temAlteracoes())
        return RespostaAlteracoes::SemAlteracoes;
    // Cancelar, or closing the box without an answer, falls through to Voltar.
    const int resposta = MensagemDlg(QStringLiteral("Deseja gravar as alterações?"), TipoMensagem::Confirmacao,
                                     BotaoMensagem::Sim | BotaoMensagem::Nao | BotaoMensagem::Cancelar, {}, {}, this);
    switch (resposta) {
    case mrSim:
        return RespostaAlteracoes::Gravar;
    case mrNao:
        return RespostaAlteracoes::Descartar;
    default:
        return RespostaAlteracoes::Voltar;
    }
}

bool TfraModeloQuadroPeriodo::gravaAlteracoes()
{
    bool passou = false;
    // CriticaAmbos runs only when CriticaDados passes. passou stays false if either check throws.
    executarProtegido([this, &passou] { passou = CriticaDados() && CriticaAmbos(); });
    // executarProtegido returns false when FinalizaFrame throws or conflicts, so a failed save
    // stops here.
    if (!passou || !executarProtegido([this] { FinalizaFrame(); }))
        return false;
    // The period shows again as stored: what was confirmed is the new starting point,
    // and nothing is left to undo.
    executarProtegido([this] { carregaFrame(); });
    atualizaIndicadorAlteracoes();
    return true;
}

// The return value tells whether the caller may leave the period. resolvido is true only when
// changes were saved or dropped here, so the caller must not cancel again.
bool TfraModeloQuadroPeriodo::liberaPeriodoAtual(bool &resolvido)
{
    resolvido = false;
    switch (perguntaAlteracoes()) {
    case RespostaAlteracoes::Voltar:
        return false;
    case RespostaAlteracoes::Gravar:
        resolvido = gravaAlteracoes();
        // A failed save returns false, so the caller stays on the period with the typed values.
        return resolvido;
    case RespostaAlteracoes::Descartar:
        // Exactly what "Cancelar" drops.
        executarProtegido([this] {
            CancelaOperacaoFrame();
            carregaFrame();
        });
        atualizaIndicadorAlteracoes();
        resolvido = true;
        return true;
    case RespostaAlteracoes::SemAlteracoes:
        return true;
    }
    // This is reached only for a value outside the enum.
    return false;
}

void TfraModeloQuadroPeriodo::solicitaFechamento()
{
    switch (perguntaAlteracoes()) {
    case RespostaAlteracoes::Gravar:
        // Closes only when the checks and the save pass.
        btnConfirmarClick();
        return;
    case RespostaAlteracoes::Descartar:
    case RespostaAlteracoes::SemAlteracoes:
        // Both discarding and having no changes go through Cancelar, whose CriticaCancelar may
        // still refuse to close.
        btnDesfazClick();
        return;
    case RespostaAlteracoes::Voltar:
        return;
    }
}

bool TfraModeloQuadroPeriodo::abrePeriodo(const QDate &dia)
{
    if (!dia.isValid())
        return false;
    // Newest first: the period holding the date is the first that starts on or before it.
    for (int i = 0; i < m_datas.size(); ++i) {
        // For starts 01/07/2006 and 01/01/2006, the day 15/03/2006 selects index 1. A day before
        // the oldest start returns false.
        if (m_datas.at(i) <= dia) {
            m_cbxPeriodo->setCurrentIndex(i);
            // setCurrentIndex does not emit activated, so the handler is called directly. It puts
            // the old index back until the current period is settled.
            cbxPeriodoActivated(i);
            return true;
        }
    }
    return false;
}

void TfraModeloQuadroPeriodo::carregaFrame()
{
    // Before the reading: a save of another station during it counts as after it.
    m_carregadoEm = QDateTime::currentDateTime();
    InicializaFrame();
}

void TfraModeloQuadroPeriodo::InicializaFrame()
{
    // Cancelar is hidden whenever m_ocultaCancelar is set.
    m_btnDesfaz->setVisible(!m_ocultaCancelar);
}

void TfraModeloQuadroPeriodo::habilitaBotoesPeriodo(bool podeExcluir, bool podeEditar)
{
    // Delete needs the newest period selected and at least two periods, so the only remaining
    // period cannot be deleted.
    m_btnExcluiPeriodo->setEnabled(podeExcluir && maisRecenteSelecionado() && m_datas.size() > 1);
    m_btnEditaPeriodo->setEnabled(podeEditar && !m_datas.isEmpty());
}

bool TfraModeloQuadroPeriodo::selecionaPeriodo(const QDate &inicio)
{
    // Only an exact start date matches here. Unlike abrePeriodo, a day inside a period returns
    // false.
    const int indice = static_cast<int>(m_datas.indexOf(inicio));
    if (indice < 0)
        return false;
    m_cbxPeriodo->setCurrentIndex(indice);
    cbxPeriodoActivated(indice);
    return true;
}

void TfraModeloQuadroPeriodo::cbxPeriodoActivated(int indice)
{
    if (indice == m_indiceAnterior)
        return;
    // The quadro still shows the period being left: its values are settled first.
    m_cbxPeriodo->setCurrentIndex(m_indiceAnterior);
    bool resolvido = false;
    // If the user goes back or the save fails, the combo stays on the period it showed before.
    if (!liberaPeriodoAtual(resolvido))
        return;
    m_cbxPeriodo->setCurrentIndex(indice);
    m_indiceAnterior = indice;
    atualizaImpressao();
    m_pnlBotoes->setFocus();
    executarProtegido([this, resolvido] {
        // A period confirmed or dropped just now has nothing left to undo.
        if (!resolvido)
            CancelaOperacaoFrame();
        // The shared state gets the new period's text before the hooks load that period.
        m_contexto.estado.setPeriodoSelecionado(m_cbxPeriodo->currentText());
        AlteraPeriodoFrame();
        carregaFrame();
    });
    atualizaIndicadorAlteracoes();
}

void TfraModeloQuadroPeriodo::btnIncluiPeriodoClick()
{
    // A new period takes the place of the one shown: its values are settled first.
    bool resolvido = false;
    if (!liberaPeriodoAtual(resolvido))
        return;
    QDate novaData;
    bool copiar = false;
    if (m_tipoPeriodo == TipoPeriodo::Trimestre) {
        // The next quarter follows the newest start. An invalid date means there is no quarter to
        // add.
        novaData = Periodos::TrimestreSeguinte(m_contexto.db(), m_contexto.codOper(), m_datas.isEmpty() ? QDate() : m_datas.first());
        if (!novaData.isValid()) {
            MensagemDlg(QStringLiteral("Não há trimestre a incluir: preencha primeiro o Quadro 1: Cadastro."), TipoMensagem::Cuidado,
                        BotaoMensagem::Ok, {}, {}, this);
            return;
        }
        if (!Confirma(QStringLiteral("Incluir %1 ?").arg(Periodos::TextoTrimestre(novaData)), this))
            return;
    } else {
        const auto inclusao = TfrmIncluiPeriodo::ExecutaInclusao(m_contexto, m_tipoPeriodo, this);
        if (!inclusao.confirmado)
            return;
        novaData = inclusao.data;
        copiar = inclusao.copiar;
    }
    // The date is kept in a member so the reload inside the lambda selects the new period.
    m_novaData = novaData;
    executarProtegido([this, copiar] {
        if (copiar)
            CopiaPeriodoFrame();
        else
            IncluiPeriodoFrame();
        CarregaPeriodos(m_novaData);
        carregaFrame();
    });
    // The new period may have built new widgets, and these are watched too.
    vigiaAlteracoes();
    atualizaIndicadorAlteracoes();
}

void TfraModeloQuadroPeriodo::btnExcluiPeriodoClick()
{
    // Only the newest period can go, whatever a quadro's own button rule says.
    if (!maisRecenteSelecionado() || m_datas.isEmpty())
        return;
    if (!Confirma(QStringLiteral("Deseja excluir o último período de dados do quadro?\rTODOS OS DADOS SERÃO EXCLUÍDOS!"), this))
        return;
    executarProtegido([this] { ExcluiPeriodoFrame(); });
    // Inicia reloads the list and the frame whether or not the deletion succeeded, then selects
    // the newest period.
    Inicia();
}

void TfraModeloQuadroPeriodo::btnEditaPeriodoClick()
{
    if (!Confirma(QStringLiteral("Deseja alterar os dados do quadro ?"), this))
        return;
    // Editing only runs EditaPeriodoFrame: no reload and no change check follow.
    executarProtegido([this] { EditaPeriodoFrame(); });
}

void TfraModeloQuadroPeriodo::btnConfirmarClick()
{
    bool passou = false;
    executarProtegido([this, &passou] { passou = CriticaDados() && CriticaAmbos(); });
    if (!passou)
        return;
    // A save that failed keeps the quadro open with what was typed: closing as accepted
    // would tell the user the values were written.
    if (!executarProtegido([this] { FinalizaFrame(); }))
        return;
    emit concluido(QDialog::Accepted);
}

bool TfraModeloQuadroPeriodo::Salva()
{
    bool passou = false;
    executarProtegido([this, &passou] { passou = CriticaDados(); });
    // Unlike Confirmar, this skips CriticaAmbos and emits nothing. It saves without closing and
    // reports whether the checks and the save passed.
    return passou && executarProtegido([this] { FinalizaFrame(); });
}

void TfraModeloQuadroPeriodo::btnDesfazClick()
{
    bool passou = false;
    // CriticaCancelar may refuse, which keeps the quadro open.
    executarProtegido([this, &passou] { passou = CriticaCancelar() && CriticaAmbos(); });
    if (!passou)
        return;
    executarProtegido([this] {
        CancelaOperacaoFrame();
        carregaFrame();
    });
    atualizaIndicadorAlteracoes();
    // Rejected is emitted even when the reload threw, since its result is not checked.
    emit concluido(QDialog::Rejected);
}

void TfraModeloQuadroPeriodo::setChaveImpressao(const QString &chave)
{
    m_chaveImpressao = chave;
    atualizaImpressao();
}

QString TfraModeloQuadroPeriodo::chaveImpressao() const
{
    const FormaImpressao *forma =
        RegistroRelatorios::localizar(m_chaveImpressao.isEmpty() ? titulo() : m_chaveImpressao);
    return forma ? forma->chave : QString();
}

void TfraModeloQuadroPeriodo::atualizaImpressao()
{
    if (!m_btnImprimir)
        return;
    m_btnImprimir->setVisible(!chaveImpressao().isEmpty());
    // Imprimir is visible when the quadro has a form and enabled only while a period is selected.
    m_btnImprimir->setEnabled(periodoSelecionado().isValid());
}

void TfraModeloQuadroPeriodo::btnImprimirClick()
{
    // Printing reads what is stored: the period selected, as it was last saved.
    const FormaImpressao *forma = RegistroRelatorios::localizar(chaveImpressao());
    const QDate periodo = periodoSelecionado();
    if (!forma || !periodo.isValid())
        return;
    // Any printing error is shown by executarProtegido and leaves the frame unchanged.
    executarProtegido([&] {
        VisualizadorRelatorio::imprimir(*forma, m_contexto.db(), m_contexto.codOper(), periodo, this);
    });
}

} // namespace kelpa
