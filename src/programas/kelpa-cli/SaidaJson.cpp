/*
 * Builds the JSON answers of kelpa-cli as a tree of ValorJson and prints it as indented text.
 * Scalars store their written form when built, so decimal and numero fix the digits once and
 * escrever only copies them. Objects keep their members as an ordered list of pairs. A command
 * starts from respostaJson, adds keys with inserir and acrescentar, and passes the root to
 * escreverJson.
 */
#include "SaidaJson.h"

#include "app/TabelaQuadros.h"
#include <cmath>

namespace kelpa::cli {

namespace {

QString textoJson(const QString &texto)
{
    QString s;
    s.reserve(texto.size() + 2);
    s += u'"';
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case u'"': s += QStringLiteral("\\\""); break;
        case u'\\': s += QStringLiteral("\\\\"); break;
        case u'\n': s += QStringLiteral("\\n"); break;
        case u'\r': s += QStringLiteral("\\r"); break;
        case u'\t': s += QStringLiteral("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                s += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
            else
                s += c;
        }
    }
    s += u'"';
    return s;
}

} // namespace

ValorJson::ValorJson(bool valor) : m_tipo(Tipo::Logico), m_valor(valor ? QStringLiteral("true") : QStringLiteral("false")) {}
ValorJson::ValorJson(int valor) : m_tipo(Tipo::Numero), m_valor(QString::number(valor)) {}
ValorJson::ValorJson(qint64 valor) : m_tipo(Tipo::Numero), m_valor(QString::number(valor)) {}
ValorJson::ValorJson(const QString &valor) : m_tipo(Tipo::Texto), m_valor(valor) {}
ValorJson::ValorJson(const char *valor) : m_tipo(Tipo::Texto), m_valor(QString::fromUtf8(valor)) {}

ValorJson ValorJson::objeto()
{
    ValorJson v;
    v.m_tipo = Tipo::Objeto;
    return v;
}

ValorJson ValorJson::lista()
{
    ValorJson v;
    v.m_tipo = Tipo::Lista;
    return v;
}

ValorJson ValorJson::decimal(qint64 dezMilesimos)
{
    // Integer arithmetic all the way: a double would turn 0.1 + 0.2 into 0.30000000000000004.
    const bool negativo = dezMilesimos < 0;
    // Negated in unsigned arithmetic, so even the most negative qint64 gets a magnitude without
    // signed overflow.
    const quint64 absoluto = negativo ? quint64(0) - quint64(dezMilesimos) : quint64(dezMilesimos);
    QString fracao = QStringLiteral("%1").arg(absoluto % 10000, 4, 10, QLatin1Char('0'));
    // Four fraction digits, trailing zeros cut down to two: 12345678900 gives "8900", then "89",
    // and 1234567, so "1234567.89"; -12345 gives "-1.2345"; 0 gives "0.00".
    while (fracao.size() > 2 && fracao.endsWith(u'0'))
        fracao.chop(1);
    ValorJson v;
    v.m_tipo = Tipo::Numero;
    v.m_valor = (negativo ? QStringLiteral("-") : QString()) + QString::number(absoluto / 10000) + u'.' + fracao;
    return v;
}

ValorJson ValorJson::numero(double valor, int casas)
{
    // NaN and infinities have no JSON form, so they become null.
    if (!std::isfinite(valor))
        return {};
    QString texto = QString::number(valor, 'f', casas);
    if (texto.contains(u'.')) {
        // Zeros are cut while more than two digits follow the point: 12.5 with casas 4 is
        // "12.5000", then "12.50".
        while (texto.endsWith(u'0') && texto.size() - texto.indexOf(u'.') > 3)
            texto.chop(1);
    } else {
        // A casas of 0 writes no point, so 3 becomes "3.00".
        texto += QStringLiteral(".00");
    }
    // A value that rounds to zero, such as -0.001 with casas 2 written "-0.00", loses its sign:
    // removing zeros and point leaves nothing.
    if (texto.startsWith(u'-') && QStringView(texto).mid(1).toString().remove(u'0').remove(u'.').isEmpty())
        texto.remove(0, 1); // no "-0.00"
    ValorJson v;
    v.m_tipo = Tipo::Numero;
    v.m_valor = texto;
    return v;
}

ValorJson ValorJson::data(const QDate &data)
{
    return data.isValid() ? ValorJson(data.toString(Qt::ISODate)) : ValorJson();
}

ValorJson &ValorJson::inserir(const QString &chave, const ValorJson &valor)
{
    // Linear search keeps insertion order; a repeated key is overwritten where it first stood.
    for (auto &membro : m_membros) {
        if (membro.first == chave) {
            membro.second = valor;
            return *this;
        }
    }
    m_membros.append({chave, valor});
    return *this;
}

ValorJson &ValorJson::acrescentar(const ValorJson &valor)
{
    m_itens.append(valor);
    return *this;
}

QString ValorJson::texto() const
{
    QString saida;
    escrever(saida, 0);
    return saida;
}

void ValorJson::escrever(QString &saida, int nivel) const
{
    // Children sit one level deeper than the closing bracket: at nivel 1 members get four spaces
    // and the closing brace two.
    const QString recuo(2 * (nivel + 1), u' ');
    const QString recuoFim(2 * nivel, u' ');
    switch (m_tipo) {
    case Tipo::Nulo:
        saida += QStringLiteral("null");
        return;
    case Tipo::Logico:
    case Tipo::Numero:
        saida += m_valor;
        return;
    case Tipo::Texto:
        saida += textoJson(m_valor);
        return;
    case Tipo::Objeto:
        if (m_membros.isEmpty()) {
            saida += QStringLiteral("{}");
            return;
        }
        saida += QStringLiteral("{\n");
        for (qsizetype i = 0; i < m_membros.size(); ++i) {
            saida += recuo + textoJson(m_membros.at(i).first) + QStringLiteral(": ");
            m_membros.at(i).second.escrever(saida, nivel + 1);
            saida += i + 1 < m_membros.size() ? QStringLiteral(",\n") : QStringLiteral("\n");
        }
        saida += recuoFim + u'}';
        return;
    case Tipo::Lista:
        if (m_itens.isEmpty()) {
            saida += QStringLiteral("[]");
            return;
        }
        saida += QStringLiteral("[\n");
        for (qsizetype i = 0; i < m_itens.size(); ++i) {
            saida += recuo;
            m_itens.at(i).escrever(saida, nivel + 1);
            saida += i + 1 < m_itens.size() ? QStringLiteral(",\n") : QStringLiteral("\n");
        }
        saida += recuoFim + u']';
        return;
    }
}

ValorJson respostaJson(const char *comando, int saida)
{
    ValorJson resposta = ValorJson::objeto();
    // Inserted first, these two keys lead every answer, since later inserts never move them.
    resposta.inserir(QStringLiteral("command"), comando);
    resposta.inserir(QStringLiteral("exit"), saida);
    return resposta;
}

void escreverJson(ContextoCli &ctx, const ValorJson &resposta)
{
    ctx.out << resposta.texto() << Qt::endl;
}

QString quadroSimples(const QString &quadro)
{
    // A code the table knows as a quadro is replaced by the table's number.
    if (const LinhaQuadro *linha = TabelaQuadros::porCodigoValidacao(quadro); linha && linha->ehQuadro())
        return linha->numero;
    // A code no quadro has is written as it came, without its leading zeros.
    QString id = quadro.trimmed().toUpper();
    // Leading zeros go but one character stays: "009a" becomes "9A", "000" becomes "0".
    while (id.size() > 1 && id.startsWith(u'0'))
        id.remove(0, 1);
    return id;
}

} // namespace kelpa::cli
