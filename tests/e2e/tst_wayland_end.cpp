// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The built game ended by Ctrl+E under a Weston that runs in a window of the
// X session, for real X input, started and ended again and again on one
// core that a busy program shares with it. Qt's Wayland platform, taking
// its connection's threads down as the application is destroyed, now and
// then waits for one of them for ever on a loaded core, which is why the
// game ends without destroying it (window/process_end.h); every start must
// end with status 0.

#include "child_process.h"
#include "game_under_test.h"
#include "wayland_log.h"
#include "weston_on_x.h"
#include "weston_session.h"
#include "x_actions.h"
#include "x_session.h"
#include "x_window_info.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <sched.h>

#include <optional>

using namespace quellmark::testing;

namespace {

// Starts enough for a hang that comes in one end out of six to show in
// nearly every run; a busy neighbour on the core makes it come far oftener.
constexpr int kStarts = 20;

// The first processor this test may run on, where the game and the busy
// program are pinned; none if the test's own set cannot be read.
std::optional<int> firstAllowedProcessor() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
        return std::nullopt;
    }
    for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
        if (CPU_ISSET(processor, &allowed)) {
            return processor;
        }
    }
    return std::nullopt;
}

// Runs the child on `processor` alone.
void pinTo(QProcess& process, int processor) {
    process.setChildProcessModifier([processor] {
        cpu_set_t only;
        CPU_ZERO(&only);
        CPU_SET(processor, &only);
        sched_setaffinity(0, sizeof only, &only);
    });
}

} // namespace

class TestWaylandEnd : public QObject {
    Q_OBJECT

private slots:
    void ctrlEEndsEveryStartOnABusyCore();
};

void TestWaylandEnd::ctrlEEndsEveryStartOnABusyCore() {
    XSession session;
    QString failure;
    QVERIFY2(session.start(failure), qPrintable(failure));
    WestonSession compositor;
    const std::optional<QString> output = startWestonOnX(session, compositor, {}, failure);
    QVERIFY2(output, qPrintable(failure));

    const std::optional<int> processor = firstAllowedProcessor();
    QVERIFY(processor);
    quellmark::testing::ChildProcess busy;
    pinTo(busy, *processor);
    busy.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
    QVERIFY2(busy.waitForStarted(kWindowAppearsMs), qPrintable(busy.errorString()));

    // The protocol log shows when the game has the keyboard; into a file,
    // which the game never waits on as it would on a full pipe.
    QProcessEnvironment environment = compositor.environment();
    environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("1"));
    const QTemporaryDir logFolder;
    QVERIFY(logFolder.isValid());
    for (int start = 1; start <= kStarts; ++start) {
        const QString logPath = logFolder.filePath(QStringLiteral("game-%1.err").arg(start));
        const auto log = [&] {
            QFile file(logPath);
            return parseWaylandLog(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        };
        quellmark::testing::ChildProcess game;
        game.setProcessEnvironment(environment);
        game.setStandardErrorFile(logPath);
        pinTo(game, *processor);
        game.start(QString::fromUtf8(kGameProgram), {});
        QVERIFY2(game.waitForStarted(kWindowAppearsMs), qPrintable(game.errorString()));
        const bool ready = QTest::qWaitFor(
            [&] {
                const WaylandLog now = log();
                return (now.firstFrameSent() &&
                        now.received(QStringLiteral("wl_keyboard"), QStringLiteral("enter"))) ||
                       game.state() != QProcess::Running;
            },
            kWindowAppearsMs);
        QVERIFY2(ready && game.state() == QProcess::Running,
                 qPrintable(QStringLiteral("start %1: the game has no keyboard; said: %2")
                                .arg(start)
                                .arg(log().otherLines.join(u'\n'))));

        const quellmark::testing::ToolRun pressed =
            pressKeys(session, *output, QStringLiteral("ctrl+e"));
        QVERIFY2(pressed.succeeded(), qPrintable(pressed.describe()));
        QVERIFY2(game.waitForFinished(kProgramEndsMs),
                 qPrintable(QStringLiteral("start %1: the game still runs %2 ms after Ctrl+E")
                                .arg(start)
                                .arg(kProgramEndsMs)));
        QCOMPARE(game.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game.exitCode(), 0);
        QCOMPARE(log().otherLines, QStringList());
    }
}

QTEST_GUILESS_MAIN(TestWaylandEnd)
#include "tst_wayland_end.moc"
