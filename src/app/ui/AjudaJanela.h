#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace kelpa {

// The user manual shipped with the program: an index of pages on the left, the page
// on the right, and a search that narrows the index to the pages holding a word.
class AjudaJanela : public QDialog
{
    Q_OBJECT

public:
    explicit AjudaJanela(QWidget *parent = nullptr);

    // Shows the manual at `pagina` ("quadro-15a", "validacao"...), over `sobre`.
    static AjudaJanela *mostrar(const QString &pagina, QWidget *sobre);
    // The page that tells about `janela` (a quadro's window, a dialog, the main window).
    static QString paginaDe(const QWidget *janela);
    // Every page of the manual, in the order of the index: name and title.
    static QList<QPair<QString, QString>> paginas();

    void abrir(const QString &pagina);
    QString paginaAtual() const { return m_paginaAtual; }
    // Keeps in the index only the pages that hold `termo` (all of them when empty).
    void buscar(const QString &termo);

    QTextBrowser *navegador() const { return m_navegador; }
    QListWidget *indice() const { return m_indice; }
    QLineEdit *edtBusca() const { return m_busca; }

private:
    QTextBrowser *m_navegador = nullptr;
    QListWidget *m_indice = nullptr;
    QLineEdit *m_busca = nullptr;
    QString m_paginaAtual;
};

} // namespace kelpa
