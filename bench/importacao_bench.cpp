// Import of a trial balance: a generated ECD file of 200,000 lines (about 15,400
// analytic accounts opened under the regulator's codes, twelve monthly periods of
// 2007) read for the second quarter and mapped into Quadros 11, 12 and 13, the
// preview included (the statements' roll-up written and rolled back). Reports the
// time per run and the process's peak memory. Goals: under 1 s and under 100 MB.
//
//   build/bench/kelpa_bench_importacao

#include "app/banco/ConexaoBanco.h"
#include "app/banco/CriacaoBanco.h"
#include "importacao/ImportacaoBalancete.h"
#include "importacao/LeitorEcd.h"
#include "quadros/demonstracoes/TrimestresEconomicos.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace kelpa;
using namespace kelpa;

namespace {

const QString kOperadora = QStringLiteral("345678");
// The second quarter of 2007; the same date opens the quarter in the database and picks the
// periods the reader keeps.
const QDate kTrimestre(2007, 4, 1);
// Only approximate: with 13 lines per account, contas = (200000 - 2) / 13 = 15384, so the file has
// 1 + 15384 + 12 × 15385 = 200,005 lines.
constexpr int kLinhas = 200000;

// The first part of an account's code and the nature written into its I050 line.
struct Grupo {
    const char *prefixo;
    const char *natureza;
};
// Entered lines of the 2007 chart, on every side of the statements.
const Grupo kGrupos[] = {{"1.2.1.1", "01"},   {"1.2.1.2", "01"},   {"1.2.2.1", "01"}, {"1.2.3.1.1", "01"},
                         {"1.4.2.3", "01"},   {"1.4.2.4", "01"},   {"2.1.1.1.1", "02"}, {"2.1.2", "02"},
                         {"2.1.5", "02"},     {"2.5.1.1", "03"},   {"3.1.1.1", "04"}, {"3.2.1", "04"},
                         {"3.6.1", "04"},     {"3.7.1", "04"},     {"9.9.9", "01"}};

QString escreverArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QTextStream s(&f);
    // Latin-1, so the accented header and account names are written as single bytes.
    s.setEncoding(QStringConverter::Latin1);
    constexpr int periodos = 12;
    const int contas = (kLinhas - 2) / (periodos + 1);
    s << "|0000|LECD|01012007|31122007|Operadora Geração Ltda|12345678000195|SP||3550308||||0|0|\n";
    QStringList codigos;
    for (int i = 0; i < contas; ++i) {
        const Grupo &g = kGrupos[i % std::size(kGrupos)];
        // The zero-padded index keeps every code unique; i = 7 falls in "2.1.2" and gives
        // "2.1.2.000007".
        const QString codigo = QStringLiteral("%1.%2").arg(QLatin1String(g.prefixo)).arg(i, 6, 10, QLatin1Char('0'));
        // Kept so each period's balances name exactly the accounts opened above.
        codigos << codigo;
        s << "|I050|01012007|" << g.natureza << "|A|6|" << codigo << "||Conta analítica " << i << "|\n";
    }
    for (int p = 0; p < periodos; ++p) {
        // One calendar month per period; the end is the next month's first day minus one, so
        // February ends 28022007.
        const QDate ini(2007, p + 1, 1);
        s << "|I150|" << ini.toString(QStringLiteral("ddMMyyyy")) << "|"
          << ini.addMonths(1).addDays(-1).toString(QStringLiteral("ddMMyyyy")) << "|\n";
        for (int i = 0; i < contas; ++i) {
            // Balances are deterministic and below 100,000.00: i = 3, p = 1 gives 23757 + 104729 =
            // 128486 cents, written 1284,86.
            const int centavos = (i * 7919 + p * 104729) % 10000000;
            // Opening balance on the debit side, 100,00 debited, closing balance 100 higher,
            // closing side D for odd accounts and C for even ones.
            s << "|I155|" << codigos.at(i) << "||" << centavos / 100 << "," << QString::number(centavos % 100).rightJustified(2, u'0')
              << "|D|100,00|0,00|" << centavos / 100 + 100 << "," << QString::number(centavos % 100).rightJustified(2, u'0')
              << "|" << (i % 2 ? "D" : "C") << "|\n";
        }
    }
    return arquivo;
}

long picoMemoriaKb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    // Peak of the whole process, so it covers the database and file setup too; Linux reports it in
    // kilobytes.
    return uso.ru_maxrss;
}

void BM_ImportaEcd200mil(benchmark::State &estado)
{
    QTemporaryDir dir;
    const QString banco = dir.filePath(QStringLiteral("Kelpa.db"));
    // Database, quarter and file are prepared once, outside the loop, so only reading, mapping and
    // preview are timed.
    CriacaoBanco::criar(banco);
    auto conexao = ConexaoBanco::abrir(banco);
    TrimestresEconomicos::IncluiNovoTrimestre(conexao->db(), kOperadora, kTrimestre).exigir();
    const QString arquivo = escreverArquivo(dir.filePath(QStringLiteral("grande.ecd")));
    qsizetype contas = 0;
    for (auto _ : estado) {
        // A fresh import each run, so no mapped state carries between iterations.
        ImportacaoBalancete importacao(conexao->db(), kOperadora, kTrimestre);
        importacao.definirBalancete(LeitorEcd::ler(arquivo, kTrimestre));
        const PreviaImportacao previa = importacao.previa();
        contas = importacao.balancete().contas.size();
        // Keeps the preview's result in use so the work is not optimised away.
        benchmark::DoNotOptimize(previa.linhas.size());
    }
    estado.counters["contas"] = static_cast<double>(contas);
    estado.counters["linhas_arquivo"] = kLinhas;
    estado.counters["pico_memoria_MB"] = static_cast<double>(picoMemoriaKb()) / 1024.0;
}
BENCHMARK(BM_ImportaEcd200mil)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
