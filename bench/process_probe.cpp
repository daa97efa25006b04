// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "process_probe.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <vector>

namespace quellmark::bench {

namespace {
// Starts a program under measurement, ends it and reads what it cost. A Program holds one child
// process from the spawn in its constructor until endWith() reaps it, and that reaping yields the
// CPU time and peak memory of its whole life. The free functions instead read /proc while a
// process is still running, so they work on any pid whose entries can be read, not just a
// Program's. They return 0 or false when those entries cannot be opened.
constexpr double kMsPerSecond = 1e3;
constexpr double kUsPerMs = 1e3;
} // namespace

Program::Program(const QStringList& command, const QProcessEnvironment& environment,
                 const QString& logFile) {
    // The byte arrays own the strings that argv and envp point into, so they must stay alive and
    // unchanged until the spawn below has returned.
    std::vector<QByteArray> argumentBytes;
    for (const QString& argument : command) {
        argumentBytes.push_back(argument.toLocal8Bit());
    }
    std::vector<QByteArray> environmentBytes;
    for (const QString& entry : environment.toStringList()) {
        environmentBytes.push_back(entry.toLocal8Bit());
    }
    std::vector<char*> argv;
    for (QByteArray& bytes : argumentBytes) {
        argv.push_back(bytes.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (QByteArray& bytes : environmentBytes) {
        envp.push_back(bytes.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray log = logFile.toLocal8Bit();
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.constData(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    // This comes after the log is opened on stdout, so that stderr shares that same open file.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        // Kept only on success; otherwise pid_ stays -1 and started() is false.
        pid_ = pid;
    }
    posix_spawn_file_actions_destroy(&actions);
}

Program::~Program() {
    if (started()) {
        killAndReap();
    }
}

bool Program::hasEnded() const {
    // With WNOHANG, waitid also returns 0 while the child still runs. The zeroed si_pid then tells
    // that case apart. WNOWAIT leaves an ended child unreaped, so endWith() can still collect its
    // usage.
    siginfo_t info{};
    return started() &&
           waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid_;
}

Usage Program::killAndReap() {
    return endWith(SIGKILL);
}

Usage Program::endWith(int signal) {
    Usage usage;
    if (!started()) {
        return usage;
    }
    // An ended child keeps its pid until it is reaped, so this cannot hit another process. The
    // signal must be one that ends the program, because wait4 blocks without a time limit.
    kill(pid_, signal);
    int status = 0;
    rusage used{};
    wait4(pid_, &status, 0, &used);
    // The kernel may reuse the number from here on; clearing it keeps the destructor from
    // signalling again.
    pid_ = -1;
    // The kernel keeps the sum of both exact; only its split is sampled.
    usage.cpuMs = static_cast<double>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) * kMsPerSecond +
                  static_cast<double>(used.ru_utime.tv_usec + used.ru_stime.tv_usec) / kUsPerMs;
    usage.peakRssKb = static_cast<double>(used.ru_maxrss);
    return usage;
}

double cpuNs(pid_t pid) {
    double total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (stat.open(QIODevice::ReadOnly)) {
            // The first field of schedstat is the thread's time on a CPU, in ns. A thread that
            // ended after the listing is skipped.
            total += stat.readAll().split(' ').value(0).toDouble();
        }
    }
    return total;
}

double contextSwitches(pid_t pid) {
    double total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly)) {
            continue;
        }
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:") ||
                line.startsWith("nonvoluntary_ctxt_switches:")) {
                total += line.mid(line.indexOf(':') + 1).trimmed().toDouble();
            }
        }
    }
    return total;
}

double peakRssKb(pid_t pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            // "VmHWM:   5120 kB" loses its six-character label, is trimmed to "5120 kB" and gives
            // 5120.
            return line.mid(6).trimmed().split(' ').value(0).toDouble();
        }
    }
    return 0;
}

bool hasMapped(pid_t pid, const QString& fileName) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly)) {
        return false;
    }
    // The leading slash makes the whole file name match: "liba.so" does not match a path ending in
    // "/myliba.so".
    const QByteArray name = '/' + fileName.toLocal8Bit();
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.endsWith(name)) {
            return true;
        }
    }
    return false;
}

} // namespace quellmark::bench
