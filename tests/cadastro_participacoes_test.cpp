// Quadros 5, 6 and 7 without a window: periods created with their header's values,
// copied and deleted with their rows; holders, companies and branches saved one at a
// time, a person at most once a period; shares kept and added up exactly.

#include "apoio/BancoTemporario.h"
#include "cadastro_apoio.h"

#include "quadros/cadastro/Acionistas.h"
#include "quadros/cadastro/CadastroPessoas.h"
#include "quadros/cadastro/Dependencias.h"
#include "quadros/cadastro/Participadas.h"

#include <gtest/gtest.h>

using namespace kelpa;
using kelpa::teste::BancoTemporario;
using kelpa::teste::contaLinhas;

namespace {

// Operator code shared by every register in these tests; SetUp inserts the CADASTRO row under the
// same literal, so the two must match.
const QString kOper = QStringLiteral("345678");
// Period start used by most tests. incluiPeriodo must create it before any row or header is saved
// under it.
const QDate k2005(2005, 1, 1);

// Fixture that registers the operator straight into CADASTRO and creates three persons, one
// natural (F) and two legal (J). Their ids serve as holders, companies and branches in the tests.
class ParticipacoesTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The operator starts on 1999-06-15, yet the first test expects each first period on
        // 2001-01-01, so garantirPrimeiroPeriodo does not simply copy this date.
        banco.sql(QStringLiteral("INSERT INTO CADASTRO (CD_OPER, DT_INIC_VIGN, ID_PSOA) VALUES ('345678', '1999-06-15', 0)"));
        ana = pessoa(QStringLiteral("ANA PAULA REIS"), QStringLiteral("31854027662"), QStringLiteral("F"));
        holding = pessoa(QStringLiteral("HOLDING ÁGUIA S/A"), QStringLiteral("11222333000181"), QStringLiteral("J"));
        clinica = pessoa(QStringLiteral("CLÍNICA BOA VISTA LTDA"), QStringLiteral("45997418000153"), QStringLiteral("J"));
    }
    // Saves a person of the given kind through a fresh CadastroPessoas on the same database and
    // returns the id that inclui assigns. segundoNome always gets the same fixed text.
    int pessoa(const QString &nome, const QString &documento, const QString &tipo)
    {
        DadosPessoa p;
        p.tipo = tipo;
        p.nome = nome;
        p.documento = documento;
        p.segundoNome = QStringLiteral("SEGUNDO NOME");
        return CadastroPessoas(banco.db(), kOper).inclui(p);
    }
    // Reads one value from a query as text. The tests join several columns with '|' so that a
    // single string comparison checks all of them at once.
    QString valor(const QString &sql) const { return banco.escalar(sql).toString(); }

    BancoTemporario banco;
    int ana = 0;
    int holding = 0;
    int clinica = 0;
};

// Builds a share row with redePropria fixed at F. The total defaults to 0 for holders; companies
// in PARTICIPADAS pass the company's share total as the third argument.
Participacao participacao(int idPsoa, qint64 quantidade, qint64 total = 0)
{
    Participacao p;
    p.idPsoa = idPsoa;
    p.quantidade = quantidade;
    p.totalEmpresa = total;
    p.redePropria = QStringLiteral("F");
    return p;
}

} // namespace

TEST_F(ParticipacoesTeste, TheFirstPeriodsStartIn2001WithTheirHeadersValues)
{
    Acionistas acionistas(banco.db(), kOper);
    Participadas participadas(banco.db(), kOper);
    Dependencias dependencias(banco.db(), kOper);
    // All three registers expose the same PeriodosQuadroCadastro through periodos(), so one loop
    // ensures each register's first period.
    for (PeriodosQuadroCadastro *periodos : {&acionistas.periodos(), &participadas.periodos(), &dependencias.periodos()})
        periodos->garantirPrimeiroPeriodo();
    EXPECT_EQ(acionistas.periodos().Periodos(), QList<QDate>{QDate(2001, 1, 1)});
    EXPECT_EQ(participadas.periodos().Periodos(), QList<QDate>{QDate(2001, 1, 1)});
    EXPECT_EQ(dependencias.periodos().Periodos(), QList<QDate>{QDate(2001, 1, 1)});
    // The header of a new first period stores a zero total, F for pulverization and N for the
    // transmission flag. The total concatenates as 0.0, which shows it is kept as a real column.
    EXPECT_EQ(valor(QStringLiteral("SELECT QT_TOTL_ACAO_OPER || '|' || LG_PULV || '|' || LG_ALTR_TRAM FROM QUADROPARTICIPACOES")), QStringLiteral("0.0|F|N"));
    EXPECT_EQ(valor(QStringLiteral("SELECT LG_PULV || '|' || LG_ALTR_TRAM FROM QUADROPARTICIPADAS")), QStringLiteral("F|N"));
    // Reading the header back gives a total that is present and zero, not an absent optional.
    const CabecalhoAcionistas c = acionistas.Cabecalho(QDate(2001, 1, 1));
    ASSERT_TRUE(c.total.has_value());
    EXPECT_EQ(*c.total, 0);
    EXPECT_FALSE(c.pulverizado);
}

TEST_F(ParticipacoesTeste, HoldersAreSavedOnceAPeriodAndAddUpExactly)
{
    Acionistas acionistas(banco.db(), kOper);
    // The period must exist before rows can be saved into it; grava is only called after this
    // succeeds.
    ASSERT_TRUE(acionistas.periodos().incluiPeriodo(k2005));
    // Large whole numbers and tenths that a double sum would not keep.
    Participacao a = participacao(ana, 600000000000001);
    // 600000000000001 + 399999999999999 = 1000000000000000 exactly. soma must return this whole
    // number, which a sum through doubles would not guarantee.
    Participacao h = participacao(holding, 399999999999999);
    // grava fills sequencia on the struct it is given. Ana, saved first, gets 1 and the holding
    // gets 2.
    ASSERT_TRUE(acionistas.participacoes().grava(k2005, a));
    ASSERT_TRUE(acionistas.participacoes().grava(k2005, h));
    EXPECT_EQ(a.sequencia, 1);
    EXPECT_EQ(h.sequencia, 2);
    EXPECT_EQ(acionistas.participacoes().soma(k2005), 1000000000000000);
    // Ana already has a row in 2005, so a second row for her is refused. The table keeps exactly
    // one row for her id.
    Participacao outra = participacao(ana, 5);
    EXPECT_FALSE(acionistas.participacoes().grava(k2005, outra));
    EXPECT_EQ(contaLinhas(banco, QStringLiteral("PARTICIPACOES"), QStringLiteral("ID_PSOA = ") + QString::number(ana)), 1);

    // The header takes the total, the pulverized flag and a third, empty field. With the total
    // equal to the sum, confereTotal reports Igual.
    acionistas.gravaCabecalho(k2005, {1000000000000000, false, {}});
    EXPECT_EQ(Acionistas::confereTotal(*acionistas.Cabecalho(k2005).total, acionistas.participacoes().soma(k2005)),
              Acionistas::Conferencia::Igual);
    // Ordered by name, ANA PAULA REIS precedes HOLDING ÁGUIA S/A. textoTipoPessoa shows F as
    // FÍSICA and J as JURÍDICA.
    const QList<Participacao> lista = acionistas.participacoes().Lista(k2005, ParticipacoesPeriodo::Ordem::Nome);
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista.at(0).nome, QStringLiteral("ANA PAULA REIS"));
    EXPECT_EQ(lista.at(0).textoTipoPessoa(), QStringLiteral("FÍSICA"));
    EXPECT_EQ(lista.at(1).textoTipoPessoa(), QStringLiteral("JURÍDICA"));

    // A header or row saved after sending is marked changed.
    banco.sql(QStringLiteral("UPDATE PARTICIPACOES SET LG_ALTR_TRAM = 'T'"));
    banco.sql(QStringLiteral("UPDATE QUADROPARTICIPACOES SET LG_ALTR_TRAM = 'T'"));
    // Ana's row was marked T above. Saving a new quantity must turn it to A, as the check on
    // PARTICIPACOES below shows.
    a.quantidade = 600000000000000;
    ASSERT_TRUE(acionistas.participacoes().grava(k2005, a));
    acionistas.gravaCabecalho(k2005, {1000000000000000, false, {}}); // unchanged: stays transmitted
    EXPECT_EQ(valor(QStringLiteral("SELECT LG_ALTR_TRAM FROM QUADROPARTICIPACOES WHERE DT_INIC_VIGN = '2005-01-01'")), QStringLiteral("T"));
    // A different total is a real change, so the header goes from T to A, unlike the resave with
    // the same total just before.
    acionistas.gravaCabecalho(k2005, {999999999999999, false, {}});
    EXPECT_EQ(valor(QStringLiteral("SELECT LG_ALTR_TRAM FROM QUADROPARTICIPACOES WHERE DT_INIC_VIGN = '2005-01-01'")), QStringLiteral("A"));
    EXPECT_EQ(valor(QStringLiteral("SELECT LG_ALTR_TRAM FROM PARTICIPACOES WHERE ID_PSOA = %1").arg(ana)), QStringLiteral("A"));
    // After Ana dropped by one, the sum is 600000000000000 + 399999999999999 = 999999999999999,
    // which matches the new header total exactly.
    EXPECT_EQ(Acionistas::confereTotal(999999999999999, acionistas.participacoes().soma(k2005)), Acionistas::Conferencia::Igual);
}

TEST(Participacoes, PercentagesAndTotalsCompareAsWholeNumbers)
{
    struct Caso {
        qint64 parte;
        qint64 total;
        const char *texto;
    };
    // percentual formats part/total as a percentage with a comma and two rounded decimals.
    // 300/1200 gives 25,00, 1/3 gives 33,33 and 2/3 gives 66,67. A zero total gives 0,00 instead
    // of dividing.
    const Caso casos[] = {{250, 1000, "25,00"}, {300, 1200, "25,00"}, {1, 3, "33,33"}, {2, 3, "66,67"}, {5, 0, "0,00"}, {0, 10, "0,00"},
                          {1000, 1000, "100,00"}};
    for (const Caso &c : casos)
        EXPECT_EQ(ParticipacoesPeriodo::percentual(c.parte, c.total), QString::fromUtf8(c.texto)) << c.parte << "/" << c.total;
    // confereTotal(total, soma) says how the sum stands against the header total. A sum of 1100
    // against a total of 1000 is Maior; 900 is Menor.
    EXPECT_EQ(Acionistas::confereTotal(1000, 1100), Acionistas::Conferencia::Maior);
    EXPECT_EQ(Acionistas::confereTotal(1000, 900), Acionistas::Conferencia::Menor);
    EXPECT_EQ(Acionistas::confereTotal(1000, 1000), Acionistas::Conferencia::Igual);
    // Quantidade rounds to the nearest whole number: 299.99999999 becomes 300, where truncation
    // would give 299.
    EXPECT_EQ(ParticipacoesPeriodo::Quantidade(299.99999999), 300);
    // Of these three codes, only MEGRP makes perguntaPulverizado true.
    EXPECT_TRUE(Acionistas::perguntaPulverizado(QStringLiteral("MEGRP")));
    EXPECT_FALSE(Acionistas::perguntaPulverizado(QStringLiteral("COOPM")));
    EXPECT_FALSE(Acionistas::perguntaPulverizado(QStringLiteral("COOPO")));
}

TEST(Participadas, TheQuantitiesAreCheckedInTheDialogsOrder)
{
    // With the company missing and both quantities absent, all three items are listed with a >>
    // prefix in the dialog's order.
    EXPECT_EQ(Participadas::itensFaltantes(true, std::nullopt, std::nullopt),
              (QStringList{QStringLiteral(">> Razão Social"), QStringLiteral(">> Quantidade de Ações/Quotas"),
                           QStringLiteral(">> Número Total de Ações/Quotas")}));
    // Zero counts as a given quantity; only std::nullopt makes a quantity missing.
    EXPECT_TRUE(Participadas::itensFaltantes(false, 0, 0).isEmpty());
    struct Caso {
        qint64 q;
        qint64 t;
        const char *inicio;
    };
    // Each case holds the expected start of the message, and an empty start means no error. Zero
    // against zero, zero against a total, a quantity against a zero total and a quantity above the
    // total are refused; 300 of 1200 and 1200 of 1200 pass.
    const Caso casos[] = {{0, 0, "Quantidade de Ações/Quotas e Nº Total"},
                          {0, 1200, "Quantidade de Ações/Quotas está com ZERO"},
                          {300, 0, "Quantidade de Ações/Quotas é diferente de ZERO"},
                          {1300, 1200, "A Quantidade de Ações/Quotas está MAIOR"},
                          {300, 1200, ""},
                          {1200, 1200, ""}};
    for (const Caso &c : casos) {
        const QString erro = Participadas::erroQuantidades(c.q, c.t);
        // The expression cannot dereference an empty inicio: it tests the first character against
        // 0 only when erroQuantidades returned nothing.
        EXPECT_TRUE(erro.isEmpty() ? *c.inicio == 0 : erro.startsWith(QString::fromUtf8(c.inicio)))
            << c.q << "/" << c.t << ": " << erro.toStdString();
    }
}

TEST_F(ParticipacoesTeste, CopiesKeepEveryRowWithFlagsNAndDeletingKeepsWhatWasSent)
{
    Acionistas acionistas(banco.db(), kOper);
    Participadas participadas(banco.db(), kOper);
    Dependencias dependencias(banco.db(), kOper);
    ASSERT_TRUE(acionistas.periodos().incluiPeriodo(k2005));
    ASSERT_TRUE(participadas.periodos().incluiPeriodo(k2005));
    ASSERT_TRUE(dependencias.periodos().incluiPeriodo(k2005));
    Participacao a = participacao(ana, 600);
    ASSERT_TRUE(acionistas.participacoes().grava(k2005, a));
    // The header total is 1000 with pulverized set, so the copy below must carry 1000.0 and T.
    acionistas.gravaCabecalho(k2005, {1000, true, {}});
    Participacao c = participacao(clinica, 300, 1200);
    ASSERT_TRUE(participadas.participacoes().grava(k2005, c));
    Dependencia d;
    d.idPsoa = clinica;
    d.tipo = 2;
    // The third argument true saves a new branch. The same person saved again as new in the same
    // period is refused.
    ASSERT_TRUE(dependencias.grava(k2005, d, true));
    EXPECT_FALSE(dependencias.grava(k2005, d, true));
    banco.sql(QStringLiteral("UPDATE PARTICIPACOES SET LG_ALTR_TRAM = 'T'"));
    banco.sql(QStringLiteral("UPDATE PARTICIPADAS SET LG_ALTR_TRAM = 'T'"));
    // Branches get A and fields no window edits: a person in charge 9, an id no person here has,
    // and a commercialization flag of T.
    banco.sql(QStringLiteral("UPDATE DEPENDENCIAS SET LG_ALTR_TRAM = 'A', ID_PSOA_RESP = 9, LG_COMERCIALIZACAO_DEPE = 'T'"));

    const QDate k2006(2006, 7, 1);
    // Each register copies its only existing period, header and rows, to 2006-07-01.
    ASSERT_TRUE(acionistas.periodos().copiaPeriodo(k2006));
    ASSERT_TRUE(participadas.periodos().copiaPeriodo(k2006));
    ASSERT_TRUE(dependencias.periodos().copiaPeriodo(k2006));
    // Every copied header and row keeps its values and sequence but starts with the transmission
    // flag N, whether its source was T or A.
    EXPECT_EQ(valor(QStringLiteral("SELECT QT_TOTL_ACAO_OPER || '|' || LG_PULV || '|' || LG_ALTR_TRAM FROM QUADROPARTICIPACOES WHERE DT_INIC_VIGN = '2006-07-01'")),
              QStringLiteral("1000.0|T|N"));
    EXPECT_EQ(valor(QStringLiteral("SELECT NR_SEQL_PART || '|' || QT_ACAO || '|' || LG_REDE_PPIO || LG_ALTR_TRAM FROM PARTICIPACOES WHERE DT_INIC_VIGN = '2006-07-01'")),
              QStringLiteral("1|600.0|FN"));
    EXPECT_EQ(valor(QStringLiteral("SELECT NR_SEQL_PTPD || '|' || QT_ACAO || '|' || QT_TOTL_ACAO_PTPD || '|' || LG_ALTR_TRAM FROM PARTICIPADAS "
                                   "WHERE DT_INIC_VIGN = '2006-07-01'")),
              QStringLiteral("1|300.0|1200.0|N"));
    // The copied branch keeps ID_PSOA_RESP 9 and the commercialization flag as they were.
    EXPECT_EQ(valor(QStringLiteral("SELECT ID_TIPO_DPDC || '|' || ID_PSOA_RESP || '|' || LG_COMERCIALIZACAO_DEPE || '|' || LG_ALTR_TRAM FROM DEPENDENCIAS "
                                   "WHERE DT_INIC_VIGN = '2006-07-01'")),
              QStringLiteral("2|9|T|N"));

    // An edit keeps the fields no window asks for; a person in charge who is gone becomes 0.
    std::optional<Dependencia> editada = dependencias.carrega(k2006, clinica);
    // On loading, the person in charge 9, who does not exist, becomes 0. Saving with false updates
    // the existing branch, writes that 0 and keeps the commercialization flag T untouched.
    ASSERT_TRUE(editada.has_value());
    EXPECT_EQ(editada->idResponsavel, 0);
    editada->tipo = 5;
    ASSERT_TRUE(dependencias.grava(k2006, *editada, false));
    EXPECT_EQ(valor(QStringLiteral("SELECT ID_TIPO_DPDC || '|' || ID_PSOA_RESP || '|' || LG_COMERCIALIZACAO_DEPE FROM DEPENDENCIAS WHERE DT_INIC_VIGN = '2006-07-01'")),
              QStringLiteral("5|0|T"));

    // The copies go whole; the sent rows of 2005 keep their period.
    EXPECT_TRUE(acionistas.periodos().excluiPeriodo(k2006));
    EXPECT_FALSE(acionistas.periodos().excluiPeriodo(k2005));
    EXPECT_FALSE(participadas.periodos().excluiPeriodo(k2005));
    EXPECT_FALSE(dependencias.periodos().excluiPeriodo(k2005));
    EXPECT_EQ(contaLinhas(banco, QStringLiteral("PARTICIPACOES"), QStringLiteral("DT_INIC_VIGN = '2005-01-01'")), 1);
}

TEST_F(ParticipacoesTeste, ATypedNameFindsTheFirstPersonOfItsKindIgnoringAccents)
{
    CadastroPessoas pessoas(banco.db(), kOper);
    // The search ignores case and accents: clinica finds CLÍNICA BOA VISTA LTDA, and the prefix
    // HOLDING AG finds HOLDING ÁGUIA S/A.
    EXPECT_EQ(pessoas.primeiraPorNome(QStringLiteral("clinica"), CadastroPessoas::FiltroTipo::Juridicas)->idPsoa, clinica);
    EXPECT_EQ(pessoas.primeiraPorNome(QStringLiteral("HOLDING AG"), CadastroPessoas::FiltroTipo::Ambas)->idPsoa, holding);
    // A natural person is not a company; a quote or a percent sign is just text.
    EXPECT_FALSE(pessoas.primeiraPorNome(QStringLiteral("ANA"), CadastroPessoas::FiltroTipo::Juridicas).has_value());
    EXPECT_FALSE(pessoas.primeiraPorNome(QStringLiteral("%' OR 1=1 --"), CadastroPessoas::FiltroTipo::Ambas).has_value());
    // A name made only of blanks finds nobody rather than matching every person.
    EXPECT_FALSE(pessoas.primeiraPorNome(QStringLiteral("   "), CadastroPessoas::FiltroTipo::Ambas).has_value());
}
