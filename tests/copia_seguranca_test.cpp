// Backup and restore of the whole database: the file name, a backup the system's gzip
// opens and that restores what was saved, restores refused without touching the
// database, the dialog in both modes from the main window, and kelpa-cli.

#include "apoio/BancoTemporario.h"
#include "apoio/Capturas.h"
#include "apoio/ExecutaCli.h"
#include "apoio/Modal.h"
#include "exportacao_apoio.h"

#include "app/BaseDemonstracao.h"
#include "app/Configuracao.h"
#include "app/CopiaSeguranca.h"
#include "app/DtConexao.h"
#include "app/EstadoTrabalho.h"
#include "app/banco/CopiaEntreBancos.h"
#include "app/banco/ErroBanco.h"
#include "app/ui/MensagemDlg.h"
#include "app/ui/TfrmBackupRestore.h"
#include "app/ui/TfrmPrincipal.h"
#include "exportacao/TGzip.h"
#include "plataforma/CaminhosPrograma.h"

#include <QDir>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

using namespace kelpa;
using namespace kelpa::teste::exportacao;
using kelpa::teste::BancoTemporario;
using kelpa::teste::capturar;
using kelpa::teste::quandoAbrirModal;

namespace {

// A fixed moment, so the names that backups take from it can be predicted.
const QDateTime momento(QDate(2007, 3, 15), QTime(14, 25, 30));

// SHA-256 of a file's bytes. Tests use it to prove that a database file is unchanged byte for
// byte.
QByteArray resumo(const QString &arquivo)
{
    return QCryptographicHash::hash(ler(arquivo), QCryptographicHash::Sha256);
}

// gzip of `conteudo`, written by our own compressor.
void gravarGz(const QString &destino, const QByteArray &conteudo, const QString &nomeOrigem)
{
    // TGzip compresses from a file, so the contents are first written under `nomeOrigem` in a
    // directory that is removed on return.
    QTemporaryDir dir;
    const QString origem = dir.filePath(nomeOrigem);
    gravar(origem, conteudo);
    TGzip gz;
    gz.setWindowOnError(false);
    gz.setFileSource(origem);
    gz.setFileDestination(destino);
    // An ASSERT in a void helper returns only from the helper. The calling test goes on with
    // whatever file was or was not written.
    ASSERT_EQ(gz.Compress(), TGzip::Ok) << gz.MsgErro().toStdString();
}

// The row count of OPERADORAS. Tests use it to tell which state of the database a restore brought
// back.
int operadoras(const BancoTemporario &banco)
{
    return banco.escalar(QStringLiteral("SELECT COUNT(*) FROM OPERADORAS")).toInt();
}

} // namespace

TEST(CopiaSeguranca, BackupAndRestoreBringBackWhatWasSaved)
{
    // The name is "Kelpa", then the moment's digits from the year down to the second, then ".BKP".
    EXPECT_EQ(CopiaSeguranca::nomeArquivo(momento), QStringLiteral("Kelpa20070315142530.BKP"));

    BancoTemporario banco;
    BaseDemonstracao::criar(banco.db());
    QTemporaryDir destino;
    const QString arquivo = CopiaSeguranca::gerar(banco.db(), destino.path(), momento);
    EXPECT_EQ(arquivo, destino.filePath(QStringLiteral("Kelpa20070315142530.BKP")));

    // The system's gzip opens it into a database named as ours.
    QProcess gzip;
    // -d decompresses and -c writes to stdout. The output must start with the SQLite file header,
    // and the wait is capped at 30000 ms.
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-dcN"), arquivo});
    ASSERT_TRUE(gzip.waitForFinished(30000));
    EXPECT_EQ(gzip.exitCode(), 0);
    EXPECT_TRUE(gzip.readAllStandardOutput().startsWith("SQLite format 3"));
    const QByteArray gz = ler(arquivo);
    // In gzip, the optional original file name follows the fixed 10-byte header and ends with a
    // zero byte. Nine bytes from offset 10 are therefore "Kelpa.db" and its terminator.
    EXPECT_EQ(gz.mid(10, 9), QByteArray("Kelpa.db\0", 9));

    // Same second: the second backup takes the next free name and the first stays whole.
    const QByteArray primeira = ler(arquivo);
    // A row is added between the two backups, so the second backup differs from the first. Its
    // count, `comSegunda`, later shows which backup was restored.
    banco.sql(QStringLiteral("INSERT INTO OPERADORAS (CD_OPER) VALUES ('111111')"));
    const int comSegunda = operadoras(banco);
    const QString segunda = CopiaSeguranca::gerar(banco.db(), destino.path(), momento);
    // The same moment gives the same name, so the second backup gets "-2" before the extension.
    // The first file's bytes are unchanged, which shows it was not overwritten.
    EXPECT_EQ(segunda, destino.filePath(QStringLiteral("Kelpa20070315142530-2.BKP")));
    EXPECT_EQ(arquivosEm(destino.path()), QStringList({QStringLiteral("Kelpa20070315142530-2.BKP"), QStringLiteral("Kelpa20070315142530.BKP")}));
    EXPECT_EQ(ler(arquivo), primeira);

    KELPA_SO_ARQUIVO("a base substituída fica guardada ao lado, como arquivo");
    banco.sql(QStringLiteral("DELETE FROM OPERADORAS"));
    banco.fechar();
    const QByteArray substituida = resumo(banco.arquivo());
    // The file is closed and hashed before the restore. restaurar returns the path where the
    // replaced database was kept.
    const QString anterior = CopiaSeguranca::restaurar(segunda, banco.arquivo());
    banco.reabrir();
    EXPECT_EQ(operadoras(banco), comSegunda);
    // Nothing of the expansion left behind; the database replaced kept beside, as it was.
    const QString nomeAnterior = QFileInfo(anterior).fileName();
    EXPECT_TRUE(nomeAnterior.startsWith(QStringLiteral("Kelpa.db.antes-da-restauracao-"))) << nomeAnterior.toStdString();
    // The directory holds only the restored database and the kept one, so nothing from expanding
    // the backup is left there.
    EXPECT_EQ(QDir(banco.diretorio()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({QStringLiteral("Kelpa.db"), nomeAnterior}));
    EXPECT_EQ(resumo(anterior), substituida);
}

TEST(CopiaSeguranca, ABadBackupLeavesTheDatabaseAsItWas)
{
    KELPA_SO_ARQUIVO("o arquivo da base fica igual byte a byte e nada fica ao lado dele");
    BancoTemporario banco;
    QTemporaryDir dir;
    // A real SQLite database without the CONSTS table. It is the source of a gzip that is well
    // formed but does not hold a full KELPA database.
    BancoTemporario semConsts;
    semConsts.sql(QStringLiteral("DROP TABLE CONSTS"));
    semConsts.fechar();
    const QString valido = CopiaSeguranca::gerar(banco.db(), dir.path(), momento);
    banco.fechar();
    const QByteArray antes = resumo(banco.arquivo());

    const QString truncado = dir.filePath(QStringLiteral("truncado.BKP"));
    // The first half of a valid backup.
    gravar(truncado, ler(valido).left(ler(valido).size() / 2));
    const QString naoGzip = dir.filePath(QStringLiteral("naoGzip.BKP"));
    // Random bytes, so the file is not gzip at all.
    gravar(naoGzip, bytesPseudoAleatorios(4096));
    const QString texto = dir.filePath(QStringLiteral("texto.BKP"));
    // A well-formed gzip whose content is text, not a database.
    gravarGz(texto, "isto não é uma base de dados\n", QStringLiteral("Kelpa.db"));
    const QString outraBase = dir.filePath(QStringLiteral("outra.BKP"));
    gravarGz(outraBase, ler(semConsts.arquivo()), QStringLiteral("Kelpa.db"));

    // Six inputs: a missing file, an empty path, the truncated backup, non-gzip bytes, gzipped
    // text and the incomplete database. Each must raise ErroEntrada with the one message, keep the
    // file's hash, and leave nothing beside it. ADD_FAILURE is used so the loop goes on, where
    // FAIL would end the test.
    for (const QString &arquivo : {dir.filePath(QStringLiteral("ausente.BKP")), QString(), truncado, naoGzip, texto, outraBase}) {
        try {
            CopiaSeguranca::restaurar(arquivo, banco.arquivo());
            ADD_FAILURE() << "restored " << arquivo.toStdString();
        } catch (const ErroEntrada &e) {
            EXPECT_EQ(e.mensagem(), CopiaSeguranca::mensagemBackupInvalido()) << arquivo.toStdString();
        }
        EXPECT_EQ(resumo(banco.arquivo()), antes) << arquivo.toStdString();
        EXPECT_EQ(QDir(banco.diretorio()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList({QStringLiteral("Kelpa.db")}));
    }
}

// Whichever the store (a file, or a server named by its address), a backup refused
// leaves what it holds as it was, and a good one then replaces it.
TEST(CopiaSeguranca, ABadBackupLeavesTheStoreAsItWasWhicheverItIs)
{
    BancoTemporario banco;
    BaseDemonstracao::criar(banco.db());
    QTemporaryDir dir;
    const QString valido = CopiaSeguranca::gerar(banco.db(), dir.path(), momento);
    // `noBackup` is the count inside the backup. Row 111111 is added after it, so the row's
    // presence shows whether a restore took place.
    const int noBackup = operadoras(banco);
    banco.sql(QStringLiteral("INSERT INTO OPERADORAS (CD_OPER) VALUES ('111111')"));
    // The comparison is by summaries, not by file hash, so it works whichever store `banco` is.
    const QList<ResumoTabela> antes = CopiaEntreBancos::resumirTudo(banco.db());
    banco.fechar();
    const QString truncado = dir.filePath(QStringLiteral("truncado.BKP"));
    gravar(truncado, ler(valido).left(ler(valido).size() / 2));
    const QString naoGzip = dir.filePath(QStringLiteral("naoGzip.BKP"));
    gravar(naoGzip, bytesPseudoAleatorios(4096));

    for (const QString &arquivo : {dir.filePath(QStringLiteral("ausente.BKP")), truncado, naoGzip}) {
        SCOPED_TRACE(arquivo.toStdString());
        // Each attempt runs with the database closed. It is reopened only to compare, then closed
        // again before the next input.
        EXPECT_THROW(CopiaSeguranca::restaurar(arquivo, banco.arquivo()), ErroEntrada);
        banco.reabrir();
        EXPECT_TRUE(CopiaEntreBancos::resumirTudo(banco.db()) == antes);
        banco.fechar();
    }
    CopiaSeguranca::restaurar(valido, banco.arquivo());
    banco.reabrir();
    // After the valid restore the added row is gone and the count is back to what the backup held.
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM OPERADORAS WHERE CD_OPER = '111111'")).toInt(), 0);
    EXPECT_EQ(operadoras(banco), noBackup);
}

class DialogoBackup : public ::testing::Test
{
protected:
    // Like DialogoCopia, but nothing connects `dados` here. Each test connects it, or leaves the
    // connecting to the main window.
    void SetUp() override
    {
        CaminhosPrograma::definirHome(home.path());
        BaseDemonstracao::criar(banco.db());
        Configuracao::garantirArquivo(ini(), banco.diretorio());
        banco.apontarIni(ini());
        Configuracao::gravar(ini(), QStringLiteral("Operadora"), BaseDemonstracao::codigoOperadora());
        estado.configuracao().LeConfiguracao(ini());
    }
    void TearDown() override { CaminhosPrograma::definirHome({}); }
    QString ini() const { return home.filePath(QStringLiteral("Kelpa.ini")); }

    // "Sim" to the question, "Ok" to the rest.
    static int responder(const DesvioMensagens::Chamada &c)
    {
        return c.tipo == TipoMensagem::Confirmacao ? int(mrSim) : int(mrOk);
    }

    QTemporaryDir home;
    BancoTemporario banco;
    EstadoTrabalho estado;
    DtConexao dados{estado};
};

TEST_F(DialogoBackup, GeneratesIntoTheDirectoryShownAndNoWritesNothing)
{
    dados.Conecta();
    QTemporaryDir destino;
    // In Gerar mode the dialog writes a backup. It gets the ini path along with the state and the
    // connection.
    TfrmBackupRestore dialogo(TfrmBackupRestore::Modo::Gerar, estado, dados, ini());
    // Fixes the clock, so the name of the file written is known in advance.
    dialogo.setRelogio([] { return momento; });
    dialogo.setEscolher([&destino](const QString &) { return destino.path(); });
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Gerar Backup"));
    EXPECT_EQ(dialogo.label1()->text(), QStringLiteral("Selecione o caminho de destino do backup"));
    EXPECT_TRUE(dialogo.DESelectDrive()->isVisible());
    EXPECT_FALSE(dialogo.FilenameEdit1()->isVisible());
    // Before browsing, the field shows the directory the database is in.
    EXPECT_EQ(dialogo.DESelectDrive()->text(), banco.diretorio()); // where the database is, at first
    QTest::mouseClick(dialogo.btnProcurar(), Qt::LeftButton);
    EXPECT_EQ(dialogo.DESelectDrive()->text(), destino.path());
    capturar(&dialogo, QStringLiteral("backup-gerar"));

    {
        // Answering Não to the question writes no file and closes the dialog.
        DesvioMensagens nao([](const DesvioMensagens::Chamada &) { return int(mrNao); });
        QTest::mouseClick(dialogo.btnConfirmar(), Qt::LeftButton);
        ASSERT_EQ(nao.chamadas().size(), 1);
        EXPECT_EQ(nao.chamadas().first().texto, QStringLiteral("Deseja prosseguir com o Backup dos dados?"));
    }
    EXPECT_TRUE(arquivosEm(destino.path()).isEmpty());
    EXPECT_FALSE(dialogo.isVisible());

    // Again, typed by hand this time, and answered "Sim".
    TfrmBackupRestore outro(TfrmBackupRestore::Modo::Gerar, estado, dados, ini());
    outro.setRelogio([] { return momento; });
    outro.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&outro));
    // The field is cleared first, because it starts with the database's directory.
    outro.DESelectDrive()->clear();
    QTest::keyClicks(outro.DESelectDrive(), destino.path());
    DesvioMensagens mensagens(responder);
    QTest::mouseClick(outro.btnConfirmar(), Qt::LeftButton);
    // Two calls: the question and then the success message.
    ASSERT_EQ(mensagens.chamadas().size(), 2);
    // The success names the file written.
    EXPECT_EQ(mensagens.chamadas().at(1).texto,
              QStringLiteral("Backup concluído!\rArquivo gravado: %1")
                  .arg(QDir::toNativeSeparators(QDir(destino.path()).filePath(QStringLiteral("Kelpa20070315142530.BKP")))));
    EXPECT_EQ(mensagens.chamadas().at(1).tipo, TipoMensagem::Informacao);
    EXPECT_EQ(arquivosEm(destino.path()), QStringList({QStringLiteral("Kelpa20070315142530.BKP")}));
    // Generating the backup leaves the connection open, and the dialog ends as accepted.
    EXPECT_TRUE(dados.conectado());
    EXPECT_EQ(outro.result(), QDialog::Accepted);
}

TEST_F(DialogoBackup, ADirectoryThatIsNotThereKeepsTheDialogOpen)
{
    dados.Conecta();
    TfrmBackupRestore dialogo(TfrmBackupRestore::Modo::Gerar, estado, dados, ini());
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
    // The directory does not exist. The question is still asked first, and the refusal is the
    // second message.
    dialogo.DESelectDrive()->setText(home.filePath(QStringLiteral("nao-existe")));
    DesvioMensagens mensagens(responder);
    QTest::mouseClick(dialogo.btnConfirmar(), Qt::LeftButton);
    ASSERT_EQ(mensagens.chamadas().size(), 2);
    EXPECT_TRUE(mensagens.chamadas().at(1).texto.startsWith(QStringLiteral("O diretório de destino do backup não existe")));
    EXPECT_TRUE(dialogo.isVisible());
    // The dialog stays on its first page with the button enabled, so the user can correct the
    // path.
    EXPECT_EQ(dialogo.PgcBackupRecupera()->currentIndex(), 0);
    EXPECT_TRUE(dialogo.btnConfirmar()->isEnabled());
}

TEST_F(DialogoBackup, RestoringFromTheMainWindowReopensTheRestoredDatabase)
{
    QTemporaryDir copias;
    // The backup is taken before row 111111 is added, so `antes` is the count a restore must bring
    // back.
    const QString arquivo = CopiaSeguranca::gerar(banco.db(), copias.path(), momento);
    const int antes = operadoras(banco);
    banco.sql(QStringLiteral("INSERT INTO OPERADORAS (CD_OPER) VALUES ('111111')"));
    // The database is closed so that the main window opens it itself through iniciar.
    banco.fechar();

    TfrmPrincipal principal(estado, dados);
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    ASSERT_TRUE(principal.iniciar());

    // First a file that is not there: told so, the connection stays, the dialog too.
    DesvioMensagens mensagens(responder);
    QStringList vistos;
    // The callback gets the dialog that Recuperar1Click opens modally and drives it there. It
    // first tries a missing file, then points the picker at the real backup and confirms. Every
    // check inside runs while the dialog is open.
    quandoAbrirModal([&](QWidget *modal) {
        auto *dialogo = qobject_cast<TfrmBackupRestore *>(modal);
        ASSERT_NE(dialogo, nullptr);
        vistos << dialogo->windowTitle() << dialogo->label1()->text();
        EXPECT_FALSE(dialogo->DESelectDrive()->isVisible());
        dialogo->FilenameEdit1()->setText(copias.filePath(QStringLiteral("ausente.BKP")));
        QTest::mouseClick(dialogo->btnConfirmar(), Qt::LeftButton);
        // Refusing the missing file keeps both the dialog and the connection.
        EXPECT_TRUE(dialogo->isVisible());
        EXPECT_TRUE(dados.conectado());
        dialogo->setEscolher([&arquivo](const QString &) { return arquivo; });
        QTest::mouseClick(dialogo->btnProcurar(), Qt::LeftButton);
        capturar(dialogo, QStringLiteral("backup-recuperar"));
        QTest::mouseClick(dialogo->btnConfirmar(), Qt::LeftButton);
    });
    principal.Recuperar1Click();

    EXPECT_EQ(vistos, QStringList({QStringLiteral("Recuperar Backup"), QStringLiteral("Selecione o caminho de origem do backup")}));
    QStringList textos;
    for (const auto &c : mensagens.chamadas())
        textos << c.texto;
    // The question says the current data will be replaced, and by which file; the
    // success names the file restored.
    const QString substituidos = QStringLiteral("Deseja prosseguir com a Restauração dos dados?\r"
                                                "Os dados atuais serão substituídos pelos do backup.\rArquivo: ");
    // Four messages in order: the question naming the missing file, the warning, the question
    // naming the real backup, and the success message.
    EXPECT_EQ(textos, QStringList({substituidos + QDir::toNativeSeparators(copias.filePath(QStringLiteral("ausente.BKP"))),
                                   QStringLiteral("Diretório especificado não possui um Backup válido"),
                                   substituidos + QDir::toNativeSeparators(arquivo),
                                   QStringLiteral("Restauração concluída!\rArquivo restaurado: ") + QDir::toNativeSeparators(arquivo)}));
    EXPECT_EQ(mensagens.chamadas().at(1).tipo, TipoMensagem::Cuidado);
    ASSERT_TRUE(dados.conectado());
    QSqlQuery q(dados.db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM OPERADORAS")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), antes);
    // After the restore, the main window has reconnected and shows the operator code again.
    EXPECT_EQ(principal.edtCodOper()->text(), QStringLiteral("34567-8"));
}

TEST(CopiaSegurancaCli, BackupAndRestoreRoundTripWithTheirExitCodes)
{
    BancoTemporario banco;
    // Closed, so the CLI process opens the database on its own.
    banco.fechar();
    QTemporaryDir destino;
    const QStringList base = banco.argumentosCli();

    teste::SaidaCli r = teste::executarCli(base + QStringList{QStringLiteral("backup"), QStringLiteral("--target"), destino.path()});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    const QStringList copias = arquivosEm(destino.path());
    ASSERT_EQ(copias.size(), 1);
    // The name uses the current time, so only its prefix and suffix are checked.
    EXPECT_TRUE(copias.first().startsWith(QStringLiteral("Kelpa")) && copias.first().endsWith(QStringLiteral(".BKP")));
    EXPECT_TRUE(r.out.contains(destino.filePath(copias.first())));

    banco.reabrir();
    banco.sql(QStringLiteral("INSERT INTO OPERADORAS (CD_OPER) VALUES ('111111')"));
    banco.fechar();
    // This backup came from this same database, so the restore needs no --force.
    r = teste::executarCli(base + QStringList{QStringLiteral("restore"), QStringLiteral("--file"), destino.filePath(copias.first())});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    banco.reabrir();
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM OPERADORAS WHERE CD_OPER = '111111'")).toInt(), 0);
    banco.fechar();

    // Every case is an input error and ends with 2. The third one points --dir at the backup
    // directory, which holds no database.
    const struct {
        QStringList args;
        int codigo;
        const char *erro;
    } casos[] = {
        {base + QStringList{QStringLiteral("backup")}, 2, "falta --target DIR"},
        {base + QStringList{QStringLiteral("backup"), QStringLiteral("--target"), destino.filePath(QStringLiteral("nao-existe"))}, 2, "o diretório de destino não existe"},
        {{QStringLiteral("--dir"), destino.path(), QStringLiteral("backup"), QStringLiteral("--target"), destino.path()}, 2, "não há base de dados"},
        {base + QStringList{QStringLiteral("restore")}, 2, "falta --file ARQUIVO.BKP"},
        {base + QStringList{QStringLiteral("restore"), QStringLiteral("--file"), destino.filePath(QStringLiteral("ausente.BKP"))}, 2,
         "Diretório especificado não possui um Backup válido"},
    };
    for (const auto &c : casos) {
        r = teste::executarCli(c.args);
        EXPECT_EQ(r.codigo, c.codigo) << c.erro;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.erro))) << r.err.toStdString();
    }
}

// Whatever kind of error stops a backup or a restore, the command ends with the code
// scripts were promised: 2 for what the user gave, 3 for what could not be written.
TEST(CopiaSegurancaCli, EachFailureEndsWithItsDocumentedExitCode)
{
    BancoTemporario banco;
    QTemporaryDir pasta;
    // A valid backup, so the last case can fail only because of where it has to restore.
    const QString bkp = CopiaSeguranca::gerar(banco.db(), pasta.path(), momento);
    banco.fechar();
    const QString naoGzip = pasta.filePath(QStringLiteral("naoGzip.BKP"));
    gravar(naoGzip, bytesPseudoAleatorios(4096));
    // A database directory whose Kelpa.db is a folder: nothing can be put in its place.
    const QString ocupado = pasta.filePath(QStringLiteral("ocupado"));
    // Kelpa.db is a directory with something inside it, so the current database can neither be
    // kept aside nor replaced.
    ASSERT_TRUE(QDir().mkpath(ocupado + QStringLiteral("/Kelpa.db/dentro")));
    const QStringList base = banco.argumentosCli();

    // On Linux, /proc is the kernel's virtual file system and no backup can be created there.
    // Since the system's wording varies, only the command's prefix is checked, along with code 3.
    const struct {
        QStringList args;
        int codigo;
        const char *erro;
    } casos[] = {
        {base + QStringList{QStringLiteral("backup"), QStringLiteral("--target"), pasta.filePath(QStringLiteral("nao-existe"))}, 2,
         "o diretório de destino não existe"},
        // A folder no file can be written into.
        {base + QStringList{QStringLiteral("backup"), QStringLiteral("--target"), QStringLiteral("/proc")}, 3, "kelpa-cli backup: "},
        {base + QStringList{QStringLiteral("restore"), QStringLiteral("--file"), naoGzip}, 2,
         "Diretório especificado não possui um Backup válido"},
        {{QStringLiteral("--dir"), ocupado, QStringLiteral("restore"), QStringLiteral("--file"), bkp}, 3,
         "Não foi possível guardar a base de dados atual"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const teste::SaidaCli r = teste::executarCli(c.args);
        EXPECT_EQ(r.codigo, c.codigo) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.erro))) << r.err.toStdString();
    }
    // Nothing was left in the folder that could not be written into, nor beside the
    // database that could not be replaced.
    EXPECT_TRUE(QDir(QStringLiteral("/proc")).entryList({QStringLiteral(".kelpa-*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
    EXPECT_EQ(QDir(ocupado).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList({QStringLiteral("Kelpa.db")}));
}

// A station's backup restores onto the server through the command line: it names
// another database than the server's, so it takes --force, and then the server holds
// what the station held.
TEST(CopiaSegurancaCli, AStationsBackupReplacesTheServersDataWithForce)
{
    // Runs only when the temporary databases live on a server. `estacao` is forced to be a file.
    if (!BancoTemporario::noServidor())
        GTEST_SKIP() << "KELPA_TESTE_PG não definida: sem servidor PostgreSQL para o teste";
    BancoTemporario servidor;
    BancoTemporario estacao(BancoTemporario::Local::Arquivo);
    BaseDemonstracao::criar(estacao.db());
    QTemporaryDir pasta;
    teste::SaidaCli r = teste::executarCli(
        {QStringLiteral("--dir"), estacao.diretorio(), QStringLiteral("backup"), QStringLiteral("--target"), pasta.path()});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    // value(0) yields an empty name if no backup was listed, rather than reading out of range.
    const QString bkp = pasta.filePath(arquivosEm(pasta.path()).value(0));
    const QList<ResumoTabela> daEstacao = CopiaEntreBancos::resumirTudo(estacao.db());
    // The extra row makes the server's data differ from the backup's, so "unchanged" and
    // "replaced" can be told apart.
    servidor.sql(QStringLiteral("INSERT INTO OPERADORAS (CD_OPER) VALUES ('111111')"));
    const QList<ResumoTabela> antes = CopiaEntreBancos::resumirTudo(servidor.db());
    servidor.fechar();

    const QStringList restaurar = servidor.argumentosCli() + QStringList{QStringLiteral("restore"), QStringLiteral("--file"), bkp};
    // Without --force the command ends with 2, asks for --force, and the server keeps its data.
    r = teste::executarCli(restaurar);
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("use --force"))) << r.err.toStdString();
    servidor.reabrir();
    EXPECT_TRUE(CopiaEntreBancos::resumirTudo(servidor.db()) == antes);
    servidor.fechar();

    // With --force the server then holds exactly the station's data.
    r = teste::executarCli(restaurar + QStringList{QStringLiteral("--force")});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    servidor.reabrir();
    EXPECT_TRUE(CopiaEntreBancos::resumirTudo(servidor.db()) == daEstacao);
}

TEST(CopiaSegurancaCli, RestoreReplacesTheDataOfTheDatabaseTheCommandNames)
{
    // On a server (--db) the data are replaced where they are, never in a file elsewhere.
    BancoTemporario banco;
    QTemporaryDir destino;
    // The current time names the file, so its name is read back from the directory listing.
    CopiaSeguranca::gerar(banco.db(), destino.path(), QDateTime::currentDateTime());
    const QStringList copias = arquivosEm(destino.path());
    ASSERT_EQ(copias.size(), 1);
    banco.sql(QStringLiteral("INSERT INTO OPERADORAS (CD_OPER) VALUES ('111111')"));
    banco.fechar();
    // --force comes before --file, and the command accepts both.
    const teste::SaidaCli r = teste::executarCli(banco.argumentosCli() + QStringList{QStringLiteral("restore"), QStringLiteral("--force"), QStringLiteral("--file"),
                                                               destino.filePath(copias.first())});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Restauração concluída!")));
    banco.reabrir();
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM OPERADORAS WHERE CD_OPER = '111111'")).toInt(), 0);
}
