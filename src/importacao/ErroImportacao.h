#pragma once

#include "plataforma/Erro.h"

#include <QString>

namespace kelpa {

// A file that cannot be imported: the line at fault (0 when the fault is the file as
// a whole) and what is wrong with it, in the words the user reads. It is bad input:
// nothing was written because of it.
class ErroImportacao : public ErroEntrada
{
public:
    ErroImportacao(qint64 linha, const QString &mensagem)
        : ErroEntrada(linha > 0 ? QStringLiteral("Linha %1: %2").arg(linha).arg(mensagem) : mensagem)
        , m_linha(linha)
    {
    }
    qint64 linha() const { return m_linha; }
    // "Linha 12: ..." or the bare message when no line is at fault.
    QString texto() const { return mensagem(); }

private:
    qint64 m_linha;
};

} // namespace kelpa
