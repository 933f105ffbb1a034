/*
 * Starts the command-line program built as KELPA_CLI in a child process. It feeds the process
 * standard input, waits up to two minutes for it to end, and collects its exit code and both
 * output streams as UTF-8 text.
 */
#include "ExecutaCli.h"

#include <QProcess>

namespace kelpa::teste {

SaidaCli executarCli(const QStringList &argumentos, const QByteArray &entrada, const QStringList &ambiente)
{
    QProcess processo;
    if (!ambiente.isEmpty()) {
        QProcessEnvironment variaveis = QProcessEnvironment::systemEnvironment();
        // Only the first '=' splits the entry, so a value that holds more '=' keeps them, and an
        // entry with no '=' gives an empty value.
        for (const QString &v : ambiente)
            variaveis.insert(v.section(u'=', 0, 0), v.section(u'=', 1));
        processo.setProcessEnvironment(variaveis);
    }
    processo.setProgram(QStringLiteral(KELPA_CLI));
    processo.setArguments(argumentos);
    processo.start();
    processo.waitForStarted();
    if (!entrada.isEmpty())
        processo.write(entrada);
    // Standard input is closed even when nothing was written, so a program that reads until end of
    // input can finish.
    processo.closeWriteChannel();
    processo.waitForFinished(120000);
    SaidaCli saida;
    // A process that did not exit normally, such as a crash, is reported as -1 rather than as an
    // exit code.
    saida.codigo = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    saida.out = QString::fromUtf8(processo.readAllStandardOutput());
    saida.err = QString::fromUtf8(processo.readAllStandardError());
    return saida;
}

} // namespace kelpa::teste
