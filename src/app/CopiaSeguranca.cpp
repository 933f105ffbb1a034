#include "CopiaSeguranca.h"

#include "app/banco/ConexaoBanco.h"
#include "app/banco/Consulta.h"
#include "app/banco/ErroBanco.h"
#include "app/banco/VerificacaoBancoSqlite.h"
#include "exportacao/TGzip.h"
#include "plataforma/AreaTemporaria.h"
#include "plataforma/CaminhosPrograma.h"
#include "plataforma/PontoParada.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace kelpa {

QString CopiaSeguranca::nomeArquivo(const QDateTime &momento)
{
    return QStringLiteral("Kelpa%1.BKP").arg(momento.toString(QStringLiteral("yyyyMMddHHmmss")));
}

QString CopiaSeguranca::gerar(const QSqlDatabase &db, const QString &diretorio, const QDateTime &momento)
{
    const QFileInfo destino(diretorio.trimmed());
    if (diretorio.trimmed().isEmpty() || !destino.isDir())
        throw ErroBanco(QStringLiteral("O diretório de destino do backup não existe: %1").arg(QDir::toNativeSeparators(diretorio)));

    // A snapshot through the connection: consistent even while another station
    // writes, and the file the user keeps is always a whole database.
    const QString area = AreaTemporaria::geral();
    QTemporaryDir temporario(QDir(area.isEmpty() ? QDir::tempPath() : area).filePath(QStringLiteral("kelpa-backup-XXXXXX")));
    if (!temporario.isValid())
        throw ErroBanco(QStringLiteral("Não foi possível criar o arquivo temporário do backup."));
    const QString copia = temporario.filePath(CaminhosPrograma::nomeBanco());
    Consulta vacuo(db, QStringLiteral("VACUUM INTO :ARQUIVO"));
    vacuo.bind(QStringLiteral(":ARQUIVO"), copia);
    vacuo.executar();
    PontoParada::passo("backup-copiado");

    const QString arquivo = QDir(destino.absoluteFilePath()).filePath(nomeArquivo(momento));
    TGzip gzip;
    gzip.setWindowOnError(false);
    gzip.setFileSource(copia);
    gzip.setFileDestination(arquivo);
    if (gzip.Compress() != TGzip::Ok)
        throw ErroBanco(gzip.MsgErro());
    return arquivo;
}

QString CopiaSeguranca::restaurar(const QString &arquivoBackup, const QString &arquivoBanco)
{
    if (arquivoBackup.trimmed().isEmpty() || !QFileInfo(arquivoBackup).isFile())
        throw ErroBanco(mensagemBackupInvalido());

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
        throw ErroBanco(QStringLiteral("Não foi possível gravar no diretório da base de dados %1.")
                            .arg(QDir::toNativeSeparators(diretorio)));
    AreaTemporaria::registrar(temporario.path());
    struct Liberacao {
        QString caminho;
        ~Liberacao() { AreaTemporaria::liberar(caminho); }
    } liberacao{temporario.path()};

    // No KELPA database comes near this; a backup that expands past it, or past the
    // free space, is stopped before it fills the disk.
    const qint64 livre = QStorageInfo(diretorio).bytesAvailable();
    const qint64 folga = 16ll * 1024 * 1024;
    const bool limitadoPeloDisco = livre >= 0 && livre - folga < tamanhoMaximoBase();
    const qint64 limite = limitadoPeloDisco ? qMax<qint64>(livre - folga, 1) : tamanhoMaximoBase();
    const QString mensagemDisco = QStringLiteral("Não há espaço em disco para recuperar o backup em %1. Nada foi alterado.")
                                      .arg(QDir::toNativeSeparators(diretorio));

    const QString expandido = temporario.filePath(CaminhosPrograma::nomeBanco());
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
            throw ErroBanco(mensagemDisco, gzip.MsgErro());
        throw ErroBanco(mensagemBackupInvalido(), gzip.MsgErro());
    case TGzip::DestinoInacessivel:
    case TGzip::ErroGravacao:
    case TGzip::ErroFechamento: {
        // The backup was fine; the disk was not.
        const qint64 agora = QStorageInfo(diretorio).bytesAvailable();
        throw ErroBanco(agora >= 0 && agora < folga ? mensagemDisco
                                                   : QStringLiteral("Não foi possível gravar no diretório da base de dados %1.")
                                                         .arg(QDir::toNativeSeparators(diretorio)),
                        gzip.MsgErro());
    }
    default:
        throw ErroBanco(mensagemBackupInvalido(), gzip.MsgErro());
    }

    // Only a whole KELPA database takes the place of the one there is.
    {
        std::unique_ptr<ConexaoBanco> conexao;
        try {
            conexao = ConexaoBanco::abrir(expandido);
        } catch (const ErroBanco &e) {
            throw ErroBanco(mensagemBackupInvalido(), e.textoCompleto());
        }
        const QString motivo = VerificacaoBancoSqlite::motivoRecusa(conexao->db());
        if (!motivo.isEmpty())
            throw ErroBanco(mensagemBackupInvalido(), motivo);
    }
    PontoParada::passo("restauracao-verificada");

    // The database replaced stays beside it, so that the restore can be undone: a
    // second name for the same file, made before the new one takes its place.
    const QString anterior = nomeAnterior(banco.absoluteFilePath());
    const QByteArray nomeBanco = QFile::encodeName(banco.absoluteFilePath());
    if (::link(nomeBanco.constData(), QFile::encodeName(anterior).constData()) != 0
        && !QFile::copy(banco.absoluteFilePath(), anterior))
        throw ErroBanco(QStringLiteral("Não foi possível guardar a base de dados atual em %1. Nada foi alterado.")
                            .arg(QDir::toNativeSeparators(anterior)));
    PontoParada::passo("restauracao-anterior-guardada");
    if (std::rename(QFile::encodeName(expandido).constData(), nomeBanco.constData()) != 0) {
        const int erro = errno;
        QFile::remove(anterior);
        throw ErroBanco(QStringLiteral("Não foi possível substituir a base de dados %1: %2")
                            .arg(QDir::toNativeSeparators(banco.absoluteFilePath()), QString::fromLocal8Bit(std::strerror(erro))));
    }
    return anterior;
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
