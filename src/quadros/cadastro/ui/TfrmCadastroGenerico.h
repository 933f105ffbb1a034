#pragma once

#include "TfraQuadroGradeCadastro.h"

#include "quadros/cadastro/CadastroPessoas.h"

namespace kelpa {

// The register's own list of natural persons ("Pessoas Físicas", quadro 14) or of
// legal persons ("Pessoas Jurídicas", quadro 27) of the operator, the operator itself
// left out: persons are included, edited (address and "Inativa" too) and deleted
// here. Every change is stored by the person dialog or the delete at once; Confirm,
// enabled after a change, and Cancel only close the list.
class TfrmCadastroGenerico : public TfraQuadroGradeCadastro
{
    Q_OBJECT

public:
    // `tipoPessoa` "F" or "J".
    TfrmCadastroGenerico(ContextoQuadro &contexto, const QString &tipoPessoa, QWidget *parent = nullptr);

    QString TipoPessoa() const { return m_tipoPessoa; }
    const QList<PessoaCadastrada> &lista() const { return m_lista; }

    static constexpr int ColunaDocumento = 0;
    static constexpr int ColunaNome = 1;

protected:
    QList<LinhaGrade> leLinhas(const QDate &periodo, int coluna, bool decrescente) override;
    void InicializaFrame() override;
    void incluiLinha() override;
    void editaLinha(int linha) override;
    bool podeExcluir(int linha) override;
    QString perguntaExclusao() const override { return QStringLiteral("Deseja excluir o Registro?"); }
    void excluiLinha(int linha) override;

private:
    bool juridicas() const { return m_tipoPessoa == QLatin1String("J"); }
    void avisaVinculada();

    QString m_tipoPessoa;
    CadastroPessoas m_pessoas;
    QList<PessoaCadastrada> m_lista;
};

} // namespace kelpa
