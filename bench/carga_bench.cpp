// Several stations on one database at once, as an office works: station processes
// that load a quadro of an operator, add a known amount to what they loaded and save
// it through the program's own logic classes, while another station validates,
// exports and backs up. Afterwards the database must hold every accepted save and
// nothing of a refused one (each stored counter equals its start plus the accepted
// increments), no identifying columns twice, every statement total equal to the sum
// of its accounts, every export whole with its totals matching the database, and
// `kelpa-cli check` passing. Prints saves per second and the p50/p99 save latency.
//
//   build/bench/kelpa_carga [--servidor URI | --arquivo] [--estacoes N] [--segundos S]
//                           [--operadoras K] [--limite-gravacoes N] [--semente N]
//
// --servidor: a throwaway database is made on that PostgreSQL server (loopback or a
// Unix socket) and dropped afterwards; default: a database file in a temporary folder
// on the local disk. Defaults: 8 stations and 20 operators on a server, 4 and 20 on a
// file; 60 s. Goals on a server: at least 100 saves/s, p99 under 250 ms.
// Exit 0 when every check held, 1 with the failures listed otherwise, 2 on bad use.

#include "OperadoraSintetica.h"

#include "app/CopiaSeguranca.h"
#include "app/banco/ConexaoBanco.h"
#include "app/banco/Consulta.h"
#include "app/banco/CriacaoBanco.h"
#include "app/banco/ErroBanco.h"
#include "exportacao/CabecalhoArquivo.h"
#include "exportacao/TExportaArquivo.h"
#include "quadros/cadastro/Ativos.h"
#include "quadros/cadastro/CadastroPessoas.h"
#include "quadros/demonstracoes/ContraprestacoesLiquidas.h"
#include "quadros/demonstracoes/DemonstracaoContabil.h"
#include "validacao/ValidacaoDados.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <cstdio>
#include <map>

using namespace kelpa;

namespace kelpa::bench {
namespace {

// The quarter every station edits and every counter is read from. preencher with kTrimestres = 2
// writes 2007-07-01 and this date, so it is the last one.
const QDate kTrimestre(2007, 10, 1);
// Two quarters, both dated 2007, so both use the 2007 chart.
constexpr int kTrimestres = 2;
// lerContadores and gravarPessoa look up person ids 1 to kPessoas.
constexpr int kPessoas = 3;
constexpr int kAtivos = 3;
// A station's busy timeout (5 s), less a margin for the clock: in microseconds.
constexpr qint64 kEsperaMinima = 4900000;
// gravarDemonstracao picks a type with bounded(3), so this array must keep three entries.
const QChar kTiposDemonstracao[] = {u'A', u'P', u'R'};

// A single stream shared by all report lines, so they reach stdout in the order written.
QTextStream &saida()
{
    static QTextStream s(stdout);
    return s;
}

// Operator i gets the code 400001 + i: i = 0 gives "400001", and i = 19 gives "400020". Stations
// and coordinator derive codes the same way, so their keys match.
QString codigoOperadora(int i)
{
    return QString::number(400001 + i);
}

// ---------------------------------------------------------------------------------
// The counters: every value a station may change, by a key that names its cell, read
// through the same classes the stations save with.

using Contadores = std::map<QString, qint64>;

// For example, "conta|400001|A|<reference>". Stations log these keys and the coordinator sums
// accepted increments by them, so lerContadores must build the same keys.
QString chaveConta(const QString &op, QChar tipo, const QString &referencia)
{
    return QStringLiteral("conta|%1|%2|%3").arg(op, QString(tipo), referencia);
}
QString chaveUf(const QString &op, const QString &uf, int coluna)
{
    // The column goes in as its number, for example "uf|400003|SP|2".
    return QStringLiteral("uf|%1|%2|%3").arg(op, uf).arg(coluna);
}
QString chavePessoa(const QString &op, int id)
{
    return QStringLiteral("pessoa|%1|%2").arg(op).arg(id);
}
QString chaveAtivo(const QString &op, const QString &sequencia)
{
    return QStringLiteral("ativo|%1|%2").arg(op, sequencia);
}

// The accounts a station types into: entered, not a deduction (whose sign the
// statement forces).
bool contaDigitavel(const ContaDemonstracao &c)
{
    // Both the stations' choice of account and the counters read use this test, so each account a
    // station can change has a counter.
    return c.editavel() && !c.deducao();
}

// Each computed account holds the sum of its children (deduction accounts compared
// without sign); returns the accounts that do not.
QStringList totaisDivergentes(const DemonstracaoContabil &d)
{
    // First pass: each account's value is added to its parent (compoe), and the set records which
    // references have children.
    QHash<QString, Moeda> somas;
    QSet<QString> comFilhos;
    for (const ContaDemonstracao &c : d.contas()) {
        somas[c.compoe] += c.valor;
        comFilhos.insert(c.compoe);
    }
    QStringList divergentes;
    for (const ContaDemonstracao &c : d.contas()) {
        // Entered accounts and accounts no other account composes into are not totals, so they are
        // not compared.
        if (c.editavel() || !comFilhos.contains(c.referencia))
            continue;
        // Absolute values, so a deduction total stored with a sign still matches a positive sum.
        if (c.valor.absoluto() != somas.value(c.referencia).absoluto())
            divergentes << QStringLiteral("%1 %2 (%3, soma %4)")
                               .arg(QString(d.tipo()), c.referencia, c.valor.texto(), somas.value(c.referencia).texto());
    }
    return divergentes;
}

// Reads every counter of operators 0 to operadoras-1. Money is kept in ten-thousandths, and person
// numbers and asset codes are parsed from text. Optionally it collects the totals that differ from
// their accounts' sums.
Contadores lerContadores(const QSqlDatabase &db, int operadoras, QStringList *divergentes = nullptr)
{
    Contadores c;
    for (int i = 0; i < operadoras; ++i) {
        const QString op = codigoOperadora(i);
        for (QChar tipo : kTiposDemonstracao) {
            DemonstracaoContabil d(db, op, kTrimestre, tipo);
            d.carregar();
            for (const ContaDemonstracao &conta : d.contas())
                if (contaDigitavel(conta))
                    c[chaveConta(op, tipo, conta.referencia)] = conta.valor.dezMilesimos();
            if (divergentes)
                for (const QString &t : totaisDivergentes(d))
                    *divergentes << op + u' ' + t;
        }
        for (const LinhaReceitaUF &l : ContraprestacoesLiquidas::linhasDoTrimestre(db, op, kTrimestre))
            for (int col = LinhaReceitaUF::RectPre; col <= LinhaReceitaUF::RectOutrOdon; ++col)
                c[chaveUf(op, l.uf, col)] = l.valor(static_cast<LinhaReceitaUF::Coluna>(col)).dezMilesimos();
        CadastroPessoas pessoas(db, op);
        for (int id = 1; id <= kPessoas; ++id)
            if (const auto p = pessoas.carrega(id))
                c[chavePessoa(op, id)] = p->numero.toLongLong();
        for (const Ativo &a : Ativos(db, op).Lista())
            c[chaveAtivo(op, a.sequencia)] = a.codigo.toLongLong();
    }
    return c;
}

// ---------------------------------------------------------------------------------
// The database: 20 operators alike, each with a few persons and assets, and every
// statement's totals made equal to its accounts' sums.

void prepararOperadora(const QSqlDatabase &db, const QString &op)
{
    // Two quarters of data under this operator's code, followed by the PESSOAS row for person 0,
    // whom preencher's CADASTRO and DADOSPESSOAS rows name.
    preencher(db, kTrimestres, op);
    Consulta(db, QStringLiteral("INSERT INTO PESSOAS (CD_OPER, ID_PSOA, TP_PSOA, CD_CPF_CNPJ, NM_PSOA, LG_ESTRANGEIRO, "
                                "LG_ALTR_TRAM) VALUES (:OP, 0, 'J', '96943342000114', 'Operadora de carga', 'N', 'N')"))
        .bind(QStringLiteral(":OP"), op)
        .executar();
    CadastroPessoas pessoas(db, op);
    for (int i = 1; i <= kPessoas; ++i) {
        DadosPessoa p;
        p.tipo = QStringLiteral("F");
        p.nome = QStringLiteral("Pessoa %1").arg(i);
        p.estrangeiro = true;
        // Numbers and asset codes start at "0", so each counter begins at 0 and grows only by
        // accepted increments of 1 to 9.
        p.numero = QStringLiteral("0");
        pessoas.inclui(p);
    }
    Ativos ativos(db, op);
    const auto custodias = ativos.custodias();
    // Uses the first custody, or 1 when the list is empty, and the first asset type of that
    // custody, or an empty one.
    const int custodia = custodias.isEmpty() ? 1 : custodias.first().first;
    const auto tipos = ativos.tiposDaCustodia(custodia);
    for (int i = 1; i <= kAtivos; ++i) {
        Ativo a;
        a.custodia = custodia;
        a.codigo = QStringLiteral("0");
        a.emissao = QDate(2007, 1, 1);
        a.vencimento = QDate(2010, 1, 1);
        a.bem = tipos.isEmpty() ? QString() : tipos.first().codigo;
        ativos.grava(a);
    }
    // Each statement's entered values are written back unchanged through definirValores, which
    // leaves the totals equal to their accounts' sums before the run, as the start-of-run check
    // expects.
    for (QChar tipo : kTiposDemonstracao) {
        DemonstracaoContabil d(db, op, kTrimestre, tipo);
        d.carregar();
        QHash<QString, Moeda> valores;
        for (const ContaDemonstracao &c : d.contas())
            if (c.editavel())
                valores.insert(c.referencia, c.valor);
        d.definirValores(valores);
    }
}

// ---------------------------------------------------------------------------------
// A station.

// The time `passo` takes, in microseconds.
template <typename Passo>
qint64 cronometrar(Passo &&passo)
{
    QElapsedTimer t;
    t.start();
    passo();
    // Nanoseconds to microseconds, truncated.
    return t.nsecsElapsed() / 1000;
}

// How a station's attempt ended: accepted (A), refused for a conflict (C), busy (O) or
// failed (E), with the message of a refusal, and how long it took in microseconds.
struct Desfecho {
    // A tentativa that throws nothing leaves this default: accepted, with an empty message.
    QChar resultado = u'A';
    QString mensagem;
    qint64 micros = 0;
};

// Runs one attempt and classifies it. Catch clauses are tried in order, so conflict and busy are
// matched before the general Erro. Other exception types are not caught here. micros covers the
// whole attempt, load included.
template <typename Tentativa>
Desfecho tentar(Tentativa &&tentativa)
{
    QElapsedTimer t;
    t.start();
    Desfecho d;
    try {
        tentativa();
    } catch (const ErroConflito &e) {
        d = {u'C', e.mensagem()};
    } catch (const ErroOcupado &e) {
        d = {u'O', e.mensagem()};
    } catch (const Erro &e) {
        d = {u'E', e.textoCompleto()};
    }
    d.micros = t.nsecsElapsed() / 1000;
    return d;
}

// One station per process: its own connection, a generator seeded by the coordinator, and the log
// the coordinator reads afterwards.
struct Estacao {
    QSqlDatabase db;
    QRandomGenerator aleatorio;
    int operadoras = 0;
    QTextStream *log = nullptr;
    QString exptdefs;
    QString pastaTrabalho;

    // Picks operators uniformly from 0 to operadoras-1; main rejects operadoras <= 0.
    QString operadora() { return codigoOperadora(int(aleatorio.bounded(operadoras))); }
    // bounded(999) yields 0 to 998, so the result is 100 to 99900 ten-thousandths.
    qint64 incremento() { return 100 * (1 + aleatorio.bounded(999)); } // 0,01 to 9,99

    // One load, change and save. Returns the key, the increment and the save's own time.
    struct Gravacao {
        QString chave;
        qint64 incremento = 0;
    };
    // Adds 1 to 9 to a number kept as text in `registro` and times the save of it.
    template <typename Registro, typename Salvar>
    qint64 somarAoNumero(Registro &registro, QString Registro::*numero, Salvar &&salvar, qint64 &micros)
    {
        // bounded(9) yields 0 to 8, so the step is 1 to 9.
        const qint64 inc = 1 + aleatorio.bounded(9);
        // Through the member pointer: "12" with a step of 5 becomes "17"; text that does not parse
        // counts as 0.
        registro.*numero = QString::number((registro.*numero).toLongLong() + inc);
        // Only the save is timed; the load before it is not.
        micros = cronometrar([&] { salvar(registro); });
        return inc;
    }

    Gravacao gravarDemonstracao(const QString &op, qint64 &micros)
    {
        const QChar tipo = kTiposDemonstracao[aleatorio.bounded(3)];
        DemonstracaoContabil d(db, op, kTrimestre, tipo);
        d.carregar();
        // Indices of the accounts a station may type into; one of them is picked at random.
        QList<int> linhas;
        for (int i = 0; i < d.contas().size(); ++i)
            if (contaDigitavel(d.contas().at(i)))
                linhas << i;
        const int linha = linhas.at(aleatorio.bounded(int(linhas.size())));
        const qint64 inc = incremento();
        // Adds in ten-thousandths: 10472900 (1047,29) plus 300 gives 10473200 (1047,32).
        const Moeda novo = Moeda::deDezMilesimos(d.contas().at(linha).valor.dezMilesimos() + inc);
        // A save that throws leaves this function without a return, so gravar logs no key for it.
        micros = cronometrar([&] { d.definirValor(linha, novo); });
        return {chaveConta(op, tipo, d.contas().at(linha).referencia), inc};
    }
    Gravacao gravarContraprestacoes(const QString &op, qint64 &micros)
    {
        ContraprestacoesLiquidas q(db, op, kTrimestre);
        q.carregar();
        // A random state line, and one of the first four columns by number.
        const LinhaReceitaUF l = q.linhas().at(aleatorio.bounded(int(q.linhas().size())));
        const auto coluna = static_cast<LinhaReceitaUF::Coluna>(aleatorio.bounded(4));
        const qint64 inc = incremento();
        micros = cronometrar([&] {
            // A value informar refuses becomes an Erro, so it is logged as E.
            if (!q.informar(l.uf, coluna, Moeda::deDezMilesimos(l.valor(coluna).dezMilesimos() + inc)))
                throw Erro(QStringLiteral("valor recusado"));
        });
        return {chaveUf(op, l.uf, coluna), inc};
    }
    Gravacao gravarPessoa(const QString &op, qint64 &micros)
    {
        CadastroPessoas pessoas(db, op);
        const int id = 1 + int(aleatorio.bounded(kPessoas));
        auto p = pessoas.carrega(id);
        if (!p)
            throw Erro(QStringLiteral("pessoa %1 não encontrada").arg(id));
        // The key is built before the save runs, but a throwing save still returns nothing, so g
        // stays empty.
        return {chavePessoa(op, id), somarAoNumero(*p, &DadosPessoa::numero, [&](DadosPessoa &x) { pessoas.grava(x); }, micros)};
    }
    Gravacao gravarAtivo(const QString &op, qint64 &micros)
    {
        Ativos ativos(db, op);
        const QList<Ativo> lista = ativos.Lista();
        // The asset is reloaded by its sequence rather than taken from the list, so the save
        // starts from a fresh load.
        auto a = ativos.carrega(lista.at(aleatorio.bounded(int(lista.size()))).sequencia);
        if (!a)
            throw Erro(QStringLiteral("ativo não encontrado"));
        const qint64 inc = somarAoNumero(*a, &Ativo::codigo, [&](Ativo &x) { ativos.grava(x); }, micros);
        return {chaveAtivo(op, a->sequencia), inc};
    }

    // "G <key> <increment> <A|C|O|E> <micros> <message>": accepted, conflict, busy, error.
    void gravar()
    {
        const QString op = operadora();
        // Each of the four kinds of save is equally likely.
        const int qual = int(aleatorio.bounded(4));
        Gravacao g;
        qint64 micros = 0;
        Desfecho d = tentar([&] {
            switch (qual) {
            case 0: g = gravarDemonstracao(op, micros); break;
            case 1: g = gravarContraprestacoes(op, micros); break;
            case 2: g = gravarPessoa(op, micros); break;
            default: g = gravarAtivo(op, micros); break;
            }
        });
        // Accepted: the save's own time; otherwise the key is not known and the whole
        // attempt is logged without it.
        if (d.resultado == u'A')
            d.micros = micros;
        // The key and increment are joined by a tab, so a G line has six fields, for example "G,
        // conta|…, 500, A, 1834, (empty)". An unknown key is written as "-" with increment 0.
        registrar('G', QStringLiteral("%1\t%2").arg(g.chave.isEmpty() ? QStringLiteral("-") : g.chave).arg(g.incremento), d);
    }

    // "<kind> <what> <result> <micros> <message>", the message on one line.
    void registrar(char tipo, const QString &oque, const Desfecho &d)
    {
        *log << tipo << '\t' << oque << '\t' << d.resultado << '\t' << d.micros << '\t'
             << QString(d.mensagem).replace(u'\n', u' ').replace(u'\t', u' ') << '\n';
    }

    void validar()
    {
        const QString op = operadora();
        ResultadoValidacao r;
        // The whole validation is timed, including building a fresh ValidacaoDados.
        const qint64 micros = cronometrar([&] { r = ValidacaoDados(db, op, true).executar(); });
        // Concluded maps to A, busy to O, and anything else to E with the validation's own error
        // text.
        registrar('V', op, {r.concluida ? u'A' : r.ocupada ? u'O' : u'E', r.erro, micros});
    }

    // The file is checked here, against the database as the export saw it, while the
    // export's own snapshot rules; the row counts of the tables the stations never
    // add to or remove from must match.
    void exportar()
    {
        const QString op = operadora();
        // The process id in the name keeps concurrent stations from writing the same file in the
        // shared folder.
        const QString arquivo = pastaTrabalho + QStringLiteral("/exportacao-%1.dip").arg(QCoreApplication::applicationPid());
        const Desfecho d = tentar([&] {
            const auto cabecalho = CabecalhoArquivo::texto(db, op);
            if (!cabecalho)
                throw Erro(QStringLiteral("operadora %1 sem cabeçalho").arg(op));
            TExportaArquivo exportador;
            exportador.setExptdefsPath(exptdefs);
            exportador.setConnection(db);
            exportador.setHeaderArquivo(*cabecalho);
            exportador.setNomeArquivo(arquivo);
            exportador.Exportar({op});
            // Checked inside the attempt, so a mismatch is logged as an E with the reason as its
            // message.
            const QString falha = conferirExportacao(arquivo, exportador.totalRegistros(), op);
            if (!falha.isEmpty())
                throw Erro(falha);
        });
        // Removed whatever the outcome, so files do not pile up in the shared folder.
        QFile::remove(arquivo);
        registrar('X', op, d);
    }

    // Empty when the file is whole: a header, each table's rows ("3...") followed by
    // its count ("2#TABELA|n"), the total line counting the header, rows and itself; and the rows of the
    // tables the stations never add to or remove from as many as the database holds.
    QString conferirExportacao(const QString &arquivo, qint64 totalInformado, const QString &op) const
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("exportação sem arquivo");
        // Whole file split on '\n'; a trailing '\r' is removed from each line below.
        const QList<QByteArray> linhas = f.readAll().split('\n');
        qint64 contadas = 0;
        qint64 daTabela = 0;
        qint64 totalDoArquivo = -1;
        QHash<QString, qint64> porTabela;
        for (QByteArray linha : linhas) {
            if (linha.endsWith('\r'))
                linha.chop(1);
            if (linha.isEmpty())
                continue;
            // The total counts the header, the rows and itself; not the tables' own lines.
            if (!linha.startsWith('2'))
                ++contadas;
            // The number after the 8-character prefix: "9|TOTAL|42" gives 42.
            if (linha.startsWith("9|TOTAL|")) {
                totalDoArquivo = linha.mid(8).toLongLong();
            } else if (linha.startsWith("2#")) {
                // In "2#PESSOAS|4", the name lies between position 2 and the last '|', and the
                // count follows it. The count must equal the "3" rows since the previous table
                // line, and the row counter then restarts.
                const qsizetype barra = linha.lastIndexOf('|');
                const QString tabela = QString::fromLatin1(linha.mid(2, barra - 2));
                const qint64 informadas = linha.mid(barra + 1).toLongLong();
                if (informadas != daTabela)
                    return QStringLiteral("tabela %1: %2 linhas, contagem %3").arg(tabela).arg(daTabela).arg(informadas);
                porTabela.insert(tabela, informadas);
                daTabela = 0;
            } else if (linha.startsWith('3')) {
                ++daTabela;
            }
        }
        // With no total line, totalDoArquivo stays -1 and this check fails.
        if (totalDoArquivo != contadas || totalDoArquivo != totalInformado)
            return QStringLiteral("total do arquivo %1, linhas %2, informado %3").arg(totalDoArquivo).arg(contadas).arg(totalInformado);
        // Stations only change existing rows in these tables, so their exported row counts must
        // equal the database's; -1 stands for a table missing from the file or a count that
        // returned no row.
        for (const char *tabela : {"PESSOAS", "ATIVOS", "RECEITASDESPESASUF", "PLANOCONTASVALOR"}) {
            const QString nome = QString::fromLatin1(tabela);
            Consulta q(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CD_OPER = :OP").arg(nome));
            q.bind(QStringLiteral(":OP"), op);
            const qint64 naBase = q.primeira() ? q.valor(0).toLongLong() : -1;
            if (porTabela.value(nome, -1) != naBase)
                return QStringLiteral("tabela %1: %2 linhas exportadas, %3 na base").arg(nome).arg(porTabela.value(nome, -1)).arg(naBase);
        }
        return {};
    }

    void copiar()
    {
        // Made under the working folder and removed with its contents when pasta goes out of
        // scope.
        QTemporaryDir pasta(pastaTrabalho + QStringLiteral("/copia-XXXXXX"));
        const Desfecho d = tentar([&] {
            const QString arquivo = CopiaSeguranca::gerar(db, pasta.path(), QDateTime::currentDateTime(), QString());
            // A missing file also has size 0, so it is reported as an empty backup too.
            if (QFileInfo(arquivo).size() <= 0)
                throw Erro(QStringLiteral("backup vazio"));
        });
        registrar('B', QStringLiteral("-"), d);
    }
};

// The station role. Its options all come from the coordinator's command line. It returns 2 when
// its log cannot be opened, and 0 when time or the step limit runs out.
int executarEstacao(const QMap<QString, QString> &o)
{
    auto conexao = ConexaoBanco::abrirParametros(o.value(QStringLiteral("--base")));
    QFile arquivoLog(o.value(QStringLiteral("--log")));
    if (!arquivoLog.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 2;
    QTextStream log(&arquivoLog);
    Estacao e;
    e.db = conexao->db();
    e.aleatorio.seed(o.value(QStringLiteral("--semente")).toUInt());
    e.operadoras = o.value(QStringLiteral("--operadoras")).toInt();
    e.log = &log;
    e.exptdefs = o.value(QStringLiteral("--exptdefs"));
    e.pastaTrabalho = o.value(QStringLiteral("--pasta"));
    const qint64 ate = o.value(QStringLiteral("--ate")).toLongLong();
    const qint64 limite = o.value(QStringLiteral("--limite-gravacoes")).toLongLong();
    // Only the last station takes this role; it rotates validate, export and backup.
    const bool outros = o.value(QStringLiteral("--papel")) == QLatin1String("outros");
    qint64 feitas = 0;
    int passo = 0;
    // The limit counts every step, refused or failed ones included.
    while (QDateTime::currentMSecsSinceEpoch() < ate && feitas < limite) {
        if (outros) {
            switch (passo++ % 3) {
            case 0: e.validar(); break;
            case 1: e.exportar(); break;
            default: e.copiar(); break;
            }
        } else {
            e.gravar();
        }
        ++feitas;
        // Flushed after each step, so a station killed for hanging still leaves every finished
        // step in its log.
        log.flush();
    }
    return 0;
}

// ---------------------------------------------------------------------------------
// The coordinator.

struct Opcoes {
    QString servidor;
    // 0 means the default chosen in coordenar: 8 on a server, 4 on a file.
    int estacoes = 0;
    int segundos = 60;
    int operadoras = 20;
    qint64 limiteGravacoes = 1000000;
    quint32 semente = 0;
};

QString novaBaseNoServidor(const QString &servidor, QString &nome)
{
    // The name depends only on the process id, so a leftover database of that name is dropped
    // before it is created again. The admin connection closes at the end of the block.
    nome = QStringLiteral("kelpa_carga_%1").arg(QCoreApplication::applicationPid());
    {
        auto admin = ConexaoBanco::abrirParametros(servidor);
        executarSql(admin->db(), QStringLiteral("DROP DATABASE IF EXISTS %1").arg(nome));
        executarSql(admin->db(), QStringLiteral("CREATE DATABASE %1").arg(nome));
    }
    // The server URI with any dbname item removed and its path set to "/<name>", so the result
    // points at the new database.
    QUrl url(servidor);
    QUrlQuery consulta(url);
    consulta.removeAllQueryItems(QStringLiteral("dbname"));
    url.setQuery(consulta);
    url.setPath(u'/' + nome);
    return url.toString();
}

void apagarBaseNoServidor(const QString &servidor, const QString &nome)
{
    // Errors are swallowed and the statement's result is ignored, so cleanup cannot change the
    // run's outcome.
    try {
        auto admin = ConexaoBanco::abrirParametros(servidor);
        QSqlQuery q(admin->db());
        q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome));
    } catch (const Erro &) {
    }
}

qint64 percentil(QList<qint64> valores, double p)
{
    if (valores.isEmpty())
        return 0;
    std::sort(valores.begin(), valores.end());
    return valores.at(std::min<qsizetype>(valores.size() - 1, qsizetype(p * double(valores.size()))));
}

// Identifying columns that appear twice in the tables the stations write.
QStringList duplicados(const QSqlDatabase &db)
{
    const QList<QPair<QString, QString>> chaves{
        {QStringLiteral("PLANOCONTASVALOR"), QStringLiteral("CD_OPER, DT_INIC_VIGN, CD_CONTA_REFERENCIA")},
        {QStringLiteral("RECEITASDESPESASUF"), QStringLiteral("CD_OPER, DT_INIC_VIGN, CD_UF")},
        {QStringLiteral("PESSOAS"), QStringLiteral("CD_OPER, ID_PSOA")},
        {QStringLiteral("DADOSPESSOAS"), QStringLiteral("CD_OPER, DT_INIC_VIGN, ID_PSOA")},
        {QStringLiteral("ATIVOS"), QStringLiteral("CD_OPER, CD_SEQ_ATIVO")},
        {QStringLiteral("VALIDACAO"), QStringLiteral("CD_OPER, NR_VLDC_SEQL")},
    };
    QStringList achados;
    for (const auto &[tabela, colunas] : chaves) {
        // Counts the keys that occur more than once, not the extra rows: two keys stored three
        // times each report 2.
        Consulta q(db, QStringLiteral("SELECT COUNT(*) FROM (SELECT %1 FROM %2 GROUP BY %1 HAVING COUNT(*) > 1) d")
                           .arg(colunas, tabela));
        if (q.primeira() && q.valor(0).toLongLong() > 0)
            achados << QStringLiteral("%1: %2 chaves repetidas").arg(tabela).arg(q.valor(0).toLongLong());
    }
    return achados;
}

int coordenar(const Opcoes &o)
{
    // kelpa-cli and the export definitions are looked for in ../bin next to this executable; that
    // folder is also passed to stations as --exptdefs.
    const QString bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    const QString cli = bin + QStringLiteral("/kelpa-cli");
    QTemporaryDir pasta(QDir::tempPath() + QStringLiteral("/kelpa-carga-XXXXXX"));
    QString base;
    QString nomeServidor;
    const bool servidor = !o.servidor.isEmpty();
    const int estacoes = o.estacoes > 0 ? o.estacoes : (servidor ? 8 : 4);
    QStringList falhas;

    QElapsedTimer preparo;
    preparo.start();
    // Runs inside database creation and prepares every operator there.
    const auto popular = [&](const QSqlDatabase &db) {
        for (int i = 0; i < o.operadoras; ++i)
            prepararOperadora(db, codigoOperadora(i));
    };
    if (servidor) {
        base = novaBaseNoServidor(o.servidor, nomeServidor);
        CriacaoBanco::criarNoServidor(base, popular);
    } else {
        base = pasta.filePath(QStringLiteral("Kelpa.db"));
        CriacaoBanco::criar(base, popular);
    }
    Contadores inicio;
    {
        auto conexao = ConexaoBanco::abrirParametros(base);
        QStringList divergentes;
        // Read before any station starts; totals already divergent here only produce a warning,
        // because the final check would report them anyway.
        inicio = lerContadores(conexao->db(), o.operadoras, &divergentes);
        if (!divergentes.isEmpty())
            saida() << "aviso: totais divergentes já no início (" << divergentes.size() << "); a conferência deles não vale"
                    << Qt::endl;
    }
    saida() << (servidor ? "PostgreSQL" : "SQLite") << ": " << estacoes << " estações, " << o.operadoras << " operadoras, "
            << inicio.size() << " contadores, " << o.segundos << " s (preparo " << preparo.elapsed() / 1000.0 << " s)"
            << Qt::endl;

    // Every station starts on the same clock and stops at the same moment.
    const qint64 ate = QDateTime::currentMSecsSinceEpoch() + 1000 + o.segundos * 1000LL;
    // Each station is this executable started with --estacao; only the last one takes the other
    // role, so with a single station no saves are made.
    QList<QProcess *> processos;
    for (int i = 0; i < estacoes; ++i) {
        auto *p = new QProcess;
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Seed semente·1000 + i: seed 42 gives stations 42000, 42001 and so on, so one printed
        // seed repeats every station's choices.
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--estacao"), QString::number(i), QStringLiteral("--base"), base, QStringLiteral("--log"),
                  pasta.filePath(QStringLiteral("estacao-%1.log").arg(i)), QStringLiteral("--semente"),
                  QString::number(o.semente * 1000u + quint32(i)), QStringLiteral("--operadoras"), QString::number(o.operadoras),
                  QStringLiteral("--ate"), QString::number(ate), QStringLiteral("--limite-gravacoes"),
                  QString::number(o.limiteGravacoes), QStringLiteral("--papel"),
                  i == estacoes - 1 ? QStringLiteral("outros") : QStringLiteral("gravar"), QStringLiteral("--exptdefs"), bin,
                  QStringLiteral("--pasta"), pasta.path()});
        processos << p;
    }
    for (int i = 0; i < processos.size(); ++i) {
        QProcess *p = processos.at(i);
        // Bounded: a station that hangs is killed and reported.
        const qint64 resta = std::max<qint64>(1000, ate - QDateTime::currentMSecsSinceEpoch() + 60000);
        if (!p->waitForFinished(int(resta))) {
            // Killed and given 5 s to go; its log keeps the steps it flushed.
            p->kill();
            p->waitForFinished(5000);
            falhas << QStringLiteral("a estação %1 não terminou a tempo").arg(i);
        } else if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0) {
            falhas << QStringLiteral("a estação %1 saiu com %2").arg(i).arg(p->exitCode());
        }
        delete p;
    }

    // What the stations did.
    std::map<QString, qint64> aceitos;
    QList<qint64> latencias;
    qint64 gravacoes = 0, conflitos = 0, ocupadas = 0, erros = 0;
    QMap<char, QList<qint64>> outras; // V, X, B: durations
    QMap<char, qint64> outrasOcupadas, outrasErros;
    int cedo = 0;
    // Busy is only right after waiting the whole timeout: sooner is the store giving up
    // on its own ("database is locked" at once).
    const auto ocupadaCedo = [&](const QString &oque, qint64 micros) {
        // The && skips the increment when the wait was long enough, so cedo counts only early busy
        // results and at most five get listed.
        if (micros < kEsperaMinima && cedo++ < 5)
            falhas << QStringLiteral("%1 ocupada após só %2 ms").arg(oque).arg(micros / 1000);
    };
    for (int i = 0; i < estacoes; ++i) {
        QFile f(pasta.filePath(QStringLiteral("estacao-%1.log").arg(i)));
        if (!f.open(QIODevice::ReadOnly)) {
            falhas << QStringLiteral("a estação %1 não deixou registro").arg(i);
            continue;
        }
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QStringList c = in.readLine().split(u'\t');
            // A line with fewer than five tab-separated fields is skipped.
            if (c.size() < 5)
                continue;
            const char tipo = c.at(0).toLatin1().at(0);
            // G fields are key, increment, result, micros, message. V, X and B fields are subject,
            // result, micros, message, read below.
            if (tipo == 'G' && c.size() >= 6) {
                ++gravacoes;
                const QChar r = c.at(3).at(0);
                if (r == u'A') {
                    // Accepted increments are summed per key; only accepted saves give latencies.
                    aceitos[c.at(1)] += c.at(2).toLongLong();
                    latencias << c.at(4).toLongLong();
                } else if (r == u'C') {
                    ++conflitos;
                } else if (r == u'O') {
                    ++ocupadas;
                    ocupadaCedo(QStringLiteral("gravação"), c.at(4).toLongLong());
                } else {
                    ++erros;
                    // Every error is counted, but only the first five are listed.
                    if (erros <= 5)
                        falhas << QStringLiteral("gravação com erro: %1").arg(c.at(5));
                }
            } else if (tipo == 'V' || tipo == 'X' || tipo == 'B') {
                const QChar r = c.at(2).at(0);
                outras[tipo] << c.at(3).toLongLong();
                if (r == u'O') {
                    ++outrasOcupadas[tipo];
                    ocupadaCedo(QString(QLatin1Char(tipo)), c.at(3).toLongLong());
                }
                else if (r != u'A') {
                    ++outrasErros[tipo];
                    falhas << QStringLiteral("%1 %2: %3").arg(QLatin1Char(tipo)).arg(c.at(1), c.value(4));
                }
            }
        }
    }

    // The database afterwards.
    qint64 perdidas = 0;
    {
        auto conexao = ConexaoBanco::abrirParametros(base);
        QStringList divergentes;
        const Contadores fim = lerContadores(conexao->db(), o.operadoras, &divergentes);
        QStringList exemplos;
        for (const auto &[chave, valor] : fim) {
            const auto ini = inicio.find(chave);
            // Expected value is the start value (0 if absent) plus the accepted increments. A
            // start of 0 with accepted 3 and 5 expects 8: a stored 11 holds an unaccepted save,
            // and 5 has lost one.
            const qint64 esperado = (ini == inicio.end() ? 0 : ini->second) + (aceitos.count(chave) ? aceitos.at(chave) : 0);
            if (valor != esperado) {
                ++perdidas;
                if (exemplos.size() < 5)
                    exemplos << QStringLiteral("%1: %2, esperado %3").arg(chave).arg(valor).arg(esperado);
            }
        }
        // A key that got accepted increments but cannot be read at the end is a failure of its
        // own.
        for (const auto &[chave, soma] : aceitos)
            if (!fim.count(chave))
                falhas << QStringLiteral("contador desaparecido: %1").arg(chave);
        if (perdidas > 0)
            falhas << QStringLiteral("ATUALIZAÇÕES PERDIDAS: %1 contadores diferem de início + incrementos aceitos (ex.: %2)")
                          .arg(perdidas)
                          .arg(exemplos.join(QStringLiteral("; ")));
        if (!divergentes.isEmpty())
            falhas << QStringLiteral("totais diferentes da soma das contas: %1 (ex.: %2)")
                          .arg(divergentes.size())
                          .arg(divergentes.mid(0, 3).join(QStringLiteral("; ")));
        falhas << duplicados(conexao->db());
    }
    // Runs kelpa-cli check per operator, against the URI on a server or the folder on a file, each
    // with 120 s. The loop stops at the first failure, whose output is cut to 500 characters.
    for (int i = 0; i < o.operadoras; ++i) {
        QProcess verificacao;
        verificacao.setProcessChannelMode(QProcess::MergedChannels);
        verificacao.start(cli, {servidor ? QStringLiteral("--db") : QStringLiteral("--dir"), servidor ? base : pasta.path(),
                                QStringLiteral("check"), QStringLiteral("--operator"), codigoOperadora(i)});
        if (!verificacao.waitForFinished(120000) || verificacao.exitStatus() != QProcess::NormalExit
            || verificacao.exitCode() != 0) {
            falhas << QStringLiteral("kelpa-cli check --operator %1: %2")
                          .arg(codigoOperadora(i), QString::fromUtf8(verificacao.readAll()).trimmed().left(500));
            break;
        }
    }
    // Dropped only after every check that reads it has run.
    if (servidor)
        apagarBaseNoServidor(o.servidor, nomeServidor);

    const double segundos = double(o.segundos);
    // Each accepted save adds exactly one latency, so this is the accepted count.
    const qint64 aceitas = qint64(latencias.size());
    saida() << QStringLiteral("Gravações: %1 tentadas, %2 aceitas, %3 recusadas por conflito, %4 ocupada, %5 com erro")
                   .arg(gravacoes)
                   .arg(aceitas)
                   .arg(conflitos)
                   .arg(ocupadas)
                   .arg(erros)
            << Qt::endl;
    // The rate divides by the requested seconds; the 1 s start delay and the waiting are left out.
    saida() << QStringLiteral("Gravações aceitas por segundo: %1; latência p50 %2 ms, p99 %3 ms")
                   .arg(double(aceitas) / segundos, 0, 'f', 1)
                   .arg(double(percentil(latencias, 0.50)) / 1000.0, 0, 'f', 1)
                   .arg(double(percentil(latencias, 0.99)) / 1000.0, 0, 'f', 1)
            << Qt::endl;
    for (char t : {'V', 'X', 'B'})
        saida() << QStringLiteral("%1: %2 (ocupada %3, erro %4), p50 %5 ms")
                       .arg(t == 'V' ? QStringLiteral("Validações") : t == 'X' ? QStringLiteral("Exportações") : QStringLiteral("Backups"))
                       .arg(outras.value(t).size())
                       .arg(outrasOcupadas.value(t))
                       .arg(outrasErros.value(t))
                       .arg(double(percentil(outras.value(t), 0.5)) / 1000.0, 0, 'f', 1)
                << Qt::endl;
    saida() << "Atualizações perdidas: " << perdidas << Qt::endl;
    // Printed only: a missed goal is not added to falhas, so the exit code does not change.
    if (servidor && (double(aceitas) / segundos < 100.0 || percentil(latencias, 0.99) >= 250000))
        saida() << "meta não atingida: >= 100 gravações/s e p99 < 250 ms" << Qt::endl;
    // 0 when no check failed; otherwise every failure is printed and the result is 1.
    if (falhas.isEmpty()) {
        saida() << "OK" << Qt::endl;
        return 0;
    }
    for (const QString &f : falhas)
        saida() << "FALHA: " << f << Qt::endl;
    return 1;
}

} // namespace
} // namespace kelpa::bench

// One executable in two roles: with --estacao it runs a station, otherwise it coordinates.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QMap<QString, QString> valores;
    bool arquivo = false;
    // --arquivo takes no value. Any other "--" option takes the next argument. A bare word, or an
    // option with no value after it, prints the usage and returns 2.
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--arquivo")) {
            arquivo = true;
        } else if (a.startsWith(QLatin1String("--")) && i + 1 < args.size()) {
            valores.insert(a, args.at(++i));
        } else {
            std::fprintf(stderr, "uso: kelpa_carga [--servidor URI | --arquivo] [--estacoes N] [--segundos S] "
                                 "[--operadoras K] [--limite-gravacoes N] [--semente N]\n");
            return 2;
        }
    }
    try {
        if (valores.contains(QStringLiteral("--estacao")))
            return kelpa::bench::executarEstacao(valores);
        kelpa::bench::Opcoes o;
        // --arquivo wins over --servidor.
        o.servidor = arquivo ? QString() : valores.value(QStringLiteral("--servidor"));
        o.estacoes = valores.value(QStringLiteral("--estacoes"), QStringLiteral("0")).toInt();
        o.segundos = valores.value(QStringLiteral("--segundos"), QStringLiteral("60")).toInt();
        o.operadoras = valores.value(QStringLiteral("--operadoras"), QStringLiteral("20")).toInt();
        o.limiteGravacoes = valores.value(QStringLiteral("--limite-gravacoes"), QStringLiteral("1000000")).toLongLong();
        // A random default seed from 0 to 99999, printed below so the run can be repeated.
        o.semente = valores.value(QStringLiteral("--semente"), QString::number(QRandomGenerator::global()->bounded(100000))).toUInt();
        // The station count is not checked here: 0 or a negative count falls back to the default
        // in coordenar.
        if (o.segundos <= 0 || o.operadoras <= 0 || o.segundos > 3600) {
            std::fprintf(stderr, "kelpa_carga: valores fora do intervalo\n");
            return 2;
        }
        kelpa::bench::saida() << "semente " << o.semente << Qt::endl;
        return kelpa::bench::coordenar(o);
    } catch (const kelpa::Erro &e) {
        std::fprintf(stderr, "kelpa_carga: %s\n", e.what());
        return 1;
    }
}
