#include "ListaValidacao.h"

#include "app/BloqueioEnvio.h"
#include "app/banco/Consulta.h"

#include <QRegularExpression>

namespace kelpa {

namespace {

// The operator's findings of kind 2 in their printed order, those that block sending
// (`bloqueantes`) or the others.
QList<ConstatacaoValidacao> ler(const QSqlDatabase &db, const QString &operadora, bool bloqueantes)
{
    // Findings without a period lead the list on every store (a server would put nulls last).
    Consulta q(db, QStringLiteral("SELECT NR_VLDC_SEQL, DE_VLDC_QUAD_UM, DE_PERI, DE_VLDC_TEXT_UM FROM VALIDACAO "
                                  "WHERE CD_OPER = :CDOPER AND TP_VLDC = '2' "
                                  "ORDER BY CASE WHEN DE_PERI IS NULL THEN 0 ELSE 1 END, DE_PERI, NR_VLDC_SEQL"));
    q.bind(QStringLiteral(":CDOPER"), operadora);
    q.executar();
    QList<ConstatacaoValidacao> lista;
    while (q.proxima()) {
        const QString periodo = q.texto(QStringLiteral("DE_PERI"));
        if (BloqueioEnvio::dePeriBloqueia(periodo) == bloqueantes)
            lista.append({q.inteiro(QStringLiteral("NR_VLDC_SEQL")), q.texto(QStringLiteral("DE_VLDC_QUAD_UM")), periodo,
                          q.texto(QStringLiteral("DE_VLDC_TEXT_UM"))});
    }
    return lista;
}

} // namespace

QList<ConstatacaoValidacao> ListaValidacao::erros(const QSqlDatabase &db, const QString &operadora)
{
    return ler(db, operadora, true);
}

QList<ConstatacaoValidacao> ListaValidacao::avisos(const QSqlDatabase &db, const QString &operadora)
{
    return ler(db, operadora, false);
}

QString ListaValidacao::textoPeriodo(const QString &periodo)
{
    static const QRegularExpression anoTrimestre(QStringLiteral("^[0-9]{4}[1-4]$"));
    if (!anoTrimestre.match(periodo).hasMatch())
        return periodo.trimmed();
    return periodo.mid(4, 1) + QStringLiteral("º Trimestre de ") + periodo.left(4);
}

} // namespace kelpa
