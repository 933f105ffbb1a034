#include "PessoasImpressao.h"

#include "app/banco/Consulta.h"
#include "quadros/cadastro/Municipios.h"

#include <algorithm>

namespace kelpa {

QList<PessoaImpressa> PessoasImpressao::ler(const QSqlDatabase &db, const QString &operadora, const QString &tipo,
                                            const QDate &data)
{
    // One row a person: the details in force on the date. A person normally has one
    // details row, but printing a person once per row would list it twice.
    Consulta q(db, QStringLiteral(
                       "SELECT P.ID_PSOA, P.TP_PSOA, P.NM_PSOA, P.CD_CPF_CNPJ, P.LG_ESTRANGEIRO, P.LG_ALTR_TRAM AS ESTADO_PESSOA, "
                       "       D.DT_INIC_VIGN, D.NM_MAE, D.NM_FANT, D.DT_NASCIMENTO, D.DE_ENDR, D.NR_ENDERECO, "
                       "       D.DE_COMPLEMENTO_ENDR, D.NM_BAIR, D.CD_CEP, D.DE_MAIL, D.LG_INAT, D.ID_MUNC, "
                       "       D.LG_ALTR_TRAM AS ESTADO_DADOS, M.NM_MUNC, M.CD_UF "
                       "FROM DADOSPESSOAS D "
                       "JOIN PESSOAS P ON P.CD_OPER = D.CD_OPER AND P.ID_PSOA = D.ID_PSOA "
                       "LEFT JOIN TB_MUNICIPIOS M ON M.ID_MUNC = D.ID_MUNC "
                       "WHERE D.CD_OPER = :CDOPER AND D.ID_PSOA <> 0 AND P.TP_PSOA = :TPPSOA "
                       "  AND D.DT_INIC_VIGN = (SELECT MAX(X.DT_INIC_VIGN) FROM DADOSPESSOAS X "
                       "                         WHERE X.CD_OPER = D.CD_OPER AND X.ID_PSOA = D.ID_PSOA "
                       "                           AND X.DT_INIC_VIGN <= :DTVIGN)"));
    // No date asks for the newest details of everyone.
    q.bind(QStringLiteral(":CDOPER"), operadora)
        .bind(QStringLiteral(":TPPSOA"), tipo)
        .bind(QStringLiteral(":DTVIGN"), data.isValid() ? data : QDate(9999, 12, 31))
        .executar();
    QList<PessoaImpressa> lista;
    while (q.proxima()) {
        DadosPessoa d;
        d.idPsoa = static_cast<int>(q.inteiro(QStringLiteral("ID_PSOA")));
        d.tipo = q.texto(QStringLiteral("TP_PSOA")).trimmed();
        d.nome = q.texto(QStringLiteral("NM_PSOA")).trimmed();
        d.documento = q.texto(QStringLiteral("CD_CPF_CNPJ")).trimmed();
        d.estrangeiro = q.texto(QStringLiteral("LG_ESTRANGEIRO")) == QLatin1String("T");
        d.inativa = q.texto(QStringLiteral("LG_INAT")) == QLatin1String("T");
        d.segundoNome = (d.fisica() ? q.texto(QStringLiteral("NM_MAE")) : q.texto(QStringLiteral("NM_FANT"))).trimmed();
        d.nascimento = q.data(QStringLiteral("DT_NASCIMENTO"));
        d.logradouro = q.texto(QStringLiteral("DE_ENDR")).trimmed();
        d.numero = q.texto(QStringLiteral("NR_ENDERECO")).trimmed();
        d.complemento = q.texto(QStringLiteral("DE_COMPLEMENTO_ENDR")).trimmed();
        d.bairro = q.texto(QStringLiteral("NM_BAIR")).trimmed();
        d.cep = q.texto(QStringLiteral("CD_CEP")).trimmed();
        d.email = q.texto(QStringLiteral("DE_MAIL")).trimmed();
        d.idMunc = q.nulo(QStringLiteral("ID_MUNC")) ? 0 : static_cast<int>(q.inteiro(QStringLiteral("ID_MUNC")));
        d.nomeMunicipio = q.texto(QStringLiteral("NM_MUNC")).trimmed();
        d.uf = q.texto(QStringLiteral("CD_UF")).trimmed();
        d.dataDados = q.data(QStringLiteral("DT_INIC_VIGN"));
        d.estadoPessoa = q.texto(QStringLiteral("ESTADO_PESSOA"));
        d.estadoDados = q.texto(QStringLiteral("ESTADO_DADOS"));
        lista << PessoaImpressa{d, {}};
    }
    const CadastroPessoas pessoas(db, operadora);
    for (PessoaImpressa &p : lista) {
        p.telefones = pessoas.Telefones(p.dados.idPsoa, p.dados.dataDados);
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
        return ca == cb ? a.dados.idPsoa < b.dados.idPsoa : ca < cb;
    });
    return lista;
}

} // namespace kelpa
