#include "Comandos.h"
#include "SaidaJson.h"

#include "app/Configuracao.h"
#include "app/CopiaBaseDados.h"
#include "app/CopiaSeguranca.h"
#include "app/banco/ConexaoBanco.h"
#include "app/banco/ErroBanco.h"
#include "plataforma/CaminhosPrograma.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace kelpa::cli {

namespace {

// The database directory of --dir or of the context; empty (and the reason said)
// when it holds no database.
QString baseDoComando(ContextoCli &ctx, const Opcoes &opcoes, const char *comando)
{
    const QString diretorio = opcoes.tem(QStringLiteral("--dir"))
                                  ? Configuracao::NormalizaDiretorio(opcoes.valor(QStringLiteral("--dir")))
                                  : ctx.diretorio;
    if (diretorio.isEmpty() || !CaminhosPrograma::existe(diretorio, CaminhosPrograma::nomeBanco())) {
        ctx.err << "kelpa-cli " << comando << ": não há base de dados em " << diretorio << Qt::endl;
        return {};
    }
    return CaminhosPrograma::localizar(diretorio, CaminhosPrograma::nomeBanco());
}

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
    const QString arquivo = baseDoComando(ctx, opcoes, "backup");
    if (arquivo.isEmpty())
        return UsoInvalido;
    const QString destino = opcoes.valor(QStringLiteral("--target"));
    if (!QFileInfo(destino).isDir()) {
        ctx.err << "kelpa-cli backup: o diretório de destino não existe: " << destino << Qt::endl;
        return UsoInvalido;
    }
    auto conexao = ConexaoBanco::abrir(arquivo);
    if (!baseKelpa(ctx, conexao->db(), arquivo, "backup"))
        return UsoInvalido;
    const QString origem = QFileInfo(arquivo).absoluteFilePath();
    const QString gerado =
        QFileInfo(CopiaSeguranca::gerar(conexao->db(), destino, QDateTime::currentDateTime(), origem)).absoluteFilePath();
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
    // A server database named by --db (or BaseDados) has its data replaced where it is:
    // restoring into a file somewhere else instead would report success while the
    // database the user named stayed as it was.
    if (ctx.noServidor() && !opcoes.tem(QStringLiteral("--dir"))) {
        const QString backup = opcoes.valor(QStringLiteral("--file"));
        auto conexao = ConexaoBanco::abrirParametros(ctx.baseDados);
        try {
            CopiaSeguranca::restaurarNaBase(backup, conexao->db());
        } catch (const ErroBanco &e) {
            if (e.mensagem() != CopiaSeguranca::mensagemBackupInvalido())
                throw;
            ctx.err << "kelpa-cli restore: " << e.mensagem() << Qt::endl;
            return UsoInvalido;
        }
        ctx.out << "Restauração concluída!" << Qt::endl << "Base: " << conexao->descricao() << Qt::endl;
        return Sucesso;
    }
    // Recovery on a new machine: the database directory need not hold a database yet,
    // nor exist.
    const QString diretorio = opcoes.tem(QStringLiteral("--dir"))
                                  ? Configuracao::NormalizaDiretorio(opcoes.valor(QStringLiteral("--dir")))
                                  : ctx.diretorio;
    if (diretorio.isEmpty() || !QDir().mkpath(diretorio)) {
        ctx.err << "kelpa-cli restore: não foi possível criar o diretório da base de dados " << diretorio << Qt::endl;
        return UsoInvalido;
    }
    const QString arquivo = CaminhosPrograma::localizar(diretorio, CaminhosPrograma::nomeBanco());
    const QString backup = opcoes.valor(QStringLiteral("--file"));
    // A backup made from another database does not replace this one unasked: two
    // databases backed up into one folder are easily mistaken for each other.
    const QString origem = CopiaSeguranca::origem(backup);
    const QString destino = QFileInfo(arquivo).absoluteFilePath();
    if (!origem.isEmpty() && QFileInfo::exists(arquivo) && QFileInfo(origem).absoluteFilePath() != destino
        && !opcoes.tem(QStringLiteral("--force"))) {
        ctx.err << "kelpa-cli restore: o backup " << backup << " é da base de dados " << origem
                << ", não da que seria substituída (" << destino
                << "). Nada foi alterado; use --force para substituí-la assim mesmo." << Qt::endl;
        return UsoInvalido;
    }
    QString anterior;
    try {
        anterior = CopiaSeguranca::restaurar(backup, arquivo);
    } catch (const ErroBanco &e) {
        if (e.mensagem() != CopiaSeguranca::mensagemBackupInvalido())
            throw;
        ctx.err << "kelpa-cli restore: " << e.mensagem() << Qt::endl;
        return UsoInvalido;
    }
    ctx.out << "Restauração concluída!" << Qt::endl << "Base: " << arquivo << Qt::endl;
    if (!anterior.isEmpty())
        ctx.out << "Base anterior guardada em: " << anterior << Qt::endl;
    return Sucesso;
}

int comandoCopy(ContextoCli &ctx, const QStringList &args)
{
    const Opcoes opcoes(args, {QStringLiteral("--dir"), QStringLiteral("--to")}, {QStringLiteral("--replace")});
    if (!opcoesValidas(ctx, opcoes, "copy", QStringLiteral("--to"), "URI|DIR"))
        return UsoInvalido;
    const QString arquivo = baseDoComando(ctx, opcoes, "copy");
    if (arquivo.isEmpty())
        return UsoInvalido;
    auto origem = ConexaoBanco::abrir(arquivo);
    if (!baseKelpa(ctx, origem->db(), arquivo, "copy"))
        return UsoInvalido;
    const CopiaBaseDados::Resultado r = CopiaBaseDados::copiar(origem->db(), arquivo, opcoes.valor(QStringLiteral("--to")),
                                                               opcoes.tem(QStringLiteral("--replace")));
    if (ctx.json()) {
        ValorJson resposta = respostaJson("copy", Sucesso);
        resposta.inserir(QStringLiteral("database"), QFileInfo(arquivo).absoluteFilePath());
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
