// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The game under tight limits of open files, address space, stack, data and
// processes: below what it needs it ends with one line and status 1 (never
// an abort, a hang or a core), and above it it starts and plays. A soft
// limit below what it needs under a hard one that allows it is raised, and
// the game plays.

#include "child_process.h"
#include "game_start.h"
#include "game_under_test.h"
#include "x_actions.h"
#include "x_session.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <linux/close_range.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest/QtTest>

using namespace quellmark::testing;

namespace {

// Beyond standard input, output and error; where the kernel has no
// close_range, the descriptors looked at one by one for being inherited.
constexpr int kFirstInheritedDescriptor = 3;
constexpr int kInheritedDescriptorsLooked = 4096;

// How many processes and threads run as `user` now: what its limit of
// processes counts.
int tasksOf(uid_t user) {
    int tasks = 0;
    const QDir processes(QStringLiteral("/proc"));
    for (const QString& pid : processes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(processes.filePath(pid + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly)) {
            continue;
        }
        for (const QByteArray& line : status.readAll().split('\n')) {
            // The real user id comes first.
            if (line.startsWith("Uid:") &&
                line.mid(4).simplified().split(' ').value(0).toUInt() == user) {
                tasks += static_cast<int>(QDir(processes.filePath(pid + QStringLiteral("/task")))
                                              .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                              .size());
            }
        }
    }
    return tasks;
}

// The first user id from here on that no account has and nothing runs as:
// a user of its own for the game, whose limit of processes then counts the
// game's threads alone.
uid_t idleUserId() {
    constexpr uid_t kFirstCandidate = 61000;
    uid_t id = kFirstCandidate;
    while (::getpwuid(id) != nullptr || tasksOf(id) != 0) {
        ++id;
    }
    return id;
}

// A copy of the game and a home for it that another user may use, since
// the build tree may lie in a folder only root can enter.
class OtherUsersGame {
public:
    bool prepare(uid_t user, QString& failure) {
        const QString program = folder_.filePath(QStringLiteral("quellmark"));
        home_ = folder_.filePath(QStringLiteral("home"));
        const QFileDevice::Permissions open = QFile::ReadOwner | QFile::WriteOwner |
                                              QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                              QFile::ReadOther | QFile::ExeOther;
        if (!folder_.isValid() || !QFile::setPermissions(folder_.path(), open) ||
            !QFile::copy(QString::fromUtf8(kGameProgram), program) ||
            !QFile::setPermissions(program, open) || !QDir().mkpath(home_) ||
            ::chown(home_.toLocal8Bit().constData(), user, user) != 0 ||
            // Owner-only, as Qt wants a runtime directory.
            !QFile::setPermissions(home_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
            failure = QStringLiteral("cannot put a copy of the game for user %1 in %2")
                          .arg(user)
                          .arg(folder_.path());
            return false;
        }
        program_ = program;
        return true;
    }
    QString program() const { return program_; }
    QString home() const { return home_; }

private:
    QTemporaryDir folder_;
    QString program_;
    QString home_;
};

} // namespace

class TestStartLimits : public QObject {
    Q_OBJECT

private slots:
    void endsInOneLineUnderAResourceLimit_data();
    void endsInOneLineUnderAResourceLimit();
};

void TestStartLimits::endsInOneLineUnderAResourceLimit_data() {
    QTest::addColumn<int>("resource");
    // The soft limit, and the hard one; prlimit's soft:hard.
    QTest::addColumn<qulonglong>("limit");
    QTest::addColumn<qulonglong>("hard");
    // The game's whole standard error when it cannot start under the limit,
    // as a pattern; empty for a limit it must start and play under.
    QTest::addColumn<QString>("err");

    // Descriptors: the count the process has open when it starts depends on
    // what it is given, so the free count is any.
    const QString fewFiles =
        oneLine(QStringLiteral("quellmark: too few file descriptors: the limit of open "
                               "files leaves NUMBER free, and the game needs 16"))
            .replace(QStringLiteral("NUMBER"), QStringLiteral("\\d+"));
    const auto tooLittle = [](int mebibytes) {
        return oneLine(QStringLiteral("quellmark: not enough memory: the address space is "
                                      "limited to %1 MiB, and the game needs 256 MiB")
                           .arg(mebibytes));
    };
    const QString noThread = oneLine(QStringLiteral(
        "quellmark: cannot start a thread: too many processes or threads are running"));
    const QString noThreadStack = oneLine(
        QStringLiteral("quellmark: cannot start a thread: not enough memory for its stack"));
    const auto tooSmallAStack = [](int kibibytes) {
        return oneLine(QStringLiteral("quellmark: not enough stack: the stack size is limited to "
                                      "%1 KiB, and the game needs 1024 KiB")
                           .arg(kibibytes));
    };
    constexpr qulonglong kNoLimit = RLIM_INFINITY;
    constexpr qulonglong kKibibyte = 1024;
    // prlimit takes bytes; at each of these limits the game used to fail:
    // One descriptor free: Qt said no platform plugin was installed. Five
    // or six: GLib trapped creating a pipe. Eight: Fontconfig found no configuration.
    QTest::newRow("--nofile=4") << int{RLIMIT_NOFILE} << qulonglong{4} << qulonglong{4} << fewFiles;
    QTest::newRow("--nofile=6") << int{RLIMIT_NOFILE} << qulonglong{6} << qulonglong{6} << fewFiles;
    QTest::newRow("--nofile=8") << int{RLIMIT_NOFILE} << qulonglong{8} << qulonglong{8} << fewFiles;
    QTest::newRow("--nofile=64") << int{RLIMIT_NOFILE} << qulonglong{64} << qulonglong{64}
                                 << QString();
    // A soft limit the game raises: it used to be refused.
    QTest::newRow("--nofile=10:4096")
        << int{RLIMIT_NOFILE} << qulonglong{10} << qulonglong{4096} << QString();
    // 85 to 98 MB: a hang with no window; 90 MB: std::bad_alloc and a core;
    // just under 100 MB: SIGSEGV in Fontconfig; about 100 MB: the window,
    // then "lost the connection" when Qt's reader could not map memory.
    QTest::newRow("--as=90000000")
        << int{RLIMIT_AS} << qulonglong{90'000'000} << qulonglong{90'000'000} << tooLittle(85);
    QTest::newRow("--as=100000000")
        << int{RLIMIT_AS} << qulonglong{100'000'000} << qulonglong{100'000'000} << tooLittle(95);
    QTest::newRow("--as=200000000")
        << int{RLIMIT_AS} << qulonglong{200'000'000} << qulonglong{200'000'000} << tooLittle(190);
    QTest::newRow("--as=300000000")
        << int{RLIMIT_AS} << qulonglong{300'000'000} << qulonglong{300'000'000} << QString();
    QTest::newRow("--as=209715200:unlimited")
        << int{RLIMIT_AS} << qulonglong{200 * kKibibyte * kKibibyte} << kNoLimit << QString();
    // 88 KiB or less: SIGSEGV and a core in QApplication or Fontconfig. A
    // soft limit under a high hard one is raised, the program started again.
    // (At 16 KiB the program may die before main, in the C library's or
    // Qt's own start, where nothing of the game's runs.)
    QTest::newRow("--stack=90112") << int{RLIMIT_STACK} << qulonglong{88 * kKibibyte}
                                   << qulonglong{88 * kKibibyte} << tooSmallAStack(88);
    QTest::newRow("--stack=524288") << int{RLIMIT_STACK} << qulonglong{512 * kKibibyte}
                                    << qulonglong{512 * kKibibyte} << tooSmallAStack(512);
    QTest::newRow("--stack=90112:unlimited")
        << int{RLIMIT_STACK} << qulonglong{88 * kKibibyte} << kNoLimit << QString();
    QTest::newRow("--stack=65536:2097152") << int{RLIMIT_STACK} << qulonglong{64 * kKibibyte}
                                           << qulonglong{2048 * kKibibyte} << QString();
    // A thread's stack is data: the failure was blamed on the limit of processes.
    QTest::newRow("--data=8000000")
        << int{RLIMIT_DATA} << qulonglong{8'000'000} << qulonglong{8'000'000} << noThreadStack;
    QTest::newRow("--data=16000000")
        << int{RLIMIT_DATA} << qulonglong{16'000'000} << qulonglong{16'000'000} << noThreadStack;
    // One or two: Qt could not start its threads and waited for ever.
    QTest::newRow("--nproc=1") << int{RLIMIT_NPROC} << qulonglong{1} << qulonglong{1} << noThread;
    QTest::newRow("--nproc=2") << int{RLIMIT_NPROC} << qulonglong{2} << qulonglong{2} << noThread;
    QTest::newRow("--nproc=64") << int{RLIMIT_NPROC} << qulonglong{64} << qulonglong{64}
                                << QString();
}

void TestStartLimits::endsInOneLineUnderAResourceLimit() {
    QFETCH(int, resource);
    QFETCH(qulonglong, limit);
    QFETCH(qulonglong, hard);
    QFETCH(QString, err);
#ifdef QUELLMARK_GAME_SANITIZED
    if (resource == RLIMIT_AS || resource == RLIMIT_DATA) {
        QSKIP("the sanitized game reserves terabytes of address space for its shadow memory at "
              "its first instruction, and maps its own tables before the game's code runs, so "
              "under a limit of the address space or of data it fails first; the release and "
              "debug builds hold the rule");
    }
#endif
    XSession session;
    QString failure;
    QVERIFY2(session.start(failure), qPrintable(failure));

    QProcessEnvironment environment = session.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QString program = QString::fromUtf8(kGameProgram);
    // The limit of processes binds no root, so root runs the game as a user
    // of its own. Any other user runs it as itself, and a limit the game
    // must play under is raised by what that user runs already.
    const bool ownUser = resource == RLIMIT_NPROC && ::geteuid() == 0;
    const uid_t user = ownUser ? idleUserId() : 0;
    if (resource == RLIMIT_NPROC && !ownUser && err.isEmpty()) {
        limit += static_cast<qulonglong>(tasksOf(::getuid()));
        hard = std::max(hard, limit);
    }
    OtherUsersGame copy;
    if (ownUser) {
        QVERIFY2(copy.prepare(user, failure), qPrintable(failure));
        program = copy.program();
        environment.insert(QStringLiteral("HOME"), copy.home());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), copy.home());
    }
    quellmark::testing::ChildProcess game;
    game.setProcessEnvironment(environment);
    const auto resourceName = static_cast<__rlimit_resource>(resource);
    const rlimit bound{static_cast<rlim_t>(limit), static_cast<rlim_t>(hard)};
    game.setChildProcessModifier([resourceName, bound, ownUser, user] {
        // The game gets standard input, output and error alone, as from a
        // shell: what the test was given (ctest's and make's descriptors)
        // would count against the limit of open files.
        if (::close_range(kFirstInheritedDescriptor, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
            for (int fd = kFirstInheritedDescriptor; fd < kInheritedDescriptorsLooked; ++fd) {
                ::fcntl(fd, F_SETFD, FD_CLOEXEC);
            }
        }
        // A limit that does not take would let the row pass untested.
        if (::setrlimit(resourceName, &bound) != 0) {
            ::_exit(EXIT_FAILURE);
        }
        if (ownUser &&
            (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0)) {
            ::_exit(EXIT_FAILURE);
        }
        // After the change of user, which clears it.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
    game.start(program, {});
    QVERIFY2(game.waitForStarted(kAnswerMs), qPrintable(game.errorString()));

    if (err.isEmpty()) {
        const QStringList windows = waitForGameWindows(session, game, failure);
        QVERIFY2(
            !windows.isEmpty(),
            qPrintable(QStringLiteral("%1; said: %2")
                           .arg(failure, QString::fromLocal8Bit(game.readAllStandardError()))));
        const quellmark::testing::ToolRun keys =
            pressKeys(session, windows.constFirst(), QStringLiteral("ctrl+e"));
        QVERIFY2(keys.succeeded(), qPrintable(keys.describe()));
    }
    // A game that hangs is stopped by this deadline, which a start refused
    // early or a game ended by Ctrl+E meets with ease.
    const bool ended = game.waitForFinished(err.isEmpty() ? kProgramEndsMs : kAnswerMs);
    const QString said = QString::fromLocal8Bit(game.readAllStandardError());
    QVERIFY2(ended, qPrintable(QStringLiteral("still running, having said: %1").arg(said)));
    QVERIFY2(
        game.exitStatus() == QProcess::NormalExit,
        qPrintable(QStringLiteral("ended by signal %1; said: %2").arg(game.exitCode()).arg(said)));
    if (err.isEmpty()) {
        QCOMPARE(game.exitCode(), kSuccessStatus);
        return;
    }
    QVERIFY2(QRegularExpression(err).match(said).hasMatch(), qPrintable(said));
    QCOMPARE(game.exitCode(), kNoDisplayStatus);
    QCOMPARE(game.readAllStandardOutput(), QByteArray());
}

QTEST_GUILESS_MAIN(TestStartLimits)
#include "tst_start_limits.moc"
