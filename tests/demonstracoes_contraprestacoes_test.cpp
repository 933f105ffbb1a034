// Quadro 8, net consideration: state rows, totals, the one-state choice and Cancel.

#include "demonstracoes_apoio.h"
#include "apoio/BancoTemporario.h"

#include "quadros/demonstracoes/ContraprestacoesLiquidas.h"

#include <gtest/gtest.h>

using namespace kelpa;
using kelpa::teste::BancoTemporario;
using C = LinhaReceitaUF::Coluna;

namespace {

// Every row these tests create belongs to this operator.
const QString oper = QStringLiteral("345678");
// The 2007 quarter start, which the dicas test below expects to get the current hint texts.
const QDate trimestre(2007, 1, 1);

// Reads one state's eight stored amounts, the four revenue columns then Quadro 9's four expense
// columns, with 'n' for NULL. A space and the transmission flag follow, e.g.
// "1000.0,n,n,12.5,n,n,n,n N".
QString linhaGuardada(const BancoTemporario &banco, const char *uf)
{
    return banco
        .escalar(QStringLiteral("SELECT COALESCE(VL_RECT_PRE, 'n') || ',' || COALESCE(VL_RECT_OUTR, 'n') || ',' || "
                                "COALESCE(VL_RECT_PRE_ODON, 'n') || ',' || COALESCE(VL_RECT_OUTR_ODON, 'n') || ',' || "
                                "COALESCE(VL_DESP_MEDC_PRE, 'n') || ',' || COALESCE(VL_DESP_MEDC_OUTR, 'n') || ',' || "
                                "COALESCE(VL_DESP_MEDC_PRE_ODON, 'n') || ',' || COALESCE(VL_DESP_MEDC_OUTR_ODON, 'n') || ' ' || "
                                "COALESCE(LG_ALTR_TRAM, '') FROM RECEITASDESPESASUF WHERE CD_UF = '%1'")
                     .arg(QLatin1String(uf)))
        .toString();
}

} // namespace

TEST(DemonstracoesContraprestacoes, ANewQuarterGetsOneEmptyRowPerState)
{
    BancoTemporario banco;
    ContraprestacoesLiquidas q8(banco.db(), oper, trimestre);
    // Returns true when it created rows. A second call finds none missing and returns false.
    EXPECT_TRUE(q8.criarLinhasFaltantes());
    EXPECT_FALSE(q8.criarLinhasFaltantes());
    q8.carregar();
    // One row per state, starting at "AC", all with empty amounts.
    ASSERT_EQ(q8.linhas().size(), 27);
    EXPECT_EQ(q8.linhas().first().uf, QStringLiteral("AC"));
    EXPECT_TRUE(q8.linhas().first().vazia());
    // The quarter header is created with a zero total and state 'N'.
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT VL_TOTL_BENE_RECT || LG_ALTR_TRAM FROM QUADRORECEITASDESPESASUF")).toString(),
              QStringLiteral("0N"));
    // The quarter's chart rows come with it.
    EXPECT_GT(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM PLANOCONTASVALOR WHERE DT_INIC_VIGN = '2007-01-01'")).toInt(), 100);
}

TEST(DemonstracoesContraprestacoes, AmountsAndTotals)
{
    BancoTemporario banco;
    ContraprestacoesLiquidas q8(banco.db(), oper, trimestre);
    q8.criarLinhasFaltantes();
    q8.carregar();
    // Typed text is parsed and stored at once; the stored-row check below already shows 1000.0.
    EXPECT_TRUE(q8.informarDigitado(QStringLiteral("SP"), C::RectPre, QStringLiteral("1000")));
    EXPECT_TRUE(q8.informarDigitado(QStringLiteral("SP"), C::RectOutrOdon, QStringLiteral("-12.5"))); // the minus is ignored
    EXPECT_TRUE(q8.informar(QStringLiteral("RJ"), C::RectOutr, Moeda::deCentavos(25)));
    // A negative amount passed as Moeda is refused, unlike a typed minus sign.
    EXPECT_FALSE(q8.informar(QStringLiteral("RJ"), C::RectOutr, Moeda::deCentavos(-25)));
    EXPECT_FALSE(q8.informar(QStringLiteral("RJ"), C::DespMedcPre, Moeda::deCentavos(25))); // Quadro 9's column
    const LinhaReceitaUF *sp = q8.linha(QStringLiteral("SP"));
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(sp->valor(C::RectPre).texto(), QStringLiteral("1.000,00"));
    EXPECT_EQ(sp->totalMedico().texto(), QStringLiteral("1.000,00"));
    EXPECT_EQ(sp->totalOdonto().texto(), QStringLiteral("12,50"));
    EXPECT_EQ(sp->totalLinha().texto(), QStringLiteral("1.012,50"));
    const LinhaReceitaUF total = q8.totais();
    EXPECT_EQ(total.uf, QStringLiteral("Tot"));
    // SP's 1000,00 plus RJ's 0,25 gives 1.000,25. Adding SP's 12,50 of dental revenue gives the
    // 1.012,75 line total.
    EXPECT_EQ(total.totalMedico().texto(), QStringLiteral("1.000,25"));
    EXPECT_EQ(total.totalLinha().texto(), QStringLiteral("1.012,75"));
    EXPECT_EQ(linhaGuardada(banco, "SP"), QStringLiteral("1000.0,n,n,12.5,n,n,n,n N"));
}

TEST(DemonstracoesContraprestacoes, CancelRestoresEverythingTheStateChoiceChanged)
{
    BancoTemporario banco;
    ContraprestacoesLiquidas q8(banco.db(), oper, trimestre);
    q8.criarLinhasFaltantes();
    // Stored earlier: revenue and Quadro 9's expenses in two states, one of them transmitted.
    banco.sql(QStringLiteral("UPDATE RECEITASDESPESASUF SET VL_RECT_PRE = 10, VL_DESP_MEDC_PRE = 4, VL_DESP_MEDC_OUTR_ODON = 2, "
                             "LG_ALTR_TRAM = 'T' WHERE CD_UF = 'RJ'"));
    banco.sql(QStringLiteral("UPDATE RECEITASDESPESASUF SET VL_RECT_OUTR = 3 WHERE CD_UF = 'MG'"));
    q8.carregar();
    // Choosing a single state zeroes the amounts of every other state, Quadro 9's expense columns
    // included, and records the state in the header. A transmitted row such as RJ becomes 'A'.
    q8.escolherUF(QStringLiteral("SP"));
    q8.informar(QStringLiteral("SP"), C::RectPre, Moeda::deCentavos(500));
    EXPECT_EQ(q8.ufUnica(), QStringLiteral("SP"));
    EXPECT_EQ(linhaGuardada(banco, "RJ"), QStringLiteral("0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0 A"));
    EXPECT_EQ(linhaGuardada(banco, "MG"), QStringLiteral("0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0 N"));
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT CD_UF_OPER FROM QUADRORECEITASDESPESASUF")).toString(), QStringLiteral("SP"));

    // Undo brings back the stored values, including NULLs and RJ's 'T'. It also drops the amount
    // typed for SP and clears the header's state.
    q8.desfazer();
    EXPECT_EQ(linhaGuardada(banco, "RJ"), QStringLiteral("10.0,n,n,n,4.0,n,n,2.0 T"));
    EXPECT_EQ(linhaGuardada(banco, "MG"), QStringLiteral("n,3.0,n,n,n,n,n,n N"));
    EXPECT_EQ(linhaGuardada(banco, "SP"), QStringLiteral("n,n,n,n,n,n,n,n N"));
    EXPECT_TRUE(banco.escalar(QStringLiteral("SELECT CD_UF_OPER FROM QUADRORECEITASDESPESASUF")).isNull());
    EXPECT_TRUE(q8.ufUnica().isEmpty());
}

TEST(DemonstracoesContraprestacoes, ConfirmationTidiesTheRows)
{
    BancoTemporario banco;
    ContraprestacoesLiquidas q8(banco.db(), oper, trimestre);
    q8.criarLinhasFaltantes();
    q8.carregar();
    q8.escolherUF(QStringLiteral("SP"));
    q8.informar(QStringLiteral("SP"), C::RectPreOdon, Moeda::deCentavos(700));
    // One state with a total above zero: the other states' amounts become empty...
    q8.finalizar(true, QStringLiteral("SP"), false);
    EXPECT_EQ(linhaGuardada(banco, "RJ"), QStringLiteral("n,n,n,n,n,n,n,n N"));
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM RECEITASDESPESASUF")).toInt(), 27);
    // ...and with the clean-up on, rows without amounts go.
    q8.finalizar(true, QStringLiteral("SP"), true);
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT GROUP_CONCAT(CD_UF) FROM RECEITASDESPESASUF")).toString(), QStringLiteral("SP"));
    // Several states: the header forgets the single state.
    q8.finalizar(false, {}, false);
    EXPECT_TRUE(banco.escalar(QStringLiteral("SELECT CD_UF_OPER FROM QUADRORECEITASDESPESASUF")).isNull());
    // Only a single-state choice with no state named leaves a pending item.
    EXPECT_EQ(ContraprestacoesLiquidas::pendencias(true, {}), QStringList{QStringLiteral(">> UF")});
    EXPECT_TRUE(ContraprestacoesLiquidas::pendencias(true, QStringLiteral("SP")).isEmpty());
    EXPECT_TRUE(ContraprestacoesLiquidas::pendencias(false, {}).isEmpty());
}

TEST(DemonstracoesContraprestacoes, SegmentPageTitleAndHints)
{
    BancoTemporario banco;
    // With no registration the segment cannot be told, so none is returned.
    EXPECT_FALSE(ContraprestacoesLiquidas::segmento(banco.db(), oper, trimestre).has_value());
    banco.sql(QStringLiteral("INSERT INTO CADASTRO (CD_OPER, DT_INIC_VIGN, ID_PSOA, CD_MODL) VALUES "
                             "('345678', '2005-01-01', 0, 'MEGRP'), ('345678', '2007-03-31', 0, 'ODGRP')"));
    // Only the MEGRP registration dated 2005 is in force for this quarter, giving 'C'.
    EXPECT_EQ(ContraprestacoesLiquidas::segmento(banco.db(), oper, QDate(2006, 10, 1)), QChar(u'C'));
    // The registration in force is the one of the 30th of the quarter's last month:
    // one dated 31/03 belongs to the next quarter, one dated 30/03 to this one.
    EXPECT_EQ(ContraprestacoesLiquidas::segmento(banco.db(), oper, trimestre), QChar(u'C'));
    // For the April quarter the reference date is 30/06, on or after 31/03, so ODGRP is in force
    // and gives 'O'.
    EXPECT_EQ(ContraprestacoesLiquidas::segmento(banco.db(), oper, QDate(2007, 4, 1)), QChar(u'O'));
    banco.sql(QStringLiteral("UPDATE CADASTRO SET DT_INIC_VIGN = '2007-03-30' WHERE CD_MODL = 'ODGRP'"));
    EXPECT_EQ(ContraprestacoesLiquidas::segmento(banco.db(), oper, trimestre), QChar(u'O'));

    // Segment 'C' maps to pages 0 and 1, segment 'O' to pages 2 and 3. The second argument picks
    // the second page of each pair.
    EXPECT_EQ(ContraprestacoesLiquidas::pagina(u'C', false), 0);
    EXPECT_EQ(ContraprestacoesLiquidas::pagina(u'C', true), 1);
    EXPECT_EQ(ContraprestacoesLiquidas::pagina(u'O', false), 2);
    EXPECT_EQ(ContraprestacoesLiquidas::pagina(u'O', true), 3);
    // The flag picks between the two names of Quadro 8.
    EXPECT_EQ(ContraprestacoesLiquidas::titulo(true), QStringLiteral("Quadro 8: Contraprestações Líquidas do Trimestre"));
    EXPECT_EQ(ContraprestacoesLiquidas::titulo(false), QStringLiteral("Quadro 8: Prêmios Retidos Líquidos do Trimestre"));

    // The hint texts depend on the quarter. Three quarters are sampled: an old one, 2006, and the
    // current one.
    const DicasContraprestacoes antiga = ContraprestacoesLiquidas::dicas(QDate(2002, 10, 1));
    EXPECT_TRUE(antiga.medicoPre.startsWith(QStringLiteral("Total em reais, das Contraprestações Líquidas provenientes de Planos")));
    EXPECT_TRUE(antiga.odontoOutras.contains(QStringLiteral("31121.2, 31141.2, (-)31161.2 e (-)31181.2")));
    EXPECT_FALSE(antiga.grupoMedico.isEmpty());
    const DicasContraprestacoes rdc = ContraprestacoesLiquidas::dicas(QDate(2006, 10, 1));
    EXPECT_TRUE(rdc.medicoPre.contains(QStringLiteral("RDC Nº 38")));
    EXPECT_TRUE(rdc.medicoPre.endsWith(QStringLiteral("311111, 311311, 311511, 311711, 311911, 311921, 311931, 311941.")));
    EXPECT_FALSE(rdc.nosTitulosDaGrade);
    // Only the current texts break lines with "\r". They leave grupoMedico empty and set
    // nosTitulosDaGrade to true.
    const DicasContraprestacoes atual = ContraprestacoesLiquidas::dicas(trimestre);
    EXPECT_EQ(atual.odontoPre, QStringLiteral("Corresponde à soma algébrica, do trimestre, do saldo das \rsubcontas de assistência "
                                              "odontológica, cobertura assistencial com \rpreço pré-estabelecido, do subgrupo 311 "
                                              "do Plano de Contas\rPadrão (RN nº 136/06 e suas posteriores alterações)."));
    EXPECT_TRUE(atual.grupoMedico.isEmpty());
    EXPECT_TRUE(atual.nosTitulosDaGrade);
}
