// Quadro 16's figures without a window: the year's movement item by item, the
// current balance, the sign of each item, when the previous year's balance may be
// typed, and what one confirmation writes (or, when the database refuses, does not).

#include "demonstracoes_apoio.h"
#include "apoio/BancoTemporario.h"
#include "apoio/FalhaPlantada.h"

#include "app/banco/ErroBanco.h"
#include "quadros/base/Periodos.h"
#include "quadros/demonstracoes/LucrosPrejuizos.h"

#include <gtest/gtest.h>

using namespace kelpa;
using kelpa::teste::BancoTemporario;
using kelpa::teste::plantarFalha;
using kelpa::teste::removerFalha;

namespace {

// Operator code used by every call below; the SQL in movimento and saldoDoAno repeats it as the
// literal '345678', so changing it here alone would make those helpers touch no rows.
const QString oper = QStringLiteral("345678");

// Whole reais to a Moeda: reais(25) is 2500 cents and reais(-7) is -700.
Moeda reais(qint64 r) { return Moeda::deCentavos(r * 100); }

// Google Test builds a new fixture for each TEST_F, so each test starts from its own
// BancoTemporario with no quarters stored.
class LucrosPrejuizosTeste : public ::testing::Test
{
protected:
    // The quarters of a year, each with its eight items at zero.
    void trimestres(int ano, std::initializer_list<int> numeros)
    {
        // Maps a quarter number to its first month (n * 3 - 2): quarter 1 is January, 3 is July
        // and 4 is October. A failed ASSERT here ends only this helper, and the calling test goes
        // on.
        for (int n : numeros)
            ASSERT_TRUE(Periodos::IncluiTrimestre(banco.db(), oper, QDate(ano, n * 3 - 2, 1)));
    }
    // Overwrites one item's stored value in an existing quarter row. The UPDATE only changes rows
    // that trimestres() already created; for a missing quarter it silently changes nothing. The
    // value text goes into the SQL as it is, so "100.0" is stored as a real.
    void movimento(int ano, int trimestre, const char *item, const char *valor)
    {
        banco.sql(QStringLiteral("UPDATE SALDOACUMULADOTRIMESTRE SET VL_ITEM_SALDO = %1 WHERE CD_OPER = '345678' "
                                 "AND NR_ANO = %2 AND NR_TRIMESTRE = %3 AND CD_ITEM_SALDO = '%4'")
                      .arg(QLatin1String(valor))
                      .arg(ano)
                      .arg(trimestre)
                      .arg(QLatin1String(item)));
    }
    // Inserts the year's final balance directly. The state "N" is the same one the quadro writes
    // for a balance inserted and never transmitted (see the confirmation test).
    void saldoDoAno(int ano, const char *valor, const char *estado = "N")
    {
        banco.sql(QStringLiteral("INSERT INTO SALDOACUMULADOANO (CD_OPER, NR_ANO, VL_SALDO_FINAL_ANO, LG_ALTR_TRAM) "
                                 "VALUES ('345678', %1, %2, '%3')")
                      .arg(ano)
                      .arg(QLatin1String(valor), QLatin1String(estado)));
    }
    // Reads a single value back as text. A stored real read this way shows no trailing zero (25.0
    // gives "25"), unlike SQL concatenation, which gives "25.0".
    QString guardado(const QString &consulta) const { return banco.escalar(consulta).toString(); }
    // Finds an item's row by its code, so tests do not depend on the order of the eight items. An
    // unknown code records a non-fatal failure and returns -1.
    static int linhaDoItem(const LucrosPrejuizos &l, const char *codigo)
    {
        for (int i = 0; i < l.itens().size(); ++i)
            if (l.itens().at(i).codigo == QLatin1String(codigo))
                return i;
        ADD_FAILURE() << "sem o item " << codigo;
        return -1;
    }
    BancoTemporario banco;
};

} // namespace

TEST_F(LucrosPrejuizosTeste, TheQuartersAreThoseItsItemsAreStoredForNewestFirst)
{
    trimestres(2006, {3, 4});
    trimestres(2007, {1});
    // Only quarters with stored items count, newest first: 2007 Q1, then 2006 Q4 and Q3.
    EXPECT_EQ(LucrosPrejuizos::trimestresGravados(banco.db(), oper),
              (QList<QDate>{QDate(2007, 1, 1), QDate(2006, 10, 1), QDate(2006, 7, 1)}));
    EXPECT_TRUE(LucrosPrejuizos::trimestresGravados(banco.db(), QStringLiteral("999999")).isEmpty());
    // The quadro is unavailable for 2004-10-01 and available from 2005-01-01.
    EXPECT_FALSE(LucrosPrejuizos::disponivel(QDate(2004, 10, 1)));
    EXPECT_TRUE(LucrosPrejuizos::disponivel(QDate(2005, 1, 1)));
}

TEST_F(LucrosPrejuizosTeste, TheThirdQuarterAccumulatesTheYearAndFollowsTheTyping)
{
    trimestres(2006, {1, 2, 3});
    // Item 04 moves 100, 50 and 25 in quarters 1 to 3. In quarter 3 its value is 25 and its
    // accumulation for the year is 175.
    movimento(2006, 1, "04", "100.0");
    movimento(2006, 2, "04", "50.0");
    movimento(2006, 3, "04", "25.0");
    // Amounts that a double does not add up exactly.
    movimento(2006, 1, "08", "0.1");
    movimento(2006, 2, "08", "0.2");
    LucrosPrejuizos l(banco.db(), oper, QDate(2006, 7, 1));
    l.carregar();
    ASSERT_EQ(l.itens().size(), 8);
    EXPECT_EQ(l.itens().first().descricao, QStringLiteral("(-) Lucros distribuídos"));
    const int resultado = linhaDoItem(l, "04");
    EXPECT_EQ(l.itens().at(resultado).valor, reais(25));
    EXPECT_EQ(l.itens().at(resultado).acumulado(), reais(175));
    // 0.1 + 0.2 from the database accumulates to exactly 30 cents.
    EXPECT_EQ(l.itens().at(linhaDoItem(l, "08")).acumulado(), Moeda::deCentavos(30));
    EXPECT_EQ(l.totalTrimestre(), reais(25));
    // The year total is 175 from item 04 plus 0.30 from item 08, which is 17530 cents. The quarter
    // total stays at 25 because item 08 has no movement in quarter 3.
    EXPECT_EQ(l.totalAcumulado(), Moeda::deCentavos(17530));

    // informar returns true when the value changes. The accumulation becomes 100 + 50 + 30 = 180.
    EXPECT_TRUE(l.informar(resultado, reais(30)));
    EXPECT_EQ(l.itens().at(resultado).acumulado(), reais(180));
    EXPECT_EQ(l.totalTrimestre(), reais(30));
    EXPECT_EQ(l.totalAcumulado(), Moeda::deCentavos(18030));
    // Typed amounts are cut toward zero to cents.
    EXPECT_TRUE(l.informar(resultado, Moeda::lerDigitado(QStringLiteral("-12,349"))));
    EXPECT_EQ(l.itens().at(resultado).valor, Moeda::deCentavos(-1234));
    // Typing the value that is already held returns false: nothing changed.
    EXPECT_FALSE(l.informar(resultado, Moeda::deCentavos(-1234)));
    // Nothing is written before gravar().
    EXPECT_EQ(guardado(QStringLiteral("SELECT VL_ITEM_SALDO FROM SALDOACUMULADOTRIMESTRE WHERE NR_TRIMESTRE = 3 "
                                      "AND CD_ITEM_SALDO = '04'")),
              QStringLiteral("25"));
}

TEST_F(LucrosPrejuizosTeste, TheCurrentBalanceIsThePreviousYearsPlusTheYearsMovement)
{
    trimestres(2007, {1});
    saldoDoAno(2006, "1000.0");
    movimento(2007, 1, "01", "-400.0");
    LucrosPrejuizos l(banco.db(), oper, QDate(2007, 1, 1));
    l.carregar();
    // The previous balance of 1000 plus item 01's -400 gives 600.
    EXPECT_EQ(l.saldoAnterior(), reais(1000));
    EXPECT_EQ(l.saldoAtual(), reais(600));
    // "1.500,999" is read as 1500,99, so the current balance becomes 1500,99 - 400 = 1100,99
    // (110099 cents).
    EXPECT_TRUE(l.informarSaldoAnterior(Moeda::lerDigitado(QStringLiteral("1.500,999"))));
    EXPECT_EQ(l.saldoAtual(), Moeda::deCentavos(110099));
    EXPECT_TRUE(l.alterado());
}

TEST_F(LucrosPrejuizosTeste, EachItemKeepsItsSign)
{
    trimestres(2007, {1});
    struct Caso {
        const char *item;
        qint64 centavos;
        // An empty message means criticaSinais() finds nothing to object to.
        const char *mensagem; // empty: accepted
    };
    const Caso casos[] = {
        {"01", 15000, ""}, // typed positive, a deduction takes its sign
        {"01", -15000, ""},
        {"03", -1, "O valor do item (+) Reversão de Reservas deve ser POSITIVO"},
        {"03", 1, ""},
        {"04", -99999, ""},
        {"08", 99999, ""},
        {"07", 0, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.item) + " " + std::to_string(c.centavos));
        // A new object is loaded for each case, so earlier cases do not affect it; nothing is
        // saved, so the database still holds zeros. The return value of informar is ignored here
        // because only the sign check is under test.
        LucrosPrejuizos l(banco.db(), oper, QDate(2007, 1, 1));
        l.carregar();
        l.informar(linhaDoItem(l, c.item), Moeda::deCentavos(c.centavos));
        EXPECT_EQ(l.criticaSinais(), QString::fromUtf8(c.mensagem));
    }
}

TEST_F(LucrosPrejuizosTeste, ADeductionTakesItsSignAsTypedAndOneStoredPositiveIsStillRefused)
{
    trimestres(2007, {1});
    LucrosPrejuizos l(banco.db(), oper, QDate(2007, 1, 1));
    l.carregar();
    const int lucros = linhaDoItem(l, "01");
    // Every "N" item is a "(-)" item of the chart: typed as the amount deducted.
    for (const LucrosPrejuizos::Item &item : l.itens())
        EXPECT_EQ(item.sinal == QLatin1String("N"), item.descricao.startsWith(QLatin1String("(-)"))) << item.codigo.toStdString();
    // "150,999" is cut to 150,99 and then negated as a deduction, giving -15099 cents.
    EXPECT_TRUE(l.informar(lucros, Moeda::lerDigitado(QStringLiteral("150,999"))));
    EXPECT_EQ(l.itens().at(lucros).valor, Moeda::deCentavos(-15099));
    EXPECT_EQ(l.totalTrimestre(), Moeda::deCentavos(-15099));
    EXPECT_FALSE(l.informar(lucros, Moeda::deCentavos(-15099))); // the same deduction typed with its sign
    // "(+/-)" and "(+)" items keep what was typed.
    const int outros = linhaDoItem(l, "08");
    EXPECT_TRUE(l.informar(outros, reais(-7)));
    EXPECT_EQ(l.itens().at(outros).valor, reais(-7));
    EXPECT_EQ(l.criticaSinais(), QString());

    // A positive amount that reached the database another way is refused as before.
    movimento(2007, 1, "01", "150.0");
    // This local name hides the fixture's guardado() method for the rest of this test.
    LucrosPrejuizos guardado(banco.db(), oper, QDate(2007, 1, 1));
    guardado.carregar();
    EXPECT_EQ(guardado.criticaSinais(), QStringLiteral("O valor do item (-) Lucros distribuídos deve ser NEGATIVO"));
}

TEST_F(LucrosPrejuizosTeste, ThePreviousYearsBalanceIsTypedInTheYearsFirstQuarter)
{
    trimestres(2006, {4});
    // 2006 has only Q4 stored, so Q4 is that operator's first quarter of 2006.
    trimestres(2007, {1, 2});
    struct Caso {
        QDate trimestre;
        bool comSaldo;
        bool editavel;
    };
    const Caso casos[] = {
        {QDate(2007, 1, 1), true, true},    // the first quarter
        {QDate(2007, 4, 1), true, false},   // an existing balance only in the first quarter
        {QDate(2007, 4, 1), false, true},   // a balance never stored is typed where it is shown
        {QDate(2006, 10, 1), true, true},   // the operator's first quarter of that year
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.trimestre.toString(Qt::ISODate).toStdString() + (c.comSaldo ? " com saldo" : " sem saldo"));
        // The table is cleared in every case so that a balance inserted in one case does not carry
        // over to the next.
        banco.sql(QStringLiteral("DELETE FROM SALDOACUMULADOANO"));
        if (c.comSaldo)
            saldoDoAno(c.trimestre.year() - 1, "10.0");
        LucrosPrejuizos l(banco.db(), oper, c.trimestre);
        l.carregar();
        EXPECT_EQ(l.saldoAnteriorEditavel(), c.editavel);
    }
}

TEST_F(LucrosPrejuizosTeste, OneConfirmationWritesTheChangedItemsAndTheBalanceWithTheirTransmissionStates)
{
    trimestres(2007, {1});
    // Every item starts as transmitted ("T"), so the test can see which rows gravar() marks.
    banco.sql(QStringLiteral("UPDATE SALDOACUMULADOTRIMESTRE SET LG_ALTR_TRAM = 'T'"));
    LucrosPrejuizos l(banco.db(), oper, QDate(2007, 1, 1));
    l.carregar();
    l.informar(linhaDoItem(l, "04"), Moeda::lerDigitado(QStringLiteral("649.900,14")));
    l.informar(linhaDoItem(l, "02"), reais(-100));
    l.informarSaldoAnterior(Moeda::lerDigitado(QStringLiteral("1.134.201,22")));
    l.gravar();
    EXPECT_FALSE(l.alterado());
    // Only the two changed items become "A"; the others keep "T". Values appear as "649900.14"
    // because SQL concatenation shows the stored real.
    EXPECT_EQ(guardado(QStringLiteral("SELECT GROUP_CONCAT(CD_ITEM_SALDO || '=' || VL_ITEM_SALDO || LG_ALTR_TRAM, ' ') FROM "
                                      "(SELECT * FROM SALDOACUMULADOTRIMESTRE ORDER BY CD_ITEM_SALDO)")),
              QStringLiteral("01=0.0T 02=-100.0A 03=0.0T 04=649900.14A 05=0.0T 06=0.0T 07=0.0T 08=0.0T"));
    // The year's balance was never stored: it is inserted once, never transmitted.
    EXPECT_EQ(guardado(QStringLiteral("SELECT COUNT(*) || ' ' || MAX(NR_ANO) || ' ' || MAX(VL_SALDO_FINAL_ANO) || ' ' || MAX(LG_ALTR_TRAM) "
                                      "FROM SALDOACUMULADOANO")),
              QStringLiteral("1 2006 1134201.22 N"));

    // Changed again after transmission.
    banco.sql(QStringLiteral("UPDATE SALDOACUMULADOANO SET LG_ALTR_TRAM = 'T'"));
    LucrosPrejuizos outra(banco.db(), oper, QDate(2007, 1, 1));
    outra.carregar();
    // Current balance: 1134201,22 + 649900,14 - 100 = 1784001,36.
    EXPECT_EQ(outra.saldoAtual(), Moeda::lerDigitado(QStringLiteral("1.784.001,36")));
    outra.informarSaldoAnterior(reais(5));
    outra.gravar();
    // With the row already present, the balance is updated rather than inserted again: there is
    // still one row, now with value 5 and state "A".
    EXPECT_EQ(guardado(QStringLiteral("SELECT COUNT(*) || ' ' || MAX(VL_SALDO_FINAL_ANO) || ' ' || MAX(LG_ALTR_TRAM) FROM SALDOACUMULADOANO")),
              QStringLiteral("1 5.0 A"));
}

TEST_F(LucrosPrejuizosTeste, ARefusedWriteKeepsWhatWasTypedAndWritesNothing)
{
    trimestres(2007, {1});
    // This makes the database refuse any INSERT into SALDOACUMULADOANO, which is the balance that
    // gravar() must insert.
    plantarFalha(banco.db(), QStringLiteral("recusa"), QStringLiteral("INSERT"), QStringLiteral("SALDOACUMULADOANO"), QStringLiteral("recusado"));
    LucrosPrejuizos l(banco.db(), oper, QDate(2007, 1, 1));
    l.carregar();
    l.informar(linhaDoItem(l, "04"), reais(70));
    l.informarSaldoAnterior(reais(30));
    EXPECT_THROW(l.gravar(), ErroBanco);
    EXPECT_TRUE(l.alterado());
    EXPECT_EQ(l.saldoAtual(), reais(100));
    // The item change is not stored either: the sum of the items is still 0.
    EXPECT_EQ(guardado(QStringLiteral("SELECT SUM(VL_ITEM_SALDO) FROM SALDOACUMULADOTRIMESTRE")), QStringLiteral("0"));

    // Once the database takes it, the same figures are written.
    removerFalha(banco.db(), QStringLiteral("recusa"), QStringLiteral("SALDOACUMULADOANO"));
    // The same object, with its figures still held, is saved again.
    l.gravar();
    EXPECT_EQ(guardado(QStringLiteral("SELECT SUM(VL_ITEM_SALDO) FROM SALDOACUMULADOTRIMESTRE")), QStringLiteral("70"));
    EXPECT_EQ(guardado(QStringLiteral("SELECT VL_SALDO_FINAL_ANO FROM SALDOACUMULADOANO")), QStringLiteral("30"));

    // A quarter deleted meanwhile is told, not written into the void.
    LucrosPrejuizos orfa(banco.db(), oper, QDate(2007, 1, 1));
    orfa.carregar();
    // Row 0 is the first item loaded. Its quarter rows are deleted before saving, so gravar() must
    // report the loss instead of updating zero rows.
    orfa.informar(0, reais(-1));
    banco.sql(QStringLiteral("DELETE FROM SALDOACUMULADOTRIMESTRE"));
    EXPECT_THROW(orfa.gravar(), ErroBanco);
}
