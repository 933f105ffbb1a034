/*
 * Supplies Quadro 8A's fixed texts and its two amounts. The constructor hands the base class the
 * SUS revenue column and the total revenue column, in the order of the Campo enum, so
 * `valor(ReceitasDoSus)` reads the first column and `valor(TotalDeReceitas)` reads the second.
 * Reading, typing and saving are all done by ValoresCabecalhoTrimestre.
 */
#include "ReceitasSus.h"

#include "app/RegrasModalidade.h"

#include "app/ServicosOperadora.h"

namespace kelpa {

// The base class indexes fields by position in this list, so the column order must stay the same
// as the Campo order.
ReceitasSus::ReceitasSus(QSqlDatabase db, QString codOper, QDate trimestre)
    : ValoresCabecalhoTrimestre(std::move(db), std::move(codOper), trimestre,
                                {QLatin1StringView("VL_RECT_SUS"), QLatin1StringView("VL_RECT_TOT")})
{
}

QString ReceitasSus::avisoAntes2003()
{
    return QStringLiteral("Quadro disponível somente para \r informações a partir do 1º Trimestre 2003.");
}

QString ReceitasSus::titulo()
{
    return QStringLiteral("Quadro 8A: Receitas Provenientes do SUS do Trimestre");
}

QString ReceitasSus::dica(Campo campo)
{
    // Only ReceitasDoSus gets the first text; TotalDeReceitas, or any other value, falls through
    // to the second.
    if (campo == ReceitasDoSus)
        return QStringLiteral("Corresponde à soma algébrica, do trimestre, das seguintes subcontas do Plano \r\nde Contas Padrão "
                              "(RDC Nº 38, de 27/10/00 e suas posteriores alterações):\r\n33115 e 33125.");
    return QStringLiteral("Corresponde à soma algébrica, do trimestre, do seguinte grupo e subcontas do\r\nPlano de Contas Padrão "
                          "(RDC Nº 03, de 27/10/00  e suas posteriores alterações):\r\n311, 33115, 33116, 33117, 33125, 33126 "
                          "e 33127.");
}

QString ReceitasSus::avisoNaoPreenche(const QString &modalidade)
{
    // Modalities that have a dispensation notice get that notice; every other modality gets the
    // generic refusal.
    if (RegrasModalidade::temAvisoDispensa(modalidade))
        return ServicosOperadora::MensagemDispensa(modalidade);
    return QStringLiteral("Este quadro não está disponível para a \rNatureza Jurídica escolhida.");
}

} // namespace kelpa
