#pragma once

#include "ContextoQuadro.h"

#include "quadros/base/Periodos.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace kelpa {

class Erro;

// The title bar every quadro has.
class TfraModeloQuadroGeral : public QWidget
{
    Q_OBJECT

public:
    explicit TfraModeloQuadroGeral(QWidget *parent = nullptr);
    void setTitulo(const QString &titulo);
    // The quadro's own title, without the mark of values not yet written.
    QString titulo() const { return m_titulo; }
    // The title bar shows " *" while the quadro holds values not yet written.
    void setMarcaAlteracoes(bool marca);
    bool marcaAlteracoes() const { return m_marcaAlteracoes; }
    QString tituloExibido() const;

protected:
    virtual void tituloDefinido() {}

    QLabel *m_pnlTituloQuadro = nullptr;

private:
    QString m_titulo;
    bool m_marcaAlteracoes = false;
};

// Base of every quadro: the period box with its include, delete and edit buttons,
// Confirm and Cancel, and the operations each quadro implements, called in a fixed order.
class TfraModeloQuadroPeriodo : public TfraModeloQuadroGeral
{
    Q_OBJECT

public:
    TfraModeloQuadroPeriodo(ContextoQuadro &contexto, QWidget *parent = nullptr);

    // Lists the periods and shows the newest.
    void Inicia();
    // Shows the period that holds `data` (a validation finding leads here); false when
    // the quadro has no such period and stays where it was.
    bool abrePeriodo(const QDate &dia);
    // For quadros that save from their own controls: check and save, then finish.
    bool Salva();

    TipoPeriodo tipoPeriodo() const { return m_tipoPeriodo; }
    const QList<QDate> &Datas() const { return m_datas; }
    QDate periodoSelecionado() const;
    int indiceSelecionado() const;
    bool maisRecenteSelecionado() const { return indiceSelecionado() == 0; }
    // Shows the period that starts on `inicio`, as if the user had picked it in the
    // period box (windows that point at a quarter open the quadro there). False when
    // the quadro has no such period.
    bool selecionaPeriodo(const QDate &inicio);
    void setOcultaCancelar(bool oculta) { m_ocultaCancelar = oculta; }
    // For a quadro not kept by periods: no period box and no period buttons.
    void ocultaPeriodos();

    QComboBox *cbxPeriodo() const { return m_cbxPeriodo; }
    QGroupBox *gbxPeriodo() const { return m_gbxPeriodo; }
    QToolButton *btnIncluiPeriodo() const { return m_btnIncluiPeriodo; }
    QToolButton *btnExcluiPeriodo() const { return m_btnExcluiPeriodo; }
    QToolButton *btnEditaPeriodo() const { return m_btnEditaPeriodo; }
    QPushButton *btnConfirmar() const { return m_btnConfirmar; }
    QPushButton *btnDesfaz() const { return m_btnDesfaz; }
    QPushButton *btnImprimir() const { return m_btnImprimir; }
    // "Confirmar" is available: many quadros enable it with the first change.
    bool confirmacaoDisponivel() const;
    // After a save refused because another station saved first: the message, and on
    // "Sim" the period is read again from the database (else everything typed stays).
    void recarregaAposConflito(const Erro &erro);

    // The report printed by "Imprimir": the quadro named by the title ("Quadro 15A: ..."
    // prints quadro 15A) unless a quadro names another. The button shows only for a
    // quadro that has a report, and works on the period selected.
    void setChaveImpressao(const QString &chave);
    QString chaveImpressao() const;

    // Puts the cursor on the line `chave` names (an account's reference code, a state,
    // an item code), as a window that points at one line of the quadro asks. False,
    // leaving the cursor where it was, when the quadro shows no such line.
    virtual bool posicionarNaLinha(const QString &chave)
    {
        Q_UNUSED(chave);
        return false;
    }

    // Values typed (or written as typed) since the period was shown or last confirmed,
    // that "Confirmar" has not accepted yet: "Cancelar" would drop them.
    virtual bool temAlteracoes() const { return false; }

    // What the user answered about values not yet written before leaving them.
    enum class RespostaAlteracoes { SemAlteracoes, Gravar, Descartar, Voltar };
    // Closing the quadro (the window's button, Escape): values not yet written are
    // kept or dropped only as the user answers; the quadro stays open otherwise.
    void solicitaFechamento();

public slots:
    void btnIncluiPeriodoClick();
    void btnExcluiPeriodoClick();
    void btnEditaPeriodoClick();
    void btnConfirmarClick();
    void btnDesfazClick();
    void btnImprimirClick();
    // Shows or clears the title's mark as temAlteracoes() answers now.
    void atualizaIndicadorAlteracoes();

signals:
    // The host closes with this result (QDialog::Accepted after a confirmed save).
    void concluido(int resultado);
    // The quadro began or ceased to hold values not yet written.
    void alteracoesMudaram(bool pendentes);

protected:
    void showEvent(QShowEvent *evento) override;

    // --- what each quadro implements -------------------------------------------
    virtual void FinalizaFrame() = 0;
    // Loads and shows the selected period, sets DtVigencia, enables the buttons.
    virtual void InicializaFrame();
    virtual void EditaPeriodoFrame() = 0;
    virtual void CopiaPeriodoFrame() = 0;
    virtual void IncluiPeriodoFrame() = 0;
    virtual void AlteraPeriodoFrame() = 0;
    virtual void ExcluiPeriodoFrame() = 0;
    virtual void CancelaOperacaoFrame() = 0;
    // The quadro's period dates, newest first, distinct.
    virtual QList<QDate> PreparaQueryComboPeriodo() = 0;
    virtual void HabilitaPeriodoFrame(bool habilita) = 0;
    virtual bool CriticaDados() { return true; }
    virtual bool CriticaAmbos() { return true; }
    virtual bool CriticaCancelar() { return true; }

    // --- helpers for quadros ---------------------------------------------------
    void setTipoPeriodo(TipoPeriodo tipo);
    // Period list again, keeping `manter` selected when it is still listed.
    void CarregaPeriodos(const QDate &manter = {});
    // The start date of the period being created (set before Inclui/CopiaPeriodoFrame).
    QDate NovaData() const { return m_novaData; }
    // The usual rule: delete only the newest of more than one period; edit older ones after asking.
    void habilitaBotoesPeriodo(bool podeExcluir, bool podeEditar);
    QWidget *areaConteudo() const { return m_conteudo; }
    // When the period shown was last read from the database.
    QDateTime carregadoEm() const { return m_carregadoEm; }
    ContextoQuadro &contexto() { return m_contexto; }
    // Runs a quadro operation; an error is shown and the quadro stays open. A save that
    // another station's save got ahead of also offers to load the quadro again.
    bool executarProtegido(const std::function<void()> &operacao);

    void tituloDefinido() override { atualizaImpressao(); }
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void atualizaImpressao();
    // Asks "Deseja gravar as alterações?" when temAlteracoes(); an edit still open in a
    // grid is taken first, so that digits typed but not yet accepted count too.
    RespostaAlteracoes perguntaAlteracoes();
    // The quadro's own checks and save, as "Confirmar" runs them, without closing.
    bool gravaAlteracoes();
    // Reads the period shown (InicializaFrame), noting when.
    void carregaFrame();
    // Before another period is shown: true when it may be (saved, dropped or none);
    // `resolvido` tells that its values were saved or dropped just now.
    bool liberaPeriodoAtual(bool &resolvido);
    void vigiaAlteracoes();
    void agendaIndicador();
    void cbxPeriodoActivated(int indice);
    void posicionarBotoes();

    ContextoQuadro &m_contexto;
    TipoPeriodo m_tipoPeriodo = TipoPeriodo::Intervalo;
    QList<QDate> m_datas;
    QDate m_novaData;
    bool m_ocultaCancelar = false;
    QDateTime m_carregadoEm;
    int m_indiceAnterior = -1;

    QWidget *m_painelPeriodo = nullptr;
    QGroupBox *m_gbxPeriodo = nullptr;
    QComboBox *m_cbxPeriodo = nullptr;
    QToolButton *m_btnIncluiPeriodo = nullptr;
    QToolButton *m_btnExcluiPeriodo = nullptr;
    QToolButton *m_btnEditaPeriodo = nullptr;
    QWidget *m_conteudo = nullptr;
    QWidget *m_pnlBotoes = nullptr;
    QPushButton *m_btnConfirmar = nullptr;
    QPushButton *m_btnDesfaz = nullptr;
    QPushButton *m_btnImprimir = nullptr;
    QString m_chaveImpressao;
    bool m_indicadorAgendado = false;
    bool m_tabulacaoArrumada = false;
};

} // namespace kelpa
