#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace quellmark::e2e {

// What one run of a command-line tool gave.
struct ToolRun {
    QString command;
    bool finished = false; // it ended by itself within its time limit
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    bool succeeded() const { return finished && exitCode == 0; }
    // A one-line account for failure messages.
    QString describe() const;
};

// Runs a tool to its end, killing it after timeoutMs.
ToolRun runTool(const QProcessEnvironment& environment, const QString& program,
                const QStringList& arguments, int timeoutMs);

} // namespace quellmark::e2e
