#pragma once

#include "TfraQuadroTrimestral.h"

class QLabel;
class QTableView;
class QToolButton;

namespace kelpa {

class ModeloAtivosVinculados;
class PainelDetalhe;

// Quadro 14A (quadro number 24): the securities and properties linked in a quarter,
// from 2005 on. Each row is added, changed or deleted through its buttons and written
// at once; the newest quarter is open for that, an older one after its edit button.
// The detail box shows the current row and "REDE PRÓPRIA" for a property of the
// operator's own care network.
class TfrmGridAtivosVinculados : public TfraQuadroTrimestral
{
    Q_OBJECT

public:
    explicit TfrmGridAtivosVinculados(ContextoQuadro &contexto, QWidget *parent = nullptr);

    QTableView *grade() const { return m_grade; }
    ModeloAtivosVinculados *modelo() const { return m_modelo; }
    QToolButton *btIncluir() const { return m_btIncluir; }
    QToolButton *btExcluir() const { return m_btExcluir; }
    QToolButton *btEditar() const { return m_btEditar; }
    PainelDetalhe *detalhe() const { return m_detalhe; }
    QLabel *lblRedePropria() const { return m_redePropria; }
    QLabel *lblAviso() const { return m_aviso; }
    int linhaAtual() const;

    // What the row buttons do, for callers and tests.
    void Incluir();
    void editar();
    void excluir();

protected:
    QList<QDate> PreparaQueryComboPeriodo() override { return listaTrimestres(false); }
    void InicializaFrame() override;
    void IncluiPeriodoFrame() override { incluiTrimestre(false); }
    void AlteraPeriodoFrame() override;
    void EditaPeriodoFrame() override { HabilitaPeriodoFrame(true); }
    void HabilitaPeriodoFrame(bool habilita) override;
    // Rows are written by their dialog and deleted by their button: nothing is pending.
    void CancelaOperacaoFrame() override {}
    void FinalizaFrame() override {}

private:
    // Reads the quarter's rows again and makes `sequencia` (or the same line) current.
    void carregaLinhas(const QString &sequencia = {});
    void mostraDetalhe();
    void habilitaBotoesLinha();

    ModeloAtivosVinculados *m_modelo = nullptr;
    QWidget *m_painel = nullptr;
    QTableView *m_grade = nullptr;
    QToolButton *m_btIncluir = nullptr;
    QToolButton *m_btExcluir = nullptr;
    QToolButton *m_btEditar = nullptr;
    PainelDetalhe *m_detalhe = nullptr;
    QLabel *m_redePropria = nullptr;
    QLabel *m_aviso = nullptr;
    bool m_edicaoLiberada = false;
    bool m_alterou = false;
};

} // namespace kelpa
