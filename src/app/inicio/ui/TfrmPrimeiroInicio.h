#pragma once

#include <QDialog>

class QCommandLinkButton;
class QLabel;
class QPushButton;

namespace kelpa {

class EstadoTrabalho;

// What the program offers when it finds no database where Kelpa.ini points (an
// installed program's first start): make a new database in the program's data folder,
// make the demo one, open one that exists elsewhere, or leave. Accepted once a
// database is there and Kelpa.ini points at it; rejected when the user leaves.
class TfrmPrimeiroInicio : public QDialog
{
    Q_OBJECT

public:
    TfrmPrimeiroInicio(EstadoTrabalho &estado, QString caminhoIni, QString diretorioNovo, QWidget *parent = nullptr);

    QCommandLinkButton *btnNova() const { return m_nova; }
    QCommandLinkButton *btnDemonstracao() const { return m_demonstracao; }
    QCommandLinkButton *btnAbrir() const { return m_abrir; }
    QPushButton *btnSair() const { return m_sair; }
    QLabel *lblSituacao() const { return m_situacao; }

private:
    void criar(bool demonstracao);
    void abrir();

    EstadoTrabalho &m_estado;
    QString m_caminhoIni;
    QString m_diretorioNovo;
    QLabel *m_situacao = nullptr;
    QCommandLinkButton *m_nova = nullptr;
    QCommandLinkButton *m_demonstracao = nullptr;
    QCommandLinkButton *m_abrir = nullptr;
    QPushButton *m_sair = nullptr;
};

} // namespace kelpa
