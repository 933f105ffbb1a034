/*
 * Common body of the validation lists: the subclass's ler() supplies the findings, carregarDados
 * stores them and clears the validity label, and corpo prints one row per finding, the period text
 * and then the message.
 */
#include "TqrpListaValidacao.h"

#include "GradeColunas.h"

namespace kelpa {

namespace {

GradeColunas grade(double largura)
{
    // The first column is 48 wide and the second takes the rest of the printable width.
    return GradeColunas({{QStringLiteral("Inconsistência"), 48}, {QStringLiteral("Descrição"), largura - 48}}, largura);
}

} // namespace

// The error text comes first; when both lists are empty, "AVISO" is appended after a "\r"; when
// neither is empty the result is an empty string.
QString TqrpListaValidacao::mensagemListasVazias(bool semErros, bool semAvisos)
{
    QString texto;
    if (semErros)
        texto = QStringLiteral("O relatório abaixo não apresenta dados \rERRO");
    if (semAvisos) {
        if (!texto.isEmpty())
            texto += QStringLiteral("\r") + QStringLiteral("AVISO");
        else
            texto = QStringLiteral("O relatório abaixo não apresenta dados:\rAVISO");
    }
    return texto;
}

void TqrpListaValidacao::carregarDados(const QSqlDatabase &db)
{
    m_lista = ler(db);
    setVigencia(QString());
}

Banda TqrpListaValidacao::cabecalhoColunas(double largura) const
{
    return grade(largura).cabecalho(0.5);
}

QList<Banda> TqrpListaValidacao::corpo(double largura) const
{
    const GradeColunas g = grade(largura);
    QList<Banda> bandas;
    for (const ConstatacaoValidacao &c : m_lista)
        bandas << g.linha({ListaValidacao::textoPeriodo(c.periodo), c.mensagem});
    return bandas;
}

} // namespace kelpa
