/*
 * Creates a new KELPA database, empty or with demo content, either as a local file or on a
 * PostgreSQL server, and ties it to Kelpa.ini. Both creation paths take the same filling callback
 * from preenchimento. criar leaves the build to CriacaoBanco and turns its outcome into a
 * Situacao. criarParaPrograma chains criar and registrarNoIni, and undoes the new file when
 * Kelpa.ini cannot be written.
 */
#include "NovaBase.h"

#include "app/BaseDemonstracao.h"
#include "app/Configuracao.h"
#include "app/banco/CriacaoBanco.h"
#include "app/banco/ErroBanco.h"
#include "plataforma/CaminhosPrograma.h"
#include "quadros/cadastro/CadastroDemonstracao.h"
#include "quadros/demonstracoes/DadosFinanceirosDemonstracao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kelpa {

namespace {
std::function<void(const QSqlDatabase &)> preenchimento(NovaBase::Conteudo conteudo)
{
    const bool demo = conteudo == NovaBase::Conteudo::Demonstracao;
    // An empty database gets a callback that does nothing, so both cases share one path through
    // CriacaoBanco.
    return [demo](const QSqlDatabase &db) {
        if (!demo)
            return;
        BaseDemonstracao::criar(db);
        // The quarters need the registration: Quadros 1 and 2 come first.
        CadastroDemonstracao::criar(db, BaseDemonstracao::codigoOperadora());
        DadosFinanceirosDemonstracao::criar(db, BaseDemonstracao::codigoOperadora());
    };
}
} // namespace

void NovaBase::criarNoServidor(const QString &uri, Conteudo conteudo)
{
    CriacaoBanco::criarNoServidor(uri, preenchimento(conteudo));
}

NovaBase::Situacao NovaBase::criar(const QString &diretorio, Conteudo conteudo)
{
    // Checked before the directory is made, so an existing database is never touched.
    if (CaminhosPrograma::existe(diretorio, CaminhosPrograma::nomeBanco()))
        return Situacao::JaExistia;
    if (!QDir().mkpath(diretorio))
        return Situacao::DiretorioInacessivel;
    // The directory is normalised before the file name is appended.
    const QString arquivo = Configuracao::NormalizaDiretorio(diretorio) + CaminhosPrograma::nomeBanco();
    try {
        // The demo goes in before the database takes its name: all of it or none.
        CriacaoBanco::criar(arquivo, preenchimento(conteudo));
    } catch (const ErroBanco &) {
        // Another run got there first.
        if (QFileInfo::exists(arquivo))
            return Situacao::JaExistia;
        throw;
    }
    return Situacao::Criada;
}

bool NovaBase::registrarNoIni(const QString &caminhoIni, const QString &diretorio, Conteudo conteudo,
                              bool apontarDiretorio)
{
    const QString normalizado = Configuracao::NormalizaDiretorio(diretorio);
    // A failure to create Kelpa.ini is tolerated when it already exists as a regular file.
    if (!Configuracao::garantirArquivo(caminhoIni, normalizado) && !QFileInfo(caminhoIni).isFile())
        return false;
    // Each write stops at its first failure, so a false result can leave the earlier entries
    // already written.
    if (apontarDiretorio && !Configuracao::gravar(caminhoIni, QStringLiteral("DiretorioBase"), normalizado))
        return false;
    if (conteudo == Conteudo::Demonstracao
        && !Configuracao::gravar(caminhoIni, QStringLiteral("Operadora"), BaseDemonstracao::codigoOperadora()))
        return false;
    return true;
}

void NovaBase::criarParaPrograma(const QString &caminhoIni, const QString &diretorio, Conteudo conteudo)
{
    const QString normalizado = Configuracao::NormalizaDiretorio(diretorio);
    // Normalised here as well, so the messages and the removed path match what criar used.
    switch (criar(normalizado, conteudo)) {
    case Situacao::JaExistia:
        throw ErroBanco(QStringLiteral("Já existe uma base de dados em %1.\rUse \"Abrir uma base existente...\".")
                            .arg(normalizado));
    case Situacao::DiretorioInacessivel:
        throw ErroBanco(QStringLiteral("Não foi possível criar o diretório %1.").arg(normalizado));
    case Situacao::Criada:
        break;
    }
    if (!registrarNoIni(caminhoIni, normalizado, conteudo, true)) {
        // Made by this run a moment ago and known to nobody yet: nothing of the user's goes with it.
        QFile::remove(normalizado + CaminhosPrograma::nomeBanco());
        throw ErroBanco(QStringLiteral("Não foi possível gravar o arquivo %1.\rNenhuma base de dados foi criada.")
                            .arg(caminhoIni));
    }
}

} // namespace kelpa
