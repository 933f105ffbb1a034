#include "TfrmDlgLinhaCadastro.h"

#include "app/banco/ErroBanco.h"
#include "app/ui/Avisos.h"
#include "app/ui/MensagemDlg.h"
#include "plataforma/FormatoBR.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtDebug>

namespace kelpa {

TfrmDlgLinhaCadastro::TfrmDlgLinhaCadastro(QWidget *parent)
    : TfrmModDlgConfirmaCancela(parent)
{
}

QLineEdit *TfrmDlgLinhaCadastro::novoCampoData(QWidget *pai, const QString &nome, const QString &dica)
{
    auto *campo = new QLineEdit(pai);
    campo->setObjectName(nome);
    campo->setInputMask(QStringLiteral("00/00/0000;_"));
    campo->setToolTip(dica);
    campo->setFixedWidth(100);
    return campo;
}

void TfrmDlgLinhaCadastro::mostraData(QLineEdit *campo, const QDate &data)
{
    campo->setText(data.isValid() ? FormatoBR::data(data) : QString());
}

QLabel *TfrmDlgLinhaCadastro::rotuloCampo(const QString &texto, bool obrigatorio, QWidget *pai)
{
    auto *l = new QLabel(obrigatorio ? texto + QStringLiteral(" <span style=\"color:#c00000\">*</span>") : texto, pai);
    l->setTextFormat(Qt::RichText);
    return l;
}

void TfrmDlgLinhaCadastro::alterado()
{
    if (m_ativado)
        btnConfirmar()->setEnabled(true);
}

void TfrmDlgLinhaCadastro::vigia(QLineEdit *campo)
{
    connect(campo, &QLineEdit::textEdited, this, &TfrmDlgLinhaCadastro::alterado);
}

void TfrmDlgLinhaCadastro::vigia(QComboBox *campo)
{
    connect(campo, &QComboBox::activated, this, &TfrmDlgLinhaCadastro::alterado);
}

void TfrmDlgLinhaCadastro::showEvent(QShowEvent *evento)
{
    TfrmModDlgConfirmaCancela::showEvent(evento);
    if (m_ativado)
        return;
    abrir();
    m_ativado = true;
    btnConfirmar()->setEnabled(false);
    // After the window system has given the window its first focus.
    QTimer::singleShot(0, this, [this] {
        if (QWidget *campo = campoInicial())
            campo->setFocus();
    });
}

bool TfrmDlgLinhaCadastro::CriticaDados()
{
    if (MostraAvisoPreenchimento(itensFaltantes(), this))
        return false;
    // A date left wrong is refused here too: pressing Confirm straight from the box
    // would otherwise store it as no date at all.
    if (recusaDatasInvalidas())
        return false;
    const QString erro = erroValores();
    if (erro.isEmpty())
        return true;
    MensagemDlg(erro, TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, this);
    return false;
}

void TfrmDlgLinhaCadastro::GravaDados()
{
    try {
        gravar();
    } catch (const ErroConflito &) {
        // Another station saved the row first: told as it is, with the offer to read it again.
        permanecerAberto();
        throw;
    } catch (const Erro &e) {
        // The transaction rolled back: nothing of the row was stored, and the dialog
        // keeps what was typed. The box keeps its short words; the cause goes to the log.
        qWarning().noquote() << "Linha do cadastro não gravada:" << e.textoCompleto();
        MensagemDlg(QStringLiteral("Verifique os dados digitados"), TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, this);
        if (QWidget *campo = campoInicial())
            campo->setFocus();
        permanecerAberto();
    }
}

} // namespace kelpa
