// The person register: numbers, documents, saving, phones and the pick list, with two
// operators in one database.

#include "apoio/BancoTemporario.h"
#include "apoio/FalhaPlantada.h"
#include "cadastro_apoio.h"

#include "app/banco/ErroBanco.h"
#include "quadros/cadastro/CadastroPessoas.h"

#include <gtest/gtest.h>

using namespace kelpa;
using kelpa::teste::BancoTemporario;
using kelpa::teste::contaLinhas;
using kelpa::teste::plantarFalha;

namespace {

const QString kOper = QStringLiteral("345678");
const QString kOutra = QStringLiteral("312345");
// Documents that confereDocumento accepts. kCpf and kCpf2 are for natural persons and kCnpj for a
// legal one.
const QString kCpf = QStringLiteral("31854027662");
const QString kCpf2 = QStringLiteral("52791360425");
const QString kCnpj = QStringLiteral("48273165000163");

class PessoasTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kelpa::teste::registraOperadora(banco, kOper);
        kelpa::teste::registraOperadora(banco, kOutra);
    }
    // Natural person with an e-mail filled, so the save is not held back by a missing e-mail.
    DadosPessoa natural(const QString &nome, const QString &cpf) const
    {
        DadosPessoa d;
        d.tipo = QStringLiteral("F");
        d.nome = nome;
        d.documento = cpf;
        d.email = QStringLiteral("x@y.com");
        return d;
    }
    BancoTemporario banco;
};

} // namespace

TEST_F(PessoasTeste, NumbersCountPerOperatorAndANewPersonStartsAtTheOperatorsDate)
{
    CadastroPessoas pessoas(banco.db(), kOper);
    CadastroPessoas outra(banco.db(), kOutra);
    // Numbers start at 1 for each operator. kOper's second person is 2 while kOutra's first is 1,
    // and kOper's next is then 3.
    EXPECT_EQ(pessoas.proximaPessoa(), 1);
    EXPECT_EQ(pessoas.criaPessoa(QStringLiteral("F")), 1);
    EXPECT_EQ(pessoas.criaPessoa(QStringLiteral("J")), 2);
    EXPECT_EQ(outra.proximaPessoa(), 1);
    EXPECT_EQ(outra.criaPessoa(QStringLiteral("F")), 1);
    EXPECT_EQ(pessoas.proximaPessoa(), 3);

    // 345678 starts 15/06/1999 (raised to 2001), 367890 on 12/02/2001.
    EXPECT_EQ(pessoas.DataInicial(), QDate(2001, 1, 1));
    EXPECT_EQ(CadastroPessoas(banco.db(), QStringLiteral("367890")).DataInicial(), QDate(2001, 2, 12));
    // A person created bare gets a DADOSPESSOAS row dated at the operator's start, with type J and
    // flag N.
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT DT_INIC_VIGN || TP_PSOA || LG_ALTR_TRAM FROM DADOSPESSOAS "
                                           "WHERE CD_OPER = '345678' AND ID_PSOA = 2")).toString(),
              QStringLiteral("2001-01-01JN"));
    // An unknown type makes criaPessoa throw ErroBanco.
    EXPECT_THROW(pessoas.criaPessoa(QStringLiteral("X")), ErroBanco);
}

TEST_F(PessoasTeste, DocumentsAreCheckedByDigitsAndAgainstTheSameOperatorOnly)
{
    CadastroPessoas pessoas(banco.db(), kOper);
    CadastroPessoas outra(banco.db(), kOutra);
    const int id = pessoas.inclui(natural(QStringLiteral("ANA"), kCpf));
    using S = CadastroPessoas::SituacaoDocumento;
    // Each case gives the register, document, type, id of the person being edited (0 for a new
    // one) and the verdict. A person's own id exempts its document from the duplicate check, and
    // another operator never sees it. Altering the last digit or repeating one digit makes a CPF
    // invalid, and a CNPJ is invalid for type F.
    struct Caso {
        const CadastroPessoas *registro;
        QString documento;
        QString tipo;
        int pessoa;
        S esperado;
    } casos[] = {
        {&pessoas, kCpf, QStringLiteral("F"), 0, S::Duplicado},
        {&pessoas, kCpf, QStringLiteral("F"), id, S::Valido}, // the person itself
        {&outra, kCpf, QStringLiteral("F"), 0, S::Valido},    // another operator
        {&pessoas, QStringLiteral("31854027663"), QStringLiteral("F"), 0, S::Invalido},
        {&pessoas, QStringLiteral("11111111111"), QStringLiteral("F"), 0, S::Invalido},
        {&pessoas, kCnpj, QStringLiteral("J"), 0, S::Valido},
        {&pessoas, kCnpj, QStringLiteral("F"), 0, S::Invalido},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.registro->confereDocumento(c.documento, c.tipo, c.pessoa), c.esperado) << c.documento.toStdString();
    // mensagemDocumento picks CPF or CNPJ by type. The duplicate text breaks its line with \r.
    EXPECT_EQ(CadastroPessoas::mensagemDocumento(S::Invalido, QStringLiteral("F")), QStringLiteral("CPF inválido. Digite corretamente!!"));
    EXPECT_EQ(CadastroPessoas::mensagemDocumento(S::Invalido, QStringLiteral("J")), QStringLiteral("CNPJ inválido. Digite corretamente!!"));
    EXPECT_EQ(CadastroPessoas::mensagemDocumento(S::Duplicado, QStringLiteral("F")),
              QStringLiteral("Já existe pessoa cadastrada com este CPF!!!\rDigite o CPF correto!!"));
    EXPECT_EQ(CadastroPessoas::mensagemDocumento(S::Duplicado, QStringLiteral("J")),
              QStringLiteral("Já existe pessoa cadastrada com este CNPJ!!!\rDigite o CNPJ correto!!"));
}

TEST_F(PessoasTeste, SavingWritesThePersonItsDetailsAndItsFax)
{
    CadastroPessoas pessoas(banco.db(), kOper);
    // criaPessoa makes a blank person, and carrega loads it so grava updates that person instead
    // of adding one.
    const int id = pessoas.criaPessoa(QStringLiteral("F"));
    auto d = *pessoas.carrega(id);
    d.nome = QStringLiteral("JOÃO DA SILVA");
    d.documento = kCpf;
    d.segundoNome = QStringLiteral("MARIA DA SILVA");
    d.nascimento = QDate(1970, 5, 1);
    d.logradouro = QStringLiteral("RUA A");
    // On reading back, idMunc resolves to the municipality name and state checked below.
    d.idMunc = 3550308;
    d.cep = QStringLiteral("01001000");
    pessoas.grava(d);
    // No fax row and no fax number: nothing written.
    EXPECT_EQ(contaLinhas(banco, QStringLiteral("TELEFONESPESSOAS"), QStringLiteral("CD_OPER = '345678'")), 0);

    auto lida = *pessoas.carrega(id);
    EXPECT_EQ(lida.nome, d.nome);
    EXPECT_EQ(lida.documento, kCpf);
    EXPECT_EQ(lida.segundoNome, QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(lida.nascimento, QDate(1970, 5, 1));
    EXPECT_EQ(lida.nomeMunicipio, QStringLiteral("São Paulo"));
    EXPECT_EQ(lida.uf, QStringLiteral("SP"));
    EXPECT_FALSE(lida.inativa);
    // Fields not given are stored as a NULL trade name and F for inactive.
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT NM_FANT IS NULL AND LG_INAT = 'F' FROM DADOSPESSOAS WHERE CD_OPER = '345678' AND ID_PSOA = 1")).toInt(), 1);

    // A fax abroad keeps its code in CD_DDI.
    lida.faxExterior = true;
    // With faxExterior set, the code goes to CD_DDI and CD_DDD stays NULL. The fax row has type F
    // and sequence 0, which reads F, 0, 351, -, then the number.
    lida.faxCodigo = QStringLiteral("351");
    lida.faxNumero = QStringLiteral("212345678");
    pessoas.grava(lida);
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT TP_TELF || NR_SEQL_TELF || CD_DDI || COALESCE(CD_DDD, '-') || NR_TELF FROM TELEFONESPESSOAS "
                                           "WHERE CD_OPER = '345678' AND ID_PSOA = 1")).toString(),
              QStringLiteral("F0351-212345678"));
    const auto comFax = *pessoas.carrega(id);
    EXPECT_TRUE(comFax.faxExterior);
    EXPECT_EQ(comFax.faxCodigo, QStringLiteral("351"));

    // Legal person: trade name instead of mother, no birth date.
    const int j = pessoas.criaPessoa(QStringLiteral("J"));
    auto pj = *pessoas.carrega(j);
    pj.nome = QStringLiteral("AUDITORES LTDA");
    pj.documento = kCnpj;
    pj.segundoNome = QStringLiteral("AUDIT");
    // For a legal person, segundoNome goes to NM_FANT and NM_MAE stays empty. The birth date is
    // not kept even though one is given.
    pj.nascimento = QDate(1990, 1, 1);
    pessoas.grava(pj);
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT NM_FANT || '|' || COALESCE(NM_MAE, '') || '|' || COALESCE(DT_NASCIMENTO, '') FROM DADOSPESSOAS "
                                           "WHERE CD_OPER = '345678' AND ID_PSOA = 2")).toString(),
              QStringLiteral("AUDIT||"));
}

TEST_F(PessoasTeste, AForeignerHasNoDocumentAndATransmittedPersonBecomesChanged)
{
    CadastroPessoas pessoas(banco.db(), kOper);
    auto d = natural(QStringLiteral("JOHN SMITH"), kCpf);
    // With estrangeiro set, the CPF is not kept: PESSOAS stores an empty string and DADOSPESSOAS a
    // single space. itensFaltantes then reports nothing missing.
    d.estrangeiro = true;
    const int id = pessoas.inclui(d);
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT '[' || CD_CPF_CNPJ || ']' || LG_ESTRANGEIRO FROM PESSOAS WHERE CD_OPER = '345678' AND ID_PSOA = 1")).toString(),
              QStringLiteral("[]T"));
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT '[' || CD_CPF_CNPJ || ']' FROM DADOSPESSOAS WHERE CD_OPER = '345678' AND ID_PSOA = 1")).toString(),
              QStringLiteral("[ ]"));
    EXPECT_TRUE(CadastroPessoas::itensFaltantes(*pessoas.carrega(id)).isEmpty());

    // Both rows are marked transmitted, so the next save must turn each to A.
    banco.sql(QStringLiteral("UPDATE PESSOAS SET LG_ALTR_TRAM = 'T' WHERE CD_OPER = '345678' AND ID_PSOA = 1"));
    banco.sql(QStringLiteral("UPDATE DADOSPESSOAS SET LG_ALTR_TRAM = 'T' WHERE CD_OPER = '345678' AND ID_PSOA = 1"));
    auto lida = *pessoas.carrega(id);
    lida.nome = QStringLiteral("JOHN SMITH JR");
    pessoas.grava(lida);
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT LG_ALTR_TRAM FROM PESSOAS WHERE CD_OPER = '345678' AND ID_PSOA = 1")).toString(), QStringLiteral("A"));
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT LG_ALTR_TRAM FROM DADOSPESSOAS WHERE CD_OPER = '345678' AND ID_PSOA = 1")).toString(), QStringLiteral("A"));
    // The operator itself is never changed through the person register.
    DadosPessoa operadora;
    operadora.idPsoa = 0;
    EXPECT_THROW(pessoas.grava(operadora), ErroBanco);
}

TEST_F(PessoasTeste, PhonesCountFromOneBesideTheFaxAndDeletingANewPersonLeavesNothing)
{
    CadastroPessoas pessoas(banco.db(), kOper);
    auto d = natural(QStringLiteral("ANA"), kCpf);
    d.faxCodigo = QStringLiteral("11");
    d.faxNumero = QStringLiteral("33334444");
    const int id = pessoas.inclui(d);
    const int outraPessoa = pessoas.inclui(natural(QStringLiteral("BIA"), kCpf2));
    // Phones belong to the details row and are keyed by its date.
    const QDate data = pessoas.carrega(id)->dataDados;

    Telefone t;
    t.ddd = QStringLiteral("11");
    t.numero = QStringLiteral("55556666");
    // gravaTelefone returns the sequence it used. Phones count from 1, since sequence 0 is the fax
    // row.
    EXPECT_EQ(pessoas.gravaTelefone(id, data, t), 1);
    t.ddd.clear();
    t.ddi = QStringLiteral("351");
    t.ramal = QStringLiteral("12");
    EXPECT_EQ(pessoas.gravaTelefone(id, data, t), 2);
    auto telefones = pessoas.telefonesDaPessoa(id, data);
    ASSERT_EQ(telefones.size(), 2);
    // textoArea pads the code to three places and marks a DDI with +, giving (11 ) and (351+).
    EXPECT_EQ(telefones.at(0).textoArea(), QStringLiteral("(11 )"));
    EXPECT_EQ(telefones.at(1).textoArea(), QStringLiteral("(351+)"));

    // Editing follows the transmission rule.
    banco.sql(QStringLiteral("UPDATE TELEFONESPESSOAS SET LG_ALTR_TRAM = 'T' WHERE ID_PSOA = 1 AND NR_SEQL_TELF = 1"));
    telefones[0].numero = QStringLiteral("55557777");
    // Saving phone 1 again keeps its sequence, writes the new number and turns T into A.
    EXPECT_EQ(pessoas.gravaTelefone(id, data, telefones[0]), 1);
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT NR_TELF || LG_ALTR_TRAM FROM TELEFONESPESSOAS WHERE ID_PSOA = 1 AND NR_SEQL_TELF = 1")).toString(),
              QStringLiteral("55557777A"));
    pessoas.excluiTelefone(id, data, 2);
    EXPECT_EQ(pessoas.telefonesDaPessoa(id, data).size(), 1);

    // excluiPessoaNova removes the person's rows from all three tables, fax included, and leaves
    // the other person as it was.
    pessoas.excluiPessoaNova(id);
    for (const char *tabela : {"PESSOAS", "DADOSPESSOAS", "TELEFONESPESSOAS"})
        EXPECT_EQ(contaLinhas(banco, QString::fromLatin1(tabela), QStringLiteral("CD_OPER = '345678' AND ID_PSOA = 1")), 0) << tabela;
    EXPECT_TRUE(pessoas.carrega(outraPessoa).has_value());
    EXPECT_FALSE(pessoas.carrega(id).has_value());
}

TEST_F(PessoasTeste, PickListShowsActivePersonsOfTheOperatorSortedAsPeopleRead)
{
    CadastroPessoas pessoas(banco.db(), kOper);
    const int zelia = pessoas.inclui(natural(QStringLiteral("ZÉLIA"), kCpf));
    const int alvaro = pessoas.inclui(natural(QStringLiteral("ÁLVARO"), kCpf2));
    DadosPessoa empresa;
    empresa.tipo = QStringLiteral("J");
    empresa.nome = QStringLiteral("BETA AUDITORES");
    empresa.documento = kCnpj;
    const int beta = pessoas.inclui(empresa);
    auto inativa = natural(QStringLiteral("CARLOS"), QStringLiteral("64028719313"));
    inativa.inativa = true;
    pessoas.inclui(inativa);
    // A person from criaPessoa alone has an empty inactivity flag and appears in none of the lists
    // below.
    pessoas.criaPessoa(QStringLiteral("F")); // never saved: empty inactivity flag
    CadastroPessoas(banco.db(), kOutra).inclui(natural(QStringLiteral("DORA"), QStringLiteral("73510264835")));
    // The row names person 1, zelia, the only one listed when Lista's second argument is true.
    banco.sql(QStringLiteral("INSERT INTO ADMINISTRADORES (CD_OPER, DT_INIC_VIGN, ID_PSOA) VALUES ('345678', '2001-01-01', 1)"));

    using F = CadastroPessoas::FiltroTipo;
    using C = CadastroPessoas::Coluna;
    auto ids = [](const QList<ItemPessoa> &lista) {
        QList<int> r;
        for (const auto &i : lista)
            r << i.idPsoa;
        return r;
    };
    // Names sort with accents read as base letters: ÁLVARO, BETA AUDITORES, ZÉLIA. CARLOS is
    // inactive and DORA belongs to kOutra, so neither appears.
    EXPECT_EQ(ids(pessoas.Lista(F::Ambas, false, C::Nome, false)), (QList<int>{alvaro, beta, zelia}));
    EXPECT_EQ(ids(pessoas.Lista(F::Ambas, false, C::Nome, true)), (QList<int>{zelia, beta, alvaro}));
    EXPECT_EQ(ids(pessoas.Lista(F::Fisicas, false, C::Nome, false)), (QList<int>{alvaro, zelia}));
    EXPECT_EQ(ids(pessoas.Lista(F::Juridicas, false, C::Nome, false)), (QList<int>{beta}));
    EXPECT_EQ(ids(pessoas.Lista(F::Ambas, true, C::Nome, false)), (QList<int>{zelia}));
    // Ordering by document compares the stored digit strings, so 318… comes before 482…, which
    // comes before 527….
    EXPECT_EQ(ids(pessoas.Lista(F::Ambas, false, C::Documento, false)), (QList<int>{zelia, beta, alvaro}));
    EXPECT_EQ(pessoas.pessoa(beta)->documento, kCnpj);
}

TEST(PessoasCritica, MissingItemsAndValueChecks)
{
    DadosPessoa d;
    d.tipo = QStringLiteral("J");
    d.faxExterior = true;
    // Missing items follow the dialog's order and name the document by type, CNPJ for J and CPF
    // for F. DDI and FAX are required only for a fax abroad.
    EXPECT_EQ(CadastroPessoas::itensFaltantes(d), (QStringList{QStringLiteral(">> Nome"), QStringLiteral(">> CNPJ"), QStringLiteral(">> DDI"), QStringLiteral(">> FAX")}));
    d.tipo = QStringLiteral("F");
    d.faxExterior = false;
    EXPECT_EQ(CadastroPessoas::itensFaltantes(d), (QStringList{QStringLiteral(">> Nome"), QStringLiteral(">> CPF")}));

    // A fixed reference year is passed to erroValores so that the age limits do not depend on
    // today's date.
    const int ano = 2026;
    // Each case is born on 1 June of ano minus its age. 16 and 100 pass while 15 and 101 fail. The
    // CEP must be exactly 8 digits, a.b@c is refused, and an empty e-mail fails only when the
    // address flag is set.
    struct Caso {
        int anosNascimento; // 0: no birth date
        QString cep;
        QString email;
        bool endereco;
        const char *mensagem; // nullptr: accepted
    } casos[] = {
        {16, {}, QStringLiteral("a@b.c"), true, nullptr},
        {15, {}, QStringLiteral("a@b.c"), true, "Data de Nascimento inválida."},
        {100, {}, QStringLiteral("a@b.c"), true, nullptr},
        {101, {}, QStringLiteral("a@b.c"), true, "Data de Nascimento inválida."},
        {0, {}, QStringLiteral("a@b.c"), true, nullptr},
        {30, QStringLiteral("0100100"), QStringLiteral("a@b.c"), true, "Informe o CEP do Endereço da Matriz com 8 dígitos."},
        {30, QStringLiteral("0100 100"), QStringLiteral("a@b.c"), true, "Informe o CEP do Endereço da Matriz com 8 dígitos."},
        {30, QStringLiteral("01001000"), QStringLiteral("a.b@c"), true, "E-mail inválido."},
        {30, {}, QString(), true, "E-mail inválido."},
        {30, {}, QString(), false, nullptr},
        // Several wrong: the last one is told.
        {15, QStringLiteral("123"), QStringLiteral("sem-arroba"), true, "E-mail inválido."},
        {15, QStringLiteral("123"), QStringLiteral("a@b.c"), true, "Informe o CEP do Endereço da Matriz com 8 dígitos."},
    };
    for (const auto &c : casos) {
        DadosPessoa p;
        p.nascimento = c.anosNascimento ? QDate(ano - c.anosNascimento, 6, 1) : QDate();
        p.cep = c.cep;
        p.email = c.email;
        // When several values are wrong, the last check's message is returned: e-mail over CEP,
        // and CEP over birth date.
        const auto erro = CadastroPessoas::erroValores(p, true, c.endereco, ano);
        if (!c.mensagem)
            EXPECT_FALSE(erro.has_value()) << c.anosNascimento << " " << c.email.toStdString();
        else
            EXPECT_EQ(erro ? erro->mensagem : QString(), QString::fromUtf8(c.mensagem)) << c.anosNascimento;
    }
}

TEST_F(PessoasTeste, AFailedSaveLeavesTheDatabaseAsItWas)
{
    CadastroPessoas pessoas(banco.db(), kOper);
    const int id = pessoas.inclui(natural(QStringLiteral("ANA"), kCpf));
    // Inserting into TELEFONESPESSOAS now fails, so saving the fax throws. Both tables must still
    // hold the old name ANA afterwards.
    plantarFalha(banco.db(), QStringLiteral("recusa"), QStringLiteral("INSERT"), QStringLiteral("TELEFONESPESSOAS"), QStringLiteral("disco cheio"));
    auto d = *pessoas.carrega(id);
    d.nome = QStringLiteral("ANA MARIA");
    d.faxCodigo = QStringLiteral("11");
    d.faxNumero = QStringLiteral("12345678");
    EXPECT_THROW(pessoas.grava(d), ErroBanco);
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT NM_PSOA FROM PESSOAS WHERE CD_OPER = '345678' AND ID_PSOA = 1")).toString(), QStringLiteral("ANA"));
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT NM_PSOA FROM DADOSPESSOAS WHERE CD_OPER = '345678' AND ID_PSOA = 1")).toString(), QStringLiteral("ANA"));

    // A new person that cannot be completed leaves no half-made person behind.
    plantarFalha(banco.db(), QStringLiteral("recusa2"), QStringLiteral("INSERT"), QStringLiteral("DADOSPESSOAS"), QStringLiteral("disco cheio"));
    // A failed DADOSPESSOAS insert must leave no PESSOAS row for the new person, so the count
    // stays at 2.
    EXPECT_THROW(pessoas.criaPessoa(QStringLiteral("F")), ErroBanco);
    EXPECT_EQ(contaLinhas(banco, QStringLiteral("PESSOAS"), QStringLiteral("CD_OPER = '345678'")), 2);
}
