/*
 * Runs the "import" command, which loads a trial balance file (ECD or CSV) into one operator's
 * quarter. ImportacaoBalancete either previews the changes or applies them, and both give a
 * PreviaImportacao. That result lists the chart lines affected, the accounts with no chart line
 * and the checks. The result goes to stdout as tab-separated rows or as one JSON answer, while
 * summaries go to stderr. The exit is Constatacao whenever the result has pending items, and
 * Sucesso otherwise.
 */
#include "Comandos.h"
#include "SaidaJson.h"

#include "app/CadastroOperadoras.h"
#include "app/TabelaQuadros.h"
#include "app/banco/ConexaoBanco.h"
#include "app/banco/ErroBanco.h"
#include "importacao/ErroImportacao.h"
#include "importacao/ImportacaoBalancete.h"
#include "importacao/LeitorCsv.h"
#include "importacao/LeitorEcd.h"
#include "importacao/MapaContas.h"
#include "plataforma/CaminhosPrograma.h"
#include "plataforma/FormatoBR.h"
#include "quadros/base/Periodos.h"

#include <QFileInfo>

namespace kelpa::cli {

namespace {

using namespace kelpa;

// The statement a chart line belongs to, by its account kind: Quadro 11, 12 or 13.
QString quadroDoTipo(QChar tipo)
{
    // The account kind is looked up among the statements' table lines. An unknown kind gives an
    // empty quadro, so the text row reads just "Quadro ".
    const LinhaQuadro *demonstracao = TabelaQuadros::porTag(TagQuadro::Demonstracoes, QString(tipo));
    return demonstracao ? demonstracao->numero : QString();
}

// One line per chart line, tab-separated: quadro, reference code, description, amount
// imported, amount stored, and how many accounts of the file went into it.
QString linhaPrevia(const LinhaPrevia &l)
{
    return QStringList{QStringLiteral("LINHA"), QStringLiteral("Quadro ") + quadroDoTipo(l.tipo), l.referencia,
                       l.descricao.trimmed(), l.importado.texto(), l.armazenado.texto(), QString::number(l.contas)}
        .join(u'\t');
}

// Unlike the analysis answer, the amount is written in full ten-thousandths, not rounded to cents
// first.
ValorJson moedaJson(const Moeda &m)
{
    return ValorJson::decimal(m.dezMilesimos());
}

// The import's answer for scripts: the keys come in a fixed order ("command", "exit",
// then the run's own), the lines as the text lists them.
struct ImportacaoPedida {
    // The operator, database, quarter, file and input kind the run used. formato holds the
    // detected kind, "ecd" or "csv", and never "json".
    QString operadora;
    QString banco;
    QDate trimestre;
    QString arquivo;
    QString formato;
    bool aplicar = false;
};

ValorJson respostaImportacao(const ImportacaoPedida &pedido, const PreviaImportacao &previa)
{
    const bool aplicar = pedido.aplicar;
    // Pending items make the exit Constatacao, even when the run was applied.
    ValorJson resposta = respostaJson("import", previa.semPendencias() ? Sucesso : Constatacao);
    resposta.inserir(QStringLiteral("operator"), pedido.operadora);
    resposta.inserir(QStringLiteral("database"), pedido.banco);
    resposta.inserir(QStringLiteral("quarter"), ValorJson::data(pedido.trimestre));
    resposta.inserir(QStringLiteral("file"), QFileInfo(pedido.arquivo).absoluteFilePath());
    resposta.inserir(QStringLiteral("input"), pedido.formato);
    resposta.inserir(QStringLiteral("applied"), aplicar);
    ValorJson linhas = ValorJson::lista();
    // An applied run lists only the lines it changed; a preview lists every line.
    for (const LinhaPrevia &l : aplicar ? previa.alteradas() : previa.linhas) {
        ValorJson linha = ValorJson::objeto();
        linha.inserir(QStringLiteral("quadro"), quadroDoTipo(l.tipo));
        linha.inserir(QStringLiteral("reference"), l.referencia);
        linha.inserir(QStringLiteral("description"), l.descricao.trimmed());
        linha.inserir(QStringLiteral("imported"), moedaJson(l.importado));
        linha.inserir(QStringLiteral("stored"), moedaJson(l.armazenado));
        linha.inserir(QStringLiteral("accounts"), l.contas);
        linhas.acrescentar(linha);
    }
    resposta.inserir(QStringLiteral("lines"), linhas);
    ValorJson semLinha = ValorJson::lista();
    for (const ContaSemLinha &c : previa.semLinha) {
        ValorJson conta = ValorJson::objeto();
        conta.inserir(QStringLiteral("account"), c.codigo);
        conta.inserir(QStringLiteral("description"), c.descricao);
        conta.inserir(QStringLiteral("balance"), moedaJson(c.saldo)); // debits positive
        conta.inserir(QStringLiteral("file_line"), c.linha);
        semLinha.acrescentar(conta);
    }
    resposta.inserir(QStringLiteral("without_line"), semLinha);
    ValorJson verificacoes = ValorJson::lista();
    for (const VerificacaoImportacao &v : previa.verificacoes) {
        ValorJson verificacao = ValorJson::objeto();
        verificacao.inserir(QStringLiteral("name"), v.nome);
        verificacao.inserir(QStringLiteral("ok"), v.ok());
        verificacao.inserir(QStringLiteral("amount"), moedaJson(v.valor));
        verificacao.inserir(QStringLiteral("compared"), moedaJson(v.comparado));
        verificacoes.acrescentar(verificacao);
    }
    resposta.inserir(QStringLiteral("checks"), verificacoes);
    return resposta;
}

} // namespace

int comandoImport(ContextoCli &ctx, const QStringList &args)
{
    const Opcoes opcoes(args,
                        {QStringLiteral("--dir"), QStringLiteral("--operator"), QStringLiteral("--quarter"),
                         QStringLiteral("--file"), QStringLiteral("--format")},
                        {QStringLiteral("--apply")});
    // Writes the message to stderr and gives UsoInvalido, so each refusal is a single return.
    auto uso = [&](const QString &mensagem) {
        ctx.err << "kelpa-cli import: " << mensagem << Qt::endl;
        return UsoInvalido;
    };
    if (!opcoes.ok() || !opcoes.posicionais().isEmpty())
        return uso(opcoes.ok() ? QStringLiteral("argumento inesperado") : opcoes.erro());
    // If any of the three is missing, the same message naming all three is shown.
    for (const char *obrigatoria : {"--operator", "--quarter", "--file"})
        if (!opcoes.tem(QString::fromLatin1(obrigatoria)))
            return uso(QStringLiteral("informe --operator CODIGO --quarter dd/mm/aaaa --file ARQUIVO"));

    const auto lido = operadoraDoComando(ctx, opcoes, "import", false);
    if (!lido)
        return UsoInvalido;
    const QString codigo = *lido;
    const auto data = FormatoBR::lerData(opcoes.valor(QStringLiteral("--quarter")));
    if (!data)
        return uso(QStringLiteral("data inválida em --quarter (use dd/mm/aaaa): ") + opcoes.valor(QStringLiteral("--quarter")));
    // Any date inside the quarter is accepted and moved to the quarter's first day. analyze, by
    // contrast, requires the first day itself.
    const QDate trimestre = Periodos::InicioDoTrimestre(*data);
    const QString arquivo = opcoes.valor(QStringLiteral("--file"));
    if (!QFileInfo(arquivo).isFile())
        return uso(QStringLiteral("arquivo não encontrado: ") + arquivo);
    QString formato = opcoes.valor(QStringLiteral("--format")).toLower();
    // "json" asks for the answer as JSON; the file's kind is then told by its look, as
    // when --format is left out.
    const bool json = formato == QLatin1String("json");
    // With no --format or with "json", the kind comes from the file: ECD if it looks like one,
    // else CSV.
    if (formato.isEmpty() || json)
        formato = LeitorEcd::pareceEcd(arquivo) ? QStringLiteral("ecd") : QStringLiteral("csv");
    // Any other value, for example "xml", is refused.
    if (formato != QLatin1String("ecd") && formato != QLatin1String("csv"))
        return uso(QStringLiteral("--format deve ser ecd, csv ou json: ") + formato);

    const QString diretorio = diretorioDoComando(ctx, opcoes);
    if (!ctx.temBase(diretorio))
        return uso(QStringLiteral("não há base de dados em ") + diretorio);

    // Everything that touches the database runs inside this block, so any Erro raised here is
    // rebuilt with the note added below.
    try {
        auto conexao = ConexaoBanco::abrir(ctx.baseDe(diretorio));
        const QSqlDatabase db = conexao->db();
        // The place is reported as the directory for a file database and as the database name for
        // a server.
        if (!CadastroOperadoras(db).cadastrada(codigo))
            return uso(QStringLiteral("a operadora %1 não está cadastrada em %2")
                           .arg(codigo, conexao->ehArquivo() ? diretorio : nomeDaBase(*conexao)));

        ImportacaoBalancete importacao(db, codigo, trimestre);
        if (formato == QLatin1String("ecd")) {
            importacao.definirBalancete(LeitorEcd::ler(arquivo, trimestre));
        } else {
            // The choices the operator made in the program's dialog, else the file's own look.
            OpcoesCsv csv;
            // Options stored for this operator take priority over detection.
            if (const auto guardadas = MapaContas::carregarOpcoesCsv(db, codigo)) {
                csv = *guardadas;
            } else {
                csv.utf8 = LeitorCsv::detectarUtf8(arquivo);
                csv.separador = LeitorCsv::detectarSeparador(arquivo, csv.utf8);
                // The decimal mark is chosen to differ from the separator: a ',' separator gives
                // '.', and any other separator gives ','.
                csv.decimal = csv.separador == u',' ? u'.' : u',';
            }
            importacao.definirBalancete(LeitorCsv::ler(arquivo, csv, trimestre));
        }

        const bool aplicar = opcoes.tem(QStringLiteral("--apply"));
        // apply writes the changes and preview does not; both return the same kind of result, so
        // the output code below serves both.
        const PreviaImportacao previa = aplicar ? importacao.aplicar() : importacao.previa();
        if (json) {
            const ImportacaoPedida pedido{codigo, ctx.baseDe(diretorio),
                                          trimestre, arquivo, formato, aplicar};
            escreverJson(ctx, respostaImportacao(pedido, previa));
        } else {
            // Only data rows go to stdout, and the summaries below go to stderr, so scripts can
            // read stdout as rows.
            for (const LinhaPrevia &l : aplicar ? previa.alteradas() : previa.linhas)
                ctx.out << linhaPrevia(l) << Qt::endl;
            for (const ContaSemLinha &c : previa.semLinha)
                ctx.out << QStringList{QStringLiteral("SEM_LINHA"), c.codigo, c.descricao, TextoSaldo(c.saldo),
                                       QString::number(c.linha)}
                               .join(u'\t')
                        << Qt::endl;
            for (const VerificacaoImportacao &v : previa.verificacoes)
                ctx.out << QStringList{QStringLiteral("VERIFICACAO"), v.ok() ? QStringLiteral("OK") : QStringLiteral("DIFERENTE"),
                                       v.nome, v.valor.texto(), v.comparado.texto()}
                               .join(u'\t')
                        << Qt::endl;
        }

        const QString quando = Periodos::TextoTrimestre(trimestre);
        if (aplicar)
            ctx.err << "Importado no " << quando << ": " << previa.alteradas().size() << " linhas alteradas." << Qt::endl;
        if (!previa.semLinha.isEmpty())
            ctx.err << previa.semLinha.size() << (previa.semLinha.size() == 1 ? " conta sem linha no plano." : " contas sem linha no plano.")
                    << Qt::endl;
        // "Nada foi gravado." is added only for a preview, because an applied run has already
        // written its changes.
        if (!previa.semPendencias()) {
            if (!aplicar)
                ctx.err << "Nada foi gravado." << Qt::endl;
            return Constatacao;
        }
        if (!aplicar)
            ctx.err << "Prévia do " << quando << ": nada foi gravado (use --apply para gravar)." << Qt::endl;
        return Sucesso;
    } catch (const Erro &e) {
        // Whatever stopped it, the user reads that nothing was written.
        e.lancarComo(e.mensagem(), (e.detalhe().isEmpty() ? QString() : e.detalhe() + u'\n') + QStringLiteral("Nada foi gravado."));
    }
}

} // namespace kelpa::cli
