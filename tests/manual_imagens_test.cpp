// The pictures of the user manual, taken from the program itself on the demo
// operator, so that they follow the windows as they change. Runs only when
// KELPA_MANUAL_IMG names the folder to write (scripts/capturas-manual.sh does that).

#include "demonstracoes_ui_apoio.h"

#include "app/ui/TfrmBackupRestore.h"
#include "app/ui/TfrmPrincipal.h"
#include "analise/ui/TfrmAnalise.h"
#include "plataforma/CaminhosPrograma.h"
#include "exportacao/ui/TfrmGeraArquivo.h"
#include "quadros/cadastro/ui/RegistroQuadrosCadastro.h"
#include "transmissao/ui/TfrmAvisoTransmissao.h"
#include "validacao/ui/TfrmValida_Dados.h"

#include <QDir>
#include <QPixmap>

using namespace kelpa;
using namespace kelpa::teste;

namespace {

class ManualImagens : public QuadroTrimestralTeste
{
protected:
    void SetUp() override { preparar("KELPA_MANUAL_IMG"); }
    // The pictures go to the folder the variable names; without it the test is skipped.
    void preparar(const char *variavel)
    {
        pasta = qEnvironmentVariable(variavel);
        if (pasta.isEmpty())
            GTEST_SKIP() << variavel << " not set";
        QDir().mkpath(pasta);
        QuadroTrimestralTeste::SetUp();
        registrarQuadrosCadastro();
    }
    void fotografar(QWidget *janela, const QString &nome)
    {
        if (!janela->isVisible()) {
            janela->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
        }
        QCoreApplication::processEvents();
        EXPECT_TRUE(janela->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")))) << nome.toStdString();
    }
    QString pasta;
};

// The screenshots a software centre shows (the AppStream data of the package), taken
// when KELPA_APPSTREAM_IMG names their folder (scripts/capturas-appstream.sh does that):
// the main window as the operator stands, a quadro and the analysis, all a wide 16:10.
class CapturasAppStream : public ManualImagens
{
protected:
    void SetUp() override { preparar("KELPA_APPSTREAM_IMG"); }
    void TearDown() override { CaminhosPrograma::definirHome({}); }
    static constexpr QSize tamanho{1200, 750};
};

} // namespace

TEST_F(ManualImagens, TakesThePicturesOfTheManual)
{
    DesvioMensagens desvio([](const DesvioMensagens::Chamada &) { return mrOk; });
    {
        TfrmPrincipal principal(estado, dados);
        principal.HabilitaTransmissao();
        principal.resize(808, 580);
        fotografar(&principal, QStringLiteral("inicio"));
    }
    const struct {
        int numero;
        const char *tipoConta;
        const char *pagina;
    } quadros[] = {
        {1, "", "quadro-1"},   {2, "", "quadro-2"},    {3, "", "quadro-3"},     {4, "", "quadro-4"},
        {5, "", "quadro-5"},   {6, "", "quadro-6"},    {7, "", "quadro-7"},     {9, "", "quadro-8"},
        {15, "", "quadro-8a"}, {11, "", "quadro-9"},   {13, "", "quadro-9a"},   {10, "", "quadro-10"},
        {16, "A", "quadro-11"}, {77, "", "quadro-12a"}, {19, "", "quadro-14"},  {24, "", "quadro-14a"},
        {78, "", "quadro-15"}, {79, "", "quadro-15a"}, {26, "", "informacoes-gerais"},
    };
    for (const auto &q : quadros) {
        TfrmExibeQuadro host(contexto, q.numero, QLatin1String(q.tipoConta));
        if (!host.quadro())
            continue;
        fotografar(&host, QLatin1String(q.pagina));
    }
    {
        // One error to show: the asset total of the newest quarter a real above the liabilities.
        sql(QStringLiteral("UPDATE PLANOCONTASVALOR SET VL_CONTA_REFERENCIA = VL_CONTA_REFERENCIA + 1 WHERE "
                           "CD_CONTA_REFERENCIA = '19000' AND DT_INIC_VIGN = (SELECT MAX(DT_INIC_VIGN) FROM PLANOCONTASVALOR)"));
        TfrmValida_Dados janela(db(), oper, true);
        fotografar(&janela, QStringLiteral("validacao"));
    }
    {
        TfrmGeraArquivo janela(db(), oper, home.path());
        fotografar(&janela, QStringLiteral("envio-disquete"));
    }
    {
        TfrmAvisoTransmissao janela(db(), oper);
        fotografar(&janela, QStringLiteral("envio-internet"));
    }
    {
        TfrmBackupRestore janela(TfrmBackupRestore::Modo::Gerar, estado, dados, ini());
        fotografar(&janela, QStringLiteral("copia-seguranca"));
    }
}

TEST_F(CapturasAppStream, TakesTheScreenshotsOfTheSoftwareCentre)
{
    DesvioMensagens desvio([](const DesvioMensagens::Chamada &) { return mrOk; });
    {
        // A validation on record, so that the start page tells where the operator stands.
        TfrmValida_Dados validacao(db(), oper, true);
    }
    Configuracao::gravar(ini(), QStringLiteral("Operadora"), oper);
    CaminhosPrograma::definirHome(home.path());
    {
        TfrmPrincipal principal(estado, dados);
        principal.resize(tamanho);
        principal.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
        ASSERT_TRUE(principal.iniciar());
        principal.atualizarSituacao();
        ASSERT_FALSE(principal.edtNomeOperadora()->text().isEmpty());
        fotografar(&principal, QStringLiteral("janela-principal"));
    }
    {
        TfrmExibeQuadro host(contexto, 16, QStringLiteral("A"));
        ASSERT_TRUE(host.quadro());
        host.resize(tamanho);
        fotografar(&host, QStringLiteral("quadro-ativo"));
    }
    {
        TfrmAnalise janela(db(), oper);
        janela.resize(tamanho);
        fotografar(&janela, QStringLiteral("analise"));
    }
}
