// Backup and copy of the synthetic operator with 40 quarters, on an SQLite file and,
// when KELPA_TESTE_PG names a PostgreSQL server, on that server: each job's median
// time on both stores and their ratio (goal: the server within 1.5 times the file).
//
//   build/bench/kelpa_bench_copia [--repeticoes N]
//   KELPA_TESTE_PG='postgresql://postgres@/postgres?host=/run/postgresql' build/bench/kelpa_bench_copia
//
// Jobs timed:
//   backup        CopiaSeguranca::gerar of the store into a .BKP (the server's goes
//                 through a temporary SQLite file)
//   copia-para    the file copied into an empty store of the same kind (a new file / a
//                 new database on the server), checked table by table
//   substituicao  the file copied over a store of the same kind that holds the data
//                 already (--replace): the copy without creating the tables
//   copia-de      the store copied into a new SQLite file (what moves an office back)
//   conferencia   the row counts and checksums of every table read on the store

#include "OperadoraSintetica.h"
#include "app/CopiaSeguranca.h"
#include "app/banco/ConexaoBanco.h"
#include "app/banco/CopiaEntreBancos.h"
#include "app/banco/CriacaoBanco.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace kelpa;

namespace {

double mediana(int repeticoes, const std::function<void(int)> &preparar, const std::function<void(int)> &medir)
{
    std::vector<double> tempos;
    for (int i = 0; i < repeticoes; ++i) {
        if (preparar)
            preparar(i);
        QElapsedTimer t;
        t.start();
        medir(i);
        tempos.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(tempos.begin(), tempos.end());
    return tempos[tempos.size() / 2];
}

// A database of its own on the server, dropped at the end.
struct BaseServidor {
    QString nome;
    QString uri;
    std::unique_ptr<ConexaoBanco> conexao;

    BaseServidor(const QString &servidor, const QString &sufixo)
        : nome(QStringLiteral("kelpa_bench_%1_%2").arg(QCoreApplication::applicationPid()).arg(sufixo))
    {
        admin(servidor, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(nome));
        admin(servidor, QStringLiteral("CREATE DATABASE %1").arg(nome));
        QUrl url(servidor);
        QUrlQuery q(url);
        q.removeAllQueryItems(QStringLiteral("dbname"));
        url.setQuery(q);
        url.setPath(u'/' + nome);
        uri = url.toString();
        conexao = ConexaoBanco::abrirParametros(uri);
        m_servidor = servidor;
    }
    ~BaseServidor()
    {
        conexao.reset();
        admin(m_servidor, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome));
    }
    static void admin(const QString &servidor, const QString &comando)
    {
        auto c = ConexaoBanco::abrirParametros(servidor);
        QSqlQuery(c->db()).exec(comando);
    }

private:
    QString m_servidor;
};

struct Tempos {
    double backup = 0;
    double copiaPara = 0;
    double substituicao = 0;
    double copiaDe = 0;
    double conferencia = 0;
};

void substituir(const QSqlDatabase &origem, const QSqlDatabase &destino)
{
    CopiaEntreBancos copia(origem, destino);
    copia.setSubstituir(true);
    copia.copiar();
}

void linha(const char *tarefa, double arquivo, double servidor, bool comServidor)
{
    if (comServidor)
        std::printf("%-12s %10.1f ms %10.1f ms %8.2fx\n", tarefa, arquivo, servidor, servidor / arquivo);
    else
        std::printf("%-12s %10.1f ms\n", tarefa, arquivo);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int repeticoes = 3;
    const QStringList args = app.arguments();
    const qsizetype r = args.indexOf(QStringLiteral("--repeticoes"));
    if (r > 0 && r + 1 < args.size())
        repeticoes = std::max(1, args.at(r + 1).toInt());
    const QString servidor = qEnvironmentVariable("KELPA_TESTE_PG");

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("Kelpa.db"));
    CriacaoBanco::criar(arquivo, [](const QSqlDatabase &db) { bench::preencher(db, 40); });
    auto origem = ConexaoBanco::abrir(arquivo);
    qint64 linhas = 0;
    for (const ResumoTabela &t : CopiaEntreBancos::resumirTudo(origem->db()))
        linhas += t.linhas;
    std::printf("Operadora sintética, 40 trimestres: %lld linhas em %lld tabelas; mediana de %d\n",
                static_cast<long long>(linhas), static_cast<long long>(CopiaEntreBancos::tabelasKelpa().size()),
                repeticoes);

    const QDateTime momento = QDateTime::currentDateTime();
    Tempos sqlite;
    sqlite.backup = mediana(repeticoes, {}, [&](int i) {
        QTemporaryDir pasta;
        CopiaSeguranca::gerar(origem->db(), pasta.path(), momento.addSecs(i));
    });
    sqlite.copiaPara = mediana(repeticoes, {}, [&](int) {
        QTemporaryDir pasta;
        auto destino = ConexaoBanco::abrirCriando(pasta.filePath(QStringLiteral("Kelpa.db")));
        CopiaEntreBancos(origem->db(), destino->db()).copiar();
    });
    sqlite.copiaDe = sqlite.copiaPara; // file to file: the same job
    {
        QTemporaryDir pasta;
        auto destino = ConexaoBanco::abrirCriando(pasta.filePath(QStringLiteral("Kelpa.db")));
        CopiaEntreBancos(origem->db(), destino->db()).copiar();
        sqlite.substituicao = mediana(repeticoes, {}, [&](int) { substituir(origem->db(), destino->db()); });
    }
    sqlite.conferencia = mediana(repeticoes, {}, [&](int) { CopiaEntreBancos::resumirTudo(origem->db()); });

    Tempos pg;
    if (!servidor.isEmpty()) {
        BaseServidor base(servidor, QStringLiteral("origem"));
        CopiaEntreBancos(origem->db(), base.conexao->db()).copiar();
        pg.backup = mediana(repeticoes, {}, [&](int i) {
            QTemporaryDir pasta;
            CopiaSeguranca::gerar(base.conexao->db(), pasta.path(), momento.addSecs(i));
        });
        std::vector<std::unique_ptr<BaseServidor>> destinos;
        pg.copiaPara = mediana(
            repeticoes,
            [&](int i) { destinos.push_back(std::make_unique<BaseServidor>(servidor, QString::number(i))); },
            [&](int) { CopiaEntreBancos(origem->db(), destinos.back()->conexao->db()).copiar(); });
        pg.substituicao = mediana(repeticoes, {}, [&](int) { substituir(origem->db(), destinos.back()->conexao->db()); });
        destinos.clear();
        pg.conferencia = mediana(repeticoes, {}, [&](int) { CopiaEntreBancos::resumirTudo(base.conexao->db()); });
        pg.copiaDe = mediana(repeticoes, {}, [&](int) {
            QTemporaryDir pasta;
            auto destino = ConexaoBanco::abrirCriando(pasta.filePath(QStringLiteral("Kelpa.db")));
            CopiaEntreBancos(base.conexao->db(), destino->db()).copiar();
        });
    }

    const bool comServidor = !servidor.isEmpty();
    if (comServidor)
        std::printf("%-12s %13s %13s %9s\n", "tarefa", "SQLite", "PostgreSQL", "razão");
    else
        std::printf("(KELPA_TESTE_PG não definida: só o arquivo SQLite)\n%-12s %13s\n", "tarefa", "SQLite");
    linha("backup", sqlite.backup, pg.backup, comServidor);
    linha("copia-para", sqlite.copiaPara, pg.copiaPara, comServidor);
    linha("substituicao", sqlite.substituicao, pg.substituicao, comServidor);
    linha("copia-de", sqlite.copiaDe, pg.copiaDe, comServidor);
    linha("conferencia", sqlite.conferencia, pg.conferencia, comServidor);
    return 0;
}
