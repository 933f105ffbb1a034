/*
 * Builds the VTX parameter record and names its file. `texto` joins the fields with '|'. `cifrar`
 * encodes that text in Windows-1252, enciphers it with Blowfish in ECB mode and writes each byte
 * as two letters from 'A' to 'P'. `decifrar` undoes these steps in reverse order and gives nullopt
 * when any step fails.
 */
#include "ParametrosVTX.h"

#include "TBlowfishVTX.h"

#include "plataforma/Win1252.h"

#include <QElapsedTimer>
#include <cstdlib>
#include <ctime>

namespace kelpa {

QStringList ParametrosVTX::campos() const
{
    // This order is the record's field order; `deTexto` reads the fields back by the same
    // positions.
    return {versaoRegistro, codigoOperadora, senha, arquivo, arquivoProtocolo, aplicativo, versaoAplicativo,
            extra, crc, janela, ultimoPeriodo};
}

QString ParametrosVTX::texto() const
{
    return campos().join(u'|');
}

std::optional<ParametrosVTX> ParametrosVTX::deTexto(const QString &texto)
{
    // `split` keeps empty parts, so "a||b" has three. A '|' inside a field adds a part, and the
    // count check then rejects the record.
    const QStringList c = texto.split(u'|');
    if (c.size() != QuantidadeCampos)
        return std::nullopt;
    ParametrosVTX p;
    p.versaoRegistro = c.at(0);
    p.codigoOperadora = c.at(1);
    p.senha = c.at(2);
    p.arquivo = c.at(3);
    p.arquivoProtocolo = c.at(4);
    p.aplicativo = c.at(5);
    p.versaoAplicativo = c.at(6);
    p.extra = c.at(7);
    p.crc = c.at(8);
    p.janela = c.at(9);
    p.ultimoPeriodo = c.at(10);
    return p;
}

QByteArray ParametrosVTX::cifrar() const
{
    return CodificacaoVTX::cifrar(Win1252::codificar(texto()));
}

std::optional<ParametrosVTX> ParametrosVTX::decifrar(const QByteArray &letras)
{
    // Nullopt for an odd length, a letter outside 'A' to 'P', or a length that is not whole 8-byte
    // blocks.
    const auto claro = CodificacaoVTX::decifrar(letras);
    if (!claro)
        return std::nullopt;
    return deTexto(Win1252::decodificar(*claro));
}

QByteArray CodificacaoVTX::chave()
{
    return QByteArrayLiteral("MHRYBOGUZIKXEWJT");
}

QByteArray CodificacaoVTX::paraLetras(const QByteArray &bytes)
{
    QByteArray letras;
    letras.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // The low nibble comes first. Byte 0x3C (60) gives 'M' (12), then 'D' (3).
        letras += char('A' + (b % 16));
        letras += char('A' + (b / 16));
    }
    return letras;
}

std::optional<QByteArray> CodificacaoVTX::deLetras(const QByteArray &letras)
{
    if (letras.size() % 2 != 0)
        return std::nullopt;
    QByteArray bytes;
    bytes.reserve(letras.size() / 2);
    for (qsizetype i = 0; i < letras.size(); i += 2) {
        const int baixo = letras.at(i) - 'A';
        const int alto = letras.at(i + 1) - 'A';
        if (baixo < 0 || baixo > 15 || alto < 0 || alto > 15)
            return std::nullopt;
        // This reverses `paraLetras`: "MD" gives 3*16+12 = 60.
        bytes += char(alto * 16 + baixo);
    }
    return bytes;
}

QByteArray CodificacaoVTX::cifrar(const QByteArray &claro)
{
    return paraLetras(TBlowfishVTX(chave()).encryptECB(claro));
}

std::optional<QByteArray> CodificacaoVTX::decifrar(const QByteArray &letras)
{
    const auto cifrado = deLetras(letras);
    // Checked here so that a short or partial block gives nullopt instead of the exception
    // `decryptECB` throws.
    if (!cifrado || cifrado->size() % TBlowfishVTX::TamanhoBloco != 0)
        return std::nullopt;
    QByteArray claro = TBlowfishVTX(chave()).decryptECB(*cifrado);
    // Removes the zero padding that `encryptECB` added. A zero byte at the end of the plain text
    // itself goes too.
    while (claro.endsWith('\0'))
        claro.chop(1);
    return claro;
}

QString nomeArquivoParametros(const QString &codigoOperadora, qint32 milissegundos)
{
    // The fraction of ms/7 rounded half away from zero: a remainder of 4, 5 or 6 gives
    // one, anything less zero; a negative count (after the 32-bit wrap) keeps its sign.
    const qint32 resto = milissegundos % 7;
    QString fracao = QStringLiteral("00000");
    if (std::abs(resto) >= 4)
        fracao = resto < 0 ? QStringLiteral("-00001") : QStringLiteral("00001");
    // For example, "123456" and 1000 ms give 1000 % 7 = 6, so the name is "123456-1000-00001.par".
    return codigoOperadora + u'-' + QString::number(milissegundos) + u'-' + fracao + QStringLiteral(".par");
}

qint32 milissegundosDesdeInicio()
{
    qint64 ms = 0;
#ifdef CLOCK_BOOTTIME
    timespec agora{};
    // CLOCK_BOOTTIME also counts time spent suspended.
    if (clock_gettime(CLOCK_BOOTTIME, &agora) == 0)
        ms = qint64(agora.tv_sec) * 1000 + agora.tv_nsec / 1000000;
    else
#endif
    {
        QElapsedTimer relogio; // the monotonic clock counts from boot too, less suspended time
        relogio.start();
        ms = relogio.msecsSinceReference();
    }
    // Only the low 32 bits are kept, read as signed, so after about 24.8 days of uptime the count
    // turns negative.
    return static_cast<qint32>(static_cast<quint32>(ms));
}

} // namespace kelpa
