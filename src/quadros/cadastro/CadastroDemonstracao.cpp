/*
 * Fills an operator's registration with demo data inside one transaction. criar opens the
 * transaction, builds one CadastroPessoas shared by every step, calls the quadro fillers in a
 * fixed order and commits only after all of them return. Each filler writes through the same
 * classes the quadros use, makes sure a period exists before writing into it, and throws ErroBanco
 * on any refusal. Persons are created through CadastroPessoas once their CPF or CNPJ passes
 * confereDocumento, and the numbers it returns link them into the quadros. The director's number
 * from preencherQuadros3e4 is passed on to preencherQuadro5 as a quota holder.
 */
#include "CadastroDemonstracao.h"

#include "Acionistas.h"
#include "Administradores.h"
#include "CadastroComplementar.h"
#include "CadastroPessoas.h"
#include "DadosBasicos.h"
#include "Dependencias.h"
#include "RegiaoAtuacao.h"
#include "Representante.h"

#include "app/banco/ErroBanco.h"
#include "app/banco/Transacao.h"

#include <tuple>

namespace kelpa {

namespace {

// Builds an address from the given parts and completes it with the municipality's id, name and UF,
// looked up by code. A code missing from the municipality table throws ErroBanco, so the whole
// demo stops rather than writing an address with no municipality.
EnderecoCadastro endereco(const QSqlDatabase &db, const QString &logradouro, const QString &numero, const QString &complemento,
                          const QString &bairro, const QString &cep, int idMunc)
{
    const auto municipio = Municipios::PorCodigo(db, idMunc);
    if (!municipio)
        throw ErroBanco(QStringLiteral("Município %1 não encontrado na tabela de municípios.").arg(idMunc));
    return EnderecoCadastro{logradouro, numero, complemento, bairro, cep, municipio->id, municipio->nome, municipio->uf};
}

// A natural person ("F") with a fixed street address under municipality code 3550308. The mother's
// name goes into segundoNome, which CadastroPessoas::grava stores as the mother's name for this
// type.
int incluiProfissional(CadastroPessoas &pessoas, const QString &nome, const QString &cpf, const QString &mae, const QDate &nascimento,
                       const QString &email)
{
    // Id 0 compares the CPF against every person except person 0, so a CPF that is already
    // registered comes back Duplicado and throws. Running the demo a second time on the same
    // operator therefore stops at the first professional.
    if (pessoas.confereDocumento(cpf, QStringLiteral("F"), 0) != CadastroPessoas::SituacaoDocumento::Valido)
        throw ErroBanco(QStringLiteral("CPF de demonstração recusado: %1").arg(cpf));
    DadosPessoa p;
    p.tipo = QStringLiteral("F");
    p.nome = nome;
    p.documento = cpf;
    p.segundoNome = mae;
    p.nascimento = nascimento;
    p.logradouro = QStringLiteral("RUA DOS PINHEIROS");
    p.numero = QStringLiteral("870");
    p.bairro = QStringLiteral("PINHEIROS");
    p.cep = QStringLiteral("05422001");
    p.idMunc = 3550308;
    p.email = email;
    return pessoas.inclui(p);
}

// A legal person of the demo (the holding company, the branch), its CNPJ checked as the dialog checks it.
int incluiEmpresa(CadastroPessoas &pessoas, const QString &nome, const QString &cnpj, const QString &logradouro,
                  const QString &numero, const QString &bairro, const QString &cep, int idMunc)
{
    // As with the professionals, a CNPJ that is already registered throws here, before any row is
    // written for this company.
    if (pessoas.confereDocumento(cnpj, QStringLiteral("J"), 0) != CadastroPessoas::SituacaoDocumento::Valido)
        throw ErroBanco(QStringLiteral("CNPJ de demonstração recusado: %1").arg(cnpj));
    DadosPessoa e;
    e.tipo = QStringLiteral("J");
    e.nome = nome;
    e.documento = cnpj;
    // For a legal person, grava stores segundoNome as the trade name, so the trade name is the
    // same as the name.
    e.segundoNome = nome;
    e.logradouro = logradouro;
    e.numero = numero;
    e.bairro = bairro;
    e.cep = cep;
    e.idMunc = idMunc;
    return pessoas.inclui(e);
}

// The registration quadros from 2005 on are kept from this date.
QDate inicio2005()
{
    return QDate(2005, 1, 1);
}

} // namespace

void CadastroDemonstracao::criar(const QSqlDatabase &db, const QString &codOper)
{
    Transacao transacao(db);
    // The steps in this order: the persons get their numbers as they are included.
    CadastroPessoas pessoas(db, codOper);
    preencherQuadro1(db, codOper, pessoas);
    preencherQuadro2(db, codOper, pessoas);
    // The director's number is needed later: preencherQuadro5 makes this same person a quota
    // holder.
    const int diretor = preencherQuadros3e4(db, codOper, pessoas);
    preencherQuadro5(db, codOper, pessoas, diretor);
    preencherQuadro7(db, codOper, pessoas);
    // Reached only when every step has returned; any ErroBanco thrown above skips the commit.
    transacao.confirmar();
}

void CadastroDemonstracao::preencherQuadro1(const QSqlDatabase &db, const QString &codOper, CadastroPessoas &pessoas)
{
    // Quadro 1: the first period, as the quadro sets it up, then filled in.
    CadastroComplementar cadastro(db, codOper);
    // The period list is read only after garantirPrimeiroPeriodo, so an empty list means the
    // period could not be created, and that case throws.
    cadastro.garantirPrimeiroPeriodo();
    const QList<QDate> periodos = cadastro.Periodos();
    if (periodos.isEmpty())
        throw ErroBanco(QStringLiteral("O primeiro período do cadastro da operadora %1 não foi criado.").arg(codOper));
    // The last date that Periodos lists is the period this step fills and the date the operator's
    // phones are saved under.
    const QDate primeiro = periodos.last();
    PeriodoCadastro p = cadastro.carrega(primeiro);
    p.nomeFantasia = QStringLiteral("SAÚDE EXEMPLO");
    p.matriz = endereco(db, QStringLiteral("AVENIDA BRIGADEIRO LUÍS ANTÔNIO"), QStringLiteral("1200"), QStringLiteral("CONJ 81"),
                        QStringLiteral("BELA VISTA"), QStringLiteral("01318002"), 3550308);
    p.correspondencia = endereco(db, QStringLiteral("RUA CORONEL OLIVEIRA LIMA"), QStringLiteral("415"), QStringLiteral("SALA 3"),
                                 QStringLiteral("CENTRO"), QStringLiteral("09010001"), 3547809);
    p.email = QStringLiteral("cadastro@saudeexemplo.com.br");
    p.faxCodigo = QStringLiteral("11");
    p.faxNumero = QStringLiteral("32851200");
    // A submodalidade that is already set is kept. Otherwise the first member of the first pair
    // allowed for the period's modalidade and sociedade is used, and it stays empty when none is
    // allowed.
    if (p.submodalidade.isEmpty()) {
        const auto segmentos = cadastro.submodalidadesPermitidas(p.modalidade, p.sociedade);
        if (!segmentos.isEmpty())
            p.submodalidade = segmentos.first().first;
    }
    Telefone central;
    central.ddd = QStringLiteral("11");
    central.numero = QStringLiteral("32851100");
    // The copy keeps central's DDD, and only the number and extension differ.
    Telefone cadastroTel = central;
    cadastroTel.numero = QStringLiteral("32851101");
    cadastroTel.ramal = QStringLiteral("214");
    // Person 0 is the operator itself. Both phones are saved at the period's date and then read
    // back, so p.telefones carries exactly the rows that gravaTelefone wrote.
    pessoas.gravaTelefone(0, primeiro, central);
    pessoas.gravaTelefone(0, primeiro, cadastroTel);
    p.telefones = pessoas.telefonesDaPessoa(0, primeiro);
    cadastro.grava(p);

    // From 2005 the region of operation is asked: a copy of the first period with the
    // municipalities where the plans are sold (the capital and its neighbours: region 4).
    const QDate atual = inicio2005();
    // The 2005 period is added only when it is missing and the filled period is earlier. If the
    // filled period already is 2005, that period is not copied over.
    if (!periodos.contains(atual) && primeiro < atual) {
        if (!cadastro.copiaPeriodo(atual, p.submodalidade))
            throw ErroBanco(QStringLiteral("O período de 2005 do cadastro não foi criado."));
        PeriodoCadastro p2 = cadastro.carrega(atual);
        QList<Municipio> atuacao;
        // Codes not found in the municipality table are skipped here, unlike endereco, which
        // throws. The region is then computed only from the municipalities found.
        for (const int id : {3550308, 3518800, 3547809, 3548708, 3534401, 3509502})
            if (const auto m = Municipios::PorCodigo(db, id))
                atuacao << *m;
        p2.municipiosAtuacao = atuacao;
        p2.regiao = RegiaoAtuacao::CalculaRegiao(db, atuacao);
        cadastro.grava(p2);
    }
}

void CadastroDemonstracao::preencherQuadro2(const QSqlDatabase &db, const QString &codOper, CadastroPessoas &pessoas)
{
    // Quadro 2: foundation, staff, own capital and the three responsible professionals.
    DadosBasicos basicos(db, codOper);
    // Same pattern as Quadro 1: ensure the first period exists, re-read the list, and throw when
    // it is still empty.
    basicos.garantirPrimeiroPeriodo();
    const QList<QDate> periodosBasicos = basicos.Periodos();
    if (periodosBasicos.isEmpty())
        throw ErroBanco(QStringLiteral("O primeiro período dos dados básicos não foi criado."));
    PeriodoDadosBasicos b = basicos.carrega(periodosBasicos.last());
    b.fundacao = QDate(1994, 3, 10);
    b.funcionarios = 184;
    b.capitalProprio = 2500000.0;
    const struct {
        int tipo;
        QString nome;
        QString cpf;
        QString mae;
        QDate nascimento;
        QString email;
        QString registro;
    } profissionais[] = {
        {1, QStringLiteral("MARIANA COSTA FERREIRA"), QStringLiteral("31854027662"), QStringLiteral("HELENA COSTA FERREIRA"),
         QDate(1968, 4, 22), QStringLiteral("mariana.ferreira@contabilexemplo.com.br"), QStringLiteral("SP-123456/O-7")},
        {2, QStringLiteral("RICARDO ALMEIDA TAVARES"), QStringLiteral("52791360425"), QStringLiteral("LUCIA ALMEIDA TAVARES"),
         QDate(1961, 11, 3), QStringLiteral("ricardo.tavares@atuariaexemplo.com.br"), QStringLiteral("1234")},
        {3, QStringLiteral("BEATRIZ NOGUEIRA LIMA"), QStringLiteral("64028719313"), QStringLiteral("ANA NOGUEIRA LIMA"),
         QDate(1972, 7, 15), QStringLiteral("beatriz.lima@auditoriaexemplo.com.br"), QStringLiteral("CVM-9876")},
    };
    for (const auto &prof : profissionais) {
        // responsavel returns a reference into b, so the fields set below land in the period that
        // basicos.grava writes. The types used are 1, 2 and 3.
        ResponsavelBasico &r = b.responsavel(prof.tipo);
        // Each professional becomes a person first. Its number is what links the responsible entry
        // to the persons table.
        r.idPsoa = incluiProfissional(pessoas, prof.nome, prof.cpf, prof.mae, prof.nascimento, prof.email);
        r.nome = prof.nome;
        r.registro = prof.registro;
    }
    basicos.grava(b);
}

int CadastroDemonstracao::preencherQuadros3e4(const QSqlDatabase &db, const QString &codOper, CadastroPessoas &pessoas)
{
    // Quadros 3 and 4 from 2005, which the regulator requires before the data may be
    // sent: the medical director, an administrator, is the technical officer and the
    // representative before the QOR.
    const int diretor = incluiProfissional(pessoas, QStringLiteral("PAULO HENRIQUE SOUZA MARTINS"),
                                           QStringLiteral("41823795609"), QStringLiteral("TERESA SOUZA MARTINS"),
                                           QDate(1958, 9, 30), QStringLiteral("diretoria.medica@saudeexemplo.com.br"));
    const QDate atual = inicio2005();
    Administradores administradores(db, codOper);
    // Because of the short-circuit, incluiPeriodo is called only when the 2005 period does not
    // exist yet, and a false result throws. The same test guards each later quadro.
    if (!administradores.periodos().Existe(atual) && !administradores.periodos().incluiPeriodo(atual))
        throw ErroBanco(QStringLiteral("O período de 2005 dos administradores não foi criado."));
    Administrador medico;
    medico.idPsoa = diretor;
    medico.nome = QStringLiteral("PAULO HENRIQUE SOUZA MARTINS");
    medico.cargo = QStringLiteral("DIRETOR MÉDICO");
    medico.inicioMandato = QDate(2004, 4, 1);
    medico.responsavelTecnico = true;
    medico.tipoResponsavel = QStringLiteral("M");
    medico.conselho = QStringLiteral("84512");
    administradores.grava(atual, medico, true);
    Representante representante(db, codOper);
    if (!representante.periodos().Existe(atual) && !representante.periodos().incluiPeriodo(atual))
        throw ErroBanco(QStringLiteral("O período de 2005 do representante não foi criado."));
    // The representative is the same person as the medical director, identified by the same
    // number.
    representante.grava(atual, diretor);
    return diretor;
}

void CadastroDemonstracao::preencherQuadro5(const QSqlDatabase &db, const QString &codOper, CadastroPessoas &pessoas,
                                            int diretor)
{
    // Quadro 5 from 2005: the quotas split between the medical director and a holding company.
    const QDate atual = inicio2005();
    const int holding = incluiEmpresa(pessoas, QStringLiteral("EXEMPLO PARTICIPAÇÕES S/A"), QStringLiteral("61273458000109"),
                                      QStringLiteral("AVENIDA PAULISTA"), QStringLiteral("2000"), QStringLiteral("BELA VISTA"),
                                      QStringLiteral("01310200"), 3550308);
    Acionistas acionistas(db, codOper);
    if (!acionistas.periodos().Existe(atual) && !acionistas.periodos().incluiPeriodo(atual))
        throw ErroBanco(QStringLiteral("O período de 2005 dos acionistas não foi criado."));
    // The first header value, 1000000, equals the sum of the two quota amounts written below
    // (600000 + 400000).
    acionistas.gravaCabecalho(atual, {1000000, false, {}});
    // Each tuple is (person, quotas, redePropria). The director has an empty redePropria and the
    // holding has "F".
    for (const auto &[idPsoa, quotas, rede] : {std::tuple{diretor, qint64(600000), QString()}, std::tuple{holding, qint64(400000), QStringLiteral("F")}}) {
        Participacao quotista;
        quotista.idPsoa = idPsoa;
        quotista.quantidade = quotas;
        quotista.redePropria = rede;
        // A false return from grava throws, so a repeated quota holder stops the demo.
        if (!acionistas.participacoes().grava(atual, quotista))
            throw ErroBanco(QStringLiteral("Acionista de demonstração repetido."));
    }
}

void CadastroDemonstracao::preencherQuadro7(const QSqlDatabase &db, const QString &codOper, CadastroPessoas &pessoas)
{
    // Quadro 7 from 2005: the branch in Campinas.
    const QDate atual = inicio2005();
    const int filial = incluiEmpresa(pessoas, QStringLiteral("SAÚDE EXEMPLO - FILIAL CAMPINAS"), QStringLiteral("45781236000221"),
                                     QStringLiteral("AVENIDA NORTE-SUL"), QStringLiteral("850"), QStringLiteral("CAMBUÍ"),
                                     QStringLiteral("13025320"), 3509502);
    Telefone telefoneFilial;
    telefoneFilial.ddd = QStringLiteral("19");
    telefoneFilial.numero = QStringLiteral("32514400");
    // The phone is saved under the date of the branch's details row, read back through carrega, so
    // it sits on the same date as the details criaPessoa created.
    pessoas.gravaTelefone(filial, pessoas.carrega(filial)->dataDados, telefoneFilial);
    Dependencias dependencias(db, codOper);
    if (!dependencias.periodos().Existe(atual) && !dependencias.periodos().incluiPeriodo(atual))
        throw ErroBanco(QStringLiteral("O período de 2005 das dependências não foi criado."));
    Dependencia d;
    d.idPsoa = filial;
    d.tipo = 1;
    // A false return from grava throws, and the transaction in criar is then left without its
    // commit.
    if (!dependencias.grava(atual, d, true))
        throw ErroBanco(QStringLiteral("Dependência de demonstração repetida."));
}

} // namespace kelpa
