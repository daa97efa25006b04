// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "display_connection.h"

#include "identity.h"
#include "image_transport.h"
#include "pixel_ratio.h"
#include "printable_text.h"
#include "start_resources.h"

#include <QFile>
#include <QGuiApplication>
#include <QMessageLogContext>
#include <QRegularExpression>
#include <QScreen>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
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

// A Unix socket's path, its terminating zero included, fits in this many bytes.
constexpr qsizetype kSocketPathBytes = sizeof(sockaddr_un::sun_path);

// The game's connection to the X server, or none when it runs elsewhere.
xcb_connection_t* xConnectionOf(const QGuiApplication& application) {
    // The offscreen platform answers as X too, with no connection.
    const auto* x11 = application.nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// What libraries write straight to standard error while the application
// starts (libxcb the X server's reason for refusing the connection,
// libwayland a socket path it cannot use, Fontconfig its complaints): kept
// in a file of no name until it is known whether the start worked, so that
// the one line of a failed start comes alone, and passed on after a good
// one. A file, not a pipe, so that nothing written can block the writer.
class HeldOutput {
public:
    // Only while nothing else runs: the standard error of the whole process changes.
    void hold() {
        held_ = ::memfd_create("quellmark-start-output", MFD_CLOEXEC);
        saved_ = held_ < 0 ? -1 : ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (saved_ < 0 || ::dup2(held_, STDERR_FILENO) < 0) {
            closeBoth();
        }
    }

    // Puts standard error back and gives what was written meanwhile.
    QByteArray release() {
        if (held_ < 0) {
            return {};
        }
        (void)::dup2(saved_, STDERR_FILENO);
        // Read by the system alone: this runs under the message watch's
        // lock, where nothing may call into Qt that could log.
        QByteArray written;
        struct stat status {};
        if (::fstat(held_, &status) == 0 && status.st_size > 0) {
            const auto size = static_cast<std::size_t>(status.st_size);
            void* const mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, held_, 0);
            if (mapped != MAP_FAILED) {
                written =
                    QByteArray(static_cast<const char*>(mapped), static_cast<qsizetype>(size));
                ::munmap(mapped, size);
            }
        }
        closeBoth();
        return written;
    }

private:
    void closeBoth() {
        for (int* fd : {&held_, &saved_}) {
            if (*fd >= 0) {
                ::close(*fd);
            }
            *fd = -1;
        }
    }

    int held_ = -1;
    int saved_ = -1;
};

// Qt's messages for the whole run: held back while the application starts,
// passed on after that, but for those that end the program. Any thread may
// give a message, and Qt may give one while the watch itself calls into it
// (asking for the native interface logs when debug lines are on): the mutex
// guards the watch's state alone and is never held across a call into Qt
// or into the handler passed on to.
class PlatformWatch {
public:
    // Before the application, while the program has no other thread.
    static void install() {
        {
            const std::lock_guard lock(mutex_);
            starting_ = true;
            output_.hold();
        }
        previous_ = qInstallMessageHandler(&PlatformWatch::handle);
    }

    // Called once the application is made and found fit to play, on its thread.
    static void started(const QGuiApplication& application) {
        xcb_connection_t* const connection = xConnectionOf(application);
        // Once the event loop has ended the connection may be closed at any
        // time (the game ends the process then; a test destroys the
        // application), and a message of another thread may still come:
        // from then on it is no longer looked at.
        QObject::connect(&application, &QCoreApplication::aboutToQuit, [] {
            const std::lock_guard quitLock(mutex_);
            xConnection_ = nullptr;
        });
        QList<StartMessage> held;
        QByteArray written;
        {
            const std::lock_guard lock(mutex_);
            starting_ = false;
            xConnection_ = connection;
            held.swap(held_);
            written = output_.release();
        }
        if (!written.isEmpty()) {
            std::fwrite(written.constData(), 1, static_cast<std::size_t>(written.size()), stderr);
        }
        for (const StartMessage& message : held) {
            const QMessageLogContext context(
                nullptr, 0, nullptr,
                message.category.isNull() ? nullptr : message.category.constData());
            previous_(message.type, context, message.text);
        }
    }

    // Ends the program at once, without running destructors in a Qt whose
    // connection is gone or half made. What libraries wrote during the
    // start is dropped: the one line says why the game ends.
    [[noreturn]] static void end(const QString& cause) {
        const std::lock_guard lock(mutex_);
        (void)output_.release();
        endWith(cause);
    }

    // Ends a start that failed, naming the cause from what Qt said and what
    // the libraries wrote.
    [[noreturn]] static void endStart() {
        const std::lock_guard lock(mutex_);
        const QByteArray written = output_.release();
        endWith(describeStartFailure(held_, written));
    }

private:
    [[noreturn]] static void endWith(const QString& cause) {
        // The cause may quote a display name or a plugin name from the environment.
        const QString line =
            QStringLiteral("%1: %2\n").arg(QString::fromUtf8(kProgramName), printable(cause));
        std::fflush(stdout);
        std::fputs(line.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        std::_Exit(kNoDisplayStatus);
    }

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (const std::optional<QString> noThread = describeThreadFailure(text)) {
            end(*noThread);
        }
        bool startFailed = false;
        bool lostX = false;
        {
            const std::lock_guard lock(mutex_);
            if (starting_) {
                // Qt aborts once a fatal message has been handled.
                startFailed = type == QtFatalMsg;
                if (!startFailed) {
                    held_.append({type, QByteArray(context.category), text});
                    return;
                }
            } else {
                // A server that goes while Qt waits for its reply leaves Qt
                // with no answer, and Qt warns of what it then lacks (a bad
                // atom, a keymap it cannot compile) before it finds the
                // connection broken. The one line says what happened instead.
                lostX = xConnection_ != nullptr && xcb_connection_has_error(xConnection_) != 0;
            }
        }
        if (startFailed) {
            endStart();
        }
        if (const std::optional<QString> lost = describeLostConnection(text)) {
            end(*lost);
        }
        if (lostX) {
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
    static inline HeldOutput output_;
    static inline xcb_connection_t* xConnection_ = nullptr;
};

} // namespace

std::unique_ptr<QApplication> startApplication(int& argc, char* argv[]) {
    if (const std::optional<QString> noStack = ensureStack(argv)) {
        PlatformWatch::end(*noStack);
    }
    // The X connection is written with writev, which raises SIGPIPE if the
    // server has just gone. Ignored, the write fails instead and the broken
    // connection is reported, as when Qt reads the hang-up first. The game
    // itself writes to no pipe or socket.
    std::signal(SIGPIPE, SIG_IGN);
    if (const std::optional<QString> shortage = findResourceShortage()) {
        PlatformWatch::end(*shortage);
    }
    // After the stack, which may start the program again with what this
    // sets in the environment.
    chooseImageTransport();
    PlatformWatch::install();
    auto application = std::make_unique<QApplication>(argc, argv);
    QList<qreal> ratios;
    for (const QScreen* screen : QGuiApplication::screens()) {
        ratios.append(screen->devicePixelRatio());
    }
    if (const std::optional<QString> unplayable = findUnplayableRatio(ratios)) {
        PlatformWatch::end(*unplayable);
    }
    PlatformWatch::started(*application);
    return application;
}

QString describeStartFailure(const QList<StartMessage>& messages, const QByteArray& written) {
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
                if (display.isEmpty()) {
                    return QStringLiteral("cannot open display: DISPLAY is not set");
                }
                // An X server that answers and refuses the connection sends
                // its reason, which libxcb writes straight to standard error
                // (nothing else is written there while it connects). A server
                // nobody serves gives no reason.
                const QString reason =
                    QString::fromLocal8Bit(written).section(u'\n', 0, 0).trimmed();
                if (!reason.isEmpty()) {
                    return QStringLiteral(
                               "cannot open display \"%1\": the X server refused the connection "
                               "(check XAUTHORITY): %2")
                        .arg(display, reason);
                }
                return QStringLiteral("cannot open display \"%1\"").arg(display);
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
            const QString name = qEnvironmentVariable("WAYLAND_DISPLAY", kDefaultWaylandDisplay);
            // A relative name is a socket in the runtime directory.
            const qsizetype pathBytes =
                QFile::encodeName(name.startsWith(u'/')
                                      ? name
                                      : qEnvironmentVariable("XDG_RUNTIME_DIR") + u'/' + name)
                    .size();
            if (pathBytes >= kSocketPathBytes) {
                return QStringLiteral("cannot connect to the Wayland compositor: WAYLAND_DISPLAY "
                                      "makes a socket path of %1 bytes, and one may have %2")
                    .arg(pathBytes)
                    .arg(kSocketPathBytes - 1);
            }
            return QStringLiteral("cannot connect to the Wayland compositor \"%1\"").arg(name);
        }
    }
    // A failure we do not know: Qt's own first word on the platform, not
    // counting the debug lines it gives when they are switched on.
    for (const StartMessage& message : messages) {
        if (message.category.startsWith("qt.qpa.") && message.type != QtDebugMsg) {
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
