// kelpa-cli submission and transmit, run as a user would, on a demo database.

#include "apoio/ExecutaCli.h"
#include "transmissao_apoio.h"

#include "app/banco/ConexaoBanco.h"
#include "app/banco/Consulta.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace kelpa;
using namespace kelpa::teste::exportacao;
using namespace kelpa::teste::transmissao;
using kelpa::teste::executarCli;
using kelpa::teste::SaidaCli;

// Each test gets a fresh temporary tree with home, base, target and tmp. init --demo creates the
// demo database in base. The export definitions are copied into home, and TMPDIR points at tmp so
// that tests can check nothing is left there.
class EnvioCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The trailing slash lets paths be formed by plain concatenation, as in base + "Kelpa.db".
        home = dir.filePath(QStringLiteral("home/"));
        base = dir.filePath(QStringLiteral("base/"));
        destino = dir.filePath(QStringLiteral("destino/"));
        for (const QString &d : {home, base, destino})
            QDir().mkpath(d);
        // The ASSERTs in SetUp stop the test when init or the copy fails, so no later check runs
        // on a missing base.
        const SaidaCli init = executarCli({QStringLiteral("--home"), home, QStringLiteral("--dir"), base, QStringLiteral("init"), QStringLiteral("--demo")});
        ASSERT_EQ(init.codigo, 0) << init.err.toStdString();
        ASSERT_TRUE(QFile::copy(diretorioProgramas() + QStringLiteral("Expt_Kelpa.dat"), home + QStringLiteral("Expt_Kelpa.dat")));
        ambiente.definir("TMPDIR", dir.filePath(QStringLiteral("tmp")));
        QDir().mkpath(dir.filePath(QStringLiteral("tmp")));
    }

    SaidaCli submission(const QStringList &extra = {})
    {
        // submission passes the operator code without a dash.
        return executarCli(QStringList{QStringLiteral("--home"), home, QStringLiteral("submission"), QStringLiteral("--dir"), base, QStringLiteral("--operator"), QStringLiteral("345678")} + extra);
    }
    SaidaCli transmit(const QByteArray &senha, const QStringList &extra = {})
    {
        // transmit passes the dashed form of the operator code, and the password bytes go as the
        // command's standard input.
        return executarCli(QStringList{QStringLiteral("--home"), home, QStringLiteral("transmit"), QStringLiteral("--dir"), base, QStringLiteral("--operator"), QStringLiteral("345-678")} + extra, senha);
    }

    // A defect that blocks sending: the run each command makes finds it.
    void bloquear()
    {
        auto conexao = ConexaoBanco::abrir(base + QStringLiteral("Kelpa.db"));
        // Emptying DIRETORRELACOES is the defect the validation run must find, making the command
        // stop before it writes anything.
        Consulta(conexao->db(), QStringLiteral("DELETE FROM DIRETORRELACOES")).executar();
    }

    QTemporaryDir dir;
    Ambiente ambiente;
    QString home;
    QString base;
    QString destino;
};

TEST_F(EnvioCli, SubmissionWritesTheCompressedFileAndTheOperatorFile)
{
    const SaidaCli r = submission({QStringLiteral("--target"), destino});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    const QStringList arquivos = arquivosEm(destino);
    // Exactly two files are expected: the .diz and OPERADORA.COD.
    ASSERT_EQ(arquivos.size(), 2) << arquivos.join(u' ').toStdString();
    EXPECT_TRUE(arquivos.first().startsWith(QStringLiteral("345678")) && arquivos.first().endsWith(QStringLiteral(".diz")));
    EXPECT_EQ(ler(destino + QStringLiteral("OPERADORA.COD")), QByteArray("[Default]\r\nOperadora=345678\r\n"));
    EXPECT_TRUE(r.out.contains(destino + arquivos.first()));
    QProcess gzip;
    // gzip -t checks the compressed file's integrity; the wait allows 30 seconds.
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-t"), destino + arquivos.first()});
    ASSERT_TRUE(gzip.waitForFinished(30000));
    EXPECT_EQ(gzip.exitCode(), 0);
    EXPECT_TRUE(arquivosEm(dir.filePath(QStringLiteral("tmp"))).isEmpty());
}

TEST_F(EnvioCli, SubmissionRefusesBadUseAndABlockedValidation)
{
    const struct {
        QStringList args;
        int codigo;
        const char *erro;
    } casos[] = {
        {{QStringLiteral("--target"), destino + QStringLiteral("nao-existe")}, 2, "o diretório de destino não existe"},
        {{}, 2, "informe --target"},
        {{QStringLiteral("--target"), destino, QStringLiteral("--extra")}, 2, "opção desconhecida"},
    };
    for (const auto &c : casos) {
        // Every usage error in the table must exit with code 2 and print the listed text.
        const SaidaCli r = submission(c.args);
        EXPECT_EQ(r.codigo, c.codigo) << c.erro;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.erro))) << r.err.toStdString();
    }
    const SaidaCli naoCadastrada =
        executarCli({QStringLiteral("--home"), home, QStringLiteral("submission"), QStringLiteral("--dir"), base, QStringLiteral("--operator"), QStringLiteral("999999"), QStringLiteral("--target"), destino});
    // An operator code not in the base is also a usage error, with code 2.
    EXPECT_EQ(naoCadastrada.codigo, 2);

    bloquear();
    const SaidaCli r = submission({QStringLiteral("--target"), destino});
    // A blocking validation exits with 1, and neither the target nor tmp receives a file.
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Existem erros graves de validação."))) << r.err.toStdString();
    EXPECT_TRUE(arquivosEm(destino).isEmpty());
    EXPECT_TRUE(arquivosEm(dir.filePath(QStringLiteral("tmp"))).isEmpty());
}

TEST_F(EnvioCli, TransmitReadsThePasswordFromStandardInput)
{
    VtxSimulado cliente(dir.filePath(QStringLiteral("vtx")), ambiente);
    const SaidaCli r = transmit("segredo da operadora\n");
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString() << r.out.toStdString();
    const QStringList campos = cliente.campos();
    // The simulated client must have received 11 fields. Field 1 must hold the operator code
    // without its dash, and field 2 the password without its newline.
    ASSERT_EQ(campos.size(), 11);
    EXPECT_EQ(campos.at(1), QStringLiteral("345678"));
    EXPECT_EQ(campos.at(2), QStringLiteral("segredo da operadora"));
    // The submission file waited in the run's private area (owner only), not in the home.
    const QFileInfo enviado(campos.at(3));
    EXPECT_TRUE(enviado.fileName().startsWith(QStringLiteral("345678"))) << campos.at(3).toStdString();
    EXPECT_TRUE(enviado.absolutePath().section(u'/', -1).startsWith(QStringLiteral("kelpa-"))) << campos.at(3).toStdString();
    // The submission file sat in a directory starting with "kelpa-", and that directory is gone
    // after the run.
    EXPECT_FALSE(QFileInfo::exists(enviado.absolutePath()));
    EXPECT_EQ(campos.at(9), QStringLiteral("0"));
    EXPECT_TRUE(r.out.contains(QStringLiteral("protocoloTX: 345678"))) << r.out.toStdString();
    // The password is nowhere in what the command printed, and nothing is left behind.
    EXPECT_FALSE(r.out.contains(QStringLiteral("segredo")) || r.err.contains(QStringLiteral("segredo")));
    // Home must hold only the copied definitions and Kelpa.ini.
    EXPECT_EQ(arquivosEm(home), QStringList({QStringLiteral("Expt_Kelpa.dat"), QStringLiteral("Kelpa.ini")}));
    EXPECT_TRUE(arquivosEm(dir.filePath(QStringLiteral("tmp"))).isEmpty());
}

TEST_F(EnvioCli, TransmitWritesNothingWhenItCannotGoOn)
{
    VtxSimulado cliente(dir.filePath(QStringLiteral("vtx")), ambiente);
    const QStringList antes = arquivosEm(home);

    // No password on standard input; a password option is no option.
    SaidaCli r = transmit(QByteArray());
    // Empty standard input must give exit 2 with the required-password message. A --password
    // option is refused with 2 even when standard input has a password.
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("SENHA, preenchimento obrigatório"))) << r.err.toStdString();
    r = transmit("x\n", {QStringLiteral("--password"), QStringLiteral("segredo")});
    EXPECT_EQ(r.codigo, 2);

    // The client ends without confirming: a finding.
    ambiente.definir("VTX_SIMULADO_SAIDA", QStringLiteral("3"));
    r = transmit("segredo\n");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("código de saída 3"))) << r.err.toStdString();
    EXPECT_EQ(arquivosEm(home), antes);
    QFile::remove(cliente.relatorioCaminho());
    ambiente.remover("VTX_SIMULADO_SAIDA");

    // The client is not installed: the program's message, exit 3.
    ambiente.definir("KELPA_VTX_PATH", dir.filePath(QStringLiteral("vtx/ausente")));
    r = transmit("segredo\n");
    EXPECT_EQ(r.codigo, 3);
    EXPECT_TRUE(r.err.contains(QStringLiteral("O VTX não está instalado ou sua instalação foi danificada!"))) << r.err.toStdString();
    EXPECT_EQ(arquivosEm(home), antes);
    ambiente.definir("KELPA_VTX_PATH", cliente.programa());

    // Validation blocks: exit 1, nothing written, the client never started.
    bloquear();
    r = transmit("segredo\n");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Existem erros graves de validação."))) << r.err.toStdString();
    EXPECT_EQ(arquivosEm(home), antes);
    // The client must never have been started once the validation blocked.
    EXPECT_FALSE(cliente.executou());
    EXPECT_TRUE(arquivosEm(dir.filePath(QStringLiteral("tmp"))).isEmpty());
}
