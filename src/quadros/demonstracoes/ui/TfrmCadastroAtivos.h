#pragma once

#include "quadros/cadastro/ui/TfrmDlgLinhaCadastro.h"
#include "quadros/demonstracoes/AtivosVinculados.h"

class QComboBox;
class QLineEdit;
class QToolButton;

namespace kelpa {

// "Cadastro de Ativos Vinculados": links one registered security or property to the
// quarter, with its quantity, unit price and book value. The asset can be registered
// from here ("Inclui Ativo / Imóveis") when its register lacks it. A link keeps its
// custody and asset; only its figures change. The row is written in one transaction;
// when that fails the dialog stays open with what was typed and says why.
class TfrmCadastroAtivos : public TfrmDlgLinhaCadastro
{
    Q_OBJECT

public:
    // `sequencia` names the linked asset to edit; empty for a new link.
    TfrmCadastroAtivos(const QSqlDatabase &db, const QString &codOper, const QDate &trimestre, const QString &sequencia,
                       QWidget *parent = nullptr);

    const AtivoVinculado &ativo() const { return m_ativo; }
    bool nova() const { return m_nova; }

    QComboBox *cmbCustodia() const { return m_custodia; }
    QComboBox *cmbCodigo() const { return m_codigo; }
    QToolButton *btnIncluiAtivo() const { return m_btnIncluiAtivo; }
    QLineEdit *edtQuantidade() const { return m_quantidade; }
    QLineEdit *edtPrecoUnitario() const { return m_precoUnitario; }
    QLineEdit *edtValorContabil() const { return m_valorContabil; }

    // "Inclui Ativo / Imóveis": registers an asset of the chosen custody and offers it.
    void incluiAtivo();

protected:
    void abrir() override;
    QString erroValores() override;
    void gravar() override;
    void GravaDados() override;
    QWidget *campoInicial() const override;

private:
    // A custody was chosen: the quantity only for securities, the code list of its register.
    void escolheCustodia();
    void aplicaCustodia();
    void carregaCodigos(int custodia, const QString &selecionar);
    int custodiaEscolhida() const;
    QWidget *campoAposCodigo() const;
    void leCampos();

    QSqlDatabase m_db;
    QString m_codOper;
    AtivosVinculados m_vinculados;
    QString m_sequencia;
    bool m_nova = true;
    AtivoVinculado m_ativo;

    QComboBox *m_custodia = nullptr;
    QComboBox *m_codigo = nullptr;
    QToolButton *m_btnIncluiAtivo = nullptr;
    QLineEdit *m_quantidade = nullptr;
    QLineEdit *m_precoUnitario = nullptr;
    QLineEdit *m_valorContabil = nullptr;
};

} // namespace kelpa
