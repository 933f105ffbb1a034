#pragma once

#include <QDate>
#include <QDialog>
#include <QList>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace kelpa {

// Base of every input dialog: Confirm checks the input first (`CriticaDados`) and
// only then saves (`GravaDados`); a failed check, or a save that fails, keeps the
// window open so nothing typed is lost. Cancel, Esc and closing the window write nothing.
class TfrmModDlgConfirmaCancela : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmModDlgConfirmaCancela(QWidget *parent = nullptr);

    void setMostraMensagem(bool mostra);
    bool mostraMensagem() const { return m_mostraMensagem; }

    QPushButton *btnConfirmar() const { return m_btnConfirmar; }
    QPushButton *btnDesfaz() const { return m_btnDesfaz; }
    QLabel *lblMensagem() const { return m_lblMensagem; }

    // The date typed in a "dd/mm/aaaa" box; null when the box is empty or the text is not a date.
    static QDate dataDoCampo(const QLineEdit *campo);
    static bool campoDataVazio(const QLineEdit *campo);

public slots:
    void btnConfirmarClick();

protected:
    // Checks the input; shows what is wrong (naming the field) and returns false to keep the dialog open.
    virtual bool CriticaDados() { return true; }
    // Saves; may close with another result (setResultadoModal) or stay open
    // (permanecerAberto). Throwing keeps the dialog open and shows the error.
    virtual void GravaDados() {}

    // Runs an action of the dialog; an error is shown in the program's message box
    // with its own words and false returned, the dialog staying as it was.
    // A save refused because another station saved the same data first is told so;
    // a dialog that can read its data again (`recarregavel`) offers it.
    bool executarProtegido(const std::function<void()> &acao);
    virtual bool recarregavel() const { return false; }
    // Reads the dialog's data again from the database, as when it opened.
    virtual void RecarregaDados() {}

    void setResultadoModal(int resultado) { m_resultadoModal = resultado; }
    void permanecerAberto() { m_resultadoModal = kPermanecer; }
    // Where derived dialogs put their boxes, above the bottom panel.
    QWidget *areaConteudo() const { return m_conteudo; }
    void showEvent(QShowEvent *evento) override;

    // A date is checked where it is typed: leaving a date box that holds something
    // that is not a date (30/02/1980) tells it and goes back to the box.
    void conferirDataAoSair(QLineEdit *campo);
    // The words of that message, where a window has its own.
    void setMensagemDataInvalida(const QString &texto) { m_mensagemDataInvalida = texto; }
    // For the check of Confirm: the first such box is told and focused (true).
    bool recusaDatasInvalidas();
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void conferirData(QLineEdit *campo);
    bool recusaDataInvalida(QLineEdit *campo);

    static constexpr int kPermanecer = -1;
    QWidget *m_conteudo = nullptr;
    bool m_tabulacaoArrumada = false;
    QLabel *m_lblMensagem = nullptr;
    QPushButton *m_btnConfirmar = nullptr;
    QPushButton *m_btnDesfaz = nullptr;
    bool m_mostraMensagem = false;
    int m_resultadoModal = QDialog::Accepted;
    bool m_conferindo = false;
    QList<QLineEdit *> m_datasConferidas;
    QString m_mensagemDataInvalida = QStringLiteral("Data inválida");
};

} // namespace kelpa
