#include "CopiaSeguranca.h"

#include "app/banco/ConexaoBanco.h"
#include "app/banco/CopiaEntreBancos.h"
#include "app/banco/Consulta.h"
#include "app/banco/ErroBanco.h"
#include "app/banco/VerificacaoBancoSqlite.h"
#include "app/Versao.h"
#include "esquema/AtualizacaoBase.h"
#include "esquema/Migracao.h"
#include "exportacao/TGzip.h"
#include "plataforma/AreaTemporaria.h"
#include "plataforma/CaminhosPrograma.h"
#include "plataforma/PontoParada.h"
#include "plataforma/Win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QVersionNumber>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace kelpa {

QString CopiaSeguranca::nomeArquivo(const QDateTime &momento)
{
    return QStringLiteral("Kelpa%1.BKP").arg(momento.toString(QStringLiteral("yyyyMMddHHmmss")));
}

QString CopiaSeguranca::gerar(const QSqlDatabase &db, const QString &diretorio, const QDateTime &momento,
                              const QString &origem)
{
    const QFileInfo destino(diretorio.trimmed());
    if (diretorio.trimmed().isEmpty() || !destino.isDir())
        throw ErroEntrada(QStringLiteral("O diretório de destino do backup não existe: %1").arg(QDir::toNativeSeparators(diretorio)));

    // A snapshot through the connection: consistent even while another station
    // writes, and the file the user keeps is always a whole database.
    const QString area = AreaTemporaria::geral();
    QTemporaryDir temporario(QDir(area.isEmpty() ? QDir::tempPath() : area).filePath(QStringLiteral("kelpa-backup-XXXXXX")));
    if (!temporario.isValid())
        throw ErroArquivo(QStringLiteral("Não foi possível criar o arquivo temporário do backup."));
    // Whatever the store, the backup holds an SQLite file: a station's backup and a
    // server's restore on one another.
    const QString copia = temporario.filePath(CaminhosPrograma::nomeBanco());
    gravarBancoEmArquivo(db, copia);
    PontoParada::passo("backup-copiado");

    // Compressed under a name of its own beside its destination, then given the first
    // free name by a hard link, which never replaces a file: two stations (or two
    // databases) backing up into one folder in the same second keep both backups.
    const QDir pasta(destino.absoluteFilePath());
    // (Not a QTemporaryFile: the backup keeps the permissions any new file gets.) What a
    // killed backup left under such a name goes with the next backup into the folder.
    const QString prefixo = QStringLiteral(".kelpa-backup-");
    AreaTemporaria::varrer(pasta.path(), prefixo);
    const QString parcial = pasta.filePath(AreaTemporaria::prefixoDaExecucao(prefixo)
                                           + QStringLiteral("%1.BKP").arg(QRandomGenerator::global()->generate64(), 16, 16,
                                                                          QLatin1Char('0')));
    AreaTemporaria::registrar(parcial);
    struct Liberacao {
        QString caminho;
        ~Liberacao()
        {
            QFile::remove(caminho);
            AreaTemporaria::liberar(caminho);
        }
    } liberacao{parcial};

    TGzip gzip;
    gzip.setWindowOnError(false);
    gzip.setFileSource(copia);
    gzip.setFileDestination(parcial);
    if (!origem.isEmpty()) {
        gzip.setGzipHeader(TGzip::filename | TGzip::comment);
        gzip.setComments(origem);
    }
    if (gzip.Compress() != TGzip::Ok)
        throw ErroArquivo(gzip.MsgErro());

    const QString base = nomeArquivo(momento);
    const QByteArray origemParcial = QFile::encodeName(parcial);
    for (int n = 1;; ++n) {
        const QString nome = n == 1 ? base : base.chopped(4) + u'-' + QString::number(n) + QStringLiteral(".BKP");
        const QString arquivo = pasta.filePath(nome);
        if (::link(origemParcial.constData(), QFile::encodeName(arquivo).constData()) == 0)
            return arquivo;
        const int erro = errno;
        if (erro == EEXIST)
            continue;
        // A file system without hard links: the name is taken only when it is free.
        if (QFileInfo::exists(arquivo) || QFileInfo(arquivo).isSymLink())
            continue;
        if (std::rename(origemParcial.constData(), QFile::encodeName(arquivo).constData()) == 0)
            return arquivo;
        throw ErroArquivo(QStringLiteral("Não foi possível gravar o backup %1: %2")
                            .arg(QDir::toNativeSeparators(arquivo), QString::fromLocal8Bit(std::strerror(errno))));
    }
}

QString CopiaSeguranca::origem(const QString &arquivoBackup)
{
    QFile f(arquivoBackup);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The header alone: magic, method, flags, then the optional fields in their order.
    const QByteArray h = f.read(64 * 1024);
    if (h.size() < 10 || uchar(h.at(0)) != 0x1f || uchar(h.at(1)) != 0x8b)
        return {};
    const uchar flags = uchar(h.at(3));
    qsizetype pos = 10;
    if (flags & 0x04) { // extra field
        if (pos + 2 > h.size())
            return {};
        pos += 2 + (uchar(h.at(pos)) | (uchar(h.at(pos + 1)) << 8));
    }
    if (flags & 0x08) { // original name
        const qsizetype fim = h.indexOf('\0', pos);
        if (fim < 0)
            return {};
        pos = fim + 1;
    }
    if (!(flags & 0x10) || pos >= h.size()) // comment
        return {};
    const qsizetype fim = h.indexOf('\0', pos);
    if (fim < 0)
        return {};
    return Win1252::decodificar(h.mid(pos, fim - pos));
}

QString CopiaSeguranca::restaurar(const QString &arquivoBackup, const QString &arquivoBanco)
{
    if (arquivoBackup.trimmed().isEmpty() || !QFileInfo(arquivoBackup).isFile())
        throw ErroEntrada(mensagemBackupInvalido());
    // A server's data are no file to put aside and replace: they are replaced in one
    // transaction, and a failure leaves them as they were.
    if (DriverBanco::ehServidor(arquivoBanco)) {
        auto conexao = ConexaoBanco::abrir(arquivoBanco);
        restaurarNaBase(arquivoBackup, conexao->db());
        return {};
    }

    const QFileInfo banco(arquivoBanco);
    const QString diretorio = banco.absolutePath();
    const QString prefixo = prefixoTemporario();
    AreaTemporaria::varrer(diretorio, prefixo);

    // A journal left by a writer that died is what repairs the database in use: it
    // is played back now, never thrown away; while it cannot be, nothing is replaced.
    if (!VerificacaoBancoSqlite::desfazerGravacaoInterrompida(banco.absoluteFilePath()))
        throw ErroBanco(QStringLiteral("A base de dados %1 tem uma gravação interrompida que não pôde ser desfeita "
                                       "(ela pode estar aberta em outra estação). Nada foi alterado.")
                            .arg(QDir::toNativeSeparators(banco.absoluteFilePath())));

    // Expanded beside the database (same file system, so it can take its place at
    // once) under a name of its own, removed whatever happens (at a signal too; after
    // a kill, by the next restore).
    QTemporaryDir temporario(QDir(diretorio).filePath(AreaTemporaria::prefixoDaExecucao(prefixo) + QStringLiteral("XXXXXX")));
    if (!temporario.isValid())
        throw ErroArquivo(QStringLiteral("Não foi possível gravar no diretório da base de dados %1.")
                            .arg(QDir::toNativeSeparators(diretorio)));
    AreaTemporaria::registrar(temporario.path());
    struct Liberacao {
        QString caminho;
        ~Liberacao() { AreaTemporaria::liberar(caminho); }
    } liberacao{temporario.path()};

    const QString expandido = temporario.filePath(CaminhosPrograma::nomeBanco());
    expandirVerificado(arquivoBackup, expandido, diretorio);
    PontoParada::passo("restauracao-verificada");

    const QByteArray nomeBanco = QFile::encodeName(banco.absoluteFilePath());
    if (!banco.exists() && !banco.isSymLink()) {
        // Recovery on a new machine: nothing to keep. A link, not a rename, so that a
        // database created meanwhile by someone else is never replaced unseen.
        if (::link(QFile::encodeName(expandido).constData(), nomeBanco.constData()) == 0)
            return {};
        if (errno != EEXIST && std::rename(QFile::encodeName(expandido).constData(), nomeBanco.constData()) == 0)
            return {};
        throw ErroArquivo(QStringLiteral("Não foi possível gravar a base de dados %1: %2")
                            .arg(QDir::toNativeSeparators(banco.absoluteFilePath()), QString::fromLocal8Bit(std::strerror(errno))));
    }

    // The database replaced stays beside it, so that the restore can be undone: a
    // second name for the same file, made before the new one takes its place.
    const QString anterior = nomeAnterior(banco.absoluteFilePath());
    if (::link(nomeBanco.constData(), QFile::encodeName(anterior).constData()) != 0
        && !QFile::copy(banco.absoluteFilePath(), anterior))
        throw ErroArquivo(QStringLiteral("Não foi possível guardar a base de dados atual em %1. Nada foi alterado.")
                            .arg(QDir::toNativeSeparators(anterior)));
    PontoParada::passo("restauracao-anterior-guardada");
    if (std::rename(QFile::encodeName(expandido).constData(), nomeBanco.constData()) != 0) {
        const int erro = errno;
        QFile::remove(anterior);
        throw ErroArquivo(QStringLiteral("Não foi possível substituir a base de dados %1: %2")
                            .arg(QDir::toNativeSeparators(banco.absoluteFilePath()), QString::fromLocal8Bit(std::strerror(erro))));
    }
    return anterior;
}

void CopiaSeguranca::expandirVerificado(const QString &arquivoBackup, const QString &expandido, const QString &diretorio)
{
    // No KELPA database comes near this; a backup that expands past it, or past the
    // free space, is stopped before it fills the disk.
    const qint64 livre = QStorageInfo(diretorio).bytesAvailable();
    const qint64 folga = 16ll * 1024 * 1024;
    const bool limitadoPeloDisco = livre >= 0 && livre - folga < tamanhoMaximoBase();
    const qint64 limite = limitadoPeloDisco ? qMax<qint64>(livre - folga, 1) : tamanhoMaximoBase();
    const QString mensagemDisco = QStringLiteral("Não há espaço em disco para recuperar o backup em %1. Nada foi alterado.")
                                      .arg(QDir::toNativeSeparators(diretorio));

    TGzip gzip;
    gzip.setWindowOnError(false);
    gzip.setFileSource(arquivoBackup);
    gzip.setFileDestination(expandido);
    gzip.setTamanhoMaximo(limite);
    switch (gzip.Expand()) {
    case TGzip::Ok:
        break;
    case TGzip::DestinoGrandeDemais:
        if (limitadoPeloDisco)
            throw ErroArquivo(mensagemDisco, gzip.MsgErro());
        throw ErroEntrada(mensagemBackupInvalido(), gzip.MsgErro());
    case TGzip::DestinoInacessivel:
    case TGzip::ErroGravacao:
    case TGzip::ErroFechamento: {
        // The backup was fine; the disk was not.
        const qint64 agora = QStorageInfo(diretorio).bytesAvailable();
        throw ErroArquivo(agora >= 0 && agora < folga ? mensagemDisco
                                                   : QStringLiteral("Não foi possível gravar no diretório da base de dados %1.")
                                                         .arg(QDir::toNativeSeparators(diretorio)),
                        gzip.MsgErro());
    }
    default:
        throw ErroEntrada(mensagemBackupInvalido(), gzip.MsgErro());
    }

    // Only a whole KELPA database takes the place of the one there is.
    {
        std::unique_ptr<ConexaoBanco> conexao;
        try {
            conexao = ConexaoBanco::abrir(expandido);
        } catch (const ErroBanco &e) {
            throw ErroEntrada(mensagemBackupInvalido(), e.textoCompleto());
        }
        const QString motivo = VerificacaoBancoSqlite::motivoRecusa(conexao->db());
        if (!motivo.isEmpty())
            throw ErroEntrada(mensagemBackupInvalido(), motivo);
    }
}

qint64 CopiaSeguranca::restaurarNaBase(const QString &arquivoBackup, const QSqlDatabase &db,
                                        const std::function<void(qint64, qint64)> &progresso)
{
    if (arquivoBackup.trimmed().isEmpty() || !QFileInfo(arquivoBackup).isFile())
        throw ErroEntrada(mensagemBackupInvalido());
    // Expanded in the run's temporary area (removed at a signal too; after a kill, by
    // the next run), and removed whatever happens.
    const QString area = AreaTemporaria::geral();
    QTemporaryDir temporario(QDir(area.isEmpty() ? QDir::tempPath() : area).filePath(QStringLiteral("kelpa-restauracao-XXXXXX")));
    if (!temporario.isValid())
        throw ErroArquivo(QStringLiteral("Não foi possível criar o arquivo temporário da restauração."));
    const QString expandido = temporario.filePath(CaminhosPrograma::nomeBanco());
    expandirVerificado(arquivoBackup, expandido, temporario.path());
    PontoParada::passo("restauracao-verificada");

    auto conexao = ConexaoBanco::abrir(expandido);
    // The store keeps this version's tables: a backup of an older version is brought up
    // to it first, as its file would be at its next opening, so that what the older
    // version lacked (tables, columns, the rows of new code tables) is there too.
    if (versaoAnterior(conexao->db()))
        AtualizacaoBase::executar(conexao->db());
    CopiaEntreBancos copia(conexao->db(), db);
    copia.setSubstituir(true);
    if (progresso)
        copia.setProgresso([&](const QString &, qint64 feitas, qint64 total) { progresso(feitas, total); });
    // All or nothing: the data there are replaced in the copy's one transaction.
    const QList<ResumoTabela> copiadas = copia.copiar();
    qint64 linhas = 0;
    for (const ResumoTabela &r : copiadas)
        linhas += r.linhas;
    return linhas;
}

bool CopiaSeguranca::versaoAnterior(const QSqlDatabase &db)
{
    if (VerificacaoBancoSqlite::precisaAtualizacao(db))
        return true;
    const std::optional<VersaoRegistrada> registrada = Migracao::versaoRegistrada(db);
    // (A database never opened by the program has no version yet: it is of this one.)
    return registrada && !registrada->versao.isEmpty()
           && QVersionNumber::fromString(registrada->versao) < QVersionNumber::fromString(versaoPrograma());
}

QString CopiaSeguranca::nomeAnterior(const QString &arquivoBanco)
{
    const QString base = arquivoBanco + QStringLiteral(".antes-da-restauracao-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    QString nome = base;
    for (int n = 2; QFileInfo::exists(nome); ++n)
        nome = base + u'-' + QString::number(n);
    return nome;
}

} // namespace kelpa
