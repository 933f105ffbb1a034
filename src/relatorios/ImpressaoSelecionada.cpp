#include "ImpressaoSelecionada.h"

#include "RegistroRelatorios.h"

#include "app/banco/Transacao.h"

namespace kelpa {

ImpressaoSelecionada ImpressaoSelecionada::preparar(const QList<OpcaoImpressao> &opcoes, const QSqlDatabase &db,
                                                     const QString &operadora, const QDate &data, const Ajuste &ajuste)
{
    ImpressaoSelecionada resultado;
    const QDateTime emissao = QDateTime::currentDateTime();
    // Every chosen quadro read from the same moment of the store.
    LeituraConsistente leitura(db);
    for (const OpcaoImpressao &opcao : opcoes) {
        const FormaImpressao *forma = RegistroRelatorios::localizar(opcao.chave);
        if (!forma)
            continue;
        // Each quadro read on its own, so that its own rule says whether it is named;
        // the reports read go into the document as they are.
        ImpressaoComposta propria;
        forma->montar(propria);
        if (ajuste)
            for (qsizetype i = 0; i < propria.quantidade(); ++i)
                ajuste(propria.relatorio(i));
        propria.carregar(db, operadora, data, emissao);
        if (propria.temDados())
            resultado.m_impressao.adicionar(std::move(propria));
        else if (!RegistroRelatorios::mensagemSemDados(*forma, propria).isEmpty())
            resultado.m_semDados << opcao.legenda;
    }
    return resultado;
}

} // namespace kelpa
