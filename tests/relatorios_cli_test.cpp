// kelpa-cli print, run as a user would.

#include "relatorios_apoio.h"

#include "apoio/ExecutaCli.h"

using namespace kelpa;
using namespace kelpa::teste;
using namespace kelpa::teste::relatorios;

namespace {

// Fixture for running the print command as a separate process. Each test gets a database with the
// operator registered and one validation finding, plus a temporary home directory that holds the
// CLI's settings and the output PDFs.
class ImpressaoCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cadastrarOperadora(banco);
        // This single finding is all the print command can find. Its text and period are what the
        // first test looks for in the PDF, and deleting it is what makes the second test's run
        // empty.
        banco.sql(QStringLiteral(
            "INSERT INTO VALIDACAO (CD_OPER, NR_VLDC_SEQL, DE_VLDC_QUAD_UM, DE_VLDC_TEXT_UM, VL_VLDC_VALO_UM, "
            "DE_VLDC_QUAD_DOIS, DE_VLDC_TEXT_DOIS, VL_VLDC_VALO_DOIS, DE_VLDC_ESTR_CAMP, TP_VLDC, DE_PERI, "
            "DE_VLDC_JUST, LG_ALTR_TRAM) VALUES "
            "('345678', 1, '11', 'Ativo difere do Passivo em R$ 1.234,56.', 0, '', '', 0, '', '2', '20062', '', 'N')"));
        // The database is closed before any CLI run. A test that reads or changes it afterwards
        // must call reabrir first and fechar again before the next run.
        banco.fechar();
    }

    // Builds the command line in this order: --home and the print subcommand, then the fixture
    // database's own arguments, then the test's options. Callers pass only what differs between
    // cases.
    SaidaCli imprimir(const QStringList &opcoes)
    {
        return executarCli(QStringList{QStringLiteral("--home"), home.path(), QStringLiteral("print")} + banco.argumentosCli()
                           + opcoes);
    }

    // Always resolves inside the home directory, so repeated calls with the same name give the
    // same path. The tests rely on this to compare the path echoed on stdout and to check whether
    // a file exists.
    QString pdf(const QString &nome = QStringLiteral("saida.pdf")) const { return home.filePath(nome); }

    BancoTemporario banco;
    QTemporaryDir home;
};

} // namespace

TEST_F(ImpressaoCli, WritesThePdfAndNamesTheEmptyList)
{
    // The operator is given in its hyphenated form here, while other tests pass the six bare
    // digits, so both spellings must be accepted.
    const SaidaCli s = imprimir({QStringLiteral("--operator"), QStringLiteral("34567-8"), QStringLiteral("--quadro"),
                                 QStringLiteral("validacao"), QStringLiteral("--pdf"), pdf()});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    // Stdout echoes the exact output path and a page count of one.
    EXPECT_TRUE(s.out.contains(QStringLiteral("Relatório gravado: ") + pdf() + QStringLiteral(" (1 página)")));
    // The notice list is empty: the warning names it, on lines a terminal shows.
    EXPECT_TRUE(s.err.contains(QStringLiteral("O relatório abaixo não apresenta dados:\nAVISO")));

    // The PDF is read back as text page by page. The assertions below come from the report's
    // header (period, CNPJ) and from the finding's own text.
    const QStringList paginas = paginasPdf(pdf());
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas.first().contains(QStringLiteral("ERRO")));
    EXPECT_TRUE(paginas.first().contains(QStringLiteral("2º Trimestre de 2006")));
    EXPECT_TRUE(paginas.first().contains(QStringLiteral("Ativo difere do Passivo em R$ 1.234,56.")));
    EXPECT_TRUE(paginas.first().contains(QStringLiteral("CNPJ: 96.943.342/0001-14")));
    // Printing changes nothing in the database: the findings are still there.
    banco.reabrir();
    // Still one row, the one inserted in SetUp.
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM VALIDACAO")).toInt(), 1);
}

TEST_F(ImpressaoCli, NothingToPrintExitsWithOneAndWritesNoFile)
{
    // This first run only proves that the fixture prints (exit 0) before the data is taken away.
    const SaidaCli s = imprimir({QStringLiteral("--operator"), QStringLiteral("345678"), QStringLiteral("--quadro"),
                                 QStringLiteral("validacao"), QStringLiteral("--pdf"), pdf()});
    ASSERT_EQ(s.codigo, 0);
    banco.reabrir();
    banco.sql(QStringLiteral("DELETE FROM VALIDACAO"));
    banco.fechar();
    // The PDF from the first run is removed, so the final check can only pass if the empty run
    // wrote nothing.
    QFile::remove(pdf());

    const SaidaCli vazio = imprimir({QStringLiteral("--operator"), QStringLiteral("345678"), QStringLiteral("--quadro"),
                                     QStringLiteral("validacao"), QStringLiteral("--pdf"), pdf()});
    // Exit code 1 means there was nothing to print. This keeps it apart from 2, which the next
    // test uses for misuse.
    EXPECT_EQ(vazio.codigo, 1);
    // With every list empty, the message names both of them, each on its own line.
    EXPECT_TRUE(vazio.err.contains(QStringLiteral("O relatório abaixo não apresenta dados \nERRO\nAVISO")))
        << vazio.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf()));
}

TEST_F(ImpressaoCli, BadUseExitsWithTwoAndWritesNothing)
{
    const QString saida = pdf();
    struct Caso {
        QStringList opcoes;
        const char *mensagem;
    };
    // One misuse per case, each with a fragment of the expected error: a quadro with no report,
    // 31/02/2006 as a period, a letter in the operator code, an operator not in the register, no
    // --pdf at all, a PDF in a directory that does not exist, and an unknown option.
    const Caso casos[] = {
        {{QStringLiteral("--operator"), QStringLiteral("345678"), QStringLiteral("--quadro"), QStringLiteral("17"),
          QStringLiteral("--pdf"), saida},
         "o quadro 17 ainda não tem relatório"},
        {{QStringLiteral("--operator"), QStringLiteral("345678"), QStringLiteral("--quadro"), QStringLiteral("validacao"),
          QStringLiteral("--period"), QStringLiteral("31/02/2006"), QStringLiteral("--pdf"), saida},
         "data inválida"},
        {{QStringLiteral("--operator"), QStringLiteral("34A678"), QStringLiteral("--quadro"), QStringLiteral("validacao"),
          QStringLiteral("--pdf"), saida},
         "6 algarismos"},
        {{QStringLiteral("--operator"), QStringLiteral("999999"), QStringLiteral("--quadro"), QStringLiteral("validacao"),
          QStringLiteral("--pdf"), saida},
         "não está cadastrada"},
        {{QStringLiteral("--operator"), QStringLiteral("345678"), QStringLiteral("--quadro"), QStringLiteral("validacao")},
         "--pdf"},
        {{QStringLiteral("--operator"), QStringLiteral("345678"), QStringLiteral("--quadro"), QStringLiteral("validacao"),
          QStringLiteral("--pdf"), home.filePath(QStringLiteral("nao/existe.pdf"))},
         "não existe"},
        {{QStringLiteral("--operator"), QStringLiteral("345678"), QStringLiteral("--quadro"), QStringLiteral("validacao"),
          QStringLiteral("--pdf"), saida, QStringLiteral("--cor")},
         "opção desconhecida"},
    };
    for (const Caso &c : casos) {
        const SaidaCli s = imprimir(c.opcoes);
        EXPECT_EQ(s.codigo, 2) << c.opcoes.join(u' ').toStdString();
        EXPECT_TRUE(s.err.contains(QString::fromUtf8(c.mensagem))) << s.err.toStdString();
        // The file is checked after every case because all cases share the same output path. A
        // file left by any earlier case would also fail the cases after it.
        EXPECT_FALSE(QFileInfo::exists(saida));
    }

    QTemporaryDir semBase;
    // Built by hand instead of through imprimir, so the fixture's database arguments are left out
    // and --dir points at an empty directory. This is what produces the "no database" error.
    const SaidaCli s = executarCli({QStringLiteral("--home"), home.path(), QStringLiteral("print"), QStringLiteral("--dir"),
                                    semBase.path(), QStringLiteral("--operator"), QStringLiteral("345678"),
                                    QStringLiteral("--quadro"), QStringLiteral("validacao"), QStringLiteral("--pdf"), saida});
    EXPECT_EQ(s.codigo, 2);
    EXPECT_TRUE(s.err.contains(QStringLiteral("não há base de dados")));
}
