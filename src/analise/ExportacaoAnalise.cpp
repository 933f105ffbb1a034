#include "ExportacaoAnalise.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <cmath>

namespace kelpa::analise::ExportacaoAnalise {

namespace {

QString campo(QString texto)
{
    if (texto.contains(u';') || texto.contains(u'"') || texto.contains(u'\n')) {
        texto.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        return u'"' + texto + u'"';
    }
    return texto;
}

QString numero(const std::optional<double> &v, int casas)
{
    if (!v || !std::isfinite(*v))
        return {};
    return QString::number(*v, 'f', casas).replace(u'.', u',');
}

QString moeda(const std::optional<Moeda> &m)
{
    return m ? m->arredondadaEmCentavos().textoSemAgrupamento() : QString();
}

QJsonValue jsonMoeda(const std::optional<Moeda> &m)
{
    return m ? QJsonValue(m->arredondadaEmCentavos().reais()) : QJsonValue();
}

QJsonValue jsonNumero(const std::optional<double> &v)
{
    return v && std::isfinite(*v) ? QJsonValue(*v) : QJsonValue();
}

QString linhaCsv(const QStringList &campos)
{
    QStringList saida;
    for (const QString &c : campos)
        saida << campo(c);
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
    for (const LinhaComparacao &l : comparacao.linhas())
        saida += linhaCsv({l.quadro, l.chave, l.descricao.trimmed(), moeda(l.atual), moeda(l.referencia),
                           moeda(l.variacao), numero(l.percentual, 2),
                           l.destacada ? (l.mudouSinal ? QStringLiteral("sinal") : QStringLiteral("limiar")) : QString()});
    return saida;
}

QByteArray json(const QString &codOper, const SeriesTrimestrais &series, const QList<ComparacaoTrimestres> &comparacoes)
{
    QJsonArray pontos;
    for (const PontoTrimestre &p : series.pontos()) {
        QJsonObject linhas;
        for (const DefinicaoLinha &d : definicoes())
            linhas.insert(d.nome, jsonMoeda(p.valor(d.linha)));
        QJsonObject ind;
        for (const DefinicaoIndicador &i : indicadores())
            ind.insert(i.nome, jsonNumero(p.indicador(i.indicador)));
        pontos.append(QJsonObject{{QStringLiteral("trimestre"), p.trimestre.toString(Qt::ISODate)},
                                  {QStringLiteral("linhas"), linhas},
                                  {QStringLiteral("indicadores"), ind}});
    }
    QJsonArray formulas;
    for (const DefinicaoIndicador &i : indicadores())
        formulas.append(QJsonObject{{QStringLiteral("indicador"), i.nome},
                                    {QStringLiteral("formula"), i.formula},
                                    {QStringLiteral("ate2006"), i.formulaContas(false)},
                                    {QStringLiteral("desde2007"), i.formulaContas(true)}});
    QJsonArray comps;
    for (const ComparacaoTrimestres &c : comparacoes) {
        QJsonArray linhas;
        for (const LinhaComparacao &l : c.linhas())
            linhas.append(QJsonObject{{QStringLiteral("quadro"), l.quadro},
                                      {QStringLiteral("linha"), l.chave},
                                      {QStringLiteral("descricao"), l.descricao.trimmed()},
                                      {QStringLiteral("atual"), jsonMoeda(l.atual)},
                                      {QStringLiteral("referencia"), jsonMoeda(l.referencia)},
                                      {QStringLiteral("variacao"), jsonMoeda(l.variacao)},
                                      {QStringLiteral("percentual"), jsonNumero(l.percentual)},
                                      {QStringLiteral("mudouSinal"), l.mudouSinal},
                                      {QStringLiteral("destacada"), l.destacada}});
        comps.append(QJsonObject{{QStringLiteral("trimestre"), c.trimestre().toString(Qt::ISODate)},
                                 {QStringLiteral("referencia"), c.referencia().toString(Qt::ISODate)},
                                 {QStringLiteral("base"), ComparacaoTrimestres::nomeBase(c.base())},
                                 {QStringLiteral("limiar"), c.limiar()},
                                 {QStringLiteral("linhas"), linhas}});
    }
    const QJsonObject raiz{{QStringLiteral("operadora"), codOper},
                           {QStringLiteral("trimestres"), pontos},
                           {QStringLiteral("formulas"), formulas},
                           {QStringLiteral("comparacoes"), comps}};
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

bool gravar(const QString &arquivo, const QByteArray &conteudo, QString *erro)
{
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit()) {
        if (erro)
            *erro = f.errorString();
        return false;
    }
    return true;
}

} // namespace kelpa::analise::ExportacaoAnalise
