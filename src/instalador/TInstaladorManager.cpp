/*
 * Does the file work of an installation, creating the database helper only on first need. The
 * constructor gives the installer directory a trailing "/" so package paths are built by plain
 * concatenation. The helper built by dm() keeps the user database path and the update database
 * name it saw on its first call, so setBaseUsuario and setDownloadNameMBDApp must come before any
 * database call. BackupOrRemove backs up on its first successful call and only deletes the old
 * program files on later calls with true. Copies never overwrite an existing file.
 */
#include "TInstaladorManager.h"

#include "TInstallManagerDm.h"

#include "app/banco/ErroBanco.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/CaminhosPrograma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

namespace kelpa {

TInstaladorManager::TInstaladorManager(QString diretorioInstalador)
    : CurrentInstalatorPath(std::move(diretorioInstalador))
    , DirInstallDefault(diretorioPadrao())
{
    // An empty installer directory stays empty, so package names are then taken relative to the
    // working directory.
    if (!CurrentInstalatorPath.isEmpty() && !CurrentInstalatorPath.endsWith(QLatin1Char('/')))
        CurrentInstalatorPath += QLatin1Char('/');
}

TInstaladorManager::~TInstaladorManager() = default;

QString TInstaladorManager::diretorioPadrao()
{
    QString dados = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset XDG_DATA_HOME and an empty one are treated alike.
    if (dados.isEmpty())
        dados = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(dados + QStringLiteral("/kelpa"));
}

QString TInstaladorManager::diretorioDaBase(const QString &diretorio)
{
    ArquivoIni ini(CaminhosPrograma::localizar(diretorio, CaminhosPrograma::nomeArquivoIni()));
    if (ini.carregar()) {
        const QString base = ini.valor(QStringLiteral("Defaults"), QStringLiteral("DiretorioBase")).trimmed();
        // A named base directory is accepted only if the database file is really there; a stale
        // entry falls back to `diretorio`.
        if (!base.isEmpty() && CaminhosPrograma::existe(base, CaminhosPrograma::nomeBanco()))
            return QDir::cleanPath(base);
    }
    return QDir::cleanPath(diretorio);
}

void TInstaladorManager::setDownloadNameMBDApp(const QString &nome)
{
    m_downloadNameMBDApp = nome;
    // For example "KELPA_Qor.md_" gives "KELPA_Qor.mdb"; an empty name leaves both names empty.
    m_nomeBaseAtualizacao = nome.isEmpty() ? QString() : nome.left(nome.size() - 1) + QLatin1Char('b');
}

QString TInstaladorManager::baseUsuario() const
{
    // Without an explicit path, the database is looked up in the installation directory under its
    // installed spelling.
    return m_baseUsuario.isEmpty() ? instalado(ApplicationDBFileName) : m_baseUsuario;
}

QString TInstaladorManager::instalado(const QString &nome) const
{
    return CaminhosPrograma::localizar(ApplicationInstalPath, nome);
}

qint64 TInstaladorManager::FreeSpaceDisk() const
{
    // The installation directory may not exist yet: its nearest existing parent
    // is on the volume that will receive the files.
    QDir dir(ApplicationInstalPath.isEmpty() ? DirInstallDefault : ApplicationInstalPath);
    // Walks up one parent at a time, e.g. a missing ~/.local/share/kelpa is measured at
    // ~/.local/share; the root ends the walk.
    while (!dir.exists() && !dir.isRoot())
        dir.setPath(QFileInfo(dir.absolutePath()).path());
    const QStorageInfo volume(dir.absolutePath());
    // An invalid volume reports 0, so HasFreeSpace is false whenever ExpectedFreeSpaceDisk is 0 or
    // more.
    return volume.isValid() ? volume.bytesAvailable() / 1024 : 0;
}

bool TInstaladorManager::HasFreeSpace() const
{
    // Strictly greater: exactly the expected kilobytes is not enough.
    return FreeSpaceDisk() > ExpectedFreeSpaceDisk;
}

TInstallManagerDm &TInstaladorManager::dm()
{
    if (!m_dm) {
        // Built only once; a later change of the user database or the update name does not reach
        // it.
        m_dm = std::make_unique<TInstallManagerDm>(baseUsuario(), instalacao() + m_nomeBaseAtualizacao);
        m_dm->setDataPlano(DT_INIC_VIGN_PLANO);
    }
    return *m_dm;
}

void TInstaladorManager::OpenUserDatabase()
{
    // Checked here so the error names the missing path instead of leaving the open to fail inside
    // the helper.
    if (!QFileInfo::exists(baseUsuario()))
        throw ErroBanco(QStringLiteral("Não foi encontrada a base de dados do KELPA em %1").arg(QDir::toNativeSeparators(baseUsuario())));
    dm().OpenUserDatabase();
}

bool TInstaladorManager::NeedsDataCleanup()
{
    return dm().NeedsDataCleanup();
}

void TInstaladorManager::DeleteData2007()
{
    dm().DeleteData2007();
}

void TInstaladorManager::apagaArquivo(const QString &caminho)
{
    QFileInfo info(caminho);
    // A dangling symbolic link reports itself as not existing but is still removed.
    if (!info.exists() && !info.isSymLink())
        return;
    // Write permission is added first so a read-only file can still be deleted.
    QFile::setPermissions(caminho, QFile::permissions(caminho) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    QFile::remove(caminho);
}

void TInstaladorManager::BackupOrRemove(bool removerAntigos)
{
    if (!m_backupFeito) {
        const QString base = instalacao() + QStringLiteral("BKP20071_KELPA");
        QString nome = base;
        // Existing names are skipped: BKP20071_KELPA, then BKP20071_KELPA1, BKP20071_KELPA2 and so
        // on, so an older backup is never reused.
        for (int n = 1; QFileInfo::exists(nome); ++n)
            nome = base + QString::number(n);
        SecurtyDirPath = nome;
        if (!QDir().mkpath(nome))
            throw ErroBanco(QStringLiteral("Não foi possível criar pasta de cópia de segurança"));
        // Only the program, the user database and the export definitions are kept; any of them
        // that is missing is skipped without error.
        BackupFiles.clear();
        for (const QString &origem : {instalado(ApplicationFileName), baseUsuario(), instalado(ApplicationExptDataFileName)}) {
            if (!QFileInfo::exists(origem))
                continue;
            const QString destino = nome + QLatin1Char('/') + QFileInfo(origem).fileName();
            // The backup is what the user falls back on: a copy that fails stops here.
            if (!QFile::copy(origem, destino))
                throw ErroBanco(QStringLiteral("Não foi possível copiar %1 para a pasta de cópia de segurança %2")
                                    .arg(QDir::toNativeSeparators(origem), QDir::toNativeSeparators(nome)));
            BackupFiles << destino;
        }
    } else if (removerAntigos) {
        apagaArquivo(instalado(ApplicationFileName));
        apagaArquivo(instalado(ApplicationExptDataFileName));
    }
    // Reached only when the whole backup succeeded; a throw above leaves the flag false, so the
    // next call tries the backup again.
    m_backupFeito = true;
}

void TInstaladorManager::RemoveOldFiles()
{
    apagaArquivo(instalado(ApplicationExptDataFileName));
    // Clears a new database left beside the user's by an earlier update; the user database itself
    // is not touched.
    apagaArquivo(instalado(m_nomeBaseAtualizacao));
    apagaArquivo(instalado(ApplicationFileName));
}

void TInstaladorManager::copia(const QString &origem, const QString &destino) const
{
    // Never over an existing file: above all never over the user's database, nor
    // beside it under another letter case (a new empty Kelpa.db next to a KELPA.DB
    // copied from Windows would be the one the program opens).
    const QFileInfo alvo(destino);
    if (CaminhosPrograma::existe(alvo.path(), alvo.fileName()))
        return;
    if (!QFile::copy(origem, destino))
        throw ErroBanco(QStringLiteral("Não foi possível copiar o arquivo %1 para %2")
                            .arg(QDir::toNativeSeparators(origem), QDir::toNativeSeparators(destino)));
}

void TInstaladorManager::verificaPacote() const
{
    for (const QString &pacote : {DownloadNameExptDataApp, m_downloadNameMBDApp, DownloadNameExeApp}) {
        const QString caminho = CurrentInstalatorPath + pacote;
        if (!QFileInfo(caminho).isFile())
            throw ErroBanco(QStringLiteral("Não foi encontrado o arquivo %1").arg(pacote));
        // Opened, not only looked at: a file the installer cannot read would be
        // found out only after the old installation is gone.
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::ReadOnly))
            throw ErroBanco(QStringLiteral("Não foi possível ler o arquivo %1").arg(pacote));
    }
}

void TInstaladorManager::CopyInstallFiles()
{
    // Checked again right before copying, since old files may already have been removed by then.
    verificaPacote();
    copia(CurrentInstalatorPath + DownloadNameExeApp, instalacao() + ApplicationFileName);
    copia(CurrentInstalatorPath + DownloadNameExptDataApp, instalacao() + ApplicationExptDataFileName);
    copia(CurrentInstalatorPath + m_downloadNameMBDApp,
          instalacao() + (InstalationType == 1 ? m_nomeBaseAtualizacao : ApplicationDBFileName));
    // The program must stay runnable whatever the medium the package came on did to its mode.
    QFile::setPermissions(instalacao() + ApplicationFileName,
                          QFile::permissions(instalacao() + ApplicationFileName) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

void TInstaladorManager::UpdateSchema()
{
    dm().UpdateSchema();
}

bool TInstaladorManager::UpdateDatabase()
{
    return dm().UpdateDatabase();
}

void TInstaladorManager::RebuildConsts()
{
    dm().RebuildConsts();
}

QString TInstaladorManager::MsgErroUpdate() const
{
    // Empty when no database work was ever started.
    return m_dm ? m_dm->MsgErroUpdate() : QString();
}

void TInstaladorManager::CreateDefaultDir()
{
    if (!QDir().mkpath(DirInstallDefault))
        throw ErroBanco(QStringLiteral("Não foi possível Criar o Diretório de instalação do KELPA:") + DirInstallDefault);
}

void TInstaladorManager::CloseDatabases()
{
    // Nothing to close if the helper was never created.
    if (m_dm)
        m_dm->CloseDatabases();
}

void TInstaladorManager::RemovePackageFiles()
{
    const QString i = instalacao();
    const QString p = CurrentInstalatorPath;
    for (const QString &nome : {DownloadNameExeApp, DownloadNameExptDataApp}) {
        apagaArquivo(p + nome);
        apagaArquivo(i + nome);
    }
    // The new database copied beside the user's for the update is removed too, along with the
    // package's own name in both directories.
    apagaArquivo(i + m_nomeBaseAtualizacao);
    apagaArquivo(p + m_nomeBaseAtualizacao);
    apagaArquivo(p + m_downloadNameMBDApp);
    apagaArquivo(i + m_downloadNameMBDApp);
    // The marker files are removed from both the installation and the installer directory.
    for (const QString &nome : DisksInstalation) {
        apagaArquivo(i + nome);
        apagaArquivo(p + nome);
    }
}

} // namespace kelpa
