#pragma once

#include "app/ui/TfrmModDlgConfirmaCancela.h"

#include <QDate>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;

namespace kelpa {

// Base of the dialogs that edit one row of a registration list (an administrator, a
// shareholder, a branch...). Confirm stays disabled until something changes; the
// check lists what is missing in the filling-error notice, then tells a wrong value;
// the save runs in one transaction, and when it fails the dialog stays open with
// everything typed. A dialog states its fields, its checks and its save.
class TfrmDlgLinhaCadastro : public TfrmModDlgConfirmaCancela
{
    Q_OBJECT

public:
    explicit TfrmDlgLinhaCadastro(QWidget *parent = nullptr);

    bool ativado() const { return m_ativado; }

    // A date box "dd/mm/aaaa" that may be left empty.
    static QLineEdit *novoCampoData(QWidget *pai, const QString &nome, const QString &dica);
    static void mostraData(QLineEdit *campo, const QDate &data);
    // A field's caption; a required field's carries a red asterisk.
    static QLabel *rotuloCampo(const QString &texto, bool obrigatorio, QWidget *pai);

public slots:
    // Something changed: Confirm may be pressed (not while the dialog fills its boxes).
    void alterado();

protected:
    // Fills the boxes, on the first showing only.
    virtual void abrir() {}
    // What the filling-error notice lists; a dialog that asks for one thing at a
    // time says it in erroValores instead.
    virtual QStringList itensFaltantes() { return {}; }
    // The first wrong value, told and focused by the dialog; empty when all is right.
    virtual QString erroValores() { return {}; }
    // Saves the row in one transaction (throws ErroBanco on failure).
    virtual void gravar() = 0;
    // Where the focus goes when the dialog opens and after a failed save.
    virtual QWidget *campoInicial() const { return nullptr; }

    // Any edit of these boxes enables Confirm.
    void vigia(QLineEdit *campo);
    void vigia(QComboBox *campo);
    bool CriticaDados() override;
    void GravaDados() override;
    // After another station's save: the boxes are filled again from what is stored.
    bool recarregavel() const override { return true; }
    void RecarregaDados() override { abrir(); }
    void showEvent(QShowEvent *evento) override;

private:
    bool m_ativado = false;
};

} // namespace kelpa
