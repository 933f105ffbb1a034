// The printed lists of the validation run: which finding goes to which list, how its
// period reads, the warnings when a list is empty, and the printed pages.

#include "relatorios_apoio.h"

#include "relatorios/ListaValidacao.h"
#include "relatorios/RegistroRelatorios.h"
#include "relatorios/TqrpAvisoValidacao.h"
#include "relatorios/TqrpValidaCampos.h"

using namespace kelpa;
using namespace kelpa;
using namespace kelpa::teste;
using namespace kelpa::teste::relatorios;

namespace {

// Inserts one finding into VALIDACAO for operator codigo; only the code, sequence, first text,
// type and period vary, and the other columns get fixed blanks and zeros. The three-argument arg
// fills %3, %4 and %5 in one pass, so the text is not rescanned for placeholders.
void constatacao(const BancoTemporario &banco, const QString &codigo, int seq, const QString &periodo,
                 const QString &texto, const QString &tipo = QStringLiteral("2"))
{
    // isNull tells QString() apart from QStringLiteral(""), so a caller can store DE_PERI as SQL
    // NULL or as an empty string; SetUp uses both.
    const QString per = periodo.isNull() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(periodo);
    banco.sql(QStringLiteral("INSERT INTO VALIDACAO (CD_OPER, NR_VLDC_SEQL, DE_VLDC_QUAD_UM, DE_VLDC_TEXT_UM, "
                             "VL_VLDC_VALO_UM, DE_VLDC_QUAD_DOIS, DE_VLDC_TEXT_DOIS, VL_VLDC_VALO_DOIS, "
                             "DE_VLDC_ESTR_CAMP, TP_VLDC, DE_PERI, DE_VLDC_JUST, LG_ALTR_TRAM) "
                             "VALUES ('%1', %2, '11', '%3', 0, '', '', 0, '', '%4', %5, '', 'N')")
                  .arg(codigo)
                  .arg(seq)
                  .arg(texto, tipo, per));
}

// Keeps only the message texts, in list order, so one QStringList comparison checks both which
// findings were listed and in what order.
QStringList mensagens(const QList<ConstatacaoValidacao> &lista)
{
    QStringList m;
    for (const ConstatacaoValidacao &c : lista)
        m << c.mensagem;
    return m;
}

// Every seeded finding uses the default type "2"; the E or A at the start of each text only marks
// the list the tests expect it in. Sequences are inserted out of period order, so the expected
// lists only come out right if the lists sort by period.
class ValidacaoImpressa : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cadastrarOperadora(banco);
        constatacao(banco, operadora, 1, QStringLiteral("20062"), QStringLiteral("E 2006/2 a"));
        constatacao(banco, operadora, 2, QStringLiteral("20044"), QStringLiteral("A 2004/4"));
        constatacao(banco, operadora, 3, QStringLiteral(""), QStringLiteral("E sem período"));
        constatacao(banco, operadora, 4, QStringLiteral("20051"), QStringLiteral("E 2005/1"));
        // A NULL period beside the empty one of row 3: both must reach the error list, the NULL
        // one first.
        constatacao(banco, operadora, 5, QString(), QStringLiteral("E período nulo"));
        constatacao(banco, operadora, 6, QStringLiteral("20041"), QStringLiteral("A 2004/1"));
        // Same period as row 1: within one period the expected order follows the sequence, 1
        // before 7.
        constatacao(banco, operadora, 7, QStringLiteral("20062"), QStringLiteral("E 2006/2 b"));
        // Not listed: a blocking finding of the chart-of-accounts notice, another operator's finding.
        constatacao(banco, operadora, 99999, QStringLiteral(""), QStringLiteral("Plano de Contas 2006 Erro"),
                    QStringLiteral("1"));
        // Another operator's finding with a period the error list would take, so only the operator
        // filter keeps it out.
        constatacao(banco, QStringLiteral("312345"), 1, QStringLiteral("20062"), QStringLiteral("De outra operadora"));
    }

    BancoTemporario banco;
};

} // namespace

TEST(ListaValidacaoTexto, PeriodReadsAsQuarterAndYear)
{
    struct Caso {
        const char *periodo;
        const char *texto;
    };
    // The last digit is the quarter and the first four are the year: "20044" gives "4º Trimestre
    // de 2004". Text of another length, like "2006", or an out-of-range quarter, like "20065",
    // comes back as given, and empty stays empty.
    const Caso casos[] = {{"20062", "2º Trimestre de 2006"}, {"20051", "1º Trimestre de 2005"},
                          {"20044", "4º Trimestre de 2004"}, {"", ""}, {"2006", "2006"}, {"20065", "20065"}};
    for (const Caso &c : casos)
        EXPECT_EQ(ListaValidacao::textoPeriodo(QString::fromUtf8(c.periodo)), QString::fromUtf8(c.texto)) << c.periodo;
}

TEST(ListaValidacaoTexto, WarningsWhenAListIsEmpty)
{
    // The first argument says the error list is empty and the second says the notice list is.
    // Lines are joined by \r; the heading ends with a space when ERRO follows and with a colon
    // when only AVISO does, and with both lists filled the result is a null QString.
    EXPECT_EQ(TqrpListaValidacao::mensagemListasVazias(true, true),
              QStringLiteral("O relatório abaixo não apresenta dados \rERRO\rAVISO"));
    EXPECT_EQ(TqrpListaValidacao::mensagemListasVazias(false, true),
              QStringLiteral("O relatório abaixo não apresenta dados:\rAVISO"));
    EXPECT_EQ(TqrpListaValidacao::mensagemListasVazias(true, false),
              QStringLiteral("O relatório abaixo não apresenta dados \rERRO"));
    EXPECT_EQ(TqrpListaValidacao::mensagemListasVazias(false, false), QString());
}

TEST_F(ValidacaoImpressa, ErrorsFrom2005AndWithoutPeriodNoticesBefore)
{
    // Errors are the findings from 20051 on plus those with an empty or NULL period: NULL first,
    // then empty, then by period. Notices are the earlier ones, by period, so seq 6 (20041) comes
    // before seq 2 (20044). The type "1" row and the other operator's row appear in neither.
    EXPECT_EQ(mensagens(ListaValidacao::erros(banco.db(), operadora)),
              (QStringList{QStringLiteral("E período nulo"), QStringLiteral("E sem período"), QStringLiteral("E 2005/1"),
                           QStringLiteral("E 2006/2 a"), QStringLiteral("E 2006/2 b")}));
    EXPECT_EQ(mensagens(ListaValidacao::avisos(banco.db(), operadora)),
              (QStringList{QStringLiteral("A 2004/1"), QStringLiteral("A 2004/4")}));
}

TEST_F(ValidacaoImpressa, PrintsBothListsLandscapeEachOnItsOwnPages)
{
    const FormaImpressao *forma = RegistroRelatorios::localizar(QStringLiteral("validacao"));
    ASSERT_NE(forma, nullptr);
    ImpressaoComposta impressao;
    forma->montar(impressao);
    impressao.carregar(banco.db(), operadora, {}, QDateTime(QDate(2007, 3, 5), QTime(10, 0)));
    EXPECT_EQ(RegistroRelatorios::mensagemSemDados(*forma, impressao), QString());

    const DocumentoRelatorio doc = impressao.documento();
    // One page per list: the errors fill page one and the notices fill page two.
    ASSERT_EQ(doc.totalPaginas(), 2);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("validacao.pdf"));
    ASSERT_TRUE(Renderizador::gravarPdf(doc, arquivo));
    // 792 by 612 points is wider than tall, so every page must come out landscape.
    for (const QSizeF &t : tamanhosPaginasPdf(arquivo))
        EXPECT_EQ(t, QSizeF(792, 612));

    const QStringList paginas = paginasPdf(arquivo);
    ASSERT_EQ(paginas.size(), 2);
    const QString &erros = paginas.at(0);
    const QString &avisos = paginas.at(1);
    for (const QString &p : paginas) {
        // Each page repeats the header, with the operator code written as 34567-8.
        EXPECT_TRUE(p.contains(QStringLiteral("Operadora : 34567-8 - ") + nomeOperadora));
        EXPECT_TRUE(p.contains(QStringLiteral("Inconsistência")));
        EXPECT_TRUE(p.contains(QStringLiteral("Descrição")));
        // The lists cover every period: no validity label.
        EXPECT_FALSE(p.contains(QStringLiteral("Vigência")));
        EXPECT_FALSE(p.contains(QStringLiteral("Plano de Contas 2006 Erro")));
        EXPECT_FALSE(p.contains(QStringLiteral("De outra operadora")));
    }
    EXPECT_TRUE(erros.contains(QStringLiteral("ERRO")));
    EXPECT_TRUE(erros.contains(QStringLiteral("2º Trimestre de 2006")));
    EXPECT_TRUE(erros.contains(QStringLiteral("E sem período")));
    EXPECT_FALSE(erros.contains(QStringLiteral("A 2004")));
    EXPECT_TRUE(avisos.contains(QStringLiteral("AVISO")));
    EXPECT_TRUE(avisos.contains(QStringLiteral("4º Trimestre de 2004")));
    EXPECT_FALSE(avisos.contains(QStringLiteral("E 2006")));
    // Page numbers run on across both lists, so the notice page reads 002.
    EXPECT_TRUE(avisos.contains(QStringLiteral("Página: 002")));
}

TEST_F(ValidacaoImpressa, AnEmptyListIsNamedAndOnlyTheOtherPrints)
{
    // Removes the notices (periods before 20051) but keeps the NULL- and empty-period errors:
    // DE_PERI < '20051' is not true for NULL, and the empty string is excluded by name.
    banco.sql(QStringLiteral("DELETE FROM VALIDACAO WHERE DE_PERI < '20051' AND DE_PERI <> ''"));
    // Looked up in capitals here and in lower case in the test above, so the key match ignores
    // case.
    const FormaImpressao *forma = RegistroRelatorios::localizar(QStringLiteral("VALIDACAO"));
    ASSERT_NE(forma, nullptr);
    ImpressaoComposta impressao;
    forma->montar(impressao);
    impressao.carregar(banco.db(), operadora, {});
    // Report 1 is the notice list, which this deletion emptied.
    EXPECT_TRUE(impressao.relatorio(1).vazio());
    EXPECT_EQ(RegistroRelatorios::mensagemSemDados(*forma, impressao),
              QStringLiteral("O relatório abaixo não apresenta dados:\rAVISO"));
    const DocumentoRelatorio doc = impressao.documento();
    ASSERT_EQ(doc.totalPaginas(), 1);
    EXPECT_TRUE(doc.textosDaPagina(0).contains(QStringLiteral("ERRO")));

    // Leaves only the type "1" row, which neither list shows, so both lists come out empty.
    banco.sql(QStringLiteral("DELETE FROM VALIDACAO WHERE TP_VLDC = '2'"));
    ImpressaoComposta vazia;
    forma->montar(vazia);
    vazia.carregar(banco.db(), operadora, {});
    EXPECT_FALSE(vazia.temDados());
    EXPECT_EQ(RegistroRelatorios::mensagemSemDados(*forma, vazia),
              QStringLiteral("O relatório abaixo não apresenta dados \rERRO\rAVISO"));
}

TEST(RegistroRelatoriosTeste, FindsAQuadroHoweverItIsWritten)
{
    for (const char *chave : {"validacao", "VALIDAÇÃO", " Validacao "})
        EXPECT_NE(RegistroRelatorios::localizar(QString::fromUtf8(chave)), nullptr) << chave;
    // Normalizing drops the "quadro " prefix and upper-cases the rest: "quadro 15a" becomes "15A".
    EXPECT_EQ(RegistroRelatorios::normalizar(QStringLiteral("quadro 15a")), QStringLiteral("15A"));
    EXPECT_EQ(RegistroRelatorios::localizar(QStringLiteral("17")), nullptr);
    // Every entry can be built and names what it prints.
    for (const FormaImpressao &f : RegistroRelatorios::formas()) {
        ImpressaoComposta i;
        f.montar(i);
        EXPECT_GT(i.quantidade(), 0) << f.chave.toStdString();
        EXPECT_FALSE(f.descricao.isEmpty());
        EXPECT_EQ(RegistroRelatorios::normalizar(f.chave), f.chave);
    }
}
