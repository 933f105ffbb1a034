// The definitions cipher: marker byte, 512-byte blocks, the key position that runs
// back and forth across blocks, the empty-password mode and the password rules.

#include "exportacao_apoio.h"

#include "app/banco/ErroBanco.h"
#include "exportacao/TDecryptFile.h"

#include <QTemporaryDir>

using namespace kelpa;
using namespace kelpa::teste::exportacao;

namespace {

// Each test gets its own temporary directory, so the fixed names "origem", "destino", "plano",
// "cifrado" and "volta" never clash between tests, and later calls in one test overwrite the
// earlier files.
class ExportacaoCifra : public ::testing::Test
{
protected:
    QString caminho(const char *nome) const { return dir.path() + QLatin1Char('/') + QLatin1String(nome); }

    // Deciphers `bytes` with `senha` and returns the target's bytes.
    QByteArray decifrar(const QByteArray &bytes, const QString &senha)
    {
        gravar(caminho("origem"), bytes);
        // A fresh component on each call, so no password, path or callback from an earlier call
        // carries over; with `senha` empty the empty-password mode is used.
        TDecryptFile cifra;
        cifra.setArquivoOriginal(caminho("origem"));
        cifra.setArquivoDestino(caminho("destino"));
        cifra.setSenha(senha);
        // EXPECT rather than ASSERT because gtest's ASSERT needs a void function; on failure the
        // destination is still read and returned, so the calling test fails on its own comparison.
        EXPECT_TRUE(cifra.Executar()) << cifra.MsgErro().toStdString();
        EXPECT_TRUE(cifra.SucessoExecucao());
        return ler(caminho("destino"));
    }

    QTemporaryDir dir;
};

// A lone byte is only the marker, so nothing is left to decipher, yet the destination file must
// still be created, empty.
TEST_F(ExportacaoCifra, UmByteSoDaDestinoVazio)
{
    EXPECT_EQ(decifrar("M", QStringLiteral("XKV7390215846")), QByteArray());
    EXPECT_TRUE(QFileInfo::exists(caminho("destino")));
}

// 513 bytes are the marker plus exactly 512 data bytes, one full block, so the output is 512 bytes
// with the first source byte dropped.
TEST_F(ExportacaoCifra, QuinhentosETrezeBytesDaoUmBlocoCheio)
{
    const QByteArray dados = bytesPseudoAleatorios(513);
    int blocos = 0;
    gravar(caminho("origem"), dados);
    TDecryptFile cifra;
    cifra.setArquivoOriginal(caminho("origem"));
    cifra.setArquivoDestino(caminho("destino"));
    // Without setSenha the component runs in the empty-password mode, where each byte is XORed
    // with 0x7F.
    cifra.setAoProcessarBloco([&] { ++blocos; });
    ASSERT_TRUE(cifra.Executar());
    const QByteArray saida = ler(caminho("destino"));
    ASSERT_EQ(saida.size(), 512);
    EXPECT_EQ(blocos, 2); // the full block, then the read of 0 bytes
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ(char(dados.at(i + 1) ^ 0x7F), saida.at(i)) << i; // no password: 0x7F
}

// Positions climb from 1 to the password length and then come back down without repeating the
// ends, so length 3 gives a turn of 4: 1, 2, 3, 2.
TEST_F(ExportacaoCifra, PosicoesDaChaveVaoEVoltam)
{
    // Zero bytes deciphered give the key stream itself.
    const QByteArray fluxo = decifrar(QByteArray(1 + 7, '\0'), QStringLiteral("abc"));
    EXPECT_EQ(fluxo, QByteArray("abcbabc")); // positions 1, 2, 3, 2, 1, 2, 3

    // posicaoChave takes a 0-based byte index and gives the 1-based key position, so index 4
    // starts the second turn at 1.
    const int posicoes[] = {1, 2, 3, 2, 1, 2, 3};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(TDecryptFile::posicaoChave(i, 3), posicoes[i]);
}

// The key position carries on across the 512-byte boundary instead of restarting at each block.
TEST_F(ExportacaoCifra, SegundoBlocoContinuaDeOndeOPrimeiroParou)
{
    const QString senha = QStringLiteral("XKV7390215846"); // 13 characters: a turn of 24
    // 1030 data bytes are two full blocks of 512 plus 6, so the key stream crosses a block
    // boundary twice.
    const QByteArray fluxo = decifrar(QByteArray(1 + 1030, '\0'), senha);
    ASSERT_EQ(fluxo.size(), 1030);
    const QByteArray chave = senha.toLatin1();
    for (int i = 0; i < fluxo.size(); ++i)
        ASSERT_EQ(fluxo.at(i), chave.at(TDecryptFile::posicaoChave(i, 13) - 1)) << i;
    // After 512 steps the position is 512 mod 24 = 8 into the turn: the ninth character.
    EXPECT_EQ(TDecryptFile::posicaoChave(512, 13), 9);
    // Index 512 is the first byte of the second block.
    EXPECT_EQ(fluxo.at(512), chave.at(8));
    // The character at index 0 is what a position restarting at the block boundary would give, and
    // it differs from the ninth.
    EXPECT_NE(fluxo.at(512), chave.at(0));
}

// Three passwords (13 characters, empty, and three accented characters at the shortest accepted
// length) over sizes on both sides of the 512-byte boundary; each size also seeds its own data.
TEST_F(ExportacaoCifra, IdaEVoltaComEAssimSenha)
{
    for (const QString &senha : {QStringLiteral("XKV7390215846"), QString(), QStringLiteral("çãé")}) {
        for (const qsizetype n : {0, 1, 511, 512, 513, 1024, 5000}) {
            const QByteArray dados = bytesPseudoAleatorios(n, quint32(n));
            gravar(caminho("plano"), dados);
            TDecryptFile cifra;
            cifra.setSenha(senha);
            cifra.setArquivoOriginal(caminho("plano"));
            cifra.setArquivoDestino(caminho("cifrado"));
            // Cifrar writes the marker and then the enciphered bytes, hence n + 1.
            ASSERT_TRUE(cifra.Cifrar()) << cifra.MsgErro().toStdString();
            const QByteArray cifrado = ler(caminho("cifrado"));
            ASSERT_EQ(cifrado.size(), n + 1);
            if (n >= 16) {
                EXPECT_NE(cifrado.mid(1), dados);
            }
            // The same object deciphers: only the paths change, the password set above stays.
            cifra.setArquivoOriginal(caminho("cifrado"));
            cifra.setArquivoDestino(caminho("volta"));
            ASSERT_TRUE(cifra.Executar());
            EXPECT_EQ(ler(caminho("volta")), dados) << n << " " << senha.toStdString();
        }
    }
}

// Byte 0 is the marker; a printable 'A' and 0xFE must give identical output, so its value is never
// checked or used as key.
TEST_F(ExportacaoCifra, ValorDoMarcadorNaoInfluiNoResultado)
{
    QByteArray a = bytesPseudoAleatorios(700);
    QByteArray b = a;
    a[0] = 'A';
    b[0] = char(0xFE);
    EXPECT_EQ(decifrar(a, QStringLiteral("senha")), decifrar(b, QStringLiteral("senha")));
}

TEST(ExportacaoCifraSenha, RegrasDoComprimento)
{
    const QString valida = QStringLiteral("abc");
    struct Caso {
        qsizetype comprimento;
        bool aceita;
    };
    // Accepted lengths here are 3, 25 and 127; rejected are 1, 2, 128 and 300.
    const Caso casos[] = {{3, true}, {25, true}, {127, true}, {1, false}, {2, false}, {128, false}, {300, false}};
    for (const Caso &c : casos) {
        const QString senha(c.comprimento, u'x');
        TDecryptFile nova;
        nova.setSenha(senha); // a fresh component never throws
        // On a fresh component a rejected length does not throw: password use stays off and the
        // stored password stays empty.
        EXPECT_EQ(nova.UsarSenha(), c.aceita) << c.comprimento;
        EXPECT_EQ(nova.Senha(), c.aceita ? senha : QString()) << c.comprimento;

        // Once a valid password is set, a rejected one throws ErroEntrada and leaves both the old
        // password and password use in place.
        TDecryptFile usada;
        usada.setSenha(valida);
        if (c.aceita) {
            usada.setSenha(senha);
            EXPECT_EQ(usada.Senha(), senha);
        } else {
            try {
                usada.setSenha(senha);
                ADD_FAILURE() << "accepted " << c.comprimento;
            } catch (const ErroEntrada &e) {
                EXPECT_EQ(e.mensagem(), QStringLiteral("A senha deve ter de 3 a 25 caracteres"));
            }
            EXPECT_EQ(usada.Senha(), valida); // the previous password stays
            EXPECT_TRUE(usada.UsarSenha());
        }
    }
    // An empty string is not judged by the length rule: it switches password use off and clears
    // the password.
    TDecryptFile desliga;
    desliga.setSenha(valida);
    desliga.setSenha(QString());
    EXPECT_FALSE(desliga.UsarSenha());
    EXPECT_TRUE(desliga.Senha().isEmpty());
}

// Every double quote is removed, not only outer ones: "\"/tmp/c\".db" becomes /tmp/c.db.
TEST_F(ExportacaoCifra, AspasSaemDosCaminhos)
{
    TDecryptFile cifra;
    cifra.setArquivoOriginal(QStringLiteral("\"/tmp/a b.dat\""));
    cifra.setArquivoDestino(QStringLiteral("\"/tmp/c\".db"));
    EXPECT_EQ(cifra.ArquivoOriginal(), QStringLiteral("/tmp/a b.dat"));
    EXPECT_EQ(cifra.ArquivoDestino(), QStringLiteral("/tmp/c.db"));
}

// Two failing sources, a missing file and an empty one, each run twice: first failure is reported
// through the return value and MsgErro, then, with setExcecaoErro(true), as an ErroArquivo
// exception.
TEST_F(ExportacaoCifra, FalhaSoLancaComExcecaoErroENaoEstragaODestino)
{
    gravar(caminho("destino"), "conteudo anterior");
    const struct {
        QByteArray origem; // empty: no source file at all
        bool existe;
    } casos[] = {{QByteArray(), false}, {QByteArray(), true}};
    for (const auto &c : casos) {
        // Removed before each case so the first case really has no source file.
        QFile::remove(caminho("origem"));
        if (c.existe)
            gravar(caminho("origem"), c.origem); // an empty file has not even the marker
        TDecryptFile cifra;
        cifra.setArquivoOriginal(caminho("origem"));
        cifra.setArquivoDestino(caminho("destino"));
        EXPECT_FALSE(cifra.Executar());
        EXPECT_FALSE(cifra.SucessoExecucao());
        EXPECT_FALSE(cifra.MsgErro().isEmpty());
        cifra.setExcecaoErro(true);
        EXPECT_THROW(cifra.Executar(), ErroArquivo);
        // Neither kind of failure touches a destination that already exists.
        EXPECT_EQ(ler(caminho("destino")), QByteArray("conteudo anterior"));
    }
    TDecryptFile semDestino;
    // "Mabc" is a marker plus three bytes, a valid source, so only the missing destination
    // directory can fail, and the message must name that path.
    gravar(caminho("origem"), "Mabc");
    semDestino.setArquivoOriginal(caminho("origem"));
    semDestino.setArquivoDestino(caminho("nao/existe/destino"));
    EXPECT_FALSE(semDestino.Executar());
    EXPECT_TRUE(semDestino.MsgErro().contains(QLatin1String("nao/existe/destino")));
}

} // namespace
