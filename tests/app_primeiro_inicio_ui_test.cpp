// The first start without a database: a new one, the demo, one that exists elsewhere,
// or leaving; and a database that cannot be made leaves nothing behind.

#include "apoio/BancoTemporario.h"
#include "apoio/Capturas.h"
#include "apoio/Modal.h"

#include "app/BaseDemonstracao.h"
#include "app/Configuracao.h"
#include "app/DtConexao.h"
#include "app/EstadoTrabalho.h"
#include "app/banco/ConexaoBanco.h"
#include "app/banco/Consulta.h"
#include "app/banco/ErroBanco.h"
#include "app/inicio/NovaBase.h"
#include "app/inicio/ui/TfrmPrimeiroInicio.h"
#include "app/ui/MensagemDlg.h"
#include "app/ui/TfrmPrincipal.h"
#include "app/ui/TfrmSelecionaDiretorio.h"
#include "plataforma/CaminhosPrograma.h"

#include <QCommandLinkButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace kelpa;
using kelpa::teste::BancoTemporario;
using kelpa::teste::capturar;
using kelpa::teste::quandoAbrirModal;

namespace {

// Every name in `diretorio`, so that a test sees anything a failed run left.
QStringList conteudo(const QString &diretorio)
{
    // The flags list hidden and system entries too, such as a leftover journal or temporary file,
    // but not "." and "..". A missing directory gives an empty list, the same as an empty one.
    return QDir(diretorio).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Counts the PESSOAS rows with ID_PSOA 0 for the demonstration operator's code. The tests expect 1
// for a demonstration database and 0 for an empty new one. If the query yields no row, the result
// is -1, which matches neither.
int operadorasDemonstracao(const QString &arquivo)
{
    auto conexao = ConexaoBanco::abrir(arquivo);
    Consulta q(conexao->db(), QStringLiteral("SELECT COUNT(*) AS N FROM PESSOAS WHERE CD_OPER = :CDOPER AND ID_PSOA = 0"));
    q.bind(QStringLiteral(":CDOPER"), BaseDemonstracao::codigoOperadora());
    return q.primeira() ? int(q.inteiro(QStringLiteral("N"))) : -1;
}

// Each test gets a fresh temporary home folder and working state. The data folder inside it is
// only named, never created here, so the dialog meets a first start.
class PrimeiroInicio : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The configuration as a fresh installation writes it: pointing at the data
        // folder, where nothing is yet.
        Configuracao::garantirArquivo(ini(), dados());
        // The working state starts from the same file the dialog later rewrites. A test can then
        // tell, through estado.diretorioBase(), that the state read the file again.
        estado.configuracao().LeConfiguracao(ini());
    }
    QString ini() const { return home.filePath(QStringLiteral("Kelpa.ini")); }
    // The trailing slash is part of the contract: tests compare the stored DiretorioBase to this
    // exact string and append the database file name directly.
    QString dados() const { return home.path() + QStringLiteral("/dados/"); }
    // Reads through a fresh Configuracao rather than the fixture's state, so the assertion sees
    // what is on disk and not what the working state still holds.
    QString valorIni(const char *chave)
    {
        Configuracao c;
        c.LeConfiguracao(ini());
        return c.valor(QString::fromLatin1(chave));
    }

    // The folder and everything a test made in it are removed when the fixture is destroyed.
    QTemporaryDir home;
    EstadoTrabalho estado;
};

} // namespace

TEST_F(PrimeiroInicio, EachCreationLeavesADatabaseThatKelpaIniPointsAt)
{
    // Each case pairs a pointer to the getter of the button to press with the expected count of
    // demonstration operator rows and the Operadora value the ini file must hold afterwards.
    const struct {
        const char *nome;
        QCommandLinkButton *(TfrmPrimeiroInicio::*botao)() const;
        int operadorasDemo;
        const char *operadora;
    } casos[] = {
        {"nova", &TfrmPrimeiroInicio::btnNova, 0, ""},
        {"demonstracao", &TfrmPrimeiroInicio::btnDemonstracao, 1, "345678"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each pass starts with no data folder and an empty Operadora key. Otherwise the second
        // case would find the first case's database and an operator already stored.
        QDir(dados()).removeRecursively();
        Configuracao::gravar(ini(), QStringLiteral("Operadora"), {});
        // Every message is answered with mrOk and recorded, so a successful creation must leave
        // the record empty.
        DesvioMensagens mensagens([](const auto &) { return mrOk; });
        TfrmPrimeiroInicio dlg(estado, ini(), dados());
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        // The screenshot is taken only once, in the first case.
        if (c.operadorasDemo == 0)
            capturar(&dlg, QStringLiteral("primeiro-inicio"));
        // (dlg.*c.botao)() calls the getter through the member pointer, giving the button this
        // case presses.
        QTest::mouseClick((dlg.*c.botao)(), Qt::LeftButton);

        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_TRUE(mensagens.chamadas().isEmpty());
        // Exactly one entry: the database file, with no journal or temporary file beside it.
        EXPECT_EQ(conteudo(dados()), QStringList{QStringLiteral("Kelpa.db")});
        EXPECT_EQ(operadorasDemonstracao(dados() + QStringLiteral("Kelpa.db")), c.operadorasDemo);
        EXPECT_EQ(valorIni("DiretorioBase"), dados());
        // With the empty database the key stays empty; with the demo it holds the demonstration
        // operator's code.
        EXPECT_EQ(valorIni("Operadora"), QString::fromLatin1(c.operadora));
        // The working state has read the file again.
        EXPECT_EQ(estado.diretorioBase(), dados());
    }
}

TEST_F(PrimeiroInicio, TheKeyboardReachesEveryChoiceAndEnterCreatesTheNewDatabase)
{
    TfrmPrimeiroInicio dlg(estado, ini(), dados());
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // Focus starts on the new-database button, so Return below activates it.
    EXPECT_TRUE(dlg.btnNova()->hasFocus());
    EXPECT_TRUE(dlg.lblSituacao()->text().startsWith(QStringLiteral("Não há base de dados em ")));
    QTest::keyClick(&dlg, Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(QFile::exists(dados() + QStringLiteral("Kelpa.db")));
}

TEST_F(PrimeiroInicio, LeavingOrEscapeCreatesNothing)
{
    // Two passes: Alt+S leaves through the button, and Escape rejects the dialog directly.
    for (const bool comEscape : {false, true}) {
        TfrmPrimeiroInicio dlg(estado, ini(), dados());
        // Snapshot of the ini bytes before anything is pressed; leaving must leave the file byte
        // for byte the same.
        const QString antes = QString::fromUtf8([&] {
            QFile f(ini());
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }());
        dlg.show();
        dlg.activateWindow(); // Alt+letter reaches the active window only
        // Waiting for activation, not just exposure, is what lets the Alt key reach the dialog.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        if (comEscape)
            QTest::keyClick(&dlg, Qt::Key_Escape);
        else
            QTest::keyClick(&dlg, Qt::Key_S, Qt::AltModifier);
        // An access key is delivered through the event queue.
        EXPECT_TRUE(QTest::qWaitFor([&dlg] { return !dlg.isVisible(); }));
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_FALSE(dlg.isVisible());
        // The data folder is never created by merely offering the choice.
        EXPECT_FALSE(QDir(dados()).exists());
        QFile f(ini());
        f.open(QIODevice::ReadOnly);
        EXPECT_EQ(QString::fromUtf8(f.readAll()), antes);
    }
}

TEST_F(PrimeiroInicio, OpeningAFolderWithoutADatabaseReturnsToTheChoiceAndOneWithADatabaseIsTaken)
{
    KELPA_SO_ARQUIVO("escolhe um diretório com o arquivo da base");
    QTemporaryDir vazio;
    BancoTemporario existente;
    DesvioMensagens mensagens([](const auto &) { return mrOk; });
    TfrmPrimeiroInicio dlg(estado, ini(), dados());
    dlg.show();
    dlg.activateWindow(); // Alt+letter reaches the active window only
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));

    // The flag is set before the ASSERT. A failing ASSERT returns only from this lambda, so the
    // EXPECT after the click still reports a wrong modal.
    bool eraDiretorio = false;
    quandoAbrirModal([&](QWidget *modal) {
        auto *diretorio = qobject_cast<TfrmSelecionaDiretorio *>(modal);
        eraDiretorio = diretorio != nullptr;
        ASSERT_TRUE(diretorio);
        diretorio->DirectoryEdit()->setText(vazio.path());
        QTest::mouseClick(diretorio->btnConfirmar(), Qt::LeftButton);
    });
    // Opening shows the directory selector, and the handler registered just before confirms the
    // empty folder in it.
    QTest::mouseClick(dlg.btnAbrir(), Qt::LeftButton);
    EXPECT_TRUE(eraDiretorio);
    // Exactly one message, with this text. The dialog stays open, and the ini file keeps pointing
    // at the data folder.
    ASSERT_EQ(mensagens.chamadas().size(), 1);
    EXPECT_EQ(mensagens.chamadas().first().texto, QStringLiteral("Diretório especificado não possui uma base"));
    EXPECT_TRUE(dlg.isVisible()); // still offered the other ways
    EXPECT_EQ(valorIni("DiretorioBase"), dados());

    // The selector and the message took activation away; without it back, Alt+A would not reach
    // the dialog.
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    quandoAbrirModal([&](QWidget *modal) {
        auto *diretorio = qobject_cast<TfrmSelecionaDiretorio *>(modal);
        ASSERT_TRUE(diretorio);
        diretorio->DirectoryEdit()->setText(existente.diretorio());
        QTest::mouseClick(diretorio->btnConfirmar(), Qt::LeftButton);
    });
    // Alt+A reaches the same open choice by keyboard, this time with a folder that holds a
    // database.
    QTest::keyClick(&dlg, Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&dlg] { return !dlg.isVisible(); }));
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.isVisible());
    // The ini file now names the chosen folder, not the data folder.
    EXPECT_EQ(valorIni("DiretorioBase"), existente.diretorio());
    EXPECT_FALSE(QDir(dados()).exists()); // nothing made in the data folder
}

TEST_F(PrimeiroInicio, ADatabaseThatCannotBeMadeIsToldAndNothingIsLeft)
{
    // A data folder that cannot exist (a file stands where its parent should be),
    // one that cannot be written, and a Kelpa.ini that cannot be written: the last
    // one finds the database made, and must take it away again.
    QFile bloqueio(home.filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    QTemporaryDir somenteLeitura;
    QFile::setPermissions(somenteLeitura.path(), QFile::ReadOwner | QFile::ExeOwner);
    // Checks whether the process can still write despite the cleared permission, as the system
    // administrator can. If so, the read-only case is skipped below.
    const bool raizEscreve = ::access(QFile::encodeName(somenteLeitura.path()).constData(), W_OK) == 0;
    // A directory stands at the path where the ini file should be written, so writing the ini file
    // fails after the database is already made.
    QTemporaryDir iniImpossivel; // a directory where the file should be
    QTemporaryDir destinoIniImpossivel;

    const struct {
        const char *nome;
        QString diretorio;
        QString ini;
        const char *mensagem;
    } casos[] = {
        {"diretorio sob um arquivo", home.filePath(QStringLiteral("arquivo/dados")), ini(), "Não foi possível criar o diretório"},
        {"diretorio somente leitura", somenteLeitura.path(), ini(), "Não foi possível"},
        {"Kelpa.ini impossivel", destinoIniImpossivel.path(), iniImpossivel.path(), "Nenhuma base de dados foi criada."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        if (QString::fromLatin1(c.nome) == QLatin1String("diretorio somente leitura") && raizEscreve)
            continue; // the system's administrator writes anywhere: this case cannot fail
        // Both the empty and the demonstration creation are tried against each failing target.
        for (const bool demo : {false, true}) {
            DesvioMensagens mensagens([](const auto &) { return mrOk; });
            TfrmPrimeiroInicio dlg(estado, c.ini, c.diretorio);
            dlg.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
            QTest::mouseClick(demo ? dlg.btnDemonstracao() : dlg.btnNova(), Qt::LeftButton);
            // Exactly one error message, whose text must contain the case's fragment. The full
            // text is printed on failure.
            ASSERT_EQ(mensagens.chamadas().size(), 1);
            EXPECT_EQ(mensagens.chamadas().first().tipo, TipoMensagem::Erro);
            EXPECT_TRUE(mensagens.chamadas().first().texto.contains(QString::fromUtf8(c.mensagem)))
                << mensagens.chamadas().first().texto.toStdString();
            EXPECT_TRUE(dlg.isVisible()); // back at the choice
            // The first case's folder cannot exist, so its contents are checked only when it is a
            // directory.
            if (QFileInfo(c.diretorio).isDir()) {
                EXPECT_EQ(conteudo(c.diretorio), QStringList()); // no database, no temporary file
            }
            // The fixture's own ini file is never touched, even in the case that writes another
            // path.
            EXPECT_EQ(valorIni("DiretorioBase"), dados());
        }
    }
    // Write permission is restored so the temporary directory can delete itself.
    QFile::setPermissions(somenteLeitura.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(PrimeiroInicio, AnExistingDatabaseInTheDataFolderIsNeverReplaced)
{
    // The first call makes the file; the second, with other content, reports JaExistia instead of
    // overwriting it.
    ASSERT_EQ(NovaBase::criar(dados(), NovaBase::Conteudo::Vazia), NovaBase::Situacao::Criada);
    const QByteArray antes = [&] {
        QFile f(dados() + QStringLiteral("Kelpa.db"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    EXPECT_EQ(NovaBase::criar(dados(), NovaBase::Conteudo::Demonstracao), NovaBase::Situacao::JaExistia);
    // The full start path throws when the file exists, and the bytes and the Operadora key stay as
    // they were.
    EXPECT_THROW(NovaBase::criarParaPrograma(ini(), dados(), NovaBase::Conteudo::Demonstracao), ErroBanco);
    QFile f(dados() + QStringLiteral("Kelpa.db"));
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), antes);
    EXPECT_EQ(valorIni("Operadora"), QString());
}

// The whole start as a user meets it: the main window finds no database, offers the
// choice, and goes on with the database made.
class PrimeiroInicioPrincipal : public ::testing::Test
{
protected:
    // Program paths point at the temporary home, so the main window and the dialog look for the
    // ini file and the database there. TearDown clears the override so it does not reach later
    // tests.
    void SetUp() override { CaminhosPrograma::definirHome(home.path()); }
    void TearDown() override { CaminhosPrograma::definirHome({}); }

    // Installs the callback the main window runs when it finds no database. The dialog uses the
    // program's ini file and home folder as the data folder, and the callback returns whether the
    // user accepted.
    void oferecerPrimeiroInicio(TfrmPrincipal &principal)
    {
        principal.setPrimeiroInicio([this](QWidget *pai) {
            TfrmPrimeiroInicio inicio(estado, CaminhosPrograma::arquivoIni(), CaminhosPrograma::home(), pai);
            return inicio.exec() == QDialog::Accepted;
        });
    }

    QTemporaryDir home;
    EstadoTrabalho estado;
    // The connection shares the fixture's working state, so it sees the database the dialog
    // records there.
    DtConexao dados{estado};
};

TEST_F(PrimeiroInicioPrincipal, TheDemoDatabaseOpensWithItsOperatorInTheHeader)
{
    TfrmPrincipal principal(estado, dados);
    oferecerPrimeiroInicio(principal);
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    QString oferecida;
    // Records which modal came first and clicks the demonstration button on the first-start
    // dialog. Any other modal is dismissed with Escape.
    quandoAbrirModal([&oferecida](QWidget *modal) {
        oferecida = modal->objectName();
        if (auto *inicio = qobject_cast<TfrmPrimeiroInicio *>(modal))
            QTest::mouseClick(inicio->btnDemonstracao(), Qt::LeftButton);
        else
            QTest::keyClick(modal, Qt::Key_Escape);
    });
    ASSERT_TRUE(principal.iniciar());
    EXPECT_EQ(oferecida, QStringLiteral("frmPrimeiroInicio"));
    EXPECT_TRUE(dados.conectado());
    // The header shows the demonstration operator's code with a hyphen before its last digit.
    EXPECT_EQ(principal.edtCodOper()->text(), QStringLiteral("34567-8"));
    EXPECT_EQ(estado.codOper(), BaseDemonstracao::codigoOperadora());
}

TEST_F(PrimeiroInicioPrincipal, ANewDatabaseOpensAndAsksForTheOperator)
{
    TfrmPrincipal principal(estado, dados);
    oferecerPrimeiroInicio(principal);
    bool conectadoAoPerguntar = false;
    QString segunda;
    // The outer handler expects the first-start dialog.
    quandoAbrirModal([&](QWidget *modal) {
        auto *inicio = qobject_cast<TfrmPrimeiroInicio *>(modal);
        ASSERT_TRUE(inicio);
        // The operator dialog comes next, on the database just made.
        quandoAbrirModal([&](QWidget *operadora) {
            segunda = operadora->objectName();
            // Records that the connection was already open to the new database when the operator
            // was asked for.
            conectadoAoPerguntar = dados.conectado();
            QTest::keyClick(operadora, Qt::Key_Escape);
        });
        QTest::mouseClick(inicio->btnNova(), Qt::LeftButton);
    });
    DesvioMensagens mensagens([](const auto &) { return mrOk; });
    principal.iniciar();
    EXPECT_EQ(segunda, QStringLiteral("frmSelecionaOperadora"));
    EXPECT_TRUE(conectadoAoPerguntar);
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("Kelpa.db"))));
}

TEST_F(PrimeiroInicioPrincipal, LeavingEndsTheProgram)
{
    TfrmPrincipal principal(estado, dados);
    oferecerPrimeiroInicio(principal);
    // Pressing leave makes iniciar fail, with no connection and no database file made.
    quandoAbrirModal([](QWidget *modal) { QTest::mouseClick(qobject_cast<TfrmPrimeiroInicio *>(modal)->btnSair(), Qt::LeftButton); });
    EXPECT_FALSE(principal.iniciar());
    EXPECT_FALSE(dados.conectado());
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("Kelpa.db"))));
}
