#pragma once

#include "Balancete.h"

#include <QString>

namespace kelpa {

// Reads the digital bookkeeping file (ECD) that every company files with the federal
// revenue: ISO-8859-1 text, one record a line, fields between "|". Of it, the chart
// of accounts (I050), the balances of the periods (I150 with their I155) and the
// result accounts before the closing entries (I350 with their I355); other records
// are skipped. Throws ErroImportacao, naming the line, for a file of another kind, a
// quarter the file does not cover, an amount or date that does not parse, an account
// given twice, or a line too long.
class LeitorEcd
{
public:
    static constexpr qsizetype LimiteLinha = 4096;

    // The balances of the quarter that starts on `trimestre`.
    static Balancete ler(const QString &arquivo, const QDate &trimestre);
    // Whether the file starts as an ECD does (record 0000 with "LECD").
    static bool pareceEcd(const QString &arquivo);
};

} // namespace kelpa
