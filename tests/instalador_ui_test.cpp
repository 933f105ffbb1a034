// "Instalador do KELPA": what the choices enable, a complete installation shown step by
// step, the clean-up question answered "Cancelar a Instalação", and a database that
// cannot be updated.

#include "instalador_apoio.h"

#include "apoio/Capturas.h"
#include "apoio/Modal.h"
#include "apoio/FalhaPlantada.h"
#include "app/ui/MensagemDlg.h"
#include "instalador/ui/TInstaladorKelpaFrm.h"
#include "instalador/ui/TMsgInconsistenciaForm.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

using namespace kelpa;
using namespace kelpa::teste::instalador;
using kelpa::teste::BaseAntiga;
using kelpa::teste::capturar;
using kelpa::teste::quandoAbrirModal;
using kelpa::teste::plantarFalha;

namespace {

// Copies a list widget's rows, top to bottom, into plain strings, so the installer's whole list of
// steps can be checked against one expected QStringList; an empty list gives an empty result.
QStringList linhas(const QListWidget *lista)
{
    QStringList r;
    for (int i = 0; i < lista->count(); ++i)
        r << lista->item(i)->text();
    return r;
}

} // namespace

// Each test gets a fresh installation environment and a visible installer window. The environment
// is declared before the window, so it is built first and destroyed last, and it outlives the
// window that uses its paths.
class JanelaInstalador : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KELPA_SO_ARQUIVO("a instalação copia e atualiza o arquivo da base");
        janela = std::make_unique<TInstaladorKelpaFrm>(ambiente.pacote());
        // Points the default installation directory at the environment's own directory before the
        // window is shown, so a complete installation writes only there; the complete-installation
        // test lists the files it leaves in that directory.
        janela->manager()->DirInstallDefault = ambiente.padrao();
        janela->show();
        // Later clicks and key presses need a window that is on screen. ASSERT_TRUE in SetUp stops
        // the test if the window never appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    }

    AmbienteInstalacao ambiente;
    std::unique_ptr<TInstaladorKelpaFrm> janela;
};

TEST_F(JanelaInstalador, TheChoicesEnableWhatTheyNeed)
{
    // Nothing chosen yet.
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Instalador do KELPA"));
    EXPECT_FALSE(janela->btnInstalar()->isEnabled());
    EXPECT_FALSE(janela->grpPasso2()->isEnabled());
    EXPECT_FALSE(janela->rbCompleta()->isChecked() || janela->rbAtualizacao()->isChecked());

    // Clicks near the left edge, half-way down, where the radio's indicator is; for a button 20
    // pixels high that is the point (8, 10). A click at the centre of a wide radio button could
    // land on empty space.
    QTest::mouseClick(janela->rbCompleta(), Qt::LeftButton, {}, QPoint(8, janela->rbCompleta()->height() / 2));
    EXPECT_TRUE(janela->btnInstalar()->isEnabled());
    // A complete installation needs no directory, so Instalar is enabled while the step-2 group
    // stays disabled.
    EXPECT_FALSE(janela->grpPasso2()->isEnabled());
    EXPECT_TRUE(janela->memManual()->toPlainText().contains(QStringLiteral("Instalação Completa")));
    capturar(janela.get(), QStringLiteral("instalador-completa"));

    QTest::mouseClick(janela->rbAtualizacao(), Qt::LeftButton, {}, QPoint(8, janela->rbAtualizacao()->height() / 2));
    EXPECT_TRUE(janela->grpPasso2()->isEnabled());
    EXPECT_TRUE(janela->btnInstalar()->isEnabled()); // the default directory is there
    EXPECT_TRUE(janela->memManual()->toPlainText().contains(QStringLiteral("BKP20071_KELPA")));

    // The directory is chosen, never typed; a browse closed without a choice keeps it.
    const QString antes = janela->edDiretorio()->text();
    // Typing into the field leaves its text unchanged, so the directory can only come from the
    // browse button or setDiretorio.
    QTest::keyClicks(janela->edDiretorio(), QStringLiteral("/tmp/outro"));
    EXPECT_EQ(janela->edDiretorio()->text(), antes);
    // A chooser that returns an empty string stands in for a browse dialog closed without a
    // choice.
    janela->setEscolherDiretorio([](const QString &) { return QString(); });
    QTest::mouseClick(janela->btnProcurar(), Qt::LeftButton);
    EXPECT_EQ(janela->edDiretorio()->text(), antes);
    janela->setEscolherDiretorio([this](const QString &) { return ambiente.instalacao(); });
    QTest::mouseClick(janela->btnProcurar(), Qt::LeftButton);
    EXPECT_EQ(janela->edDiretorio()->text(), ambiente.instalacao());
    capturar(janela.get(), QStringLiteral("instalador-atualizacao"));

    // With an update chosen, an empty directory disables Instalar. Switching back to a complete
    // installation enables it again, because that choice ignores the directory.
    janela->setDiretorio(QString());
    EXPECT_FALSE(janela->btnInstalar()->isEnabled());
    QTest::mouseClick(janela->rbCompleta(), Qt::LeftButton, {}, QPoint(8, janela->rbCompleta()->height() / 2));
    EXPECT_TRUE(janela->btnInstalar()->isEnabled());
}

TEST_F(JanelaInstalador, ACompleteInstallationShowsItsStepsAndLeavesOnlySair)
{
    QTest::mouseClick(janela->rbCompleta(), Qt::LeftButton, {}, QPoint(8, janela->rbCompleta()->height() / 2));
    // The checks that follow assume the installation has finished by the time keyClick returns,
    // since nothing waits in between.
    QTest::keyClick(janela.get(), Qt::Key_Return); // "Instalar" is the default button

    EXPECT_EQ(linhas(janela->lstPassos()),
              QStringList({QStringLiteral("Inicio da Instalação"), QStringLiteral("Cópia de Segurança: Sistema e base de dados"),
                           QStringLiteral("Atualizando Dados - Plano de Contas"), QStringLiteral("Atualizando Sistema"), QStringLiteral("Instalação concluída com Sucesso!")}));
    // When the installation succeeds, the progress bar ends at its maximum.
    EXPECT_EQ(janela->pgbInstalacao()->value(), janela->pgbInstalacao()->maximum());
    EXPECT_FALSE(janela->btnInstalar()->isEnabled());
    EXPECT_EQ(janela->btnCancelar()->text(), QStringLiteral("Sair"));
    EXPECT_EQ(arquivosEm(ambiente.padrao()), QStringList({QStringLiteral("Expt_Kelpa.dat"), QStringLiteral("Kelpa.db"), QStringLiteral("kelpa")}));
    capturar(janela.get(), QStringLiteral("instalador-concluida"));

    // After the installation, the former Cancelar button reads Sair, and clicking it closes the
    // window.
    QTest::mouseClick(janela->btnCancelar(), Qt::LeftButton);
    EXPECT_FALSE(janela->isVisible());
}

TEST_F(JanelaInstalador, CancellingTheCleanUpQuestionInterruptsWithItsReason)
{
    // Installs a 4.0.0 base, raises its recorded version to 4.0.1 and adds a PLANOCONTASVALOR row.
    // The test expects this base to make Instalar open a TMsgInconsistenciaForm.
    ambiente.instalarAntigo("4.0.0", [](BaseAntiga &b) {
        b.sql(QStringLiteral("UPDATE CONSTS SET VersaoKelpa = '4.0.1'"));
        b.sql(QStringLiteral("INSERT INTO PLANOCONTASVALOR VALUES ('345678', '2007-04-01', '20', '2001-01-01', '1', 9.0, 'N')"));
    });
    QTest::mouseClick(janela->rbAtualizacao(), Qt::LeftButton, {}, QPoint(8, janela->rbAtualizacao()->height() / 2));
    janela->setDiretorio(ambiente.instalacao());

    QString titulo;
    // The handler runs when the modal opens during the click on Instalar. It records the title and
    // presses Escape, which the checks below expect to count as cancelling.
    quandoAbrirModal([&titulo](QWidget *modal) {
        auto *aviso = qobject_cast<TMsgInconsistenciaForm *>(modal);
        // ASSERT_NE inside the lambda returns only from the lambda. If a different modal opens,
        // titulo stays empty and the title check fails.
        ASSERT_NE(aviso, nullptr);
        titulo = aviso->windowTitle();
        capturar(aviso, QStringLiteral("instalador-aviso-2007"));
        QTest::keyClick(aviso, Qt::Key_Escape);
    });
    QTest::mouseClick(janela->btnInstalar(), Qt::LeftButton);

    EXPECT_EQ(titulo, QStringLiteral("Instalação KELPA"));
    EXPECT_EQ(linhas(janela->lstPassos()), QStringList({QStringLiteral("Instalação INTERROMPIDA."), QStringLiteral("Instalação interrompida pelo usuário.")}));
    EXPECT_EQ(janela->lstPassos()->item(1)->foreground().color(), QColor(255, 100, 100));
    // The progress bar stays at 0, and no backup folder exists afterwards, so the interruption
    // comes before the backup step.
    EXPECT_EQ(janela->pgbInstalacao()->value(), 0);
    EXPECT_EQ(janela->btnCancelar()->text(), QStringLiteral("Sair"));
    EXPECT_FALSE(janela->btnInstalar()->isEnabled());
    EXPECT_FALSE(QFileInfo::exists(ambiente.instalacao() + QStringLiteral("/BKP20071_KELPA")));
    capturar(janela.get(), QStringLiteral("instalador-interrompida"));
}

TEST_F(JanelaInstalador, ADatabaseThatCannotBeUpdatedIsToldInAnErrorBox)
{
    ambiente.instalarAntigo("4.0.0", [](BaseAntiga &b) {
        // The planted failure makes an INSERT into LISTAOPERADORAS fail with the text "recusada",
        // which the error message must then contain.
        plantarFalha(b.db(), QStringLiteral("recusa"), QStringLiteral("INSERT"), QStringLiteral("LISTAOPERADORAS"), QStringLiteral("recusada"));
    });
    QTest::mouseClick(janela->rbAtualizacao(), Qt::LeftButton, {}, QPoint(8, janela->rbAtualizacao()->height() / 2));
    janela->setDiretorio(ambiente.instalacao());
    // Every message is recorded and answered with mrOk, so the error box never waits for a user.
    DesvioMensagens mensagens([](const DesvioMensagens::Chamada &) { return int(mrOk); });
    QTest::mouseClick(janela->btnInstalar(), Qt::LeftButton);

    ASSERT_EQ(mensagens.chamadas().size(), 1);
    EXPECT_TRUE(mensagens.chamadas().first().texto.startsWith(
        QStringLiteral("O Sistema não consegui atualizar sua base de dados.  Peça auxílio ao profissional de informática de "
                       "sua Operadora. ")));
    EXPECT_TRUE(mensagens.chamadas().first().texto.contains(QStringLiteral("recusada")));
    EXPECT_EQ(mensagens.chamadas().first().tipo, TipoMensagem::Erro);
    // The reason appears only in the message box, so the second line of the step list is empty.
    EXPECT_EQ(linhas(janela->lstPassos()), QStringList({QStringLiteral("Instalação INTERROMPIDA."), QString()}));
}

TEST_F(JanelaInstalador, AnIncompletePackageInterruptsTheUpdateBeforeTheOldProgramIsTouched)
{
    ambiente.instalarAntigo("3.0.4");
    // pacote() is joined to the file name without a slash, so it is expected to end with a
    // separator.
    QFile::remove(ambiente.pacote() + QStringLiteral("KELPA.ex_"));
    QTest::mouseClick(janela->rbAtualizacao(), Qt::LeftButton, {}, QPoint(8, janela->rbAtualizacao()->height() / 2));
    janela->setDiretorio(ambiente.instalacao());
    QTest::mouseClick(janela->btnInstalar(), Qt::LeftButton);

    EXPECT_EQ(linhas(janela->lstPassos()), QStringList({QStringLiteral("Instalação INTERROMPIDA."), QStringLiteral("Não foi encontrado o arquivo KELPA.ex_")}));
    EXPECT_EQ(janela->btnCancelar()->text(), QStringLiteral("Sair"));
    // The old program and definitions keep their contents, and no backup folder exists. The
    // missing KELPA.ex_ is therefore found before any installed file is changed.
    EXPECT_EQ(ler(ambiente.instalacao() + QStringLiteral("/kelpa")), QByteArray("programa antigo"));
    EXPECT_EQ(ler(ambiente.instalacao() + QStringLiteral("/Expt_Kelpa.dat")), QByteArray("definicoes antigas"));
    EXPECT_FALSE(QFileInfo::exists(ambiente.instalacao() + QStringLiteral("/BKP20071_KELPA")));
    capturar(janela.get(), QStringLiteral("instalador-pacote-incompleto"));
}
