// The region-of-operation rule as a table of cases, the stored list of municipalities
// of operation, and the accent-blind municipality search.

#include "apoio/BancoTemporario.h"
#include "cadastro_apoio.h"

#include "quadros/cadastro/Municipios.h"
#include "quadros/cadastro/RegiaoAtuacao.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace kelpa;
using kelpa::teste::BancoTemporario;

namespace {

// States of known size; municipality codes made up per state, capitals where the rule needs them.
const QHash<QString, int> kTotais = {{QStringLiteral("AC"), 22}, {QStringLiteral("AP"), 16}, {QStringLiteral("RR"), 15}, {QStringLiteral("SP"), 645}, {QStringLiteral("RJ"), 92}, {QStringLiteral("MG"), 853},
                                     {QStringLiteral("BA"), 417}, {QStringLiteral("PR"), 399}, {QStringLiteral("RS"), 497}, {QStringLiteral("C5"), 5},  {QStringLiteral("C4"), 4}};

// Builds `quantos` made-up municipalities of one state, with codes base + primeiro + i, where base
// = (position of uf in ordem + 10) * 100000. For example, MG is at position 5, so its base is
// 1500000, and do_estado("MG", 3) gives codes 1500001 to 1500003, named M0 to M2. Names come from
// i alone, so two calls with different `primeiro` can give one code two different names.
QList<Municipio> do_estado(const QString &uf, int quantos, int primeiro = 1)
{
    QList<Municipio> lista;
    // The position in this list sets each state's block of 100000 codes. The largest count here is
    // 853, which never reaches the next block. The blocks run from 1000001 up to about 2000004, so
    // they never meet the real codes used below. A uf missing from the list gets position -1 and
    // base 900000.
    static const QStringList ordem = {QStringLiteral("AC"), QStringLiteral("AP"), QStringLiteral("RR"), QStringLiteral("SP"), QStringLiteral("RJ"), QStringLiteral("MG"), QStringLiteral("BA"), QStringLiteral("PR"), QStringLiteral("RS"), QStringLiteral("C5"), QStringLiteral("C4")};
    const int base = (static_cast<int>(ordem.indexOf(uf)) + 10) * 100000;
    for (int i = 0; i < quantos; ++i)
        lista << Municipio{base + primeiro + i, QStringLiteral("M%1").arg(i), uf};
    return lista;
}

// One more than half, using integer division. AC gives 22/2+1 = 12, SP gives 645/2+1 = 323, and C5
// gives 5/2+1 = 3. This is the smallest count that is strictly more than half of the state.
QList<Municipio> maisDaMetade(const QString &uf)
{
    return do_estado(uf, kTotais.value(uf) / 2 + 1);
}

// Real municipality codes, outside every made-up block, so a generated municipality is never taken
// for one of these.
const Municipio kSaoPaulo{3550308, QStringLiteral("São Paulo"), QStringLiteral("SP")};
const Municipio kCuritiba{4106902, QStringLiteral("Curitiba"), QStringLiteral("PR")};

// One row of the rule table: the text printed when the row fails, the chosen municipalities, and
// the region expected from them, with 0 when nothing is chosen.
struct CasoRegiao {
    const char *descricao;
    QList<Municipio> municipios;
    int regiao;
};

} // namespace

TEST(RegiaoAtuacao, RuleTable)
{
    // The rule learns each state's size through this callback. For a state missing from kTotais,
    // QHash::value returns 0.
    const auto total = [](const QString &uf) { return kTotais.value(uf); };
    // The half boundary, worked through. AC with 11 of 22 is not more than half and falls to 5,
    // while 12 of 22 gives 3. In the duplicate row, C4 has base 2000000, so the codes are 2000001,
    // 2000002 and again 2000002. Two distinct codes out of 4 is not more than half, so the result
    // is 5. That holds even though the repeat carries the name M0 instead of M1.
    const QList<CasoRegiao> casos = {
        {"nothing chosen", {}, 0},
        {"only the capital of SP", {kSaoPaulo}, 4},
        {"a large capital among a few municipalities of two states", {kCuritiba, do_estado(QStringLiteral("MG"), 3).first(), do_estado(QStringLiteral("MG"), 3).last()}, 4},
        {"one municipality, not a capital", do_estado(QStringLiteral("MG"), 1), 6},
        {"two municipalities, no capital", do_estado(QStringLiteral("MG"), 2), 5},
        {"two municipalities of two states, no capital", do_estado(QStringLiteral("MG"), 1) + do_estado(QStringLiteral("BA"), 1), 5},
        {"every municipality of AC", do_estado(QStringLiteral("AC"), 22), 3},
        {"more than half of AC", maisDaMetade(QStringLiteral("AC")), 3},
        {"exactly half of AC is not covered", do_estado(QStringLiteral("AC"), 11), 5},
        {"every municipality of SP", do_estado(QStringLiteral("SP"), 645), 2},
        {"more than half of SP and the capital", maisDaMetade(QStringLiteral("SP")) + QList<Municipio>{kSaoPaulo}, 2},
        {"two small states covered", maisDaMetade(QStringLiteral("AC")) + maisDaMetade(QStringLiteral("AP")), 2},
        {"three large states covered", maisDaMetade(QStringLiteral("RJ")) + maisDaMetade(QStringLiteral("SP")) + maisDaMetade(QStringLiteral("MG")), 1},
        {"three small states covered", maisDaMetade(QStringLiteral("AC")) + maisDaMetade(QStringLiteral("AP")) + maisDaMetade(QStringLiteral("RR")), 2},
        {"two large and one small covered", maisDaMetade(QStringLiteral("RJ")) + maisDaMetade(QStringLiteral("SP")) + maisDaMetade(QStringLiteral("AC")), 2},
        {"BA, PR and RS covered", maisDaMetade(QStringLiteral("BA")) + maisDaMetade(QStringLiteral("PR")) + maisDaMetade(QStringLiteral("RS")), 1},
        {"a state of 5 is covered from 3", do_estado(QStringLiteral("C5"), 3), 3},
        {"a state of 5 is not covered by 2", do_estado(QStringLiteral("C5"), 2), 5},
        {"a state of 4 is covered from 3", do_estado(QStringLiteral("C4"), 3), 3},
        {"a state of 4 is not covered by 2", do_estado(QStringLiteral("C4"), 2), 5},
        {"a municipality listed twice counts once", do_estado(QStringLiteral("C4"), 2) + do_estado(QStringLiteral("C4"), 1, 2), 5},
    };
    // EXPECT rather than ASSERT, so one failing row does not hide the rows after it.
    for (const auto &caso : casos)
        EXPECT_EQ(RegiaoAtuacao::CalculaRegiao(caso.municipios, total), caso.regiao) << caso.descricao;
}

// Valid regions run from 1 to 6. Any number outside that range, including 0 for "nothing chosen",
// gives an empty string.
TEST(RegiaoAtuacao, TextOfTheRegion)
{
    EXPECT_EQ(RegiaoAtuacao::TextoRegiao(1), QStringLiteral("REGIÃO 1"));
    EXPECT_EQ(RegiaoAtuacao::TextoRegiao(6), QStringLiteral("REGIÃO 6"));
    EXPECT_EQ(RegiaoAtuacao::TextoRegiao(0), QString());
    EXPECT_EQ(RegiaoAtuacao::TextoRegiao(7), QString());
}

// The overload that takes the database reads each state's size from the municipality table,
// instead of from a callback.
TEST(RegiaoAtuacao, RuleWithTheRealMunicipalityTable)
{
    // A fresh database per test, already holding the municipality table, which is why AC returns
    // exactly 22 rows.
    BancoTemporario banco;
    const auto acre = Municipios::DoEstado(banco.db(), QStringLiteral("AC"));
    ASSERT_EQ(acre.size(), 22);
    EXPECT_EQ(RegiaoAtuacao::CalculaRegiao(banco.db(), acre), 3);
    EXPECT_EQ(RegiaoAtuacao::CalculaRegiao(banco.db(), Municipios::DoEstado(banco.db(), QStringLiteral("SP"))), 2);
    // The code is dereferenced without a check, so this line needs that municipality to exist in
    // the table.
    EXPECT_EQ(RegiaoAtuacao::CalculaRegiao(banco.db(), {*Municipios::PorCodigo(banco.db(), 3550308)}), 4);
    EXPECT_EQ(RegiaoAtuacao::CalculaRegiao(banco.db(), Municipios::DoEstado(banco.db(), QStringLiteral("DF"))), 3);
}

TEST(RegiaoAtuacao, SavingTheListKeepsTheRowsThatStayAndTouchesNoOtherPeriod)
{
    BancoTemporario banco;
    const QString cod = QStringLiteral("345678");
    const QDate periodo(2006, 1, 1);
    const QDate outro(2005, 1, 1);
    const auto m = [&banco](int id) { return *Municipios::PorCodigo(banco.db(), id); };

    // Another period of the same operator is saved first, so the end of the test can show that
    // saving 2006 leaves it alone.
    RegiaoAtuacao::Grava(banco.db(), cod, outro, {m(3550308)});
    RegiaoAtuacao::Grava(banco.db(), cod, periodo, {m(3550308), m(3509502), m(1200401)});
    // The flag is changed by hand on a row the next save keeps. If the save deleted and reinserted
    // that row, the flag would no longer read 'T'. The row that is new gets 'N', as checked below.
    banco.sql(QStringLiteral("UPDATE RL_MUNICIPIO_ATUACAO_OPERADORA SET LG_ALTR_TRAM = 'T' WHERE DT_INIC_VIGN = '2006-01-01' AND ID_MUNC = 3509502"));

    // The new list drops 3550308 and 1200401, keeps 3509502 and adds 3304557.
    RegiaoAtuacao::Grava(banco.db(), cod, periodo, {m(3509502), m(3304557)});
    const auto lista = RegiaoAtuacao::Carrega(banco.db(), cod, periodo);
    ASSERT_EQ(lista.size(), 2);
    // By state, then name.
    EXPECT_EQ(lista.at(0).id, 3304557);
    EXPECT_EQ(lista.at(1).id, 3509502);
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT LG_ALTR_TRAM FROM RL_MUNICIPIO_ATUACAO_OPERADORA WHERE DT_INIC_VIGN = '2006-01-01' "
                                           "AND ID_MUNC = 3509502")).toString(), QStringLiteral("T"));
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT LG_ALTR_TRAM FROM RL_MUNICIPIO_ATUACAO_OPERADORA WHERE DT_INIC_VIGN = '2006-01-01' "
                                           "AND ID_MUNC = 3304557")).toString(), QStringLiteral("N"));
    // The 2005 period still has its single row.
    EXPECT_EQ(RegiaoAtuacao::Carrega(banco.db(), cod, outro).size(), 1);
    // Another operator code sees nothing for the same date.
    EXPECT_TRUE(RegiaoAtuacao::Carrega(banco.db(), QStringLiteral("312345"), periodo).isEmpty());
}

// The search key is upper case with diacritics removed, while apostrophes and spaces are kept.
// Empty text gives an empty key.
TEST(Municipios, SearchIgnoresCaseAndAccents)
{
    struct Caso {
        const char *texto;
        const char *chave;
    };
    const Caso casos[] = {
        {"São Paulo", "SAO PAULO"}, {"sao", "SAO"},     {"Açu", "ACU"},
        {"Olho d'Água das Cunhãs", "OLHO D'AGUA DAS CUNHAS"}, {"Mãe d'Água", "MAE D'AGUA"}, {"", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Municipios::ChavePesquisa(QString::fromUtf8(c.texto)), QString::fromUtf8(c.chave)) << c.texto;
    // Both sides are compared as search keys, so "sao b" matches the accented, mixed-case name as
    // a prefix.
    EXPECT_TRUE(Municipios::ComecaCom(QStringLiteral("São Bernardo do Campo"), QStringLiteral("sao b")));
    EXPECT_FALSE(Municipios::ComecaCom(QStringLiteral("Guarulhos"), QStringLiteral("sao")));
}

TEST(Municipios, StateListsAreOrderedByNameAndFilteredByTypedText)
{
    BancoTemporario banco;
    const auto estados = Municipios::Estados(banco.db());
    ASSERT_EQ(estados.size(), 27);
    EXPECT_EQ(estados.first().uf, QStringLiteral("AC"));

    const auto sp = Municipios::DoEstado(banco.db(), QStringLiteral("SP"));
    ASSERT_EQ(sp.size(), 645);
    // Accented initials sort with their letter, not after Z.
    EXPECT_TRUE(Municipios::ChavePesquisa(sp.first().nome).startsWith(u'A'));
    // Either initial is accepted for the last name of SP, as long as accented initials did not
    // push it past Z.
    EXPECT_TRUE(Municipios::ChavePesquisa(sp.last().nome).startsWith(u'V') || Municipios::ChavePesquisa(sp.last().nome).startsWith(u'Z'));

    // The trailing space is part of the prefix, so only names whose key starts with the word "SAO
    // " are kept.
    const auto sao = Municipios::Filtrar(sp, QStringLiteral("sao "));
    ASSERT_FALSE(sao.isEmpty());
    for (const auto &m : sao)
        EXPECT_TRUE(Municipios::ChavePesquisa(m.nome).startsWith(QStringLiteral("SAO "))) << m.nome.toStdString();
    EXPECT_TRUE(std::any_of(sao.cbegin(), sao.cend(), [](const Municipio &m) { return m.id == 3550308; }));

    // An apostrophe is just a character of the search, never part of a statement.
    const auto ro = Municipios::DoEstado(banco.db(), QStringLiteral("RO"));
    const auto oeste = Municipios::Filtrar(ro, QStringLiteral("alta floresta d'"));
    ASSERT_EQ(oeste.size(), 1);
    EXPECT_EQ(oeste.first().id, 1100015);
    // The quote-laden text is treated as a state code and matches none; it does not widen the
    // query to every row.
    EXPECT_TRUE(Municipios::DoEstado(banco.db(), QStringLiteral("SP' OR '1'='1")).isEmpty());
    // Text made only of spaces filters nothing, and the whole list comes back.
    EXPECT_EQ(Municipios::Filtrar(sp, QStringLiteral("   ")).size(), 645);
}
