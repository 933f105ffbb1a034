#pragma once

#include "TqrpPessoas.h"

namespace kelpa {

// The register's legal persons on the chosen date.
class TqrpPessoasJuridicas : public TqrpPessoas
{
public:
    QString titulo() const override { return QStringLiteral("Relatório de Pessoas Jurídicas"); }
    QString legenda() const override { return QStringLiteral("Pessoas Jurídicas"); }

protected:
    QString tipoPessoa() const override { return QStringLiteral("J"); }
    QString rotuloVigencia() const override { return QStringLiteral("Vigência:  A partir de "); }
};

} // namespace kelpa
