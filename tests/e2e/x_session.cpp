#include "x_session.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QtTest/QTest>

namespace quellmark::e2e {

namespace {
constexpr int kServerStartMs = 10000;
constexpr int kWindowManagerStartMs = 10000;
constexpr int kToolMs = 10000;
constexpr int kLogTailBytes = 2000;
constexpr int kScreenDepth = 24;

// Settings of the desktop the test itself runs in must not leak into the private display.
const QStringList kForeignVariables{
    QStringLiteral("DISPLAY"),          QStringLiteral("XAUTHORITY"),
    QStringLiteral("WAYLAND_DISPLAY"),  QStringLiteral("SESSION_MANAGER"),
    QStringLiteral("QT_SCALE_FACTOR"),  QStringLiteral("QT_SCREEN_SCALE_FACTORS"),
    QStringLiteral("QT_FONT_DPI"),      QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"),
    QStringLiteral("QT_QPA_PLATFORM"),  QStringLiteral("QT_QPA_PLATFORMTHEME"),
    QStringLiteral("QT_STYLE_OVERRIDE")};
} // namespace

bool XSession::start(QString& failure) {
    if (!home_.isValid()) {
        failure =
            QStringLiteral("cannot create a temporary directory: %1").arg(home_.errorString());
        return false;
    }
    environment_ = QProcessEnvironment::systemEnvironment();
    for (const QString& name : kForeignVariables) {
        environment_.remove(name);
    }
    // A fresh home keeps the window manager on its stock configuration and
    // lets nothing be written to the real one.
    for (const char* dir : {"config", "cache", "data", "runtime"}) {
        const QString path = home_.filePath(QString::fromLatin1(dir));
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    environment_.insert(QStringLiteral("HOME"), home_.path());
    environment_.insert(QStringLiteral("XDG_CONFIG_HOME"),
                        home_.filePath(QStringLiteral("config")));
    environment_.insert(QStringLiteral("XDG_CACHE_HOME"), home_.filePath(QStringLiteral("cache")));
    environment_.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
    environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                        home_.filePath(QStringLiteral("runtime")));
    // No session bus belongs to this display. An address that leads nowhere
    // keeps libdbus from trying to launch one, which could leave a daemon
    // behind and, under the leak checker, fails the game on a leak inside libdbus.
    environment_.insert(
        QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
        QStringLiteral("unix:path=%1").arg(home_.filePath(QStringLiteral("no-bus"))));
    return startServer(failure) && startWindowManager(failure);
}

bool XSession::startServer(QString& failure) {
    // -displayfd makes the server pick a free display itself and write its
    // number to our pipe once it accepts connections.
    server_.setProcessEnvironment(environment_);
    server_.setStandardErrorFile(home_.filePath(QStringLiteral("xvfb.log")));
    server_.start(
        QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
         QStringLiteral("0"),
         QStringLiteral("%1x%2x%3").arg(kScreenWidth).arg(kScreenHeight).arg(kScreenDepth),
         QStringLiteral("-nolisten"), QStringLiteral("tcp")});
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
        failure = QStringLiteral("Xvfb announced no display: %1")
                      .arg(logTail(QStringLiteral("xvfb.log")));
        return false;
    }
    environment_.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display));
    return true;
}

bool XSession::startWindowManager(QString& failure) {
    windowManager_.setProcessEnvironment(environment_);
    windowManager_.setStandardOutputFile(QProcess::nullDevice());
    windowManager_.setStandardErrorFile(home_.filePath(QStringLiteral("openbox.log")));
    windowManager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!windowManager_.waitForStarted(kWindowManagerStartMs)) {
        failure = QStringLiteral("openbox does not start: %1").arg(windowManager_.errorString());
        return false;
    }
    // A window manager announces itself on the root window once it manages the screen.
    const bool managing = QTest::qWaitFor(
        [this] {
            return windowManager_.state() == QProcess::Running &&
                   run(QStringLiteral("xprop"),
                       {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                       .out.contains("window id");
        },
        kWindowManagerStartMs);
    if (!managing) {
        failure = QStringLiteral("openbox does not take over the screen: %1")
                      .arg(logTail(QStringLiteral("openbox.log")));
        return false;
    }
    return true;
}

ToolRun XSession::run(const QString& program, const QStringList& arguments) const {
    return runTool(environment_, program, arguments, kToolMs);
}

void XSession::stop() {
    windowManager_.stop();
    server_.stop();
}

QString XSession::logTail(const QString& fileName) const {
    QFile log(home_.filePath(fileName));
    if (!log.open(QIODevice::ReadOnly)) {
        return QStringLiteral("(no log)");
    }
    const qint64 size = log.size();
    log.seek(size > kLogTailBytes ? size - kLogTailBytes : 0);
    return QString::fromLocal8Bit(log.readAll());
}

} // namespace quellmark::e2e
