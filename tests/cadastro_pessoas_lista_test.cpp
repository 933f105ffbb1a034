// The register's own lists of natural and legal persons: what they list and how a
// person leaves the register (only when nothing names it, only what was never
// transmitted, all or nothing).

#include "apoio/BancoTemporario.h"
#include "apoio/FalhaPlantada.h"
#include "cadastro_apoio.h"

#include "app/banco/Consulta.h"
#include "app/banco/ErroBanco.h"
#include "quadros/cadastro/CadastroPessoas.h"

#include <gtest/gtest.h>

using namespace kelpa;
using kelpa::teste::BancoTemporario;
using kelpa::teste::contaLinhas;
using kelpa::teste::plantarFalha;
using kelpa::teste::removerFalha;

namespace {

// A second operator in the same database shows that each register sees only its own persons, even
// under equal ids.
const QString kOper = QStringLiteral("345678");
const QString kOutra = QStringLiteral("312345");

class ListaPessoasTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kelpa::teste::registraOperadora(banco, kOper);
        kelpa::teste::registraOperadora(banco, kOutra);
    }
    // Saves a person with a fax in the details and then one phone. A whole person therefore counts
    // 4 rows: PESSOAS, DADOSPESSOAS, the fax and the phone.
    int inclui(const QString &tipo, const QString &nome, const QString &documento, const QString &oper = kOper)
    {
        DadosPessoa d;
        d.tipo = tipo;
        d.nome = nome;
        d.documento = documento;
        d.faxNumero = QStringLiteral("33334444");
        d.faxCodigo = QStringLiteral("11");
        CadastroPessoas pessoas(banco.db(), oper);
        const int id = pessoas.inclui(d);
        // Phones hang on the details row, keyed by its date, so the date is read back before
        // gravaTelefone.
        const QDate data = pessoas.carrega(id)->dataDados;
        Telefone t;
        t.ddd = QStringLiteral("11");
        t.numero = QStringLiteral("55556666");
        pessoas.gravaTelefone(id, data, t);
        return id;
    }
    // Adds up the person's rows in the three tables. Ids repeat across operators, so the filter
    // always includes the operator code.
    int linhasDe(int id, const QString &oper = kOper) const
    {
        int total = 0;
        for (const char *tabela : {"PESSOAS", "DADOSPESSOAS", "TELEFONESPESSOAS"})
            total += contaLinhas(banco, QString::fromLatin1(tabela),
                                 QStringLiteral("CD_OPER = '%1' AND ID_PSOA = %2").arg(oper).arg(id));
        return total;
    }
    BancoTemporario banco;
};

} // namespace

TEST_F(ListaPessoasTeste, ListsOneTypeWithoutTheOperatorInactiveOnesIncluded)
{
    const int ana = inclui(QStringLiteral("F"), QStringLiteral("ÁUREA LIMA"), QStringLiteral("31854027662"));
    inclui(QStringLiteral("F"), QStringLiteral("BRUNO COSTA"), QStringLiteral("52791360425"));
    inclui(QStringLiteral("J"), QStringLiteral("HOLDING X"), QStringLiteral("48273165000163"));
    // The same CPF under the other operator must not appear in kOper's lists.
    inclui(QStringLiteral("F"), QStringLiteral("OUTRA OPERADORA"), QStringLiteral("31854027662"), kOutra);
    // Ana is marked inactive, yet listaCadastro still lists her, unlike the pick list of the
    // person register.
    executarSql(banco.db(), QStringLiteral("UPDATE DADOSPESSOAS SET LG_INAT = 'T' WHERE ID_PSOA = %1").arg(ana));
    CadastroPessoas pessoas(banco.db(), kOper);

    QStringList nomes;
    for (const PessoaCadastrada &p : pessoas.listaCadastro(QStringLiteral("F"), CadastroPessoas::Coluna::Nome, false))
        nomes << p.nome;
    // An accent does not send a name to the end; the inactive person is listed.
    EXPECT_EQ(nomes, QStringList({QStringLiteral("ÁUREA LIMA"), QStringLiteral("BRUNO COSTA")}));
    // Descending by document puts 52791360425 first. A person never sent shows the transmission
    // state N.
    const auto decrescente = pessoas.listaCadastro(QStringLiteral("F"), CadastroPessoas::Coluna::Documento, true);
    ASSERT_EQ(decrescente.size(), 2);
    EXPECT_EQ(decrescente.first().documento, QStringLiteral("52791360425"));
    EXPECT_EQ(decrescente.first().estadoTransmissao, QStringLiteral("N"));

    const auto juridicas = pessoas.listaCadastro(QStringLiteral("J"), CadastroPessoas::Coluna::Nome, false);
    ASSERT_EQ(juridicas.size(), 1); // person 0, the operator itself, is legal too but never listed
    EXPECT_EQ(juridicas.first().nome, QStringLiteral("HOLDING X"));
}

TEST_F(ListaPessoasTeste, DocumentsShowMaskedByTheirLengthAndOthersEmpty)
{
    // Stored text is trimmed first. Then 11 digits get the CPF mask and 14 the CNPJ mask; any
    // other length, including empty or blank, shows as empty.
    const QList<std::pair<const char *, const char *>> casos = {
        {"12345678909", "123.456.789-09"}, {"11222333000181", "11.222.333/0001-81"}, {" 12345678909 ", "123.456.789-09"},
        {"", ""}, {" ", ""}, {"1234567890", ""}, {"123456789012", ""}, {"112223330001811", ""}};
    for (const auto &[armazenado, mostrado] : casos)
        EXPECT_EQ(CadastroPessoas::documentoLista(QString::fromLatin1(armazenado)), QString::fromLatin1(mostrado)) << armazenado;
}

TEST_F(ListaPessoasTeste, APersonNamedByAnotherRegisterInAnyPeriodStays)
{
    const int pessoa = inclui(QStringLiteral("J"), QStringLiteral("FILIAL"), QStringLiteral("48273165000163"));
    const int responsavel = inclui(QStringLiteral("F"), QStringLiteral("GERENTE"), QStringLiteral("31854027662"));
    CadastroPessoas pessoas(banco.db(), kOper);
    // tabelaVinculo gives the name of a table that refers to the person, or an empty string when
    // none does.
    EXPECT_TRUE(pessoas.tabelaVinculo(pessoa).isEmpty());

    // A branch of an old period, with its person in charge.
    executarSql(banco.db(), QStringLiteral("INSERT INTO DEPENDENCIAS (CD_OPER, DT_INIC_VIGN, ID_PSOA, ID_PSOA_RESP, LG_ALTR_TRAM) "
                                           "VALUES ('345678', '2002-01-01', %1, %2, 'N')")
                                .arg(pessoa)
                                .arg(responsavel));
    EXPECT_EQ(pessoas.tabelaVinculo(pessoa), QStringLiteral("DEPENDENCIAS"));
    EXPECT_EQ(pessoas.tabelaVinculo(responsavel), QStringLiteral("DEPENDENCIAS"));
    const int antes = linhasDe(pessoa);
    // While named, excluiPessoa returns false and deletes nothing, as the row counts below
    // confirm.
    EXPECT_FALSE(pessoas.excluiPessoa(pessoa));
    EXPECT_FALSE(pessoas.excluiPessoa(responsavel));
    EXPECT_EQ(linhasDe(pessoa), antes);
    EXPECT_EQ(linhasDe(responsavel), 4);
    // The same number under another operator names nobody here.
    EXPECT_TRUE(CadastroPessoas(banco.db(), kOutra).tabelaVinculo(pessoa).isEmpty());

    // Every register that names persons keeps them, in the order they are asked.
    EXPECT_EQ(CadastroPessoas::tabelasVinculo(),
              QStringList({QStringLiteral("ADMINISTRADORES"), QStringLiteral("CADASTRO"), QStringLiteral("DEPENDENCIAS"), QStringLiteral("DIRETORRELACOES"), QStringLiteral("PARTICIPACOES"), QStringLiteral("PARTICIPADAS"),
                           QStringLiteral("RESPONSAVEIS")}));
    // For each listed table, a person named after it and with no document is referred to by a
    // minimal row. Each such row alone must block deletion.
    for (const QString &tabela : CadastroPessoas::tabelasVinculo()) {
        const int id = inclui(QStringLiteral("F"), tabela, QString());
        // Only CD_OPER and ID_PSOA are filled, so the link check must not depend on a period or
        // any other column.
        executarSql(banco.db(), QStringLiteral("INSERT INTO %1 (CD_OPER, ID_PSOA) VALUES ('345678', %2)").arg(tabela).arg(id));
        EXPECT_EQ(pessoas.tabelaVinculo(id), tabela);
        EXPECT_FALSE(pessoas.excluiPessoa(id));
        EXPECT_EQ(linhasDe(id), 4) << tabela.toStdString();
    }
}

TEST_F(ListaPessoasTeste, OnlyWhatWasNeverTransmittedIsDeleted)
{
    const int nova = inclui(QStringLiteral("F"), QStringLiteral("NUNCA ENVIADA"), QStringLiteral("31854027662"));
    const int enviada = inclui(QStringLiteral("F"), QStringLiteral("ENVIADA"), QStringLiteral("52791360425"));
    const int outra = inclui(QStringLiteral("F"), QStringLiteral("MESMO NÚMERO"), QStringLiteral("31854027662"), kOutra);
    // Numbers count per operator, so the first person of each operator gets the same id.
    ASSERT_EQ(nova, outra);
    // Marks every row of enviada as transmitted in all three tables.
    for (const char *tabela : {"PESSOAS", "DADOSPESSOAS", "TELEFONESPESSOAS"})
        executarSql(banco.db(), QStringLiteral("UPDATE %1 SET LG_ALTR_TRAM = 'T' WHERE ID_PSOA = %2").arg(QString::fromLatin1(tabela)).arg(enviada));
    CadastroPessoas pessoas(banco.db(), kOper);

    EXPECT_TRUE(pessoas.excluiPessoa(nova));
    EXPECT_EQ(linhasDe(nova), 0);
    // Deleting for kOper must leave the other operator's person with the same number untouched.
    EXPECT_EQ(linhasDe(outra, kOutra), 4); // the other operator's person of the same number stays

    // A transmitted person still makes excluiPessoa return true, yet none of its four rows is
    // removed.
    EXPECT_TRUE(pessoas.excluiPessoa(enviada));
    EXPECT_EQ(linhasDe(enviada), 4);
    // The operator itself is never deleted here.
    EXPECT_THROW(pessoas.excluiPessoa(0), ErroBanco);
}

TEST_F(ListaPessoasTeste, AFailingStatementLeavesThePersonWhole)
{
    const int pessoa = inclui(QStringLiteral("J"), QStringLiteral("EMPRESA"), QStringLiteral("48273165000163"));
    ASSERT_EQ(linhasDe(pessoa), 4); // person, details, fax and phone
    // The last of the three deletes fails, after the phones and details went.
    plantarFalha(banco.db(), QStringLiteral("FALHA_PESSOAS"), QStringLiteral("DELETE"), QStringLiteral("PESSOAS"), QStringLiteral("falha simulada"));
    CadastroPessoas pessoas(banco.db(), kOper);
    // The planted failure makes the DELETE on PESSOAS fail. The deletes already done on phones and
    // details must be undone, so all four rows remain after the throw.
    EXPECT_THROW(pessoas.excluiPessoa(pessoa), ErroBanco);
    EXPECT_EQ(linhasDe(pessoa), 4);

    // With the failure removed, the same call deletes all four rows.
    removerFalha(banco.db(), QStringLiteral("FALHA_PESSOAS"), QStringLiteral("PESSOAS"));
    EXPECT_TRUE(pessoas.excluiPessoa(pessoa));
    EXPECT_EQ(linhasDe(pessoa), 0);
}
