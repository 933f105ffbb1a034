#pragma once

// The storage layer's error: a database statement that failed. `mensagem()` is the
// Portuguese text for the user; `detalhe()` carries the driver's words and the
// statement, for the "E R R O" box. It belongs to the program's one error hierarchy.
#include "plataforma/Erro.h"

namespace kelpa {

// A statement that waited longer than the busy timeout for another station's lock, or
// was made to give way to another station's work: nothing of the step was written and
// the same step a moment later will do. Never a fault of the data.
class ErroOcupado : public ErroBanco
{
public:
    explicit ErroOcupado(const QString &detalhe = {})
        : ErroBanco(Mensagem(), detalhe)
    {
    }
    static QString Mensagem()
    {
        return QStringLiteral("A base de dados está ocupada por outra estação. Tente de novo em instantes.");
    }
};

// Rows refused because they would repeat the identifying columns of rows already stored
// (possibly just saved by another station): the caller may number them again.
class ErroChaveRepetida : public ErroBanco
{
public:
    using ErroBanco::ErroBanco;
};

} // namespace kelpa
