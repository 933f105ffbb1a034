#pragma once

#include "TqrpPessoas.h"

namespace kelpa {

// The register's natural persons on the chosen date.
class TqrpPessoasFisicas : public TqrpPessoas
{
public:
    QString titulo() const override { return QStringLiteral("Relatório de Pessoas Físicas"); }
    QString legenda() const override { return QStringLiteral("Pessoas Físicas"); }

protected:
    QString tipoPessoa() const override { return QStringLiteral("F"); }
    QString rotuloVigencia() const override { return QStringLiteral("Vigência: "); }
};

} // namespace kelpa
