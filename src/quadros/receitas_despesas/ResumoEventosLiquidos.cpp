/*
 * Holds Quadro 9A's six amounts in the quarter's header row through ValoresCabecalhoTrimestre,
 * which reads, edits and writes them. The columns come in pairs, each own-network part followed by
 * its total, and `percentual` relies on that order to find a total's part one position earlier.
 * The medical-hospital total and the grand total add the stored totals, counting missing ones as
 * zero. The static `totaisGeraisDesde` works without an instance and sums the same three total
 * columns for every quarter from a given date on.
 */
#include "ResumoEventosLiquidos.h"

#include "app/banco/Consulta.h"

namespace kelpa {

// The order must stay *_PROP then *_TOT for each service, because `percentual` takes `total - 1`
// as the part.
ResumoEventosLiquidos::ResumoEventosLiquidos(QSqlDatabase db, QString codOper, QDate trimestre)
    : ValoresCabecalhoTrimestre(std::move(db), std::move(codOper), trimestre,
                                {QLatin1StringView("VL_DESP_HOSP_PROP"), QLatin1StringView("VL_DESP_HOSP_TOT"),
                                 QLatin1StringView("VL_DESP_MED_PROP"), QLatin1StringView("VL_DESP_MED_TOT"),
                                 QLatin1StringView("VL_DESP_ODON_PROP"), QLatin1StringView("VL_DESP_ODON_TOT")})
{
}

QString ResumoEventosLiquidos::titulo()
{
    return QStringLiteral("Quadro 9A: Resumo Eventos Indenizáveis Líquidos do Trimestre");
}

QString ResumoEventosLiquidos::dica(Campo campo)
{
    // Only the six enum values have hints.
    switch (campo) {
    case HospitalarPropria:
        return QStringLiteral("Corresponde à soma algébrica, do trimestre, das seguintes subcontas do Plano de \r\nContas Padrão "
                              "(RDC N.º 38, de 27/10/00 e suas posteriores alterações):\r\n(41114 + 41116 + 41154 + 41156) - "
                              "(41214 + 41216 + 41234 + 41236). ");
    case HospitalarTotal:
        return QStringLiteral("Corresponde à soma algébrica, do trimestre, das seguintes contas e subcontas do Plano \r\nde Contas "
                              "Padrão (RDC N.º 38, de 27/10/00 e suas posteriores alterações):\r\n(41114 + 41115 + 41116 + "
                              "41117 + 41118 + 41119 + 4113 + 41154 + 41155 +\r\n 41156 + 41157 + 41158) - (41214 + 41215 + "
                              "41216 + 41217 + 41218 + 41219 +\r\n 41234 + 41235 + 41236 + 41237 + 41238 + 4128 + 4131).");
    case MedicaPropria:
        return QStringLiteral("Corresponde à soma algébrica, do trimestre, das seguintes subcontas do Plano\r\nde Contas Padrão "
                              "(RDC Nº 38, de 27/10/00 e suas posteriores alterações):\r\n(41111 + 41112 + 41151 + 41152) - "
                              "(41211 + 41212 + 41231 + 41232).");
    case MedicaTotal:
        return QStringLiteral("Corresponde à soma algébrica, do trimestre, das seguintes subcontas do Plano \r\nde Contas Padrão "
                              "(RDC Nº 38, de 27/10/00 e suas posteriores alterações):\r\n(41111 + 41112 + 41113 + 41151 + "
                              "41152 + 41153) - (41211 + 41212 + 41213 +\r\n41231 + 41232 + 41233).");
    case OdontoPropria:
        return QStringLiteral("Corresponde à soma algébrica, do trimestre, das seguintes subcontas do Plano de \r\nContas Padrão "
                              "(RDC N.º 38, de 27/10/00 e suas posteriores alterações):\r\n(41121 + 41122 + 41124 + 41126 + "
                              "41161 + 41162 + 41164 + 4166) - (41221 +\r\n 41222 + 41224 + 41226 + 41241 + 41242 + 41244 + "
                              "41246).");
    case OdontoTotal:
        return QStringLiteral("Corresponde à soma algébrica, do trimestre, das seguintes contas do Plano\r\nde Contas Padrão "
                              "(RDC Nº 38, de 27/10/00 e suas posteriores alterações):\r\n(4112 + 4114 + 4116) - (4122 + 4124 "
                              "+ 4129 + 4132 ).");
    }
    // Any value outside the enum gets an empty string.
    return {};
}

// Expects a total field. For example, MedicaTotal (3) pairs with MedicaPropria (2); with a part of
// 250,00 and a total of 1000,00 the result is 25.
double ResumoEventosLiquidos::percentual(Campo total) const
{
    // Each total follows its own network's part.
    return ValoresCabecalhoTrimestre::percentual(valor(total - 1), valor(total));
}

std::map<QDate, Moeda> ResumoEventosLiquidos::totaisGeraisDesde(const QSqlDatabase &db, const QString &codOper,
                                                                const QDate &de)
{
    // Filters only by operator and by quarters on or after `de`. The result columns are addressed
    // by position below: 1, 2 and 3 are the hospital, medical and dental totals.
    Consulta q(db, QStringLiteral("SELECT DT_INIC_VIGN, VL_DESP_HOSP_TOT, VL_DESP_MED_TOT, VL_DESP_ODON_TOT "
                                  "FROM QUADRORECEITASDESPESASUF WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN >= :DE"));
    q.bind(QStringLiteral(":CDOPER"), codOper).bind(QStringLiteral(":DE"), de);
    q.executar();
    std::map<QDate, Moeda> totais;
    while (q.proxima()) {
        const QDate trimestre = q.data(QStringLiteral("DT_INIC_VIGN"));
        // Rows with an invalid date are skipped. `std::map::emplace` does not overwrite an
        // existing key, so when a quarter appears twice the first row read wins.
        if (trimestre.isValid())
            totais.emplace(trimestre, Moeda::doBanco(q.valor(1)) + Moeda::doBanco(q.valor(2)) + Moeda::doBanco(q.valor(3)));
    }
    return totais;
}

Moeda ResumoEventosLiquidos::totalMedicoHospitalar() const
{
    // Empty fields count as zero, so the total always has a value, even on an unread quarter.
    return valorOuZero(HospitalarTotal) + valorOuZero(MedicaTotal);
}

Moeda ResumoEventosLiquidos::totalGeral() const
{
    // For example, hospital 100,00 plus medical 50,00 plus dental 20,00 gives 170,00.
    return totalMedicoHospitalar() + valorOuZero(OdontoTotal);
}

} // namespace kelpa
