#include "DadosBasicosImpressao.h"

#include "quadros/cadastro/DadosBasicos.h"

namespace kelpa {

DadosBasicosEmVigor DadosBasicosImpressao::ler(const QSqlDatabase &db, const QString &operadora, const QDate &data)
{
    const DadosBasicos basicos(db, operadora);
    DadosBasicosEmVigor d;
    d.periodo = basicos.periodoEmVigor(data);
    if (!d.periodo.isValid())
        return d;

    const PeriodoDadosBasicos periodo = basicos.carrega(d.periodo);
    d.fundacao = periodo.fundacao;
    d.funcionarios = periodo.funcionarios;

    // Only the responsibles of the period in force: a newer period that lacks one kind
    // must not borrow it from an older period.
    for (const ResponsavelIdentificado &lido : basicos.responsaveisIdentificados(d.periodo)) {
        ResponsavelImpresso r;
        r.tipo = lido.tipo;
        r.tipoDescricao = lido.descricaoTipo.trimmed();
        r.pessoaFisica = lido.tipoPessoa.trimmed().toUpper() != QLatin1String("J");
        r.nome = lido.nome.trimmed();
        r.documento = lido.documento.trimmed();
        r.estrangeiro = lido.estrangeiro.trimmed().toUpper() == QLatin1String("T");
        r.registro = lido.registro.trimmed();
        if (!r.nome.isEmpty() || !r.documento.isEmpty())
            d.responsaveis << r;
    }
    return d;
}

} // namespace kelpa
