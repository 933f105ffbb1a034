// Periods: their texts, quarter arithmetic, and the rows created and deleted with a quarter.

#include "apoio/BancoTemporario.h"
#include "apoio/FalhaPlantada.h"

#include "quadros/base/Periodos.h"

#include <gtest/gtest.h>

using namespace kelpa;
using kelpa::teste::BancoTemporario;
using kelpa::teste::plantarFalha;
using kelpa::teste::removerFalha;

TEST(Periodos, TextsOfTheThreeModes)
{
    // Registration periods run until the day before the next newer one.
    const QList<QDate> datas = {QDate(2007, 1, 1), QDate(2006, 7, 1), QDate(2005, 1, 1)};
    // Text periods are collected newest first, so each text can use the day before the next newer
    // start as its end.
    QStringList textos;
    // Starts as an invalid date, so the newest period gets the open-ended "A partir de" text and
    // no end date.
    QDate anterior;
    for (const QDate &d : datas) {
        textos << Periodos::TextoPeriodo(TipoPeriodo::Intervalo, anterior, d);
        // 2007-01-01 gives 2006-12-31, which ends the 2006-07-01 period on the next pass;
        // 2006-07-01 gives 2006-06-30, which ends the 2005 period.
        anterior = d.addDays(-1);
    }
    EXPECT_EQ(textos, QStringList({QStringLiteral("A partir de 01/01/2007"), QStringLiteral("de 01/07/2006 até 31/12/2006"), QStringLiteral("de 01/01/2005 até 30/06/2006")}));
    EXPECT_EQ(Periodos::TextoPeriodo(TipoPeriodo::Dia, {}, QDate(2007, 3, 15)), QStringLiteral("15 de março de 2007"));
    // The Trimestre mode ignores the first date: 2007-04-01 falls in months 4 to 6, so it is the
    // 2nd quarter.
    EXPECT_EQ(Periodos::TextoPeriodo(TipoPeriodo::Trimestre, {}, QDate(2007, 4, 1)), QStringLiteral("2º Trimestre de 2007"));
    EXPECT_EQ(Periodos::TextoPeriodo(TipoPeriodo::Trimestre, {}, QDate(2006, 10, 1)), QStringLiteral("4º Trimestre de 2006"));
    EXPECT_EQ(Periodos::TituloGrupo(TipoPeriodo::Trimestre), QStringLiteral("Trimestre:"));
}

TEST(Periodos, QuarterArithmetic)
{
    // The quarter starting in October rolls over into January of the next year.
    EXPECT_EQ(Periodos::ProximoTrimestre(QDate(2006, 10, 1)), QDate(2007, 1, 1));
    EXPECT_EQ(Periodos::ProximoTrimestre(QDate(2007, 4, 1)), QDate(2007, 7, 1));
    // Month 8 is in months 7 to 9, so the quarter starts on July 1; the day of the month is
    // dropped.
    EXPECT_EQ(Periodos::InicioDoTrimestre(QDate(2003, 8, 15)), QDate(2003, 7, 1));
    EXPECT_EQ(Periodos::InicioDoTrimestre(QDate(2003, 12, 31)), QDate(2003, 10, 1));
    // Checks every month against the formula: months 1 to 3 give 1 (e.g. (3+2)/3 = 1), month 4
    // gives 2, and month 12 gives 14/3 = 4.
    for (int mes = 1; mes <= 12; ++mes)
        EXPECT_EQ(Periodos::NumeroTrimestre(QDate(2007, mes, 1)), (mes + 2) / 3);
}

TEST(Periodos, TheFirstQuarterFollowsTheRegistrationNeverAnOddDate)
{
    BancoTemporario banco;
    // With no CADASTRO row for the operator, there is no first quarter and the result is an
    // invalid date.
    EXPECT_FALSE(Periodos::TrimestreSeguinte(banco.db(), QStringLiteral("345678"), {}).isValid());
    banco.sql(QStringLiteral("INSERT INTO CADASTRO (CD_OPER, DT_INIC_VIGN, ID_PSOA) VALUES ('345678', '2003-08-15', 0)"));
    // With no last quarter given, the first quarter is the one holding the registration date:
    // 2003-08-15 gives 2003-07-01, not the registration day itself.
    EXPECT_EQ(Periodos::TrimestreSeguinte(banco.db(), QStringLiteral("345678"), {}), QDate(2003, 7, 1));
    // The earliest registration period counts, whatever order the rows come in.
    banco.sql(QStringLiteral("INSERT INTO CADASTRO (CD_OPER, DT_INIC_VIGN, ID_PSOA) VALUES ('345678', '1999-08-15', 0)"));
    // The 1999 row is inserted after the 2003 row, yet it is the one returned as the operator's
    // start.
    EXPECT_EQ(Periodos::DataInicioOperadora(banco.db(), QStringLiteral("345678")), QDate(1999, 8, 15));
    // A registration in 1999 would give 1999-07-01, but the expected first quarter is 2001-01-01.
    // This matches the 01/01/2001 floor that AvaliaNovaData applies.
    EXPECT_EQ(Periodos::TrimestreSeguinte(banco.db(), QStringLiteral("345678"), {}), QDate(2001, 1, 1));
    // Once a last quarter is passed, the next one follows it, and the registration date no longer
    // matters.
    EXPECT_EQ(Periodos::TrimestreSeguinte(banco.db(), QStringLiteral("345678"), QDate(2006, 10, 1)), QDate(2007, 1, 1));
}

TEST(Periodos, NewPeriodDates)
{
    using A = Periodos::AvaliacaoNovaData;
    // One typed date, the operator's start date (invalid when there is no limit), the expected
    // verdict, and the start of the expected message.
    struct Caso {
        const char *texto;
        QDate inicioOperadora;
        A::Situacao situacao;
        const char *inicioMensagem;
    };
    // The 15/03/2000 case gets Antes2001 even though it is also before the operator's 2003 start.
    // The same 10/10/2002 date is rejected with an operator start and accepted without one.
    const Caso casos[] = {
        {"15/03/2000", QDate(2003, 5, 1), A::Antes2001, "Periodo 15/03/2000, não permitido.\r\nSomente períodos a partir de 01/01/2001"},
        {"01/01/2001", QDate(2003, 5, 1), A::Aceita, ""},
        {"10/10/2002", QDate(2003, 5, 1), A::AntesDaOperadora,
         "Período 10/10/2002, não permitido.\r\nSomente períodos a partir da data\r\nde vigencia da operadora \"01/05/2003\""},
        {"01/05/2003", QDate(2003, 5, 1), A::Aceita, ""},
        {"10/10/2002", QDate(), A::Aceita, ""},
        {"31/02/2007", QDate(), A::Invalida, "31/02/2007, Data inválida.\r\ndigite uma data no formato dd/mm/yyyy"},
        {"  /  /    ", QDate(), A::Invalida, "/  /, Data inválida."},
    };
    for (const Caso &c : casos) {
        const auto avaliacao = Periodos::AvaliaNovaData(QString::fromUtf8(c.texto), c.inicioOperadora);
        // Streaming the text names the failing case in gtest's output.
        EXPECT_EQ(avaliacao.situacao, c.situacao) << c.texto;
        // Accepted dates must carry no message; for the others, only the message's start is
        // compared, so any text after that prefix is free.
        if (c.situacao == A::Aceita)
            EXPECT_TRUE(avaliacao.mensagem.isEmpty()) << c.texto;
        else
            EXPECT_TRUE(avaliacao.mensagem.startsWith(QString::fromUtf8(c.inicioMensagem))) << c.texto;
    }
}

// Each test gets a new temporary database, so rows from one test never reach another.
class TrimestreTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Two versions of the profit items: quarters take the newest on or before their date.
        banco.sql(QStringLiteral("DELETE FROM TP_ITEMSALDO"));
        // Item 01 exists in a 2005 and a 2007 version, while items 02 and 03 exist only from 2007.
        // So a 2007 quarter picks three items and a 2006 quarter picks one.
        for (const char *linha : {"('01','2005-01-01','Item antigo','P')", "('01','2007-01-01','Resultado','P')",
                                  "('02','2007-01-01','Dividendos','N')", "('03','2007-01-01','Ajustes','A')"})
            banco.sql(QStringLiteral("INSERT INTO TP_ITEMSALDO (CD_ITEM_SALDO, DT_INIC_VIGN_SALDO, DE_ITEM_SALDO, TP_SINAL_ITEM) VALUES %1")
                          .arg(QLatin1String(linha)));
    }
    int contar(const QString &sql) const { return banco.escalar(sql).toInt(); }
    int linhasDoTrimestre() const
    {
        // Adds up the rows of the four tables a quarter fills, so "nothing half done" can be
        // checked with one number.
        return contar(QStringLiteral("SELECT (SELECT COUNT(*) FROM QUADRORECEITASDESPESASUF) + (SELECT COUNT(*) FROM DADOSGERENCIAIS) "
                                     "+ (SELECT COUNT(*) FROM SALDOACUMULADOTRIMESTRE) + (SELECT COUNT(*) FROM ATIVOS_VINCULADOS)"));
    }

    BancoTemporario banco;
    const QString operadora = QStringLiteral("345678");
};

TEST_F(TrimestreTeste, CreatingAQuarterMakesItsRowsOnce)
{
    ASSERT_TRUE(Periodos::IncluiTrimestre(banco.db(), operadora, QDate(2007, 4, 1)));
    // The 2007 item version gives exactly three balance rows for quarter 2, each with value zero
    // and flag 'N'.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM SALDOACUMULADOTRIMESTRE WHERE NR_ANO = 2007 AND NR_TRIMESTRE = 2 "
                                    "AND VL_ITEM_SALDO = 0 AND LG_ALTR_TRAM = 'N' AND DT_INIC_VIGN_SALDO = '2007-01-01'")), 3);
    // The quarter also gets a single linked-asset row with the fixed sequence code and the
    // quarter's date.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ATIVOS_VINCULADOS WHERE CD_SEQ_ATIVO = '9999999999' "
                                    "AND DT_INIC_VIGN = '2007-04-01'")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM QUADRORECEITASDESPESASUF WHERE DT_INIC_VIGN = '2007-04-01' "
                                    "AND LG_ALTR_TRAM = 'N'")), 1);
    // Three balances, one linked asset and one header make 5, so the 6 means DADOSGERENCIAIS got
    // one row too.
    EXPECT_EQ(linhasDoTrimestre(), 6);

    // Again, also after the header was transmitted: nothing doubles.
    banco.sql(QStringLiteral("UPDATE QUADRORECEITASDESPESASUF SET LG_ALTR_TRAM = 'T'"));
    // With the flags set to 'T', a repeated inclusion cannot tell existing rows apart by the 'N'
    // flag. It must still not insert them again.
    banco.sql(QStringLiteral("UPDATE ATIVOS_VINCULADOS SET LG_ALTR_TRAM = 'T'"));
    ASSERT_TRUE(Periodos::IncluiTrimestre(banco.db(), operadora, QDate(2007, 4, 1)));
    EXPECT_EQ(linhasDoTrimestre(), 6);

    // A 2006 quarter takes the older item list.
    ASSERT_TRUE(Periodos::IncluiTrimestre(banco.db(), operadora, QDate(2006, 10, 1)));
    // For 2006-10-01, the newest item version on or before that date is 2005-01-01, which holds
    // only item 01.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM SALDOACUMULADOTRIMESTRE WHERE NR_ANO = 2006 AND DT_INIC_VIGN_SALDO = '2005-01-01'")), 1);
}

TEST_F(TrimestreTeste, DeletingAQuarterKeepsTransmittedRows)
{
    ASSERT_TRUE(Periodos::IncluiTrimestre(banco.db(), operadora, QDate(2007, 1, 1)));
    banco.sql(QStringLiteral("INSERT INTO SALDOACUMULADOANO (CD_OPER, NR_ANO, LG_ALTR_TRAM) VALUES ('345678', 2006, 'N')"));
    banco.sql(QStringLiteral("INSERT INTO SALDOACUMULADOANO (CD_OPER, NR_ANO, LG_ALTR_TRAM) VALUES ('345678', 2005, 'N')"));
    // One of the three balances now counts as transmitted, and it must survive the deletion.
    banco.sql(QStringLiteral("UPDATE SALDOACUMULADOTRIMESTRE SET LG_ALTR_TRAM = 'T' WHERE CD_ITEM_SALDO = '01'"));
    // Two plan values with different flags. After the deletion exactly one of them remains.
    banco.sql(QStringLiteral("INSERT INTO PLANOCONTASVALOR (CD_OPER, DT_INIC_VIGN, CD_CONTA_REFERENCIA, LG_ALTR_TRAM) "
                             "VALUES ('345678', '2007-01-01', '1', 'N'), ('345678', '2007-01-01', '2', 'A')"));
    // Another operator's quarter is never touched.
    ASSERT_TRUE(Periodos::IncluiTrimestre(banco.db(), QStringLiteral("312345"), QDate(2007, 1, 1)));

    ASSERT_TRUE(Periodos::ExcluiTrimestre(banco.db(), operadora, QDate(2007, 1, 1)));
    // Only the transmitted balance of item 01 is left of the three.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM SALDOACUMULADOTRIMESTRE WHERE CD_OPER = '345678'")), 1);
    // Deleting a first quarter also removes the previous year's annual balance (2006), but not
    // older years.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM SALDOACUMULADOANO WHERE NR_ANO = 2006")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM SALDOACUMULADOANO WHERE NR_ANO = 2005")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM QUADRORECEITASDESPESASUF WHERE CD_OPER = '345678'")), 0);
    // Of the two plan-value rows, only one is still there after the deletion.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PLANOCONTASVALOR WHERE CD_OPER = '345678'")), 1);
    // The other operator's header for the same quarter is still present.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM QUADRORECEITASDESPESASUF WHERE CD_OPER = '312345'")), 1);
}

TEST_F(TrimestreTeste, SecondQuarterLeavesTheYearAndOldLinkedAssetsStay)
{
    banco.sql(QStringLiteral("INSERT INTO SALDOACUMULADOANO (CD_OPER, NR_ANO, LG_ALTR_TRAM) VALUES ('345678', 2006, 'N')"));
    ASSERT_TRUE(Periodos::IncluiTrimestre(banco.db(), operadora, QDate(2007, 4, 1)));
    ASSERT_TRUE(Periodos::ExcluiTrimestre(banco.db(), operadora, QDate(2007, 4, 1)));
    // Deleting a second quarter leaves the 2006 annual row in place.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM SALDOACUMULADOANO")), 1);

    ASSERT_TRUE(Periodos::IncluiTrimestre(banco.db(), operadora, QDate(2004, 10, 1)));
    ASSERT_TRUE(Periodos::ExcluiTrimestre(banco.db(), operadora, QDate(2004, 10, 1)));
    // The linked-asset row of the 2004 quarter is still there after that quarter is deleted.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ATIVOS_VINCULADOS WHERE DT_INIC_VIGN = '2004-10-01'")), 1);
}

TEST_F(TrimestreTeste, ADatabaseErrorLeavesNothingHalfDone)
{
    // Makes every insert into ATIVOS_VINCULADOS fail with the given message. The inclusion must
    // then report failure and leave no row of the quarter in any of the four tables.
    plantarFalha(banco.db(), QStringLiteral("recusa_insercao"), QStringLiteral("INSERT"), QStringLiteral("ATIVOS_VINCULADOS"), QStringLiteral("recusado"));
    EXPECT_FALSE(Periodos::IncluiTrimestre(banco.db(), operadora, QDate(2007, 4, 1)));
    EXPECT_EQ(linhasDoTrimestre(), 0);
    // Removes the fault so that the next inclusion can succeed.
    removerFalha(banco.db(), QStringLiteral("recusa_insercao"), QStringLiteral("ATIVOS_VINCULADOS"));

    ASSERT_TRUE(Periodos::IncluiTrimestre(banco.db(), operadora, QDate(2007, 4, 1)));
    // A failing delete on DADOSGERENCIAIS must make the whole exclusion fail and keep all six
    // rows.
    plantarFalha(banco.db(), QStringLiteral("recusa_exclusao"), QStringLiteral("DELETE"), QStringLiteral("DADOSGERENCIAIS"), QStringLiteral("recusado"));
    EXPECT_FALSE(Periodos::ExcluiTrimestre(banco.db(), operadora, QDate(2007, 4, 1)));
    EXPECT_EQ(linhasDoTrimestre(), 6);
}
