#include "TUtilXML.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <QXmlStreamReader>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelpa {

bool TUtilXML::carregar(const QString &arquivo)
{
    m_conteudo.clear();
    m_erro.clear();
    // Opened without blocking and checked on the open handle: a FIFO or a device
    // named as the protocol must not hang the program nor feed it without end.
    const int fd = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        m_erro = QStringLiteral("o arquivo de protocolo não foi encontrado");
        return false;
    }
    struct stat info {};
    QByteArray conteudo;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        m_erro = QStringLiteral("o protocolo não é um arquivo comum");
    } else if (info.st_size > tamanhoMaximo) {
        m_erro = QStringLiteral("o arquivo de protocolo é grande demais");
    } else {
        conteudo.resize(qsizetype(info.st_size));
        qsizetype lidos = 0;
        while (lidos < conteudo.size()) {
            const ssize_t n = ::read(fd, conteudo.data() + lidos, size_t(conteudo.size() - lidos));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            lidos += n;
        }
        conteudo.truncate(lidos);
    }
    ::close(fd);
    if (!m_erro.isEmpty())
        return false;
    return carregarTexto(conteudo);
}

bool TUtilXML::carregarTexto(const QByteArray &conteudo)
{
    m_conteudo.clear();
    m_erro.clear();
    if (conteudo.trimmed().isEmpty()) {
        m_erro = QStringLiteral("o arquivo de protocolo está vazio");
        return false;
    }
    if (conteudo.size() > tamanhoMaximo) {
        m_erro = QStringLiteral("o arquivo de protocolo é grande demais");
        return false;
    }
    QXmlStreamReader leitor(conteudo);
    int profundidade = 0;
    while (!leitor.atEnd()) {
        const QXmlStreamReader::TokenType token = leitor.readNext();
        if (token == QXmlStreamReader::StartElement && ++profundidade > profundidadeMaxima) {
            m_erro = QStringLiteral("o arquivo de protocolo tem elementos aninhados demais");
            return false;
        }
        if (token == QXmlStreamReader::EndElement)
            --profundidade;
    }
    if (leitor.hasError()) {
        m_erro = QStringLiteral("o arquivo de protocolo não é um XML válido (linha %1: %2)")
                     .arg(leitor.lineNumber())
                     .arg(leitor.errorString());
        return false;
    }
    m_conteudo = conteudo;
    return true;
}

QString TUtilXML::texto(const QString &nome) const
{
    if (m_conteudo.isEmpty())
        return {};
    // Each element of that name gets its slot when it opens (document order); text
    // goes to every such element still open, as a depth-first walk would find it.
    QList<QStringList> pecas;
    QList<qsizetype> abertos;   // slots of the open elements named `nome`
    QList<bool> elementoBuscado; // for every open element: is it one of them
    QXmlStreamReader leitor(m_conteudo);
    bool continuaTexto = false; // the reader may hand one text node over in pieces
    while (!leitor.atEnd()) {
        const QXmlStreamReader::TokenType token = leitor.readNext();
        const bool textoSimples = token == QXmlStreamReader::Characters && !leitor.isCDATA();
        switch (token) {
        case QXmlStreamReader::StartElement: {
            const bool buscado = leitor.name() == nome;
            elementoBuscado << buscado;
            if (buscado) {
                abertos << pecas.size();
                pecas << QStringList();
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!elementoBuscado.isEmpty() && elementoBuscado.takeLast())
                abertos.removeLast();
            break;
        case QXmlStreamReader::Characters:
            // Whitespace between elements is layout, not text.
            if (!leitor.isWhitespace() || leitor.isCDATA()) {
                for (const qsizetype i : std::as_const(abertos)) {
                    if (continuaTexto && textoSimples && !pecas[i].isEmpty())
                        pecas[i].last() += leitor.text();
                    else
                        pecas[i] << leitor.text().toString();
                }
            }
            break;
        default:
            break;
        }
        continuaTexto = textoSimples && !leitor.isWhitespace();
    }
    QStringList todas;
    for (const QStringList &p : std::as_const(pecas))
        todas += p;
    return todas.join(u';');
}

} // namespace kelpa
