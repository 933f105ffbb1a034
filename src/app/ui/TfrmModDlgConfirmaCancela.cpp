/*
 * Base dialog for input windows: a content area that derived dialogs fill through `areaConteudo`,
 * above a panel with a note label and Confirm/Cancel. Confirm runs `btnConfirmarClick`:
 * `CriticaDados`, then `GravaDados` inside `executarProtegido`, then `done` with
 * `m_resultadoModal` unless it was set to `kPermanecer`. Date boxes registered with
 * `conferirDataAoSair` get an event filter. Leaving one schedules a check that shows a message and
 * returns focus when the text is not a date. `m_conferindo` keeps the focus changes caused by that
 * message from starting further checks.
 */
#include "TfrmModDlgConfirmaCancela.h"

#include "ConflitoGravacao.h"
#include "FiltroTeclasNavegacao.h"
#include "MensagemDlg.h"

#include "app/banco/ErroBanco.h"
#include "plataforma/Erro.h"
#include "plataforma/FormatoBR.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <optional>

namespace kelpa {

TfrmModDlgConfirmaCancela::TfrmModDlgConfirmaCancela(QWidget *parent)
    : QDialog(parent)
{
    // Only a title bar and a close button: no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_conteudo = new QWidget(this);
    m_conteudo->setObjectName(QStringLiteral("pnlConteudo"));

    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("pnlBotoes"));
    m_lblMensagem = new QLabel(QStringLiteral("* campos que requerem documentos comprobatórios"), painel);
    m_lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    m_btnConfirmar = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("Confirmar"), painel);
    m_btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    m_btnConfirmar->setToolTip(QStringLiteral("Valida e grava entrada de dados"));
    m_btnDesfaz = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Cancelar"), painel);
    m_btnDesfaz->setObjectName(QStringLiteral("btnDesfaz"));
    m_btnDesfaz->setToolTip(QStringLiteral("Cancela Operações no quadro."));
    // Enter moves between boxes; Confirm is pressed on purpose (click, Alt or Enter on the button).
    m_btnConfirmar->setAutoDefault(false);
    m_btnDesfaz->setAutoDefault(false);

    auto *botoes = new QHBoxLayout(painel);
    botoes->setContentsMargins(8, 6, 8, 6);
    botoes->addWidget(m_lblMensagem);
    botoes->addStretch(1);
    botoes->addWidget(m_btnConfirmar);
    botoes->addWidget(m_btnDesfaz);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_conteudo, 1);
    layout->addWidget(painel);

    connect(m_btnConfirmar, &QPushButton::clicked, this, &TfrmModDlgConfirmaCancela::btnConfirmarClick);
    // Cancel rejects directly: nothing is checked or saved.
    connect(m_btnDesfaz, &QPushButton::clicked, this, &QDialog::reject);
}

// `ErroConflito` is caught inside the action, so the free `kelpa::executarProtegido` never sees
// it; every other error is left to that function. A conflict always returns false. It is shown as
// an error unless the dialog is `recarregavel`, in which case reloading is offered.
bool TfrmModDlgConfirmaCancela::executarProtegido(const std::function<void()> &acao)
{
    std::optional<ErroConflito> conflito;
    const bool executada = kelpa::executarProtegido(
        [&] {
            try {
                acao();
            } catch (const ErroConflito &e) {
                // Kept for after the protected call, so the conflict is handled outside its error
                // handling.
                conflito = e;
            }
        },
        this);
    if (!conflito)
        return executada;
    if (!recarregavel())
        MostraErro(*conflito, this);
    else if (PerguntaRecarregarAposConflito(*conflito, this))
        kelpa::executarProtegido([this] { RecarregaDados(); }, this);
    return false;
}

void TfrmModDlgConfirmaCancela::setMostraMensagem(bool mostra)
{
    m_mostraMensagem = mostra;
    m_lblMensagem->setVisible(mostra);
}

void TfrmModDlgConfirmaCancela::showEvent(QShowEvent *evento)
{
    m_lblMensagem->setVisible(m_mostraMensagem);
    FiltroTeclasNavegacao::instalar(this);
    // Done on the first show rather than in the constructor, because derived constructors add
    // their boxes to `m_conteudo` after this constructor has run.
    if (!m_tabulacaoArrumada) {
        botoesAoFimDaTabulacao(m_conteudo, {m_btnConfirmar, m_btnDesfaz});
        m_tabulacaoArrumada = true;
    }
    QDialog::showEvent(evento);
}

void TfrmModDlgConfirmaCancela::btnConfirmarClick()
{
    if (!CriticaDados())
        return;
    // Reset before each save, so a `permanecerAberto` left by an earlier refused attempt does not
    // keep the dialog open after a good one.
    m_resultadoModal = QDialog::Accepted;
    if (!executarProtegido([this] { GravaDados(); }))
        return;
    // `kPermanecer` (-1) keeps the window. Any other value, Accepted or one set by
    // `setResultadoModal`, closes it with that result.
    if (m_resultadoModal != kPermanecer)
        done(m_resultadoModal);
}

bool TfrmModDlgConfirmaCancela::campoDataVazio(const QLineEdit *campo)
{
    // An untouched mask such as "  /  /    " loses its slashes and trims to empty, so it counts as
    // empty; "01/  /    " does not.
    QString digitos = campo->text();
    digitos.remove(u'/');
    return digitos.trimmed().isEmpty();
}

QDate TfrmModDlgConfirmaCancela::dataDoCampo(const QLineEdit *campo)
{
    // Unparseable text also gives a null date, so callers use `campoDataVazio` to tell it from an
    // empty box.
    return campoDataVazio(campo) ? QDate() : FormatoBR::lerData(campo->text()).value_or(QDate());
}

void TfrmModDlgConfirmaCancela::conferirDataAoSair(QLineEdit *campo)
{
    m_datasConferidas << campo;
    // The filter goes on the box itself; `eventFilter` matches the object against the registered
    // boxes.
    campo->installEventFilter(this);
}

bool TfrmModDlgConfirmaCancela::eventFilter(QObject *objeto, QEvent *evento)
{
    // While a date message is up, focus-outs it causes are ignored, so one bad date gives one
    // message.
    if (evento->type() == QEvent::FocusOut && !m_conferindo) {
        for (QLineEdit *campo : std::as_const(m_datasConferidas)) {
            // Leaving towards Cancel is not a reason to complain about the date.
            if (objeto == campo && QApplication::focusWidget() != m_btnDesfaz && isVisible())
                QTimer::singleShot(0, this, [this, campo] { conferirData(campo); });
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TfrmModDlgConfirmaCancela::conferirData(QLineEdit *campo)
{
    // A non-zero `result()` means the dialog has already been accepted or rejected; hidden or
    // disabled boxes are not checked either.
    if (!isVisible() || result() != 0 || !campo->isVisible() || !campo->isEnabled())
        return;
    recusaDataInvalida(campo);
}

bool TfrmModDlgConfirmaCancela::recusaDatasInvalidas()
{
    // Stops at the first bad box, so only one message is shown and only that box gets focus.
    for (QLineEdit *campo : std::as_const(m_datasConferidas)) {
        if (recusaDataInvalida(campo))
            return true;
    }
    return false;
}

bool TfrmModDlgConfirmaCancela::recusaDataInvalida(QLineEdit *campo)
{
    // Empty boxes pass; only non-empty text that does not read as a date is refused.
    if (campoDataVazio(campo) || dataDoCampo(campo).isValid())
        return false;
    // Set around the modal message and the focus return, so the focus-outs they cause are skipped
    // by `eventFilter`.
    m_conferindo = true;
    MensagemDlg(m_mensagemDataInvalida, TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, this);
    campo->setFocus();
    campo->selectAll();
    m_conferindo = false;
    return true;
}

} // namespace kelpa
