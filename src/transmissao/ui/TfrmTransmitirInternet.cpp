/*
 * Asks for the sending password and runs a TransmissaoInternet job synchronously inside
 * btnConfirmaClick. An event filter warns when the password field is left empty, and the warning
 * is queued so it does not fight over focus. While the job runs, m_ocupado blocks a second
 * confirm, Cancel, Esc and closing. Events are processed without user input so the window still
 * paints. After a successful hand-off, the protocol is recorded for the start page. Any click with
 * a non-empty password ends in accept, even after an error.
 */
#include "TfrmTransmitirInternet.h"

#include "app/SituacaoOperadora.h"
#include "app/banco/ErroBanco.h"
#include "app/ui/MensagemDlg.h"
#include "exportacao/ArquivoSubmissao.h"
#include "transmissao/TransmissaoInternet.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QtDebug>

namespace kelpa {

TfrmTransmitirInternet::TfrmTransmitirInternet(const QSqlDatabase &db, const QString &codOper, QWidget *parent)
    : QDialog(parent)
    , m_db(db)
    , m_codOper(codOper)
{
    setObjectName(QStringLiteral("frmTransmitirInternet"));
    setWindowTitle(QStringLiteral("Transmissão pela Internet"));
    // No close box: the dialog ends through its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The default validation is given this dialog as parent, so its messages appear over it.
    m_validacao = [this](QWidget *pai) { return validarParaEnvio(m_db, m_codOper, pai); };

    auto *explicacao = new QLabel(
        QStringLiteral("A senha de envio é a \"Nova Senha\" da operadora: a mesma senha que ela usa nos demais "
                       "serviços da QOR, como a emissão de guias de recolhimento de taxas, os processos de "
                       "ressarcimento ao SUS e o envio de notas técnicas."),
        this);
    explicacao->setObjectName(QStringLiteral("lblExplicacao"));
    explicacao->setWordWrap(true);

    auto *lblSenha = new QLabel(QStringLiteral("&Senha: "), this);
    m_edSenha = new QLineEdit(this);
    m_edSenha->setObjectName(QStringLiteral("edSenha"));
    m_edSenha->setEchoMode(QLineEdit::Password);
    m_edSenha->setMaxLength(100);
    lblSenha->setBuddy(m_edSenha);
    // The filter watches the password field's FocusOut events so it can refuse an empty password.
    m_edSenha->installEventFilter(this);

    m_btnConfirma = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&Confirma"), this);
    m_btnConfirma->setObjectName(QStringLiteral("btnConfirma"));
    m_btnConfirma->setToolTip(QStringLiteral("Confirma"));
    m_btnCancela = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("C&ancela"), this);
    m_btnCancela->setObjectName(QStringLiteral("btnCancela"));
    m_btnCancela->setToolTip(QStringLiteral("Cancela"));
    // Enter confirms. Cancel is not auto-default, so Enter on it does not confirm by mistake.
    m_btnConfirma->setDefault(true);
    m_btnCancela->setAutoDefault(false);

    m_lblSituacao = new QLabel(this);
    m_lblSituacao->setObjectName(QStringLiteral("lblSituacao"));
    QFont negrito = m_lblSituacao->font();
    negrito.setBold(true);
    m_lblSituacao->setFont(negrito);
    // Hidden until the job's before-delivery callback shows it.
    m_lblSituacao->setVisible(false);

    auto *linhaSenha = new QHBoxLayout;
    linhaSenha->addWidget(lblSenha);
    linhaSenha->addWidget(m_edSenha, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(m_btnConfirma);
    botoes->addWidget(m_btnCancela);
    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(16, 14, 16, 12);
    coluna->addWidget(explicacao);
    coluna->addSpacing(8);
    coluna->addLayout(linhaSenha);
    coluna->addWidget(m_lblSituacao);
    coluna->addSpacing(8);
    coluna->addLayout(botoes);

    connect(m_btnConfirma, &QPushButton::clicked, this, &TfrmTransmitirInternet::btnConfirmaClick);
    // This goes through the overridden reject, so Cancel does nothing while a job runs.
    connect(m_btnCancela, &QPushButton::clicked, this, &TfrmTransmitirInternet::reject);
    setFixedWidth(440);
}

void TfrmTransmitirInternet::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (parentWidget())
        move(parentWidget()->window()->frameGeometry().center() - rect().center());
    m_edSenha->setFocus(Qt::ActiveWindowFocusReason);
}

void TfrmTransmitirInternet::changeEvent(QEvent *evento)
{
    QDialog::changeEvent(evento);
    // The password is what the user came to type: the focus is there when the window first becomes active.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && !m_ativada) {
        // The flag limits this to the first activation, so returning to the window later does not
        // steal focus from the buttons.
        m_ativada = true;
        m_edSenha->setFocus(Qt::ActiveWindowFocusReason);
    }
}

bool TfrmTransmitirInternet::eventFilter(QObject *objeto, QEvent *evento)
{
    // Leaving the password empty is refused, except on the way to Cancel (or when the
    // dialog itself goes away). Told after the focus change has settled, so that the
    // message box does not fight over the focus it is taking.
    if (objeto == m_edSenha && evento->type() == QEvent::FocusOut && !m_ocupado && isVisible()) {
        // The code treats the current focus widget as the one gaining focus. It is null when focus
        // leaves the application, and then no warning is given.
        QWidget *destino = QApplication::focusWidget();
        if (m_edSenha->text().isEmpty() && destino && destino != m_btnCancela && destino->window() == this
            && !m_avisoPendente) {
            // This stops a second queued warning and tells btnConfirmaClick that a warning is
            // already on its way.
            m_avisoPendente = true;
            // A zero timer runs after the focus change finishes. It re-checks the field and
            // Cancel, since the user may have typed or moved on in the meantime.
            QTimer::singleShot(0, this, [this] {
                if (isVisible() && m_edSenha->text().isEmpty() && QApplication::focusWidget() != m_btnCancela)
                    avisarSenhaObrigatoria();
                m_avisoPendente = false;
            });
        }
    }
    // The event is never consumed, so the field still loses focus normally.
    return QDialog::eventFilter(objeto, evento);
}

void TfrmTransmitirInternet::avisarSenhaObrigatoria()
{
    MensagemDlg(TransmissaoInternet::mensagemSenhaObrigatoria(), TipoMensagem::Erro, BotaoMensagem::Ok, {},
                QStringLiteral("Atenção"), this);
    m_edSenha->setFocus(Qt::OtherFocusReason);
}

void TfrmTransmitirInternet::btnConfirmaClick()
{
    // Refuses re-entry while a job is running.
    if (m_ocupado)
        return;
    if (m_edSenha->text().isEmpty()) {
        // Leaving the field already told the user (or is about to).
        if (!m_avisoPendente)
            avisarSenhaObrigatoria();
        return;
    }
    m_ocupado = true;
    const QString senha = m_edSenha->text();
    // The field is cleared before the run, and the password lives only in the local copy.
    m_edSenha->clear();

    TransmissaoInternet transmissao(m_db, m_codOper);
    // Adapts the window-based validation to the job's parameterless form, with this dialog as the
    // parent.
    transmissao.setValidacao([this] { return m_validacao(this); });
    transmissao.setJanela(QString::number(quintptr(winId())));
    // Repaints and timers keep running, while clicks and keys wait until the job ends.
    transmissao.setProcessarEventos([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    // Transmitir calls this only for a real hand-off, after the file is ready. A blocked or
    // simulated run leaves the buttons untouched.
    transmissao.setAntesDeEntregar([this] {
        m_transmitindo = true;
        m_btnConfirma->setEnabled(false);
        m_btnCancela->setEnabled(false);
        // The client has its own window; this one tells why it is held meanwhile.
        m_lblSituacao->setText(QStringLiteral("Aguardando o VTX..."));
        m_lblSituacao->setVisible(true);
        // This repaints at once because the event loop is busy in the job.
        m_lblSituacao->repaint();
    });
    // The preparer runs last, so it can override any setting made above.
    if (m_preparar)
        m_preparar(transmissao);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString erro;
    bool entregue = false;
    try {
        // A blocked or simulated run gives false with no error, and the dialog simply closes.
        entregue = transmissao.Transmitir(senha) == TransmissaoInternet::Resultado::Entregue;
    } catch (const Erro &e) {
        erro = e.textoCompleto();
    } catch (const std::exception &e) {
        erro = ArquivoSubmissao::mensagemFalha(QString::fromUtf8(e.what()));
    }
    QApplication::restoreOverrideCursor();
    m_transmitindo = false;
    m_lblSituacao->setVisible(false);
    m_btnConfirma->setEnabled(true);
    m_btnCancela->setEnabled(true);
    if (!erro.isEmpty()) {
        MensagemDlg(erro, TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, this);
    } else if (entregue && transmissao.resultadoVTX() == 0) {
        // The protocol is the operator's proof of delivery: shown, and kept for the start page.
        const QString protocolo = transmissao.protocolo().protocoloTX;
        try {
            // The transmission is recorded with today's date even when the protocol is empty.
            SituacaoOperadora(m_db, m_codOper).registrarTransmissao(QDate::currentDate(), protocolo);
        } catch (const Erro &e) {
            // Only the start page misses it; the delivery itself is done. The cause goes to the log.
            qWarning().noquote() << "Transmissão não registrada na página inicial:" << e.textoCompleto();
        }
        if (!protocolo.isEmpty())
            MensagemDlg(QStringLiteral("Transmissão concluída pelo VTX.\rProtocolo: %1").arg(protocolo),
                        TipoMensagem::Informacao, BotaoMensagem::Ok, {}, {}, this);
    }
    m_ocupado = false;
    // The dialog is accepted on every path that reaches here, including after an error message.
    accept();
}

void TfrmTransmitirInternet::reject()
{
    // Esc or Cancel while the client runs would leave it without its caller.
    if (!m_ocupado)
        QDialog::reject();
}

void TfrmTransmitirInternet::closeEvent(QCloseEvent *evento)
{
    // Closing is also refused while the job runs.
    if (m_ocupado) {
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}

} // namespace kelpa
