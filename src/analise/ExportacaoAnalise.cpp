/*
 * Turns the quarterly series and a quarter-by-quarter comparison into semicolon-separated text,
 * with a header row followed by one row per quarter or per compared line, and writes bytes to disk
 * in one step. Every row passes through linhaCsv, which quotes each field with campo. Amounts go
 * through moeda and ratios through numero, so an absent optional becomes an empty cell rather than
 * a zero.
 */
#include "ExportacaoAnalise.h"

#include "plataforma/Erro.h"

#include <QSaveFile>
#include <cmath>

namespace kelpa::ExportacaoAnalise {

namespace {

QString campo(QString texto)
{
    // Only a field holding the separator, a quote or a newline is quoted; inner quotes are
    // doubled, so a"b becomes "a""b".
    if (texto.contains(u';') || texto.contains(u'"') || texto.contains(u'\n')) {
        texto.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        return u'"' + texto + u'"';
    }
    return texto;
}

QString numero(const std::optional<double> &v, int casas)
{
    // Absent, NaN or infinite values give an empty cell instead of text a spreadsheet would
    // misread.
    if (!v || !std::isfinite(*v))
        return {};
    // 'f' never switches to exponent notation; 0.12345 with 4 places gives "0,1235".
    return QString::number(*v, 'f', casas).replace(u'.', u',');
}

QString moeda(const std::optional<Moeda> &m)
{
    return m ? m->arredondadaEmCentavos().textoSemAgrupamento() : QString();
}

QString linhaCsv(const QStringList &campos)
{
    QStringList saida;
    for (const QString &c : campos)
        saida << campo(c);
    // Each row carries its own newline, so concatenating rows gives the whole file.
    return saida.join(u';') + u'\n';
}

} // namespace

QString csvSeries(const SeriesTrimestrais &series)
{
    QStringList titulos{QStringLiteral("Trimestre")};
    for (const DefinicaoLinha &d : definicoes())
        titulos << d.nome;
    for (const DefinicaoIndicador &i : indicadores())
        titulos << i.nome + (i.percentual ? QStringLiteral(" (%)") : QString());
    QString saida = linhaCsv(titulos);
    for (const PontoTrimestre &p : series.pontos()) {
        QStringList campos{p.trimestre.toString(QStringLiteral("dd/MM/yyyy"))};
        for (const Moeda &v : p.valores)
            campos << moeda(v);
        for (const DefinicaoIndicador &i : indicadores()) {
            const auto v = p.indicador(i.indicador);
            // Percent indicators are multiplied by 100 and keep 2 places, plain ratios keep 4: a
            // sinistralidade of 0.8523 gives "85,23" and a liquidity of 1.5 gives "1,5000".
            campos << numero(v ? std::optional<double>(*v * (i.percentual ? 100.0 : 1.0)) : std::nullopt, i.percentual ? 2 : 4);
        }
        saida += linhaCsv(campos);
    }
    return saida;
}

QString csvComparacao(const ComparacaoTrimestres &comparacao)
{
    QString saida = linhaCsv({QStringLiteral("Quadro"), QStringLiteral("Linha"), QStringLiteral("Descrição"),
                              comparacao.trimestre().toString(QStringLiteral("dd/MM/yyyy")),
                              comparacao.referencia().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("Variação"),
                              QStringLiteral("Variação (%)"), QStringLiteral("Destaque")});
    // A highlighted line that changed sign is marked "sinal"; any other highlighted line,
    // including one grown out of zero, is marked "limiar".
    for (const LinhaComparacao &l : comparacao.linhas())
        saida += linhaCsv({l.quadro, l.chave, l.descricao.trimmed(), moeda(l.atual), moeda(l.referencia),
                           moeda(l.variacao), numero(l.percentual, 2),
                           l.destacada ? (l.mudouSinal ? QStringLiteral("sinal") : QStringLiteral("limiar")) : QString()});
    return saida;
}

void gravar(const QString &arquivo, const QByteArray &conteudo)
{
    QSaveFile f(arquivo);
    // The conditions short-circuit: nothing is written if open fails, and commit runs only after
    // every byte is written, so an uncommitted QSaveFile leaves any existing file untouched.
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
        throw ErroArquivo(QStringLiteral("Não foi possível gravar %1.").arg(arquivo), f.errorString());
}

} // namespace kelpa::ExportacaoAnalise
