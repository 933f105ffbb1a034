/*
 * Moves amounts between the database's double, the text a person types and the text shown, always
 * holding them as whole ten-thousandths in a qint64. ler tries three text shapes in turn, then
 * builds the integer digit by digit; lerDigitado adds the cut to cents used by the quadros.
 */
#include "Moeda.h"

#include "plataforma/FormatoBR.h"

#include <QRegularExpression>
#include <cmath>

namespace kelpa {

namespace {

// Larger amounts would not survive the trip through the database's double.
constexpr int maximoDigitosInteiros = 14;

} // namespace

Moeda Moeda::deReais(double reais)
{
    if (!std::isfinite(reais))
        return Moeda();
    // llround rounds halves away from zero: 1.23456 reais is 12345.6, stored as 12346. NaN and
    // infinity give zero.
    return Moeda(std::llround(reais * 10000.0));
}

Moeda Moeda::doBanco(const QVariant &valor)
{
    if (valor.isNull())
        return Moeda();
    bool ok = false;
    const double reais = valor.toDouble(&ok);
    // Null, or a value that will not convert to a number, gives zero.
    return ok ? deReais(reais) : Moeda();
}

QString Moeda::texto() const
{
    return FormatoBR::valor(reais(), 2);
}

QString Moeda::textoSemAgrupamento() const
{
    QString t = texto();
    t.remove(u'.');
    return t;
}

std::optional<Moeda> Moeda::ler(const QString &texto)
{
    // Grouped thousands never start with a zero group ("0.123" is a decimal point).
    static const QRegularExpression agrupado(QStringLiteral(R"(^([1-9]\d{0,2}(?:\.\d{3})+)(?:,(\d*))?$)"));
    static const QRegularExpression virgula(QStringLiteral(R"(^(\d*)(?:,(\d*))?$)"));
    static const QRegularExpression ponto(QStringLiteral(R"(^(\d*)\.(\d+)$)"));

    QString t = texto.trimmed();
    bool negativo = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negativo = t.startsWith(u'-');
        t = t.mid(1).trimmed();
    }

    QString inteiros;
    QString decimais;
    // The grouped form is tried first so "1.234" is a thousand, not 1,234. "12.5" fails it (a
    // group needs three digits) and the plain form, and is read by the dot form as 12,50. "0.123"
    // is not grouped because of its zero.
    if (const auto m = agrupado.match(t); m.hasMatch()) {
        inteiros = m.captured(1).remove(u'.');
        decimais = m.captured(2);
    } else if (const auto v = virgula.match(t); v.hasMatch()) {
        inteiros = v.captured(1);
        decimais = v.captured(2);
    } else if (const auto p = ponto.match(t); p.hasMatch()) {
        inteiros = p.captured(1);
        decimais = p.captured(2);
    } else {
        return std::nullopt;
    }
    // "" and "," carry no digits and are refused.
    if (inteiros.isEmpty() && decimais.isEmpty())
        return std::nullopt;

    while (inteiros.size() > 1 && inteiros.startsWith(u'0'))
        inteiros.remove(0, 1);
    // Leading zeros are dropped before counting, so "000012" passes; fifteen or more integer
    // digits are refused, which keeps valor inside a qint64.
    if (inteiros.size() > maximoDigitosInteiros)
        return std::nullopt;

    qint64 valor = 0;
    for (const QChar c : inteiros)
        valor = valor * 10 + c.digitValue();
    // "5" becomes "5000" and "12345" becomes "1234": "1.234,5" gives 12345000.
    decimais = decimais.left(4).leftJustified(4, u'0');
    for (const QChar c : decimais)
        valor = valor * 10 + c.digitValue();
    return Moeda(negativo ? -valor : valor);
}

Moeda Moeda::lerDigitado(const QString &texto)
{
    // "12,349" reads as 123490 and is cut to 123400; text that is not an amount gives zero.
    return ler(texto).value_or(Moeda()).truncadaEmCentavos();
}

} // namespace kelpa
