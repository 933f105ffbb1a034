/*
 * Builds new KELPA databases from the schema script and the CSV starting rows embedded as
 * resources. `separarComandos` splits the script, and the driver translates and runs each
 * statement. `popular` then loads every CSV into the table named after its file, all in one
 * transaction with references checked at the end. `criar` builds a file under a per-run temporary
 * name and moves it into place without replacing anything. `criarNoServidor` requires an empty
 * server database and does schema, rows and the caller's additions in one transaction.
 */
#include "CriacaoBanco.h"

#include "ConexaoBanco.h"
#include "DriverBanco.h"
#include "Consulta.h"
#include "ErroBanco.h"
#include "LeitorCsv.h"
#include "Transacao.h"

#include "plataforma/AreaTemporaria.h"
#include "plataforma/PontoParada.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace kelpa {

namespace {

// Resources are embedded in the program, so a missing one is reported as an internal error.
QString lerRecurso(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroBanco(QStringLiteral("Arquivo interno ausente: %1").arg(caminho));
    return QString::fromUtf8(f.readAll());
}

} // namespace

// `--` outside quotes skips to the end of the line, and a newline is kept so tokens on either side
// stay apart. Each apostrophe toggles the quote state, so a doubled `''` inside a literal toggles
// twice and stays quoted. For `DEFAULT ';'); -- x` the quoted semicolon is kept and the next one
// ends the statement. Empty statements are dropped.
QStringList CriacaoBanco::separarComandos(const QString &script)
{
    QStringList comandos;
    QString atual;
    bool aspas = false;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        if (!aspas && c == u'-' && i + 1 < script.size() && script.at(i + 1) == u'-') {
            while (i < script.size() && script.at(i) != u'\n')
                ++i;
            atual += u'\n';
            continue;
        }
        if (c == u'\'')
            aspas = !aspas;
        if (c == u';' && !aspas) {
            if (!atual.trimmed().isEmpty())
                comandos << atual.trimmed();
            atual.clear();
            continue;
        }
        atual += c;
    }
    if (!atual.trimmed().isEmpty())
        comandos << atual.trimmed();
    return comandos;
}

// Returns the number of rows inserted; text without even a header line gives 0. Header `ID,NOME`
// yields `INSERT INTO T (ID,NOME) VALUES (:c0,:c1)`, one statement reused for every row.
int CriacaoBanco::carregarCsv(const QSqlDatabase &db, const QString &tabela, const QString &texto)
{
    if (!DriverBanco::ehIdentificador(tabela))
        throw ErroBanco(QStringLiteral("Nome de tabela inválido: %1").arg(tabela));
    LeitorCsv leitor(texto);
    LeitorCsv::Linha cabecalho;
    if (!leitor.proxima(cabecalho))
        return 0;
    QStringList marcadores;
    for (int i = 0; i < cabecalho.campos.size(); ++i) {
        if (!DriverBanco::ehIdentificador(cabecalho.campos.at(i)))
            throw ErroBanco(QStringLiteral("Coluna inválida em %1: %2").arg(tabela, cabecalho.campos.at(i)));
        marcadores << QStringLiteral(":c%1").arg(i);
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(tabela, cabecalho.campos.join(u','), marcadores.join(u','));
    Consulta insercao(db, sql);
    int linhas = 0;
    LeitorCsv::Linha linha;
    while (leitor.proxima(linha)) {
        // A line that parses to a single null field is taken as blank and skipped.
        if (linha.campos.size() == 1 && linha.nulos.first())
            continue; // blank line
        if (linha.campos.size() != cabecalho.campos.size())
            throw ErroBanco(QStringLiteral("Linha %1 de %2 tem %3 campos; esperados %4.")
                                .arg(linhas + 2)
                                .arg(tabela)
                                .arg(linha.campos.size())
                                .arg(cabecalho.campos.size()));
        // A field the reader marks as null is bound as a null string-typed value, stored as NULL
        // rather than as empty text.
        for (int i = 0; i < linha.campos.size(); ++i)
            insercao.bind(marcadores.at(i),
                          linha.nulos.at(i) ? QVariant(QMetaType(QMetaType::QString)) : QVariant(linha.campos.at(i)));
        insercao.executar();
        ++linhas;
    }
    return linhas;
}

void CriacaoBanco::popular(const QSqlDatabase &db)
{
    // This guard can sit inside a caller's transaction, as in `criarNoServidor`.
    Transacao transacao(db);
    // Code tables reference each other; check the references once everything is in.
    executarSql(db, DriverBanco::de(db).comandoAdiarReferencias());
    criarEsquema(db);

    QStringList arquivos;
    QDirIterator it(QStringLiteral(":/db/dados"), {QStringLiteral("*.csv")}, QDir::Files);
    while (it.hasNext())
        arquivos << it.next();
    // Sorted so files load in a fixed order whatever order the resource iterator returns. `T.csv`
    // loads into table `T`.
    arquivos.sort();
    for (const QString &arquivo : arquivos)
        carregarCsv(db, QFileInfo(arquivo).completeBaseName(), lerRecurso(arquivo));
    transacao.confirmar();
}

void CriacaoBanco::criarEsquema(const QSqlDatabase &db)
{
    const DriverBanco &driver = DriverBanco::de(db);
    QStringList comandos;
    for (const QString &comando : separarComandos(lerRecurso(QStringLiteral(":/db/esquema.sql"))))
        comandos << driver.traduzirEsquema(comando);
    driver.executarComandos(db, comandos);
}

QString CriacaoBanco::prefixoTemporario(const QString &arquivo)
{
    // `/dir/kelpa.db` gives `kelpa.db.novo-`, the start of every temporary name built beside it.
    return QFileInfo(arquivo).fileName() + QStringLiteral(".novo-");
}

void CriacaoBanco::criarNoServidor(const QString &uri, const std::function<void(const QSqlDatabase &)> &preencher)
{
    auto conexao = ConexaoBanco::abrirParametros(uri);
    const QSqlDatabase db = conexao->db();
    // Never over someone else's tables, nor over a KELPA database already there.
    const QStringList existentes = conexao->driver().tabelas(db);
    // Any table at all refuses creation; the message shows at most three names, so five tables
    // appear as `A, B, C, ...`.
    if (!existentes.isEmpty())
        throw ErroBanco(QStringLiteral("A base %1 do servidor já contém tabelas (%2); o KELPA só cria a sua numa base vazia.")
                            .arg(conexao->descricao(), existentes.mid(0, 3).join(QStringLiteral(", "))
                                                           + (existentes.size() > 3 ? QStringLiteral(", ...") : QString())));
    // Schema, starting rows and what the caller adds: all of it or none.
    Transacao transacao(db);
    popular(db);
    PontoParada::passo("criacao-esquema-pronto");
    if (preencher)
        preencher(db);
    transacao.confirmar();
    // Run after the commit, outside the transaction.
    conexao->driver().atualizarEstatisticas(db);
}

void CriacaoBanco::criar(const QString &arquivo, const std::function<void(const QSqlDatabase &)> &preencher)
{
    if (DriverBanco::ehServidor(arquivo)) {
        criarNoServidor(arquivo, preencher);
        return;
    }
    if (QFileInfo::exists(arquivo))
        throw ErroBanco(QStringLiteral("Já existe uma base de dados em %1.").arg(arquivo));
    // Each run builds under a name of its own (two at once never share one); what a
    // killed run left under such a name goes now.
    const QFileInfo destino(arquivo);
    const QString prefixo = prefixoTemporario(arquivo);
    AreaTemporaria::varrer(destino.absolutePath(), prefixo);
    // The per-run prefix plus a random 64-bit number in base 36 makes the name unique to this
    // attempt.
    const QString temporario = destino.absoluteDir().filePath(
        AreaTemporaria::prefixoDaExecucao(prefixo) + QString::number(QRandomGenerator::global()->generate64(), 36));
    AreaTemporaria::registrar(temporario);
    AreaTemporaria::registrar(temporario + QStringLiteral("-journal"));
    // Also runs after success: once renamed, the temporary name no longer exists; after the `link`
    // fallback it removes only the second name, leaving the database under `arquivo`.
    const auto limpar = [&] {
        QFile::remove(temporario);
        QFile::remove(temporario + QStringLiteral("-journal"));
        AreaTemporaria::liberar(temporario);
        AreaTemporaria::liberar(temporario + QStringLiteral("-journal"));
    };
    try {
        {
            auto conexao = ConexaoBanco::abrirCriando(temporario);
            popular(conexao->db());
            PontoParada::passo("criacao-esquema-pronto");
            if (preencher)
                preencher(conexao->db());
        }
        PontoParada::passo("criacao-base-pronta");
        // Into place only if no database appeared meanwhile: never over another one.
        if (::renameat2(AT_FDCWD, QFile::encodeName(temporario).constData(), AT_FDCWD,
                        QFile::encodeName(destino.absoluteFilePath()).constData(), RENAME_NOREPLACE)
            != 0) {
            const int erro = errno;
            // EINVAL or ENOSYS is taken as the file system lacking that kind of rename; `link` is
            // used instead, as it also fails with EEXIST rather than replace.
            const bool semSuporte = erro == EINVAL || erro == ENOSYS;
            // A file system without that call: a second name cannot replace either.
            if (!semSuporte || ::link(QFile::encodeName(temporario).constData(),
                                      QFile::encodeName(destino.absoluteFilePath()).constData()) != 0)
                throw ErroBanco((semSuporte ? errno : erro) == EEXIST
                                    ? QStringLiteral("Já existe uma base de dados em %1.").arg(arquivo)
                                    : QStringLiteral("Não foi possível criar a base de dados em %1.").arg(arquivo));
        }
    } catch (...) {
        limpar();
        throw;
    }
    limpar();
}

} // namespace kelpa
