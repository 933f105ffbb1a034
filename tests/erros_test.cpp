// How an error travels: its kind kept when a step adds its words, a result that holds
// it, the message box that shows its own words, and kelpa-cli's exit code by kind.

#include "contraprestacoes_ui_apoio.h"

#include "apoio/BancoTemporario.h"
#include "apoio/FalhaPlantada.h"

#include "app/banco/ErroBanco.h"
#include "esquema/Migracao.h"
#include "importacao/ErroImportacao.h"
#include "plataforma/Erro.h"
#include "plataforma/Resultado.h"
#include "programas/kelpa-cli/ContextoCli.h"
#include "quadros/receitas_despesas/ui/TframeContraprestacoesLiquidas.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTextStream>
#include <QToolButton>
#include <functional>
#include <memory>
#include <stdexcept>

using namespace kelpa;
using namespace kelpa::teste;

namespace {

// The kinds an error is recognised as, ordered from the most specific down to Outro for anything
// else that is thrown.
enum class Tipo { Base, Banco, Arquivo, Entrada, Outro };

// Runs the action and names the kind of what it throws. The three specific kinds are caught before
// Erro because they are caught as Erro elsewhere and would otherwise land in Tipo::Base. If
// nothing is thrown, the test is failed and Outro returned.
Tipo tipoDe(const std::function<void()> &acao)
{
    try {
        acao();
    } catch (const ErroBanco &) {
        return Tipo::Banco;
    } catch (const ErroArquivo &) {
        return Tipo::Arquivo;
    } catch (const ErroEntrada &) {
        return Tipo::Entrada;
    } catch (const Erro &) {
        return Tipo::Base;
    } catch (...) {
        return Tipo::Outro;
    }
    ADD_FAILURE() << "nothing thrown";
    return Tipo::Outro;
}

} // namespace

TEST(Erros, AStepThatAddsItsWordsKeepsTheKindAndTheWholeCauseAsDetail)
{
    const struct {
        std::function<void()> lancar;
        Tipo tipo;
    } casos[] = {
        {[] { throw ErroBanco(QStringLiteral("Falhou."), QStringLiteral("disk I/O error")); }, Tipo::Banco},
        {[] { throw ErroArquivo(QStringLiteral("Falhou."), QStringLiteral("disk I/O error")); }, Tipo::Arquivo},
        {[] { throw ErroEntrada(QStringLiteral("Falhou."), QStringLiteral("disk I/O error")); }, Tipo::Entrada},
        {[] { throw ErroImportacao(0, QStringLiteral("Falhou.\ndisk I/O error")); }, Tipo::Entrada},
    };
    for (const auto &c : casos) {
        try {
            c.lancar();
        } catch (const Erro &e) {
            // The full text is the message and the detail joined by "\n", and what() returns the
            // same text in UTF-8.
            EXPECT_EQ(e.textoCompleto(), QStringLiteral("Falhou.\ndisk I/O error"));
            EXPECT_EQ(QString::fromUtf8(e.what()), e.textoCompleto());
            // lancarComo throws the same kind again with a new message. The detail is the previous
            // full text, so no part of the cause is lost.
            EXPECT_EQ(tipoDe([&e] { e.lancarComo(QStringLiteral("Não foi possível incluir o trimestre desejado.")); }), c.tipo);
            try {
                e.lancarComo(QStringLiteral("Não foi possível incluir o trimestre desejado."));
            } catch (const Erro &com) {
                EXPECT_EQ(com.mensagem(), QStringLiteral("Não foi possível incluir o trimestre desejado."));
                EXPECT_EQ(com.detalhe(), QStringLiteral("Falhou.\ndisk I/O error"));
            }
        }
    }
    // An import error is bad input and names its line.
    const ErroImportacao linha(12, QStringLiteral("valor inválido"));
    EXPECT_EQ(linha.mensagem(), QStringLiteral("Linha 12: valor inválido"));
    EXPECT_EQ(linha.linha(), 12);
}

TEST(Erros, AResultHoldsTheErrorUntilTheCallerThrowsOrShowsIt)
{
    // A default Resultado is a success. It is true, has no text, and exigir throws nothing, with
    // or without a message.
    const Resultado certo;
    EXPECT_TRUE(certo);
    EXPECT_TRUE(certo.texto().isEmpty());
    EXPECT_NO_THROW(certo.exigir());
    EXPECT_NO_THROW(certo.exigir(QStringLiteral("nunca")));

    const Resultado falho = [] {
        try {
            throw ErroBanco(QStringLiteral("Erro ao gravar."), QStringLiteral("constraint failed"));
        } catch (const Erro &) {
            // Called inside the catch block, doErroAtual takes the error being handled into the
            // result.
            return Resultado::doErroAtual();
        }
    }();
    EXPECT_FALSE(falho);
    EXPECT_EQ(falho.texto(), QStringLiteral("Erro ao gravar.\nconstraint failed"));
    EXPECT_EQ(tipoDe([&] { falho.exigir(); }), Tipo::Banco);
    try {
        // exigir with a message throws the stored kind, here ErroBanco, with that message placed
        // before the stored text and joined by "\n".
        falho.exigir(QStringLiteral("Não foi possível excluir o trimestre desejado."));
        ADD_FAILURE() << "nothing thrown";
    } catch (const ErroBanco &e) {
        EXPECT_EQ(e.textoCompleto(), QStringLiteral("Não foi possível excluir o trimestre desejado.\nErro ao gravar.\nconstraint failed"));
    }
}

// Bad input, including an import line, exits with 2. Database, file, plain Erro and any other
// std::exception exit with 3. The text goes to the error stream as "kelpa-cli <command>: ..." plus
// a newline, and standard output stays empty.
TEST(ErrosCli, EachKindOfErrorExitsWithItsDocumentedCode)
{
    const struct {
        std::function<void()> lancar;
        int saida;
        QString texto;
    } casos[] = {
        {[] { throw ErroEntrada(QStringLiteral("A senha não pode conter o caractere \"|\".")); }, 2,
         QStringLiteral("kelpa-cli teste: A senha não pode conter o caractere \"|\".\n")},
        {[] { throw ErroImportacao(3, QStringLiteral("valor inválido")); }, 2,
         QStringLiteral("kelpa-cli teste: Linha 3: valor inválido\n")},
        {[] { throw ErroBanco(QStringLiteral("Erro ao acessar a base de dados."), QStringLiteral("disk I/O error")); }, 3,
         QStringLiteral("kelpa-cli teste: Erro ao acessar a base de dados.\ndisk I/O error\n")},
        // The program's "\r" breaks become the terminal's.
        {[] { throw ErroArquivo(QStringLiteral("Erro ao acessar arquivo.\rTente novamente."), QStringLiteral("No space left")); }, 3,
         QStringLiteral("kelpa-cli teste: Erro ao acessar arquivo.\nTente novamente.\nNo space left\n")},
        {[] { throw Erro(QStringLiteral("Falha.")); }, 3, QStringLiteral("kelpa-cli teste: Falha.\n")},
        {[] { throw std::runtime_error("inesperado"); }, 3, QStringLiteral("kelpa-cli teste: inesperado\n")},
    };
    for (const auto &c : casos) {
        QString saida;
        QString erros;
        QTextStream out(&saida);
        QTextStream err(&erros);
        // Each case gets a context of its own, writing into local strings, so what one case
        // reports cannot leak into the next.
        cli::ContextoCli ctx{QStringLiteral("/tmp/"), QStringLiteral("/tmp/"), out, err, cli::Formato::Texto, QString(), QString()};
        try {
            c.lancar();
        } catch (const std::exception &e) {
            EXPECT_EQ(cli::saidaDoErro(e), c.saida) << c.texto.toStdString();
            EXPECT_EQ(cli::relatarErro(ctx, QStringLiteral("teste"), e), c.saida);
        }
        EXPECT_EQ(erros, c.texto);
        EXPECT_TRUE(saida.isEmpty());
    }
}

TEST(ErrosCli, AFileErrorOfTheExportExitsWith3AndABadOptionWith2)
{
    // The runner, not each command, turns the error into the exit code.
    QTemporaryDir home;
    // Exporting from a directory with no database is refused as bad input, exit 2.
    const SaidaCli semBase = executarCli({QStringLiteral("--home"), home.path(), QStringLiteral("export"), QStringLiteral("--dir"), home.path(), QStringLiteral("--operator"), QStringLiteral("345678"),
                                         QStringLiteral("--out"), home.filePath(QStringLiteral("x.dip"))});
    EXPECT_EQ(semBase.codigo, 2) << semBase.err.toStdString();

    ASSERT_EQ(executarCli({QStringLiteral("--home"), home.path(), QStringLiteral("init"), QStringLiteral("--demo")}).codigo, 0);
    // The definitions are damaged: a file the export cannot decipher into a database.
    QFile defs(home.filePath(QStringLiteral("Expt_Kelpa.dat")));
    ASSERT_TRUE(defs.open(QIODevice::WriteOnly));
    // Overwriting the definitions with text that is not a definitions file makes the export fail
    // while reading it, which is a file error, exit 3.
    defs.write("Mnão é um arquivo de definições");
    defs.close();
    const SaidaCli danificado = executarCli({QStringLiteral("--home"), home.path(), QStringLiteral("export"), QStringLiteral("--operator"), QStringLiteral("345678"), QStringLiteral("--out"),
                                             home.filePath(QStringLiteral("x.dip"))});
    EXPECT_EQ(danificado.codigo, 3) << danificado.err.toStdString();
    EXPECT_TRUE(danificado.err.startsWith(QStringLiteral("kelpa-cli export: Erro ao acessar arquivo \"Expt_Kelpa.dat\"")))
        << danificado.err.toStdString();
    // The failed export leaves no output file behind.
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("x.dip"))));
}

TEST(Erros, TheMigrationNoLongerIgnoresAFindingsTableItCannotEmpty)
{
    BancoTemporario banco;
    banco.sql(QStringLiteral("INSERT INTO VALIDACAO (CD_OPER, NR_VLDC_SEQL, DE_VLDC_TEXT_UM) VALUES ('345678', 1, 'velha')"));
    // plantarFalha installs a trigger named "recusa" that refuses every DELETE on VALIDACAO with
    // the word "recusado", so the migration cannot empty the findings table.
    plantarFalha(banco.db(), QStringLiteral("recusa"), QStringLiteral("DELETE"), QStringLiteral("VALIDACAO"), QStringLiteral("recusado"));
    Migracao migracao(banco.db());
    const QString antes = migracao.LeVersao();
    try {
        migracao.Migra();
        ADD_FAILURE() << "the migration went on with the old findings in place";
    } catch (const ErroBanco &e) {
        // The migration must stop with a database error carrying the refusal's own words.
        EXPECT_TRUE(e.textoCompleto().contains(QStringLiteral("recusado"))) << e.textoCompleto().toStdString();
    }
    // All or nothing: the version is not recorded, so the next connection tries again.
    EXPECT_EQ(Migracao(banco.db()).LeVersao(), antes);
}

// The tidy-up flag lives in an EstadoTrabalho, so two states never share it. Set without a side,
// it reads as on for the default side but stays off for Despesas.
TEST(Erros, QuadroEightsTidyUpFlagBelongsToTheWorkingState)
{
    EstadoTrabalho um;
    EstadoTrabalho outro;
    TframeContraprestacoesLiquidas::setLimpezaAtiva(um, true);
    EXPECT_TRUE(TframeContraprestacoesLiquidas::limpezaAtiva(um));
    EXPECT_FALSE(TframeContraprestacoesLiquidas::limpezaAtiva(um, LadoReceitaDespesa::Despesas));
    EXPECT_FALSE(TframeContraprestacoesLiquidas::limpezaAtiva(outro));
}

namespace {

class ErrosNoQuadro : public QuadroContraprestacoesTeste
{
protected:
    // Counts the quarter rows of every operator, since a refused inclusion must leave the total
    // unchanged.
    int trimestres() const { return escalar(QStringLiteral("SELECT COUNT(*) FROM QUADRORECEITASDESPESASUF")).toInt(); }
};

} // namespace

TEST_F(ErrosNoQuadro, AQuarterTheDatabaseRefusesIsToldWithTheDatabasesOwnWords)
{
    QStringList erros;
    // Every question is answered Sim, so the inclusion goes ahead, and only error messages are
    // kept for the checks.
    DesvioMensagens desvio([&erros](const DesvioMensagens::Chamada &c) {
        if (c.tipo == TipoMensagem::Erro)
            erros << c.texto;
        return mrSim;
    });
    auto host = abrir();
    ASSERT_NE(quadro, nullptr);
    const int antes = trimestres();
    // The trigger refuses inserts into ATIVOS_VINCULADOS, one of the rows a new quarter creates,
    // so the inclusion fails partway.
    sql(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON ATIVOS_VINCULADOS BEGIN SELECT RAISE(ABORT, 'sem espaço no disco'); END"));

    QTest::mouseClick(quadro->btnIncluiPeriodo(), Qt::LeftButton);
    ASSERT_EQ(erros.size(), 1);
    // Before, the words were only "Não foi possível incluir o trimestre desejado." and the cause was lost.
    EXPECT_TRUE(erros.first().startsWith(QStringLiteral("Não foi possível incluir o trimestre desejado.\n"))) << erros.first().toStdString();
    EXPECT_TRUE(erros.first().contains(QStringLiteral("sem espaço no disco"))) << erros.first().toStdString();
    // The quarter count is unchanged and the host is still open after the refusal.
    EXPECT_EQ(trimestres(), antes);
    EXPECT_TRUE(host->isVisible());
}

TEST_F(ErrosNoQuadro, AnErrorThrownInsideASaveReachesTheMessageBoxWithItsOwnWords)
{
    QStringList erros;
    DesvioMensagens desvio([&erros](const DesvioMensagens::Chamada &c) {
        if (c.tipo == TipoMensagem::Erro)
            erros << c.texto;
        return mrOk;
    });
    auto host = abrir();
    ASSERT_NE(quadro, nullptr);
    QTest::mouseClick(quadro->rbSim(), Qt::LeftButton);
    // setCurrentIndex alone does not emit `activated`, which Qt only sends on user interaction, so
    // the signal is emitted by hand to run the quadro's handling of the choice.
    quadro->cmbUF()->setCurrentIndex(quadro->cmbUF()->findText(QStringLiteral("SP")));
    emit quadro->cmbUF()->activated(quadro->cmbUF()->currentIndex());
    // The trigger refuses the update that Confirmar makes on RECEITASDESPESASUF, so the failure
    // happens inside the save.
    sql(QStringLiteral("CREATE TRIGGER recusa BEFORE UPDATE ON RECEITASDESPESASUF BEGIN SELECT RAISE(ABORT, 'base bloqueada por outra estação'); END"));

    QTest::mouseClick(quadro->btnConfirmar(), Qt::LeftButton);
    ASSERT_EQ(erros.size(), 1);
    const QStringList linhas = erros.first().split(u'\n');
    // The program's own words keep their "\r" break. The database's message follows after the
    // first "\n".
    EXPECT_EQ(linhas.first(), QStringLiteral("Houve erro na gravação.\rTente novamente..."));
    EXPECT_TRUE(erros.first().contains(QStringLiteral("base bloqueada por outra estação"))) << erros.first().toStdString();
    // The failed save neither accepts the host nor leaves the tidy-up flag on in the working
    // state.
    EXPECT_NE(host->result(), QDialog::Accepted);
    EXPECT_FALSE(TframeContraprestacoesLiquidas::limpezaAtiva(estado));
}
