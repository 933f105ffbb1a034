// "Gerar Disquete": choosing the target, the generation with its progress page, the
// validation that stops it and a failure that keeps the dialog open.

#include "apoio/BancoTemporario.h"
#include "apoio/Demonstracao.h"
#include "apoio/Capturas.h"
#include "apoio/Modal.h"
#include "transmissao_apoio.h"

#include "app/BaseDemonstracao.h"
#include "app/ui/MensagemDlg.h"
#include "exportacao/VolumesSubmissao.h"
#include "exportacao/ui/TfrmGeraArquivo.h"

#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kelpa;
using namespace kelpa::teste::exportacao;
using kelpa::teste::BancoTemporario;
using kelpa::teste::capturar;
using kelpa::teste::retornarDasJanelas;
using kelpa::teste::transmissao::Ambiente;

// Fixture that builds the demo database and points TMPDIR, HOME and XDG_CONFIG_HOME into the
// test's temporary directory before the dialog exists. Members are destroyed in reverse order, so
// the dialog goes before the environment, the directory and the database it uses.
class DialogoDisquete : public ::testing::Test
{
protected:
    void SetUp() override
    {
        teste::criarDemonstracaoCompleta(banco.db());
        // The trailing slash matters: later checks build paths as destino plus a file name.
        destino = dir.filePath(QStringLiteral("pendrive/"));
        QDir().mkpath(destino);
        QDir().mkpath(dir.filePath(QStringLiteral("tmp")));
        ambiente.definir("TMPDIR", dir.filePath(QStringLiteral("tmp")));
        // The documents folder the dialog may propose is the test's own.
        ambiente.definir("HOME", dir.filePath(QStringLiteral("casa")));
        ambiente.definir("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("casa/.config")));
        // Built only after the environment is set, because the drive list is already filled at
        // construction; the proposal test reads cmbDrive with no other call.
        dialogo = std::make_unique<TfrmGeraArquivo>(banco.db(), BaseDemonstracao::codigoOperadora(), banco.diretorio());
        dialogo->setExptdefsPath(diretorioProgramas());
    }

    // Waits until the window is exposed so clicks and captures act on a mapped window. The ASSERT
    // only leaves this helper, so after a failure here the calling test carries on.
    void mostrar()
    {
        dialogo->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo.get()));
    }

    BancoTemporario banco;
    QTemporaryDir dir;
    Ambiente ambiente;
    QString destino;
    std::unique_ptr<TfrmGeraArquivo> dialogo;
};

TEST_F(DialogoDisquete, GeneratesIntoTheChosenFolder)
{
    // The mounted volumes first (and the documents folder when no medium is
    // connected), then the folder the user picked, selected.
    const int volumes = int(VolumesSubmissao::listar().size())
                        + (VolumesSubmissao::indiceProposto(VolumesSubmissao::listar()) < 0 ? 1 : 0);
    // Worked case: if listar returns one fixed volume, indiceProposto gives -1, so one
    // documents-folder entry is added and the combo holds 2 items.
    EXPECT_EQ(dialogo->cmbDrive()->count(), volumes);
    dialogo->escolherPasta(destino);
    dialogo->escolherPasta(destino); // picked twice, listed once
    // Picking the same folder again reuses its entry, so there is exactly one more item and it
    // sits at index volumes.
    ASSERT_EQ(dialogo->cmbDrive()->count(), volumes + 1);
    EXPECT_EQ(dialogo->cmbDrive()->currentIndex(), volumes);
    EXPECT_EQ(dialogo->cmbDrive()->currentText(), destino + QStringLiteral(" - pasta"));
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Gerar Disquete"));
    EXPECT_EQ(dialogo->cmbDrive()->toolTip(), QStringLiteral("Drive destino para a geração de disco\nmensal. Administradores PGBL."));
    mostrar();
    EXPECT_EQ(dialogo->paginas()->currentWidget()->objectName(), QStringLiteral("Selecao"));
    capturar(dialogo.get(), QStringLiteral("gerar-disquete"));

    QString pagina;
    int progresso = -1;
    // The hook runs when the program shows a message, and its return value is taken as the button
    // pressed. Reading the page and the progress here is the only view of the dialog
    // mid-generation, since it is hidden once the click returns.
    DesvioMensagens mensagens([&](const DesvioMensagens::Chamada &) {
        // The success is told while the progress page is still up, full.
        pagina = dialogo->paginas()->currentWidget()->objectName();
        progresso = dialogo->pgbCopiaBanco()->value();
        capturar(dialogo.get(), QStringLiteral("gerar-disquete-exportando"));
        return int(mrOk);
    });
    // The data is validated afresh in its window first.
    QStringList janelas;
    retornarDasJanelas(1, &janelas);
    // The checks below run with no wait, so they rely on the click returning only after
    // validation, generation and the success message are all done.
    QTest::mouseClick(dialogo->btnConfirmar(), Qt::LeftButton);

    EXPECT_EQ(janelas, QStringList({QStringLiteral("frmValida_Dados")}));
    ASSERT_EQ(mensagens.chamadas().size(), 1);
    EXPECT_EQ(mensagens.chamadas().first().tipo, TipoMensagem::Informacao);
    EXPECT_EQ(pagina, QStringLiteral("CopiaBanco"));
    EXPECT_EQ(progresso, 100);
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_EQ(dialogo->result(), QDialog::Accepted);
    const QStringList arquivos = arquivosEm(destino);
    ASSERT_EQ(arquivos.size(), 2);
    EXPECT_TRUE(arquivos.first().startsWith(QStringLiteral("345678")) && arquivos.first().endsWith(QStringLiteral(".diz")));
    EXPECT_EQ(arquivos.last(), QStringLiteral("OPERADORA.COD"));
    // arquivoDiz is the full path. In the message below, cleanPath drops destino's trailing slash,
    // so ".../pendrive/" is shown as ".../pendrive".
    EXPECT_EQ(dialogo->arquivoDiz(), destino + arquivos.first());
    // The success names the file written and its folder.
    EXPECT_EQ(mensagens.chamadas().first().texto,
              QStringLiteral("Geração do arquivo concluída com sucesso!\rArquivo: %1\rPasta: %2")
                  .arg(arquivos.first(), QDir::toNativeSeparators(QDir::cleanPath(destino))));
}

TEST_F(DialogoDisquete, ProposesTheFirstRemovableMediumElseTheDocumentsFolderNeverTheRoot)
{
    // Whatever is mounted on the machine, the check splits on whether a removable medium exists,
    // and "/" is ruled out in both branches.
    const QList<VolumeSubmissao> volumes = VolumesSubmissao::listar();
    const int proposto = VolumesSubmissao::indiceProposto(volumes);
    const QString raiz = dialogo->cmbDrive()->currentData(Qt::UserRole).toString();
    if (proposto >= 0) {
        EXPECT_EQ(raiz, volumes.at(proposto).raiz);
    } else {
        // Documents under the redirected HOME exists by the time the dialog is built, though SetUp
        // never creates it.
        EXPECT_EQ(raiz, dir.filePath(QStringLiteral("casa/Documents/")));
        EXPECT_TRUE(QDir(raiz).exists());
        EXPECT_TRUE(dialogo->cmbDrive()->currentText().endsWith(QStringLiteral(" - pasta")));
    }
    EXPECT_NE(raiz, QStringLiteral("/"));

    // The choice itself, on lists made up for the purpose.
    VolumeSubmissao fixo{QStringLiteral("/"), {}, QStringLiteral("/dev/sda1"), false};
    VolumeSubmissao pen{QStringLiteral("/media/ana/PEN/"), QStringLiteral("PEN"), QStringLiteral("/dev/sdb1"), true};
    VolumeSubmissao cartao{QStringLiteral("/media/ana/SD/"), QStringLiteral("SD"), QStringLiteral("/dev/mmcblk0p1"), true};
    // The rule these lists pin down: the index of the first removable volume, or -1 when there is
    // none. With fixo, pen and cartao that is 1, not 2.
    EXPECT_EQ(VolumesSubmissao::indiceProposto({fixo}), -1);
    EXPECT_EQ(VolumesSubmissao::indiceProposto({fixo, pen, cartao}), 1);
    EXPECT_EQ(VolumesSubmissao::indiceProposto({}), -1);
    // A home that is the root is no place to propose.
    ambiente.definir("HOME", QStringLiteral("/"));
    ambiente.definir("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("nada")));
    EXPECT_NE(VolumesSubmissao::pastaDocumentos(), QStringLiteral("/"));
}

TEST_F(DialogoDisquete, ABlockedValidationWarnsWritesNothingAndCloses)
{
    // semRepresentante changes the demo data so that validation blocks the generation, as the
    // frmErrosValidacao window below shows.
    teste::semRepresentante(banco.db());
    dialogo->escolherPasta(destino);
    mostrar();
    DesvioMensagens mensagens([](const DesvioMensagens::Chamada &) { return int(mrOk); });
    // The validation window with its findings, then the serious-errors warning.
    QStringList janelas;
    retornarDasJanelas(2, &janelas);
    QTest::mouseClick(dialogo->btnConfirmar(), Qt::LeftButton);

    EXPECT_EQ(janelas, QStringList({QStringLiteral("frmValida_Dados"), QStringLiteral("frmErrosValidacao")}));
    EXPECT_TRUE(mensagens.chamadas().isEmpty());
    EXPECT_FALSE(dialogo->isVisible());
    // A blocked validation closes the dialog as Rejected and leaves both the destination and
    // TMPDIR empty.
    EXPECT_EQ(dialogo->result(), QDialog::Rejected);
    EXPECT_TRUE(arquivosEm(destino).isEmpty());
    EXPECT_TRUE(arquivosEm(dir.filePath(QStringLiteral("tmp"))).isEmpty());
}

TEST_F(DialogoDisquete, TheValidationStepOfTheCallerRunsFirst)
{
    int validacoes = 0;
    // The caller's step receives the dialog as its parent. Returning false stops everything: one
    // call, no message, no file, and the dialog is hidden.
    dialogo->setValidacao([&](QWidget *pai) {
        ++validacoes;
        EXPECT_EQ(pai, dialogo.get());
        // Nothing has started yet: still the choice page.
        EXPECT_EQ(dialogo->paginas()->currentIndex(), 0);
        return false;
    });
    dialogo->escolherPasta(destino);
    mostrar();
    DesvioMensagens mensagens([](const DesvioMensagens::Chamada &) { return int(mrOk); });
    QTest::mouseClick(dialogo->btnConfirmar(), Qt::LeftButton);
    EXPECT_EQ(validacoes, 1);
    EXPECT_TRUE(mensagens.chamadas().isEmpty());
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_TRUE(arquivosEm(destino).isEmpty());
}

TEST_F(DialogoDisquete, AFailureKeepsTheDialogOpenOnTheChoice)
{
    dialogo->escolherPasta(destino);
    // The combo entry now points at a missing path, so the failure comes when writing, after the
    // validation window has been answered.
    QDir(destino).removeRecursively(); // the medium went away
    mostrar();
    DesvioMensagens mensagens([](const DesvioMensagens::Chamada &) { return int(mrOk); });
    retornarDasJanelas(1);
    QTest::mouseClick(dialogo->btnConfirmar(), Qt::LeftButton);

    ASSERT_EQ(mensagens.chamadas().size(), 1);
    // startsWith is used because the description may go on past the first sentence; the streamed
    // text shows the whole message if the check fails.
    EXPECT_TRUE(mensagens.chamadas().first().texto.startsWith(
        QStringLiteral("Houve um erro ao gerar o arquivo. \n\rDescrição do Erro: O diretório de destino não existe")))
        << mensagens.chamadas().first().texto.toStdString();
    EXPECT_EQ(mensagens.chamadas().first().tipo, TipoMensagem::Erro);
    // After a failure the dialog stays open on the choice page with both buttons enabled, so the
    // user can pick another target or cancel.
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_EQ(dialogo->paginas()->currentWidget()->objectName(), QStringLiteral("Selecao"));
    EXPECT_TRUE(dialogo->btnConfirmar()->isEnabled());
    EXPECT_TRUE(dialogo->btnDesfaz()->isEnabled());
    EXPECT_TRUE(arquivosEm(dir.filePath(QStringLiteral("tmp"))).isEmpty());

    // Cancel closes and writes nothing.
    QTest::mouseClick(dialogo->btnDesfaz(), Qt::LeftButton);
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_EQ(dialogo->result(), QDialog::Rejected);
}
