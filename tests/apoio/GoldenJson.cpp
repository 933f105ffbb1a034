/*
 * Compares kelpa-cli JSON output with golden files and trims long lists before the comparison.
 * compararComGolden checks that the text parses as JSON, optionally rewrites the golden file, then
 * compares exactly. encurtarListas works on text lines and relies on the writer's two-space
 * indentation instead of parsing.
 */
#include "GoldenJson.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QStringList>
#include <gtest/gtest.h>

namespace kelpa::teste {

void compararComGolden(const QString &json, const char *nome, const char *filtroTestes)
{
    SCOPED_TRACE(nome);
    // Whatever its shape, it is one JSON document.
    QJsonParseError erro{};
    // Only the parse error is used; the parsed document is discarded.
    QJsonDocument::fromJson(json.toUtf8(), &erro);
    EXPECT_EQ(erro.error, QJsonParseError::NoError) << json.toStdString();
    const QString arquivo = QStringLiteral(KELPA_TESTES_FONTES "/fixtures/cli/") + QLatin1String(nome);
    const QByteArray obtido = json.toUtf8();
    // A rewrite is read back below, so the comparison still runs and confirms what was written.
    if (qEnvironmentVariableIsSet("KELPA_REGRAVAR_GOLDEN")) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << arquivo.toStdString();
        f.write(obtido);
    }
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    EXPECT_EQ(QString::fromUtf8(obtido), QString::fromUtf8(f.readAll()))
        << "to accept the new output: KELPA_REGRAVAR_GOLDEN=1 build/bin/kelpa_testes --gtest_filter=" << filtroTestes;
}

QString encurtarListas(const QString &json, const QString &chave, int manter)
{
    const QStringList linhas = json.split(u'\n');
    QStringList saida;
    const QString abertura = u'"' + chave + QStringLiteral("\": [");
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString &linha = linhas.at(i);
        saida << linha;
        if (linha.trimmed() != abertura)
            continue;
        // The writer indents by two spaces: the list's items start two deeper than its key.
        const qsizetype recuo = linha.indexOf(u'"');
        const QString item(recuo + 2, u' ');
        const QString fimLista = QString(recuo, u' ') + u']';
        int itens = 0;
        // Copies lines up to the closing bracket at the key's own indent. An item starts where the
        // first character after the item indent is neither a space nor a closing brace or bracket.
        // With manter 2 and three items, the third item is counted but none of its lines are kept.
        for (++i; i < linhas.size() && !linhas.at(i).startsWith(fimLista); ++i) {
            const QString &l = linhas.at(i);
            const bool inicioItem = l.startsWith(item) && l.size() > item.size() && l.at(item.size()) != u' '
                                    && l.at(item.size()) != u'}' && l.at(item.size()) != u']';
            if (inicioItem)
                ++itens;
            if (itens <= manter)
                saida << l;
        }
        // The last kept item still ends with the comma that preceded the dropped ones, and
        // removing it keeps the JSON valid.
        if (itens > manter && !saida.isEmpty() && saida.last().endsWith(u','))
            saida.last().chop(1);
        // A list that never closes leaves i past the end, so no closing line is added and the
        // outer loop ends.
        if (i < linhas.size())
            saida << linhas.at(i);
    }
    return saida.join(u'\n');
}

} // namespace kelpa::teste
