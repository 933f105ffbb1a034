// The chart-of-accounts statements on a small synthetic chart: roll-ups into every
// ancestor, the "(-)" rule, transmission states, undo and the confirmation checks.

#include "demonstracoes_apoio.h"
#include "apoio/BancoTemporario.h"

#include "app/banco/Consulta.h"
#include "app/banco/ErroBanco.h"
#include "quadros/demonstracoes/DemonstracaoContabil.h"
#include "quadros/demonstracoes/MontagemEstrutura.h"
#include "app/RegrasModalidade.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kelpa;
using kelpa::teste::BancoTemporario;

namespace {

const QString oper = QStringLiteral("345678");

// One account of the synthetic chart as C strings, one field per column of the INSERT in SetUp.
// compoe holds the parent reference, and "0" marks a statement's total.
struct ContaSintetica {
    const char *tipo, *referencia, *contabil, *descricao, *editar, *compoe, *ordem;
};

// Display order puts each group above its accounts and the grand total last.
const ContaSintetica planoSintetico[] = {
    {"A", "1100", "11", "Circulante", "N", "1900", "01"},
    {"A", "1110", "111", "Caixa", "S", "1100", "02"},
    {"A", "1120", "112", "Clientes", "S", "1100", "03"},
    {"A", "1130", "113", "(-) Provisão para Perdas", "S", "1100", "04"},
    {"A", "1200", "12", "Permanente", "N", "1900", "05"},
    {"A", "1210", "121", "Imóveis", "S", "1200", "06"},
    {"A", "1220", "122", "(-) Depreciação", "S", "1200", "07"},
    {"A", "1900", "1", "Total do Ativo", "N", "0", "09"},
    {"A", "1990", "19", "Conta sem pai", "S", "1999", "10"},
    {"P", "2100", "21", "Fornecedores", "S", "2900", "01"},
    {"P", "2900", "2", "Total do Passivo", "N", "0", "09"},
    {"R", "3100", "31", "Receitas", "S", "3900", "01"},
    {"R", "3200", "32", "(-) Despesas", "S", "3900", "02"},
    {"R", "3900", "3", "Resultado Líquido", "N", "0", "09"},
};

// Replaces the whole chart with the synthetic accounts under plan type 20, version 2001-01-01. It
// then builds PLANOCONTASVALOR rows for oper for the first quarters of 2004, 2005 and 2006.
// Account 1990 points to parent 1999, which is absent on purpose.
class DemonstracoesGrade : public ::testing::Test
{
protected:
    void SetUp() override
    {
        banco.sql(QStringLiteral("DELETE FROM TB_PLANOCONTAS"));
        // The hint is built in SQL as 'dica ' plus the reference, so 1110 gets "dica 1110".
        Consulta insere(banco.db(), QStringLiteral("INSERT INTO TB_PLANOCONTAS (ID_TIPO_PLANO, DT_INIC_VIGN_PLANO, TP_CONTA_CONTABIL, "
                                                   "CD_CONTA_REFERENCIA, CD_CONTA_CONTABIL, DE_CONTA_CONTABIL, TP_EDITAR, "
                                                   "CD_CONTA_COMPOE, CD_CONTA_ORDEM, DE_HINT_CONTA_CONTABIL) "
                                                   "VALUES ('20', '2001-01-01', :T, :R, :C, :D, :E, :P, :O, 'dica ' || :R)"));
        // One prepared INSERT is reused, and each row rebinds every parameter before executing.
        for (const ContaSintetica &c : planoSintetico)
            insere.bind(QStringLiteral(":T"), QString::fromUtf8(c.tipo))
                .bind(QStringLiteral(":R"), QString::fromUtf8(c.referencia))
                .bind(QStringLiteral(":C"), QString::fromUtf8(c.contabil))
                .bind(QStringLiteral(":D"), QString::fromUtf8(c.descricao))
                .bind(QStringLiteral(":E"), QString::fromUtf8(c.editar))
                .bind(QStringLiteral(":P"), QString::fromUtf8(c.compoe))
                .bind(QStringLiteral(":O"), QString::fromUtf8(c.ordem))
                .executar();
        for (const QDate &t : {QDate(2004, 1, 1), QDate(2005, 1, 1), QDate(2006, 1, 1)})
            MontagemEstrutura(banco.db(), oper, t).MontaPlanoContasValor();
    }

    // Loads one statement type for a quarter, by default the first quarter of 2006.
    DemonstracaoContabil abrir(QChar tipo, const QDate &t = QDate(2006, 1, 1))
    {
        DemonstracaoContabil d(banco.db(), oper, t, tipo);
        d.carregar();
        return d;
    }

    // Reads the stored amount and its transmission state as "value state", e.g. "11234.56 N".
    // SQLite renders stored reals such as -500 as "-500.0".
    QString guardado(const char *referencia, const QDate &t = QDate(2006, 1, 1))
    {
        return banco
            .escalar(QStringLiteral("SELECT VL_CONTA_REFERENCIA || ' ' || LG_ALTR_TRAM FROM PLANOCONTASVALOR "
                                    "WHERE CD_OPER = '%1' AND DT_INIC_VIGN = '%2' AND CD_CONTA_REFERENCIA = '%3'")
                         .arg(oper, t.toString(Qt::ISODate), QLatin1String(referencia)))
            .toString();
    }

    // Shows the amount as the grid does, in Brazilian format such as "1.234,56".
    static QString valor(const DemonstracaoContabil &d, const char *referencia)
    {
        return d.textoValor(d.indice(QString::fromLatin1(referencia)));
    }

    BancoTemporario banco;
};

} // namespace

TEST_F(DemonstracoesGrade, LoadsInDisplayOrderWithIndentedDescriptions)
{
    const DemonstracaoContabil d = abrir(u'A');
    // The nine type A rows in display order are 1100, 1110, 1120, 1130, 1200, 1210, 1220, 1900 and
    // 1990. That order puts the total at index 7.
    ASSERT_EQ(d.contas().size(), 9);
    // Indentation grows with depth: five spaces for a child of the total, ten for a grandchild,
    // none for the total itself.
    EXPECT_EQ(d.contas().first().descricaoRecuada(), QStringLiteral("     Circulante"));
    EXPECT_EQ(d.contas().at(1).descricaoRecuada(), QStringLiteral("          Caixa"));
    EXPECT_EQ(d.contas().at(7).descricaoRecuada(), QStringLiteral("Total do Ativo"));
    EXPECT_EQ(d.contas().at(1).dica, QStringLiteral("dica 1110"));
    EXPECT_EQ(d.linhaTotal(), 7);
    EXPECT_TRUE(d.emNegrito(0));
    EXPECT_FALSE(d.emNegrito(1));
    EXPECT_EQ(DemonstracaoContabil::titulo(u'R'), QStringLiteral("Quadro 13: Demonstrações do Resultado do Exercício"));
}

TEST_F(DemonstracoesGrade, ATypedLeafRollsUpIntoEveryAncestor)
{
    DemonstracaoContabil d = abrir(u'A');
    EXPECT_FALSE(d.alterado());
    // digitar returns the indices it changed: the leaf 1110 (1), its parent 1100 (0) and the total
    // 1900 (7).
    const QList<int> mudaram = d.digitar(d.indice(QStringLiteral("1110")), QStringLiteral("1234,567"));
    EXPECT_EQ(mudaram, (QList<int>{0, 1, 7}));
    EXPECT_TRUE(d.alterado());
    EXPECT_EQ(valor(d, "1110"), QStringLiteral("1.234,56"));
    EXPECT_EQ(valor(d, "1100"), QStringLiteral("1.234,56"));
    EXPECT_EQ(valor(d, "1900"), QStringLiteral("1.234,56"));
    // "10.000" is read with the dot as a thousands separator, so 1900 becomes 1234.56 + 10000 =
    // 11234.56.
    d.digitar(d.indice(QStringLiteral("1210")), QStringLiteral("10.000"));
    EXPECT_EQ(valor(d, "1200"), QStringLiteral("10.000,00"));
    EXPECT_EQ(valor(d, "1900"), QStringLiteral("11.234,56"));
    // Written at once: another reader sees the same.
    EXPECT_EQ(guardado("1900"), QStringLiteral("11234.56 N"));
    const DemonstracaoContabil outra = abrir(u'A');
    EXPECT_EQ(valor(outra, "1900"), QStringLiteral("11.234,56"));
    // Computed accounts take no input.
    EXPECT_TRUE(d.digitar(d.indice(QStringLiteral("1900")), QStringLiteral("5")).isEmpty());
    EXPECT_EQ(guardado("1900"), QStringLiteral("11234.56 N"));
}

TEST_F(DemonstracoesGrade, AValueForAQuarterDeletedMeanwhileIsRefusedAndKept)
{
    DemonstracaoContabil d = abrir(u'A');
    const QString antes = valor(d, "1110");
    // Another station deletes the quarter's rows after this one loaded them.
    banco.sql(QStringLiteral("DELETE FROM PLANOCONTASVALOR WHERE DT_INIC_VIGN = '2006-01-01'"));
    try {
        // The quarter's rows were deleted after loading, so the write must throw the
        // quarter-specific ErroBanco. The in-memory value and the changed flag must stay
        // untouched.
        d.digitar(d.indice(QStringLiteral("1110")), QStringLiteral("1234,56"));
        FAIL() << "the write went nowhere without a word";
    } catch (const ErroBanco &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("O 1º Trimestre de 2006 não está mais gravado; os valores digitados não foram gravados."));
    }
    EXPECT_FALSE(d.alterado());
    EXPECT_EQ(valor(d, "1110"), antes);
}

TEST_F(DemonstracoesGrade, DeductionsAreStoredNegativeAndLowerTheirParent)
{
    DemonstracaoContabil d = abrir(u'A');
    d.digitar(d.indice(QStringLiteral("1120")), QStringLiteral("2.000"));
    const int provisao = d.indice(QStringLiteral("1130"));
    // A deduction typed as 500 is stored as -500, so 1100 becomes 2000 - 500 = 1500. Only negative
    // deductions are drawn in red.
    d.digitar(provisao, QStringLiteral("500"));
    EXPECT_EQ(valor(d, "1130"), QStringLiteral("-500,00"));
    EXPECT_TRUE(d.emVermelho(provisao));
    EXPECT_FALSE(d.emVermelho(d.indice(QStringLiteral("1120"))));
    EXPECT_EQ(valor(d, "1100"), QStringLiteral("1.500,00"));
    EXPECT_EQ(guardado("1130"), QStringLiteral("-500.0 N"));
    // Already negative stays as typed.
    d.digitar(provisao, QStringLiteral("-300"));
    EXPECT_EQ(valor(d, "1100"), QStringLiteral("1.700,00"));
    EXPECT_EQ(d.textoParaEdicao(provisao), QStringLiteral("-300,00"));
    d.digitar(provisao, QStringLiteral("0"));
    EXPECT_FALSE(d.emVermelho(provisao));
}

TEST_F(DemonstracoesGrade, ThePreviewOfATypedAmountIsWhatSavingAndReloadingGives)
{
    const struct {
        const char *referencia, *texto;
    } casos[] = {
        {"1110", "1234,567"}, // a leaf: cut to cents, rolled up into every ancestor
        {"1130", "500"},      // a deduction typed positive: stored negative, lowers its parent
        {"1130", "-300"},     // a deduction typed negative stays as typed
        {"1110", "0,004"},    // cut to nothing, as it holds: nothing would change
        {"1220", "7"},        // the deduction holds -7 already: nothing would change
        {"1210", "abc"},      // not an amount: counts as 0
        {"1990", "9"},        // a missing parent ends the roll-up
        {"1900", "5"},        // a computed account takes no input
    };
    // Earlier amounts make the totals differ from zero, so that a wrong sum shows.
    DemonstracaoContabil inicial = abrir(u'A');
    inicial.digitar(inicial.indice(QStringLiteral("1120")), QStringLiteral("2.000"));
    inicial.digitar(inicial.indice(QStringLiteral("1210")), QStringLiteral("70"));
    inicial.digitar(inicial.indice(QStringLiteral("1220")), QStringLiteral("7"));
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.referencia) + " \"" + c.texto + '"');
        DemonstracaoContabil d = abrir(u'A');
        const int linha = d.indice(QString::fromLatin1(c.referencia));
        const QList<ContaDemonstracao> antes = d.contas();
        // previaDigitada maps each row index that would change to its new value. The reloads below
        // check that it writes nothing.
        const QHash<int, Moeda> previa = d.previaDigitada(linha, QString::fromUtf8(c.texto));
        // Nothing is written by looking.
        EXPECT_EQ(abrir(u'A').contas().size(), antes.size());
        for (int i = 0; i < antes.size(); ++i)
            EXPECT_EQ(abrir(u'A').contas().at(i).valor, antes.at(i).valor) << i;

        const QList<int> gravadas = d.digitar(linha, QString::fromUtf8(c.texto));
        QList<int> previstas = previa.keys();
        std::sort(previstas.begin(), previstas.end());
        // The previewed rows must be exactly the rows digitar reports, once both are in index
        // order.
        EXPECT_EQ(previstas, gravadas);
        const DemonstracaoContabil relida = abrir(u'A');
        for (int i = 0; i < antes.size(); ++i)
            EXPECT_EQ(relida.contas().at(i).valor, previa.value(i, antes.at(i).valor)) << relida.contas().at(i).referencia.toStdString();
        // Undoing puts back the starting amounts, so each case begins from the same state.
        d.desfazer();
    }
}

TEST_F(DemonstracoesGrade, TransmittedRowsBecomeChangedWithTheirTotals)
{
    // Marks two typed rows and one subtotal as transmitted (T) before editing.
    banco.sql(QStringLiteral("UPDATE PLANOCONTASVALOR SET LG_ALTR_TRAM = 'T' WHERE CD_CONTA_REFERENCIA IN ('1110', '1100', '1210')"));
    DemonstracaoContabil d = abrir(u'A');
    d.digitar(d.indice(QStringLiteral("1110")), QStringLiteral("10"));
    EXPECT_EQ(guardado("1110"), QStringLiteral("10.0 A"));
    EXPECT_EQ(guardado("1100"), QStringLiteral("10.0 A"));
    // 1900 stays N because it was never marked T, even though its amount changed.
    EXPECT_EQ(guardado("1900"), QStringLiteral("10.0 N"));
    // Rows whose amount did not change keep their state.
    EXPECT_EQ(guardado("1210"), QStringLiteral("0.0 T"));
}

TEST_F(DemonstracoesGrade, CancelPutsBackEveryValueTotalAndState)
{
    // 1210, 1200 and 1900 start at 7 and transmitted. After typing, 1100 = 100 and 1200 = 7 - 3 =
    // 4, so 1900 = 104.
    banco.sql(QStringLiteral("UPDATE PLANOCONTASVALOR SET VL_CONTA_REFERENCIA = 7, LG_ALTR_TRAM = 'T' "
                             "WHERE CD_CONTA_REFERENCIA IN ('1210', '1200', '1900')"));
    DemonstracaoContabil d = abrir(u'A');
    d.digitar(d.indice(QStringLiteral("1110")), QStringLiteral("100"));
    d.digitar(d.indice(QStringLiteral("1220")), QStringLiteral("3"));
    EXPECT_EQ(valor(d, "1900"), QStringLiteral("104,00"));
    // desfazer restores both the amounts and the transmission states of every row it touched.
    d.desfazer();
    EXPECT_FALSE(d.alterado());
    for (const char *ref : {"1110", "1100", "1220"})
        EXPECT_EQ(guardado(ref), QStringLiteral("0.0 N")) << ref;
    for (const char *ref : {"1200", "1900"})
        EXPECT_EQ(guardado(ref), QStringLiteral("7.0 T")) << ref;
    EXPECT_EQ(valor(d, "1900"), QStringLiteral("7,00"));
}

TEST_F(DemonstracoesGrade, AMissingParentEndsTheRollUp)
{
    DemonstracaoContabil d = abrir(u'A');
    // Only row 8 (1990) changes, because its parent 1999 is not in the chart. The total stays 0.
    EXPECT_EQ(d.digitar(d.indice(QStringLiteral("1990")), QStringLiteral("9")), QList<int>{8});
    EXPECT_EQ(valor(d, "1900"), QStringLiteral("0,00"));
}

TEST_F(DemonstracoesGrade, ManyValuesAtOnceKeepEveryTotalEqualToItsChildren)
{
    DemonstracaoContabil d = abrir(u'A');
    // 1130 is a deduction, so its 30 centavos count as -0.30. That gives 1100 = 1.00 - 0.30 = 0.70
    // and 1900 = 0.70 + 10.00 = 10.70. The value given for computed 1900 is ignored.
    d.definirValores({{QStringLiteral("1110"), Moeda::deCentavos(100)},
                      {QStringLiteral("1130"), Moeda::deCentavos(30)},
                      {QStringLiteral("1210"), Moeda::deCentavos(1000)},
                      {QStringLiteral("1900"), Moeda::deCentavos(999999)}}); // computed: ignored
    EXPECT_EQ(valor(d, "1100"), QStringLiteral("0,70"));
    EXPECT_EQ(valor(d, "1200"), QStringLiteral("10,00"));
    EXPECT_EQ(valor(d, "1900"), QStringLiteral("10,70"));
    EXPECT_EQ(guardado("1900"), QStringLiteral("10.7 N"));
}

TEST_F(DemonstracoesGrade, EditableCells)
{
    const DemonstracaoContabil d = abrir(u'A');
    const int caixa = d.indice(QStringLiteral("1110"));
    const int total = d.indice(QStringLiteral("1900"));
    // A leaf is editable when either flag is true and not when both are false. A computed total is
    // never editable.
    EXPECT_TRUE(d.editavelNaGrade(caixa, true, false));
    EXPECT_FALSE(d.editavelNaGrade(caixa, false, false));
    EXPECT_TRUE(d.editavelNaGrade(caixa, false, true));
    EXPECT_FALSE(d.editavelNaGrade(total, true, true));
    EXPECT_EQ(d.textoParaEdicao(caixa), QStringLiteral("0,00"));
}

TEST_F(DemonstracoesGrade, ConfirmationChecks)
{
    using R = CriticaDemonstracao;
    struct Caso {
        char tipo;
        int ano;
        const char *valorDigitado; // into the statement's first entered account ("" = nothing)
        bool quadro8;
        R::Resultado resultado;
        const char *mensagem;
    };
    // Observed rules: in 2006 the asset and liability totals must be above zero, and in 2005 only
    // nonzero. A zero result is refused in 2004 and 2006. In 2005 it asks for confirmation, unless
    // Quadro 8 has data, in which case it is refused.
    const Caso casos[] = {
        {'A', 2006, "", false, R::Recusada, "Total do Ativo NÃO pode ser menor ou igual a ZERO."},
        {'P', 2006, "-5", false, R::Recusada, "Total do Passivo NÃO pode ser menor ou igual a ZERO."},
        {'A', 2006, "0,01", false, R::Aceita, ""},
        {'R', 2006, "", false, R::Recusada, "Resultado Líquido NÃO pode ser igual a ZERO."},
        {'R', 2006, "-5", false, R::Aceita, ""},
        {'A', 2005, "", false, R::Recusada, "Total do Ativo NÃO pode ser igual a ZERO."},
        {'P', 2005, "-5", false, R::Aceita, ""},
        {'R', 2004, "", false, R::Recusada, "Resultado Líquido NÃO pode ser igual a ZERO."},
        {'R', 2005, "", false, R::Perguntar, "Todos os campos estão zerados. Deseja realmente confirmar a gravação?"},
        {'R', 2005, "", true, R::Recusada, "Todos os campos estão zerados, mas os quadros\r8 e/ou 9 encontram-se preenchidos."},
        {'R', 2005, "3", false, R::Aceita, ""},
    };
    for (const Caso &c : casos) {
        const BancoTemporario &b = banco;
        // Every case first zeroes all amounts and empties both Quadro 8 tables, so no case leaks
        // into the next.
        b.sql(QStringLiteral("UPDATE PLANOCONTASVALOR SET VL_CONTA_REFERENCIA = 0"));
        b.sql(QStringLiteral("DELETE FROM RECEITASDESPESASUF"));
        b.sql(QStringLiteral("DELETE FROM QUADRORECEITASDESPESASUF"));
        const QDate t(c.ano, 1, 1);
        if (c.quadro8) {
            b.sql(QStringLiteral("INSERT INTO QUADRORECEITASDESPESASUF (CD_OPER, DT_INIC_VIGN) VALUES ('345678', '%1')").arg(t.toString(Qt::ISODate)));
            // One UF row of 0.01 is enough to count as Quadro 8 being filled.
            b.sql(QStringLiteral("INSERT INTO RECEITASDESPESASUF (CD_OPER, DT_INIC_VIGN, CD_UF, VL_DESP_MEDC_OUTR_ODON) "
                                 "VALUES ('345678', '%1', 'SP', 0.01)").arg(t.toString(Qt::ISODate)));
        }
        DemonstracaoContabil d = abrir(QChar::fromLatin1(c.tipo), t);
        if (*c.valorDigitado) {
            // The first editable row takes the typed value. For P that is 2100, so "-5" makes the
            // liability total -5.
            int primeira = 0;
            while (!d.contas().at(primeira).editavel())
                ++primeira;
            d.digitar(primeira, QString::fromLatin1(c.valorDigitado));
        }
        const CriticaDemonstracao critica = d.criticar();
        EXPECT_EQ(critica.resultado, c.resultado) << c.tipo << c.ano << c.valorDigitado;
        EXPECT_EQ(critica.mensagem, QString::fromUtf8(c.mensagem)) << c.tipo << c.ano << c.valorDigitado;
    }
}

TEST_F(DemonstracoesGrade, AStatementWithoutItsTotalIsRefused)
{
    // Renaming 2900 leaves the liabilities without a recognizable total, because the total is
    // found by its description.
    banco.sql(QStringLiteral("UPDATE TB_PLANOCONTAS SET DE_CONTA_CONTABIL = 'Soma' WHERE CD_CONTA_REFERENCIA = '2900'"));
    const CriticaDemonstracao c = abrir(u'P').criticar();
    EXPECT_EQ(c.resultado, CriticaDemonstracao::Recusada);
    EXPECT_EQ(c.mensagem, QStringLiteral("Registro Total do Passivo, Totalizador, não encontrado. Provavelmente algum "
                                         "divergência proviniente da base de dados "));
    // Spaces and case do not matter when finding it.
    banco.sql(QStringLiteral("UPDATE TB_PLANOCONTAS SET DE_CONTA_CONTABIL = 'TOTAL  DO PASSIVO' WHERE CD_CONTA_REFERENCIA = '2900'"));
    // With spaces and case ignored, "TOTAL  DO PASSIVO" is found at row 1, after 2100.
    EXPECT_EQ(abrir(u'P').linhaTotal(), 1);
}

TEST(DemonstracoesModalidade, ExemptionAndInclusionLists)
{
    struct Caso {
        const char *soci, *natureza, *modalidade, *submodalidade;
        bool dispensadaDemonstracoes, dispensadaQuadro8;
    };
    const Caso casos[] = {
        {"C", "SCOTA", "MEGRP", "SPP", false, false},
        {"S", "ASSOC", "AUTOG", "PATRS", true, true},
        {"C", "SOCIA", "AUTOG", "ADMPL", true, true},
        {"S", "FUNDA", "AUTOG", "NPATR", false, false},
        {"C", "SOCIA", "SES", "SEM", false, false},
        {"C", "SCOTA", "ADMIN", "ADMPL", false, true},
        {"S", "SCOOP", "COOPO", "SOP", false, false},
    };
    for (const Caso &c : casos) {
        BancoTemporario banco;
        // An older registration of another kind does not count: the newest decides.
        banco.sql(QStringLiteral("INSERT INTO CADASTRO (CD_OPER, DT_INIC_VIGN, ID_PSOA, CD_SOCI, CD_NATZ_JURD, CD_MODL, CD_SUBM) "
                                 "VALUES ('345678', '2001-01-01', 0, 'S', 'ASSOC', 'AUTOG', 'PATRM'), "
                                 "('345678', '2005-01-01', 0, '%1', '%2', '%3', '%4')")
                      .arg(QLatin1String(c.soci), QLatin1String(c.natureza), QLatin1String(c.modalidade), QLatin1String(c.submodalidade)));
        // Each case gets its own database, and the 2005 registration decides over the 2001 one.
        EXPECT_EQ(RegraModalidade::demonstracoes().dispensada(banco.db(), oper), c.dispensadaDemonstracoes) << c.modalidade << c.submodalidade;
        EXPECT_EQ(RegraModalidade::contraprestacoes().dispensada(banco.db(), oper), c.dispensadaQuadro8) << c.modalidade << c.submodalidade;
    }
    BancoTemporario vazio;
    // With no registration at all, the statements are not exempt but Quadro 8 is.
    EXPECT_FALSE(RegraModalidade::demonstracoes().dispensada(vazio.db(), oper));
    EXPECT_TRUE(RegraModalidade::contraprestacoes().dispensada(vazio.db(), oper));
}
