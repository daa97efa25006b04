// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "x_session.h"

#include "waits.h"
#include "window_manager_probe.h"
#include "x_connection.h"

#include <QDeadlineTimer>
#include <QtTest/QTest>

namespace quellmark::testing {

namespace {
// Deadlines that hold on two busy cores, where starting a server, a window
// manager or an X tool takes many times as long as on an idle machine.
constexpr int kServerStartMs = 60'000;
constexpr int kWindowManagerStartMs = 60'000;
constexpr int kToolMs = 30'000;
constexpr int kScreenDepth = 24;
} // namespace

bool XSession::start(QString& failure, WindowManager windowManager, Keyboard keyboard) {
    if (!home_.create(failure)) {
        return false;
    }
    environment_ = home_.environment();
    if (windowManager == WindowManager::None) {
        return startServer(failure);
    }
    // The test keyboard first, so that the wait for the window manager to
    // manage windows also waits for it to take in the keyboard's change.
    return startServer(failure) && startWindowManager(failure) &&
           (keyboard == Keyboard::AsStarted || typeFirstKey(failure)) && waitUntilManaging(failure);
}

bool XSession::startServer(QString& failure) {
    // -displayfd makes the server pick a free display itself and write its
    // number to our pipe once it accepts connections. -noreset keeps it from
    // starting over each time its last client leaves: while it did, a window
    // manager that connected just as one of the looks below had left was
    // refused, and ended at once.
    server_.setProcessEnvironment(environment_);
    server_.setStandardErrorFile(home_.filePath(QStringLiteral("xvfb.log")));
    server_.start(
        QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
         QStringLiteral("0"),
         QStringLiteral("%1x%2x%3").arg(screen_.width()).arg(screen_.height()).arg(kScreenDepth),
         QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!server_.waitForStarted(kServerStartMs)) {
        failure = QStringLiteral("Xvfb does not start: %1").arg(server_.errorString());
        return false;
    }
    QByteArray announced;
    const QDeadlineTimer deadline(kServerStartMs);
    while (!announced.contains('\n') && !deadline.hasExpired() &&
           server_.state() == QProcess::Running) {
        server_.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        announced += server_.readAllStandardOutput();
    }
    bool isNumber = false;
    const int display = announced.trimmed().toInt(&isNumber);
    if (!announced.contains('\n') || !isNumber) {
        failure = QStringLiteral("%1: %2").arg(
            testing::waitedInVain(QStringLiteral("Xvfb to announce its display"), kServerStartMs),
            home_.logTail(QStringLiteral("xvfb.log")));
        return false;
    }
    environment_.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display));
    return true;
}

bool XSession::startWindowManager(QString& failure) {
    windowManager_.setProcessEnvironment(environment_);
    windowManager_.setProcessChannelMode(QProcess::MergedChannels);
    windowManager_.setStandardOutputFile(home_.filePath(QStringLiteral("openbox.log")));
    windowManager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!windowManager_.waitForStarted(kWindowManagerStartMs)) {
        failure = QStringLiteral("openbox does not start: %1").arg(windowManager_.errorString());
        return false;
    }
    // A window manager announces itself on the root window once it owns the
    // screen, which is not yet when it manages windows (see waitUntilManaging).
    testing::ToolRun lastLook;
    const bool managing = QTest::qWaitFor(
        [this, &lastLook] {
            if (windowManager_.state() != QProcess::Running) {
                return true;
            }
            lastLook = run(QStringLiteral("xprop"),
                           {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
            return lastLook.out.contains("window id");
        },
        kWindowManagerStartMs);
    if (windowManager_.state() != QProcess::Running) {
        failure = QStringLiteral("openbox ended with status %1 before it took over the screen: %2")
                      .arg(windowManager_.exitCode())
                      .arg(home_.logTail(QStringLiteral("openbox.log")));
        return false;
    }
    if (!managing) {
        failure = QStringLiteral("%1; the last look: %2\nopenbox said: %3")
                      .arg(testing::waitedInVain(QStringLiteral("openbox to take over the screen"),
                                                 kWindowManagerStartMs),
                           lastLook.describe(), home_.logTail(QStringLiteral("openbox.log")));
        return false;
    }
    return true;
}

bool XSession::typeFirstKey(QString& failure) {
    // The first key typed through XTEST makes the server's keyboard take
    // the XTEST keyboard's map, and every client hears that the map has
    // changed. Openbox then takes back all its key grabs and makes them
    // again: a key typed meanwhile, the first Alt+F4 of a test, goes to the
    // focused window instead, and openbox never closes it. A lone Shift,
    // which no binding and no window here takes, makes the change before
    // any test types.
    const testing::ToolRun typed =
        run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("shift")});
    if (!typed.succeeded()) {
        failure = typed.describe();
        return false;
    }
    return true;
}

bool XSession::waitUntilManaging(QString& failure) {
    testing::XConnection x;
    if (!x.open(environment_.value(QStringLiteral("DISPLAY")).toLocal8Bit(), failure)) {
        return false;
    }
    resourceIdMask_ = x.resourceIdMask();
    if (!testing::waitUntilWindowsAreManaged(
            x, [this] { return windowManager_.state() == QProcess::Running; },
            kWindowManagerStartMs, failure)) {
        failure = QStringLiteral("%1\nopenbox said: %2")
                      .arg(failure, home_.logTail(QStringLiteral("openbox.log")));
        return false;
    }
    return true;
}

testing::ToolRun XSession::run(const QString& program, const QStringList& arguments) const {
    return testing::runTool(environment_, program, arguments, kToolMs);
}

void XSession::stop() {
    windowManager_.stop();
    server_.stop();
}

} // namespace quellmark::testing
