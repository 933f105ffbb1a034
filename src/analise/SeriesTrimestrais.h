#pragma once

#include "plataforma/Moeda.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace kelpa {

// The lines an accountant follows from quarter to quarter. The first eight are the
// ones shown and charted; the last two exist for the indicators.
enum class Linha {
    AtivoTotal,
    AtivoCirculante,
    PassivoTotal,
    PatrimonioLiquido,
    ProvisoesTecnicas,
    Contraprestacoes,
    EventosIndenizaveis,
    ResultadoTrimestre,
    PassivoCirculante,
    DespesasAdministrativas,
};
inline constexpr int kLinhas = 10;
inline constexpr int kLinhasPrincipais = 8;

// Where a line's amount comes from in one chart of accounts: the sum of some accounts
// (by CD_CONTA_REFERENCIA), or Quadro 14's "Total Geral:".
struct OrigemLinha {
    QStringList contas;
    bool provisoesQuadro14 = false;
    QString formula; // as the accountant reads it: account codes of the chart and their names
};

struct DefinicaoLinha {
    Linha linha;
    QString nome;         // "Ativo Total"
    OrigemLinha ate2006;  // chart of accounts before 2007
    OrigemLinha desde2007;
    const OrigemLinha &origem(const QDate &trimestre) const { return planoDe2007(trimestre) ? desde2007 : ate2006; }
    static bool planoDe2007(const QDate &trimestre) { return trimestre >= QDate(2007, 1, 1); }
};

const QList<DefinicaoLinha> &definicoes();
const DefinicaoLinha &definicao(Linha linha);

// The indicators, each a ratio of two lines (the equity's change compares two quarters).
enum class Indicador { Sinistralidade, LiquidezCorrente, DespesasAdministrativas, VariacaoPatrimonio };
inline constexpr int kIndicadores = 4;

struct DefinicaoIndicador {
    Indicador indicador;
    QString nome;       // "Sinistralidade"
    QString formula;    // in terms of the lines: "−Eventos Indenizáveis Líquidos ÷ Contraprestações Líquidas"
    bool percentual;    // shown as "%", else as a plain ratio
    // The formula in the chart's account codes, for each chart version.
    QString formulaContas(bool planoDe2007) const;
};

const QList<DefinicaoIndicador> &indicadores();
const DefinicaoIndicador &definicao(Indicador indicador);

struct PontoTrimestre {
    QDate trimestre;
    std::array<Moeda, kLinhas> valores{};
    // Nothing where the denominator is zero or, for the equity's change, where the
    // quarter before is not stored.
    std::array<std::optional<double>, kIndicadores> indicadores{};
    Moeda valor(Linha l) const { return valores.at(static_cast<int>(l)); }
    std::optional<double> indicador(Indicador i) const { return indicadores.at(static_cast<int>(i)); }
};

// Every stored quarter of an operator, oldest first, with its lines and indicators.
// Three reads in all, whatever the number of quarters.
class SeriesTrimestrais
{
public:
    static SeriesTrimestrais ler(const QSqlDatabase &db, const QString &codOper);
    // From values already read (tests, benchmarks): account values and Quadro 14 totals by quarter.
    static SeriesTrimestrais calcular(const QList<QDate> &trimestres, const QHash<QDate, QHash<QString, Moeda>> &contas,
                                      const QHash<QDate, Moeda> &provisoes);

    const QList<PontoTrimestre> &pontos() const { return m_pontos; }
    bool vazia() const { return m_pontos.isEmpty(); }
    // "4º Trimestre de 2006"
    static QString textoTrimestre(const QDate &trimestre);
    // "4T2006": for column titles and chart axes.
    static QString rotuloCurto(const QDate &trimestre);
    // "12,34 %" or "1,23"; "—" when there is nothing.
    static QString textoIndicador(Indicador indicador, const std::optional<double> &valor);

private:
    QList<PontoTrimestre> m_pontos;
};

} // namespace kelpa
