// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The game's X server goes while the game runs: however it goes, the game
// ends with one line and status 1, not a signal, a hang or Qt's own words.

#include "bomb_aim.h"
#include "child_process.h"
#include "game_start.h"
#include "game_under_test.h"
#include "image_difference.h"
#include "waits.h"
#include "x_actions.h"
#include "x_session.h"
#include "x_window_info.h"

#include <csignal>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QtTest/QtTest>

using namespace quellmark::testing;

namespace {

// Makes the X server go the way that breaks a writer: the server is
// frozen, so it can neither read nor close anything, and its end of every
// connection is shut for reading, with what was waiting for it thrown away.
// A client's next write, or the one it is blocked in, then finds nobody to
// read it and fails with EPIPE, and raises SIGPIPE, every time; its reading
// sees nothing. (A server that simply dies closes its connections, and the
// client's reader thread nearly always notices the hang-up before the next
// write: the SIGPIPE path would be left to chance.) The server stays frozen
// until it is sent SIGCONT.
bool endReadingOfTheServer(qint64 server, QString& failure) {
    const auto pid = static_cast<pid_t>(server);
    if (::kill(pid, SIGSTOP) != 0) {
        failure = QStringLiteral("cannot stop the X server: %1").arg(qt_error_string(errno));
        return false;
    }
    // Debian 12's <sys/pidfd.h> lacks extern "C", so the calls are made directly.
    const auto pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0) {
        failure = QStringLiteral("pidfd_open: %1").arg(qt_error_string(errno));
        return false;
    }
    int cut = 0;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(server));
    for (const QString& name : fds.entryList(QDir::Files | QDir::System)) {
        if (!QFileInfo(fds.filePath(name)).symLinkTarget().contains(QStringLiteral("socket:"))) {
            continue;
        }
        const auto fd = static_cast<int>(::syscall(SYS_pidfd_getfd, pidfd, name.toInt(), 0));
        if (fd < 0) {
            continue;
        }
        if (::shutdown(fd, SHUT_RD) == 0) {
            ++cut;
            char buffer[4096];
            while (::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
            }
        }
        ::close(fd);
    }
    ::close(pidfd);
    if (cut == 0) {
        failure = QStringLiteral("found no connection of the X server to cut");
        return false;
    }
    return true;
}

// Whether a look at the client area finds no bomb waiting at the top: it falls.
bool bombFalls(const QImage& clientArea, const QImage& background) {
    const QRect bombRows(0, 0, kClientSize.width(), kBombStartBox.height());
    return differingColumns(clientArea, background, bombRows).isEmpty();
}

// Drops a bomb by the pointer alone and returns once a look sees it fall,
// so that the game is then repainting it and waits for no answer from the
// server. Not by a key: the first key through XTest switches the server's
// keyboard, Qt reloads the keymap and waits for the server's replies, and a
// server frozen then leaves the game waiting for ever instead of writing.
// The pointer's own first use is settled first, by a press on the sky that
// a look must see the bomb follow.
bool dropAndSeeItFall(const XSession& session, const QString& windowId, QString& failure) {
    const std::optional<QRect> window = parseWindowGeometry(
        session.run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windowId}).out);
    const std::optional<QImage> background = loadBackground();
    if (!window || !background) {
        failure = QStringLiteral("no geometry of the game window, or no background picture");
        return false;
    }
    const GameOnScreen game{session, windowId, window->height() - kClientSize.height()};
    std::optional<Sighting> first;
    std::optional<Sighting> seen;
    const auto look = [&] {
        const std::optional<QImage> shown = game.clientArea();
        seen = shown ? sight(*shown, *background) : std::nullopt;
        return seen.has_value();
    };
    if (!QTest::qWaitFor(look, kRedrawMs)) {
        failure = quellmark::testing::waitedInVain(QStringLiteral("a look at the waiting bomb"),
                                                   kRedrawMs);
        return false;
    }
    first = seen;
    const int pressX = first->bombLeft < kClientSize.width() / 2 ? kClientSize.width() * 3 / 4
                                                                 : kClientSize.width() / 4;
    const quellmark::testing::ToolRun press = game.click({pressX, kSkyY});
    if (!press.succeeded()) {
        failure = press.describe();
        return false;
    }
    if (!QTest::qWaitFor([&] { return look() && seen->bombLeft != first->bombLeft; }, kRedrawMs)) {
        failure = quellmark::testing::waitedInVain(
            QStringLiteral("the bomb to follow a press on the sky"), kRedrawMs);
        return false;
    }
    // A look that comes after a whole fall has missed it: the bomb is
    // dropped again.
    QElapsedTimer trying;
    trying.start();
    while (trying.elapsed() < kRedrawMs) {
        const std::optional<Dropped> dropped = dropOffTheBoat(game, *background, failure);
        if (!dropped) {
            return false;
        }
        while (dropped->sinceDrop.elapsed() < kLastHitTestMs) {
            const std::optional<QImage> shown = game.clientArea();
            if (shown && bombFalls(*shown, *background)) {
                return true;
            }
        }
    }
    failure =
        quellmark::testing::waitedInVain(QStringLiteral("a look at the bomb falling"), kRedrawMs);
    return false;
}

// Whether the game's main thread now waits for a reply from the X server:
// with Qt's reader thread reading the connection, libxcb makes a thread
// that wants a reply wait on a condition variable, in futex(). Its event
// loop waits in poll() instead, and a paint that finds the connection full
// in a write.
bool mainThreadWaitsForAReply(qint64 game) {
    constexpr int kFutexCall = SYS_futex;
    QFile call(QStringLiteral("/proc/%1/task/%1/syscall").arg(game));
    if (!call.open(QIODevice::ReadOnly)) {
        return false;
    }
    return call.readAll().split(' ').value(0).toInt() == kFutexCall;
}

// Leaves the game waiting for ever for the X server's reply to its first
// request after a key: the key through XTest switches the server's
// keyboard, and the game reloads the keymap, asking the server. The game is
// frozen while the key goes and until the server has sent it the news, and
// the server is frozen before the game is thawed: the game's questions then
// get no answer. True once the game's main thread is seen waiting.
bool leaveTheGameWaitingForAReply(const XSession& session, qint64 server, ChildProcess& game,
                                  const QString& windowId, QString& failure) {
    const auto gamePid = static_cast<pid_t>(game.processId());
    // Activated first, so that the key goes to the game's window.
    const quellmark::testing::ToolRun activated =
        session.run(QStringLiteral("xdotool"),
                    {QStringLiteral("windowactivate"), QStringLiteral("--sync"), windowId});
    if (!activated.succeeded()) {
        failure = activated.describe();
        return false;
    }
    ::kill(gamePid, SIGSTOP);
    const quellmark::testing::ToolRun key =
        session.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("shift")});
    // A round trip of another client after the key's: by its answer the
    // server has dealt with the key and written the game its events.
    const quellmark::testing::ToolRun roundTrip =
        session.run(QStringLiteral("xdotool"), {QStringLiteral("getmouselocation")});
    ::kill(static_cast<pid_t>(server), SIGSTOP);
    ::kill(gamePid, SIGCONT);
    if (!key.succeeded() || !roundTrip.succeeded()) {
        failure = key.succeeded() ? roundTrip.describe() : key.describe();
        return false;
    }
    // A lock taken in passing waits in futex() too, but not for long.
    constexpr qint64 kWaitingForSureMs = 500;
    QElapsedTimer waiting;
    const auto waitsForSure = [&] {
        if (!mainThreadWaitsForAReply(gamePid)) {
            waiting.invalidate();
            return false;
        }
        if (!waiting.isValid()) {
            waiting.start();
        }
        return waiting.elapsed() >= kWaitingForSureMs;
    };
    if (!QTest::qWaitFor(waitsForSure, kRedrawMs)) {
        failure = quellmark::testing::waitedInVain(
            QStringLiteral("the game to wait for the X server's reply"), kRedrawMs);
        return false;
    }
    return true;
}

} // namespace

class TestLostDisplay : public QObject {
    Q_OBJECT

private slots:
    void endsInOneLineWhenTheXServerGoes_data();
    void endsInOneLineWhenTheXServerGoes();
};

// How the X server goes.
enum class ServerGoes {
    // It ends and closes its connections; the game's reader thread finds
    // the hang-up.
    Ends,
    // It stops reading while a falling bomb is repainted every 20 ms; the
    // game's write finds the pipe broken (SIGPIPE).
    StopsReadingMidFall,
    // It ends just after a key, the first through XTest, has switched its
    // keyboard: Qt reloads the keymap, and when the server goes before it
    // has answered, Qt warns of what it lacks before it finds the
    // connection broken. On a busy machine this is the usual way.
    EndsAfterAKey,
    // The same, made certain: the server is frozen once the game has asked
    // it about the key's keymap, the game is seen waiting for the answer,
    // and then the server is killed.
    EndsWhileTheGameWaitsForAReply,
};
Q_DECLARE_METATYPE(ServerGoes)

void TestLostDisplay::endsInOneLineWhenTheXServerGoes_data() {
    QTest::addColumn<ServerGoes>("goes");
    QTest::newRow("server ends") << ServerGoes::Ends;
    QTest::newRow("server stops reading mid-fall") << ServerGoes::StopsReadingMidFall;
    QTest::newRow("server ends after a key") << ServerGoes::EndsAfterAKey;
    QTest::newRow("server ends while the game waits for its reply")
        << ServerGoes::EndsWhileTheGameWaitsForAReply;
}

void TestLostDisplay::endsInOneLineWhenTheXServerGoes() {
    QFETCH(ServerGoes, goes);
    XSession session;
    QString failure;
    // The rows after a key need the game to see the server's keyboard
    // switch at the test's first key.
    QVERIFY2(
        session.start(failure, XSession::WindowManager::Openbox, XSession::Keyboard::AsStarted),
        qPrintable(failure));

    quellmark::testing::ChildProcess game;
    const QStringList windows = startShown(session, game, {}, failure);
    QVERIFY2(!windows.isEmpty(), qPrintable(failure));

    const auto server = static_cast<pid_t>(session.serverProcessId());
    switch (goes) {
    case ServerGoes::Ends:
        session.stop();
        break;
    case ServerGoes::StopsReadingMidFall:
        QVERIFY2(dropAndSeeItFall(session, windows.constFirst(), failure), qPrintable(failure));
        QVERIFY2(endReadingOfTheServer(server, failure), qPrintable(failure));
        break;
    case ServerGoes::EndsAfterAKey: {
        const quellmark::testing::ToolRun key =
            pressKeys(session, windows.constFirst(), QStringLiteral("shift"));
        QVERIFY2(key.succeeded(), qPrintable(key.describe()));
        ::kill(server, SIGKILL);
        break;
    }
    case ServerGoes::EndsWhileTheGameWaitsForAReply:
        QVERIFY2(leaveTheGameWaitingForAReply(session, server, game, windows.constFirst(), failure),
                 qPrintable(failure));
        ::kill(server, SIGKILL);
        break;
    }
    QVERIFY2(game.waitForFinished(kProgramEndsMs), "the game outlives its X server");
    const QString err = QString::fromLocal8Bit(game.readAllStandardError());
    QVERIFY2(
        game.exitStatus() == QProcess::NormalExit,
        qPrintable(QStringLiteral("ended by signal %1; said: %2").arg(game.exitCode()).arg(err)));
    QCOMPARE(game.exitCode(), kNoDisplayStatus);
    // Qt finds the broken connection through XCB or through Xlib, which
    // would add a line of its own, or through a reply that never came;
    // whichever way, one line is said.
    QCOMPARE(err, QStringLiteral("quellmark: lost the connection to the X server\n"));
    QCOMPARE(game.readAllStandardOutput(), QByteArray());
    if (goes == ServerGoes::StopsReadingMidFall) {
        // Thawed, the server can take the session's request to end.
        ::kill(server, SIGCONT);
    }
    session.stop();
}

QTEST_GUILESS_MAIN(TestLostDisplay)
#include "tst_lost_display.moc"
