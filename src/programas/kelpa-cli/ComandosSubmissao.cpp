/*
 * Implements two commands that send an operator's data: submission writes the submission files to
 * a directory, and transmit hands them to the VTX client. Both begin with prepararEnvio, which
 * checks the options, resolves the operator, opens the database and confirms that the operator has
 * a file header, then hands over the open connection. submission runs GeracaoSubmissao into the
 * target directory or, with --dry-run, into a temporary folder that is removed when the command
 * returns. transmit checks that the client is installed and reads the password from standard
 * input, then runs TransmissaoInternet and reports the client's result, the protocol values and an
 * optional copy of the protocol file. When validation blocks sending, both commands return
 * Constatacao and write no files.
 */
#include "Comandos.h"
#include "SaidaJson.h"

#include "app/banco/ConexaoBanco.h"
#include "app/banco/ErroBanco.h"
#include "exportacao/ArquivoSubmissao.h"
#include "exportacao/CabecalhoArquivo.h"
#include "exportacao/GeracaoSubmissao.h"
#include "plataforma/CaminhosPrograma.h"
#include "plataforma/AreaTemporaria.h"
#include "transmissao/LocalizacaoVTX.h"
#include "transmissao/TransmissaoInternet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace kelpa::cli {

namespace {

// What both sending commands check before they touch anything: the options, a
// six-digit operator registered in an existing database.
struct Envio {
    // The operator code as resolved by operadoraDoComando.
    QString codigo;
    // The database connection taken out of the opened base, so that it outlives the base object
    // returned by abrirBaseDoComando.
    std::unique_ptr<ConexaoBanco> conexao;
};

// saida is set to UsoInvalido on entry and becomes Sucesso only on the last step, so a caller that
// gets nullopt can return saida unchanged. Registration is judged by whether
// CabecalhoArquivo::texto yields a header for the code.
std::optional<Envio> prepararEnvio(ContextoCli &ctx, const char *comando, const Opcoes &opcoes, int &saida)
{
    const QString nome = QStringLiteral("kelpa-cli %1: ").arg(QLatin1String(comando));
    saida = UsoInvalido;
    if (!semArgumentosExtras(ctx, opcoes, comando))
        return std::nullopt;
    const auto lido = operadoraDoComando(ctx, opcoes, comando);
    if (!lido)
        return std::nullopt;
    const QString codigo = *lido;
    auto base = abrirBaseDoComando(ctx, opcoes, comando);
    if (!base)
        return std::nullopt;
    if (!CabecalhoArquivo::texto(base->db(), codigo)) {
        ctx.err << nome << "a operadora " << codigo << " não está cadastrada em " << base->local() << Qt::endl;
        return std::nullopt;
    }
    // The unique_ptr is moved, leaving the base's conexao empty; the base itself goes out of scope
    // on return.
    Envio envio{codigo, std::move(base->conexao)};
    saida = Sucesso;
    return envio;
}

// The same blocking message serves both commands; only the command name changes.
void avisarBloqueio(ContextoCli &ctx, const char *comando)
{
    ctx.err << "kelpa-cli " << comando
            << ": Existem erros graves de validação. Nada foi gravado; corrija os erros e valide os dados novamente."
            << Qt::endl;
}

// The first line of standard input, without its line end. On a terminal the
// password is asked for and not echoed.
std::optional<QString> lerSenha(ContextoCli &ctx)
{
    // Prompting and echo control happen only when standard input is a terminal. Piped input is
    // read as it comes, with no prompt.
    const bool terminal = ::isatty(STDIN_FILENO);
    termios anterior{};
    if (terminal) {
        ctx.err << "Senha: " << Qt::flush;
        // Echo is switched off only when the current terminal settings could be read. The prompt
        // goes to stderr, so stdout stays free for JSON.
        if (::tcgetattr(STDIN_FILENO, &anterior) == 0) {
            termios semEco = anterior;
            semEco.c_lflag &= ~tcflag_t(ECHO);
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &semEco);
        }
    }
    std::string linha;
    // getline stops at the first newline, so only the first line of standard input is used.
    const bool lida = bool(std::getline(std::cin, linha));
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &anterior);
        ctx.err << Qt::endl;
    }
    // A failed read counts as no password only when nothing was read, so a last line without a
    // newline is still accepted.
    if (!lida && linha.empty())
        return std::nullopt;
    // Drops the carriage return left by CRLF input; "abc\r" becomes "abc".
    if (!linha.empty() && linha.back() == '\r')
        linha.pop_back();
    QString senha = QString::fromLocal8Bit(linha.data(), qsizetype(linha.size()));
    // The std::string buffer is overwritten with zero bytes once its content has been copied into
    // the QString.
    std::fill(linha.begin(), linha.end(), '\0');
    return senha;
}

} // namespace

int comandoSubmission(ContextoCli &ctx, const QStringList &args)
{
    const Opcoes opcoes(args, {QStringLiteral("--dir"), QStringLiteral("--operator"), QStringLiteral("--target")},
                        {QStringLiteral("--dry-run")});
    int saida = Sucesso;
    // These checks run only when the options parsed; otherwise the parsing error is reported by
    // prepararEnvio through semArgumentosExtras.
    if (opcoes.ok() && !opcoes.tem(QStringLiteral("--target"))) {
        ctx.err << "kelpa-cli submission: informe --target DIRETORIO" << Qt::endl;
        return UsoInvalido;
    }
    const QString destino = opcoes.valor(QStringLiteral("--target"));
    // The target must be an existing directory even for --dry-run, where it is only named in the
    // output.
    if (opcoes.ok() && !QFileInfo(destino).isDir()) {
        ctx.err << "kelpa-cli submission: o diretório de destino não existe: " << destino << Qt::endl;
        return UsoInvalido;
    }
    auto envio = prepararEnvio(ctx, "submission", opcoes, saida);
    if (!envio)
        return saida;

    // --dry-run: the whole job, into a private folder of the run that goes at its end;
    // the target is only named.
    const bool simular = opcoes.tem(QStringLiteral("--dry-run"));
    // QTemporaryDir replaces XXXXXX with random characters and removes the folder when it is
    // destroyed, which happens at the end of this function. The private area is used when
    // AreaTemporaria::privada returns a path; otherwise the system temporary directory is used.
    std::optional<QTemporaryDir> rascunho;
    if (simular) {
        const QString area = AreaTemporaria::privada();
        rascunho.emplace(QDir(area.isEmpty() ? QDir::tempPath() : area).filePath(QStringLiteral("kelpa-ensaio-XXXXXX")));
        if (!rascunho->isValid()) {
            ctx.err << "kelpa-cli submission: não foi possível criar a pasta temporária do ensaio" << Qt::endl;
            return FalhaInterna;
        }
    }
    GeracaoSubmissao geracao(envio->conexao->db(), envio->codigo);
    geracao.setExptdefsPath(ctx.home);
    ValorJson resposta = respostaJson("submission", Sucesso);
    resposta.inserir(QStringLiteral("operator"), envio->codigo);
    resposta.inserir(QStringLiteral("dry_run"), simular);
    // Gerar can throw Erro. It is re-thrown through lancarComo with the submission failure message
    // and the same detail, so the caller still sees the same kind of error.
    try {
        if (geracao.Gerar(simular ? rascunho->path() : destino) == GeracaoSubmissao::Resultado::Bloqueada) {
            avisarBloqueio(ctx, "submission");
            if (ctx.json()) {
                resposta.inserir(QStringLiteral("exit"), int(Constatacao));
                resposta.inserir(QStringLiteral("files"), ValorJson::lista());
                escreverJson(ctx, resposta);
            }
            return Constatacao;
        }
    } catch (const Erro &e) {
        // The program's words for a failed generation, of the same kind for the exit code.
        e.lancarComo(ArquivoSubmissao::mensagemFalha(e.mensagem()), e.detalhe());
    }
    // The reported paths are in the target directory, built from each generated file's name. In a
    // dry run the sizes are read from the files in the temporary folder, which still exist because
    // rascunho lives until return.
    const QDir pasta(QFileInfo(destino).absoluteFilePath());
    ValorJson arquivos = ValorJson::lista();
    QStringList nomes;
    // Exactly two files are reported: the arquivoDiz one and the operator one.
    for (const QString &gerado : {geracao.arquivoDiz(), geracao.arquivoOperadora()}) {
        const QString caminho = pasta.absoluteFilePath(QFileInfo(gerado).fileName());
        nomes << caminho;
        ValorJson item = ValorJson::objeto();
        item.inserir(QStringLiteral("path"), caminho);
        item.inserir(QStringLiteral("bytes"), qint64(QFileInfo(gerado).size()));
        arquivos.acrescentar(item);
    }
    if (ctx.json()) {
        resposta.inserir(QStringLiteral("files"), arquivos);
        escreverJson(ctx, resposta);
        return Sucesso;
    }
    // Without JSON, a dry run lists the paths that would have been written, and a real run lists
    // the paths it wrote.
    if (simular) {
        ctx.out << "Ensaio: a validação liberou o envio e o arquivo foi gerado; nada foi gravado no destino." << Qt::endl;
        for (const QString &caminho : nomes)
            ctx.out << "Seria gravado: " << caminho << Qt::endl;
        return Sucesso;
    }
    ctx.out << "Geração do arquivo concluída com sucesso!" << Qt::endl;
    for (const QString &caminho : nomes)
        ctx.out << "Arquivo gerado: " << caminho << Qt::endl;
    return Sucesso;
}

namespace {

// The client is looked for before the password is asked: nobody types a password
// for a sending that cannot start.
bool clienteInstalado(ContextoCli &ctx)
{
    // The configured client path is accepted only when it is non-empty and names a regular file
    // that can be executed. The message names the environment variable and the two configuration
    // files where the path can be set.
    const QString vtx = LocalizacaoVTX::configurado();
    const QFileInfo programa(vtx);
    if (!vtx.isEmpty() && programa.isFile() && programa.isExecutable())
        return true;
    ctx.err << "kelpa-cli transmit: O VTX não está instalado ou sua instalação foi danificada! "
            << (vtx.isEmpty() ? QStringLiteral("Nenhum caminho foi indicado")
                              : QStringLiteral("%1 não é um programa executável").arg(vtx))
            << ". Indique o programa do VTX na variável " << LocalizacaoVTX::variavelAmbiente()
            << " ou na chave PATH de " << LocalizacaoVTX::arquivoConfUsuario() << " (ou de "
            << LocalizacaoVTX::arquivoConfSistema() << ")." << Qt::endl;
    return false;
}

// A copy of the protocol for the user's records, whole or not at all.
bool copiarProtocolo(ContextoCli &ctx, const QString &origem, const QString &destino)
{
    // QSaveFile writes to a temporary file and replaces the destination only on commit, so a
    // failed copy leaves the destination as it was.
    QFile entrada(origem);
    QSaveFile saida(destino);
    if (entrada.open(QIODevice::ReadOnly) && saida.open(QIODevice::WriteOnly)) {
        const QByteArray conteudo = entrada.readAll();
        if (saida.write(conteudo) == conteudo.size() && saida.commit())
            return true;
    }
    // The save file's error string is shown when it has one; otherwise the input file's error
    // string is shown.
    ctx.err << "kelpa-cli transmit: não foi possível gravar a cópia do protocolo em " << destino << ": "
            << (saida.errorString().isEmpty() ? entrada.errorString() : saida.errorString()) << Qt::endl;
    return false;
}

} // namespace

int comandoTransmit(ContextoCli &ctx, const QStringList &args)
{
    const Opcoes opcoes(args,
                        {QStringLiteral("--dir"), QStringLiteral("--operator"), QStringLiteral("--protocol"),
                         QStringLiteral("--timeout")},
                        {QStringLiteral("--dry-run")});
    int saida = Sucesso;
    // Stays 0 when --timeout is absent, and is passed on as 0 milliseconds.
    qint64 limite = 0;
    if (opcoes.ok() && opcoes.tem(QStringLiteral("--timeout"))) {
        bool ok = false;
        limite = opcoes.valor(QStringLiteral("--timeout")).toLongLong(&ok);
        // Accepts 1 to 604800 seconds (seven days). For example "90" is accepted and becomes 90000
        // ms, while "0", "-5", "abc" and "700000" are refused with the same message.
        if (!ok || limite <= 0 || limite > 7 * 24 * 3600) {
            ctx.err << "kelpa-cli transmit: --timeout espera um número de segundos maior que zero: "
                    << opcoes.valor(QStringLiteral("--timeout")) << Qt::endl;
            return UsoInvalido;
        }
    }
    const QString copiaProtocolo = opcoes.valor(QStringLiteral("--protocol"));
    // --protocol must name a path that is not a directory and whose parent directory exists. The
    // file is written only after a confirmed send.
    if (opcoes.ok() && opcoes.tem(QStringLiteral("--protocol"))
        && (copiaProtocolo.isEmpty() || QFileInfo(copiaProtocolo).isDir()
            || !QFileInfo(QFileInfo(copiaProtocolo).absolutePath()).isDir())) {
        ctx.err << "kelpa-cli transmit: --protocol precisa de um arquivo num diretório que exista: " << copiaProtocolo
                << Qt::endl;
        return UsoInvalido;
    }
    auto envio = prepararEnvio(ctx, "transmit", opcoes, saida);
    if (!envio)
        return saida;
    const bool simular = opcoes.tem(QStringLiteral("--dry-run"));
    ValorJson resposta = respostaJson("transmit", Sucesso);
    resposta.inserir(QStringLiteral("operator"), envio->codigo);
    resposta.inserir(QStringLiteral("dry_run"), simular);
    // Adds the exit field and writes the JSON answer only in JSON mode, but returns the code in
    // every mode. Every exit after this point goes through it, so the JSON exit matches the
    // process exit.
    const auto responder = [&](int codigo) {
        if (ctx.json()) {
            resposta.inserir(QStringLiteral("exit"), codigo);
            escreverJson(ctx, resposta);
        }
        return codigo;
    };

    QString senha;
    // A dry run skips the client check and the password, so senha stays empty. A real run checks
    // the client before prompting for the password.
    if (!simular) {
        if (!clienteInstalado(ctx))
            return FalhaInterna;
        const auto lida = lerSenha(ctx);
        // An empty line counts as no password and gives UsoInvalido.
        if (!lida || lida->isEmpty()) {
            ctx.err << "kelpa-cli transmit: " << TransmissaoInternet::mensagemSenhaObrigatoria()
                    << " (informe a senha de envio na entrada padrão)" << Qt::endl;
            return UsoInvalido;
        }
        senha = *lida;
    }

    TransmissaoInternet transmissao(envio->conexao->db(), envio->codigo);
    transmissao.setDiretorioPrograma(ctx.home);
    transmissao.setSimulacao(simular);
    // --timeout is in seconds and the client's limit is in milliseconds.
    transmissao.vtx().setTempoLimite(limite * 1000);
    if (transmissao.Transmitir(senha) == TransmissaoInternet::Resultado::Bloqueada) {
        avisarBloqueio(ctx, "transmit");
        return responder(Constatacao);
    }
    // The file name, size and CRC32 are recorded in both dry and real runs, so the dry-run JSON
    // carries them too.
    const QString nomeArquivo = QFileInfo(transmissao.arquivoEnvio()).fileName();
    resposta.inserir(QStringLiteral("file"), nomeArquivo);
    resposta.inserir(QStringLiteral("bytes"), transmissao.tamanhoEnvio());
    resposta.inserir(QStringLiteral("crc32"), transmissao.crcEnvio());
    if (simular) {
        if (!ctx.json())
            ctx.out << "Ensaio: a validação liberou o envio; nada foi entregue ao VTX." << Qt::endl
                    << "Seria enviado: " << nomeArquivo << " (" << transmissao.tamanhoEnvio() << " bytes, CRC32 "
                    << transmissao.crcEnvio() << ")" << Qt::endl;
        return responder(Sucesso);
    }

    // The checks run in this order: time-out first, then a result other than Enviado, then an
    // unreadable protocol. The first two give Constatacao and the third gives ProtocoloIlegivel,
    // all with client_exit already in the answer.
    const int resultado = transmissao.resultadoVTX();
    resposta.inserir(QStringLiteral("client_exit"), transmissao.vtx().codigoSaidaVTX());
    if (transmissao.vtx().tempoEsgotado()) {
        ctx.err << "kelpa-cli transmit: o VTX não terminou em " << limite
                << " segundos e foi encerrado; confira no VTX se o arquivo foi enviado." << Qt::endl;
        return responder(Constatacao);
    }
    if (resultado != TVTX::Enviado) {
        ctx.err << "kelpa-cli transmit: o VTX terminou sem confirmar o envio (código de saída "
                << transmissao.vtx().codigoSaidaVTX() << ", resultado " << resultado << ")" << Qt::endl;
        return responder(Constatacao);
    }
    if (!transmissao.vtx().erroProtocolo().isEmpty()) {
        // The client said it sent the file, but left nothing of this run that proves it.
        ctx.err << "kelpa-cli transmit: aviso: o VTX informou o envio, mas o protocolo não pôde ser lido: "
                << transmissao.vtx().erroProtocolo() << ". Confira o envio no VTX." << Qt::endl;
        resposta.inserir(QStringLiteral("protocol_error"), transmissao.vtx().erroProtocolo());
        return responder(ProtocoloIlegivel);
    }
    // Each element name is paired with the value at the same index, in the order given by
    // nomesElementos.
    const QStringList nomes = ProtocoloVTX::nomesElementos();
    const QStringList valores = transmissao.protocolo().valores();
    ValorJson protocolo = ValorJson::objeto();
    for (int i = 0; i < nomes.size(); ++i)
        protocolo.inserir(nomes.at(i), valores.at(i));
    resposta.inserir(QStringLiteral("protocol"), protocolo);
    // The copy is taken from the protocol file the client run read. If the copy fails the exit is
    // FalhaInterna, even though the send was confirmed.
    if (!copiaProtocolo.isEmpty()) {
        if (!copiarProtocolo(ctx, transmissao.vtx().arquivoProtocoloLido(), copiaProtocolo))
            return responder(FalhaInterna);
        resposta.inserir(QStringLiteral("protocol_copy"), QFileInfo(copiaProtocolo).absoluteFilePath());
    }
    if (ctx.json())
        return responder(Sucesso);
    ctx.out << "Arquivo entregue ao VTX." << Qt::endl;
    for (int i = 0; i < nomes.size(); ++i)
        ctx.out << nomes.at(i) << ": " << valores.at(i) << Qt::endl;
    if (!copiaProtocolo.isEmpty())
        ctx.out << "Cópia do protocolo: " << QFileInfo(copiaProtocolo).absoluteFilePath() << Qt::endl;
    return Sucesso;
}

} // namespace kelpa::cli
