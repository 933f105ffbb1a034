/*
 * Implements the print command, which turns one report form into a PDF file. The options are
 * checked first, the operator code is resolved, the form is looked up in RegistroRelatorios by the
 * --quadro key, and an optional dd/mm/aaaa date is read. The database is then opened without
 * upgrade and the output directory and operator are checked, so nothing is loaded until every
 * input has passed. An ImpressaoComposta is built by the form, loaded from the database and
 * written through Renderizador. The outcome goes to ctx.out as one sentence or as a JSON response.
 * The exit code is UsoInvalido for bad input, Constatacao when there is nothing to print,
 * FalhaInterna when the PDF cannot be written, and Sucesso otherwise.
 */
#include "Comandos.h"
#include "SaidaJson.h"

#include "app/TabelaQuadros.h"
#include "app/banco/ConexaoBanco.h"
#include "plataforma/CaminhosPrograma.h"
#include "plataforma/FormatoBR.h"
#include "relatorios/RegistroRelatorios.h"
#include "relatorios/Renderizador.h"

#include <QFileInfo>

namespace kelpa::cli {

namespace {

// Lists the keys of every registered form in lower case, joined by ", ", for the message shown
// when a quadro has no report; a key "8A" appears as "8a".
QString quadrosDisponiveis()
{
    QStringList chaves;
    for (const FormaImpressao &f : RegistroRelatorios::formas())
        chaves << f.chave.toLower();
    return chaves.join(QStringLiteral(", "));
}

} // namespace

int comandoPrint(ContextoCli &ctx, const QStringList &args)
{
    const Opcoes opcoes(args,
                        {QStringLiteral("--dir"), QStringLiteral("--operator"), QStringLiteral("--quadro"),
                         QStringLiteral("--period"), QStringLiteral("--pdf")},
                        {});
    if (!semArgumentosExtras(ctx, opcoes, "print"))
        return UsoInvalido;
    // The operator may come from --operator or from the context's default operator, but --quadro
    // and --pdf have no default, so either missing is a usage error before any lookup or database
    // access.
    if ((!opcoes.tem(QStringLiteral("--operator")) && ctx.operadoraPadrao.isEmpty()) || !opcoes.tem(QStringLiteral("--quadro"))
        || !opcoes.tem(QStringLiteral("--pdf"))) {
        ctx.err << "kelpa-cli print: informe --operator CODIGO, --quadro N e --pdf ARQUIVO.pdf" << Qt::endl;
        return UsoInvalido;
    }

    const auto lido = operadoraDoComando(ctx, opcoes, "print");
    if (!lido)
        return UsoInvalido;
    const QString codigo = *lido;

    const QString quadro = opcoes.valor(QStringLiteral("--quadro"));
    const FormaImpressao *forma = RegistroRelatorios::localizar(quadro);
    if (!forma) {
        ctx.err << "kelpa-cli print: o quadro " << quadro << " ainda não tem relatório. Quadros com relatório: "
                << quadrosDisponiveis() << Qt::endl;
        return UsoInvalido;
    }

    // Stays a default-constructed QDate when --period is absent, and is passed as such to carregar
    // and to the JSON "date" field.
    QDate data;
    if (opcoes.tem(QStringLiteral("--period"))) {
        const auto lida = FormatoBR::lerData(opcoes.valor(QStringLiteral("--period")));
        if (!lida) {
            ctx.err << "kelpa-cli print: data inválida em --period (use dd/mm/aaaa): "
                    << opcoes.valor(QStringLiteral("--period")) << Qt::endl;
            return UsoInvalido;
        }
        data = *lida;
    }

    // Printing reads only: the database is opened as it is, without the upgrade
    // and the clean-up that a connection of the program runs (they would empty the
    // validation findings this command may be asked to print).
    const auto base = abrirBaseDoComando(ctx, opcoes, "print", false);
    if (!base)
        return UsoInvalido;
    const QString saida = opcoes.valor(QStringLiteral("--pdf"));
    // Only the parent directory has to exist, because gravarPdf creates the file. An empty --pdf
    // value is refused here as well.
    if (saida.isEmpty() || !QFileInfo(QFileInfo(saida).absolutePath()).isDir()) {
        ctx.err << "kelpa-cli print: o diretório de " << saida << " não existe" << Qt::endl;
        return UsoInvalido;
    }

    if (!operadoraCadastrada(ctx, *base, codigo, "print"))
        return UsoInvalido;

    // The form first assembles the composite print, then the composite reads its data for this
    // operator and date from the open database.
    ImpressaoComposta impressao;
    forma->montar(impressao);
    impressao.carregar(base->db(), codigo, data);
    // A non-empty no-data message is only a notice on stderr. Whether the command stops is decided
    // later by temDados.
    const QString aviso = RegistroRelatorios::mensagemSemDados(*forma, impressao);
    if (!aviso.isEmpty())
        ctx.err << paraTerminal(aviso).trimmed() << Qt::endl;
    ValorJson resposta = respostaJson("print", Sucesso);
    resposta.inserir(QStringLiteral("operator"), codigo);
    // The report's key: a quadro's as its title prints it ("8A"), or a word as "validacao".
    const LinhaQuadro *impresso = TabelaQuadros::porChaveRelatorio(forma->chave);
    // The key is kept as written only when the table row for it is a quadro; any other form, or a
    // key with no row, is reported in lower case.
    resposta.inserir(QStringLiteral("quadro"), impresso && impresso->ehQuadro() ? forma->chave : forma->chave.toLower());
    resposta.inserir(QStringLiteral("date"), ValorJson::data(data));
    // Nothing is written in this case. The JSON answer overrides the exit field with Constatacao,
    // sets "file" to null and "pages" to 0.
    if (!impressao.temDados()) {
        ctx.err << "kelpa-cli print: nada a imprimir; nenhum arquivo foi gravado." << Qt::endl;
        if (ctx.json()) {
            resposta.inserir(QStringLiteral("exit"), int(Constatacao));
            resposta.inserir(QStringLiteral("file"), ValorJson());
            resposta.inserir(QStringLiteral("pages"), 0);
            escreverJson(ctx, resposta);
        }
        return Constatacao;
    }

    const DocumentoRelatorio documento = impressao.documento(forma->descricao);
    QString erro;
    // On failure gravarPdf fills erro, which is printed, and no JSON answer is written for this
    // outcome.
    if (!Renderizador::gravarPdf(documento, saida, &erro)) {
        ctx.err << "kelpa-cli print: " << erro << Qt::endl;
        return FalhaInterna;
    }
    if (ctx.json()) {
        resposta.inserir(QStringLiteral("file"), QFileInfo(saida).absoluteFilePath());
        resposta.inserir(QStringLiteral("pages"), int(documento.totalPaginas()));
        escreverJson(ctx, resposta);
        return Sucesso;
    }
    // The page count chooses the singular or plural word, so 1 gives "página)" and 3 gives
    // "páginas)".
    ctx.out << "Relatório gravado: " << saida << " (" << documento.totalPaginas()
            << (documento.totalPaginas() == 1 ? " página)" : " páginas)") << Qt::endl;
    return Sucesso;
}

} // namespace kelpa::cli
