// Validation of a synthetic operator with 40 and with 80 quarters.
//
// Every quarterly table the rules read is filled (27 states in Quadro 8, a full set
// of balance-sheet and income-statement accounts, the ages of balances), the quarters
// ending in the last one of 2007, so that both runs check the same 2006 and 2007
// quarters against the ages of balances. Each size is validated several times on its
// own database; the median is reported. Goals: the cost grows linearly with the
// quarters (80 quarters within 2.2 times the time of 40) and 40 quarters stay well
// under half a second. Exit code 1 when a goal is missed.
//
//   build/bench/kelpa_bench_validacao [--repeticoes N]

#include "OperadoraSintetica.h"
#include "app/banco/ConexaoBanco.h"
#include "app/banco/Consulta.h"
#include "app/banco/CriacaoBanco.h"
#include "app/banco/Transacao.h"
#include "validacao/ValidacaoDados.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kelpa;

namespace {

using bench::kOperadora;
using bench::preencher;

struct Medida {
    double mediana = 0;
    qsizetype constatacoes = 0;
};

Medida medir(int trimestres, int repeticoes)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("Kelpa.db"));
    CriacaoBanco::criar(arquivo);
    auto conexao = ConexaoBanco::abrir(arquivo);
    preencher(conexao->db(), trimestres);

    ValidacaoDados validacao(conexao->db(), kOperadora, true);
    validacao.executar(); // the first run warms the file cache
    std::vector<double> tempos;
    Medida m;
    for (int r = 0; r < repeticoes; ++r) {
        QElapsedTimer relogio;
        relogio.start();
        const ResultadoValidacao resultado = validacao.executar();
        tempos.push_back(relogio.nsecsElapsed() / 1e6);
        if (!resultado.concluida) {
            std::fprintf(stderr, "validação não concluída: %s\n", qPrintable(resultado.erro));
            std::exit(2);
        }
        m.constatacoes = resultado.constatacoes.size();
    }
    std::sort(tempos.begin(), tempos.end());
    m.mediana = tempos.at(tempos.size() / 2);
    return m;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int repeticoes = 7;
    const QStringList args = app.arguments();
    const qsizetype i = args.indexOf(QStringLiteral("--repeticoes"));
    if (i > 0 && i + 1 < args.size())
        repeticoes = std::max(1, args.at(i + 1).toInt());

    const Medida m40 = medir(40, repeticoes);
    const Medida m80 = medir(80, repeticoes);
    const double razao = m80.mediana / m40.mediana;
    std::printf("validação, mediana de %d execuções:\n", repeticoes);
    std::printf("  40 trimestres: %8.1f ms  (%lld constatações)\n", m40.mediana, static_cast<long long>(m40.constatacoes));
    std::printf("  80 trimestres: %8.1f ms  (%lld constatações)\n", m80.mediana, static_cast<long long>(m80.constatacoes));
    std::printf("  razão 80/40:   %8.2f  (meta: até 2,20)\n", razao);
    std::printf("  40 trimestres abaixo de 500 ms: %s\n", m40.mediana < 500 ? "sim" : "NÃO");
    return razao <= 2.2 && m40.mediana < 500 ? 0 : 1;
}
