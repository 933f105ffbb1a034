#pragma once

#include <QFile>
#include <QString>
#include <QStringConverter>
#include <QTextStream>

namespace kelpa {

// Reads a text file one line at a time, never whole, counting lines. A line longer
// than `limite` characters is reported as such (`longaDemais`) and what follows the
// limit is skipped, so that one line without an end can never fill the memory.
class LeituraLinhas
{
public:
    LeituraLinhas(const QString &arquivo, QStringConverter::Encoding codificacao, qsizetype limite);
    // False at the end of the file.
    bool proxima();
    const QString &linha() const { return m_linha; }
    qint64 numero() const { return m_numero; }
    bool longaDemais() const { return m_longaDemais; }
    qsizetype limite() const { return m_limite; }

private:
    QFile m_arquivo;
    QTextStream m_fluxo;
    QString m_linha;
    QString m_resto;
    qint64 m_numero = 0;
    qsizetype m_limite;
    bool m_longaDemais = false;
};

} // namespace kelpa
