/*
 * Implements the validate command, which runs the data validation for one operator and reports its
 * findings. After the operator is resolved and the database opened, --no-write wraps the whole run
 * in a transaction that is never committed. A plan operator under the chart-of-accounts block gets
 * only that block recorded as one finding. Otherwise ValidacaoDados runs and each finding is
 * written as a tab-separated line or as a JSON object; counts and the sending verdict go to
 * stderr. The exit code is Sucesso only when the run completed, no chart block applies and sending
 * is open; FalhaInterna when the run did not complete; Constatacao in every other case.
 */
#include "Comandos.h"
#include "SaidaJson.h"

#include "app/Utilitarios.h"
#include "app/banco/ConexaoBanco.h"
#include "app/banco/ErroBanco.h"
#include "app/banco/Transacao.h"
#include "plataforma/CaminhosPrograma.h"
#include "validacao/AvisoPlanoContas.h"
#include "validacao/ValidacaoDados.h"


namespace kelpa::cli {

namespace {

// One line a finding, tab-separated, so that scripts can cut its fields: kind,
// period, quadro, message and the two amounts compared ("-" where there is none).
QString linha(const kelpa::Constatacao &c)
{
    // Line ends in the message become spaces, and simplified then collapses runs of white space,
    // so "a\r\nb" becomes "a b" and a finding never spans two lines.
    QString mensagem = c.mensagem;
    mensagem.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    const QString periodo = c.periodo.isValid() ? c.textoPeriodo() : QStringLiteral("-");
    const QString quadro = c.quadro.isEmpty() ? QStringLiteral("-") : QStringLiteral("Quadro ") + c.quadro;
    // Amounts are shown only when both are present; a finding with just one of them shows "-".
    const QString valores = c.valorQuadro && c.valorComparado
                                ? c.valorQuadro->texto() + QStringLiteral(" / ") + c.valorComparado->texto()
                                : QStringLiteral("-");
    return QStringList{c.erro() ? QStringLiteral("ERRO") : QStringLiteral("AVISO"), periodo, quadro,
                       mensagem.simplified(), valores}
        .join(u'\t');
}

} // namespace

namespace {

// A finding as a script reads it: the rule's stable code ("V7"; "PLANO-CONTAS" for
// the chart-of-accounts block, "EXECUCAO" for a run that did not complete).
ValorJson constatacaoJson(const kelpa::Constatacao &c, const QString &regra)
{
    ValorJson item = ValorJson::objeto();
    // The rule is taken from the explicit argument first, then from the finding's own rule, and
    // "EXECUCAO" is used when both are empty.
    item.inserir(QStringLiteral("rule"), regra.isEmpty() ? (c.regra.isEmpty() ? QStringLiteral("EXECUCAO") : c.regra) : regra);
    item.inserir(QStringLiteral("kind"), c.erro() ? "error" : "notice");
    item.inserir(QStringLiteral("period"), ValorJson::data(c.periodo));
    // The quadro goes through quadroSimples and is null when the finding has none. The amounts
    // below are null when absent.
    item.inserir(QStringLiteral("quadro"), c.quadro.isEmpty() ? ValorJson() : ValorJson(quadroSimples(c.quadro)));
    QString mensagem = c.mensagem;
    item.inserir(QStringLiteral("message"), mensagem.replace(u'\r', u' ').replace(u'\n', u' ').simplified());
    item.inserir(QStringLiteral("amount"), c.valorQuadro ? ValorJson::decimal(c.valorQuadro->dezMilesimos()) : ValorJson());
    item.inserir(QStringLiteral("compared"),
                 c.valorComparado ? ValorJson::decimal(c.valorComparado->dezMilesimos()) : ValorJson());
    return item;
}

} // namespace

int comandoValidate(ContextoCli &ctx, const QStringList &args)
{
    const Opcoes opcoes(args, {QStringLiteral("--dir"), QStringLiteral("--operator")}, {QStringLiteral("--no-write")});
    if (!semArgumentosExtras(ctx, opcoes, "validate"))
        return UsoInvalido;
    const auto lido = operadoraDoComando(ctx, opcoes, "validate");
    if (!lido)
        return UsoInvalido;
    const QString codigo = *lido;
    const auto base = abrirBaseDoComando(ctx, opcoes, "validate");
    if (!base || !operadoraCadastrada(ctx, *base, codigo, "validate"))
        return UsoInvalido;
    // The connection is kept so that nomeDaBase can name the database in the JSON answer.
    const auto &conexao = base->conexao;
    const QSqlDatabase db = base->db();

    // --no-write: the whole run happens inside a transaction that is never confirmed,
    // so the findings of the last recorded validation stay as they were.
    const bool semGravar = opcoes.tem(QStringLiteral("--no-write"));
    std::optional<Transacao> descartada;
    if (semGravar)
        descartada.emplace(db);

    ValorJson resposta = respostaJson("validate", Sucesso);
    resposta.inserir(QStringLiteral("operator"), codigo);
    resposta.inserir(QStringLiteral("database"), nomeDaBase(*conexao));
    resposta.inserir(QStringLiteral("recorded"), !semGravar);
    ValorJson achados = ValorJson::lista();
    // In text mode only the code is returned. In JSON mode the answer gets the counts and
    // findings, and "completed" is false only for FalhaInterna.
    const auto responder = [&](int saida, bool liberado, qint64 erros, qint64 avisos) {
        if (!ctx.json())
            return saida;
        resposta.inserir(QStringLiteral("exit"), saida);
        resposta.inserir(QStringLiteral("completed"), saida != FalhaInterna);
        resposta.inserir(QStringLiteral("sending_open"), liberado);
        resposta.inserir(QStringLiteral("errors"), erros);
        resposta.inserir(QStringLiteral("notices"), avisos);
        resposta.inserir(QStringLiteral("findings"), achados);
        escreverJson(ctx, resposta);
        return saida;
    };

    // As the main window: while the 2007 chart-of-accounts check fails, a plan operator
    // gets the notice (and its blocking finding) instead of a validation, and nobody sends.
    const bool planos = EhOperadoraDePlanos(codigo);
    // The chart-of-accounts block is evaluated for every operator. Plan operators stop here, while
    // the others are validated first and then blocked at the later check.
    const bool bloqueioPlanoContas = AvisoPlanoContas::bloqueia(db, codigo);
    if (bloqueioPlanoContas && planos) {
        AvisoPlanoContas::registrarBloqueio(db, codigo);
        // A finding built only from a message stands for the block. The counts passed to responder
        // are fixed at one error and no notices.
        kelpa::Constatacao bloqueio;
        bloqueio.mensagem = QStringLiteral("Plano de Contas 2006 Erro");
        if (ctx.json())
            achados.acrescentar(constatacaoJson(bloqueio, QStringLiteral("PLANO-CONTAS")));
        else
            ctx.out << linha(bloqueio) << Qt::endl;
        ctx.err << paraTerminal(AvisoPlanoContas::texto()) << Qt::endl;
        ctx.err << "Envio bloqueado." << Qt::endl;
        return responder(Constatacao, false, 1, 0);
    }

    ValidacaoDados validacao(db, codigo, planos);
    const ResultadoValidacao resultado = validacao.executar();
    for (const kelpa::Constatacao &c : resultado.constatacoes) {
        if (ctx.json())
            achados.acrescentar(constatacaoJson(c, QString()));
        else
            ctx.out << linha(c) << Qt::endl;
    }
    // Counted after all findings are printed, so a run that did not complete still reports what it
    // found.
    const qint64 erros = resultado.erros().size();
    const qint64 avisos = resultado.avisos().size();

    // Findings gathered before the failure have already been printed; the stderr message carries
    // the run's error text.
    if (!resultado.concluida) {
        ctx.err << "kelpa-cli validate: " << resultado.erro << Qt::endl << "Envio bloqueado." << Qt::endl;
        return responder(FalhaInterna, false, erros, avisos);
    }
    ctx.err << "Validação da operadora " << codigo << ": " << erros << (erros == 1 ? " erro, " : " erros, ") << avisos
            << (avisos == 1 ? " aviso." : " avisos.") << Qt::endl;
    if (semGravar)
        ctx.err << "Nada foi gravado (--no-write): as constatações da última validação gravada continuam na base." << Qt::endl;
    // This branch is reached only by operators that are not plan operators, since plan operators
    // under the block returned earlier.
    if (bloqueioPlanoContas) {
        ctx.err << paraTerminal(AvisoPlanoContas::texto()) << Qt::endl << "Envio bloqueado." << Qt::endl;
        return responder(Constatacao, false, erros, avisos);
    }
    ctx.err << (resultado.envioLiberado ? "Envio liberado." : "Envio bloqueado.") << Qt::endl;
    return responder(resultado.envioLiberado ? Sucesso : Constatacao, resultado.envioLiberado, erros, avisos);
}

} // namespace kelpa::cli
