#pragma once

#include "ContextoCli.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>

namespace kelpa::cli {

// The answer of a command run with --format json. Keys stay in the order they were
// given, so that the shape is the same on every run, and amounts are written as plain
// decimals ("1234567.89"), never in exponent form nor as a rounded double.
//
// Every answer is one object: "command", "exit" and the command's own keys; dates
// and periods are ISO ("2006-04-01"), quadro ids plain text ("11", "8A") and the
// paths of the files written absolute.
class ValorJson
{
public:
    ValorJson() = default; // null
    ValorJson(bool valor);
    ValorJson(int valor);
    ValorJson(qint64 valor);
    ValorJson(const QString &valor);
    ValorJson(const char *valor);

    static ValorJson objeto();
    static ValorJson lista();
    // An amount in ten-thousandths of a real, written with two decimals at least.
    static ValorJson decimal(qint64 dezMilesimos);
    // A measure that is no amount (a ratio, a percentage) with `casas` decimals at most
    // and two at least, never in exponent form; null when not finite.
    static ValorJson numero(double valor, int casas);
    // An ISO date, or null when the date is not valid.
    static ValorJson data(const QDate &data);

    // Object: adds (or replaces) a key, keeping its first position.
    ValorJson &inserir(const QString &chave, const ValorJson &valor);
    // List: appends a value.
    ValorJson &acrescentar(const ValorJson &valor);

    QString texto() const; // indented by two spaces, ending without a line break

private:
    enum class Tipo { Nulo, Logico, Numero, Texto, Objeto, Lista };
    void escrever(QString &saida, int nivel) const;

    Tipo m_tipo = Tipo::Nulo;
    QString m_valor; // the number as written, the text, or "true"/"false"
    QList<QPair<QString, ValorJson>> m_membros;
    QList<ValorJson> m_itens;
};

// The answer every JSON command begins with: {"command": nome, "exit": saida}.
ValorJson respostaJson(const char *comando, int saida);

// Writes the answer on stdout, one document per run.
void escreverJson(ContextoCli &ctx, const ValorJson &resposta);

// The quadro a finding names, as its title writes it: "01" becomes "1", "09A" "9A".
QString quadroSimples(const QString &quadro);

} // namespace kelpa::cli
