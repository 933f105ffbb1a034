/*
 * Helpers for reading trial balance files. CodigoSemPontuacao turns account codes into comparable
 * keys, LerValorArquivo parses amounts strictly into ten-thousandths of a unit, and FimDoTrimestre
 * derives a quarter's last day.
 */
#include "Balancete.h"

namespace kelpa {

QString CodigoSemPontuacao(const QString &codigo)
{
    // Letters are uppercased as well, so "1.a" and "1A" give the same key.
    QString r;
    r.reserve(codigo.size());
    for (QChar c : codigo)
        if (c.isLetterOrNumber())
            r.append(c.toUpper());
    return r;
}

// Returns nothing for text that is not an amount. Example: "(1.234,5)" with decimal ',' is
// negative, with integer part 1234 and fraction 5 over one place, padded to 5000, giving -12345000
// ten-thousandths.
std::optional<Moeda> LerValorArquivo(QStringView texto, QChar decimal, bool agrupado)
{
    QStringView t = texto.trimmed();
    bool negativo = false;
    if (t.size() >= 2 && t.front() == u'(' && t.back() == u')') {
        negativo = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    if (t.startsWith(u'-')) {
        if (negativo)
            return std::nullopt;
        negativo = true;
        t = t.mid(1);
    } else if (t.startsWith(u'+')) {
        t = t.mid(1);
    }
    const QChar agrupamento = decimal == u',' ? u'.' : u',';
    qint64 inteiro = 0;
    qint64 fracao = 0;
    int casas = 0;
    int digitos = 0;
    bool naFracao = false;
    for (QChar c : t) {
        // Only ASCII digits are accepted, so other Unicode digits fail the parse.
        if (c.isDigit() && c.unicode() < 128) {
            const int d = c.unicode() - u'0';
            if (naFracao) {
                if (++casas > 4)
                    return std::nullopt;
                fracao = fracao * 10 + d;
            } else {
                // Beyond a trillion reais the amount is surely not a balance.
                if (++digitos > 13)
                    return std::nullopt;
                inteiro = inteiro * 10 + d;
            }
        } else if (c == decimal && !naFracao) {
            naFracao = true;
        } else if (agrupado && c == agrupamento && !naFracao && digitos > 0) {
            continue;
        } else {
            return std::nullopt;
        }
    }
    // Rejects empty text and a bare sign or separator. A fraction alone such as ",5" is accepted.
    if (digitos == 0 && casas == 0)
        return std::nullopt;
    while (casas < 4) {
        fracao *= 10;
        ++casas;
    }
    const qint64 dezMilesimos = inteiro * 10000 + fracao;
    return Moeda::deDezMilesimos(negativo ? -dezMilesimos : dezMilesimos);
}

QDate FimDoTrimestre(const QDate &inicio)
{
    // Steps three months forward and back one day; a quarter starting on the first of January ends
    // on the last of March.
    return inicio.addMonths(3).addDays(-1);
}

} // namespace kelpa
