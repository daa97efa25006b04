/*
 * Runs a program synchronously, gathers its outcome and output in a ProgramRun, and formats that
 * as text for failure messages.
 */
#include "program_run.h"

#include <QProcess>

QByteArray ProgramRun::describe() const {
    const QString status = finished ? QStringLiteral("exited with %1").arg(exitCode)
                                    : QStringLiteral("did not start or finish");
    // All four texts go in with one arg() call, so a "%1" within the program's output is not
    // replaced.
    return QStringLiteral("'%1' %2:\n%3%4")
        .arg(command, status, QString::fromLocal8Bit(out), QString::fromLocal8Bit(err))
        .toLocal8Bit();
}

ProgramRun runProgram(const QString& program, const QStringList& arguments, int timeoutMs,
                      const QProcessEnvironment& environment) {
    ProgramRun run;
    run.command = (QStringList{program} + arguments).join(u' ');
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // A crash also ends the wait successfully; the exit status check keeps it from counting as
    // finished, and exitCode stays -1.
    run.finished =
        process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit;
    if (run.finished) {
        run.exitCode = process.exitCode();
    } else if (process.state() != QProcess::NotRunning) {
        process.kill();
        // Waits for the killed process to end before its remaining output is read.
        process.waitForFinished();
    }
    run.out = process.readAllStandardOutput();
    run.err = process.error() == QProcess::FailedToStart ? process.errorString().toLocal8Bit()
                                                         : process.readAllStandardError();
    return run;
}
