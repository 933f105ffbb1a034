// The table of quadros: every name a quadro goes by (action number, printout key,
// finding code, number as printed) leads to the same row, and every window, printout
// and rule that names a quadro finds it there. Also the one operator-code reading
// and the one "is this operator here" question of the command line.

#include "apoio/BancoTemporario.h"
#include "apoio/ExecutaCli.h"

#include "app/CadastroOperadoras.h"
#include "app/DtConexao.h"
#include "app/EstadoTrabalho.h"
#include "app/TabelaQuadros.h"
#include "app/ui/TfrmPrincipal.h"
#include "quadros/base/ui/RegistroQuadros.h"
#include "quadros/cadastro/ui/RegistroQuadrosCadastro.h"
#include "quadros/demonstracoes/ui/RegistroQuadrosDemonstracoes.h"
#include "quadros/receitas_despesas/ui/RegistroQuadrosReceitasDespesas.h"
#include "relatorios/RegistroRelatorios.h"
#include "validacao/DestinoConstatacao.h"
#include "validacao/RegrasValidacao.h"

#include <QAction>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kelpa;

namespace {

// Builds the label for failure messages: action name, tag and account kind.
QString nome(const LinhaQuadro &l)
{
    return QStringLiteral("%1 %2 %3").arg(l.acao).arg(l.tag).arg(l.tipoConta);
}

} // namespace

// The frames of all three groups are registered first so RegistroQuadros::disponivel can find
// every tag. Each action must either match a table row on tag, account kind and status tip, or
// have tag 0.
TEST(TabelaQuadros, EveryActionOfTheMainWindowOpensWhatItsRowSays)
{
    registrarQuadrosCadastro();
    registrarQuadrosDemonstracoes();
    registrarQuadrosReceitasDespesas();
    EstadoTrabalho estado;
    DtConexao dados(estado);
    TfrmPrincipal principal(estado, dados);

    QSet<QString> acoes;
    for (QAction *a : principal.acoes()) {
        SCOPED_TRACE(a->objectName().toStdString());
        acoes.insert(a->objectName());
        const int tag = a->property("tag").toInt();
        const LinhaQuadro *linha = TabelaQuadros::porAcao(a->objectName());
        if (!linha) {
            // Sending and the analysis open no quadro.
            EXPECT_EQ(tag, 0);
            continue;
        }
        EXPECT_EQ(tag, linha->tag);
        EXPECT_EQ(a->property("tipoConta").toString(), linha->tipoConta);
        EXPECT_EQ(TabelaQuadros::porTag(tag, linha->tipoConta), linha);
        if (!linha->titulo.isEmpty()) {
            EXPECT_EQ(a->statusTip(), linha->titulo);
        }
        // Rows marked passo need no registered frame, so only the other rows are checked.
        if (!linha->passo) {
            EXPECT_TRUE(RegistroQuadros::disponivel(tag)) << "no frame for tag " << tag;
        }
    }
    // The reverse direction: each table row must have an action in the main window.
    for (const LinhaQuadro &l : TabelaQuadros::linhas())
        EXPECT_TRUE(acoes.contains(l.acao)) << nome(l).toStdString() << ": no action of the main window";
}

// Each printout key must resolve to a report with the same key and title, and each report must
// resolve to a row. The counts must also be equal, so no report is left without a row.
TEST(TabelaQuadros, EveryPrintoutKeyHasItsReportAndEveryReportARow)
{
    for (const LinhaQuadro &l : TabelaQuadros::linhas()) {
        if (l.chaveRelatorio.isEmpty())
            continue;
        const FormaImpressao *forma = RegistroRelatorios::localizar(l.chaveRelatorio);
        ASSERT_NE(forma, nullptr) << nome(l).toStdString();
        EXPECT_EQ(forma->chave, l.chaveRelatorio);
        EXPECT_EQ(forma->descricao, l.tituloImpressao);
    }
    for (const FormaImpressao &f : RegistroRelatorios::formas())
        EXPECT_NE(TabelaQuadros::porChaveRelatorio(f.chave), nullptr) << f.chave.toStdString();
    // Every row a printout names is in the registry: nothing was dropped on the way.
    qsizetype comChave = 0;
    for (const LinhaQuadro &l : TabelaQuadros::linhas())
        comChave += l.chaveRelatorio.isEmpty() ? 0 : 1;
    EXPECT_EQ(RegistroRelatorios::formas().size(), comChave);
}

// Each validation rule must name at least one quadro. Each code it names must resolve to a row,
// and DestinoConstatacao must send a finding for that code to the same tag and account kind.
TEST(TabelaQuadros, EveryQuadroTheRulesNameIsARowTheFindingOpens)
{
    QSet<QString> usados;
    for (const auto &regra : RegrasValidacao::todas()) {
        ASSERT_FALSE(regra->quadros().isEmpty()) << regra->codigo().toStdString();
        for (const QString &codigo : regra->quadros()) {
            SCOPED_TRACE(regra->codigo().toStdString() + " " + codigo.toStdString());
            usados.insert(codigo);
            const LinhaQuadro *linha = TabelaQuadros::porCodigoValidacao(codigo);
            ASSERT_NE(linha, nullptr);
            // Written exactly as the table has it: the regulator's file carries it.
            EXPECT_EQ(linha->codigoValidacao, codigo);
            const auto destino = DestinoConstatacao::de(codigo, QStringLiteral("20071"));
            EXPECT_EQ(destino.numero, linha->tag);
            EXPECT_EQ(destino.tipoConta, linha->tipoConta);
        }
    }
    // The exact set of codes the rules use. A rule that names a further quadro needs this list
    // extended.
    QSet<QString> esperados;
    for (const char *c : {"01", "03", "04", "08", "09", "10", "11", "12"})
        esperados.insert(QLatin1String(c));
    EXPECT_EQ(usados, esperados);
}

// Empty values are skipped, so optional names may be blank in many rows. Tag and account kind are
// joined into one value (for example "16P"), so one tag may appear with several kinds.
TEST(TabelaQuadros, NoNameIsUsedTwiceAndEachLeadsBackToItsRow)
{
    QSet<QString> tags, numeros, chaves, codigos, acoes;
    const auto unico = [](QSet<QString> &vistos, const QString &valor, const LinhaQuadro &l) {
        if (valor.isEmpty())
            return;
        EXPECT_FALSE(vistos.contains(valor)) << valor.toStdString() << " twice, again in " << nome(l).toStdString();
        vistos.insert(valor);
    };
    for (const LinhaQuadro &l : TabelaQuadros::linhas()) {
        SCOPED_TRACE(nome(l).toStdString());
        EXPECT_GT(l.tag, 0);
        EXPECT_FALSE(l.acao.isEmpty());
        unico(tags, QStringLiteral("%1%2").arg(l.tag).arg(l.tipoConta), l);
        unico(numeros, l.numero, l);
        unico(chaves, l.chaveRelatorio, l);
        unico(codigos, l.codigoValidacao, l);
        unico(acoes, l.acao, l);
        // Pointer equality requires each lookup to return the table's own row, not a copy.
        EXPECT_EQ(TabelaQuadros::porTag(l.tag, l.tipoConta), &l);
        EXPECT_EQ(TabelaQuadros::porAcao(l.acao), &l);
        if (l.ehQuadro()) {
            EXPECT_EQ(TabelaQuadros::porNumero(l.numero), &l);
            // A quadro is printed and named by a finding under its own number.
            EXPECT_FALSE(l.chaveRelatorio.isEmpty());
            EXPECT_FALSE(l.codigoValidacao.isEmpty());
            EXPECT_TRUE(l.titulo.startsWith(QStringLiteral("Quadro ")));
        }
        if (!l.chaveRelatorio.isEmpty()) {
            EXPECT_EQ(TabelaQuadros::porChaveRelatorio(l.chaveRelatorio), &l);
            EXPECT_FALSE(l.tituloImpressao.isEmpty());
        }
        if (!l.codigoValidacao.isEmpty()) {
            EXPECT_EQ(TabelaQuadros::porCodigoValidacao(l.codigoValidacao), &l);
        }
    }
}

// porNumero accepts a leading zero, a hyphen, lower case and a full "Quadro …" title. Printout
// keys are a separate namespace: "16" is a key but not a number, and "12A" is a number but not a
// key. Validation codes accept "8" and "08" alike.
TEST(TabelaQuadros, TheThreeNamesOfAQuadroHoweverTheyAreWritten)
{
    struct Caso {
        const char *como;
        const char *texto;
        const char *acao; // nullptr: no row
    };
    const Caso casos[] = {
        {"numero", "9A", "actResumoIndenizaveisLiquidos"},
        {"numero", "09-a", "actResumoIndenizaveisLiquidos"},
        {"numero", "Quadro 15A: Distribuição por Idade de Saldos", "actDistribIdadeSaldo"},
        {"numero", "12A", "actLucrosPrejuizos"},
        {"numero", "16", nullptr},
        {"numero", "", nullptr},
        {"chave", "16", "actLucrosPrejuizos"},
        {"chave", "quadro 8a", "actReceitasProvSUS"},
        {"chave", "Validação", "actValidacao"},
        {"chave", "imóveis", "actCadImoveis"},
        {"chave", "12A", nullptr},
        {"chave", "17", nullptr},
        {"codigo", "08", "actReceitasPlanos"},
        {"codigo", "8", "actReceitasPlanos"},
        {"codigo", "9-A", "actResumoIndenizaveisLiquidos"},
        {"codigo", "13", "actResultadoPeriodo"},
        {"codigo", "-1", nullptr},
        {"codigo", "0", nullptr},
        {"codigo", "", nullptr},
    };
    for (const Caso &c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        const QLatin1String como(c.como);
        const LinhaQuadro *linha = como == QLatin1String("numero") ? TabelaQuadros::porNumero(texto)
                                   : como == QLatin1String("chave") ? TabelaQuadros::porChaveRelatorio(texto)
                                                                    : TabelaQuadros::porCodigoValidacao(texto);
        if (!c.acao) {
            EXPECT_EQ(linha, nullptr) << c.como << " " << c.texto;
            continue;
        }
        ASSERT_NE(linha, nullptr) << c.como << " " << c.texto;
        EXPECT_EQ(linha->acao, QLatin1String(c.acao)) << c.como << " " << c.texto;
    }
    // The statements share their number: the account kind tells them apart.
    EXPECT_EQ(TabelaQuadros::porTag(TagQuadro::Demonstracoes, QStringLiteral("P"))->numero, QStringLiteral("12"));
    // Demonstracoes is shared by several rows, so without an account kind no row is found.
    EXPECT_EQ(TabelaQuadros::porTag(TagQuadro::Demonstracoes), nullptr);
    EXPECT_EQ(TabelaQuadros::porTag(TagQuadro::Contraprestacoes, QStringLiteral("A"))->numero, QStringLiteral("8"));
    EXPECT_EQ(TabelaQuadros::porTag(17), nullptr);
}

// Operator 111111 counts because it is in OPERADORAS, and 222222 because of its PESSOAS row with
// ID_PSOA 0 and type J. 333333 has only a PESSOAS row with ID_PSOA 5 and type F, and does not
// count.
TEST(CadastroOperadorasTeste, AnOperatorIsHereWhenRegisteredOrWithItsOwnPerson)
{
    teste::BancoTemporario banco;
    banco.sql(QStringLiteral("INSERT INTO OPERADORAS (CD_OPER) VALUES ('111111')"));
    banco.sql(QStringLiteral("INSERT INTO PESSOAS (CD_OPER, ID_PSOA, TP_PSOA) VALUES ('222222', 0, 'J')"));
    banco.sql(QStringLiteral("INSERT INTO PESSOAS (CD_OPER, ID_PSOA, TP_PSOA) VALUES ('333333', 5, 'F')"));
    const CadastroOperadoras operadoras(banco.db());
    EXPECT_TRUE(operadoras.cadastrada(QStringLiteral("111111")));
    EXPECT_TRUE(operadoras.cadastrada(QStringLiteral("222222")));
    EXPECT_FALSE(operadoras.cadastrada(QStringLiteral("333333"))); // another's person only
    EXPECT_FALSE(operadoras.cadastrada(QStringLiteral("444444")));
    EXPECT_FALSE(operadoras.cadastrada(QString()));
}

// Six digits are accepted with no separator or with one hyphen, at position 5 or 3. A dot, several
// hyphens, seven digits or a trailing hyphen are rejected. Both commands exit with 2 either way,
// because the empty data directory has no file or database, so only the error text shows how the
// code was read.
TEST(CliCodigoOperadora, ImportAndAnalyzeReadTheCodeAsEveryCommandDoes)
{
    QTemporaryDir home;
    QTemporaryDir vazio;
    const QString malFormado = QStringLiteral("o código da operadora deve ter 6 algarismos");
    const struct {
        const char *codigo;
        bool aceito;
    } casos[] = {{"345678", true},       {"34567-8", true}, {"345-678", true}, {"345.678", false},
                 {"3-4-5-6-7-8", false}, {"3456789", false}, {"34567-", false}};
    for (const auto &c : casos) {
        const QString codigo = QString::fromLatin1(c.codigo);
        const QStringList globais{QStringLiteral("--home"), home.path(), QStringLiteral("--dir"), vazio.path()};
        // Past the code, both stop at what is missing next: no file, no database.
        const auto importa = teste::executarCli(globais + QStringList{QStringLiteral("import"), QStringLiteral("--operator"), codigo,
                                                                      QStringLiteral("--quarter"), QStringLiteral("01/01/2007"),
                                                                      QStringLiteral("--file"), vazio.filePath(QStringLiteral("nada.txt"))});
        EXPECT_EQ(importa.codigo, 2) << c.codigo;
        EXPECT_EQ(importa.err.contains(malFormado), !c.aceito) << c.codigo << ": " << importa.err.toStdString();
        const auto analisa = teste::executarCli(globais + QStringList{QStringLiteral("analyze"), QStringLiteral("--operator"), codigo});
        EXPECT_EQ(analisa.codigo, 2) << c.codigo;
        EXPECT_EQ(analisa.err.contains(malFormado), !c.aceito) << c.codigo << ": " << analisa.err.toStdString();
    }
}
