#pragma once

#include <QString>
#include <stdexcept>

namespace kelpa::importacao {

// A file that cannot be imported: the line at fault (0 when the fault is the file as
// a whole) and what is wrong with it, in the words the user reads.
class ErroImportacao : public std::runtime_error
{
public:
    ErroImportacao(qint64 linha, const QString &mensagem)
        : std::runtime_error(mensagem.toStdString())
        , m_linha(linha)
        , m_mensagem(mensagem)
    {
    }
    qint64 linha() const { return m_linha; }
    QString mensagem() const { return m_mensagem; }
    // "Linha 12: ..." or the bare message when no line is at fault.
    QString texto() const
    {
        return m_linha > 0 ? QStringLiteral("Linha %1: %2").arg(m_linha).arg(m_mensagem) : m_mensagem;
    }

private:
    qint64 m_linha;
    QString m_mensagem;
};

} // namespace kelpa::importacao
