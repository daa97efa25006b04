// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace quellmark::testing {

// What one run of a command-line tool gave.
struct ToolRun {
    QString command;
    bool finished = false; // started, and ended by itself within its time limit
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    bool succeeded() const { return finished && exitCode == 0; }
    // The command, how it ended and what it printed, for failure messages.
    QString describe() const;
};

// Runs a tool to its end, killing it after timeoutMs.
ToolRun runTool(const QProcessEnvironment& environment, const QString& program,
                const QStringList& arguments, int timeoutMs);

} // namespace quellmark::testing
