#pragma once

#include "quadros/base/ui/PainelSelecaoImpressao.h"
#include "quadros/base/ui/TfraModeloQuadroPeriodo.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;

namespace kelpa {

// "Impressão de Dados Pessoas / Ativos e Imóveis" (quadro number 25): the register's
// natural and legal persons as they stood on a date, and the operator's assets and
// real estate. "Visualizar" names the reports without data and previews the others as
// one document; the person reports may list the inactive persons too and show each
// person's address. "Retornar" closes.
class TfrmDadosPessoasAtivosImoveis : public TfraModeloQuadroPeriodo
{
    Q_OBJECT

public:
    explicit TfrmDadosPessoasAtivosImoveis(ContextoQuadro &contexto, QWidget *parent = nullptr);

    PainelSelecaoImpressao *painel() const { return m_painel; }
    QDateEdit *DateEdit1() const { return m_data; }
    // The four report boxes, in print order: natural persons, legal persons, assets, real estate.
    QCheckBox *CheckBox(int numero) const;
    QGroupBox *grpOpcoes() const { return m_grpOpcoes; }
    QCheckBox *CheckBox5() const { return m_inativos; }
    QCheckBox *CheckBox6() const { return m_detalhes; }
    QPushButton *btMarcar() const { return m_painel->btnMarcarTodos(); }
    QPushButton *btDesmarcar() const { return m_painel->btnDesmarcarTodos(); }
    QPushButton *btPrevia() const { return m_painel->btnVisualizar(); }

protected:
    QList<QDate> PreparaQueryComboPeriodo() override { return {}; }
    void InicializaFrame() override;
    void FinalizaFrame() override {}
    void EditaPeriodoFrame() override {}
    void CopiaPeriodoFrame() override {}
    void IncluiPeriodoFrame() override {}
    void AlteraPeriodoFrame() override {}
    void ExcluiPeriodoFrame() override {}
    void CancelaOperacaoFrame() override {}
    void HabilitaPeriodoFrame(bool) override {}

private:
    void pessoasMarcadas();
    void btPreviaClick();

    PainelSelecaoImpressao *m_painel = nullptr;
    QDateEdit *m_data = nullptr;
    QGroupBox *m_grpOpcoes = nullptr;
    QCheckBox *m_inativos = nullptr;
    QCheckBox *m_detalhes = nullptr;
};

} // namespace kelpa
