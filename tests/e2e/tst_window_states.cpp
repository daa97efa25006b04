// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The fixed window against the other window states: a full screen or a
// maximize that openbox is asked for, as a pager or wmctrl asks, and a
// click on the maximize button that Qt's own title bar draws under Weston.
// Each time the window must stand where it stood, at its size, and the
// game go on: an aim still moves the bomb, and Ctrl+E (or, under Weston,
// the close button) ends it with status 0.

#include "bomb_aim.h"
#include "child_process.h"
#include "game_start.h"
#include "game_under_test.h"
#include "image_difference.h"
#include "waits.h"
#include "wayland_log.h"
#include "weston_on_x.h"
#include "weston_session.h"
#include "x_actions.h"
#include "x_connection.h"
#include "x_session.h"
#include "x_window_info.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <cstring>
#include <memory>
#include <optional>

using namespace quellmark::testing;

namespace {

// A press on the open sky, well left of the waiting bomb.
constexpr QPoint kAimAt{40, kSkyY};

// Rows of the client area that only the background covers, whatever the
// bomb and the boat do, and that the pointer on the aim does not cover:
// the sky below "Drop" and the sea below the boat. Both matching finds the
// client area on a screen.
constexpr int kLowSkyY = 100;
constexpr int kSeaY = 320;

// The compositor's output, smaller than the X screen, so that a corner of
// the screen lies outside its window and the pointer can enter it from there.
constexpr int kOutputWidth = 640;
constexpr int kOutputHeight = 480;

// Qt's Wayland title bar, as its decoration plugin lays it out: a band of
// 30 pixels above the window and a side of 3, the buttons 18 pixels wide
// with 5 between them, the last one 8 from the right; close is last and
// maximize beside it.
constexpr int kTitleBarHeight = 30;
constexpr int kFrameSide = 3;
constexpr int kButtonWidth = 18;
constexpr int kButtonSpacing = 5;
constexpr int kButtonsRightMargin = 8;
// How long one click on a button of the title bar is given to be taken
// before it is made again.
constexpr int kClickTakenMs = 3'000;

// Where the centre of the title bar's button `fromTheRight` (0 for close,
// 1 for maximize) lies from the client area's top-left corner, with a menu
// bar of `menuBarHeight` between them.
QPoint buttonFromClientArea(int fromTheRight, int menuBarHeight) {
    const int surfaceRight = kClientSize.width() + kFrameSide;
    const int x = surfaceRight - kButtonsRightMargin -
                  fromTheRight * (kButtonWidth + kButtonSpacing) - kButtonWidth / 2;
    const int y = -menuBarHeight - kTitleBarHeight + kTitleBarHeight / 2;
    return {x, y};
}
constexpr int kCloseButton = 0;
constexpr int kMaximizeButton = 1;

bool rowMatches(const QImage& shot, QPoint at, const QImage& background, int y) {
    const auto* onScreen = reinterpret_cast<const QRgb*>(shot.constScanLine(at.y() + y)) + at.x();
    const auto* drawn = reinterpret_cast<const QRgb*>(background.constScanLine(y));
    return std::memcmp(onScreen, drawn,
                       sizeof(QRgb) * static_cast<std::size_t>(kClientSize.width())) == 0;
}

// The top-left corner of the game's client area on a screenshot of the
// compositor's output, if it shows the client area at all.
std::optional<QPoint> findClientArea(const QImage& screenshot, const QImage& background) {
    const QImage shot = screenshot.convertToFormat(QImage::Format_RGB32);
    const QImage drawn = background.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y + kClientSize.height() <= shot.height(); ++y) {
        for (int x = 0; x + kClientSize.width() <= shot.width(); ++x) {
            if (rowMatches(shot, {x, y}, drawn, kLowSkyY) &&
                rowMatches(shot, {x, y}, drawn, kSeaY)) {
                return QPoint(x, y);
            }
        }
    }
    return std::nullopt;
}

QString describe(const QProcess& game) {
    return game.state() == QProcess::Running
               ? QStringLiteral("the game runs")
               : QStringLiteral("the game ended with status %1").arg(game.exitCode());
}

} // namespace

class TestWindowStates : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void stateRequestUnderOpenboxIsTakenBack_data();
    void stateRequestUnderOpenboxIsTakenBack();
    void maximizeButtonUnderWestonChangesNothing();
    void cleanup();

private:
    // Presses the sky, and gives whether the bomb moved to it on the screen.
    bool aimMovesTheBomb(const GameOnScreen& onScreen);
    // Types Ctrl+E into `windowId` and checks that the game ends with status 0.
    void ctrlEEndsTheGame(const XSession& session, const QString& windowId);

    QImage background_;
    std::unique_ptr<XSession> session_;
    std::unique_ptr<WestonSession> compositor_;
    std::unique_ptr<quellmark::testing::ChildProcess> game_;
};

void TestWindowStates::initTestCase() {
    const std::optional<QImage> background = loadBackground();
    QVERIFY(background);
    background_ = *background;
}

void TestWindowStates::cleanup() {
    game_.reset();
    compositor_.reset();
    session_.reset();
}

bool TestWindowStates::aimMovesTheBomb(const GameOnScreen& onScreen) {
    const std::optional<QImage> before = onScreen.clientArea();
    if (!before || !onScreen.click(kAimAt).succeeded()) {
        return false;
    }
    const QRect topStrip(0, 0, kClientSize.width(), kBombStartBox.height());
    return QTest::qWaitFor(
        [&] {
            const std::optional<QImage> after = onScreen.clientArea();
            return after && !differingColumns(*before, *after, topStrip).isEmpty();
        },
        kRedrawMs);
}

void TestWindowStates::ctrlEEndsTheGame(const XSession& session, const QString& windowId) {
    const quellmark::testing::ToolRun pressed =
        pressKeys(session, windowId, QStringLiteral("ctrl+e"));
    QVERIFY2(pressed.succeeded(), qPrintable(pressed.describe()));
    QVERIFY2(game_->waitForFinished(kProgramEndsMs), "the game still runs after Ctrl+E");
    QCOMPARE(game_->exitStatus(), QProcess::NormalExit);
    QCOMPARE(game_->exitCode(), 0);
}

void TestWindowStates::stateRequestUnderOpenboxIsTakenBack_data() {
    QTest::addColumn<QByteArrayList>("states");
    QTest::newRow("full screen") << QByteArrayList{"_NET_WM_STATE_FULLSCREEN"};
    QTest::newRow("maximized") << QByteArrayList{"_NET_WM_STATE_MAXIMIZED_VERT",
                                                 "_NET_WM_STATE_MAXIMIZED_HORZ"};
}

void TestWindowStates::stateRequestUnderOpenboxIsTakenBack() {
    QFETCH(QByteArrayList, states);
    session_ = std::make_unique<XSession>();
    QString failure;
    QVERIFY2(session_->start(failure), qPrintable(failure));
    game_ = std::make_unique<quellmark::testing::ChildProcess>();
    const QStringList windows = startShown(*session_, *game_, {}, failure);
    QVERIFY2(windows.size() == 1, qPrintable(failure));
    const QString& windowId = windows.front();

    const auto geometry = [&] {
        return parseWindowGeometry(
            session_->run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windowId}).out);
    };
    const auto frame = [&] {
        return parseFrameExtents(
            session_
                ->run(QStringLiteral("xprop"),
                      {QStringLiteral("-id"), windowId, QStringLiteral("_NET_FRAME_EXTENTS")})
                .out);
    };
    // The frame comes a moment after the window is mapped, and the window
    // is placed in it.
    std::optional<FrameExtents> frameBefore;
    QVERIFY2(QTest::qWaitFor([&] { return (frameBefore = frame()) && frameBefore->top > 0; },
                             kWindowAppearsMs),
             "the window manager framed no window");
    const std::optional<QRect> before = geometry();
    QVERIFY(before);

    XConnection x;
    QVERIFY2(
        x.open(session_->environment().value(QStringLiteral("DISPLAY")).toLocal8Bit(), failure),
        qPrintable(failure));
    const auto window = static_cast<xcb_window_t>(windowId.toUInt());
    QList<xcb_atom_t> asked;
    for (const QByteArray& state : states) {
        asked.append(x.atom(state.constData()));
    }
    const xcb_atom_t netWmState = x.atom("_NET_WM_STATE");
    const xcb_atom_t above = x.atom("_NET_WM_STATE_ABOVE");
    QVERIFY(x.requestStates(window, asked));
    // A state that the window manager grants and the game leaves alone,
    // asked for after the others: once the window has it, the window
    // manager has dealt with the request before it.
    QVERIFY(x.requestStates(window, {above}));
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return x.property(window, netWmState)
                         .value_or(QList<std::uint32_t>{})
                         .contains(above);
                 },
                 kRedrawMs),
             "the window manager never granted the state asked for last");

    const auto normal = [&] {
        const QList<std::uint32_t> now =
            x.property(window, netWmState).value_or(QList<std::uint32_t>{});
        for (xcb_atom_t state : asked) {
            if (now.contains(state)) {
                return false;
            }
        }
        const std::optional<FrameExtents> frameNow = frame();
        return geometry() == before && frameNow && frameNow->top == frameBefore->top &&
               frameNow->left == frameBefore->left;
    };
    QVERIFY2(QTest::qWaitFor(normal, kRedrawMs),
             qPrintable(
                 QStringLiteral("%1; the window at %2,%3 %4x%5, was at %6,%7 %8x%9")
                     .arg(waitedInVain(QStringLiteral("the window to stand as before"), kRedrawMs))
                     .arg(geometry().value_or(QRect()).x())
                     .arg(geometry().value_or(QRect()).y())
                     .arg(geometry().value_or(QRect()).width())
                     .arg(geometry().value_or(QRect()).height())
                     .arg(before->x())
                     .arg(before->y())
                     .arg(before->width())
                     .arg(before->height())));

    const GameOnScreen onScreen{*session_, windowId, before->height() - kClientSize.height()};
    QVERIFY2(aimMovesTheBomb(onScreen), "the bomb did not move to the press");
    ctrlEEndsTheGame(*session_, windowId);
}

void TestWindowStates::maximizeButtonUnderWestonChangesNothing() {
    session_ = std::make_unique<XSession>();
    QString failure;
    QVERIFY2(session_->start(failure), qPrintable(failure));
    compositor_ = std::make_unique<WestonSession>();
    const std::optional<QString> shown =
        startWestonOnX(*session_, *compositor_,
                       {QStringLiteral("--width=%1").arg(kOutputWidth),
                        QStringLiteral("--height=%1").arg(kOutputHeight)},
                       failure);
    QVERIFY2(shown, qPrintable(failure));
    const QString output = *shown;

    // The protocol log tells the window's size, and with it the menu
    // bar's height, and shows the requests the title bar makes.
    game_ = std::make_unique<quellmark::testing::ChildProcess>();
    QProcessEnvironment environment = compositor_->environment();
    environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("1"));
    game_->setProcessEnvironment(environment);
    // Into a file, which the game never waits on as it would on a full pipe
    // that the test reads only between its steps.
    const QTemporaryDir logFolder;
    QVERIFY(logFolder.isValid());
    const QString logPath = logFolder.filePath(QStringLiteral("game.err"));
    game_->setStandardErrorFile(logPath);
    game_->start(QString::fromUtf8(kGameProgram), {});
    QVERIFY2(game_->waitForStarted(kWindowAppearsMs), qPrintable(game_->errorString()));
    const auto log = [&] {
        QFile file(logPath);
        return parseWaylandLog(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    };
    // Qt asks for the window's own size and, once its title bar is made,
    // for that size with the title bar and the frame round it (Qt 6.8 does
    // both): the one as wide as the client area is the window's own.
    const auto windowSize = [&]() -> std::optional<QSize> {
        for (const WaylandMessage& message : log().messages) {
            const std::optional<QSize> asked =
                message.request && message.name == QStringLiteral("set_min_size")
                    ? parseSize(message.arguments)
                    : std::nullopt;
            if (asked && asked->width() == kClientSize.width()) {
                return asked;
            }
        }
        return std::nullopt;
    };
    std::optional<QSize> size;
    QVERIFY2(QTest::qWaitFor(
                 [&] { return (size = windowSize()) || game_->state() != QProcess::Running; },
                 kWindowAppearsMs),
             "the game's window never showed under the compositor");
    QVERIFY2(size, qPrintable(log().otherLines.join(u'\n')));
    const int menuBarHeight = size->height() - kClientSize.height();

    std::optional<QPoint> client;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     const std::optional<QImage> shot = screenshot(*session_, output);
                     return shot && (client = findClientArea(*shot, background_));
                 },
                 kWindowAppearsMs),
             "the compositor does not show the game's client area");

    // The pointer comes into the compositor's window from outside, as the
    // compositor follows it only from there.
    const quellmark::testing::ToolRun away =
        session_->run(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QString::number(XSession::kScreenWidth - 1),
                       QString::number(XSession::kScreenHeight - 1)});
    QVERIFY2(away.succeeded(), qPrintable(away.describe()));
    // The title bar has taken a click once it asks for the state. Now and
    // then the first click after the pointer came in is missed; so the
    // click is made again until one is taken, which changes nothing for a
    // window that stays normal.
    const auto askedToMaximize = [&] {
        for (const WaylandMessage& message : log().messages) {
            if (message.request && message.name == QStringLiteral("set_maximized")) {
                return true;
            }
        }
        return false;
    };
    const QPoint maximize = *client + buttonFromClientArea(kMaximizeButton, menuBarHeight);
    // Onto the button first, and pressed only once the compositor has given
    // the pointer to the game's window: Weston 16 crashes on a press that
    // comes before it has.
    const quellmark::testing::ToolRun onto = movePointer(*session_, output, maximize);
    QVERIFY2(onto.succeeded(), qPrintable(onto.describe()));
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return log().received(QStringLiteral("wl_pointer"), QStringLiteral("enter")) ||
                            game_->state() != QProcess::Running;
                 },
                 kRedrawMs),
             qPrintable(QStringLiteral("the pointer never entered the game's window; %1")
                            .arg(describe(*game_))));
    QDeadlineTimer clicking(kRedrawMs);
    bool taken = false;
    while (!taken && !clicking.hasExpired()) {
        const quellmark::testing::ToolRun pressed = click(*session_, output, maximize);
        QVERIFY2(pressed.succeeded(), qPrintable(pressed.describe()));
        taken = QTest::qWaitFor(
            [&] { return askedToMaximize() || game_->state() != QProcess::Running; },
            kClickTakenMs);
    }
    QVERIFY2(taken, qPrintable(QStringLiteral("the title bar took no click at %1,%2; %3")
                                   .arg(maximize.x())
                                   .arg(maximize.y())
                                   .arg(describe(*game_))));

    // Through the compositor's window, with the client area where it was found.
    const auto clientArea = [&]() -> std::optional<QImage> {
        const std::optional<QImage> shot = screenshot(*session_, output);
        if (!shot) {
            return std::nullopt;
        }
        return shot->copy(QRect(*client, kClientSize));
    };
    const std::optional<QImage> before = clientArea();
    QVERIFY(before);
    QVERIFY2(click(*session_, output, *client + kAimAt).succeeded(), "no click on the sky");
    const QRect topStrip(0, 0, kClientSize.width(), kBombStartBox.height());
    const bool aimed = QTest::qWaitFor(
        [&] {
            const std::optional<QImage> after = clientArea();
            return game_->state() != QProcess::Running ||
                   (after && !differingColumns(*before, *after, topStrip).isEmpty());
        },
        kRedrawMs);
    QVERIFY2(aimed && game_->state() == QProcess::Running,
             qPrintable(QStringLiteral("the bomb did not move; %1; said: %2")
                            .arg(describe(*game_), log().otherLines.join(u'\n'))));
    // Still at its place and size: the background's rows are where they were.
    const std::optional<QImage> shot = screenshot(*session_, output);
    QVERIFY(shot);
    const std::optional<QPoint> after = findClientArea(*shot, background_);
    QVERIFY2(after == client,
             qPrintable(QStringLiteral("the client area was at %1,%2, is %3")
                            .arg(client->x())
                            .arg(client->y())
                            .arg(after ? QStringLiteral("at %1,%2").arg(after->x()).arg(after->y())
                                       : QStringLiteral("gone"))));

    // Ended by its close button, as a player may: keys typed into the
    // compositor's window now and then did not reach the game in time
    // there, and Ctrl+E is checked on the X rows.
    QDeadlineTimer closing(kProgramEndsMs);
    bool ended = false;
    while (!ended && !closing.hasExpired()) {
        const quellmark::testing::ToolRun closed =
            click(*session_, output, *client + buttonFromClientArea(kCloseButton, menuBarHeight));
        QVERIFY2(closed.succeeded(), qPrintable(closed.describe()));
        ended = game_->waitForFinished(kClickTakenMs);
    }
    QVERIFY2(ended, "the game still runs after its close button was clicked");
    QCOMPARE(game_->exitStatus(), QProcess::NormalExit);
    QCOMPARE(game_->exitCode(), 0);
    QCOMPARE(log().otherLines, QStringList());
}

QTEST_GUILESS_MAIN(TestWindowStates)
#include "tst_window_states.moc"
