// Opening each quadro on the demo operator (window created, filled and shown) and
// the totals following one typed value.
//
// Each quadro is opened several times in its host on the offscreen platform; the
// median is reported. For the quadros with value grids, one amount is typed into the
// first editable cell of the first grid (through the model, as the grid's editor
// commits it) and the time until the totals are drawn again is measured. Goals: every
// quadro opens in under 150 ms and a typed value's totals follow within one frame
// (16 ms). Exit code 1 when a goal is missed.
//
//   QT_QPA_PLATFORM=offscreen build/bench/kelpa_bench_quadros [--repeticoes N]
//
// With KELPA_TESTE_PG=URI the demo operator is built in a new database of that server
// (dropped at the end) and the quadros are opened from it, as a station of an office
// whose data is on a server opens them.

#include "app/BaseDemonstracao.h"
#include "app/Configuracao.h"
#include "app/DtConexao.h"
#include "app/EstadoTrabalho.h"
#include "app/TabelaQuadros.h"
#include "app/banco/ConexaoBanco.h"
#include "app/banco/Consulta.h"
#include "app/banco/CriacaoBanco.h"
#include "app/banco/DriverPostgres.h"
#include "plataforma/CaminhosPrograma.h"
#include "plataforma/FormatoBR.h"
#include "quadros/base/ui/ContextoQuadro.h"
#include "quadros/base/ui/TfraModeloQuadroPeriodo.h"
#include "quadros/base/ui/TfrmExibeQuadro.h"
#include "quadros/cadastro/CadastroDemonstracao.h"
#include "quadros/cadastro/ui/RegistroQuadrosCadastro.h"
#include "quadros/demonstracoes/DadosFinanceirosDemonstracao.h"
#include "quadros/demonstracoes/ui/RegistroQuadrosDemonstracoes.h"
#include "quadros/receitas_despesas/ui/RegistroQuadrosReceitasDespesas.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kelpa;

namespace {

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The first cell of a quadro's grids that takes a typed amount.
QModelIndex celulaEditavel(QWidget *quadro, QAbstractItemModel **modelo)
{
    for (QTableView *grade : quadro->findChildren<QTableView *>()) {
        QAbstractItemModel *m = grade->model();
        if (!m || !grade->isVisible())
            continue;
        for (int linha = 0; linha < m->rowCount(); ++linha)
            for (int coluna = 0; coluna < m->columnCount(); ++coluna) {
                const QModelIndex i = m->index(linha, coluna);
                if (m->flags(i) & Qt::ItemIsEditable) {
                    *modelo = m;
                    return i;
                }
            }
    }
    return {};
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FormatoBR::aplicarAoProcesso();
    int repeticoes = 7;
    const QStringList args = QCoreApplication::arguments();
    const int i = static_cast<int>(args.indexOf(QStringLiteral("--repeticoes")));
    if (i >= 0 && i + 1 < args.size())
        repeticoes = std::max(1, args.at(i + 1).toInt());

    QTemporaryDir home;
    const QString servidor = qEnvironmentVariable("KELPA_TESTE_PG");
    const QString nomeServidor = QStringLiteral("kelpa_bench_quadros_%1").arg(QCoreApplication::applicationPid());
    const auto administrar = [&](const QString &comando) {
        auto admin = ConexaoBanco::abrirParametros(servidor);
        executarSql(admin->db(), comando);
    };
    if (!servidor.isEmpty())
        administrar(QStringLiteral("CREATE DATABASE %1").arg(nomeServidor));
    const QString arquivo = servidor.isEmpty() ? home.filePath(CaminhosPrograma::nomeBanco())
                                               : DriverPostgres(servidor, {}).uriPara(nomeServidor);
    CriacaoBanco::criar(arquivo);
    {
        auto conexao = ConexaoBanco::abrir(arquivo);
        BaseDemonstracao::criar(conexao->db());
        CadastroDemonstracao::criar(conexao->db(), BaseDemonstracao::codigoOperadora());
        DadosFinanceirosDemonstracao::criar(conexao->db(), BaseDemonstracao::codigoOperadora());
    }
    const QString ini = home.filePath(QStringLiteral("Kelpa.ini"));
    Configuracao::garantirArquivo(ini, home.path() + u'/');
    if (!servidor.isEmpty())
        Configuracao::gravar(ini, QStringLiteral("BaseDados"), arquivo);
    EstadoTrabalho estado;
    estado.configuracao().LeConfiguracao(ini);
    DtConexao dados(estado);
    dados.Conecta();
    estado.setCodOper(BaseDemonstracao::codigoOperadora());
    ContextoQuadro contexto{estado, dados, [](QWidget *, const QString &) {}};
    registrarQuadrosCadastro();
    registrarQuadrosDemonstracoes();
    registrarQuadrosReceitasDespesas();

    // Every quadro of the table, in its order, and the general information.
    struct Aberto {
        int numero;
        QString tipoConta;
        QByteArray nome;
    };
    QList<Aberto> quadros;
    for (const LinhaQuadro &l : TabelaQuadros::linhas())
        if (l.ehQuadro() || l.tag == TagQuadro::InformacoesGerais)
            quadros.append({l.tag, l.tipoConta, (l.ehQuadro() ? QStringLiteral("Quadro ") + l.numero : l.titulo).toUtf8()});
    std::printf("%-20s %12s %16s\n", "quadro", "abrir (ms)", "digitar (ms)");
    double piorAbrir = 0;
    double piorDigitar = 0;
    QString maisLento;
    QString digitacaoMaisLenta;
    for (const auto &q : quadros) {
        std::vector<double> abrir;
        std::vector<double> digitar;
        for (int r = 0; r < repeticoes; ++r) {
            QElapsedTimer relogio;
            relogio.start();
            TfrmExibeQuadro host(contexto, q.numero, q.tipoConta);
            host.show();
            QCoreApplication::processEvents();
            abrir.push_back(double(relogio.nsecsElapsed()) / 1e6);
            if (!host.quadro())
                break;
            QAbstractItemModel *modelo = nullptr;
            const QModelIndex celula = celulaEditavel(host.quadro(), &modelo);
            if (celula.isValid()) {
                relogio.restart();
                modelo->setData(celula, QStringLiteral("1.234,56"), Qt::EditRole);
                host.repaint();
                QCoreApplication::processEvents();
                digitar.push_back(double(relogio.nsecsElapsed()) / 1e6);
            }
            host.hide();
        }
        const double a = mediana(abrir);
        const double d = mediana(digitar);
        std::printf("%-20s %12.1f %16s\n", q.nome.constData(), a, digitar.empty() ? "-" : QByteArray::number(d, 'f', 2).constData());
        if (a > piorAbrir) {
            piorAbrir = a;
            maisLento = QString::fromUtf8(q.nome);
        }
        if (d > piorDigitar) {
            piorDigitar = d;
            digitacaoMaisLenta = QString::fromUtf8(q.nome);
        }
    }
    std::printf("\nmais lento para abrir: %s (%.1f ms; meta < 150 ms)\n", maisLento.toUtf8().constData(), piorAbrir);
    std::printf("digitação mais lenta: %s (%.2f ms; meta < 16 ms)\n", digitacaoMaisLenta.toUtf8().constData(), piorDigitar);
    if (!servidor.isEmpty()) {
        dados.desconectar();
        administrar(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nomeServidor));
    }
    return piorAbrir < 150.0 && piorDigitar < 16.0 ? 0 : 1;
}
