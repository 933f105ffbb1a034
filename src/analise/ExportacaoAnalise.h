#pragma once

#include "ComparacaoTrimestres.h"
#include "SeriesTrimestrais.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace kelpa::analise {

// The analysis as text for spreadsheets and scripts. CSV in the Brazilian way a
// spreadsheet opens it: ";" between fields, "," before the decimals, no thousands
// grouping, fields with ";" or quotes quoted. JSON with amounts as numbers in reais.
namespace ExportacaoAnalise {

QString csvSeries(const SeriesTrimestrais &series);
QString csvComparacao(const ComparacaoTrimestres &comparacao);
QByteArray json(const QString &codOper, const SeriesTrimestrais &series, const QList<ComparacaoTrimestres> &comparacoes);
// Writes `texto` as UTF-8 through a QSaveFile: the file appears complete or not at all.
bool gravar(const QString &arquivo, const QByteArray &conteudo, QString *erro = nullptr);

} // namespace ExportacaoAnalise

} // namespace kelpa::analise
