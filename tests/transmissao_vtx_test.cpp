// The hand-off to the transmission client: where it is found, how its exit code is
// read, its protocol XML, and whole hand-offs to the stand-in client.

#include "transmissao_apoio.h"

#include "app/banco/ErroBanco.h"
#include "exportacao/TCrc32.h"
#include "transmissao/LocalizacaoVTX.h"
#include "transmissao/TUtilXML.h"
#include "transmissao/TVTX.h"

#include <QTemporaryDir>

using namespace kelpa;
using namespace kelpa::teste::exportacao;
using namespace kelpa::teste::transmissao;

namespace {

// Runs the action and returns the message of the Erro it throws, so each case compares the exact
// user-facing text. Any other exception type propagates. When nothing is thrown, a fixed marker
// string comes back, so a missing throw shows up as a mismatch rather than a pass.
QString mensagemDe(const std::function<void()> &acao)
{
    try {
        acao();
    } catch (const Erro &e) {
        return e.mensagem();
    }
    return QStringLiteral("(nothing thrown)");
}

} // namespace

TEST(TVTX, MapsTheClientsExitCodes)
{
    // Exit 9 is the only success and maps to 0. Exits 1 to 5 shift up by one, to 2 to 6. Every
    // other value tried, including 0, 6 to 8, 10, 255 and a negative one, collapses to 1.
    const struct {
        int saida;
        int resultado;
    } tabela[] = {{9, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {0, 1}, {6, 1}, {7, 1}, {8, 1}, {10, 1}, {255, 1}, {-1, 1}};
    // The exit code is streamed on failure so a broken row names itself.
    for (const auto &linha : tabela)
        EXPECT_EQ(TVTX::resultadoDoCodigo(linha.saida), linha.resultado) << linha.saida;
    TVTX vtx;
    EXPECT_EQ(vtx.VersaoComponente(), QStringLiteral("1.0"));
    EXPECT_EQ(vtx.DataComponente(), QStringLiteral("11/05/2006 17:26"));
}

TEST(TUtilXML, GathersTheTextOfRepeatedAndNestedElements)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("p.xml"));
    // The document has one case per rule of text gathering: a repeated element, one nested under
    // another element with child markup inside, an entity, a CDATA section, an element nested in
    // one of its own name, and an empty element.
    gravar(arquivo, "<?xml version=\"1.0\"?>\n"
                    "<protocolo>\n"
                    "  <protocoloTX>A</protocoloTX>\n"
                    "  <grupo><protocoloTX>B<i>C</i>D</protocoloTX></grupo>\n"
                    "  <aplicativo>x &amp; y<![CDATA[<z>]]></aplicativo>\n"
                    "  <arquivo>1<arquivo>2</arquivo></arquivo>\n"
                    "  <operadora/>\n"
                    "</protocolo>\n");
    TUtilXML xml;
    ASSERT_TRUE(xml.carregar(arquivo));
    // Every element of the name in document order, its text depth-first, ";" between pieces.
    EXPECT_EQ(xml.texto(QStringLiteral("protocoloTX")), QStringLiteral("A;B;C;D"));
    // The entity is decoded and the CDATA is taken verbatim, each text node becoming its own
    // piece.
    EXPECT_EQ(xml.texto(QStringLiteral("aplicativo")), QStringLiteral("x & y;<z>"));
    // An element inside one of the same name is met twice: once in its parent, once itself.
    EXPECT_EQ(xml.texto(QStringLiteral("arquivo")), QStringLiteral("1;2;2"));
    // An empty element and an absent name both give a null string, not an empty piece.
    EXPECT_EQ(xml.texto(QStringLiteral("operadora")), QString());
    EXPECT_EQ(xml.texto(QStringLiteral("ausente")), QString());
    // Names are case-sensitive, as in XML.
    EXPECT_EQ(xml.texto(QStringLiteral("PROTOCOLOTX")), QString());

    // The mismatched closing tag makes this document malformed.
    gravar(arquivo, "<protocolo><protocoloTX>A</protocolo>");
    EXPECT_FALSE(xml.carregar(arquivo));
    // A failed load drops what the previous successful load held, so no stale text survives.
    EXPECT_EQ(xml.texto(QStringLiteral("protocoloTX")), QString());
    // A missing file fails the same way and leaves the reader empty.
    EXPECT_FALSE(xml.carregar(dir.filePath(QStringLiteral("ausente.xml"))));
    EXPECT_EQ(xml.texto(QStringLiteral("protocoloTX")), QString());
}

// Checks the lookup order for the client's path: KELPA_VTX_PATH first, then the user file under
// XDG_CONFIG_HOME, then the system file passed in.
TEST(LocalizacaoVTX, EnvironmentThenUserThenSystemConfiguration)
{
    QTemporaryDir dir;
    Ambiente ambiente;
    // Clearing the variable and pointing XDG_CONFIG_HOME into the temporary directory keeps the
    // host's own settings out of the lookup.
    ambiente.remover("KELPA_VTX_PATH");
    ambiente.definir("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")));
    const QString sistema = dir.filePath(QStringLiteral("etc/VTX.conf"));
    QDir().mkpath(dir.filePath(QStringLiteral("config/QOR")));
    QDir().mkpath(dir.filePath(QStringLiteral("etc")));
    const QString programa = dir.filePath(QStringLiteral("VTX"));
    // An existing file at a known path, for the user file to name later.
    gravar(programa, "#!/bin/sh\n");

    const QString naoInstalado = QStringLiteral("O VTX não está instalado ou sua instalação foi danificada!");
    // With no source naming a path, configurado gives a null string and localizar throws the
    // not-installed message.
    EXPECT_EQ(LocalizacaoVTX::configurado(sistema), QString());
    EXPECT_EQ(mensagemDe([&] { LocalizacaoVTX::localizar(sistema); }), naoInstalado);

    // The system file is INI-style, with a ";" comment line, a General section and a Path key; the
    // spaces around "=" do not end up in the value.
    gravar(sistema, "; the system's\n[General]\nPath = /nao/existe/VTX\n");
    EXPECT_EQ(LocalizacaoVTX::configurado(sistema), QStringLiteral("/nao/existe/VTX"));
    // A configured path whose file is missing still counts as not installed.
    EXPECT_EQ(mensagemDe([&] { LocalizacaoVTX::localizar(sistema); }), naoInstalado);

    EXPECT_EQ(LocalizacaoVTX::arquivoConfUsuario(), dir.filePath(QStringLiteral("config/QOR/VTX.conf")));
    // The user file spells the key PATH, with no section, and is still read. Once it names an
    // existing file, it wins over the system file's missing path.
    gravar(LocalizacaoVTX::arquivoConfUsuario(), (QStringLiteral("PATH=") + programa + QStringLiteral("\n")).toUtf8());
    EXPECT_EQ(LocalizacaoVTX::localizar(sistema), programa);

    // The variable now overrides the user file, even though it names a file that does not exist.
    ambiente.definir("KELPA_VTX_PATH", dir.filePath(QStringLiteral("outro/VTX")));
    EXPECT_EQ(LocalizacaoVTX::configurado(sistema), dir.filePath(QStringLiteral("outro/VTX")));
    // The first source that names a path decides, even when its file is missing.
    EXPECT_EQ(mensagemDe([&] { LocalizacaoVTX::localizar(sistema); }), naoInstalado);
    // A directory is no program.
    ambiente.definir("KELPA_VTX_PATH", dir.path());
    EXPECT_EQ(mensagemDe([&] { LocalizacaoVTX::localizar(sistema); }), naoInstalado);
}

// Each test gets a fresh temporary directory holding a tmp subdirectory for the parameter file, a
// small record file to send and that file's CRC.
class HandOff : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vtx.setDiretorioTemporario(temporario());
        // Pointing the system file into a missing directory keeps any real system configuration
        // out of the lookup.
        vtx.setArquivoConfSistema(dir.filePath(QStringLiteral("etc-ausente/VTX.conf")));
        QDir().mkpath(temporario());
        // The file name is the operator code followed by digits, with a dip extension; the
        // protocol checks below expect that name and type DIP back.
        envio = dir.filePath(QStringLiteral("34567820070115103000.dip"));
        gravar(envio, "1345678...\r\n9|TOTAL|2\r\n");
        TCrc32 soma;
        soma.setCrc32FileName(envio);
        // The CRC is taken after the file is written. A test that changes either the file or crc
        // makes the client see a mismatch.
        crc = soma.CalcCrc32Hex();
    }

    QString temporario() const { return dir.filePath(QStringLiteral("tmp")); }

    // The defaults are a valid six-digit code and a password with a non-ASCII character; callers
    // override either one to reach the validation failures.
    int transmitir(const QString &codigo = QStringLiteral("345678"), const QString &senha = QStringLiteral("Senha de Envio ç"))
    {
        // The values go in the same order the client reports them back after its leading "1". The
        // empty QString is sent as an empty field.
        return vtx.Transmitir(codigo, senha, envio, QStringLiteral("KELPA-34567820070115103000.xml"),
                              QStringLiteral("KELPA"), QStringLiteral("5.0.2"), QString(), crc, QStringLiteral("4242"),
                              QStringLiteral("01/10/2006"));
    }

    QTemporaryDir dir;
    Ambiente ambiente;
    // dir and ambiente are declared before cliente, so both exist when cliente is built with a
    // path inside dir, and dir outlives it.
    VtxSimulado cliente{dir.filePath(QStringLiteral("vtx")), ambiente};
    TVTX vtx;
    QString envio;
    QString crc;
};

TEST_F(HandOff, TheClientDecodesExactlyTheElevenFields)
{
    // Counts calls of the event-pumping callback installed on TVTX.
    int bombeamentos = 0;
    vtx.setProcessarEventos([&] { ++bombeamentos; });
    ASSERT_EQ(transmitir(), TVTX::Enviado);

    // Exactly eleven fields: a leading "1", then the values in the order given to Transmitir, with
    // the empty one and the ç of the password intact.
    EXPECT_EQ(cliente.campos(),
              QStringList({QStringLiteral("1"), QStringLiteral("345678"), QStringLiteral("Senha de Envio ç"), envio, QStringLiteral("KELPA-34567820070115103000.xml"),
                           QStringLiteral("KELPA"), QStringLiteral("5.0.2"), QString(), crc, QStringLiteral("4242"), QStringLiteral("01/10/2006")}));
    const QJsonObject relatorio = cliente.relatorio();
    // Readable by its owner only while it existed, in the temporary directory, named by the rule...
    EXPECT_EQ(relatorio.value(QStringLiteral("permissoes")).toString(), QStringLiteral("600"));
    const QFileInfo parametros(relatorio.value(QStringLiteral("parametros")).toString());
    EXPECT_EQ(parametros.absolutePath(), QDir(temporario()).absolutePath());
    EXPECT_TRUE(parametros.fileName().startsWith(QStringLiteral("345678-")));
    EXPECT_TRUE(parametros.fileName().endsWith(QStringLiteral(".par")));
    // arquivoParametros still reports the name after the call, although the file itself is
    // deleted.
    EXPECT_EQ(parametros.absoluteFilePath(), QFileInfo(vtx.arquivoParametros()).absoluteFilePath());
    // ...and gone once the client ended. The client runs in its own directory.
    EXPECT_FALSE(parametros.exists());
    // Nothing else is left in the temporary directory either.
    EXPECT_TRUE(arquivosEm(temporario()).isEmpty());
    EXPECT_EQ(relatorio.value(QStringLiteral("diretorio")).toString(), QDir(cliente.diretorio()).absolutePath());
    // The window is pumped at least once more after the client ended.
    EXPECT_GE(bombeamentos, 1);

    // After exit 9 the XML protocol written by the client is loaded into protocolo().
    const ProtocoloVTX &p = vtx.protocolo();
    EXPECT_EQ(p.operadora, QStringLiteral("345678"));
    EXPECT_EQ(p.tipo_Arquivo, QStringLiteral("DIP"));
    EXPECT_EQ(p.arquivo, QStringLiteral("34567820070115103000.dip"));
    EXPECT_TRUE(p.protocoloTX.startsWith(QStringLiteral("345678")));
    // aplicativo joins the application name and version with a space.
    EXPECT_EQ(p.aplicativo, QStringLiteral("KELPA 5.0.2"));
    EXPECT_TRUE(p.informacoesArquivo.contains(crc));
    EXPECT_FALSE(p.dataTransmissao.isEmpty());
    EXPECT_EQ(p.clienteTransmissao, QStringLiteral("vtx-simulado 1.0"));
    // codigoSaidaVTX keeps the raw exit code, while Transmitir returned the mapped one.
    EXPECT_EQ(vtx.codigoSaidaVTX(), 9);
}

TEST_F(HandOff, ExitCodesOfTheClientAndTheProtocolOnlyAfterNine)
{
    // Each case sets the client's exit code through the environment and expects the result
    // resultadoDoCodigo gives for it. The case for 9 comes last.
    const struct {
        const char *saida;
        int resultado;
    } casos[] = {{"1", 2}, {"5", 6}, {"7", 1}, {"0", 1}, {"9", 0}};
    for (const auto &c : casos) {
        ambiente.definir("VTX_SIMULADO_SAIDA", QString::fromLatin1(c.saida));
        EXPECT_EQ(transmitir(), c.resultado) << c.saida;
        // The stand-in writes its protocol whatever the code; only 9 makes it read.
        EXPECT_EQ(vtx.protocolo().operadora.isEmpty(), c.resultado != TVTX::Enviado) << c.saida;
        // The parameter file is removed whatever the exit code.
        EXPECT_TRUE(arquivosEm(temporario()).isEmpty()) << c.saida;
    }
}

TEST_F(HandOff, NineWithoutProtocolLeavesTheValuesEmpty)
{
    // Filling the values first makes the second run prove they are cleared, not merely never set.
    ASSERT_EQ(transmitir(), TVTX::Enviado); // fills the values once
    ambiente.definir("VTX_SIMULADO_SEM_PROTOCOLO", QStringLiteral("1"));
    // Removing the client's protocol directory ensures no earlier protocol file can be read.
    QDir(cliente.protocolos()).removeRecursively();
    EXPECT_EQ(transmitir(), TVTX::Enviado);
    for (const QString &valor : vtx.protocolo().valores())
        EXPECT_TRUE(valor.isEmpty()) << valor.toStdString();
}

TEST_F(HandOff, AClientThatRefusesTheRecordEndsWithItsOwnCode)
{
    // The stand-in checks the CRC against the file: a wrong one is refused with exit 1.
    crc = QStringLiteral("00000000");
    // The client's exit 1 maps to result 2.
    EXPECT_EQ(transmitir(), 2);
    EXPECT_TRUE(arquivosEm(temporario()).isEmpty());
}

TEST_F(HandOff, WithoutATemporaryDirectoryTheFileGoesBesideTheClient)
{
    // The temporary directory does not exist, so the parameter file is written in the client's
    // directory instead, and it is still deleted afterwards.
    vtx.setDiretorioTemporario(dir.filePath(QStringLiteral("nao-existe")));
    ASSERT_EQ(transmitir(), TVTX::Enviado);
    const QFileInfo parametros(cliente.relatorio().value(QStringLiteral("parametros")).toString());
    EXPECT_EQ(parametros.absolutePath(), QDir(cliente.diretorio()).absolutePath());
    EXPECT_FALSE(parametros.exists());
}

TEST_F(HandOff, FailuresWriteNothingAndLeaveNothingBehind)
{
    const QString naoInstalado = QStringLiteral("O VTX não está instalado ou sua instalação foi danificada!");
    // Cases run in sequence on the same fixture, so each case starts with the environment left by
    // the ones before it; the later client cases set KELPA_VTX_PATH again after "client not
    // configured" removes it.
    const struct {
        const char *caso;
        std::function<void()> preparar;
        std::function<int()> executar;
        QString mensagem;
    } casos[] = {
        {"letter in the code", [] {}, [&] { return transmitir(QStringLiteral("34567A")); },
         QStringLiteral("O código da operadora deve conter 6 algarismos numéricos apenas.")},
        {"bar in the password", [] {}, [&] { return transmitir(QStringLiteral("345678"), QStringLiteral("a|b")); },
         QStringLiteral("A senha não pode conter o caractere \"|\".")},
        {"password outside the code page", [] {}, [&] { return transmitir(QStringLiteral("345678"), QStringLiteral("ł")); },
         QStringLiteral("A senha contém caracteres que não podem ser enviados ao VTX.")},
        {"file to send missing", [&] { QFile::remove(envio); }, [&] { return transmitir(); },
         QStringLiteral("Erro ao abrir arquivo para envio. Código de erro do Windows: 2")},
        {"client not configured",
         [&] {
             // With the variable gone, the user configuration empty and the fixture's system file
             // missing, no source names the client.
             ambiente.remover("KELPA_VTX_PATH");
             ambiente.definir("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config-vazia")));
         },
         [&] { return transmitir(); }, naoInstalado},
        {"client missing", [&] { ambiente.definir("KELPA_VTX_PATH", dir.filePath(QStringLiteral("vtx/ausente"))); },
         [&] { return transmitir(); }, naoInstalado},
        {"client not executable",
         [&] {
             // An existing file that is not a program, so the failure comes from launching it; the
             // message carries the error code the launch reported.
             const QString texto = dir.filePath(QStringLiteral("vtx/leia-me.txt"));
             gravar(texto, "not a program");
             ambiente.definir("KELPA_VTX_PATH", texto);
         },
         [&] { return transmitir(); },
         QStringLiteral("<VTX> Erro ao executar o VTX. Isto pode indicar que o VTX não está instalado \rou que sua "
                        "instalação foi danificada. Verifique o código de erro do windows: 13")},
    };
    for (const auto &c : casos) {
        // The record file is rewritten each round because the "file to send missing" case deletes
        // it.
        gravar(envio, "1345678...\r\n9|TOTAL|2\r\n");
        c.preparar();
        EXPECT_EQ(mensagemDe([&] { c.executar(); }), c.mensagem) << c.caso;
        EXPECT_TRUE(arquivosEm(temporario()).isEmpty()) << c.caso;
        // In every failure case the client never ran, whether the check failed before launch or
        // the launch itself failed.
        EXPECT_FALSE(cliente.executou()) << c.caso;
        // The protocol values stay empty after each failure.
        for (const QString &valor : vtx.protocolo().valores())
            EXPECT_TRUE(valor.isEmpty()) << c.caso;
    }
}
