#include "application_start.h"

#include "identity.h"

#include <QMessageLogContext>
#include <QRegularExpression>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace quellmark {

namespace {

// Where a Wayland client connects when WAYLAND_DISPLAY names no compositor.
const QString kDefaultWaylandDisplay = QStringLiteral("wayland-0");

// Holds back Qt's messages while the application starts, and turns a fatal
// one into the single line and the exit status.
class StartWatch {
public:
    StartWatch() {
        const std::lock_guard lock(mutex_);
        active_ = this;
        previous_ = qInstallMessageHandler(&StartWatch::handle);
    }

    ~StartWatch() {
        const std::lock_guard lock(mutex_);
        qInstallMessageHandler(previous_);
        active_ = nullptr;
        for (const StartMessage& message : held_) {
            const QMessageLogContext context(
                nullptr, 0, nullptr,
                message.category.isNull() ? nullptr : message.category.constData());
            previous_(message.type, context, message.text);
        }
    }

    StartWatch(const StartWatch&) = delete;
    StartWatch& operator=(const StartWatch&) = delete;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        const std::lock_guard lock(mutex_);
        // Another thread may log just as the start ends and the watch goes.
        if (active_ == nullptr) {
            previous_(type, context, text);
            return;
        }
        if (type != QtFatalMsg) {
            active_->held_.append({type, QByteArray(context.category), text});
            return;
        }
        // Qt aborts once a fatal message has been handled, so the program
        // ends here, without running destructors in a half-started Qt.
        const QString line =
            QStringLiteral("%1: %2\n")
                .arg(QString::fromUtf8(kProgramName), describeStartFailure(active_->held_));
        std::fflush(stdout);
        std::fputs(line.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        std::_Exit(kNoDisplayStatus);
    }

    // Qt's message handler takes no context of its own, so it reaches the
    // one start in progress, and the handler it replaced, through these.
    static inline std::mutex mutex_;
    static inline StartWatch* active_ = nullptr;
    static inline QtMessageHandler previous_ = nullptr;

    QList<StartMessage> held_;
};

} // namespace

std::unique_ptr<QApplication> startApplication(int& argc, char* argv[]) {
    // The X connection is written with writev, which raises SIGPIPE if the
    // server has just gone. Ignored, the write fails instead, and Qt reports
    // the broken connection in one line with status 1, as it does when it
    // reads the hang-up first. The game itself writes to no pipe or socket.
    std::signal(SIGPIPE, SIG_IGN);
    const StartWatch watch;
    return std::make_unique<QApplication>(argc, argv);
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

} // namespace quellmark
