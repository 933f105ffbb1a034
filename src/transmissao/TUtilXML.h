#pragma once

#include <QByteArray>
#include <QString>

namespace kelpa {

// Reads the protocol the transmission client leaves behind. The file comes from
// another program: it is read only when it is a regular file of sane size, and
// parsed without recursion, with a bound on how deep elements may nest.
class TUtilXML
{
public:
    static constexpr qint64 tamanhoMaximo = 1024 * 1024;
    static constexpr int profundidadeMaxima = 256;

    // False when the file is missing, is not a regular file, is empty or too large,
    // or is not well-formed XML (`erro()` says which); every element text is then empty.
    bool carregar(const QString &arquivo);
    // The same for a protocol already in memory.
    bool carregarTexto(const QByteArray &conteudo);
    QString erro() const { return m_erro; }

    // The text of every element named `nome`, in document order: inside each, the
    // text found depth-first (through child elements and entity references), the
    // pieces joined with ";". Empty when there is none.
    QString texto(const QString &nome) const;

private:
    QByteArray m_conteudo;
    QString m_erro;
};

} // namespace kelpa
