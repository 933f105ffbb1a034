/*
 * Gathers for printing the registration in force on a date, with its phones and fax, and the
 * municipalities of a period, each listed once and sorted. Every text read is trimmed.
 */
#include "DadosCadastroImpressao.h"

#include "quadros/cadastro/CadastroComplementar.h"
#include "quadros/cadastro/CadastroPessoas.h"
#include "quadros/cadastro/RegiaoAtuacao.h"

#include <QCollator>
#include <QHash>
#include <QSet>
#include <QLocale>
#include <algorithm>

namespace kelpa {

namespace {

EnderecoImpresso endereco(const EnderecoCadastro &e)
{
    // Positional: the order must follow EnderecoImpresso's members, with the municipality's name
    // going into municipio.
    return {e.logradouro.trimmed(), e.numero.trimmed(), e.complemento.trimmed(), e.bairro.trimmed(),
            e.cep.trimmed(),        e.nomeMunicipio.trimmed(), e.uf.trimmed()};
}

} // namespace

CadastroEmVigor DadosCadastroImpressao::ler(const QSqlDatabase &db, const QString &operadora, const QDate &data)
{
    // The registration of person 0 in force on the date, and its own details of
    // that same period: both or nothing, whatever other periods hold.
    const CadastroComplementar cadastro(db, operadora);
    CadastroEmVigor c;
    const QDate periodo = cadastro.periodoEmVigor(data);
    // With no period on or before the date, or no row in the period found, the result is empty,
    // and its null periodo tells callers there is nothing to print.
    if (!periodo.isValid())
        return c;
    const PeriodoCadastro d = cadastro.carrega(periodo);
    if (!d.existe)
        return c;
    // Set only after both checks, so a valid periodo always comes with its row.
    c.periodo = periodo;
    c.nome = d.nome.trimmed();
    c.cnpj = d.documento.trimmed();
    c.nomeFantasia = d.nomeFantasia.trimmed();
    c.natureza = d.descricaoNatureza.trimmed();
    c.sociedade = d.descricaoSociedade.trimmed();
    c.modalidade = d.nomeModalidade.trimmed();
    c.segmentacao = d.nomeSubmodalidade.trimmed();
    c.codModalidade = d.modalidade.trimmed();
    c.codSubmodalidade = d.submodalidade.trimmed();
    c.regiao = d.regiao;
    c.email = d.email.trimmed();
    c.matriz = endereco(d.matriz);
    c.correspondencia = endereco(d.correspondencia);

    for (const Telefone &t : CadastroPessoas(db, operadora).telefonesEFax(0, periodo)) {
        const TelefoneImpresso impresso{t.ddi, t.ddd, t.numero, t.ramal};
        // Type F, ignoring spaces and case, is the fax, and only the first one with a number is
        // kept; any other type with a number is a phone, kept in the order read.
        if (t.tipo.trimmed().toUpper() == QLatin1String("F")) {
            if (!c.fax && !t.numero.isEmpty())
                c.fax = impresso;
        } else if (!t.numero.isEmpty()) {
            c.telefones << impresso;
        }
    }
    return c;
}

QList<MunicipioAtuacao> DadosCadastroImpressao::municipiosAtuacao(const QSqlDatabase &db, const QString &operadora,
                                                                  const QDate &periodo)
{
    QList<MunicipioAtuacao> lista;
    if (!periodo.isValid())
        return lista;
    // A state missing from this table gives an empty nomeUf, but its municipalities are still
    // listed.
    QHash<QString, QString> nomesUf;
    for (const UnidadeFederativa &e : Municipios::Estados(db))
        nomesUf.insert(e.uf.trimmed(), e.nome.trimmed());
    // The key is the trimmed state and name as written, so names that differ only in case both
    // stay.
    QSet<QPair<QString, QString>> vistos;
    for (const Municipio &m : RegiaoAtuacao::Carrega(db, operadora, periodo)) {
        const MunicipioAtuacao linha{m.uf.trimmed(), nomesUf.value(m.uf.trimmed()), m.nome.trimmed()};
        // One line per name in a state, as the printed list always had.
        if (!vistos.contains({linha.uf, linha.municipio})) {
            vistos.insert({linha.uf, linha.municipio});
            lista.append(linha);
        }
    }
    // States sort by plain code comparison. Names sort by Brazilian Portuguese collation ignoring
    // case, so "Águas" comes before "Belém" and not after "Zé".
    QCollator ordem{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    ordem.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(lista.begin(), lista.end(), [&ordem](const MunicipioAtuacao &a, const MunicipioAtuacao &b) {
        if (a.uf != b.uf)
            return a.uf < b.uf;
        return ordem.compare(a.municipio, b.municipio) < 0;
    });
    return lista;
}

} // namespace kelpa
