/*
 * Runs two commands. "init" creates a database, empty or with demonstration content, either on a
 * server or in a directory. "info" reports a database's recorded version and its registered
 * operators. init warns first when the export definitions file is missing, then reports whether
 * the database was created, already existed or could not be made. info refuses a database that is
 * not a KELPA one or that needs an upgrade, and only then reads its version and operators, as text
 * lines or as one JSON answer.
 */
#include "Comandos.h"
#include "SaidaJson.h"

#include "app/BaseDemonstracao.h"
#include "app/CadastroOperadoras.h"
#include "app/Configuracao.h"
#include "app/DtConexao.h"
#include "app/EstadoTrabalho.h"
#include "app/Utilitarios.h"
#include "app/banco/ConexaoBanco.h"
#include "app/banco/CriacaoBanco.h"
#include "app/banco/ErroBanco.h"
#include "app/banco/VerificacaoBancoSqlite.h"
#include "app/inicio/NovaBase.h"
#include "esquema/Migracao.h"
#include "exportacao/TExportaArquivo.h"
#include "plataforma/CaminhosPrograma.h"
#include "plataforma/FormatoBR.h"

#include <QFileInfo>

namespace kelpa::cli {

int comandoInit(ContextoCli &ctx, const QStringList &args)
{
    // init accepts only the flags --demo and --if-missing. Any positional argument is refused.
    const Opcoes opcoes(args, {}, {QStringLiteral("--demo"), QStringLiteral("--if-missing")});
    if (!opcoes.ok() || !opcoes.posicionais().isEmpty()) {
        ctx.err << "kelpa-cli init: " << (opcoes.ok() ? QStringLiteral("argumento inesperado") : opcoes.erro()) << Qt::endl;
        return UsoInvalido;
    }
    // Without the definitions the database is made, but no submission can be: said now,
    // not at filing time.
    if (!QFileInfo::exists(CaminhosPrograma::localizarDoPrograma(ctx.home, TExportaArquivo::nomePadraoExptDefs())))
        ctx.err << "kelpa-cli init: aviso: " << TExportaArquivo::nomePadraoExptDefs() << " não está em " << ctx.home
                << "; sem ele export, submission e transmit não funcionam." << Qt::endl;
    const bool seFaltar = opcoes.tem(QStringLiteral("--if-missing"));
    const bool demo = opcoes.tem(QStringLiteral("--demo"));
    const auto conteudo = demo ? NovaBase::Conteudo::Demonstracao : NovaBase::Conteudo::Vazia;
    // The server path returns before the situation switch below, so --if-missing is never
    // consulted there.
    if (ctx.noServidor()) {
        // An empty database on the server gets everything; any other is refused (exit 3).
        NovaBase::criarNoServidor(ctx.baseDados, conteudo);
        ctx.out << "Base de dados criada: " << ConexaoBanco::abrirParametros(ctx.baseDados)->descricao() << Qt::endl;
        return Sucesso;
    }
    // An existing database is refused with UsoInvalido unless --if-missing is given, and in both
    // cases it is not touched. A directory that cannot be created is also UsoInvalido.
    switch (NovaBase::criar(ctx.diretorio, conteudo)) {
    case NovaBase::Situacao::JaExistia:
        if (seFaltar) {
            // Idempotent for scripts: the database there is left exactly as it is.
            ctx.out << "Base de dados já existente: " << nomeDaBase(ctx.arquivoBanco()) << Qt::endl;
            return Sucesso;
        }
        ctx.err << "kelpa-cli init: já existe uma base de dados em " << nomeDaBase(ctx.arquivoBanco())
                << "; nada foi alterado." << Qt::endl;
        return UsoInvalido;
    case NovaBase::Situacao::DiretorioInacessivel:
        ctx.err << "kelpa-cli init: não foi possível criar o diretório " << ctx.diretorio << Qt::endl;
        return UsoInvalido;
    case NovaBase::Situacao::Criada:
        break;
    }
    const QString arquivo = ctx.diretorio + CaminhosPrograma::nomeBanco();
    // Only the demonstration database is registered in the INI file, which selects its operator. A
    // failed write is FalhaInterna, even though the database itself has already been created.
    if (demo) {
        if (!NovaBase::registrarNoIni(ctx.arquivoIni(), ctx.diretorio, conteudo, false)) {
            ctx.err << "kelpa-cli init: não foi possível gravar " << ctx.arquivoIni() << Qt::endl;
            return FalhaInterna;
        }
        ctx.out << "Operadora de demonstração " << BaseDemonstracao::codigoOperadora() << " selecionada em "
                << ctx.arquivoIni() << Qt::endl;
    }
    ctx.out << "Base de dados criada: " << arquivo << Qt::endl;
    return Sucesso;
}

// Takes no options or arguments. It refuses a directory without a database, a database that fails
// baseKelpa, and one that needs an upgrade, in that order.
int comandoInfo(ContextoCli &ctx, const QStringList &args)
{
    const Opcoes opcoes(args, {}, {});
    if (!opcoes.ok() || !opcoes.posicionais().isEmpty()) {
        ctx.err << "kelpa-cli info: " << (opcoes.ok() ? QStringLiteral("argumento inesperado") : opcoes.erro()) << Qt::endl;
        return UsoInvalido;
    }
    if (!ctx.temBase(ctx.diretorio)) {
        ctx.err << "kelpa-cli info: não há base de dados em " << ctx.diretorio << Qt::endl;
        return UsoInvalido;
    }
    auto conexao = ConexaoBanco::abrir(ctx.arquivoBanco());
    const QSqlDatabase db = conexao->db();
    if (!baseKelpa(ctx, db, ctx.arquivoBanco(), "info"))
        return UsoInvalido;
    // Checked before the version and operators are read. An outdated database is reported as
    // FalhaInterna and not as bad input.
    if (VerificacaoBancoSqlite::precisaAtualizacao(db)) {
        ctx.err << "kelpa-cli info: a base de dados " << nomeDaBase(ctx.arquivoBanco())
                << " é de uma versão anterior e precisa ser atualizada: execute kelpa-cli upgrade" << Qt::endl;
        return FalhaInterna;
    }
    // When no version is recorded, the JSON keys get default values and the text output leaves out
    // the version line.
    const std::optional<VersaoRegistrada> versao = Migracao::versaoRegistrada(db);
    ValorJson resposta = respostaJson("info", Sucesso);
    ValorJson lista = ValorJson::lista();
    resposta.inserir(QStringLiteral("database"), nomeDaBase(ctx.arquivoBanco()));
    resposta.inserir(QStringLiteral("version"), versao ? ValorJson(versao->versao) : ValorJson());
    resposta.inserir(QStringLiteral("version_date"), versao ? ValorJson::data(versao->data) : ValorJson());
    // Text is written as each part is read, while the JSON answer is collected and written once at
    // the end.
    if (!ctx.json()) {
        ctx.out << "Base: " << nomeDaBase(ctx.arquivoBanco()) << Qt::endl;
        if (versao)
            ctx.out << "Versão: " << versao->versao << " de " << FormatoBR::data(versao->data) << Qt::endl;
    }

    const QList<CadastroOperadoras::OperadoraRegistrada> operadoras = CadastroOperadoras(db).operadorasRegistradas();
    // The count is used only to print "(nenhuma)" when the text list is empty.
    const int quantas = static_cast<int>(operadoras.size());
    if (!ctx.json())
        ctx.out << "Operadoras cadastradas:" << Qt::endl;
    for (const CadastroOperadoras::OperadoraRegistrada &o : operadoras) {
        const QString &codigo = o.codigo;
        if (ctx.json()) {
            ValorJson item = ValorJson::objeto();
            item.inserir(QStringLiteral("code"), codigo);
            item.inserir(QStringLiteral("document"), o.documento);
            item.inserir(QStringLiteral("name"), o.nome);
            // JSON gives the kind as a boolean; the text output marks only operators that are not
            // plan operators, as "(seguradora)".
            item.inserir(QStringLiteral("plan_operator"), EhOperadoraDePlanos(codigo));
            lista.acrescentar(item);
            continue;
        }
        ctx.out << "  " << codigo << "  " << FormataDocumento(o.documento) << "  " << o.nome
                << (EhOperadoraDePlanos(codigo) ? "" : "  (seguradora)") << Qt::endl;
    }
    if (ctx.json()) {
        resposta.inserir(QStringLiteral("operators"), lista);
        escreverJson(ctx, resposta);
    } else if (quantas == 0) {
        ctx.out << "  (nenhuma)" << Qt::endl;
    }
    return Sucesso;
}

} // namespace kelpa::cli
