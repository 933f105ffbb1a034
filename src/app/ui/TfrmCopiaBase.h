#pragma once

#include "TfrmModDlgConfirmaCancela.h"

#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QStackedWidget;
class QToolButton;

namespace kelpa {

class DtConexao;

// "Copiar base de dados": the open database copied into another directory or onto a
// database server, to move an office from one store to the other.
class TfrmCopiaBase : public TfrmModDlgConfirmaCancela
{
    Q_OBJECT

public:
    TfrmCopiaBase(DtConexao &dados, QWidget *parent = nullptr);

    QLineEdit *edtDestino() const { return m_destino; }
    QToolButton *btnProcurar() const { return m_procurar; }
    QStackedWidget *paginas() const { return m_paginas; }
    QProgressBar *barra() const { return m_barra; }

    // Tests answer the browse dialog.
    void setEscolher(std::function<QString(const QString &atual)> escolher) { m_escolher = std::move(escolher); }

protected:
    bool CriticaDados() override;
    void GravaDados() override;

private:
    void procurar();
    void mostrarCopia(bool copiando);

    DtConexao &m_dados;
    QLineEdit *m_destino = nullptr;
    QToolButton *m_procurar = nullptr;
    QStackedWidget *m_paginas = nullptr;
    QLabel *m_tabela = nullptr;
    QProgressBar *m_barra = nullptr;
    std::function<QString(const QString &)> m_escolher;
};

} // namespace kelpa
