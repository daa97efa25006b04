// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The one line the game ends with when it has no window system: the words
// it finds for what Qt 6.4 said while it failed to start, and for Qt's
// report that the connection broke while the game ran. And after a good
// start, what Qt said while it started is passed on, as it gave it.

#include "display_connection.h"

#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>

using quellmark::describeLostConnection;
using quellmark::describeStartFailure;
using quellmark::startApplication;
using quellmark::StartMessage;

Q_DECLARE_METATYPE(QList<StartMessage>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

const QByteArray kXcb = QByteArrayLiteral("qt.qpa.xcb");
const QByteArray kPlugin = QByteArrayLiteral("qt.qpa.plugin");
const QByteArray kWayland = QByteArrayLiteral("qt.qpa.wayland");

const StartMessage kXcbNotLoaded{
    QtInfoMsg, kPlugin,
    QStringLiteral(
        "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.")};
const StartMessage kWaylandNotLoaded{
    QtInfoMsg, kPlugin,
    QStringLiteral(
        "Could not load the Qt platform plugin \"wayland\" in \"\" even though it was found.")};
// Qt's Wayland plugin logs this one without a category.
const StartMessage kNoWlDisplay{QtCriticalMsg, QByteArray(),
                                QStringLiteral("Failed to create wl_display (Connection refused)")};

// Every message that reaches the handler the game's own one passes on to.
QList<StartMessage> passedOn;

void record(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    passedOn.append({type, QByteArray(context.category), text});
}

bool anyFrom(const QList<StartMessage>& messages, const QByteArray& categoryStart, QtMsgType type) {
    return std::any_of(messages.begin(), messages.end(), [&](const StartMessage& message) {
        return message.category.startsWith(categoryStart) && message.type == type;
    });
}

} // namespace

class TestDisplayConnection : public QObject {
    Q_OBJECT

private slots:
    void init() { qputenv("WAYLAND_DISPLAY", "wayland-7"); }

    void namesWhyTheStartFailed_data() {
        QTest::addColumn<QList<StartMessage>>("messages");
        QTest::addColumn<QString>("cause");

        QTest::newRow("display nobody serves")
            << QList<StartMessage>{{QtWarningMsg, kXcb,
                                    QStringLiteral("could not connect to display :99")},
                                   kXcbNotLoaded}
            << QStringLiteral("cannot open display \":99\"");
        QTest::newRow("no display named")
            << QList<StartMessage>{{QtWarningMsg, kXcb,
                                    QStringLiteral("could not connect to display ")},
                                   kXcbNotLoaded}
            << QStringLiteral("cannot open display: DISPLAY is not set");
        QTest::newRow("plugin not installed")
            << QList<StartMessage>{{QtWarningMsg, kPlugin,
                                    QStringLiteral(
                                        "Could not find the Qt platform plugin \"vnx\" in \"\"")}}
            << QStringLiteral("no Qt platform plugin \"vnx\" is installed");
        QTest::newRow("no compositor")
            << QList<StartMessage>{kNoWlDisplay, kWaylandNotLoaded}
            << QStringLiteral("cannot connect to the Wayland compositor \"wayland-7\"");
        // Qt tries the platforms of a list in turn; the first is the one
        // the session asked for.
        QTest::newRow("Wayland, then X")
            << QList<StartMessage>{kNoWlDisplay,
                                   kWaylandNotLoaded,
                                   {QtWarningMsg, kXcb,
                                    QStringLiteral("could not connect to display :3")},
                                   kXcbNotLoaded}
            << QStringLiteral("cannot connect to the Wayland compositor \"wayland-7\"");
        QTest::newRow("unknown failure, after an unrelated warning")
            << QList<StartMessage>{{QtWarningMsg, QByteArrayLiteral("default"),
                                    QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set")},
                                   {QtWarningMsg, kWayland,
                                    QStringLiteral("no shell integration could be loaded")}}
            << QStringLiteral("no shell integration could be loaded");
        // With debug logging on, Qt's debug lines come before its warning.
        QTest::newRow("unknown failure, after debug lines")
            << QList<StartMessage>{{QtDebugMsg, kXcb, QStringLiteral("Using XInput version 2.2")},
                                   {QtWarningMsg, kWayland,
                                    QStringLiteral("no shell integration could be loaded")}}
            << QStringLiteral("no shell integration could be loaded");
        QTest::newRow("nothing said")
            << QList<StartMessage>{} << QStringLiteral("no Qt platform plugin could be started");
    }
    void namesWhyTheStartFailed() {
        QFETCH(QList<StartMessage>, messages);
        QFETCH(QString, cause);
        QCOMPARE(describeStartFailure(messages), cause);
    }

    void namesALostConnection_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<std::optional<QString>>("cause");
        const std::optional<QString> xServer =
            QStringLiteral("lost the connection to the X server");

        QTest::newRow("X, found by XCB")
            << QStringLiteral("The X11 connection broke (error 1). Did the X11 server die?")
            << xServer;
        QTest::newRow("X, found by Xlib")
            << QStringLiteral("The X11 connection broke: I/O error (code 1)") << xServer;
        QTest::newRow("Wayland")
            << QStringLiteral("The Wayland connection broke. Did the Wayland compositor die?")
            << std::optional<QString>(
                   QStringLiteral("lost the connection to the Wayland compositor"));
        // A protocol error is the game's own fault, and Qt's words for it pass on.
        QTest::newRow("Wayland protocol error")
            << QStringLiteral("The Wayland connection experienced a fatal error: Protocol error")
            << std::optional<QString>();
        QTest::newRow("any other warning")
            << QStringLiteral("QXcbConnection: XCB error: 3 (BadWindow)")
            << std::optional<QString>();
    }
    void namesALostConnection() {
        QFETCH(QString, message);
        QFETCH(std::optional<QString>, cause);
        QCOMPARE(describeLostConnection(message), cause);
    }

    // The plugin loader's debug lines, asked for, are what Qt says while
    // it starts: held back, then passed on with their type and category,
    // and what comes after the start passes straight on. (One application
    // per process, so this is the only case that starts one.)
    void passesOnWhatQtSaidWhileStartingAfterAGoodStart() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_DEBUG_PLUGINS", "1");
        const QtMessageHandler before = qInstallMessageHandler(&record);
        int argc = 1;
        char program[] = "tst_display_connection";
        char* argv[] = {program, nullptr};
        const std::unique_ptr<QApplication> application = startApplication(argc, argv);
        const QList<StartMessage> whileStarting = passedOn;
        qWarning("after the start");
        qInstallMessageHandler(before);
        qunsetenv("QT_DEBUG_PLUGINS");

        QVERIFY(application);
        QVERIFY2(anyFrom(whileStarting, "qt.core.plugin", QtDebugMsg),
                 "none of the plugin loader's lines was passed on");
        QVERIFY(!passedOn.isEmpty());
        QCOMPARE(passedOn.last().text, QStringLiteral("after the start"));
        QCOMPARE(passedOn.last().type, QtWarningMsg);
    }
};

QTEST_APPLESS_MAIN(TestDisplayConnection)
#include "tst_display_connection.moc"
