// kelpa-cli as a script drives it: conventions of the command line, JSON answers of a
// stable shape, and the sending and backup faults a script must never meet.

#include "apoio/ExecutaCli.h"
#include "apoio/GoldenJson.h"
#include "transmissao_apoio.h"

#include "app/Versao.h"
#include "app/banco/ConexaoBanco.h"
#include "app/banco/Consulta.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace kelpa;
using namespace kelpa::teste::exportacao;
using namespace kelpa::teste::transmissao;
using kelpa::teste::executarCli;
using kelpa::teste::SaidaCli;

namespace {

const QStringList todosComandos = {
    QStringLiteral("init"),     QStringLiteral("info"),       QStringLiteral("upgrade"),  QStringLiteral("export"),
    QStringLiteral("defs"),     QStringLiteral("print"),      QStringLiteral("validate"), QStringLiteral("submission"),
    QStringLiteral("transmit"), QStringLiteral("backup"),     QStringLiteral("restore")};

// A home with the definitions and a demo database (operator 345678 selected in its
// Kelpa.ini), private temporary directories, and the stand-in client at hand.
class CliAutomacao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home = dir.filePath(QStringLiteral("home/"));
        base = dir.filePath(QStringLiteral("base/"));
        destino = dir.filePath(QStringLiteral("destino/"));
        const QString tmp = dir.filePath(QStringLiteral("tmp/"));
        const QString runtime = dir.filePath(QStringLiteral("runtime/"));
        for (const QString &d : {home, base, destino, tmp, runtime})
            QDir().mkpath(d);
        // Owner-only permissions on the runtime directory, since Qt checks that XDG_RUNTIME_DIR is
        // mode 0700 and prints a warning on stderr otherwise, which would pollute the error output
        // the tests inspect.
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Temporary and runtime files go under this test's own directory, so runs never share them
        // and everything is removed with dir.
        ambiente.definir("TMPDIR", tmp);
        ambiente.definir("XDG_RUNTIME_DIR", runtime);
        // Clearing KELPA_OPERADORA leaves Kelpa.ini as the only source of the operator, which
        // TheOperatorComesFromKelpaIniOrTheEnvironment depends on; each case there sets the
        // variable itself.
        ambiente.remover("KELPA_OPERADORA");
        // The definitions must be in home before init runs;
        // InitIfMissingIsIdempotentAndInitWarnsWithoutDefinitions shows init only warns when they
        // are absent.
        ASSERT_TRUE(QFile::copy(diretorioProgramas() + QStringLiteral("Expt_Kelpa.dat"), home + QStringLiteral("Expt_Kelpa.dat")));
        const SaidaCli r = cli({QStringLiteral("init"), QStringLiteral("--demo")});
        ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    }
    SaidaCli cli(const QStringList &args, const QByteArray &entrada = {}, const QStringList &variaveis = {})
    {
        // Every fixture call is aimed at the demo database by prefixing --home and --dir. Because
        // home and base end in '/', appending a file name such as Kelpa.db yields a valid path.
        // The entries in variaveis take the form NAME=value.
        return executarCli(QStringList{QStringLiteral("--home"), home, QStringLiteral("--dir"), base} + args, entrada, variaveis);
    }
    // A defect that blocks sending.
    void bloquear()
    {
        // Emptying DIRETORRELACOES leaves validation with a blocking finding. After this call,
        // validate, submission --dry-run and transmit --dry-run all exit with 1.
        auto conexao = ConexaoBanco::abrir(base + QStringLiteral("Kelpa.db"));
        Consulta(conexao->db(), QStringLiteral("DELETE FROM DIRETORRELACOES")).executar();
    }
    QStringList validacoesGravadas()
    {
        auto conexao = ConexaoBanco::abrir(base + QStringLiteral("Kelpa.db"));
        // ORDER BY 1, 2, 3 sorts on operator, period and text, so two readings of the same table
        // compare equal as lists regardless of insertion order.
        Consulta q(conexao->db(), QStringLiteral("SELECT CD_OPER, DE_PERI, DE_VLDC_TEXT_UM FROM VALIDACAO ORDER BY 1, 2, 3"));
        q.executar();
        QStringList linhas;
        while (q.proxima())
            linhas << q.texto(QStringLiteral("CD_OPER")) + u'|' + q.texto(QStringLiteral("DE_PERI")) + u'|'
                          + q.texto(QStringLiteral("DE_VLDC_TEXT_UM"));
        return linhas;
    }

    // The answer with what changes from run to run put in words, for a golden file.
    QString normalizado(QString json) const
    {
        // Every path in an answer starts with the temporary directory, which differs per run, so
        // it is replaced by $DIR.
        json.replace(QDir(dir.path()).absolutePath(), QStringLiteral("$DIR"));
        // A file name built from Kelpa or the operator followed by 14 digits, the yyyyMMddHHmmss
        // form also used for receipts below, keeps its prefix. For example, 345678 followed by 14
        // digits becomes 345678<momento>.
        json.replace(QRegularExpression(QStringLiteral("(Kelpa|345678)[0-9]{14}")), QStringLiteral("\\1<momento>"));
        // Checksum and size follow the generated file's content, so both are fixed to constants
        // before the golden comparison.
        json.replace(QRegularExpression(QStringLiteral("\"crc32\": \"[0-9A-F]{8}\"")), QStringLiteral("\"crc32\": \"<crc>\""));
        json.replace(QRegularExpression(QStringLiteral("\"bytes\": [0-9]+")), QStringLiteral("\"bytes\": 0"));
        return json;
    }
    void compararComGolden(const SaidaCli &r, const char *nome)
    {
        teste::compararComGolden(normalizado(r.out), nome, "CliAutomacao.*");
    }

    // Owns every directory the test creates and removes them all when the fixture is destroyed.
    QTemporaryDir dir;
    Ambiente ambiente;
    QString home;
    QString base;
    QString destino;
};

} // namespace

// --- conventions -------------------------------------------------------------------

TEST(CliConvencoes, VersionAndHelpAtTheTopAndAfterEveryCommand)
{
    // The version line must be exactly the program name, a space, versaoPrograma() and a newline,
    // with nothing else on stdout.
    SaidaCli r = executarCli({QStringLiteral("--version")});
    EXPECT_EQ(r.codigo, 0);
    EXPECT_EQ(r.out, QStringLiteral("kelpa-cli ") + versaoPrograma() + u'\n');

    // All three top-level spellings of help must exit with 0 and print the usage text first.
    for (const QStringList &args : {QStringList{QStringLiteral("-h")}, QStringList{QStringLiteral("--help")}, QStringList{QStringLiteral("help")}}) {
        r = executarCli(args);
        EXPECT_EQ(r.codigo, 0);
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("Uso: kelpa-cli"))) << r.out.toStdString();
    }
    for (const QString &comando : todosComandos) {
        // The last form places an option with a value before --help, so help has to win over
        // parsing the rest. Each command's usage line must name it after the global options, and
        // stderr must stay empty.
        for (const QStringList &args : {QStringList{comando, QStringLiteral("--help")}, QStringList{comando, QStringLiteral("-h")}, QStringList{QStringLiteral("help"), comando},
                                        QStringList{comando, QStringLiteral("--operator"), QStringLiteral("x"), QStringLiteral("--help")}}) {
            r = executarCli(args);
            EXPECT_EQ(r.codigo, 0) << args.join(u' ').toStdString();
            EXPECT_TRUE(r.out.startsWith(QStringLiteral("Uso: kelpa-cli [--home DIR] [--dir DIR] ") + comando + u' '))
                << r.out.toStdString();
            EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        }
    }
}

TEST_F(CliAutomacao, OptionsTakeEqualsAndStandAnywhereAndDoubleDashEndsThem)
{
    // --home and --dir after the command, --opt=value.
    SaidaCli r = executarCli({QStringLiteral("info"), QStringLiteral("--home=") + home, QStringLiteral("--dir"), base});
    // Here --home=DIR and --dir DIR come after the command, and the database they point to must be
    // the one info reports.
    EXPECT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Base: ") + base + QStringLiteral("Kelpa.db"))) << r.out.toStdString();
    // The operator given with a hyphen, 34567-8, is accepted for the demo operator 345678, and
    // --dir=DIR works alongside a separate --home.
    r = executarCli({QStringLiteral("validate"), QStringLiteral("--operator=34567-8"), QStringLiteral("--no-write"), QStringLiteral("--home"), home, QStringLiteral("--dir=") + base});
    EXPECT_EQ(r.codigo, 0) << r.err.toStdString();

    // A relative --dir is the directory it names from where the command runs.
    QProcess processo;
    // QProcess is used directly because executarCli offers no working directory, and a relative
    // --dir "base" must resolve against it.
    processo.setWorkingDirectory(dir.path());
    processo.start(QStringLiteral(KELPA_CLI), {QStringLiteral("info"), QStringLiteral("--home"), home, QStringLiteral("--dir"), QStringLiteral("base")});
    ASSERT_TRUE(processo.waitForFinished(60000));
    EXPECT_EQ(processo.exitCode(), 0) << processo.readAllStandardError().toStdString();
    EXPECT_TRUE(QString::fromUtf8(processo.readAllStandardOutput()).contains(base + QStringLiteral("Kelpa.db")));

    // After "--" nothing is an option: a file may be called "--dir".
    r = cli({QStringLiteral("defs"), QStringLiteral("decipher"), QStringLiteral("--"), QStringLiteral("--dir"), dir.filePath(QStringLiteral("saida"))});
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("arquivo não encontrado: --dir"))) << r.err.toStdString();

    // An option without a value that takes none, and a value given to one that takes none.
    r = cli({QStringLiteral("validate"), QStringLiteral("--no-write=sim")});
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("não leva valor"))) << r.err.toStdString();
    r = cli({QStringLiteral("info"), QStringLiteral("--format"), QStringLiteral("xml")});
    EXPECT_EQ(r.codigo, 2);
    // upgrade has no JSON output at all, so --format json is refused with exit 2 instead of being
    // ignored.
    r = cli({QStringLiteral("upgrade"), QStringLiteral("--format"), QStringLiteral("json")});
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("não tem saída JSON"))) << r.err.toStdString();
}

TEST_F(CliAutomacao, TheOperatorComesFromKelpaIniOrTheEnvironment)
{
    // init --demo selected 345678 in Kelpa.ini.
    SaidaCli r = cli({QStringLiteral("validate"), QStringLiteral("--no-write")});
    EXPECT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Validação da operadora 345678"))) << r.err.toStdString();

    // Each case sets KELPA_OPERADORA, possibly adds an option, and states the exit code and a
    // fragment of stderr. The first case shows the variable overrides Kelpa.ini, since 999999 is
    // rejected instead of 345678 being used.
    const struct {
        const char *variavel;
        QStringList extra;
        int codigo;
        const char *mensagem;
    } casos[] = {
        {"999999", {}, 2, "a operadora 999999 não está cadastrada"},
        {"34A678", {}, 2, "6 algarismos: 34A678 (operadora padrão"},
        {"999999", {QStringLiteral("--operator"), QStringLiteral("345678")}, 0, "Validação da operadora 345678"}, // the option wins
    };
    for (const auto &c : casos) {
        // validate --no-write is used so that none of these runs records findings in the database.
        r = cli(QStringList{QStringLiteral("validate"), QStringLiteral("--no-write")} + c.extra, {}, {QStringLiteral("KELPA_OPERADORA=") + QString::fromLatin1(c.variavel)});
        EXPECT_EQ(r.codigo, c.codigo) << c.mensagem;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.mensagem))) << r.err.toStdString();
    }

    // Neither Kelpa.ini nor the environment names one: the option is asked for.
    QTemporaryDir outraHome;
    // A fresh home has no Kelpa.ini, and KELPA_OPERADORA was removed in SetUp, so the database is
    // found but no operator is; the result is exit 2 and a request for --operator.
    r = executarCli({QStringLiteral("--home"), outraHome.path(), QStringLiteral("--dir"), base, QStringLiteral("validate")});
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("informe --operator CODIGO"))) << r.err.toStdString();
}

TEST_F(CliAutomacao, QtNeverTakesOurArgumentsAndNoDisplayIsNeeded)
{
    // Qt would have taken "-reverse" for itself and let info run.
    SaidaCli r = cli({QStringLiteral("info"), QStringLiteral("-reverse")});
    // "-reverse" must reach our own parser and be rejected as unexpected, exit 2.
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("argumento inesperado"))) << r.err.toStdString();

    // A session that asks for a display it does not have.
    r = cli({QStringLiteral("print"), QStringLiteral("--quadro"), QStringLiteral("11"), QStringLiteral("--pdf"), dir.filePath(QStringLiteral("q11.pdf"))}, {},
            {QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY="), QStringLiteral("WAYLAND_DISPLAY=")});
    EXPECT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("q11.pdf"))).size() > 0);
}

TEST_F(CliAutomacao, ResultsThatCannotBeWrittenAreAFailure)
{
    QProcess processo;
    // On Linux every write to /dev/full fails, so info's output cannot be delivered; the test
    // expects exit 3 and a message on stderr.
    processo.setStandardOutputFile(QStringLiteral("/dev/full"));
    processo.start(QStringLiteral(KELPA_CLI), {QStringLiteral("--home"), home, QStringLiteral("--dir"), base, QStringLiteral("info")});
    ASSERT_TRUE(processo.waitForFinished(60000));
    EXPECT_EQ(processo.exitCode(), 3);
    EXPECT_TRUE(QString::fromUtf8(processo.readAllStandardError()).contains(QStringLiteral("não foi possível escrever a saída padrão")));
}

TEST_F(CliAutomacao, ValidateNoWriteLeavesTheRecordedFindingsAlone)
{
    // With the block in place, a recorded validation exits with 1 and stores its findings in
    // VALIDACAO, which the later comparison uses as a reference.
    bloquear();
    SaidaCli r = cli({QStringLiteral("validate")});
    ASSERT_EQ(r.codigo, 1) << r.err.toStdString();
    const QStringList gravadas = validacoesGravadas();
    ASSERT_FALSE(gravadas.isEmpty());

    // Repaired, checked without writing: sending is open, the database still holds the
    // findings of the last recorded run.
    auto conexao = ConexaoBanco::abrir(base + QStringLiteral("Kelpa.db"));
    Consulta(conexao->db(), QStringLiteral("DELETE FROM VALIDACAO WHERE 1 = 0")).executar();
    // Releasing the test's connection before the program opens the same database file.
    conexao.reset();
    // --no-write still reports the outcome (exit 1), says nothing was recorded, and leaves
    // VALIDACAO exactly as the recorded run left it.
    r = cli({QStringLiteral("validate"), QStringLiteral("--no-write")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Nada foi gravado"))) << r.err.toStdString();
    EXPECT_EQ(validacoesGravadas(), gravadas);
}

TEST_F(CliAutomacao, InitIfMissingIsIdempotentAndInitWarnsWithoutDefinitions)
{
    const QString arquivo = base + QStringLiteral("Kelpa.db");
    // The database bytes are read before the call, so the check below proves that --if-missing did
    // not touch the existing file.
    const QByteArray antes = ler(arquivo);
    SaidaCli r = cli({QStringLiteral("init"), QStringLiteral("--if-missing")});
    EXPECT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Base de dados já existente"))) << r.out.toStdString();
    EXPECT_EQ(ler(arquivo), antes);
    // Plain init on an existing database is still refused with exit 2.
    EXPECT_EQ(cli({QStringLiteral("init")}).codigo, 2); // without it, still refused

    QTemporaryDir semDefinicoes;
    // Without --dir the database is created in the home directory itself, as the final check
    // shows, and the missing definitions only trigger a warning.
    r = executarCli({QStringLiteral("--home"), semDefinicoes.path(), QStringLiteral("init"), QStringLiteral("--if-missing")});
    EXPECT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("aviso: Expt_Kelpa.dat não está em"))) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(semDefinicoes.filePath(QStringLiteral("Kelpa.db"))));
}

// --- JSON ----------------------------------------------------------------------------

TEST_F(CliAutomacao, JsonAnswersKeepTheirShape)
{
    // Each answer is normalized and compared with its golden file. The global option --format may
    // come before the command, and --format=json may come at the end.
    compararComGolden(cli({QStringLiteral("--format"), QStringLiteral("json"), QStringLiteral("info")}), "info.json");
    compararComGolden(cli({QStringLiteral("print"), QStringLiteral("--quadro"), QStringLiteral("11"), QStringLiteral("--period"), QStringLiteral("15/11/2006"), QStringLiteral("--pdf"), dir.filePath(QStringLiteral("q11.pdf")), QStringLiteral("--format=json")}),
                      "print.json");
    compararComGolden(cli({QStringLiteral("submission"), QStringLiteral("--target"), destino, QStringLiteral("--dry-run"), QStringLiteral("--format"), QStringLiteral("json")}), "submission-dry-run.json");
    // The dry run's JSON describes the files, but destino must remain empty.
    EXPECT_TRUE(arquivosEm(destino).isEmpty());
    compararComGolden(cli({QStringLiteral("transmit"), QStringLiteral("--dry-run"), QStringLiteral("--format"), QStringLiteral("json")}), "transmit-dry-run.json");
    compararComGolden(cli({QStringLiteral("backup"), QStringLiteral("--target"), destino, QStringLiteral("--format"), QStringLiteral("json")}), "backup.json");
    bloquear();
    {
        // A finding with amounts: an account out of balance in the 4th quarter of 2006.
        auto conexao = ConexaoBanco::abrir(base + QStringLiteral("Kelpa.db"));
        // The block from bloquear() plus an account amount changed for the quarter starting
        // 2006-10-01, so the validate golden file also covers a finding that carries values.
        Consulta(conexao->db(), QStringLiteral("UPDATE PLANOCONTASVALOR SET VL_CONTA_REFERENCIA = 1234567.8 "
                                               "WHERE CD_CONTA_REFERENCIA = '19000' AND DT_INIC_VIGN = '2006-10-01'"))
            .executar();
    }
    const SaidaCli r = cli({QStringLiteral("validate"), QStringLiteral("--no-write"), QStringLiteral("--format"), QStringLiteral("json")});
    // Blocking findings give exit 1 even in JSON mode, and the JSON is still written.
    EXPECT_EQ(r.codigo, 1);
    compararComGolden(r, "validate.json");
}

TEST_F(CliAutomacao, DryRunsWriteNothingAndSendNothing)
{
    VtxSimulado cliente(dir.filePath(QStringLiteral("vtx")), ambiente);
    SaidaCli r = cli({QStringLiteral("submission"), QStringLiteral("--target"), destino, QStringLiteral("--dry-run")});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    // The dry run lists what it would write, naming OPERADORA.COD in destino, yet writes nothing
    // there.
    EXPECT_TRUE(r.out.contains(QStringLiteral("Seria gravado: ") + destino + QStringLiteral("OPERADORA.COD"))) << r.out.toStdString();
    EXPECT_TRUE(arquivosEm(destino).isEmpty());

    // No password asked, the client never started.
    r = cli({QStringLiteral("transmit"), QStringLiteral("--dry-run")});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Seria enviado: 345678"))) << r.out.toStdString();
    // cliente.executou() stays false, so a transmit dry run neither reads a password nor starts
    // the VtxSimulado client.
    EXPECT_FALSE(cliente.executou());

    bloquear();
    // Once blocked, both dry runs fail with 1, just as real runs would.
    EXPECT_EQ(cli({QStringLiteral("transmit"), QStringLiteral("--dry-run")}).codigo, 1);
    EXPECT_EQ(cli({QStringLiteral("submission"), QStringLiteral("--target"), destino, QStringLiteral("--dry-run")}).codigo, 1);
}

// --- transmit: this run's receipt or a failure -----------------------------------

TEST_F(CliAutomacao, TransmitWithoutThisRunsReceiptIsNeverDelivered)
{
    VtxSimulado cliente(dir.filePath(QStringLiteral("vtx")), ambiente);
    // A receipt of an earlier sending of the same second, left under the name this run
    // asks for (the name carries the second, so every second ahead is covered).
    const auto deixarProtocolosAnteriores = [&](const QDateTime &modificado) {
        // Fills the client's receipt folder with files named exactly as this run might ask for,
        // each holding protocoloTX ANTERIOR and carrying the given modification time.
        QDir().mkpath(cliente.protocolos());
        const QDateTime agora = QDateTime::currentDateTime();
        // The range runs from one second before now to 119 seconds after, 121 names in all. A
        // transmit that starts 30 seconds late, for example, still finds a ready-made receipt
        // under its own name.
        for (int s = -1; s < 120; ++s) {
            const QString nome = cliente.protocolos() + QStringLiteral("KELPA-345678")
                                 + agora.addSecs(s).toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".xml");
            QFile f(nome);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("<protocolo><operadora>345678</operadora><protocoloTX>ANTERIOR</protocoloTX></protocolo>");
            f.close();
            // QFileDevice::setFileTime needs an open file. The file is reopened ReadWrite because
            // WriteOnly would truncate the content just written.
            f.open(QIODevice::ReadWrite);
            f.setFileTime(modificado, QFileDevice::FileModificationTime);
        }
    };
    const struct {
        const char *caso;
        const char *variavel;
        const char *mensagem;
    } casos[] = {
        {"no receipt", "VTX_SIMULADO_SEM_PROTOCOLO", "o protocolo não pôde ser lido"},
        {"empty receipt", "VTX_SIMULADO_PROTOCOLO_VAZIO", "o protocolo não pôde ser lido"},
    };
    // Each case makes the client leave no receipt or an empty one. The password goes in on stdin,
    // and the result must be exit 4 with no delivery claimed. The flag and the receipt folder are
    // cleared so the next case starts clean.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ambiente.definir(c.variavel, QStringLiteral("1"));
        const SaidaCli r = cli({QStringLiteral("transmit")}, "segredo\n");
        EXPECT_EQ(r.codigo, 4) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.mensagem))) << r.err.toStdString();
        EXPECT_FALSE(r.out.contains(QStringLiteral("Arquivo entregue"))) << r.out.toStdString();
        ambiente.remover(c.variavel);
        QDir(cliente.protocolos()).removeRecursively();
    }

    // A stale receipt, an hour old; then one a run of this very second left: neither is
    // this run's, and neither is shown as its proof.
    ambiente.definir("VTX_SIMULADO_SEM_PROTOCOLO", QStringLiteral("1"));
    // First a receipt an hour old, then one modified just now. Even the latter, under the expected
    // name, must be refused as an earlier sending, and the JSON must still carry exit 4 without
    // the ANTERIOR receipt.
    for (const QDateTime &quando : {QDateTime::currentDateTime().addSecs(-3600), QDateTime::currentDateTime()}) {
        deixarProtocolosAnteriores(quando);
        const SaidaCli r = cli({QStringLiteral("transmit"), QStringLiteral("--format"), QStringLiteral("json")}, "segredo\n");
        EXPECT_EQ(r.codigo, 4) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("é de um envio anterior"))) << r.err.toStdString();
        EXPECT_FALSE(r.out.contains(QStringLiteral("ANTERIOR"))) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("\"exit\": 4"))) << r.out.toStdString();
    }

    // The client writes its own: that one, not the earlier, is the answer.
    ambiente.remover("VTX_SIMULADO_SEM_PROTOCOLO");
    // The leftover ANTERIOR files are still in the folder. With the client now writing its
    // receipt, transmit must pick that one up and exit with 0.
    const SaidaCli r = cli({QStringLiteral("transmit")}, "segredo\n");
    EXPECT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("protocoloTX: 345678"))) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("ANTERIOR")));
}

TEST_F(CliAutomacao, TwoTransmissionsInOneSecondEachGetTheirOwnReceipt)
{
    VtxSimulado cliente(dir.filePath(QStringLiteral("vtx")), ambiente);
    // Started together, so that both run within one second as often as the machine allows.
    QProcess primeiro;
    QProcess segundo;
    // Only the second run gets VTX_SIMULADO_SEM_PROTOCOLO, so the first one's receipt is the only
    // one that could be mistaken for the second's.
    QProcessEnvironment semProtocolo = QProcessEnvironment::systemEnvironment();
    semProtocolo.insert(QStringLiteral("VTX_SIMULADO_SEM_PROTOCOLO"), QStringLiteral("1"));
    segundo.setProcessEnvironment(semProtocolo);
    const QStringList args = {QStringLiteral("--home"), home, QStringLiteral("--dir"), base, QStringLiteral("transmit")};
    primeiro.start(QStringLiteral(KELPA_CLI), args);
    // The password is written and stdin is closed, so the program reads a complete line and then
    // end of input.
    primeiro.write("segredo\n");
    primeiro.closeWriteChannel();
    ASSERT_TRUE(primeiro.waitForFinished(60000));
    // The second run starts as soon as the first finishes, so it often falls in the same second,
    // and its receipt name could then match the first one's.
    segundo.start(QStringLiteral(KELPA_CLI), args);
    segundo.write("segredo\n");
    segundo.closeWriteChannel();
    ASSERT_TRUE(segundo.waitForFinished(60000));
    const QString saidaPrimeiro = QString::fromUtf8(primeiro.readAllStandardOutput());
    EXPECT_EQ(primeiro.exitCode(), 0);
    EXPECT_TRUE(saidaPrimeiro.contains(QStringLiteral("protocoloTX: 345678")));
    // The second left none: whether or not it ran in the first one's second, it never
    // shows the first one's receipt.
    EXPECT_EQ(segundo.exitCode(), 4) << segundo.readAllStandardError().toStdString();
    EXPECT_FALSE(QString::fromUtf8(segundo.readAllStandardOutput()).contains(QStringLiteral("protocoloTX")));
}

TEST_F(CliAutomacao, TransmitKeepsItsOutputItsOwnCopiesTheReceiptAndStopsAtItsTimeout)
{
    VtxSimulado cliente(dir.filePath(QStringLiteral("vtx")), ambiente);
    const QString copia = dir.filePath(QStringLiteral("recibo.xml"));
    // --protocol asks for a copy of the receipt at copia, besides the client's own.
    SaidaCli r = cli({QStringLiteral("transmit"), QStringLiteral("--protocol"), copia}, "segredo\n");
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    // The client's own words go to stderr, never into our results.
    EXPECT_FALSE(r.out.contains(QStringLiteral("vtx-simulado:"))) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("vtx-simulado:"))) << r.err.toStdString();
    // The client keeps exactly one receipt, and the copy must match it byte for byte.
    const QStringList protocolos = arquivosEm(cliente.protocolos());
    ASSERT_EQ(protocolos.size(), 1);
    EXPECT_EQ(ler(copia), ler(cliente.protocolos() + protocolos.first()));

    // The client is made to wait 20 seconds while transmit allows 1. Exit 1, the message and an
    // elapsed time under 15 seconds show the run stopped the client instead of waiting for it.
    ambiente.definir("VTX_SIMULADO_ESPERA_MS", QStringLiteral("20000"));
    QElapsedTimer relogio;
    relogio.start();
    r = cli({QStringLiteral("transmit"), QStringLiteral("--timeout"), QStringLiteral("1")}, "segredo\n");
    EXPECT_EQ(r.codigo, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("não terminou em 1 segundos"))) << r.err.toStdString();
    EXPECT_LT(relogio.elapsed(), 15000);
    // A zero timeout is a usage error, exit 2.
    EXPECT_EQ(cli({QStringLiteral("transmit"), QStringLiteral("--timeout"), QStringLiteral("0")}, "segredo\n").codigo, 2);
}

TEST_F(CliAutomacao, AMissingClientIsToldBeforeThePasswordIsAsked)
{
    // KELPA_VTX_PATH points at a path that does not exist.
    ambiente.definir("KELPA_VTX_PATH", dir.filePath(QStringLiteral("nao-ha/VTX")));
    // No stdin is given, yet the run must end with exit 3 and name both KELPA_VTX_PATH and
    // VTX.conf. No SENHA prompt may appear, because the client check comes before the password is
    // read.
    const SaidaCli r = cli({QStringLiteral("transmit")}); // no password on standard input
    EXPECT_EQ(r.codigo, 3);
    EXPECT_TRUE(r.err.contains(QStringLiteral("O VTX não está instalado"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("KELPA_VTX_PATH")) && r.err.contains(QStringLiteral("VTX.conf")))
        << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("SENHA"))) << r.err.toStdString();
}

// --- backup and restore ----------------------------------------------------------

TEST_F(CliAutomacao, TwoDatabasesBackedUpIntoOneFolderKeepTheirBackups)
{
    const QString outra = dir.filePath(QStringLiteral("outra/"));
    // A second, empty database, created without --demo.
    ASSERT_EQ(executarCli({QStringLiteral("--home"), home, QStringLiteral("--dir"), outra, QStringLiteral("init")}).codigo, 0);
    QStringList gerados;
    // Backups alternate base, outra, base, outra into one folder. Each answer names its database,
    // and four files with four distinct names show that neither a second backup of the same base
    // nor the other base overwrote an earlier one.
    for (const QString &banco : {base, outra, base, outra}) {
        const SaidaCli r = executarCli({QStringLiteral("--home"), home, QStringLiteral("--dir"), banco, QStringLiteral("backup"), QStringLiteral("--target"), destino, QStringLiteral("--format"), QStringLiteral("json")});
        ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
        const QJsonObject resposta = QJsonDocument::fromJson(r.out.toUtf8()).object();
        EXPECT_EQ(resposta.value(QStringLiteral("database")).toString(), banco + QStringLiteral("Kelpa.db"));
        gerados << resposta.value(QStringLiteral("file")).toString();
    }
    EXPECT_EQ(arquivosEm(destino).size(), 4) << arquivosEm(destino).join(u' ').toStdString();
    EXPECT_EQ(QSet<QString>(gerados.cbegin(), gerados.cend()).size(), 4);

    // The empty database's backup does not replace the demo's unasked.
    const QString demo = base + QStringLiteral("Kelpa.db");
    const QByteArray antes = ler(demo);
    // gerados.at(1) is the empty database's backup. Restoring it over the demo is refused (exit 2,
    // "use --force") and leaves the file byte-identical; with --force it replaces the file.
    SaidaCli r = cli({QStringLiteral("restore"), QStringLiteral("--file"), gerados.at(1)});
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("use --force"))) << r.err.toStdString();
    EXPECT_EQ(ler(demo), antes);
    r = cli({QStringLiteral("restore"), QStringLiteral("--file"), gerados.at(1), QStringLiteral("--force")});
    EXPECT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_NE(ler(demo), antes);
    // Its own backup needs no --force.
    r = cli({QStringLiteral("restore"), QStringLiteral("--file"), gerados.at(2)});
    EXPECT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_EQ(cli({QStringLiteral("info")}).out.contains(QStringLiteral("345678")), true);
}

TEST_F(CliAutomacao, RestoreRecoversOnAMachineWithoutADatabase)
{
    SaidaCli r = cli({QStringLiteral("backup"), QStringLiteral("--target"), destino});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    // destino holds only this one backup.
    const QString backup = destino + arquivosEm(destino).first();
    const QString nova = dir.filePath(QStringLiteral("maquina-nova/dados/"));
    QTemporaryDir homeNova;
    // Here --dir comes after restore, in a fresh home, and names a nested folder that does not
    // exist yet.
    r = executarCli({QStringLiteral("--home"), homeNova.path(), QStringLiteral("restore"), QStringLiteral("--dir"), nova, QStringLiteral("--file"), backup});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    // With nothing to replace, no "Base anterior" line is printed. The folder, hidden files
    // included, holds only Kelpa.db.
    EXPECT_FALSE(r.out.contains(QStringLiteral("Base anterior"))) << r.out.toStdString();
    EXPECT_EQ(QDir(nova).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("Kelpa.db")}));
    // The restored database opens in the new home and still lists the demo operator.
    r = executarCli({QStringLiteral("--home"), homeNova.path(), QStringLiteral("--dir"), nova, QStringLiteral("info")});
    EXPECT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("345678"))) << r.out.toStdString();
}
