#pragma once

#include "plataforma/Moeda.h"

namespace kelpa {

// The two ways the rules compare amounts. Both work on whole ten-thousandths read
// once from the database, so a sum of stored doubles never decides a finding by a
// stray last bit.
namespace ComparacaoValores {

// As the amounts read on screen and in the finding itself: both written with two
// decimals (Moeda::texto) and the texts compared. Rounding the ten-thousandths by a
// rule of its own would disagree with the text at the half cent (1,005 is shown
// "1,00") and raise a finding whose two amounts read the same.
inline bool diferemEmDuasCasas(Moeda a, Moeda b)
{
    return a.texto() != b.texto();
}

// To the ten-thousandth: any difference of a cent or a fraction of it fails.
inline bool diferemExatamente(Moeda a, Moeda b)
{
    return a != b;
}

} // namespace ComparacaoValores

} // namespace kelpa
