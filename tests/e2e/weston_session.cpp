/*
 * Runs a headless Weston in a temporary home and prepares the environment that leads a client to
 * it. Starting strips the desktop's own settings from a copy of the system environment, points the
 * home, configuration and runtime directories into the temporary one, launches the compositor and
 * waits for its socket. Only then does the environment name the socket and Qt's Wayland platform,
 * so a client should take it after a successful start. Failures come back as text, with the end of
 * Weston's log where the socket never appeared.
 */
#include "weston_session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest/QTest>

namespace quellmark::e2e {

namespace {
// Applies to each of the two waits in start() separately, so a slow start can take up to 20
// seconds before it is given up.
constexpr int kCompositorStartMs = 10000;
constexpr int kLogTailBytes = 2000;

const QString kSocketName = QStringLiteral("quellmark-test");
const QString kLogName = QStringLiteral("weston.log");

// Settings of the desktop the test itself runs in must not lead the game elsewhere.
const QStringList kForeignVariables{QStringLiteral("DISPLAY"),
                                    QStringLiteral("XAUTHORITY"),
                                    QStringLiteral("WAYLAND_DISPLAY"),
                                    QStringLiteral("WAYLAND_SOCKET"),
                                    QStringLiteral("XDG_SESSION_TYPE"),
                                    QStringLiteral("SESSION_MANAGER"),
                                    QStringLiteral("QT_SCALE_FACTOR"),
                                    QStringLiteral("QT_SCREEN_SCALE_FACTORS"),
                                    QStringLiteral("QT_FONT_DPI"),
                                    QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"),
                                    QStringLiteral("QT_QPA_PLATFORM"),
                                    QStringLiteral("QT_QPA_PLATFORMTHEME"),
                                    QStringLiteral("QT_STYLE_OVERRIDE"),
                                    QStringLiteral("QT_WAYLAND_DECORATION"),
                                    QStringLiteral("QT_WAYLAND_SHELL_INTEGRATION")};
} // namespace

bool WestonSession::start(QString& failure) {
    if (!home_.isValid()) {
        failure =
            QStringLiteral("cannot create a temporary directory: %1").arg(home_.errorString());
        return false;
    }
    environment_ = QProcessEnvironment::systemEnvironment();
    for (const QString& name : kForeignVariables) {
        environment_.remove(name);
    }
    // Weston and libwayland want a runtime directory only its owner can
    // enter, also when the test runs as root.
    const QString runtime = home_.filePath(QStringLiteral("runtime"));
    for (const QString& path : {runtime, home_.filePath(QStringLiteral("config"))}) {
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    environment_.insert(QStringLiteral("HOME"), home_.path());
    environment_.insert(QStringLiteral("XDG_CONFIG_HOME"),
                        home_.filePath(QStringLiteral("config")));
    environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);

    // The compositor gets the environment as it stands here, without WAYLAND_DISPLAY, which is
    // inserted further down for clients only.
    compositor_.setProcessEnvironment(environment_);
    compositor_.setStandardOutputFile(QProcess::nullDevice());
    // Standard error goes to a file, not a pipe, so that logTail() can read it after a failed
    // start.
    compositor_.setStandardErrorFile(home_.filePath(kLogName));
    // No idle timeout: the headless output must not blank and stop frames.
    compositor_.start(QStringLiteral("weston"),
                      {QStringLiteral("--backend=headless-backend.so"),
                       QStringLiteral("--socket=%1").arg(kSocketName),
                       QStringLiteral("--idle-time=0"), QStringLiteral("--no-config")});
    if (!compositor_.waitForStarted(kCompositorStartMs)) {
        failure = QStringLiteral("weston does not start: %1").arg(compositor_.errorString());
        return false;
    }
    const QString socket = QDir(runtime).filePath(kSocketName);
    // A started process is not yet ready for clients, so this waits for the socket file as well. A
    // Weston that exits early fails the condition even if its socket file is left behind.
    const bool listening = QTest::qWaitFor(
        [&] { return compositor_.state() == QProcess::Running && QFileInfo::exists(socket); },
        kCompositorStartMs);
    if (!listening) {
        failure = QStringLiteral("weston opens no socket: %1").arg(logTail());
        return false;
    }
    // A bare name is enough: libwayland looks it up in XDG_RUNTIME_DIR, which clients share with
    // the compositor through this same environment.
    environment_.insert(QStringLiteral("WAYLAND_DISPLAY"), kSocketName);
    environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    return true;
}

// Leaves the temporary home and the environment in place, so a client may still be running when
// its compositor goes, as the Wayland test needs.
void WestonSession::stop() {
    compositor_.stop();
}

QString WestonSession::logTail() const {
    QFile log(home_.filePath(kLogName));
    if (!log.open(QIODevice::ReadOnly)) {
        return QStringLiteral("(no log)");
    }
    const qint64 size = log.size();
    // A log of 5000 bytes is read from offset 3000, one of 1500 from its beginning. The cut is by
    // bytes, so the first line may be incomplete.
    log.seek(size > kLogTailBytes ? size - kLogTailBytes : 0);
    return QString::fromLocal8Bit(log.readAll());
}

} // namespace quellmark::e2e
