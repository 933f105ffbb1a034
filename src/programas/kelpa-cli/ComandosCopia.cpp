#include "Comandos.h"
#include "SaidaJson.h"

#include "app/CopiaBaseDados.h"
#include "app/CopiaSeguranca.h"
#include "app/banco/ConexaoBanco.h"
#include "app/banco/DriverBanco.h"
#include "app/banco/VerificacaoBancoSqlite.h"
#include "plataforma/Erro.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace kelpa::cli {

namespace {

// The store as the answers name it: a file by its absolute path, a server by its
// address (never a password).
// The command's options, with `obrigatoria` required; false (and the reason said) when they are not right.
bool opcoesValidas(ContextoCli &ctx, const Opcoes &opcoes, const char *comando, const QString &obrigatoria, const char *uso)
{
    QString erro;
    if (!opcoes.ok())
        erro = opcoes.erro();
    else if (!opcoes.posicionais().isEmpty())
        erro = QStringLiteral("argumento inesperado");
    else if (!opcoes.tem(obrigatoria))
        erro = QStringLiteral("falta %1 %2").arg(obrigatoria, QLatin1String(uso));
    if (!erro.isEmpty())
        ctx.err << "kelpa-cli " << comando << ": " << erro << Qt::endl;
    return erro.isEmpty();
}

} // namespace

int comandoBackup(ContextoCli &ctx, const QStringList &args)
{
    const Opcoes opcoes(args, {QStringLiteral("--dir"), QStringLiteral("--target")}, {});
    if (!opcoesValidas(ctx, opcoes, "backup", QStringLiteral("--target"), "DIR"))
        return UsoInvalido;
    const auto base = abrirBaseDoComando(ctx, opcoes, "backup");
    if (!base)
        return UsoInvalido;
    const QString destino = opcoes.valor(QStringLiteral("--target"));
    if (!QFileInfo(destino).isDir()) {
        ctx.err << "kelpa-cli backup: o diretório de destino não existe: " << destino << Qt::endl;
        return UsoInvalido;
    }
    const QString origem = nomeDaBase(*base->conexao);
    QString gerado;
    try {
        gerado = QFileInfo(CopiaSeguranca::gerar(base->db(), destino, QDateTime::currentDateTime(), origem)).absoluteFilePath();
    } catch (const Erro &e) {
        // The codes scripts rely on: a target directory that is not there is bad input
        // (2); whatever else kept the copy from being written, 3.
        ctx.err << "kelpa-cli backup: " << paraTerminal(e.textoCompleto()) << Qt::endl;
        return e.tipo() == Erro::Tipo::Entrada && !QFileInfo(destino).isDir() ? UsoInvalido : FalhaInterna;
    }
    if (ctx.json()) {
        ValorJson resposta = respostaJson("backup", Sucesso);
        resposta.inserir(QStringLiteral("database"), origem);
        resposta.inserir(QStringLiteral("file"), gerado);
        escreverJson(ctx, resposta);
        return Sucesso;
    }
    ctx.out << "Backup concluído!" << Qt::endl << "Arquivo gerado: " << gerado << Qt::endl;
    return Sucesso;
}

int comandoRestore(ContextoCli &ctx, const QStringList &args)
{
    const Opcoes opcoes(args, {QStringLiteral("--dir"), QStringLiteral("--file")}, {QStringLiteral("--force")});
    if (!opcoesValidas(ctx, opcoes, "restore", QStringLiteral("--file"), "ARQUIVO.BKP"))
        return UsoInvalido;
    const QString diretorio = diretorioDoComando(ctx, opcoes);
    const QString alvo = ctx.baseDe(diretorio);
    const bool servidor = DriverBanco::ehServidor(alvo);
    // Recovery on a new machine: the database directory need not hold a database yet,
    // nor exist.
    if (!servidor && (diretorio.isEmpty() || !QDir().mkpath(QFileInfo(alvo).absolutePath()))) {
        ctx.err << "kelpa-cli restore: não foi possível criar o diretório da base de dados " << diretorio << Qt::endl;
        return UsoInvalido;
    }
    const QString backup = opcoes.valor(QStringLiteral("--file"));
    // A backup made from another database does not replace this one unasked: two
    // databases backed up into one folder are easily mistaken for each other. A
    // server holding no KELPA data yet has nothing to mistake.
    std::unique_ptr<ConexaoBanco> conexao;
    QString destino = QFileInfo(alvo).absoluteFilePath();
    bool existe = QFileInfo::exists(alvo);
    if (servidor) {
        conexao = ConexaoBanco::abrir(alvo);
        destino = nomeDaBase(*conexao);
        existe = VerificacaoBancoSqlite::pareceBaseKelpa(conexao->db());
    }
    const QString origem = CopiaSeguranca::origem(backup);
    const QString origemNormalizada = DriverBanco::ehServidor(origem) ? origem : QFileInfo(origem).absoluteFilePath();
    if (!origem.isEmpty() && existe && origemNormalizada != destino && !opcoes.tem(QStringLiteral("--force"))) {
        ctx.err << "kelpa-cli restore: o backup " << backup << " é da base de dados " << origem
                << ", não da que seria substituída (" << destino
                << "). Nada foi alterado; use --force para substituí-la assim mesmo." << Qt::endl;
        return UsoInvalido;
    }
    QString anterior;
    qint64 linhas = 0;
    try {
        if (servidor)
            linhas = CopiaSeguranca::restaurarNaBase(backup, conexao->db());
        else
            anterior = CopiaSeguranca::restaurar(backup, alvo);
    } catch (const Erro &e) {
        // The codes scripts rely on: a backup refused is bad input (2); whatever else
        // stopped the replacing (a file, the disk, the database or a server that could
        // not take it), 3.
        const bool invalido = CopiaSeguranca::backupRecusado(e);
        ctx.err << "kelpa-cli restore: " << paraTerminal(invalido ? e.mensagem() : e.textoCompleto()) << Qt::endl;
        return invalido ? UsoInvalido : FalhaInterna;
    }
    ctx.out << "Restauração concluída!" << Qt::endl << "Base: " << (servidor ? destino : alvo) << Qt::endl;
    if (servidor)
        ctx.out << "Linhas restauradas: " << linhas << Qt::endl;
    if (!anterior.isEmpty())
        ctx.out << "Base anterior guardada em: " << anterior << Qt::endl;
    return Sucesso;
}

int comandoCopy(ContextoCli &ctx, const QStringList &args)
{
    const Opcoes opcoes(args, {QStringLiteral("--dir"), QStringLiteral("--to")}, {QStringLiteral("--replace")});
    if (!opcoesValidas(ctx, opcoes, "copy", QStringLiteral("--to"), "URI|DIR"))
        return UsoInvalido;
    const auto origem = abrirBaseDoComando(ctx, opcoes, "copy");
    if (!origem)
        return UsoInvalido;
    const CopiaBaseDados::Resultado r = CopiaBaseDados::copiar(origem->db(), origem->nome, opcoes.valor(QStringLiteral("--to")),
                                                               opcoes.tem(QStringLiteral("--replace")));
    if (ctx.json()) {
        ValorJson resposta = respostaJson("copy", Sucesso);
        resposta.inserir(QStringLiteral("database"), nomeDaBase(*origem->conexao));
        resposta.inserir(QStringLiteral("target"), r.destino);
        resposta.inserir(QStringLiteral("tables"), r.tabelas);
        resposta.inserir(QStringLiteral("rows"), r.linhas);
        escreverJson(ctx, resposta);
        return Sucesso;
    }
    ctx.out << "Cópia concluída: " << r.tabelas << " tabelas, " << r.linhas << " linhas conferidas." << Qt::endl
            << "Destino: " << r.destino << Qt::endl;
    return Sucesso;
}

} // namespace kelpa::cli
