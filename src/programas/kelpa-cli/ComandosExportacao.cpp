/*
 * Runs two commands. "export" writes one operator's data to an output file through
 * TExportaArquivo, after checking the options, the output directory and that the operator is
 * registered. "defs" enciphers or deciphers a definitions file, given a mode, an input and an
 * output.
 */
#include "Comandos.h"

#include "app/banco/ConexaoBanco.h"
#include "app/banco/ErroBanco.h"
#include "exportacao/CabecalhoArquivo.h"
#include "exportacao/DefinicoesExportacao.h"
#include "exportacao/TExportaArquivo.h"
#include "plataforma/CaminhosPrograma.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace kelpa::cli {

int comandoExport(ContextoCli &ctx, const QStringList &args)
{
    const Opcoes opcoes(args, {QStringLiteral("--dir"), QStringLiteral("--operator"), QStringLiteral("--out")}, {});
    if (!semArgumentosExtras(ctx, opcoes, "export"))
        return UsoInvalido;
    // --operator may be left out when a default operator is set, but --out is always required.
    if ((!opcoes.tem(QStringLiteral("--operator")) && ctx.operadoraPadrao.isEmpty()) || !opcoes.tem(QStringLiteral("--out"))) {
        ctx.err << "kelpa-cli export: informe --operator CODIGO e --out ARQUIVO.dip" << Qt::endl;
        return UsoInvalido;
    }
    const auto lido = operadoraDoComando(ctx, opcoes, "export");
    if (!lido)
        return UsoInvalido;
    const QString codigo = *lido;
    const auto base = abrirBaseDoComando(ctx, opcoes, "export");
    if (!base)
        return UsoInvalido;
    const QString saida = opcoes.valor(QStringLiteral("--out"));
    // Only the output's directory must exist; the file itself is written by the exporter. For
    // example, "--out x/y.dip" needs directory x.
    if (saida.isEmpty() || !QFileInfo(QFileInfo(saida).absolutePath()).isDir()) {
        ctx.err << "kelpa-cli export: o diretório de " << saida << " não existe" << Qt::endl;
        return UsoInvalido;
    }

    // An empty header is taken to mean the operator is not registered in this database.
    const auto cabecalho = CabecalhoArquivo::texto(base->db(), codigo);
    if (!cabecalho) {
        ctx.err << "kelpa-cli export: a operadora " << codigo << " não está cadastrada em " << base->local() << Qt::endl;
        return UsoInvalido;
    }

    // The definitions path, connection, header and file name are all set before Exportar runs.
    TExportaArquivo exportador;
    exportador.setExptdefsPath(ctx.home);
    exportador.setConnection(base->db());
    exportador.setHeaderArquivo(*cabecalho);
    exportador.setNomeArquivo(saida);
    exportador.Exportar({codigo});
    ctx.out << "Arquivo gerado: " << saida << " (total " << exportador.totalRegistros() << ")" << Qt::endl;
    return Sucesso;
}

int comandoDefs(ContextoCli &ctx, const QStringList &args)
{
    const Opcoes opcoes(args, {}, {});
    const QStringList pos = opcoes.posicionais();
    // Exactly three positional arguments are required: the mode, which must be encipher or
    // decipher, the input and the output.
    if (!opcoes.ok() || pos.size() != 3
        || (pos.at(0) != QLatin1String("encipher") && pos.at(0) != QLatin1String("decipher"))) {
        ctx.err << "kelpa-cli defs: uso: defs encipher|decipher ENTRADA SAIDA" << Qt::endl;
        return UsoInvalido;
    }
    // Only the input is checked; the output path is left to the cipher routines.
    if (!QFileInfo(pos.at(1)).isFile()) {
        ctx.err << "kelpa-cli defs: arquivo não encontrado: " << pos.at(1) << Qt::endl;
        return UsoInvalido;
    }
    if (pos.at(0) == QLatin1String("encipher"))
        DefinicoesExportacao::cifrar(pos.at(1), pos.at(2));
    else
        DefinicoesExportacao::decifrar(pos.at(1), pos.at(2));
    return Sucesso;
}

} // namespace kelpa::cli
