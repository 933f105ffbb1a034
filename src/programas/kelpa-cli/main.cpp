// kelpa-cli: KELPA's jobs without a window, for automation and tests.

#include "Comandos.h"
#include "ContextoCli.h"

#include "app/Configuracao.h"
#include "app/CopiaSeguranca.h"
#include "app/Versao.h"
#include "app/banco/DriverBanco.h"
#include "app/banco/CriacaoBanco.h"
#include "app/banco/ErroBanco.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/AreaTemporaria.h"
#include "plataforma/CaminhosPrograma.h"
#include "plataforma/FormatoBR.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>
#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace kelpa;
using namespace kelpa::cli;

namespace {

const char *const opcoesGlobais =
    "  --home DIR         diretório do programa (Kelpa.ini, Expt_Kelpa.dat); padrão: KELPA_HOME ou o do executável\n"
    "  --dir DIR          diretório da base de dados Kelpa.db; padrão: DiretorioBase de Kelpa.ini\n"
    "  --db ARQUIVO|URI   a base deste comando: um arquivo, ou postgresql://usuario@servidor:porta/base;\n"
    "                     padrão: BaseDados de Kelpa.ini (vazio: o arquivo do diretório da base)\n"
    "  --format text|json saída para pessoas (padrão) ou JSON para scripts\n"
    "  -h, --help         esta ajuda; depois de um comando, a ajuda do comando\n"
    "  --version          a versão do programa\n"
    "  --home, --dir e --format valem antes ou depois do comando; --opção=valor também é aceito,\n"
    "  e o que vem depois de -- nunca é lido como opção.\n";

const char *const saidas =
    "Saída: 0 sucesso, 1 constatação (ex.: erros de validação), 2 uso ou entrada inválidos, 3 falha interna,\n"
    "4 transmit: o VTX não deixou o protocolo deste envio.\n";

void ajuda(QTextStream &s)
{
    s << "Uso: kelpa-cli [--home DIR] [--dir DIR] [--format text|json] COMANDO [opções]\n\n" << opcoesGlobais
      << "\nComandos:\n";
    for (const Comando &c : comandos())
        s << "  " << QString::fromLatin1(c.nome).leftJustified(10) << ' ' << c.uso << "\n      " << QString::fromUtf8(c.resumo)
          << '\n';
    s << '\n' << saidas;
    s.flush();
}

void ajudaComando(QTextStream &s, const Comando &c)
{
    s << "Uso: kelpa-cli [--home DIR] [--dir DIR] " << c.nome << ' ' << c.uso << "\n\n"
      << QString::fromUtf8(c.resumo) << "\n\n"
      << "Opções globais:\n" << opcoesGlobais << '\n' << saidas;
    s.flush();
}

const Comando *localizarComando(const QString &nome)
{
    for (const Comando &c : comandos())
        if (nome == QLatin1String(c.nome))
            return &c;
    return nullptr;
}

// The commands whose results a script can read as JSON.
bool temSaidaJson(const QString &comando)
{
    static const QStringList nomes = {QStringLiteral("info"),     QStringLiteral("validate"), QStringLiteral("print"),
                                      QStringLiteral("submission"), QStringLiteral("transmit"), QStringLiteral("backup"),
                                      QStringLiteral("copy"),     QStringLiteral("import"),   QStringLiteral("analyze"),
                                      QStringLiteral("check")};
    return nomes.contains(comando);
}

// What the command line says before the command's own options are read: the global
// options (wherever they stand, up to "--"), help and version.
struct Linha {
    QString home;
    QString diretorio;
    QString banco;
    QString formato;
    bool ajuda = false;
    bool versao = false;
    QStringList resto; // the command and its own arguments
    QString erro;
};

Linha lerLinha(const QStringList &args)
{
    Linha linha;
    bool soPosicionais = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (soPosicionais) {
            linha.resto << a;
            continue;
        }
        if (a == QLatin1String("--")) {
            soPosicionais = true;
            linha.resto << a;
            continue;
        }
        if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            linha.ajuda = true;
            continue;
        }
        if (a == QLatin1String("--version")) {
            linha.versao = true;
            continue;
        }
        const qsizetype igual = a.indexOf(u'=');
        const QString nome = a.startsWith(QLatin1String("--")) && igual > 0 ? a.left(igual) : a;
        QString *destino = nome == QLatin1String("--home")     ? &linha.home
                           : nome == QLatin1String("--dir")    ? &linha.diretorio
                           : nome == QLatin1String("--db")     ? &linha.banco
                           : nome == QLatin1String("--format") ? &linha.formato
                                                               : nullptr;
        if (!destino) {
            linha.resto << a;
            continue;
        }
        QString valor;
        if (igual > 0)
            valor = a.mid(igual + 1);
        else if (i + 1 < args.size() && !(args.at(i + 1).startsWith(QLatin1String("--")) && args.at(i + 1).size() > 2))
            valor = args.at(++i);
        else {
            linha.erro = QStringLiteral("opção inválida ou sem valor: %1").arg(nome);
            return linha;
        }
        if (destino != &linha.formato && !valor.trimmed().isEmpty() && !DriverBanco::ehServidor(valor))
            valor = QFileInfo(valor).absoluteFilePath(); // kept absolute: it may be written into Kelpa.ini
        *destino = valor;
    }
    return linha;
}

int executar(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const Linha linha = lerLinha(args);
    if (!linha.erro.isEmpty()) {
        err << "kelpa-cli: " << linha.erro << Qt::endl;
        return UsoInvalido;
    }
    if (linha.versao) {
        out << "kelpa-cli " << versaoPrograma() << Qt::endl;
        return Sucesso;
    }
    QStringList resto = linha.resto;
    if (!resto.isEmpty() && resto.first() == QLatin1String("help")) {
        resto.removeFirst();
        if (resto.isEmpty()) {
            ajuda(out);
            return Sucesso;
        }
        if (const Comando *c = localizarComando(resto.first())) {
            ajudaComando(out, *c);
            return Sucesso;
        }
        err << "kelpa-cli: comando desconhecido: " << resto.first() << Qt::endl;
        return UsoInvalido;
    }
    if (!resto.isEmpty() && resto.first().startsWith(u'-') && resto.first() != QLatin1String("--")) {
        err << "kelpa-cli: opção inválida ou sem valor: " << resto.first() << Qt::endl;
        return UsoInvalido;
    }
    if (resto.isEmpty() || resto.first() == QLatin1String("--")) {
        if (linha.ajuda) {
            ajuda(out);
            return Sucesso;
        }
        ajuda(err);
        return UsoInvalido;
    }
    const QString nome = resto.takeFirst();
    const Comando *comando = localizarComando(nome);
    if (!comando) {
        err << "kelpa-cli: comando desconhecido: " << nome << Qt::endl;
        ajuda(err);
        return UsoInvalido;
    }
    if (linha.ajuda) {
        ajudaComando(out, *comando);
        return Sucesso;
    }
    Formato formato = Formato::Texto;
    // import (ecd|csv) and analyze (csv|json) have a --format of their own: the value
    // read with the global options goes to them, wherever it stood.
    const bool formatoProprio = nome == QLatin1String("import") || nome == QLatin1String("analyze");
    if (formatoProprio && !linha.formato.isEmpty()) {
        const qsizetype fim = resto.indexOf(QStringLiteral("--"));
        const qsizetype onde = fim < 0 ? resto.size() : fim;
        resto.insert(onde, linha.formato);
        resto.insert(onde, QStringLiteral("--format"));
    } else if (linha.formato == QLatin1String("json"))
        formato = Formato::Json;
    else if (!linha.formato.isEmpty() && linha.formato != QLatin1String("text")) {
        err << "kelpa-cli: --format aceita text ou json: " << linha.formato << Qt::endl;
        return UsoInvalido;
    }
    if (formato == Formato::Json && !temSaidaJson(nome)) {
        err << "kelpa-cli " << nome << ": este comando não tem saída JSON" << Qt::endl;
        return UsoInvalido;
    }

    CaminhosPrograma::definirHome(linha.home);
    QString diretorio = linha.diretorio;
    ArquivoIni ini(CaminhosPrograma::arquivoIni());
    const bool iniLido = ini.carregar();
    if (diretorio.isEmpty()) {
        if (!iniLido) {
            err << "kelpa-cli: " << ini.erro() << Qt::endl;
            return UsoInvalido;
        }
        diretorio = ini.valor(Configuracao::nomeSecao(), QStringLiteral("DiretorioBase"));
        if (diretorio.isEmpty())
            diretorio = CaminhosPrograma::home();
    }
    // The store: --db for this command, else BaseDados of Kelpa.ini; empty is the file
    // in the database directory.
    QString banco = linha.banco.trimmed();
    if (banco.isEmpty() && linha.diretorio.isEmpty() && iniLido)
        banco = ini.valor(Configuracao::nomeSecao(), QStringLiteral("BaseDados")).trimmed();
    if (!banco.isEmpty() && !DriverBanco::ehServidor(banco)) {
        // A database file: its directory is the database directory of this command.
        const QFileInfo info(banco);
        diretorio = info.absolutePath();
        banco = info.absoluteFilePath();
    }
    QString operadora = qEnvironmentVariable("KELPA_OPERADORA").trimmed();
    if (operadora.isEmpty() && iniLido)
        operadora = ini.valor(Configuracao::nomeSecao(), QStringLiteral("Operadora")).trimmed();
    ContextoCli ctx{CaminhosPrograma::home(), Configuracao::NormalizaDiretorio(diretorio), out, err, formato, operadora, banco};
    // What a killed init or restore left beside the database goes at the next start.
    AreaTemporaria::varrer(ctx.diretorio, CriacaoBanco::prefixoTemporario(CaminhosPrograma::nomeBanco()));
    AreaTemporaria::varrer(ctx.diretorio, CopiaSeguranca::prefixoTemporario());

    // Commands throw what stops them; its kind gives the exit code, here and only here.
    try {
        return comando->executar(ctx, resto);
    } catch (const std::exception &e) {
        return relatarErro(ctx, nome, e);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // Our command line is read before Qt sees it: Qt would take "-style", "-platform"
    // or "-reverse" for itself, and they may well be a file name given to a command.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // Reports render off-screen; the command line never needs a display, whatever the
    // session asks of Qt.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    CaminhosPrograma::garantirDiretorioExecucao();
    // What a killed run left goes now; what this one leaves goes at its end or at a signal.
    kelpa::AreaTemporaria::iniciar();
    int argcQt = 1;
    char *argvQt[] = {argv[0], nullptr};
    QGuiApplication app(argcQt, argvQt);
    QGuiApplication::setApplicationName(QStringLiteral("kelpa-cli"));
    QGuiApplication::setApplicationVersion(versaoPrograma());
    FormatoBR::aplicarAoProcesso();

    QTextStream out(stdout);
    QTextStream err(stderr);
    const int saida = executar(args, out, err);

    // A result that did not reach its reader is no result: a full disk or a closed
    // file behind stdout makes the run a failure.
    out.flush();
    errno = 0;
    if (out.status() != QTextStream::Ok || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int erro = errno;
        err << "kelpa-cli: não foi possível escrever a saída padrão"
            << (erro ? QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(erro)) : QString()) << Qt::endl;
        return FalhaInterna;
    }
    return saida;
}
