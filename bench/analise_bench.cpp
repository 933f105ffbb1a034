// The analysis window opening on a synthetic operator with 40 and with 80 quarters,
// offscreen: reading the series, comparing the newest quarter, filling the tables
// and drawing the chart, until the window is shown. The logic on its own is timed
// too. Goal: 80 quarters open in under 300 ms. After the benchmarks the median of
// the 80-quarter window is checked; exit code 1 when the goal is missed.
//
//   build/bench/kelpa_bench_analise [--benchmark_repetitions=N]

#include "OperadoraSintetica.h"
#include "analise/ComparacaoTrimestres.h"
#include "analise/SeriesTrimestrais.h"
#include "analise/ui/TfrmAnalise.h"
#include "app/banco/ConexaoBanco.h"
#include "app/banco/CriacaoBanco.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

using namespace kelpa;

namespace {

struct Base {
    QTemporaryDir dir;
    std::unique_ptr<ConexaoBanco> conexao;
};

// Closed before the application object goes, as every connection must be.
std::map<int, std::unique_ptr<Base>> bases;

Base &base(int trimestres)
{
    auto &b = bases[trimestres];
    if (!b) {
        b = std::make_unique<Base>();
        const QString arquivo = b->dir.filePath(QStringLiteral("Kelpa.db"));
        CriacaoBanco::criar(arquivo);
        b->conexao = ConexaoBanco::abrir(arquivo);
        bench::preencher(b->conexao->db(), trimestres);
    }
    return *b;
}

std::vector<double> temposJanela80;

void BM_JanelaAnalise(benchmark::State &state)
{
    const int trimestres = static_cast<int>(state.range(0));
    const QSqlDatabase db = base(trimestres).conexao->db();
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        TfrmAnalise janela(db, bench::kOperadora);
        janela.show();
        QApplication::processEvents();
        const double ms = relogio.nsecsElapsed() / 1e6;
        if (trimestres == 80)
            temposJanela80.push_back(ms);
        benchmark::DoNotOptimize(janela.series().pontos().size());
    }
    state.counters["trimestres"] = trimestres;
}
BENCHMARK(BM_JanelaAnalise)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_LogicaAnalise(benchmark::State &state)
{
    const int trimestres = static_cast<int>(state.range(0));
    const QSqlDatabase db = base(trimestres).conexao->db();
    for (auto _ : state) {
        const auto series = SeriesTrimestrais::ler(db, bench::kOperadora);
        const auto comparacao = ComparacaoTrimestres::comparar(
            db, bench::kOperadora, series.pontos().last().trimestre, ComparacaoTrimestres::Base::TrimestreAnterior);
        benchmark::DoNotOptimize(comparacao.linhas().size());
    }
}
BENCHMARK(BM_LogicaAnalise)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bases.clear();
    if (temposJanela80.empty())
        return 0;
    std::sort(temposJanela80.begin(), temposJanela80.end());
    const double mediana = temposJanela80.at(temposJanela80.size() / 2);
    std::printf("Janela de análise, 80 trimestres: mediana %.1f ms (meta: abaixo de 300 ms): %s\n", mediana,
                mediana < 300 ? "sim" : "NÃO");
    return mediana < 300 ? 0 : 1;
}
