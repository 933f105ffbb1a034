/*
 * Resolves which database a kelpa-cli command works on, reads the options each subcommand takes,
 * and writes the "kelpa-cli COMMAND: reason" lines on err. A command builds Opcoes from its
 * arguments and checks them with semArgumentosExtras. It takes its operator with
 * operadoraDoComando, then opens its store with abrirBaseDoComando, which turns the directory from
 * diretorioDoComando into a file or server name through ContextoCli::baseDe. The refusing helpers
 * write their reason before returning nullopt or false, so the caller just returns. Thrown errors
 * reach relatarErro instead, whose exit code comes from saidaDoErro.
 */
#include "ContextoCli.h"

#include "app/CadastroOperadoras.h"
#include "app/Configuracao.h"
#include "app/banco/ConexaoBanco.h"
#include "app/banco/DriverBanco.h"
#include "app/banco/VerificacaoBancoSqlite.h"
#include "plataforma/CaminhosPrograma.h"
#include "plataforma/Erro.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace kelpa::cli {

QString ContextoCli::arquivoIni() const
{
    return CaminhosPrograma::localizar(home, CaminhosPrograma::nomeArquivoIni());
}

QString ContextoCli::arquivoBanco() const
{
    return baseDe(diretorio);
}

QString ContextoCli::baseDe(const QString &diretorioComando) const
{
    // A server URI serves every directory, but a file from --db or BaseDados serves only the
    // context's own directory: with diretorio "/d/" and baseDados "/d/x.db", a command given --dir
    // "/e/" gets the database file name inside "/e/" instead.
    if (!baseDados.isEmpty() && (DriverBanco::ehServidor(baseDados) || diretorioComando == diretorio))
        return baseDados;
    return CaminhosPrograma::localizar(diretorioComando, CaminhosPrograma::nomeBanco());
}

bool ContextoCli::temBase(const QString &diretorioComando) const
{
    const QString base = baseDe(diretorioComando);
    // A server base is reported present with no check here; a file base needs a non-empty
    // directory and an existing regular file.
    return DriverBanco::ehServidor(base) || (!diretorioComando.isEmpty() && QFileInfo(base).isFile());
}

bool ContextoCli::noServidor() const
{
    return DriverBanco::ehServidor(baseDados);
}

std::optional<QString> lerCodigoOperadora(const QString &texto)
{
    // One "-" at most, between digits ("34567-8" as shown, "345-678" as some write it).
    static const QRegularExpression codigo(QStringLiteral("^[0-9]+-?[0-9]+$"));
    // Trimmed before matching; the pattern needs two digits at least, and the length test after
    // dropping the dash rejects "12-34" and "1234567".
    const QString t = texto.trimmed();
    if (!codigo.match(t).hasMatch())
        return std::nullopt;
    QString digitos = t;
    digitos.remove(u'-');
    if (digitos.size() != 6)
        return std::nullopt;
    return digitos;
}

Saida saidaDoErro(const std::exception &erro)
{
    const auto *proprio = dynamic_cast<const Erro *>(&erro);
    // Only an Erro of kind Entrada maps to 2; every other Erro kind and every foreign exception
    // give 3.
    return proprio && proprio->tipo() == Erro::Tipo::Entrada ? UsoInvalido : FalhaInterna;
}

QString paraTerminal(QString texto)
{
    // A "\n\r" pair collapses to one "\n" before each remaining "\r" becomes "\n".
    return texto.replace(QStringLiteral("\n\r"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

int relatarErro(ContextoCli &ctx, const QString &comando, const std::exception &erro)
{
    const auto *nosso = dynamic_cast<const Erro *>(&erro);
    // Erro supplies its full text with detail lines; any other exception only has what(), decoded
    // as local 8-bit text.
    const QString texto = nosso ? nosso->textoCompleto() : QString::fromLocal8Bit(erro.what());
    ctx.err << "kelpa-cli " << comando << ": " << paraTerminal(texto) << Qt::endl;
    return saidaDoErro(erro);
}

QString nomeDaBase(const ConexaoBanco &conexao)
{
    return conexao.ehArquivo() ? QFileInfo(conexao.arquivo()).absoluteFilePath() : conexao.parametros();
}

QString nomeDaBase(const QString &base)
{
    // A file path is printed exactly as given; only a server URI goes through the driver, and its
    // parametros() is printed in place of the raw URI.
    if (!DriverBanco::ehServidor(base))
        return base;
    try {
        return DriverBanco::criar(base)->parametros();
    } catch (const std::exception &) {
        // An address that does not even parse is shown by its scheme only: whatever
        // follows may hold a password.
        return QStringLiteral("postgresql://...");
    }
}

bool baseKelpa(ContextoCli &ctx, const QSqlDatabase &db, const QString &arquivo, const char *comando)
{
    if (VerificacaoBancoSqlite::pareceBaseKelpa(db))
        return true;
    ctx.err << "kelpa-cli " << comando << ": " << nomeDaBase(arquivo) << " não é uma base de dados do KELPA" << Qt::endl;
    return false;
}

std::optional<QString> operadoraDoComando(ContextoCli &ctx, const Opcoes &opcoes, const char *comando, bool aceitaPadrao)
{
    const bool dada = opcoes.tem(QStringLiteral("--operator"));
    // A given --operator always wins, even when blank; without aceitaPadrao the default is ignored
    // and texto stays empty.
    const QString texto = dada ? opcoes.valor(QStringLiteral("--operator")) : aceitaPadrao ? ctx.operadoraPadrao : QString();
    // A blank but given --operator skips this branch and gets the six-digit message below instead.
    if (!dada && texto.trimmed().isEmpty()) {
        ctx.err << "kelpa-cli " << comando << ": informe --operator CODIGO"
                << (aceitaPadrao ? " (ou Operadora em Kelpa.ini, ou a variável KELPA_OPERADORA)" : "") << Qt::endl;
        return std::nullopt;
    }
    const auto codigo = lerCodigoOperadora(texto);
    if (!codigo)
        ctx.err << "kelpa-cli " << comando << ": o código da operadora deve ter 6 algarismos: " << texto
                << (dada ? "" : " (operadora padrão de KELPA_OPERADORA ou Kelpa.ini)") << Qt::endl;
    return codigo;
}

bool semArgumentosExtras(ContextoCli &ctx, const Opcoes &opcoes, const char *comando)
{
    // A parse error is reported ahead of an extra positional, since Opcoes stops reading at its
    // first error.
    if (opcoes.ok() && opcoes.posicionais().isEmpty())
        return true;
    ctx.err << "kelpa-cli " << comando << ": " << (opcoes.ok() ? QStringLiteral("argumento inesperado") : opcoes.erro())
            << Qt::endl;
    return false;
}

QString diretorioDoComando(const ContextoCli &ctx, const Opcoes &opcoes)
{
    // Only a --dir value is normalised here; the context's directory was normalised when the
    // context was built.
    return opcoes.tem(QStringLiteral("--dir")) ? Configuracao::NormalizaDiretorio(opcoes.valor(QStringLiteral("--dir")))
                                               : ctx.diretorio;
}

QSqlDatabase BaseDoComando::db() const
{
    // Needs an opened conexao; a default-built BaseDoComando has none.
    return conexao->db();
}

QString BaseDoComando::local() const
{
    return conexao && !conexao->ehArquivo() ? nomeDaBase(*conexao) : diretorio;
}

std::optional<BaseDoComando> abrirBaseDoComando(ContextoCli &ctx, const Opcoes &opcoes, const char *comando, bool soKelpa)
{
    BaseDoComando base;
    base.diretorio = diretorioDoComando(ctx, opcoes);
    // A server URI always passes this test, so a bad server address shows up only when opening.
    if (!ctx.temBase(base.diretorio)) {
        ctx.err << "kelpa-cli " << comando << ": não há base de dados em " << base.diretorio << Qt::endl;
        return std::nullopt;
    }
    base.nome = ctx.baseDe(base.diretorio);
    base.conexao = ConexaoBanco::abrir(base.nome);
    // The KELPA check runs on the opened connection; returning nullopt destroys base, and its
    // unique_ptr releases the connection.
    if (soKelpa && !baseKelpa(ctx, base.db(), base.nome, comando))
        return std::nullopt;
    return base;
}

bool operadoraCadastrada(ContextoCli &ctx, const BaseDoComando &base, const QString &codigo, const char *comando)
{
    if (CadastroOperadoras(base.db()).cadastrada(codigo))
        return true;
    ctx.err << "kelpa-cli " << comando << ": a operadora " << codigo << " não está cadastrada em " << base.local()
            << Qt::endl;
    return false;
}

Opcoes::Opcoes(const QStringList &args, const QStringList &comValor, const QStringList &semValor)
{
    // One pass over args: a repeated option overwrites its earlier value, and the first error ends
    // reading, leaving later arguments unread.
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--")) {
            m_posicionais << args.mid(i + 1);
            return;
        }
        // Anything not starting with "--", single-dash words included, is positional, and reading
        // goes on after it.
        if (!a.startsWith(QLatin1String("--"))) {
            m_posicionais << a;
            continue;
        }
        // Split at the first "=", so "--x=a=b" has the value "a=b".
        const qsizetype igual = a.indexOf(u'=');
        const QString nome = igual < 0 ? a : a.left(igual);
        // A flag with "=" attached falls through: to the value branch if comValor also lists it,
        // else to the "não leva valor" error.
        if (semValor.contains(nome) && igual < 0) {
            m_valores.insert(nome, QString());
        } else if (comValor.contains(nome)) {
            if (igual >= 0) {
                m_valores.insert(nome, a.mid(igual + 1));
                continue;
            }
            if (i + 1 >= args.size()) {
                m_erro = QStringLiteral("a opção %1 precisa de um valor").arg(a);
                return;
            }
            // The next word is taken as the value even when it begins with "--".
            m_valores.insert(nome, args.at(++i));
        } else {
            m_erro = semValor.contains(nome) ? QStringLiteral("a opção %1 não leva valor").arg(nome)
                                             : QStringLiteral("opção desconhecida: %1").arg(a);
            return;
        }
    }
}

bool Opcoes::tem(const QString &nome) const
{
    return m_valores.contains(nome);
}

QString Opcoes::valor(const QString &nome) const
{
    return m_valores.value(nome);
}

} // namespace kelpa::cli
