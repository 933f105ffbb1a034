/*
 * Keeps an INI file as its list of text lines and answers every query by scanning those lines, so
 * lines that are not changed are written back exactly as they were read. carregar reads and
 * decodes the bytes from disk and hands the text to setTexto, which splits it into m_linhas;
 * salvar writes texto() back out. All look-ups go through linhaDaSecao, then fimDaSecao, then
 * linhaDaChave, and valor, contem, setValor and secao are built on them. m_erro holds the reason
 * for the last failed load.
 */
#include "ArquivoIni.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelpa {

namespace {

// After trimming, a header is at least two characters and wrapped in brackets; the name inside is
// trimmed too, so "[ Geral ]" gives "Geral" and "[]" gives an empty name.
bool ehSecao(const QString &linha, QString *nome = nullptr)
{
    const QString t = linha.trimmed();
    if (t.size() < 2 || !t.startsWith(u'[') || !t.endsWith(u']'))
        return false;
    if (nome)
        *nome = t.mid(1, t.size() - 2).trimmed();
    return true;
}

// Blank lines and lines whose first non-space character is ';' or '#' never count as keys, even
// when they contain '='.
bool ehComentarioOuVazia(const QString &linha)
{
    const QString t = linha.trimmed();
    return t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#');
}

// The key is the text before the first '=', trimmed: "Cor = azul" gives "Cor". A line without '='
// gives an empty key, which matches only an empty chave.
QString chaveDaLinha(const QString &linha)
{
    const int igual = linha.indexOf(u'=');
    return igual < 0 ? QString() : linha.left(igual).trimmed();
}

} // namespace

ArquivoIni::ArquivoIni(QString caminho)
    : m_caminho(std::move(caminho))
{
}

// Lines and error are cleared first, so a failed load leaves an empty document; a missing file
// succeeds with no lines.
bool ArquivoIni::carregar()
{
    m_linhas.clear();
    m_erro.clear();
    if (!QFile::exists(m_caminho))
        return true;
    // Checked on the open handle, opened without blocking: what is named here may be
    // a FIFO or a device, never to be read to its end.
    const int fd = ::open(QFile::encodeName(m_caminho).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        m_erro = QStringLiteral("não foi possível ler o arquivo %1: %2").arg(m_caminho, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat info {};
    QByteArray bytes;
    // A failed fstat is reported with the same "not a regular file" message.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        m_erro = QStringLiteral("%1 não é um arquivo comum").arg(m_caminho);
    } else if (info.st_size > tamanhoMaximo) {
        m_erro = QStringLiteral("o arquivo %1 é grande demais para um arquivo de configuração").arg(m_caminho);
    } else {
        // Reads at most the st_size bytes seen at open; EINTR retries, and end of file or any
        // other error stops the loop, keeping what had arrived. An empty file gives empty text.
        bytes.resize(qsizetype(info.st_size));
        qsizetype lidos = 0;
        while (lidos < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + lidos, size_t(bytes.size() - lidos));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            lidos += n;
        }
        bytes.truncate(lidos);
    }
    ::close(fd);
    // Both error branches reach this point with the descriptor already closed.
    if (!m_erro.isEmpty())
        return false;

    QString texto;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // Saved as "Unicode" by a Windows editor.
        auto decodificador = QStringDecoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        // The two order-mark bytes are dropped before decoding.
        texto = decodificador(bytes.mid(2));
        if (decodificador.hasError()) {
            m_erro = QStringLiteral("o arquivo %1 não é um texto UTF-16 válido").arg(m_caminho);
            return false;
        }
    } else {
        // Files written by the Windows program are ANSI; ours are UTF-8 (with or without its mark).
        texto = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
        // A replacement character means the bytes were not valid UTF-8, so the whole buffer is
        // read again as Latin-1.
        if (texto.contains(QChar::ReplacementCharacter))
            texto = QString::fromLatin1(bytes);
    }
    setTexto(texto);
    return true;
}

// "\r\n" is replaced before lone '\r'; in the other order each CRLF would become two breaks.
// "a\r\nb\rc\n" gives ["a","b","c"] once the trailing empty piece is dropped, and empty text gives
// no lines.
void ArquivoIni::setTexto(const QString &texto)
{
    QString normalizado = texto;
    normalizado.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalizado.replace(u'\r', u'\n');
    m_linhas = normalizado.split(u'\n');
    if (!m_linhas.isEmpty() && m_linhas.last().isEmpty())
        m_linhas.removeLast();
}

// Every line, the last included, gets "\n", so setTexto(texto()) gives back the same lines.
QString ArquivoIni::texto() const
{
    QString saida;
    for (const QString &linha : m_linhas) {
        saida += linha;
        saida += u'\n';
    }
    return saida;
}

// QSaveFile only replaces the file on commit. The text is always written as UTF-8 without a mark,
// whatever encoding was read, and m_erro is not touched.
bool ArquivoIni::salvar() const
{
    QSaveFile arquivo(m_caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        return false;
    arquivo.write(texto().toUtf8());
    return arquivo.commit();
}

// Returns the first header whose name matches without regard to case; a later header with the same
// name is never found.
int ArquivoIni::linhaDaSecao(const QString &secao) const
{
    QString nome;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (ehSecao(m_linhas.at(i), &nome) && nome.compare(secao, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Returns the index of the next header, or the line count; the body lies strictly between
// linhaSecao and that index.
int ArquivoIni::fimDaSecao(int linhaSecao) const
{
    int i = linhaSecao + 1;
    while (i < m_linhas.size() && !ehSecao(m_linhas.at(i)))
        ++i;
    return i;
}

int ArquivoIni::linhaDaChave(const QString &secao, const QString &chave) const
{
    const int inicio = linhaDaSecao(secao);
    if (inicio < 0)
        return -1;
    const int fim = fimDaSecao(inicio);
    for (int i = inicio + 1; i < fim; ++i) {
        const QString &linha = m_linhas.at(i);
        if (!ehComentarioOuVazia(linha) && chaveDaLinha(linha).compare(chave, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool ArquivoIni::contem(const QString &secao, const QString &chave) const
{
    return linhaDaChave(secao, chave) >= 0;
}

// A missing key gives padrao; a key present with nothing after '=' gives an empty string. "Caminho
// = C:\dados " gives "C:\dados".
QString ArquivoIni::valor(const QString &secao, const QString &chave, const QString &padrao) const
{
    const int i = linhaDaChave(secao, chave);
    if (i < 0)
        return padrao;
    const QString &linha = m_linhas.at(i);
    return linha.mid(linha.indexOf(u'=') + 1).trimmed();
}

void ArquivoIni::setValor(const QString &secao, const QString &chave, const QString &valor)
{
    const int i = linhaDaChave(secao, chave);
    if (i >= 0) {
        const QString &linha = m_linhas.at(i);
        // Everything up to and including the '=' is kept and the new value follows it unchanged:
        // "Cor = azul" set to "verde" becomes "Cor =verde".
        m_linhas[i] = linha.left(linha.indexOf(u'=') + 1) + valor;
        return;
    }
    const QString nova = chave + u'=' + valor;
    const int inicio = linhaDaSecao(secao);
    if (inicio < 0) {
        // A missing section is added at the very end of the file, header and key, with no blank
        // line before it.
        m_linhas << u'[' + secao + u']' << nova;
        return;
    }
    // Append after the section's last key, before any blank lines that separate sections.
    int fim = fimDaSecao(inicio);
    // With lines "[A]", "a=1", "", "[B]", fimDaSecao gives 3, the blank line moves it to 2, and
    // the key lands after "a=1". The loop stops just below the header, so an all-blank body takes
    // the key right after it.
    while (fim - 1 > inicio && m_linhas.at(fim - 1).trimmed().isEmpty())
        --fim;
    m_linhas.insert(fim, nova);
}

// Keys keep their case as written and repeated keys each appear; lines without '=' are skipped.
QList<QPair<QString, QString>> ArquivoIni::secao(const QString &secao) const
{
    QList<QPair<QString, QString>> pares;
    const int inicio = linhaDaSecao(secao);
    if (inicio < 0)
        return pares;
    const int fim = fimDaSecao(inicio);
    for (int i = inicio + 1; i < fim; ++i) {
        const QString &linha = m_linhas.at(i);
        if (ehComentarioOuVazia(linha) || !linha.contains(u'='))
            continue;
        pares.append({chaveDaLinha(linha), linha.mid(linha.indexOf(u'=') + 1).trimmed()});
    }
    return pares;
}

} // namespace kelpa
