/*
 * Modal password prompt for a database server. It shows the reason text and the server address
 * above a masked password field, and its CriticaDados check refuses an empty password. The typed
 * text is read back through senha().
 */
#include "TfrmSenhaServidor.h"

#include "MensagemDlg.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kelpa {

TfrmSenhaServidor::TfrmSenhaServidor(const QString &servidor, const QString &aviso, QWidget *parent)
    : TfrmModDlgConfirmaCancela(parent)
{
    setObjectName(QStringLiteral("frmSenhaServidor"));
    setWindowTitle(QStringLiteral("Senha do Servidor"));

    auto *explicacao = new QLabel(aviso, areaConteudo());
    explicacao->setObjectName(QStringLiteral("lblAviso"));
    explicacao->setWordWrap(true);
    auto *base = new QLabel(servidor, areaConteudo());
    base->setObjectName(QStringLiteral("lblServidor"));
    base->setWordWrap(true);
    // The address can be selected and copied, but not edited.
    base->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_senha = new QLineEdit(areaConteudo());
    m_senha->setObjectName(QStringLiteral("edtSenha"));
    m_senha->setEchoMode(QLineEdit::Password);
    m_senha->setMinimumWidth(240);

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Base:"), base);
    campos->addRow(QStringLiteral("&Senha:"), m_senha);
    auto *layout = new QVBoxLayout(areaConteudo());
    layout->addWidget(explicacao);
    layout->addLayout(campos);
    m_senha->setFocus();
    resize(420, 150);
}

QString TfrmSenhaServidor::senha() const
{
    return m_senha->text();
}

bool TfrmSenhaServidor::CriticaDados()
{
    // Any non-empty text passes. When the field is empty, a warning is shown, focus returns to the
    // field and false is returned.
    if (!m_senha->text().isEmpty())
        return true;
    MensagemDlg(QStringLiteral("Informe a senha."), TipoMensagem::Cuidado, BotaoMensagem::Ok, {}, {}, this);
    m_senha->setFocus();
    return false;
}

} // namespace kelpa
