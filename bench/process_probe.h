// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace quellmark::bench {

// What a finished (killed) program used over its whole life.
struct Usage {
    double cpuMs = 0;     // user + system time of all its threads
    double peakRssKb = 0; // the most resident memory it ever had
};

// A program the runner starts, watches and ends. Output goes to a log file,
// so that warnings do not mix with the figures.
class Program {
public:
    Program(const QStringList& command, const QProcessEnvironment& environment,
            const QString& logFile);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // Whether it has ended by itself (it is left to be reaped).
    bool hasEnded() const;

    // Kills it at once and reports its usage as the kernel counted it.
    Usage killAndReap();

    // Sends the signal and waits for the program to end by it (strace
    // writes its summary on SIGINT).
    Usage endWith(int signal);

private:
    pid_t pid_ = -1;
};

// CPU time so far of every thread a running process has now, in ns (the
// scheduler's own count, far finer than the clock ticks of /proc/PID/stat).
double cpuNs(pid_t pid);

// Context switches so far of every thread a running process has now, given
// up and forced alike: each is a wake-up of one of its threads.
double contextSwitches(pid_t pid);

// The process's high-water mark of resident memory so far, in kB.
double peakRssKb(pid_t pid);

// Whether the running process has a file of this name mapped (a shared
// library or plugin it loaded).
bool hasMapped(pid_t pid, const QString& fileName);

} // namespace quellmark::bench
