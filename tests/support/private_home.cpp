// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "private_home.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace quellmark::testing {

namespace {
constexpr int kLogTailBytes = 2000;

// What would lead a program started here to the test's own desktop or
// settings. QT_QTESTLIB_RUNNING is Qt Test's mark on its own process: a Qt
// program that inherits it takes itself for one of Qt's unit tests, and Qt
// 6.11's Wayland platform then attaches a blank, unscaled buffer of its own
// after an expose that flushed no new one, which shows the window small and
// black, or at an odd size is a protocol error that ends the program.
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
                                    QStringLiteral("QT_WAYLAND_SHELL_INTEGRATION"),
                                    QStringLiteral("QT_QTESTLIB_RUNNING")};

struct XdgDirectory {
    const char* variable;
    const char* name;
};
constexpr XdgDirectory kXdgDirectories[] = {{"XDG_CONFIG_HOME", "config"},
                                            {"XDG_CACHE_HOME", "cache"},
                                            {"XDG_DATA_HOME", "data"},
                                            {"XDG_RUNTIME_DIR", "runtime"}};
} // namespace

bool PrivateHome::create(QString& failure) {
    if (!home_.isValid()) {
        failure =
            QStringLiteral("cannot create a temporary directory: %1").arg(home_.errorString());
        return false;
    }
    environment_ = QProcessEnvironment::systemEnvironment();
    for (const QString& name : kForeignVariables) {
        environment_.remove(name);
    }
    environment_.insert(QStringLiteral("HOME"), home_.path());
    // Owner-only, as libwayland wants its runtime directory, also when the
    // test runs as root; a window manager or compositor finds no
    // configuration here and keeps its stock one.
    for (const XdgDirectory& directory : kXdgDirectories) {
        const QString path = home_.filePath(QString::fromLatin1(directory.name));
        if (!QDir().mkpath(path) ||
            !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
            failure = QStringLiteral("cannot create %1").arg(path);
            return false;
        }
        environment_.insert(QString::fromLatin1(directory.variable), path);
    }
    // No session bus belongs to this home. An address that leads nowhere
    // keeps libdbus from trying to launch one, which could leave a daemon
    // behind and, under the leak checker, fails the game on a leak inside libdbus.
    environment_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                        QStringLiteral("unix:path=%1").arg(filePath(QStringLiteral("no-bus"))));
    return true;
}

QString PrivateHome::logTail(const QString& fileName) const {
    QFile log(filePath(fileName));
    if (!log.open(QIODevice::ReadOnly)) {
        return QStringLiteral("(no log)");
    }
    const qint64 size = log.size();
    log.seek(size > kLogTailBytes ? size - kLogTailBytes : 0);
    return QString::fromLocal8Bit(log.readAll());
}

} // namespace quellmark::testing
