#include "DestinoConstatacao.h"

#include <QMap>

namespace kelpa::validacao {

QDate DestinoConstatacao::periodoDe(const QString &dePeri)
{
    const QString texto = dePeri.trimmed();
    if (texto.size() != 5)
        return {};
    bool anoOk = false;
    bool trimestreOk = false;
    const int ano = texto.left(4).toInt(&anoOk);
    const int trimestre = texto.mid(4, 1).toInt(&trimestreOk);
    if (!anoOk || !trimestreOk || trimestre < 1 || trimestre > 4 || ano < 1900)
        return {};
    return QDate(ano, (trimestre - 1) * 3 + 1, 1);
}

DestinoConstatacao DestinoConstatacao::de(const QString &quadro, const QString &dePeri)
{
    struct Alvo {
        int numero;
        const char *tipoConta;
    };
    // The findings name quadros as the printed forms do; the main window knows them by
    // the number of the action that opens them.
    static const QMap<QString, Alvo> alvos = {
        {QStringLiteral("01"), {1, ""}},   {QStringLiteral("02"), {2, ""}},   {QStringLiteral("03"), {3, ""}},
        {QStringLiteral("04"), {4, ""}},   {QStringLiteral("05"), {5, ""}},   {QStringLiteral("06"), {6, ""}},
        {QStringLiteral("07"), {7, ""}},   {QStringLiteral("08"), {9, ""}},   {QStringLiteral("08A"), {15, ""}},
        {QStringLiteral("09"), {11, ""}},  {QStringLiteral("09A"), {13, ""}}, {QStringLiteral("10"), {10, ""}},
        {QStringLiteral("11"), {16, "A"}}, {QStringLiteral("12"), {16, "P"}}, {QStringLiteral("13"), {16, "R"}},
        {QStringLiteral("12A"), {77, ""}}, {QStringLiteral("14"), {19, ""}},  {QStringLiteral("14A"), {24, ""}},
        {QStringLiteral("15"), {78, ""}},  {QStringLiteral("15A"), {79, ""}},
    };
    QString chave = quadro.trimmed().toUpper().replace(QStringLiteral("-A"), QStringLiteral("A"));
    if (!chave.isEmpty() && chave.at(0).isDigit() && (chave.size() == 1 || !chave.at(1).isDigit()))
        chave.prepend(u'0');
    DestinoConstatacao destino;
    const auto it = alvos.constFind(chave);
    if (it == alvos.constEnd())
        return destino;
    destino.numero = it->numero;
    destino.tipoConta = QString::fromLatin1(it->tipoConta);
    destino.periodo = periodoDe(dePeri);
    return destino;
}

} // namespace kelpa::validacao
