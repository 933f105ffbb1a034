#pragma once

#include "ComparacaoTrimestres.h"
#include "SeriesTrimestrais.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace kelpa {

// The analysis as text for spreadsheets. CSV in the Brazilian way a
// spreadsheet opens it: ";" between fields, "," before the decimals, no thousands
// grouping, fields with ";" or quotes quoted. (The JSON of kelpa-cli analyze is written
// by the command line, in the shape of its other answers.)
namespace ExportacaoAnalise {

QString csvSeries(const SeriesTrimestrais &series);
QString csvComparacao(const ComparacaoTrimestres &comparacao);
// Writes `conteudo` through a QSaveFile: the file appears complete or not at all.
// Throws ErroArquivo ("Não foi possível gravar <arquivo>.", the system's reason as detail).
void gravar(const QString &arquivo, const QByteArray &conteudo);

} // namespace ExportacaoAnalise

} // namespace kelpa
