/*
 * Implements the check command, which reads and never changes the data. It looks for rows of one
 * operator that repeat an identification key, through ChavesIdentificacao::duplicidades. Each
 * repeated key is printed as a JSON object or as one tab-separated line of table, columns, values
 * and row count. A summary goes to stderr in both modes. The exit code is Constatacao when at
 * least one repetition is found, and Sucesso otherwise.
 */
#include "Comandos.h"
#include "SaidaJson.h"

#include "app/banco/ConexaoBanco.h"
#include "app/banco/Consulta.h"
#include "esquema/ChavesIdentificacao.h"
#include "plataforma/FormatoBR.h"

namespace kelpa::cli {

namespace {

// A stored date as the program shows it; any other value as stored.
QString valorTexto(const QString &coluna, const QString &valor)
{
    // Only columns whose name starts with "DT_" are parsed as dates. A value that does not parse
    // as a date is shown as stored.
    if (coluna.startsWith(QLatin1String("DT_"))) {
        const QDate data = Consulta::dataDoBanco(valor);
        if (data.isValid())
            return FormatoBR::data(data);
    }
    return valor;
}

// Copies the strings into a JSON list, keeping their order.
ValorJson textos(const QStringList &lista)
{
    ValorJson json = ValorJson::lista();
    for (const QString &t : lista)
        json.acrescentar(t);
    return json;
}

} // namespace

int comandoCheck(ContextoCli &ctx, const QStringList &args)
{
    const Opcoes opcoes(args, {QStringLiteral("--dir"), QStringLiteral("--operator")}, {});
    if (!semArgumentosExtras(ctx, opcoes, "check"))
        return UsoInvalido;
    const auto codigo = operadoraDoComando(ctx, opcoes, "check");
    if (!codigo)
        return UsoInvalido;
    const auto base = abrirBaseDoComando(ctx, opcoes, "check");
    if (!base || !operadoraCadastrada(ctx, *base, *codigo, "check"))
        return UsoInvalido;
    const QSqlDatabase db = base->db();

    // Only read: the rows are the user's to clean, in the quadros that show them.
    const QList<Duplicidade> repetidas = ChavesIdentificacao::duplicidades(db, *codigo);
    // Any repetition at all makes the exit Constatacao, even though nothing is changed.
    const int saida = repetidas.isEmpty() ? Sucesso : Constatacao;
    if (ctx.json()) {
        ValorJson resposta = respostaJson("check", saida);
        resposta.inserir(QStringLiteral("operator"), *codigo);
        resposta.inserir(QStringLiteral("database"), nomeDaBase(*base->conexao));
        ValorJson lista = ValorJson::lista();
        for (const Duplicidade &d : repetidas) {
            ValorJson item = ValorJson::objeto();
            // The JSON answer keeps the stored values, without the date formatting used in text
            // mode.
            item.inserir(QStringLiteral("table"), d.tabela);
            item.inserir(QStringLiteral("columns"), textos(d.colunas));
            item.inserir(QStringLiteral("values"), textos(d.valores));
            item.inserir(QStringLiteral("rows"), d.linhas);
            lista.acrescentar(item);
        }
        resposta.inserir(QStringLiteral("duplicates"), lista);
        escreverJson(ctx, resposta);
    } else {
        for (const Duplicidade &d : repetidas) {
            QStringList valores;
            // Columns and values are paired by index, and QList::value gives an empty string for
            // any column without a value.
            for (int i = 0; i < d.colunas.size(); ++i)
                valores << valorTexto(d.colunas.at(i), d.valores.value(i));
            // One line per repeated key, with the fields joined by tabs: table, columns, values
            // and the number of rows sharing the key.
            ctx.out << QStringList{d.tabela, d.colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")),
                                   QString::number(d.linhas)}
                           .join(u'\t')
                    << Qt::endl;
        }
    }
    // The summary goes to stderr, so it does not mix with the lines or JSON on stdout.
    if (repetidas.isEmpty())
        ctx.err << "Nenhuma linha repetida nos dados da operadora " << *codigo << "." << Qt::endl;
    else
        ctx.err << "Linhas repetidas nos dados da operadora " << *codigo << ": " << repetidas.size()
                << (repetidas.size() == 1 ? " caso" : " casos")
                << ". Nada foi apagado." << Qt::endl;
    return saida;
}

} // namespace kelpa::cli
