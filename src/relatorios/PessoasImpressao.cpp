/*
 * Reads the persons in force for one type and attaches each one's phones and fax for the same
 * details date. Then it orders them by the key Municipios::ChavePesquisa makes of the name.
 */
#include "PessoasImpressao.h"

#include "quadros/cadastro/Municipios.h"

#include <algorithm>

namespace kelpa {

QList<PessoaImpressa> PessoasImpressao::ler(const QSqlDatabase &db, const QString &operadora, const QString &tipo,
                                            const QDate &data)
{
    const CadastroPessoas pessoas(db, operadora);
    QList<PessoaImpressa> lista;
    for (const DadosPessoa &d : pessoas.pessoasEmVigor(tipo, data))
        lista << PessoaImpressa{d, {}};
    for (PessoaImpressa &p : lista) {
        p.telefones = pessoas.telefonesDaPessoa(p.dados.idPsoa, p.dados.dataDados);
        // The fax fields are overwritten only when a fax exists for that details date. Otherwise
        // they keep what pessoasEmVigor returned.
        if (const auto fax = pessoas.Fax(p.dados.idPsoa, p.dados.dataDados)) {
            p.dados.faxExterior = fax->exterior();
            p.dados.faxCodigo = fax->codigo();
            p.dados.faxNumero = fax->numero;
        }
    }
    // Names sort as people read them: an accent does not send a name to the end.
    std::stable_sort(lista.begin(), lista.end(), [](const PessoaImpressa &a, const PessoaImpressa &b) {
        const QString ca = Municipios::ChavePesquisa(a.dados.nome);
        const QString cb = Municipios::ChavePesquisa(b.dados.nome);
        // Equal keys fall back to idPsoa, so the order does not depend on the order in which the
        // rows arrived.
        return ca == cb ? a.dados.idPsoa < b.dados.idPsoa : ca < cb;
    });
    return lista;
}

} // namespace kelpa
