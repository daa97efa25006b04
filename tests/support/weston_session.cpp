// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "weston_session.h"

#include "waits.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest/QTest>

namespace quellmark::testing {

namespace {
// Holds on two busy cores, where the compositor takes long to start.
constexpr int kCompositorStartMs = 60'000;

// The name can stay fixed because it is looked up inside the session's own runtime directory.
const QString kSocketName = QStringLiteral("quellmark-test");
const QString kLogName = QStringLiteral("weston.log");
} // namespace

bool WestonSession::start(QString& failure, const QStringList& moreArguments) {
    if (!home_.create(failure)) {
        return false;
    }
    environment_ = home_.environment();
    // Only the compositor's copy gets DISPLAY. The home's environment has it removed, so clients
    // started from environment() never see the X display.
    QProcessEnvironment compositorEnvironment = environment_;
    QString backend = QStringLiteral("headless-backend.so");
    if (!xDisplay_.isEmpty()) {
        compositorEnvironment.insert(QStringLiteral("DISPLAY"), xDisplay_);
        backend = QStringLiteral("x11-backend.so");
    }
    compositor_.setProcessEnvironment(compositorEnvironment);
    compositor_.setStandardOutputFile(QProcess::nullDevice());
    compositor_.setStandardErrorFile(home_.filePath(kLogName));
    // No idle timeout: the output must not blank and stop frames.
    compositor_.start(QStringLiteral("weston"),
                      QStringList{QStringLiteral("--backend=%1").arg(backend),
                                  QStringLiteral("--socket=%1").arg(kSocketName),
                                  QStringLiteral("--idle-time=0"), QStringLiteral("--no-config")} +
                          moreArguments);
    if (!compositor_.waitForStarted(kCompositorStartMs)) {
        failure = QStringLiteral("weston does not start: %1").arg(compositor_.errorString());
        return false;
    }
    const QString socket =
        QDir(environment_.value(QStringLiteral("XDG_RUNTIME_DIR"))).filePath(kSocketName);
    // A started process is not yet listening, so the wait is for the socket file as well.
    // Requiring the running state keeps the file alone from counting.
    const bool listening = QTest::qWaitFor(
        [&] { return compositor_.state() == QProcess::Running && QFileInfo::exists(socket); },
        kCompositorStartMs);
    if (!listening) {
        // Both texts go in with one arg() call, so a percent sign and digit in the log tail is not
        // taken for a placeholder.
        failure = QStringLiteral("%1: %2").arg(
            testing::waitedInVain(QStringLiteral("weston to open its socket"), kCompositorStartMs),
            home_.logTail(kLogName));
        return false;
    }
    // Set only once the socket exists, and dropped again when another start() copies the home's
    // environment. Clients join the bare name to XDG_RUNTIME_DIR.
    environment_.insert(QStringLiteral("WAYLAND_DISPLAY"), kSocketName);
    environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    return true;
}

// Can block for the grace period and then the wait after the kill. The home and its log outlive
// this call and go with the object.
void WestonSession::stop() {
    compositor_.stop();
}

} // namespace quellmark::testing
