/*
 * Grid register whose deletes are limited to rows not yet transmitted. A row that bens() reports
 * as linked is refused with the warning text given at construction.
 */
#include "TfraCadastroBens.h"

#include "app/ui/MensagemDlg.h"

namespace kelpa {

TfraCadastroBens::TfraCadastroBens(ContextoQuadro &contexto, const QString &titulo, QList<ColunaGrade> colunas, const Dicas &dicas,
                                   QString avisoVinculado, QWidget *parent)
    : TfraQuadroGradeCadastro(contexto, titulo, std::move(colunas), TabelasPeriodo{}, dicas, parent)
    , m_avisoVinculado(std::move(avisoVinculado))
{
    setExcluiApenasNaoTransmitidas(true);
}

void TfraCadastroBens::avisaVinculado()
{
    MensagemDlg(m_avisoVinculado, TipoMensagem::Cuidado, BotaoMensagem::Ok, {}, {}, this);
}

bool TfraCadastroBens::podeExcluir(int linha)
{
    if (!bens().vinculado(sequencia(linha)))
        return true;
    avisaVinculado();
    return false;
}

void TfraCadastroBens::excluiLinha(int linha)
{
    // Another station may have linked it since the question was asked.
    if (!bens().exclui(sequencia(linha)))
        avisaVinculado();
}

} // namespace kelpa
