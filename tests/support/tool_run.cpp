// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "tool_run.h"

#include "child_process.h"

namespace quellmark::testing {

QString ToolRun::describe() const {
    const QString status = finished ? QStringLiteral("exited with %1").arg(exitCode)
                                    : QStringLiteral("failed to start or did not finish in time");
    // All four values go into one arg() call, so a "%1" that a tool happens to print stays as text
    // and is not filled in by a later substitution.
    return QStringLiteral("'%1' %2:\n%3\n%4")
        .arg(command, status, QString::fromLocal8Bit(out.trimmed()),
             QString::fromLocal8Bit(err.trimmed()));
}

ToolRun runTool(const QProcessEnvironment& environment, const QString& program,
                const QStringList& arguments, int timeoutMs) {
    ToolRun run;
    run.command = (QStringList{program} + arguments).join(u' ');
    ChildProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // A tool that crashed also counts as not finished: waitForFinished() returns true for it, but
    // its exit status is not NormalExit. exitCode then keeps its -1.
    run.finished =
        process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit;
    if (run.finished) {
        run.exitCode = process.exitCode();
    }
    run.out = process.readAllStandardOutput();
    // A program that never started has no error output, so the reason from QProcess takes its
    // place and reaches describe().
    run.err = process.error() == QProcess::FailedToStart ? process.errorString().toLocal8Bit()
                                                         : process.readAllStandardError();
    return run;
}

} // namespace quellmark::testing
