/*
 * Creates and maintains the quarters of the economic-financial quadros. A new quarter gets its
 * common rows through Periodos and its value rows through MontagemEstrutura, inside one
 * transaction, with any failure turned into a Resultado. CriaPeriodoInicial uses this for an
 * operator's first quarter. GarantirLinha and GravarLinha serve quadros that keep one row per
 * quarter: the first inserts the row when it is missing, and the second updates it and applies the
 * transmission rule.
 */
#include "TrimestresEconomicos.h"

#include "MontagemEstrutura.h"
#include "app/Utilitarios.h"
#include "app/banco/Consulta.h"
#include "app/banco/ErroBanco.h"
#include "app/banco/Transacao.h"
#include "quadros/base/Periodos.h"


namespace kelpa::TrimestresEconomicos {

QList<QDate> Lista(const QSqlDatabase &db, const QString &codOper)
{
    return Periodos::Trimestres(db, codOper);
}

QDate CriaPeriodoInicial(const QSqlDatabase &db, const QString &codOper, const QDate &piso)
{
    // An operator with any quarter gets nothing, so a second call creates nothing.
    if (!Lista(db, codOper).isEmpty())
        return {};
    // The earliest registration period, whatever order the database returns rows in.
    const QDate primeiro = Periodos::PrimeiroTrimestre(db, codOper, piso);
    if (!primeiro.isValid())
        return {};
    if (const Resultado criado = IncluiNovoTrimestre(db, codOper, primeiro); !criado)
        throw ErroBanco(QStringLiteral("Houve erro na criação do período inicial.\rTente novamente..."), criado.texto());
    return primeiro;
}

Resultado IncluiNovoTrimestre(const QSqlDatabase &db, const QString &codOper, const QDate &trimestre, bool comSaldoAcumulado)
{
    try {
        // The common rows come first, then the value rows. confirmar is reached only when both
        // succeed.
        Transacao transacao(db);
        Periodos::IncluiTrimestre(db, codOper, trimestre).exigir();
        MontagemEstrutura(db, codOper, trimestre).montaNovoTrimestre(comSaldoAcumulado);
        transacao.confirmar();
        return {};
    } catch (const Erro &) {
        // Any Erro thrown inside becomes a failed Resultado instead of propagating.
        return Resultado::doErroAtual();
    }
}

void GarantirLinha(const QSqlDatabase &db, QLatin1StringView tabela, const QString &codOper, const QDate &trimestre,
                   QLatin1StringView colunaComN)
{
    // The names come from the code, never from what the user types.
    const QString coluna = colunaComN.isEmpty() ? QString() : QStringLiteral(", ") + colunaComN;
    const QString valor = colunaComN.isEmpty() ? QString() : QStringLiteral(", 'N'");
    Transacao transacao(db);
    // INSERT ... SELECT ... WHERE NOT EXISTS makes this a no-op when the row exists. With
    // colunaComN "C", the column and value lists gain ", C" and ", 'N'".
    Consulta(db, QStringLiteral("INSERT INTO %1 (CD_OPER, DT_INIC_VIGN, LG_ALTR_TRAM%2) SELECT :CDOPER, :DTVIGN, 'N'%3 "
                                "WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN)")
                     .arg(tabela, coluna, valor))
        .bind(QStringLiteral(":CDOPER"), codOper)
        .bind(QStringLiteral(":DTVIGN"), trimestre)
        .executar();
    transacao.confirmar();
}

ErroBanco ErroTrimestreAusente(const QDate &trimestre)
{
    return ErroBanco(QStringLiteral("O %1 não está mais gravado; os valores digitados não foram gravados.")
                         .arg(Periodos::TextoTrimestre(trimestre)));
}

QString GravarLinha(const QSqlDatabase &db, QLatin1StringView tabela, const QString &codOper, const QDate &trimestre,
                    const QList<QPair<QString, QVariant>> &valores, const QString &estadoAtual)
{
    QString atribuicoes;
    for (qsizetype i = 0; i < valores.size(); ++i)
        atribuicoes += QStringLiteral("%1 = :V%2, ").arg(valores.at(i).first).arg(i);
    Consulta escrita(db, QStringLiteral("UPDATE %1 SET %2LG_ALTR_TRAM = :ESTADO WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN")
                             .arg(tabela, atribuicoes));
    for (qsizetype i = 0; i < valores.size(); ++i)
        escrita.bind(QStringLiteral(":V%1").arg(i), valores.at(i).second);
    const QString estado = EstadoTransmissaoAoGravar(estadoAtual);
    escrita.bind(QStringLiteral(":ESTADO"), estado)
        .bind(QStringLiteral(":CDOPER"), codOper)
        .bind(QStringLiteral(":DTVIGN"), trimestre)
        .executar();
    // No updated row means the quarter's row is gone. The error tells the user the figures were
    // not saved.
    if (escrita.linhasAfetadas() == 0)
        throw ErroTrimestreAusente(trimestre);
    return estado;
}

} // namespace kelpa::TrimestresEconomicos
