#pragma once

#include "validacao/ValidacaoDados.h"

#include <QDialog>
#include <QSqlDatabase>
#include <functional>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace kelpa {

class ModeloConstatacoes;

// "Validação dos Dados": creating the window runs the validation of the operator
// (with the progress notice over the caller), then it shows the errors ("ERRO") and
// the notices ("AVISO") of the run and prints them ("Visualizar").
class TfrmValida_Dados : public QDialog
{
    Q_OBJECT

public:
    TfrmValida_Dados(const QSqlDatabase &db, const QString &codOper, bool operadoraDePlanos, QWidget *parent = nullptr);

    // Opens the quadro a finding names (its code and period text, "11" and "20062");
    // without it the findings only inform (the sending dialogs validate this way).
    using AbreConstatacao = std::function<void(const QString &quadro, const QString &dePeri, QWidget *pai)>;
    void setAbreConstatacao(AbreConstatacao abre) { m_abreConstatacao = std::move(abre); }

    const ResultadoValidacao &resultado() const { return m_resultado; }

    QTabWidget *paginas() const { return m_paginas; }
    QTableView *grdErro() const { return m_grdErro; }
    QTableView *grdAviso() const { return m_grdAviso; }
    QLabel *lblSemErros() const { return m_lblSemErros; }
    QLabel *lblSemAvisos() const { return m_lblSemAvisos; }
    QLabel *pnlBotoes() const { return m_pnlBotoes; }
    QPushButton *btnVisualizar() const { return m_btnVisualizar; }
    QPushButton *btnRetornar() const { return m_btnRetornar; }
    QPushButton *btnRevalidar() const { return m_btnRevalidar; }
    ModeloConstatacoes *modeloErros() const { return m_erros; }
    ModeloConstatacoes *modeloAvisos() const { return m_avisos; }

    // Prints both lists in one preview; lists without findings are named in a warning.
    void visualizar();
    // The finding at `indice` of the grid shown: its quadro opens at its period; on
    // return the focus waits on "Validar novamente".
    void abrirConstatacao(const QModelIndex &indice);
    // Runs the validation again and shows the new lists.
    void revalidar();

protected:
    void closeEvent(QCloseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void montar();
    void executarValidacao();
    void carregarListas();
    void paginaMudou(int indice);
    void fechar(int resultado);

    QSqlDatabase m_db;
    QString m_codOper;
    bool m_operadoraDePlanos;
    ResultadoValidacao m_resultado;
    bool m_fechando = false;

    QTabWidget *m_paginas = nullptr;
    QTableView *m_grdErro = nullptr;
    QTableView *m_grdAviso = nullptr;
    QLabel *m_lblSemErros = nullptr;
    QLabel *m_lblSemAvisos = nullptr;
    QLabel *m_pnlBotoes = nullptr;
    QPushButton *m_btnVisualizar = nullptr;
    QPushButton *m_btnRetornar = nullptr;
    QPushButton *m_btnRevalidar = nullptr;
    AbreConstatacao m_abreConstatacao;
    ModeloConstatacoes *m_erros = nullptr;
    ModeloConstatacoes *m_avisos = nullptr;
};

} // namespace kelpa
