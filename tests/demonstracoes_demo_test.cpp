// The demo operator's two quarters: balanced, consistent across quadros, and what
// kelpa-cli init --demo leaves in a new database.

#include "demonstracoes_apoio.h"
#include "apoio/BancoTemporario.h"
#include "apoio/ExecutaCli.h"

#include "app/BaseDemonstracao.h"
#include "app/banco/ConexaoBanco.h"
#include "app/banco/Consulta.h"
#include "quadros/demonstracoes/DadosFinanceirosDemonstracao.h"
#include "quadros/demonstracoes/DemonstracaoContabil.h"
#include "quadros/demonstracoes/FluxoCaixa.h"
#include "quadros/demonstracoes/IdadeSaldo.h"
#include "quadros/demonstracoes/InformacoesGerais.h"
#include "quadros/demonstracoes/ProvisoesTecnicas.h"
#include "app/RegrasModalidade.h"
#include "quadros/demonstracoes/TrimestresEconomicos.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kelpa;
using kelpa::teste::BancoTemporario;

namespace {

// Operator code that every test here uses. The demo data is created for this code, and both the
// fixture and the CLI test read it back under it.
const QString oper = QStringLiteral("345678");

// Sums VL_CONTA_REFERENCIA over the rows of PLANOCONTASVALOR for oper in quarter t whose reference
// is listed. It reads all of the quarter's rows and filters them here. The count check fails the
// calling test unless exactly as many rows match as references were given, so a missing account
// cannot silently add zero.
Moeda conta(const QSqlDatabase &db, const QDate &t, const QStringList &referencias)
{
    Moeda soma;
    Consulta q(db, QStringLiteral("SELECT CD_CONTA_REFERENCIA, VL_CONTA_REFERENCIA FROM PLANOCONTASVALOR "
                                  "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN"));
    q.bind(QStringLiteral(":CDOPER"), oper).bind(QStringLiteral(":DTVIGN"), t);
    q.executar();
    int encontradas = 0;
    while (q.proxima())
        if (referencias.contains(q.texto(QStringLiteral("CD_CONTA_REFERENCIA")))) {
            // Column 1 is VL_CONTA_REFERENCIA, read by position in the SELECT.
            soma += Moeda::doBanco(q.valor(1));
            ++encontradas;
        }
    // This is an EXPECT, so the partial sum is still returned and the caller's comparison runs as
    // well.
    EXPECT_EQ(encontradas, referencias.size()) << referencias.join(u',').toStdString();
    return soma;
}

// Each test gets a fresh temporary database. SetUp builds the demo base first and then the demo
// financial data for oper.
class DemonstracoesDemo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BaseDemonstracao::criar(banco.db());
        DadosFinanceirosDemonstracao::criar(banco.db(), oper);
    }
    BancoTemporario banco;
    // Quarters are named by their first day: 1 October 2006 is the fourth quarter of 2006, and 1
    // January 2007 is the first of 2007.
    const QDate q4de2006{2006, 10, 1};
    const QDate q1de2007{2007, 1, 1};
};

} // namespace

TEST_F(DemonstracoesDemo, TwoQuartersEachInItsChartVersion)
{
    // Lista returns the quarters newest first.
    EXPECT_EQ(TrimestresEconomicos::Lista(banco.db(), oper), (QList<QDate>{q1de2007, q4de2006}));
    // The subquery orders rows by quarter, so the distinct "quarter>chart version" pairs come out
    // in date order. The 2006 quarter uses the chart of 2001-01-01, and the 2007 quarter uses the
    // chart of 2007-01-01.
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT DT_INIC_VIGN || '>' || DT_INIC_VIGN_PLANO) FROM "
                                           "(SELECT * FROM PLANOCONTASVALOR ORDER BY DT_INIC_VIGN)")).toString(),
              QStringLiteral("2006-10-01>2001-01-01,2007-01-01>2007-01-01"));
    // The quadros apply to this operator, and the chart-of-accounts gate stays open.
    EXPECT_FALSE(RegraModalidade::demonstracoes().dispensada(banco.db(), oper));
    EXPECT_FALSE(RegraModalidade::contraprestacoes().dispensada(banco.db(), oper));
}

TEST_F(DemonstracoesDemo, StatementsBalanceAndEveryTotalAddsUp)
{
    // For each quarter, every statement type is loaded: A (assets), P (liabilities) and R
    // (result). The type letters match the totals named in the confirmation messages.
    for (const QDate &t : {q4de2006, q1de2007}) {
        for (const QChar tipo : {u'A', u'P', u'R'}) {
            DemonstracaoContabil d(banco.db(), oper, t, tipo);
            d.carregar();
            // Every computed account is the sum of its children.
            for (const ContaDemonstracao &c : d.contas()) {
                Moeda soma;
                bool temFilhos = false;
                // An account counts as a parent when another account's compoe equals its
                // reference. Leaves have no children and skip the sum check.
                for (const ContaDemonstracao &f : d.contas())
                    if (f.compoe == c.referencia) {
                        soma += f.valor;
                        temFilhos = true;
                    }
                if (temFilhos) {
                    EXPECT_EQ(c.valor, soma) << c.referencia.toStdString();
                }
                // Deductions must hold zero or a negative amount.
                if (c.deducao()) {
                    EXPECT_FALSE(c.valor.positivo()) << c.referencia.toStdString();
                }
            }
            // Each loaded statement must pass its confirmation checks as Aceita.
            EXPECT_EQ(d.criticar().resultado, CriticaDemonstracao::Aceita) << tipo.toLatin1();
        }
        // Total assets (19000) must be positive and equal total liabilities (29000). The
        // 19100/29100 pair must also match, and the result (39000) must be nonzero in both
        // quarters.
        const Moeda ativo = conta(banco.db(), t, {QStringLiteral("19000")});
        EXPECT_TRUE(ativo.positivo());
        EXPECT_EQ(ativo, conta(banco.db(), t, {QStringLiteral("29000")}));
        EXPECT_EQ(conta(banco.db(), t, {QStringLiteral("19100")}), conta(banco.db(), t, {QStringLiteral("29100")}));
        EXPECT_FALSE(conta(banco.db(), t, {QStringLiteral("39000")}).zero());
    }
    // The quarter's net result feeds the accumulated results.
    EXPECT_EQ(conta(banco.db(), q1de2007, {QStringLiteral("25018")}),
              conta(banco.db(), q4de2006, {QStringLiteral("25018")}) + conta(banco.db(), q1de2007, {QStringLiteral("39000")}));
}

TEST_F(DemonstracoesDemo, QuadrosAgreeWithEachOther)
{
    // Ties a set of accounts in one quarter to an inclusive range of columns of the
    // age-of-balances quadro, whose totals must add up to the accounts' sum.
    struct Vinculo {
        QDate trimestre;
        QStringList contas;
        int primeiraColuna, ultimaColuna; // columns of Quadro 15A
    };
    // The same columns map to different reference codes in each chart version: mostly five-digit
    // codes in 2006 and mostly six-digit codes in 2007. Columns 0 to 2 are summed together against
    // a single account.
    const QList<Vinculo> vinculos = {
        {q4de2006, {QStringLiteral("10810")}, 0, 2},
        {q4de2006, {QStringLiteral("10911"), QStringLiteral("10901")}, 3, 3},
        {q4de2006, {QStringLiteral("10921"), QStringLiteral("10922"), QStringLiteral("10923"), QStringLiteral("10924")}, 4, 4},
        {q4de2006, {QStringLiteral("11010"), QStringLiteral("11020"), QStringLiteral("11030")}, 5, 5},
        {q4de2006, {QStringLiteral("20440")}, 6, 6},
        {q4de2006, {QStringLiteral("20950")}, 7, 7},
        {q4de2006, {QStringLiteral("21000")}, 8, 8},
        {q4de2006, {QStringLiteral("21100")}, 9, 9},
        {q1de2007, {QStringLiteral("123110")}, 0, 2},
        {q1de2007, {QStringLiteral("123310"), QStringLiteral("123510")}, 3, 3},
        {q1de2007, {QStringLiteral("123710"), QStringLiteral("123720"), QStringLiteral("123730"), QStringLiteral("123740"), QStringLiteral("123741")}, 4, 4},
        {q1de2007, {QStringLiteral("123911"), QStringLiteral("123939"), QStringLiteral("12411"), QStringLiteral("12416")}, 5, 5},
        {q1de2007, {QStringLiteral("21200")}, 6, 6},
        {q1de2007, {QStringLiteral("21304")}, 7, 7},
        {q1de2007, {QStringLiteral("21303")}, 8, 8},
        {q1de2007, {QStringLiteral("21305"), QStringLiteral("21400")}, 9, 9},
    };
    for (const Vinculo &v : vinculos) {
        IdadeSaldo idade(banco.db(), oper, v.trimestre);
        ASSERT_TRUE(idade.carregar());
        Moeda colunas;
        for (int c = v.primeiraColuna; c <= v.ultimaColuna; ++c)
            colunas += idade.totalColuna(c);
        // Requiring a positive sum keeps the comparison from passing as zero equals zero.
        EXPECT_TRUE(colunas.positivo());
        EXPECT_EQ(conta(banco.db(), v.trimestre, v.contas), colunas) << v.contas.join(u',').toStdString();
    }

    // Quadro 8 against the net consideration of the income statement.
    for (const auto &[t, contaReceita] : {std::pair{q4de2006, QStringLiteral("30200")}, std::pair{q1de2007, QStringLiteral("31001")}}) {
        // Quadro 8 is the sum of the four receipt columns over all UF rows of the quarter, with
        // COALESCE counting NULL as 0. Its revenue account is 30200 in the 2006 chart and 31001 in
        // the 2007 chart.
        const Moeda quadro8 = Moeda::doBanco(banco.escalar(
            QStringLiteral("SELECT SUM(COALESCE(VL_RECT_PRE,0) + COALESCE(VL_RECT_OUTR,0) + COALESCE(VL_RECT_PRE_ODON,0) + "
                           "COALESCE(VL_RECT_OUTR_ODON,0)) FROM RECEITASDESPESASUF WHERE DT_INIC_VIGN = '%1'")
                .arg(t.toString(Qt::ISODate))));
        EXPECT_TRUE(quadro8.positivo());
        EXPECT_EQ(quadro8, conta(banco.db(), t, {contaReceita}));
    }

    // The cash flow ends on Caixa + Bancos, and the next quarter starts from there.
    FluxoCaixa fluxo2006(banco.db(), oper, q4de2006);
    FluxoCaixa fluxo2007(banco.db(), oper, q1de2007);
    ASSERT_TRUE(fluxo2006.carregar());
    ASSERT_TRUE(fluxo2007.carregar());
    EXPECT_EQ(fluxo2006.valor(QStringLiteral("015")), conta(banco.db(), q4de2006, {QStringLiteral("10210"), QStringLiteral("10220")}));
    EXPECT_EQ(fluxo2007.valor(QStringLiteral("000")), fluxo2006.valor(QStringLiteral("015")));
    EXPECT_EQ(fluxo2007.valor(QStringLiteral("015")), conta(banco.db(), q1de2007, {QStringLiteral("12110"), QStringLiteral("12120")}));
    // Sign rule per line: nature C may never be negative, and nature D may never be positive.
    for (FluxoCaixa *f : {&fluxo2006, &fluxo2007})
        for (const LinhaFluxoCaixa &l : f->linhas()) {
            if (l.natureza == u"C") {
                EXPECT_FALSE(f->valor(l.codigo).negativo()) << l.codigo.toStdString();
            }
            if (l.natureza == u"D") {
                EXPECT_FALSE(f->valor(l.codigo).positivo()) << l.codigo.toStdString();
            }
        }
}

TEST_F(DemonstracoesDemo, TechnicalProvisionsOf2006MatchTheLiabilitiesAndEveryQuarterHasItsEmployees)
{
    // The 2006 technical provisions must equal liability accounts 20100 + 20480. Outras must equal
    // Remissao plus RemOutras, and a positive Remissao keeps that identity from holding trivially
    // at zero.
    ProvisoesTecnicas provisoes2006(banco.db(), oper, q4de2006);
    ASSERT_TRUE(provisoes2006.ler());
    EXPECT_EQ(provisoes2006.total(), conta(banco.db(), q4de2006, {QStringLiteral("20100"), QStringLiteral("20480")}));
    EXPECT_EQ(provisoes2006.valor(ProvisoesTecnicas::Outras),
              provisoes2006.valor(ProvisoesTecnicas::Remissao) + provisoes2006.valor(ProvisoesTecnicas::RemOutras));
    EXPECT_TRUE(provisoes2006.valor(ProvisoesTecnicas::Remissao).positivo());
    // From 2007 the provisions are in the liabilities only.
    EXPECT_FALSE(ProvisoesTecnicas(banco.db(), oper, q1de2007).ler());

    for (const QDate &t : {q4de2006, q1de2007}) {
        InformacoesGerais informacoes(banco.db(), oper, t);
        informacoes.carregar();
        // value_or(0) makes an absent employee count fail the same way as a zero one.
        EXPECT_GT(informacoes.dados().funcionarios.value_or(0), 0) << t.toString(Qt::ISODate).toStdString();
    }
}

TEST(DemonstracoesDemoCli, InitDemoGivesTheOperatorItsQuarters)
{
    QTemporaryDir home;
    // Runs the command line with a temporary home, so the database it creates is home/Kelpa.db.
    const auto saida = teste::executarCli({QStringLiteral("--home"), home.path(), QStringLiteral("init"), QStringLiteral("--demo")});
    ASSERT_EQ(saida.codigo, 0) << saida.err.toStdString();
    auto conexao = ConexaoBanco::abrir(home.filePath(QStringLiteral("Kelpa.db")));
    // The registration may bring a first quarter of its own; the two filled ones are the newest.
    EXPECT_EQ(TrimestresEconomicos::Lista(conexao->db(), oper).mid(0, 2), (QList<QDate>{QDate(2007, 1, 1), QDate(2006, 10, 1)}));
    // Joins each quarter's 19000 row with its 29000 row and counts the quarters where both are
    // equal and positive. Expecting 2 means both demo quarters balance.
    Consulta balanco(conexao->db(), QStringLiteral("SELECT COUNT(*) FROM PLANOCONTASVALOR A JOIN PLANOCONTASVALOR P "
                                                   "ON P.DT_INIC_VIGN = A.DT_INIC_VIGN AND P.CD_CONTA_REFERENCIA = '29000' "
                                                   "WHERE A.CD_CONTA_REFERENCIA = '19000' AND A.VL_CONTA_REFERENCIA = P.VL_CONTA_REFERENCIA "
                                                   "AND A.VL_CONTA_REFERENCIA > 0"));
    ASSERT_TRUE(balanco.primeira());
    EXPECT_EQ(balanco.valor(0).toInt(), 2);
    // Requires more than 80 nonzero age-of-balances amounts over the whole table.
    Consulta q(conexao->db(), QStringLiteral("SELECT COUNT(*) FROM TB_IdadeSaldoValor WHERE VL_CONTA_IDADE_SALDO <> 0"));
    ASSERT_TRUE(q.primeira());
    EXPECT_GT(q.valor(0).toInt(), 80);
}
