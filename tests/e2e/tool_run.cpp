/*
 * Runs a command-line tool, blocking until it ends or its time is up, and keeps the outcome in a
 * ToolRun that can word itself for a failure message.
 */
#include "tool_run.h"

#include "child_process.h"

namespace quellmark::e2e {

QString ToolRun::describe() const {
    if (!finished) {
        return QStringLiteral("'%1' failed to start or did not finish in time: %2")
            .arg(command, QString::fromLocal8Bit(err.trimmed()));
    }
    return QStringLiteral("'%1' exited with %2: %3")
        .arg(command)
        .arg(exitCode)
        .arg(QString::fromLocal8Bit(err.trimmed()));
}

ToolRun runTool(const QProcessEnvironment& environment, const QString& program,
                const QStringList& arguments, int timeoutMs) {
    ToolRun run;
    run.command = (QStringList{program} + arguments).join(u' ');
    ChildProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // A crash counts as not finished too, so exitCode keeps its -1 and succeeded() is false.
    run.finished =
        process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit;
    if (run.finished) {
        run.exitCode = process.exitCode();
    }
    run.out = process.readAllStandardOutput();
    // A tool that never started wrote no error output, so Qt's reason takes its place for
    // describe().
    run.err = process.error() == QProcess::FailedToStart ? process.errorString().toLocal8Bit()
                                                         : process.readAllStandardError();
    return run;
}

} // namespace quellmark::e2e
