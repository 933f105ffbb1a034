#pragma once

#include "TfrmModDlgConfirmaCancela.h"

class QLineEdit;

namespace kelpa {

// Asks for the password of the office's database server when the server wants one. The
// password lives only in memory for the run: it is never written anywhere.
class TfrmSenhaServidor : public TfrmModDlgConfirmaCancela
{
    Q_OBJECT

public:
    // `aviso` tells why the password is asked (the server's refusal of the last one, if any).
    TfrmSenhaServidor(const QString &servidor, const QString &aviso, QWidget *parent = nullptr);

    QString senha() const;

protected:
    bool CriticaDados() override;

private:
    QLineEdit *m_senha = nullptr;
};

} // namespace kelpa
