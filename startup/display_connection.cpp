// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "display_connection.h"

#include "identity.h"
#include "printable_text.h"
#include "start_resources.h"

#include <QGuiApplication>
#include <QMessageLogContext>
#include <QRegularExpression>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace quellmark {

namespace {

// Where a Wayland client connects when WAYLAND_DISPLAY names no compositor.
const QString kDefaultWaylandDisplay = QStringLiteral("wayland-0");

const QString kLostXServer = QStringLiteral("lost the connection to the X server");

// The game's connection to the X server, or none when it runs elsewhere.
xcb_connection_t* xConnectionOf(const QGuiApplication& application) {
    // The offscreen platform answers as X too, with no connection.
    const auto* x11 = application.nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// Qt's messages for the whole run: held back while the application starts,
// passed on after that, but for those that end the program.
class PlatformWatch {
public:
    static void install() {
        const std::lock_guard lock(mutex_);
        starting_ = true;
        previous_ = qInstallMessageHandler(&PlatformWatch::handle);
    }

    // Called once the application is made, on its thread.
    static void started(const QGuiApplication& application) {
        const std::lock_guard lock(mutex_);
        starting_ = false;
        xConnection_ = xConnectionOf(application);
        // The connection is closed while the application is destroyed, and
        // a message of another thread may still come then: from the end of
        // the event loop on it is no longer looked at.
        QObject::connect(&application, &QCoreApplication::aboutToQuit, [] {
            const std::lock_guard quitLock(mutex_);
            xConnection_ = nullptr;
        });
        for (const StartMessage& message : held_) {
            const QMessageLogContext context(
                nullptr, 0, nullptr,
                message.category.isNull() ? nullptr : message.category.constData());
            previous_(message.type, context, message.text);
        }
        held_.clear();
    }

    // Ends the program at once, without running destructors in a Qt whose
    // connection is gone or half made.
    [[noreturn]] static void end(const QString& cause) {
        // The cause may quote a display name or a plugin name from the environment.
        const QString line =
            QStringLiteral("%1: %2\n").arg(QString::fromUtf8(kProgramName), printable(cause));
        std::fflush(stdout);
        std::fputs(line.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        std::_Exit(kNoDisplayStatus);
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        const std::lock_guard lock(mutex_);
        if (const std::optional<QString> noThread = describeThreadFailure(text)) {
            end(*noThread);
        }
        if (starting_) {
            if (type == QtFatalMsg) {
                // Qt aborts once a fatal message has been handled.
                end(describeStartFailure(held_));
            }
            held_.append({type, QByteArray(context.category), text});
            return;
        }
        if (const std::optional<QString> lost = describeLostConnection(text)) {
            end(*lost);
        }
        // A server that goes while Qt waits for its reply leaves Qt with no
        // answer, and Qt warns of what it then lacks (a bad atom, a keymap it
        // cannot compile) before it finds the connection broken. The one
        // line says what happened instead.
        if (xConnection_ != nullptr && xcb_connection_has_error(xConnection_) != 0) {
            end(kLostXServer);
        }
        previous_(type, context, text);
    }

    // Qt's message handler takes no context of its own, and any thread may
    // call it, so what it needs lives here, under the mutex.
    static inline std::mutex mutex_;
    static inline bool starting_ = false;
    static inline QtMessageHandler previous_ = nullptr;
    static inline QList<StartMessage> held_;
    static inline xcb_connection_t* xConnection_ = nullptr;
};

} // namespace

std::unique_ptr<QApplication> startApplication(int& argc, char* argv[]) {
    // The X connection is written with writev, which raises SIGPIPE if the
    // server has just gone. Ignored, the write fails instead and the broken
    // connection is reported, as when Qt reads the hang-up first. The game
    // itself writes to no pipe or socket.
    std::signal(SIGPIPE, SIG_IGN);
    if (const std::optional<QString> shortage = findResourceShortage()) {
        PlatformWatch::end(*shortage);
    }
    PlatformWatch::install();
    auto application = std::make_unique<QApplication>(argc, argv);
    PlatformWatch::started(*application);
    return application;
}

QString describeStartFailure(const QList<StartMessage>& messages) {
    // What Qt 6.4 and its xcb, Wayland and plugin loader say when they fail.
    static const QRegularExpression noDisplay(QStringLiteral("^could not connect to display(.*)$"));
    static const QRegularExpression noPlugin(
        QStringLiteral("^Could not find the Qt platform plugin \"([^\"]*)\""));
    static const QRegularExpression noCompositor(QStringLiteral("^Failed to create wl_display"));

    for (const StartMessage& message : messages) {
        if (message.category == "qt.qpa.xcb") {
            const QRegularExpressionMatch match = noDisplay.match(message.text);
            if (match.hasMatch()) {
                const QString display = match.captured(1).trimmed();
                return display.isEmpty()
                           ? QStringLiteral("cannot open display: DISPLAY is not set")
                           : QStringLiteral("cannot open display \"%1\"").arg(display);
            }
        }
        if (message.category == "qt.qpa.plugin") {
            const QRegularExpressionMatch match = noPlugin.match(message.text);
            if (match.hasMatch()) {
                return QStringLiteral("no Qt platform plugin \"%1\" is installed")
                    .arg(match.captured(1));
            }
        }
        if (noCompositor.match(message.text).hasMatch()) {
            return QStringLiteral("cannot connect to the Wayland compositor \"%1\"")
                .arg(qEnvironmentVariable("WAYLAND_DISPLAY", kDefaultWaylandDisplay));
        }
    }
    // A failure we do not know: Qt's own first word on the platform.
    for (const StartMessage& message : messages) {
        if (message.category.startsWith("qt.qpa.")) {
            return message.text;
        }
    }
    return QStringLiteral("no Qt platform plugin could be started");
}

std::optional<QString> describeLostConnection(const QString& message) {
    // Qt 6.4's xcb plugin, through XCB or through Xlib, and its Wayland plugin.
    if (message.startsWith(QStringLiteral("The X11 connection broke"))) {
        return kLostXServer;
    }
    if (message.startsWith(QStringLiteral("The Wayland connection broke"))) {
        return QStringLiteral("lost the connection to the Wayland compositor");
    }
    return std::nullopt;
}

} // namespace quellmark
