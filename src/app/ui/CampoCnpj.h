#pragma once

#include <QString>

class QLineEdit;

namespace kelpa {

// Every box that shows or takes a CNPJ. A CNPJ may carry capital letters in its
// twelve first places (issued by the federal revenue from July 2026); its two check
// digits are always digits. Letters typed or set in lower case become capitals, and
// characters that no CNPJ holds (accented letters, symbols) never get in.
namespace CampoCnpj {

// The box's mask: "12.ABC.345/01DE-35".
QString mascara(QChar branco = u'_');
// Makes `campo` a CNPJ box. A read-only box shows blanks where nothing was set.
void aplicar(QLineEdit *campo);
// The CNPJ in the box as it is stored: capitals and digits, without punctuation.
QString documento(const QLineEdit *campo);

} // namespace CampoCnpj

} // namespace kelpa
