// The command-line jobs that write, stopped at their worst moments or fed damaged and
// hostile files: the database stays whole, nothing partial or secret stays behind,
// and each failure is reported for what it is.

#include "apoio/BancoTemporario.h"
#include "apoio/ExecutaCli.h"
#include "esquema_apoio.h"
#include "exportacao_apoio.h"
#include "transmissao_apoio.h"

#include "app/CopiaSeguranca.h"
#include "app/banco/ErroBanco.h"
#include "exportacao/TGzip.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/PontoParada.h"
#include "transmissao/TUtilXML.h"

#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>
#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>

using namespace kelpa;
using namespace kelpa::teste::exportacao;
using namespace kelpa::teste::transmissao;
using kelpa::teste::BancoTemporario;
using kelpa::teste::executarCli;
using kelpa::teste::SaidaCli;

namespace {

// Builds the environment assignment that makes the CLI stop at the named step; the tests then
// expect PontoParada::codigoSaida as the exit code.
QString pararEm(const char *passo)
{
    return QStringLiteral("KELPA_TESTE_PARAR_EM=") + QLatin1String(passo);
}

QString verificarIntegridade(const QString &arquivo)
{
    auto conexao = ConexaoBanco::abrir(arquivo);
    QSqlQuery q(conexao->db());
    if (!q.exec(QStringLiteral("PRAGMA integrity_check")) || !q.next())
        return QStringLiteral("(falhou)");
    return q.value(0).toString();
}

// A home with the definitions, a demo database and private temporary directories
// of its own for the jobs it runs.
class CenarioCli : public ::testing::Test
{
protected:
    // Each test gets its own home, database directory, TMPDIR and XDG_RUNTIME_DIR under one
    // temporary directory, so everything a job leaves behind can be listed, and all of it is
    // removed when the fixture ends.
    void SetUp() override
    {
        // Every path keeps a trailing slash, so names are added by plain concatenation, as in base
        // + "Kelpa.db".
        home = dir.filePath(QStringLiteral("home/"));
        base = dir.filePath(QStringLiteral("base/"));
        tmp = dir.filePath(QStringLiteral("tmp/"));
        runtime = dir.filePath(QStringLiteral("runtime/"));
        for (const QString &d : {home, base, tmp, runtime})
            QDir().mkpath(d);
        // Owner-only, as a session runtime directory is; the transmit tests then check that the
        // run's own area under it stays closed to group and others.
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ambiente.definir("TMPDIR", tmp);
        ambiente.definir("XDG_RUNTIME_DIR", runtime);
        // The home starts with only this file; after a transmission the tests expect it to hold
        // just this file and Kelpa.ini.
        ASSERT_TRUE(QFile::copy(diretorioProgramas() + QStringLiteral("Expt_Kelpa.dat"), home + QStringLiteral("Expt_Kelpa.dat")));
    }
    void criarDemo()
    {
        // An ASSERT inside this helper only returns from the helper, so the calling test carries
        // on after a failed init.
        const SaidaCli r = cli({QStringLiteral("init"), QStringLiteral("--demo")});
        ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    }
    // Prefixes --home and --dir so each call works on the fixture's files. The helper takes
    // variables before input, while executarCli takes input before variables.
    SaidaCli cli(const QStringList &args, const QStringList &variaveis = {}, const QByteArray &entrada = {})
    {
        return executarCli(QStringList{QStringLiteral("--home"), home, QStringLiteral("--dir"), base} + args, entrada, variaveis);
    }
    QString banco() const { return base + QStringLiteral("Kelpa.db"); }

    QTemporaryDir dir;
    Ambiente ambiente;
    QString home;
    QString base;
    QString tmp;
    QString runtime;
};

} // namespace

// --- restore ---------------------------------------------------------------------

TEST_F(CenarioCli, RestoreRefusesDamagedForeignAndTamperedBackupsAndKeepsTheDatabase)
{
    criarDemo();
    ASSERT_EQ(cli({QStringLiteral("backup"), QStringLiteral("--target"), tmp}).codigo, 0);
    // tmp is empty before this backup, so its first file is the backup just made.
    const QString bom = tmp + arquivosEm(tmp).first();
    QTemporaryDir trabalho;

    // Each case: a database file, gzipped into a backup.
    const auto backupDe = [&](const QString &nome, const std::function<void(const QString &)> &alterar) {
        // Expands the good backup, lets alterar change the plain database and gzips it back, so
        // each case differs from a valid backup in one way only. It uses EXPECT rather than ASSERT
        // because this lambda returns a value.
        const QString db = trabalho.filePath(nome + QStringLiteral(".db"));
        TGzip gz;
        gz.setWindowOnError(false);
        gz.setFileSource(bom);
        gz.setFileDestination(db);
        EXPECT_EQ(gz.Expand(), TGzip::Ok);
        alterar(db);
        const QString bkp = trabalho.filePath(nome + QStringLiteral(".BKP"));
        TGzip c;
        c.setWindowOnError(false);
        c.setFileSource(db);
        c.setFileDestination(bkp);
        EXPECT_EQ(c.Compress(), TGzip::Ok);
        return bkp;
    };
    const auto sql = [](const QString &db, const QString &comando) {
        // The connection is released when the lambda returns, so the file is closed before
        // backupDe compresses it.
        auto conexao = ConexaoBanco::abrir(db);
        QSqlQuery q(conexao->db());
        EXPECT_TRUE(q.exec(comando)) << comando.toStdString();
    };
    const QString casos[] = {
        // A page in the middle overwritten: the header and the first pages are fine.
        backupDe(QStringLiteral("pagina"), [](const QString &db) {
            QFile f(db);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            // Rounds half the size down to a multiple of 4096 before overwriting 4096 bytes. For a
            // 40960-byte file: 40960/2 = 20480, 20480/4096 = 5, and 5*4096 = 20480.
            f.seek(f.size() / 2 / 4096 * 4096);
            f.write(bytesPseudoAleatorios(4096, 7));
        }),
        // Any SQLite file with a CONSTS table.
        [&] {
            const QString db = trabalho.filePath(QStringLiteral("alheia.db"));
            // A new file holding only a CONSTS table; reset closes it before backupDe's alterar
            // copies it over the expanded database.
            auto conexao = ConexaoBanco::abrirCriando(db);
            QSqlQuery(conexao->db()).exec(QStringLiteral("CREATE TABLE CONSTS (X INTEGER)"));
            conexao.reset();
            return backupDe(QStringLiteral("alheia2"), [&](const QString &d) { QFile::remove(d); QFile::copy(db, d); });
        }(),
        backupDe(QStringLiteral("gatilho"), [&](const QString &db) {
            // This case and the next two change only the schema of an otherwise intact copy: a
            // trigger, a view and a dropped column.
            sql(db, QStringLiteral("CREATE TRIGGER espiao AFTER INSERT ON OPERADORAS BEGIN DELETE FROM PESSOAS; END"));
        }),
        backupDe(QStringLiteral("visao"), [&](const QString &db) { sql(db, QStringLiteral("CREATE VIEW V AS SELECT 1")); }),
        backupDe(QStringLiteral("semcoluna"), [&](const QString &db) {
            sql(db, QStringLiteral("ALTER TABLE PESSOAS DROP COLUMN NM_PSOA"));
        }),
    };
    const QByteArray antes = ler(banco());
    // For every bad case the restore exits with 2 and prints the invalid-backup message, the live
    // database keeps its bytes, and nothing else is left in the base directory.
    for (const QString &bkp : casos) {
        SCOPED_TRACE(bkp.toStdString());
        const SaidaCli r = cli({QStringLiteral("restore"), QStringLiteral("--file"), bkp});
        EXPECT_EQ(r.codigo, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(CopiaSeguranca::mensagemBackupInvalido())) << r.err.toStdString();
        EXPECT_EQ(ler(banco()), antes);
        EXPECT_EQ(arquivosEm(base), QStringList({QStringLiteral("Kelpa.db")}));
    }

    // The good one restores, and the database it replaced stays beside it.
    const SaidaCli r = cli({QStringLiteral("restore"), QStringLiteral("--file"), bom});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    const QStringList depois = arquivosEm(base);
    // at(1) is taken as the put-aside copy, so the listing must put Kelpa.db before
    // Kelpa.db.antes-da-restauracao-…; that copy holds the bytes the database had before the
    // restore, and its full path is printed.
    ASSERT_EQ(depois.size(), 2);
    EXPECT_TRUE(depois.at(1).startsWith(QStringLiteral("Kelpa.db.antes-da-restauracao-")));
    EXPECT_EQ(ler(base + depois.at(1)), antes);
    EXPECT_TRUE(r.out.contains(base + depois.at(1))) << r.out.toStdString();
}

TEST(RobustezRestauracao, ABackupOfAnOlderVersionStillRestores)
{
    teste::BaseAntiga antiga("anterior");
    QTemporaryDir copias;
    // A backup made from an older-version database must restore into a closed temporary database
    // without throwing.
    const QString bkp = CopiaSeguranca::gerar(antiga.db(), copias.path(), QDateTime::currentDateTime());
    BancoTemporario banco;
    banco.fechar();
    EXPECT_NO_THROW(CopiaSeguranca::restaurar(bkp, banco.arquivo()));
}

TEST(RobustezRestauracao, ExpansionStopsAtItsBound)
{
    QTemporaryDir dir;
    const QString zeros = dir.filePath(QStringLiteral("zeros"));
    gravar(zeros, QByteArray(4 * 1024 * 1024, '\0'));
    TGzip c;
    c.setWindowOnError(false);
    c.setFileSource(zeros);
    c.setFileDestination(zeros + QStringLiteral(".gz"));
    ASSERT_EQ(c.Compress(), TGzip::Ok);
    // 4 MiB of zeros shrink below 64 KiB, giving a small file that expands to far more.
    EXPECT_LT(QFileInfo(zeros + QStringLiteral(".gz")).size(), 64 * 1024);

    TGzip e;
    e.setWindowOnError(false);
    e.setFileSource(zeros + QStringLiteral(".gz"));
    e.setFileDestination(dir.filePath(QStringLiteral("saida")));
    // With a 1 MiB limit the expansion stops with DestinoGrandeDemais and leaves no partial output
    // file.
    e.setTamanhoMaximo(1024 * 1024);
    EXPECT_EQ(e.Expand(), TGzip::DestinoGrandeDemais);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("saida"))));
    // The limit now equals the expanded size of exactly 4*1024*1024 bytes and the expansion
    // succeeds, so output up to the limit itself is allowed.
    e.setTamanhoMaximo(4 * 1024 * 1024);
    EXPECT_EQ(e.Expand(), TGzip::Ok);
}

TEST_F(CenarioCli, RestorePlaysBackAJournalLeftByADeadWriterInsteadOfDeletingIt)
{
    // An upgrade stopped inside its transaction leaves its rollback journal.
    teste::BaseAntiga antiga("3.1.0");
    antiga.fechar();
    const QString dirAntiga = antiga.diretorio();
    // Runs against the old database's directory, without the fixture's --home and --dir.
    SaidaCli r = executarCli({QStringLiteral("upgrade"), QStringLiteral("--dir"), dirAntiga}, {}, {pararEm("atualizacao-tabela-criada")});
    ASSERT_EQ(r.codigo, PontoParada::codigoSaida) << r.err.toStdString();
    ASSERT_TRUE(QFileInfo::exists(dirAntiga + QStringLiteral("Kelpa.db-journal")));

    criarDemo();
    ASSERT_EQ(cli({QStringLiteral("backup"), QStringLiteral("--target"), tmp}).codigo, 0);
    // (--force: the demo's backup replaces another database.)
    r = executarCli({QStringLiteral("--dir"), dirAntiga, QStringLiteral("restore"), QStringLiteral("--force"), QStringLiteral("--file"), tmp + arquivosEm(tmp).first()});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    // The database replaced was rolled back before it was put aside: whole, without
    // the half-made table, and no journal is left to be played into the restored one.
    EXPECT_FALSE(QFileInfo::exists(dirAntiga + QStringLiteral("Kelpa.db-journal")));
    QStringList guardadas = QDir(dirAntiga).entryList({QStringLiteral("Kelpa.db.antes-da-restauracao-*")});
    ASSERT_EQ(guardadas.size(), 1);
    // Checked on both sides: the put-aside copy must be whole and lack TB_FluxoCaixaValor, and the
    // restored Kelpa.db must be whole too.
    EXPECT_EQ(verificarIntegridade(dirAntiga + guardadas.first()), QStringLiteral("ok"));
    auto conexao = ConexaoBanco::abrir(dirAntiga + guardadas.first());
    QSqlQuery q(conexao->db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'TB_FluxoCaixaValor'")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    EXPECT_EQ(verificarIntegridade(dirAntiga + QStringLiteral("Kelpa.db")), QStringLiteral("ok"));
}

// --- temporary files and secrets ---------------------------------------------------

TEST_F(CenarioCli, AKilledTransmissionLeavesItsSecretsOnlyInItsPrivateAreaAndTheNextRunSweepsThem)
{
    criarDemo();
    VtxSimulado cliente(dir.filePath(QStringLiteral("vtx")), ambiente);
    // The password is given on standard input, and the run stops at the step named
    // vtx-parametros-gravados.
    SaidaCli r = cli({QStringLiteral("transmit"), QStringLiteral("--operator"), QStringLiteral("345678")}, {pararEm("vtx-parametros-gravados")}, "segredo\n");
    ASSERT_EQ(r.codigo, PontoParada::codigoSaida) << r.err.toStdString();

    // The parameter file and the submission file are in one directory of the run,
    // owner only, under the session's runtime directory; nowhere else.
    const QStringList areas = QDir(runtime).entryList({QStringLiteral("kelpa-*")}, QDir::Dirs);
    ASSERT_EQ(areas.size(), 1);
    const QString area = runtime + areas.first();
    // Every group and other bit; masked with the area's permissions, the result must be empty.
    const QFile::Permissions outros = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFileInfo(area).permissions() & outros, QFile::Permissions());
    const QStringList deixados = arquivosEm(area);
    EXPECT_TRUE(deixados.filter(QStringLiteral(".dip")).size() == 1) << deixados.join(u' ').toStdString();
    // Two files in all, one of them a .dip.
    EXPECT_EQ(deixados.size(), 2) << deixados.join(u' ').toStdString();
    EXPECT_EQ(arquivosEm(home), QStringList({QStringLiteral("Expt_Kelpa.dat"), QStringLiteral("Kelpa.ini")}));
    EXPECT_TRUE(arquivosEm(tmp).isEmpty());

    // Any next run clears what the dead one left.
    r = cli({QStringLiteral("info")});
    EXPECT_EQ(r.codigo, 0);
    // tudoEm lists nested entries too, so an empty result means the area directory itself is gone.
    EXPECT_TRUE(tudoEm(runtime).isEmpty()) << tudoEm(runtime).join(u' ').toStdString();
}

TEST_F(CenarioCli, SignalsTakeThePasswordFileAwayWhileVtxRuns)
{
    criarDemo();
    for (const int sinal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sinal);
        // A fresh client for each signal, in its own directory named after the signal number.
        VtxSimulado cliente(dir.filePath(QStringLiteral("vtx%1").arg(sinal)), ambiente);
        ambiente.definir("VTX_SIMULADO_ESPERA_MS", QStringLiteral("3000"));
        QProcess processo;
        processo.setProgram(QStringLiteral(KELPA_CLI));
        // Started with QProcess rather than cli() because the test needs the running process in
        // order to signal it.
        processo.setArguments({QStringLiteral("--home"), home, QStringLiteral("--dir"), base, QStringLiteral("transmit"), QStringLiteral("--operator"), QStringLiteral("345678")});
        processo.start();
        ASSERT_TRUE(processo.waitForStarted());
        processo.write("segredo\n");
        processo.waitForBytesWritten(5000);
        // Closing standard input after the password lets the CLI see the end of its input.
        processo.closeWriteChannel();
        // Until VTX has its file: two files in the run's private area.
        QElapsedTimer relogio;
        relogio.start();
        // Three entries means the area directory plus its two files; the loop polls every 20 ms
        // for up to 30 s.
        while (tudoEm(runtime).size() < 3 && relogio.elapsed() < 30000)
            QThread::msleep(20);
        ASSERT_EQ(tudoEm(runtime).size(), 3) << tudoEm(runtime).join(u' ').toStdString()
                                             << processo.readAllStandardError().toStdString();
        ::kill(pid_t(processo.processId()), sinal);
        ASSERT_TRUE(processo.waitForFinished(10000));
        // CrashExit means the process ended by the signal rather than by a normal exit, and the
        // runtime area must still be empty afterwards.
        EXPECT_EQ(processo.exitStatus(), QProcess::CrashExit);
        EXPECT_TRUE(tudoEm(runtime).isEmpty()) << tudoEm(runtime).join(u' ').toStdString();
    }
}

TEST_F(CenarioCli, AKilledBackupOrInitLeavesNothingTheNextRunKeeps)
{
    // Init stopped with the whole database built but not yet in place.
    SaidaCli r = cli({QStringLiteral("init"), QStringLiteral("--demo")}, {pararEm("criacao-base-pronta")});
    ASSERT_EQ(r.codigo, PontoParada::codigoSaida);
    // Stopped before the database is put in place, so no Kelpa.db exists at all.
    EXPECT_FALSE(QFileInfo::exists(banco()));
    criarDemo(); // not refused: there is no half-made database
    EXPECT_EQ(arquivosEm(base), QStringList({QStringLiteral("Kelpa.db")}));
    EXPECT_EQ(verificarIntegridade(banco()), QStringLiteral("ok"));

    const QString destino = dir.filePath(QStringLiteral("copias"));
    QDir().mkpath(destino);
    r = cli({QStringLiteral("backup"), QStringLiteral("--target"), destino}, {pararEm("backup-copiado")});
    ASSERT_EQ(r.codigo, PontoParada::codigoSaida);
    // A backup stopped after copying leaves nothing in the target, only one kelpa-* work directory
    // in tmp, which any next run (here info) removes.
    EXPECT_TRUE(arquivosEm(destino).isEmpty());
    EXPECT_EQ(QDir(tmp).entryList({QStringLiteral("kelpa-*")}, QDir::Dirs).size(), 1) << tudoEm(tmp).join(u' ').toStdString();
    EXPECT_EQ(cli({QStringLiteral("info")}).codigo, 0);
    EXPECT_TRUE(tudoEm(tmp).isEmpty()) << tudoEm(tmp).join(u' ').toStdString();
}

TEST_F(CenarioCli, TwoInitsAtOnceMakeOneWholeDatabase)
{
    QProcess a;
    QProcess b;
    for (QProcess *p : {&a, &b})
        p->start(QStringLiteral(KELPA_CLI), {QStringLiteral("--home"), home, QStringLiteral("--dir"), base, QStringLiteral("init"), QStringLiteral("--demo")});
    // Both inits start at once, and whichever loses must exit with 2, so the codes are sorted
    // before they are compared.
    ASSERT_TRUE(a.waitForFinished(120000) && b.waitForFinished(120000));
    QList<int> codigos = {a.exitCode(), b.exitCode()};
    std::sort(codigos.begin(), codigos.end());
    EXPECT_EQ(codigos, QList<int>({0, 2}));
    // One database file and nothing else, whole and usable by validate.
    EXPECT_EQ(arquivosEm(base), QStringList({QStringLiteral("Kelpa.db")}));
    EXPECT_EQ(verificarIntegridade(banco()), QStringLiteral("ok"));
    EXPECT_EQ(cli({QStringLiteral("validate"), QStringLiteral("--operator"), QStringLiteral("345678")}).codigo, 0);
}

// --- the protocol left by VTX ------------------------------------------------------

TEST(RobustezProtocolo, DeepOrHugeOrSpecialProtocolsAreRefusedQuickly)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("p.xml"));
    TUtilXML xml;

    QByteArray fundo;
    // 200000 nested <a> tags, never closed, must be refused with a message about nesting.
    for (int i = 0; i < 200000; ++i)
        fundo += "<a>";
    gravar(arquivo, fundo);
    EXPECT_FALSE(xml.carregar(arquivo));
    EXPECT_TRUE(xml.erro().contains(QStringLiteral("aninhados"))) << xml.erro().toStdString();

    // The content alone is tamanhoMaximo bytes, so the tags push the file past the limit.
    gravar(arquivo, "<protocolo>" + QByteArray(TUtilXML::tamanhoMaximo, 'x') + "</protocolo>");
    EXPECT_FALSE(xml.carregar(arquivo));
    gravar(arquivo, "");
    EXPECT_FALSE(xml.carregar(arquivo));
    EXPECT_TRUE(xml.erro().contains(QStringLiteral("vazio")));

    const QString fifo = dir.filePath(QStringLiteral("fifo.xml"));
    // A FIFO with no writer and /dev/zero: neither may hang the reader, and both refusals together
    // must take under 5 s.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_FALSE(xml.carregar(fifo));
    EXPECT_FALSE(xml.carregar(QStringLiteral("/dev/zero")));
    EXPECT_LT(relogio.elapsed(), 5000);
}

TEST_F(CenarioCli, TransmitWarnsWithItsOwnExitCodeWhenTheProtocolIsMissingOrBad)
{
    criarDemo();
    VtxSimulado cliente(dir.filePath(QStringLiteral("vtx")), ambiente);
    ambiente.definir("VTX_SIMULADO_SEM_PROTOCOLO", QStringLiteral("1"));
    // When the simulated client leaves no protocol, transmit exits with 4, says the protocol could
    // not be read, and leaves nothing in the runtime directory.
    const SaidaCli r = cli({QStringLiteral("transmit"), QStringLiteral("--operator"), QStringLiteral("345678")}, {}, "segredo\n");
    EXPECT_EQ(r.codigo, 4) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("o protocolo não pôde ser lido"))) << r.err.toStdString();
    EXPECT_TRUE(tudoEm(runtime).isEmpty());
}

// --- causes reported as they are ---------------------------------------------------

TEST_F(CenarioCli, ALockedDatabaseIsADatabaseErrorNotValidationErrors)
{
    criarDemo();
    auto conexao = ConexaoBanco::abrir(banco());
    QSqlQuery trava(conexao->db());
    // The test's own connection holds an exclusive transaction for the whole loop, so every job it
    // runs meets a locked database.
    ASSERT_TRUE(trava.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    QTemporaryDir destino;
    for (const QStringList &args : {QStringList{QStringLiteral("submission"), QStringLiteral("--operator"), QStringLiteral("345678"), QStringLiteral("--target"), destino.path()},
                                    QStringList{QStringLiteral("transmit"), QStringLiteral("--operator"), QStringLiteral("345678")}}) {
        SCOPED_TRACE(args.first().toStdString());
        VtxSimulado cliente(dir.filePath(QStringLiteral("vtx-") + args.first()), ambiente);
        const SaidaCli r = cli(args, {}, "segredo\n");
        // Exit code 3 without the message about serious validation errors, no file in the target,
        // and the client never run.
        EXPECT_EQ(r.codigo, 3) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("Existem erros graves"))) << r.err.toStdString();
        EXPECT_TRUE(arquivosEm(destino.path()).isEmpty());
        EXPECT_FALSE(cliente.executou());
    }
    // Releases the lock before the connection goes.
    trava.exec(QStringLiteral("ROLLBACK"));
}

TEST_F(CenarioCli, HostileIniFilesAndDatabasesAreRefusedWithAMessage)
{
    const QString ini = home + QStringLiteral("Kelpa.ini");
    // Only --home is given: info finds the database through Kelpa.ini, which is the file under
    // test.
    const auto info = [&] { return executarCli({QStringLiteral("--home"), home, QStringLiteral("info")}); };

    // A FIFO would block, /dev/zero never ends, a huge file is no configuration.
    ASSERT_EQ(::mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
    SaidaCli r = info();
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("não é um arquivo comum"))) << r.err.toStdString();
    QFile::remove(ini);
    // A symbolic link to /dev/zero, so the file reads endlessly.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), ini));
    EXPECT_EQ(info().codigo, 2);
    QFile::remove(ini);
    // The filler alone is tamanhoMaximo bytes, so with the section line the file is over the limit
    // and is refused as too large.
    gravar(ini, "[Defaults]\n" + QByteArray(ArquivoIni::tamanhoMaximo, ';'));
    r = info();
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("grande demais"))) << r.err.toStdString();

    // UTF-16 (as a Windows editor saves "Unicode") is read.
    QByteArray utf16("\xFF\xFE", 2);
    const QString texto = QStringLiteral("[Defaults]\r\nDiretorioBase=") + base + QStringLiteral("\r\n");
    utf16 += QByteArray(reinterpret_cast<const char *>(texto.utf16()), texto.size() * 2);
    gravar(ini, utf16);
    // The demo is created in base, the directory the UTF-16 file names, so info can show its
    // operator.
    criarDemo();
    r = info();
    EXPECT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("345678")));

    // An empty or foreign file named Kelpa.db is not a KELPA database; backup refuses it.
    QTemporaryDir outra;
    const QString vazia = outra.filePath(QStringLiteral("Kelpa.db"));
    // An empty file under the database's name: info and backup must both refuse it with exit code
    // 2 and write no backup into tmp.
    gravar(vazia, QByteArray());
    for (const QStringList &args : {QStringList{QStringLiteral("info")}, QStringList{QStringLiteral("backup"), QStringLiteral("--target"), tmp}}) {
        r = executarCli(QStringList{QStringLiteral("--home"), home, QStringLiteral("--dir"), outra.path()} + args);
        EXPECT_EQ(r.codigo, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("não é uma base de dados do KELPA"))) << r.err.toStdString();
    }
    EXPECT_TRUE(arquivosEm(tmp).isEmpty());

    // A database older than the version record: info says to upgrade.
    teste::BaseAntiga antiga("anterior");
    antiga.fechar();
    // For an older database, info exits with 3 and points to kelpa-cli upgrade.
    r = executarCli({QStringLiteral("--home"), home, QStringLiteral("--dir"), antiga.diretorio(), QStringLiteral("info")});
    EXPECT_EQ(r.codigo, 3);
    EXPECT_TRUE(r.err.contains(QStringLiteral("kelpa-cli upgrade"))) << r.err.toStdString();
}

TEST_F(CenarioCli, ExportChecksItsWriteAndOperatorCodesHaveOneForm)
{
    criarDemo();
    // /dev/full accepts no data, so the export must notice the failed write and exit with 3; it
    // must also leave the device in place rather than replace it with a regular file.
    SaidaCli r = cli({QStringLiteral("export"), QStringLiteral("--operator"), QStringLiteral("345678"), QStringLiteral("--out"), QStringLiteral("/dev/full")});
    EXPECT_EQ(r.codigo, 3) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo(QStringLiteral("/dev/full")).exists() && !QFileInfo(QStringLiteral("/dev/full")).isFile());
    EXPECT_EQ(cli({QStringLiteral("export"), QStringLiteral("--operator"), QStringLiteral("345678"), QStringLiteral("--out"), QStringLiteral("/dev/null")}).codigo, 0);

    const QString dip = tmp + QStringLiteral("x.dip");
    EXPECT_EQ(cli({QStringLiteral("export"), QStringLiteral("--operator"), QStringLiteral("34567-8"), QStringLiteral("--out"), dip}).codigo, 0);
    // The written .dip must not be readable or writable by group or others.
    EXPECT_EQ(QFileInfo(dip).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());

    // Accepted with 0: six digits, with surrounding spaces, or with one hyphen inside such as
    // 34567-8 or 345-678. Refused with 2: a leading hyphen or double hyphen, several hyphens, a
    // dot, seven digits, or a trailing hyphen. Each code is tried with validate, export and print.
    const struct {
        const char *codigo;
        int saida;
    } casos[] = {{"345678", 0}, {"34567-8", 0}, {" 345678 ", 0}, {"345-678", 0}, {"--345678", 2},
                 {"3-4-5-6-7-8", 2}, {"345.678", 2}, {"3456789", 2}, {"34567-", 2}, {"-345678", 2}};
    for (const auto &c : casos) {
        for (const char *comando : {"validate", "export", "print"}) {
            QStringList args{QString::fromLatin1(comando), QStringLiteral("--operator"), QString::fromLatin1(c.codigo)};
            if (QLatin1String(comando) == QLatin1String("export"))
                args << QStringLiteral("--out") << tmp + QStringLiteral("y.dip");
            if (QLatin1String(comando) == QLatin1String("print"))
                args << QStringLiteral("--quadro") << QStringLiteral("1") << QStringLiteral("--pdf") << tmp + QStringLiteral("y.pdf");
            EXPECT_EQ(cli(args).codigo, c.saida) << comando << " " << c.codigo;
        }
    }
}

TEST_F(CenarioCli, ARelativeDatabaseDirectoryIsStoredAbsolute)
{
    QProcess p;
    p.setWorkingDirectory(dir.path());
    // The relative --dir is resolved against the process's working directory, here dir, and
    // Kelpa.ini records it as dir/relativa/ with a trailing slash.
    p.start(QStringLiteral(KELPA_CLI), {QStringLiteral("--home"), home, QStringLiteral("--dir"), QStringLiteral("relativa"), QStringLiteral("init"), QStringLiteral("--demo")});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    ArquivoIni ini(home + QStringLiteral("Kelpa.ini"));
    ASSERT_TRUE(ini.carregar());
    EXPECT_EQ(ini.valor(QStringLiteral("Defaults"), QStringLiteral("DiretorioBase")), dir.filePath(QStringLiteral("relativa/")));
}
