#pragma once

#include <QMainWindow>
#include <QLabel>
#include <QDate>
#include <QPointer>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QToolBox;

namespace kelpa {

class DtConexao;
class EstadoTrabalho;

// The main window: the operator header, the navigation bar and the menus, the rules
// that decide what may be used, and the start-up steps that run when it is first shown.
class TfrmPrincipal : public QMainWindow
{
    Q_OBJECT

public:
    // Opens quadro `numero` (with the statements' account kind) modally; returns the host's result.
    using AbreQuadroFn = std::function<int(int numero, const QString &tipoConta, QWidget *pai)>;
    // The same, showing the period that holds `periodo` (a validation finding leads there).
    using AbreQuadroNoPeriodoFn = std::function<int(int numero, const QString &tipoConta, const QDate &periodo, QWidget *pai)>;
    // A conclusion step (validation, removable media, internet) shown modally.
    using PassoFn = std::function<void(QWidget *pai)>;
    enum class Passo { Validacao, GerarDisquete, Transmitir, AvisoPlanoContas, BackupGerar, BackupRecuperar, Analise };

    TfrmPrincipal(EstadoTrabalho &estado, DtConexao &dados, QWidget *parent = nullptr);

    void setAbreQuadro(AbreQuadroFn abre) { m_abreQuadro = std::move(abre); }
    void setAbreQuadroNoPeriodo(AbreQuadroNoPeriodoFn abre) { m_abreQuadroNoPeriodo = std::move(abre); }
    void setPasso(Passo passo, PassoFn fn);
    // Arquivo > "Importar Balancete...": the import dialog lives in a library above this one.
    void setImportaBalancete(PassoFn fn) { m_importaBalancete = std::move(fn); }
    // Shown at start-up instead of the directory dialog when the configured directory
    // holds no database (it may create one); true once Kelpa.ini points at a database.
    using PrimeiroInicioFn = std::function<bool(QWidget *pai)>;
    void setPrimeiroInicio(PrimeiroInicioFn fn) { m_primeiroInicio = std::move(fn); }

    // The start-up: configuration, database directory, compaction, connection,
    // header, operator. False when the program must end (no database chosen, no operator).
    bool iniciar();

    // --- what quadros and other windows use -------------------------------------
    void AbreQuadro(int numero, const QString &tipoConta = {}, const QDate &periodo = {});
    void HabilitaAcoes(int numero, const QString &tipoConta = {});
    void HabilitaTransmissao();
    // Big red words over `controle` telling why it cannot be used; empty text removes them.
    void ExibeAviso(QWidget *controle, const QString &texto);
    QLabel *avisoQuadro() const { return m_aviso; }
    // Why sending is closed, as the disabled actions and the status bar tell it (empty when open).
    QString motivoEnvioFechado() const { return m_motivoEnvio; }
    QLabel *lblSituacaoEnvio() const { return m_lblSituacaoEnvio; }
    // The start page: where the operator stands and what comes next.
    QWidget *pnlSituacao() const { return m_pnlSituacao; }
    void atualizarSituacao();

    QLineEdit *edtCodOper() const { return m_codigo; }
    QLineEdit *edtNomeOperadora() const { return m_nome; }
    QLineEdit *edtCnpj() const { return m_cnpj; }
    QLabel *lblVersao() const { return m_versao; }
    QToolBox *barraNavegacao() const { return m_navegacao; }
    QAction *acao(const QString &nome) const;
    QList<QAction *> acoes() const { return m_acoes; }

    void Selecionardiretriodarede1Click();
    // Shows the operator dialog; false when the program cannot go on without an operator.
    bool selecionarOperadora();
    // "Backup ..." > "Gerar" and "Recuperar".
    void Gerar1Click();
    void Recuperar1Click();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    QAction *novaAcao(const QString &nome, int tag, const QString &categoria, const QString &legenda, const QString &dica);
    void montarAcoes();
    void montarCabecalho();
    void montarNavegacao();
    void montarMenus();
    bool Conecta();
    void preencherCabecalho();
    void limparCabecalho();
    // Tells, at start, that the operator's data holds repeated rows and how to list them.
    void avisarLinhasRepetidas();
    void executarPasso(Passo passo);
    void ativarDadosCadastrais();
    void montarSituacao(QWidget *pai);
    void informarEnvioFechado(const QString &motivo);

    EstadoTrabalho &m_estado;
    DtConexao &m_dados;
    AbreQuadroFn m_abreQuadro;
    PassoFn m_importaBalancete;
    PrimeiroInicioFn m_primeiroInicio;
    AbreQuadroNoPeriodoFn m_abreQuadroNoPeriodo;
    QMap<Passo, PassoFn> m_passos;

    QLineEdit *m_codigo = nullptr;
    QLineEdit *m_nome = nullptr;
    QLineEdit *m_cnpj = nullptr;
    QLabel *m_versao = nullptr;
    QLabel *m_base = nullptr;
    QLabel *m_lblSituacaoEnvio = nullptr;
    QString m_motivoEnvio;
    QWidget *m_pnlSituacao = nullptr;
    QLabel *m_lblTrimestres = nullptr;
    QLabel *m_lblValidacao = nullptr;
    QLabel *m_lblEnvio = nullptr;
    QLabel *m_lblProximoPasso = nullptr;
    QToolBox *m_navegacao = nullptr;
    QPointer<QLabel> m_aviso;
    QList<QAction *> m_acoes;      // the actions that follow HabilitaAcoes
    QList<QAction *> m_acoesAjuda; // always disabled
};

} // namespace kelpa
