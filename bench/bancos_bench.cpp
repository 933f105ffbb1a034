// The jobs a user waits for, on the synthetic operator with 40 quarters, on an SQLite
// file and on a PostgreSQL server (its Unix socket) in one run, and the ratio of each
// job's time on the server to its time on the file. Goal: 1.5 at the most per job.
//
//   build/bench/kelpa_bench_bancos
//   KELPA_TESTE_PG="$(scripts/postgres-teste.sh iniciar /tmp/pg)" build/bench/kelpa_bench_bancos
//
// The test server does not wait for its disk; a file always does. KELPA_PG_DURAVEL=1 in
// front of postgres-teste.sh starts one that does, as an office's server would.
//
// Jobs:
//   exportacao  the submission file written from the store
//   validacao   every rule run over the operator's quarters
//   backup      the .BKP of the store (the server writes a temporary SQLite file itself)
//   copia       the store copied into a new, empty store of the same kind, checked table
//               by table (on the server: another database of the same server)

#include "OperadoraSintetica.h"
#include "app/CopiaSeguranca.h"
#include "app/banco/ConexaoBanco.h"
#include "app/banco/Consulta.h"
#include "app/banco/CopiaEntreBancos.h"
#include "app/banco/CriacaoBanco.h"
#include "app/banco/DriverPostgres.h"
#include "exportacao/TExportaArquivo.h"
#include "validacao/ValidacaoDados.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace kelpa::bench {

namespace {

// Server databases are made and dropped through the server's own maintenance database.
void administrar(const QString &servidor, const QString &comando)
{
    auto admin = ConexaoBanco::abrirParametros(servidor);
    executarSql(admin->db(), comando);
}

// One store holding the synthetic operator, kept for the whole run.
struct Loja {
    QString nome; // "SQLite" or "PostgreSQL"
    QString parametros;
    QString servidor; // the server's own URI; empty for the file
    std::unique_ptr<ConexaoBanco> conexao;
    QTemporaryDir pasta; // the file, the export definitions, outputs
};

QMap<QString, double> g_tempos; // "job/store" -> ms per run
int g_proximaBase = 1;

QString novaBaseServidor(const QString &servidor)
{
    const QString nome = QStringLiteral("kelpa_bench_%1_%2").arg(QCoreApplication::applicationPid()).arg(g_proximaBase++);
    administrar(servidor, QStringLiteral("CREATE DATABASE %1").arg(nome));
    return nome;
}

void apagarBaseServidor(const QString &servidor, const QString &nome)
{
    administrar(servidor, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome));
}

std::unique_ptr<Loja> criarLoja(const QString &servidor)
{
    auto loja = std::make_unique<Loja>();
    const auto preencher40 = [](const QSqlDatabase &db) { preencher(db, 40); };
    if (servidor.isEmpty()) {
        loja->nome = QStringLiteral("SQLite");
        loja->parametros = loja->pasta.filePath(QStringLiteral("Kelpa.db"));
    } else {
        loja->nome = QStringLiteral("PostgreSQL");
        loja->servidor = servidor;
        loja->parametros = DriverPostgres(servidor, {}).uriPara(novaBaseServidor(servidor));
    }
    CriacaoBanco::criar(loja->parametros, preencher40);
    loja->conexao = ConexaoBanco::abrirParametros(loja->parametros);
    if (!QFile::copy(QStringLiteral(KELPA_EXPT_DAT), loja->pasta.filePath(TExportaArquivo::nomePadraoExptDefs())))
        qFatal("cannot copy %s", KELPA_EXPT_DAT);
    return loja;
}

// Times the loop itself, so that a job's preparation (a new database) can stay out.
class Relogio
{
public:
    template <typename F>
    void medir(F &&f)
    {
        QElapsedTimer t;
        t.start();
        f();
        m_ms += double(t.nsecsElapsed()) / 1e6;
        ++m_vezes;
    }
    void registrar(const QString &chave)
    {
        if (m_vezes > 0)
            g_tempos[chave] = m_ms / m_vezes;
    }

private:
    double m_ms = 0;
    int m_vezes = 0;
};

void exportacao(benchmark::State &estado, Loja *loja)
{
    TExportaArquivo exportador;
    exportador.setConnection(loja->conexao->db());
    exportador.setExptdefsPath(loja->pasta.path() + u'/');
    exportador.setHeaderArquivo(QStringLiteral("34567896943342000114Saúde Exemplo"));
    exportador.setNomeArquivo(loja->pasta.filePath(QStringLiteral("saida.dip")));
    exportador.Exportar({kOperadora}); // warms the caches
    Relogio relogio;
    for (auto _ : estado)
        relogio.medir([&] {
            if (!exportador.Exportar({kOperadora}))
                estado.SkipWithError("export failed");
        });
    estado.counters["registros"] = double(exportador.totalRegistros());
    relogio.registrar(QStringLiteral("exportacao/") + loja->nome);
}

void validacao(benchmark::State &estado, Loja *loja)
{
    ValidacaoDados validacao(loja->conexao->db(), kOperadora, true);
    validacao.executar();
    Relogio relogio;
    qsizetype constatacoes = 0;
    for (auto _ : estado)
        relogio.medir([&] {
            const ResultadoValidacao r = validacao.executar();
            if (!r.concluida)
                estado.SkipWithError("validation not finished");
            constatacoes = r.constatacoes.size();
        });
    estado.counters["constatacoes"] = double(constatacoes);
    relogio.registrar(QStringLiteral("validacao/") + loja->nome);
}

void backup(benchmark::State &estado, Loja *loja)
{
    const QDateTime momento = QDateTime::currentDateTime();
    Relogio relogio;
    int i = 0;
    for (auto _ : estado) {
        QTemporaryDir pasta;
        relogio.medir([&] { CopiaSeguranca::gerar(loja->conexao->db(), pasta.path(), momento.addSecs(++i)); });
    }
    relogio.registrar(QStringLiteral("backup/") + loja->nome);
}

void copia(benchmark::State &estado, Loja *loja)
{
    Relogio relogio;
    for (auto _ : estado) {
        if (loja->servidor.isEmpty()) {
            QTemporaryDir pasta;
            auto destino = ConexaoBanco::abrirCriando(pasta.filePath(QStringLiteral("Kelpa.db")));
            relogio.medir([&] { CopiaEntreBancos(loja->conexao->db(), destino->db()).copiar(); });
        } else {
            const QString nome = novaBaseServidor(loja->servidor);
            // The new database's files and log are the preparation's: on a server that
            // waits for its disk they would otherwise be written during the copy.
            administrar(loja->servidor, QStringLiteral("CHECKPOINT"));
            {
                auto destino = ConexaoBanco::abrirParametros(DriverPostgres(loja->servidor, {}).uriPara(nome));
                relogio.medir([&] { CopiaEntreBancos(loja->conexao->db(), destino->db()).copiar(); });
            }
            apagarBaseServidor(loja->servidor, nome);
        }
    }
    relogio.registrar(QStringLiteral("copia/") + loja->nome);
}

} // namespace

} // namespace kelpa::bench

int main(int argc, char *argv[])
{
    using namespace kelpa::bench;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const QString servidor = qEnvironmentVariable("KELPA_TESTE_PG");

    std::vector<std::unique_ptr<Loja>> lojas;
    lojas.push_back(criarLoja({}));
    if (servidor.isEmpty())
        std::printf("KELPA_TESTE_PG não definida: só o arquivo SQLite é medido (sem razões).\n");
    else
        lojas.push_back(criarLoja(servidor));

    const struct {
        const char *nome;
        void (*f)(benchmark::State &, Loja *);
        int vezes;
    } tarefas[] = {{"exportacao", &exportacao, 5}, {"validacao", &validacao, 5}, {"backup", &backup, 5}, {"copia", &copia, 3}};
    for (const auto &t : tarefas)
        for (const auto &loja : lojas)
            benchmark::RegisterBenchmark((std::string(t.nome) + '/' + loja->nome.toStdString()).c_str(), t.f, loja.get())
                ->Unit(benchmark::kMillisecond)
                ->Iterations(t.vezes);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (lojas.size() > 1) {
        std::printf("\n%-11s %12s %12s %8s\n", "tarefa", "SQLite", "PostgreSQL", "razão");
        for (const auto &t : tarefas) {
            const QString nome = QString::fromLatin1(t.nome);
            const double a = g_tempos.value(nome + QStringLiteral("/SQLite"));
            const double b = g_tempos.value(nome + QStringLiteral("/PostgreSQL"));
            if (a > 0 && b > 0)
                std::printf("%-11s %9.1f ms %9.1f ms %7.2fx%s\n", t.nome, a, b, b / a, b / a > 1.5 ? "  (acima de 1,5)" : "");
        }
    }
    const QString servidorUsado = lojas.size() > 1 ? lojas.back()->servidor : QString();
    const QString base = lojas.size() > 1 ? QUrl(lojas.back()->parametros).path().mid(1) : QString();
    lojas.clear();
    if (!base.isEmpty())
        apagarBaseServidor(servidorUsado, base);
    return 0;
}
