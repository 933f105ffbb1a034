/*
 * Builds Quadro 6 from a periods object and a shareholding list over PARTICIPADAS, and keeps the
 * quadro's form checks. m_periodos is constructed first and then handed by reference to
 * m_participacoes, which relies on its being declared first. The two static checks only build
 * messages and leave showing them to the caller.
 */
#include "Participadas.h"

namespace kelpa {

Participadas::Participadas(const QSqlDatabase &db, const QString &codOper)
    : m_periodos(db, codOper, tabelas())
    , m_participacoes(db, codOper, {QStringLiteral("PARTICIPADAS"), QStringLiteral("NR_SEQL_PTPD"), QStringLiteral("QT_TOTL_ACAO_PTPD")}, m_periodos)
{
}

TabelasPeriodo Participadas::tabelas()
{
    // A new period's header starts with LG_PULV set to "F". A copy carries LG_PULV and the five
    // listed row columns.
    return {QStringLiteral("QUADROPARTICIPADAS"),
            {QStringLiteral("LG_PULV")},
            QStringLiteral("PARTICIPADAS"),
            {QStringLiteral("NR_SEQL_PTPD"), QStringLiteral("ID_PSOA"), QStringLiteral("QT_ACAO"), QStringLiteral("QT_TOTL_ACAO_PTPD"),
             QStringLiteral("LG_REDE_PPIO")},
            {{QStringLiteral("LG_PULV"), QVariant(QStringLiteral("F"))}}};
}

QStringList Participadas::itensFaltantes(bool semNome, const std::optional<qint64> &quantidade, const std::optional<qint64> &total)
{
    QStringList itens;
    if (semNome)
        itens << QStringLiteral(">> Razão Social");
    if (!quantidade)
        itens << QStringLiteral(">> Quantidade de Ações/Quotas");
    if (!total)
        itens << QStringLiteral(">> Número Total de Ações/Quotas");
    return itens;
}

// The tests run in this order, so 0 and 0 gives the both-zero message and 5 of 3 reaches only the
// last test. Equal nonzero values pass.
QString Participadas::erroQuantidades(qint64 quantidade, qint64 total)
{
    if (quantidade == 0 && total == 0)
        return QStringLiteral("Quantidade de Ações/Quotas e Nº Total de Ações/Quotas NÃO PODEM estar com ZERO.");
    if (quantidade == 0)
        return QStringLiteral("Quantidade de Ações/Quotas está com ZERO, enquanto Nº Total de Ações/Quotas é DIFERENTE DE ZERO.");
    if (total == 0)
        return QStringLiteral("Quantidade de Ações/Quotas é diferente de ZERO, enquanto Nº Total de Ações/Quotas é IGUAL A ZERO.");
    if (quantidade > total)
        return QStringLiteral("A Quantidade de Ações/Quotas está MAIOR que Nº Total de Ações/Quotas da Operadora.");
    return {};
}

} // namespace kelpa
