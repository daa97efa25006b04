// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The built game as a screen reader meets it: on a private session bus with
// its own accessibility bus (at-spi-bus-launcher), with Qt's accessibility
// turned on as a desktop with a screen reader turns it on, read over at-spi
// as any screen reader reads it. The application and its frame, the sky and
// sea holding "Drop" and the pictures with their places and extents, and
// nothing of the hidden guess panel to press, also where it is found by
// its path on the bus; "Drop" pressed over the bus drops the bomb, whose
// extents follow it, and is not enabled until the miss is over.

#include "bomb_aim.h"
#include "child_process.h"
#include "game_under_test.h"
#include "x_actions.h"
#include "x_session.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QRect>
#include <QtTest/QtTest>

#include <memory>

using namespace quellmark::testing;

namespace {

// As long as a bus's start may take on two busy cores.
constexpr int kBusStartsMs = 60'000;
constexpr int kCallMs = 30'000;
// How long a fall takes at most on a busy machine (about 2.6 s when idle).
constexpr int kFallMs = 60'000;
// How far down, in pixels, the bomb's extents must go to show that they
// follow its fall: a good part of the way to the sea.
constexpr int kFallenPixels = 50;
// A press on the sky far left of the boat, whose drop cannot hit.
constexpr QPoint kAimFarFromTheBoat{20, 150};

const QString kBusAddressVariable = QStringLiteral("DBUS_SESSION_BUS_ADDRESS");
const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kRootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");

// at-spi's roles and states, as at-spi numbers them.
constexpr uint kRoleApplication = 75;
constexpr uint kRoleFrame = 23;
constexpr uint kRoleImage = 27;
constexpr uint kRoleMenuBar = 34;
constexpr uint kRolePushButton = 43;
constexpr uint kRoleText = 61;
constexpr int kStateEnabled = 8;
constexpr int kStatePressed = 20;
constexpr int kStateSensitive = 24;
constexpr int kStateShowing = 25;
constexpr uint kScreenCoordinates = 0;
// Where Qt numbers the objects it puts on the bus, and how many of them a
// look at every path tries: the game has a few dozen.
constexpr quint64 kFirstObjectId = 0x80000000;
constexpr quint64 kObjectsTried = 256;

// One object on the accessibility bus.
struct Node {
    QString service;
    QString path;
};

} // namespace

class TestAccessibilityBus : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theTreeAScreenReaderReads();
    void dropPressedOverTheBusAndTheBombFollowed();
    void theHiddenPanelFoundByPathOffersNothing();

private:
    QDBusMessage call(const Node& node, const QString& interface, const QString& method,
                      const QVariantList& arguments = {});
    QList<Node> children(const Node& node);
    QString property(const Node& node, const QString& name);
    uint role(const Node& node);
    bool inState(const Node& node, int state);
    QRect extents(const Node& node);
    // "role name" of each child, in order, and the children by name.
    QStringList summary(const Node& node);
    Node childNamed(const Node& node, const QString& name);
    Node skyAndSea();

    QStringList interfaces(const Node& node);
    int actionCount(const Node& node);

    std::unique_ptr<XSession> session;
    QString gameWindow;
    std::unique_ptr<ChildProcess> bus;
    std::unique_ptr<ChildProcess> launcher;
    std::unique_ptr<ChildProcess> game;
    QString connectionName;
    Node application;
};

QDBusMessage TestAccessibilityBus::call(const Node& node, const QString& interface,
                                        const QString& method, const QVariantList& arguments) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(node.service, node.path, interface, method);
    message.setArguments(arguments);
    return QDBusConnection(connectionName).call(message, QDBus::Block, kCallMs);
}

QList<Node> TestAccessibilityBus::children(const Node& node) {
    const QDBusMessage reply = call(node, kAccessible, QStringLiteral("GetChildren"));
    QList<Node> nodes;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return nodes;
    }
    const auto list = reply.arguments().constFirst().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        Node child;
        QDBusObjectPath path;
        list.beginStructure();
        list >> child.service >> path;
        list.endStructure();
        child.path = path.path();
        nodes.append(child);
    }
    list.endArray();
    return nodes;
}

QString TestAccessibilityBus::property(const Node& node, const QString& name) {
    const QDBusMessage reply = call(node, QStringLiteral("org.freedesktop.DBus.Properties"),
                                    QStringLiteral("Get"), {kAccessible, name});
    if (reply.arguments().isEmpty()) {
        return QStringLiteral("(no answer: %1)").arg(reply.errorMessage());
    }
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toString();
}

uint TestAccessibilityBus::role(const Node& node) {
    const QDBusMessage reply = call(node, kAccessible, QStringLiteral("GetRole"));
    return reply.arguments().isEmpty() ? 0 : reply.arguments().constFirst().toUInt();
}

bool TestAccessibilityBus::inState(const Node& node, int state) {
    const QDBusMessage reply = call(node, kAccessible, QStringLiteral("GetState"));
    if (reply.arguments().isEmpty()) {
        return false;
    }
    const QList<uint> words = qdbus_cast<QList<uint>>(reply.arguments().constFirst());
    constexpr int kBitsPerWord = 32;
    const int word = state / kBitsPerWord;
    return word < words.size() && (words[word] & (1u << (state % kBitsPerWord))) != 0;
}

QRect TestAccessibilityBus::extents(const Node& node) {
    const QDBusMessage reply = call(node, QStringLiteral("org.a11y.atspi.Component"),
                                    QStringLiteral("GetExtents"), {kScreenCoordinates});
    if (reply.arguments().isEmpty()) {
        return {};
    }
    const auto box = reply.arguments().constFirst().value<QDBusArgument>();
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    box.beginStructure();
    box >> x >> y >> width >> height;
    box.endStructure();
    return {x, y, width, height};
}

QStringList TestAccessibilityBus::interfaces(const Node& node) {
    const QDBusMessage reply = call(node, kAccessible, QStringLiteral("GetInterfaces"));
    return reply.arguments().isEmpty() ? QStringList()
                                       : reply.arguments().constFirst().toStringList();
}

int TestAccessibilityBus::actionCount(const Node& node) {
    const QDBusMessage reply =
        call(node, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
             {QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("NActions")});
    return reply.arguments().isEmpty()
               ? 0
               : reply.arguments().constFirst().value<QDBusVariant>().variant().toInt();
}

QStringList TestAccessibilityBus::summary(const Node& node) {
    QStringList lines;
    for (const Node& child : children(node)) {
        lines << QStringLiteral("%1 %2")
                     .arg(role(child))
                     .arg(property(child, QStringLiteral("Name")));
    }
    return lines;
}

Node TestAccessibilityBus::childNamed(const Node& node, const QString& name) {
    for (const Node& child : children(node)) {
        if (property(child, QStringLiteral("Name")) == name) {
            return child;
        }
    }
    return {};
}

Node TestAccessibilityBus::skyAndSea() {
    return childNamed(childNamed(application, kGameCaption), QStringLiteral("Sky and sea"));
}

void TestAccessibilityBus::init() {
    session = std::make_unique<XSession>();
    QString failure;
    QVERIFY2(session->start(failure), qPrintable(failure));
    QProcessEnvironment environment = session->environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(kBusAddressVariable);

    bus = std::make_unique<ChildProcess>();
    bus->setProcessEnvironment(environment);
    bus->start(QStringLiteral("dbus-daemon"),
               {QStringLiteral("--session"), QStringLiteral("--nofork"),
                QStringLiteral("--print-address=1")});
    QByteArray address;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     address += bus->readAllStandardOutput();
                     return address.contains('\n') || bus->state() == QProcess::NotRunning;
                 },
                 kBusStartsMs) &&
                 address.contains('\n'),
             qPrintable(QString::fromLocal8Bit(bus->readAllStandardError())));
    const QString sessionAddress = QString::fromLocal8Bit(address.trimmed());
    environment.insert(kBusAddressVariable, sessionAddress);

    // The accessibility bus, in the private home's runtime directory.
    QVERIFY2(!QStringLiteral(AT_SPI_BUS_LAUNCHER).isEmpty(),
             "at-spi-bus-launcher was not found when the build was configured; make test-deps "
             "installs at-spi2-core");
    launcher = std::make_unique<ChildProcess>();
    launcher->setProcessEnvironment(environment);
    launcher->start(QStringLiteral(AT_SPI_BUS_LAUNCHER), {QStringLiteral("--launch-immediately")});
    QVERIFY2(launcher->waitForStarted(kBusStartsMs), qPrintable(launcher->errorString()));
    const QString sessionName = QStringLiteral("session %1").arg(QTest::currentTestFunction());
    QDBusConnection sessionBus = QDBusConnection::connectToBus(sessionAddress, sessionName);
    QString accessibilityAddress;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     const QDBusMessage reply = sessionBus.call(
                         QDBusMessage::createMethodCall(
                             QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                             QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
                         QDBus::Block, kCallMs);
                     if (!reply.arguments().isEmpty()) {
                         accessibilityAddress = reply.arguments().constFirst().toString();
                     }
                     return !accessibilityAddress.isEmpty();
                 },
                 kBusStartsMs),
             "at-spi-bus-launcher gave no accessibility bus");
    QDBusConnection::disconnectFromBus(sessionName);
    connectionName = QStringLiteral("accessibility %1").arg(QTest::currentTestFunction());
    QVERIFY(QDBusConnection::connectToBus(accessibilityAddress, connectionName).isConnected());

    game = std::make_unique<ChildProcess>();
    // As a desktop with a screen reader running has Qt do.
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    game->setProcessEnvironment(environment);
    game->start(QString::fromUtf8(kGameProgram), {});
    QVERIFY2(game->waitForStarted(kWindowAppearsMs), qPrintable(game->errorString()));
    const QStringList windows = waitForGameWindows(*session, *game, failure);
    QVERIFY2(!windows.isEmpty(), qPrintable(failure));
    gameWindow = windows.constFirst();

    // The game among the applications the registry knows, with its frame.
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     for (const Node& candidate : children({kRegistry, kRootPath})) {
                         if (property(candidate, QStringLiteral("Name")) == kMessageCaption) {
                             application = candidate;
                         }
                     }
                     return !application.path.isEmpty() &&
                            !childNamed(application, kGameCaption).path.isEmpty();
                 },
                 kWindowAppearsMs),
             "the game never joined the accessibility bus");
}

void TestAccessibilityBus::cleanup() {
    game.reset();
    QDBusConnection::disconnectFromBus(connectionName);
    launcher.reset();
    bus.reset();
    session.reset();
    application = {};
}

void TestAccessibilityBus::theTreeAScreenReaderReads() {
    QCOMPARE(role(application), kRoleApplication);
    const Node frame = childNamed(application, kGameCaption);
    QCOMPARE(role(frame), kRoleFrame);
    QVERIFY(property(frame, QStringLiteral("Description")).startsWith(kMessageCaption));
    QCOMPARE(summary(frame), QStringList({QStringLiteral("%1 ").arg(kRoleMenuBar),
                                          QStringLiteral("%1 Sky and sea").arg(kRoleImage)}));
    // "Drop", the rider, the boat and the bomb, front to back, among
    // whatever else shows; nothing of the hidden guess panel, "Go" above
    // all, nor the hidden picture.
    const QStringList shown = summary(skyAndSea());
    const QStringList expected{
        QStringLiteral("%1 Drop").arg(kRolePushButton), QStringLiteral("%1 Rider").arg(kRoleImage),
        QStringLiteral("%1 Boat").arg(kRoleImage), QStringLiteral("%1 Bomb").arg(kRoleImage)};
    qsizetype found = 0;
    for (const QString& child : shown) {
        found += found < expected.size() && child == expected[found] ? 1 : 0;
    }
    const QStringList hidden{QStringLiteral("Go"), QStringLiteral("Guess:"),
                             QStringLiteral("Dome")};
    for (const Node& child : children(skyAndSea())) {
        QVERIFY2(!hidden.contains(property(child, QStringLiteral("Name"))) &&
                     role(child) != kRoleText,
                 qPrintable(shown.join(u',')));
    }
    QVERIFY2(found == expected.size(), qPrintable(shown.join(u',')));
    const Node drop = childNamed(skyAndSea(), QStringLiteral("Drop"));
    QVERIFY(inState(drop, kStateShowing));
    QVERIFY(inState(drop, kStateEnabled));

    const Node bomb = childNamed(skyAndSea(), QStringLiteral("Bomb"));
    QCOMPARE(property(bomb, QStringLiteral("Description")), QStringLiteral("left of the boat"));
    QVERIFY(inState(bomb, kStateShowing));
    const QRect area = extents(skyAndSea());
    QCOMPARE(area.size(), kClientSize);
    // Where the layout puts the bomb in the client area.
    QCOMPARE(extents(bomb), kBombStartBox.translated(area.topLeft()));
    QCOMPARE(
        property(childNamed(skyAndSea(), QStringLiteral("Boat")), QStringLiteral("Description")),
        QStringLiteral("sailing left, at the right of the sea"));
}

void TestAccessibilityBus::dropPressedOverTheBusAndTheBombFollowed() {
    const Node drop = childNamed(skyAndSea(), QStringLiteral("Drop"));
    const Node bomb = childNamed(skyAndSea(), QStringLiteral("Bomb"));
    const QRect atStart = extents(bomb);
    const QString action = QStringLiteral("org.a11y.atspi.Action");
    const QDBusMessage pressed = call(drop, action, QStringLiteral("DoAction"), {0});
    QVERIFY2(pressed.type() == QDBusMessage::ReplyMessage, qPrintable(pressed.errorMessage()));

    QVERIFY2(QTest::qWaitFor([&] { return extents(bomb).top() > atStart.top() + kFallenPixels; },
                             kFallMs),
             "the bomb's extents did not follow its fall");
    QVERIFY(!inState(drop, kStateEnabled));
    QVERIFY(!inState(drop, kStateSensitive));
    QVERIFY2(QTest::qWaitFor([&] { return inState(drop, kStateEnabled); }, kFallMs),
             "Drop was not enabled again after the miss");
    QCOMPARE(extents(bomb), atStart);
}

// The fault as it was found, by an auditor who looks at every object the
// game puts on the bus rather than at its tree: Qt keeps more than the tree
// shows, among them interfaces it made for the hidden panel's controls while
// they were being built. Whatever of the panel is found there offers no
// action and no text to edit, pressing or writing it anyway changes
// nothing, and a drop far from the boat then shows no "You Win!".
void TestAccessibilityBus::theHiddenPanelFoundByPathOffersNothing() {
    const QStringList panel{QStringLiteral("Go"), QStringLiteral("Guess:")};
    QList<Node> found;
    for (quint64 id = kFirstObjectId; id < kFirstObjectId + kObjectsTried; ++id) {
        const Node node{application.service,
                        QStringLiteral("/org/a11y/atspi/accessible/%1").arg(id)};
        const QDBusMessage reply = call(node, kAccessible, QStringLiteral("GetRole"));
        if (reply.type() == QDBusMessage::ReplyMessage &&
            (panel.contains(property(node, QStringLiteral("Name"))) ||
             reply.arguments().constFirst().toUInt() == kRoleText)) {
            found.append(node);
        }
    }
    qInfo("%lld objects of the hidden panel on the bus", static_cast<long long>(found.size()));
    const QString action = QStringLiteral("org.a11y.atspi.Action");
    for (const Node& node : found) {
        const QString what = property(node, QStringLiteral("Name")) + u' ' + node.path;
        QVERIFY2(!inState(node, kStateShowing), qPrintable(what));
        QVERIFY2(actionCount(node) == 0, qPrintable(what));
        QVERIFY2(!interfaces(node).contains(QStringLiteral("org.a11y.atspi.EditableText")),
                 qPrintable(what));
        call(node, action, QStringLiteral("DoAction"), {0});
        call(node, QStringLiteral("org.a11y.atspi.EditableText"), QStringLiteral("SetTextContents"),
             {QStringLiteral("1")});
        // A press shows the button down until it clicks.
        QVERIFY2(QTest::qWaitFor([&] { return !inState(node, kStatePressed); }, kCallMs),
                 qPrintable(what));
    }

    // The sky far left of the boat, then "Drop" over the bus.
    const ToolRun aimed = click(*session, gameWindow, kAimFarFromTheBoat);
    QVERIFY2(aimed.succeeded(), qPrintable(aimed.describe()));
    const Node drop = childNamed(skyAndSea(), QStringLiteral("Drop"));
    QVERIFY(call(drop, action, QStringLiteral("DoAction"), {0}).type() ==
            QDBusMessage::ReplyMessage);
    QVERIFY2(QTest::qWaitFor([&] { return !inState(drop, kStateEnabled); }, kFallMs),
             "Drop did not drop");
    bool won = false;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     won = won || !visibleWindows(*session, kMessageCaption).isEmpty();
                     return won || inState(drop, kStateEnabled);
                 },
                 kFallMs),
             "the fall never ended");
    QVERIFY2(!won, "a drop far from the boat showed \"You Win!\"");
}

QTEST_GUILESS_MAIN(TestAccessibilityBus)
#include "tst_accessibility_bus.moc"
