/*
 * Keeps every path a run must remove in fixed static slots, so that both the normal end and a
 * signal handler can delete them without allocating. Two slots hold the private and general areas,
 * made by mkdtemp under a name carrying the process number; eight more hold paths registered from
 * outside. iniciar sweeps what dead runs left, installs the handler, and arranges removal at
 * static destruction. removerTudo clears each slot's flag as it takes it, so a path is removed
 * once.
 */
#include "AreaTemporaria.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kelpa {

namespace {

// Buffer size including the terminating zero; a longer path is not stored.
constexpr std::size_t tamanhoCaminho = 4096;
// At most eight outside paths; registrar stores no ninth one.
constexpr int vagas = 8;

// Paths a signal handler may remove: plain char arrays written before their flag
// is raised, so that the handler never reads half a path.
struct Caminho {
    char texto[tamanhoCaminho];
    std::atomic<bool> ocupado{false};
};
Caminho g_privada;
Caminho g_geral;
std::array<Caminho, vagas> g_registrados;

// The flag is raised only after the copy, and false is returned when the path and its terminator
// do not fit.
bool guardar(Caminho &destino, const QString &caminho)
{
    const QByteArray bytes = QFile::encodeName(caminho);
    if (bytes.size() + 1 > qsizetype(tamanhoCaminho))
        return false;
    std::memcpy(destino.texto, bytes.constData(), std::size_t(bytes.size()) + 1);
    destino.ocupado.store(true);
    return true;
}

// Removes a file or a directory tree with calls that are safe inside a signal
// handler (no allocation, no locks). Goes a few levels down only: the areas hold
// files and at most a directory of files.
void removerArvore(int diretorioPai, const char *nome, int nivel)
{
    // A file or symbolic link goes at once; a name already gone counts as removed.
    if (::unlinkat(diretorioPai, nome, 0) == 0 || errno == ENOENT)
        return;
    // A directory nested deeper than this is not entered, so its removal and that of the
    // directories above it fail.
    if (nivel > 4)
        return;
    const int fd = ::openat(diretorioPai, nome, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        alignas(8) char buffer[4096];
        for (;;) {
            // Reads directory entries with the raw system call rather than opendir, which
            // allocates.
            const long n = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (long pos = 0; pos < n;) {
                // Layout of one kernel directory entry; d_reclen gives the offset of the next.
                struct Entrada {
                    ino64_t d_ino;
                    off64_t d_off;
                    unsigned short d_reclen;
                    unsigned char d_type;
                    char d_name[1];
                };
                const auto *e = reinterpret_cast<const Entrada *>(buffer + pos);
                const char *n2 = e->d_name;
                // Skips "." and "..".
                if (!(n2[0] == '.' && (n2[1] == '\0' || (n2[1] == '.' && n2[2] == '\0'))))
                    removerArvore(fd, n2, nivel + 1);
                pos += e->d_reclen;
            }
        }
        ::close(fd);
    }
    ::unlinkat(diretorioPai, nome, AT_REMOVEDIR);
}

// exchange clears the flag and returns its old value, so only the first caller that finds it set
// removes the path.
void removerCaminho(Caminho &c)
{
    if (c.ocupado.exchange(false))
        removerArvore(AT_FDCWD, c.texto, 0);
}

void removerTudo()
{
    for (Caminho &c : g_registrados)
        removerCaminho(c);
    removerCaminho(g_privada);
    removerCaminho(g_geral);
}

extern "C" void aoReceberSinal(int sinal)
{
    // errno is restored because the handler may interrupt code that is about to read it.
    const int erroSalvo = errno;
    removerTudo();
    errno = erroSalvo;
    // The default action now: the run ends as the signal meant it to.
    ::signal(sinal, SIG_DFL);
    ::raise(sinal);
}

// A run whose process no longer exists (a live one, ours or another user's, is
// left alone: a reused number only delays the sweep).
bool processoMorto(qint64 pid)
{
    // A number of zero or less, or this run's own, never counts as dead. Signal 0 only tests
    // existence, and EPERM (another user's process) counts as alive.
    if (pid <= 0 || pid == ::getpid())
        return false;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

QString baseGeral()
{
    return QDir::tempPath();
}

QString basePrivada()
{
    // The runtime directory is used only when it is a directory owned by the current user.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        struct stat info {};
        if (::stat(runtime.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid())
            return QFile::decodeName(runtime);
    }
    return baseGeral();
}

const QString prefixoArea = QStringLiteral("kelpa-");

QString criarArea(Caminho &destino, const QString &base)
{
    // Once made, the same area is returned on every later call.
    if (destino.ocupado.load())
        return QFile::decodeName(destino.texto);
    // With process 1234 the template ends "kelpa-1234-XXXXXX", and mkdtemp replaces the X's.
    QByteArray modelo = QFile::encodeName(QDir(base).filePath(AreaTemporaria::prefixoDaExecucao(prefixoArea) + QStringLiteral("XXXXXX")));
    if (!::mkdtemp(modelo.data())) // mode 0700
        return {};
    const QString caminho = QFile::decodeName(modelo);
    // An area whose path cannot be stored is removed again, since the handlers could never delete
    // it.
    if (!guardar(destino, caminho)) {
        ::rmdir(modelo.constData());
        return {};
    }
    return caminho;
}

// Its destructor runs at a normal exit, not on _exit or a fatal signal.
struct EncerramentoNormal {
    ~EncerramentoNormal() { removerTudo(); }
};

} // namespace

void AreaTemporaria::iniciar()
{
    // Constructed here, so removal at exit happens only in programs that call iniciar.
    static EncerramentoNormal encerramento;
    varrer(basePrivada(), prefixoArea);
    // Skips a second sweep when both areas share the same base.
    if (basePrivada() != baseGeral())
        varrer(baseGeral(), prefixoArea);
    struct sigaction acao {};
    acao.sa_handler = aoReceberSinal;
    sigemptyset(&acao.sa_mask);
    for (const int sinal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(sinal, &acao, nullptr);
}

QString AreaTemporaria::privada()
{
    return criarArea(g_privada, basePrivada());
}

QString AreaTemporaria::geral()
{
    return criarArea(g_geral, baseGeral());
}

// Stores the absolute path in the first free slot; if guardar fails, the path is left
// unregistered.
void AreaTemporaria::registrar(const QString &caminho)
{
    for (Caminho &c : g_registrados) {
        if (!c.ocupado.load()) {
            guardar(c, QFileInfo(caminho).absoluteFilePath());
            return;
        }
    }
}

// Frees every slot holding the same absolute path.
void AreaTemporaria::liberar(const QString &caminho)
{
    const QByteArray bytes = QFile::encodeName(QFileInfo(caminho).absoluteFilePath());
    for (Caminho &c : g_registrados)
        if (c.ocupado.load() && bytes == c.texto)
            c.ocupado.store(false);
}

QString AreaTemporaria::prefixoDaExecucao(const QString &prefixo)
{
    // "kelpa-" with process 1234 gives "kelpa-1234-".
    return prefixo + QString::number(::getpid()) + u'-';
}

int AreaTemporaria::varrer(const QString &diretorio, const QString &prefixo)
{
    int removidos = 0;
    const QFileInfoList entradas = QDir(diretorio).entryInfoList({prefixo + u'*'}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &e : entradas) {
        // "<prefixo><pid>-<resto>", owned by us.
        const QString resto = e.fileName().mid(prefixo.size());
        const qsizetype traco = resto.indexOf(u'-');
        bool numero = false;
        // "kelpa-999-x" gives 999. A dash right after the prefix, as in "kelpa--x", leaves numero
        // false, and the entry is kept.
        const qint64 pid = traco > 0 ? resto.left(traco).toLongLong(&numero) : 0;
        if (!numero || e.ownerId() != ::getuid() || !processoMorto(pid))
            continue;
        const QByteArray pai = QFile::encodeName(diretorio);
        // The parent is opened for each entry, and the tree is removed relative to that
        // descriptor.
        const int fd = ::open(pai.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            continue;
        removerArvore(fd, QFile::encodeName(e.fileName()).constData(), 0);
        ::close(fd);
        ++removidos;
    }
    return removidos;
}

void AreaTemporaria::encerrar()
{
    removerTudo();
}

} // namespace kelpa
