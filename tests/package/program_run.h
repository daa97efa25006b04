#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What one run of a program gave, for the install and package tests,
// which check the install with the system's own tools.
struct ProgramRun {
    QString command;
    bool finished = false; // started, and ended by itself within its time limit
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    bool succeeded() const { return finished && exitCode == 0; }
    // The command, its status and what it printed, for failure messages.
    QByteArray describe() const;
};

// Runs program to its end, killing it after timeoutMs.
ProgramRun
runProgram(const QString& program, const QStringList& arguments, int timeoutMs,
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
