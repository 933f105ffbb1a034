// The same office on a file and on the server gives the same results: the demo operator
// made on each store exports the same submission, validates to the same findings and
// prints the same pages.
#include "apoio/BaseServidorTemporaria.h"
#include "apoio/ExecutaCli.h"
#include "app/banco/ConexaoBanco.h"
#include "app/banco/Consulta.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kelpa::teste {
namespace {

// Each test gets two stores holding the same demo operator, one in a directory and one on a
// PostgreSQL server, both built through kelpa-cli with one shared home.
class EquivalenciaBancos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a test server, the whole fixture is skipped, not failed.
        if (!BaseServidorTemporaria::disponivel())
            GTEST_SKIP() << "KELPA_TESTE_PG não definida: sem servidor PostgreSQL para o teste";
        home = dir.filePath(QStringLiteral("home"));
        QDir().mkpath(home);
        // The definitions file is copied from the directory of the kelpa-cli binary.
        // `section(u'/', 0, -2)` drops the last path component, so "/x/bin/kelpa-cli" gives
        // "/x/bin".
        ASSERT_TRUE(QFile::copy(QStringLiteral(KELPA_CLI).section(u'/', 0, -2) + QStringLiteral("/Expt_Kelpa.dat"),
                                home + QStringLiteral("/Expt_Kelpa.dat")));
        servidor = std::make_unique<BaseServidorTemporaria>();
        servidor->fechar();
        // These argument lists pick the store for each command: a directory through --dir, or the
        // server's URI through --db.
        arquivo = {QStringLiteral("--dir"), dir.filePath(QStringLiteral("base"))};
        noServidor = {QStringLiteral("--db"), servidor->uri()};
        // Both stores are initialised with the demo the same way. A failed init aborts the setup
        // and so the test.
        for (const QStringList &base : {arquivo, noServidor}) {
            const SaidaCli r = cli(base, {QStringLiteral("init"), QStringLiteral("--demo")});
            ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
        }
    }

    SaidaCli cli(const QStringList &base, const QStringList &comando) const
    {
        // Every command shares the fixture's home, so both stores use the same copied definitions.
        return executarCli(QStringList{QStringLiteral("--home"), home} + base + comando);
    }

    QTemporaryDir dir;
    QString home;
    std::unique_ptr<BaseServidorTemporaria> servidor;
    QStringList arquivo;
    QStringList noServidor;
};

QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    // A file that cannot be opened reads as empty. Split on '\n', that gives a one-element list,
    // which the size check of the export test then rejects.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(EquivalenciaBancos, TheDemoOperatorExportsTheSameSubmissionOnBothStores)
{
    const auto exportar = [&](const QStringList &base, const QString &saida) {
        const SaidaCli r = cli(base, {QStringLiteral("export"), QStringLiteral("--operator"), QStringLiteral("345678"),
                                      QStringLiteral("--out"), dir.filePath(saida)});
        EXPECT_EQ(r.codigo, 0) << r.err.toStdString();
        return lerArquivo(dir.filePath(saida)).split('\n');
    };
    const QList<QByteArray> doArquivo = exportar(arquivo, QStringLiteral("arquivo.dip"));
    const QList<QByteArray> doServidor = exportar(noServidor, QStringLiteral("servidor.dip"));
    // More than ten lines ensures both exports hold a real submission before they are compared
    // line by line.
    ASSERT_GT(doArquivo.size(), 10);
    ASSERT_EQ(doArquivo.size(), doServidor.size());
    // The header carries the moment of the export; every other byte is the same.
    for (qsizetype i = 1; i < doArquivo.size(); ++i)
        EXPECT_EQ(doArquivo.at(i), doServidor.at(i)) << "linha " << i + 1;
}

TEST_F(EquivalenciaBancos, ValidationFindsTheSameOnBothStores)
{
    // Something to find on both stores: a registration finding and quarterly amounts that differ.
    for (const QString &base : {dir.filePath(QStringLiteral("base/Kelpa.db")), servidor->uri()}) {
        // The file store is opened directly at the Kelpa.db inside the --dir directory, and the
        // server store at its URI.
        auto conexao = ConexaoBanco::abrir(base);
        // Removing the administrators and adding 1000.5 to a quarterly amount changes both stores
        // identically, which gives validation something to find.
        Consulta(conexao->db(), QStringLiteral("DELETE FROM ADMINISTRADORES WHERE CD_OPER = '345678'")).executar();
        Consulta(conexao->db(), QStringLiteral("UPDATE RECEITASDESPESASUF SET VL_RECT_PRE = VL_RECT_PRE + 1000.5 "
                                               "WHERE CD_OPER = '345678'")).executar();
    }
    const auto validar = [&](const QStringList &base) {
        const SaidaCli r = cli(base, {QStringLiteral("validate"), QStringLiteral("--operator"), QStringLiteral("345678"),
                                      QStringLiteral("--format"), QStringLiteral("json")});
        // An exit code of 0 or 1 is accepted, since findings may be reported either way.
        EXPECT_LE(r.codigo, 1) << r.err.toStdString();
        QJsonObject resposta = QJsonDocument::fromJson(r.out.toUtf8()).object();
        // The "database" key names the store and so differs between the two runs. It is removed
        // before the objects are compared.
        resposta.remove(QStringLiteral("database"));
        return resposta;
    };
    const QJsonObject doArquivo = validar(arquivo);
    const QJsonObject doServidor = validar(noServidor);
    ASSERT_EQ(doArquivo.value(QStringLiteral("findings")).toArray().size(), 3);
    EXPECT_EQ(doArquivo, doServidor);

    // What each store recorded prints the same.
    const auto imprimir = [&](const QStringList &base, const QString &nome) {
        const QString pdf = dir.filePath(nome + QStringLiteral(".pdf"));
        const SaidaCli r = cli(base, {QStringLiteral("print"), QStringLiteral("--operator"), QStringLiteral("345678"),
                                      QStringLiteral("--quadro"), QStringLiteral("validacao"), QStringLiteral("--pdf"), pdf});
        EXPECT_LE(r.codigo, 1) << r.err.toStdString();
        return r.codigo;
    };
    EXPECT_EQ(imprimir(arquivo, QStringLiteral("validacao-arquivo")), imprimir(noServidor, QStringLiteral("validacao-servidor")));
}

// The text of a printed PDF, without the moment it was printed.
QStringList textoImpresso(const QString &pdf)
{
    QProcess texto;
    // "-layout" keeps column positions, and "-" sends the text to standard output instead of a
    // file.
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A timeout or failure becomes a single line with pdftotext's error, so the comparison shows
    // the cause instead of two empty texts.
    if (!texto.waitForFinished(30000) || texto.exitCode() != 0)
        return {QStringLiteral("pdftotext falhou: ") + QString::fromUtf8(texto.readAllStandardError())};
    // Keeps the label and replaces the first word after it. For example, "Hora: 10:32:05" becomes
    // "Hora: <momento>", so prints made at different moments compare equal.
    static const QRegularExpression momento(QStringLiteral("(Emissão|Hora): \\S+"));
    QStringList linhas = QString::fromUtf8(texto.readAllStandardOutput()).split(u'\n');
    for (QString &l : linhas)
        l.replace(momento, QStringLiteral("\\1: <momento>"));
    return linhas;
}

TEST_F(EquivalenciaBancos, EveryQuadroPrintsTheSamePagesOnBothStores)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) não instalado";
    const QStringList quadros = {QStringLiteral("1"),  QStringLiteral("2"),  QStringLiteral("3"),  QStringLiteral("4"),
                                 QStringLiteral("5"),  QStringLiteral("7"),  QStringLiteral("8"),  QStringLiteral("11"),
                                 QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("14A"),
                                 QStringLiteral("15"), QStringLiteral("15A"), QStringLiteral("16"), QStringLiteral("pf"),
                                 QStringLiteral("pj"), QStringLiteral("ativos"), QStringLiteral("imoveis")};
    for (const QString &quadro : quadros) {
        SCOPED_TRACE(quadro.toStdString());
        QList<QStringList> paginas;
        QList<int> codigos;
        for (const QStringList &base : {arquivo, noServidor}) {
            // paginas.size() is 0 for the file store and 1 for the server, so each store prints to
            // its own file, such as q16-0.pdf and q16-1.pdf.
            const QString pdf = dir.filePath(QStringLiteral("q%1-%2.pdf").arg(quadro).arg(paginas.size()));
            const SaidaCli r = cli(base, {QStringLiteral("print"), QStringLiteral("--operator"), QStringLiteral("345678"),
                                          QStringLiteral("--quadro"), quadro, QStringLiteral("--pdf"), pdf});
            codigos << r.codigo;
            // A failed print is compared through its error text, so both stores must also fail
            // with the same words.
            paginas << (r.codigo == 0 ? textoImpresso(pdf) : QStringList{r.err});
        }
        EXPECT_EQ(codigos.at(0), codigos.at(1));
        // Both sides are joined into std::string so GoogleTest prints a readable difference when
        // the pages disagree.
        EXPECT_EQ(paginas.at(0).join(u'\n').toStdString(), paginas.at(1).join(u'\n').toStdString());
    }
}

} // namespace
} // namespace kelpa::teste
