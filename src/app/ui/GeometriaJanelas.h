#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace kelpa {

// Every window opens where and as large as the user last left it (maximised too).
// Kept per user in the desktop's configuration folder (~/.config/KELPA/janelas.ini),
// never in Kelpa.ini, which may be shared by every station of a network folder.
class GeometriaJanelas : public QObject
{
    Q_OBJECT

public:
    explicit GeometriaJanelas(QString arquivo, QObject *parent = nullptr);

    // The application-wide memory, in the user's configuration folder.
    static void instalar();
    static QString arquivoPadrao();

    // The name a window is remembered by: its object name, and for a quadro's
    // window also the quadro it shows (each quadro keeps its own size).
    static QString chave(const QWidget *janela);

    void restaurar(QWidget *janela) const;
    void gravar(const QWidget *janela) const;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QString m_arquivo;
};

} // namespace kelpa
