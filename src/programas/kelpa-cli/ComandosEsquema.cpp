/*
 * Runs the "upgrade" command. It opens the directory's database, runs the same schema update and
 * migration as the program, and reports the version before and after and whether the database came
 * from before 3.1.0.
 */
#include "Comandos.h"

#include "app/banco/ConexaoBanco.h"
#include "esquema/AtualizacaoBase.h"
#include "esquema/Migracao.h"
#include "plataforma/CaminhosPrograma.h"
#include "plataforma/FormatoBR.h"

namespace kelpa::cli {

int comandoUpgrade(ContextoCli &ctx, const QStringList &args)
{
    const Opcoes opcoes(args, {QStringLiteral("--dir")}, {});
    if (!semArgumentosExtras(ctx, opcoes, "upgrade"))
        return UsoInvalido;
    const QString diretorio = diretorioDoComando(ctx, opcoes);
    if (!ctx.temBase(diretorio)) {
        ctx.err << "kelpa-cli upgrade: não há base de dados em " << diretorio << Qt::endl;
        return UsoInvalido;
    }
    const QString arquivo = ctx.baseDe(diretorio);
    auto conexao = ConexaoBanco::abrir(arquivo);
    const QSqlDatabase db = conexao->db();

    // The same work the program does after connecting: schema upgrade, then migration.
    const QString antes = Migracao(db).LeVersao();
    const AtualizacaoBase::Resultado resultado = AtualizacaoBase::executar(db);

    const std::optional<VersaoRegistrada> depois = Migracao::versaoRegistrada(db);
    ctx.out << "Base: " << arquivo << Qt::endl;
    ctx.out << "Versão antes: " << (antes.isEmpty() ? QStringLiteral("(sem versão)") : antes) << Qt::endl;
    if (depois)
        ctx.out << "Versão depois: " << depois->versao << " de " << FormatoBR::data(depois->data) << Qt::endl;
    ctx.out << "Base de versão anterior a 3.1.0: " << (resultado.baseAtualizada ? "sim" : "não") << Qt::endl;
    return Sucesso;
}

} // namespace kelpa::cli
