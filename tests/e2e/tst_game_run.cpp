// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The built game under a real X server and window manager, played through
// real X input: window placement and size, one winning bomb run, and the
// ways the program ends. Each function starts a game of its own and waits
// for what the screen shows, so any one of them runs alone.

#include "bomb_aim.h"
#include "child_process.h"
#include "game_under_test.h"
#include "image_difference.h"
#include "twips.h"
#include "waits.h"
#include "x_actions.h"
#include "x_session.h"
#include "x_window_info.h"

#include <QtTest/QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace quellmark::testing;
using quellmark::testing::waitedInVain;

namespace {

// How far the window may stand from the screen's centre, in pixels.
constexpr double kCentringTolerance = 4;

// A press far to the left of the bomb, so that its old and new boxes do not overlap.
constexpr int kFirstAimX = 40;

// Screenshots: nothing moves between two alike ones this far apart, while
// the sailing boat changes far more pixels than this in the same time.
constexpr int kStillnessGapMs = 600;
constexpr qsizetype kMovedPixels = 100;

constexpr int kMessageAppearsMs = static_cast<int>(kLastHitTestMs) + kRedrawMs;

} // namespace

class TestGameRun : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void windowAppearsCentredWithAFixedClientArea();
    void screenshotsShowTheBoatSailing();
    void pressOnTheSkyAimsTheBomb();
    void droppedBombHitsAndShowsOneMessage();
    void nothingMovesAfterTheMessageIsClosed();
    void ctrlEEndsTheProgramWithStatusZero();
    void closingTheWindowEndsTheProgramWithStatusZero();
    void cleanup();
    void cleanupTestCase();

private:
    // The client area as the screen shows it now, if it can be captured.
    std::optional<QImage> clientArea() const { return onScreen().clientArea(); }
    // How many pixels of the window change over the stillness gap.
    std::optional<qsizetype> pixelsChangedOverGap();
    // Aims where the boat will be, drops, and waits for the win message;
    // gives the message box's window, or an empty id after a failed check.
    QString dropOnTheBoat();
    GameOnScreen onScreen() const { return {session_, windowId_, menuBarHeight_}; }

    XSession session_;
    QImage background_;
    // The game of the running test function and what the fixture found of it.
    std::unique_ptr<quellmark::testing::ChildProcess> game_;
    QString windowId_;
    QRect client_;
    int menuBarHeight_ = 0;
};

void TestGameRun::initTestCase() {
    const std::optional<QImage> background = loadBackground();
    QVERIFY(background);
    background_ = *background;
    QString failure;
    QVERIFY2(session_.start(failure), qPrintable(failure));
}

// A fresh game, once its window is mapped and shows the background.
void TestGameRun::init() {
    game_ = std::make_unique<quellmark::testing::ChildProcess>();
    QVERIFY2(startOnDisplay(session_, *game_, QString::fromUtf8(kGameProgram), kWindowAppearsMs),
             qPrintable(game_->errorString()));
    QString failure;
    const QStringList windows = waitForGameWindows(session_, *game_, failure);
    QVERIFY2(!windows.isEmpty(), qPrintable(failure));
    QCOMPARE(windows.size(), 1);
    windowId_ = windows.front();

    const quellmark::testing::ToolRun info =
        session_.run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windowId_});
    QVERIFY2(info.succeeded(), qPrintable(info.describe()));
    const std::optional<QRect> client = parseWindowGeometry(info.out);
    QVERIFY2(client, info.out.constData());
    client_ = *client;
    menuBarHeight_ = client_.height() - kClientSize.height();
    QVERIFY2(menuBarHeight_ >= kMenuBarMinHeight && menuBarHeight_ <= kMenuBarMaxHeight,
             qPrintable(QStringLiteral("window height %1 leaves a menu bar of %2")
                            .arg(client_.height())
                            .arg(menuBarHeight_)));

    // Drawn: the sky under the waiting bomb is the background's.
    const QRect sky(0, kSkyY, kClientSize.width(), 1);
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     const std::optional<QImage> shown = clientArea();
                     return shown && differingColumns(*shown, background_, sky).isEmpty();
                 },
                 kRedrawMs),
             qPrintable(waitedInVain("the game window to draw its background", kRedrawMs)));
}

void TestGameRun::cleanup() {
    game_.reset();
    windowId_.clear();
}

void TestGameRun::cleanupTestCase() {
    session_.stop();
}

std::optional<qsizetype> TestGameRun::pixelsChangedOverGap() {
    const std::optional<QImage> first = screenshot(session_, windowId_);
    // The gap is what is measured here, not something to wait out.
    QTest::qWait(kStillnessGapMs);
    const std::optional<QImage> second = screenshot(session_, windowId_);
    if (!first || !second) {
        return std::nullopt;
    }
    return differingPixels(*first, *second);
}

QString TestGameRun::dropOnTheBoat() {
    QString failure;
    const std::optional<Dropped> dropped =
        quellmark::testing::dropOnTheBoat(onScreen(), background_, failure);
    if (!dropped) {
        QTest::qFail(qPrintable(failure), __FILE__, __LINE__);
        return {};
    }

    const QStringList messages =
        waitForVisibleWindows(session_, kMessageCaption, kMessageAppearsMs);
    if (messages.size() != 1) {
        QTest::qFail(
            qPrintable(QStringLiteral("%1 message boxes with the bomb dropped at %2 px "
                                      "(%3 s after the drop)")
                           .arg(messages.size())
                           .arg(dropped->bombLeft)
                           .arg(static_cast<double>(dropped->sinceDrop.elapsed()) / 1000.0)),
            __FILE__, __LINE__);
        return {};
    }
    // One fall tick of slack for a platform timer that comes a little early.
    if (dropped->sinceDrop.elapsed() < kFirstHitTestMs - kFallTickMs) {
        QTest::qFail(qPrintable(QStringLiteral("the hit came %1 ms after the drop")
                                    .arg(dropped->sinceDrop.elapsed())),
                     __FILE__, __LINE__);
        return {};
    }
    return messages.front();
}

void TestGameRun::windowAppearsCentredWithAFixedClientArea() {
    QCOMPARE(client_.width(), kClientSize.width());

    const quellmark::testing::ToolRun hints =
        session_.run(QStringLiteral("xprop"),
                     {QStringLiteral("-id"), windowId_, QStringLiteral("WM_NORMAL_HINTS")});
    QVERIFY2(hints.succeeded(), qPrintable(hints.describe()));
    const std::optional<SizeHints> sizes = parseSizeHints(hints.out);
    QVERIFY2(sizes, hints.out.constData());
    QCOMPARE(sizes->minimum, client_.size());
    QCOMPARE(sizes->maximum, client_.size());

    // The title bar is asked for a close button and for no minimize or
    // maximize button, and the frame for no resize handles nor resizing,
    // which Qt alone would offer; whether the window manager obeys is its
    // own affair.
    const quellmark::testing::ToolRun motif =
        session_.run(QStringLiteral("xprop"),
                     {QStringLiteral("-id"), windowId_, QStringLiteral("_MOTIF_WM_HINTS")});
    QVERIFY2(motif.succeeded(), qPrintable(motif.describe()));
    const std::optional<MotifHints> asked = parseMotifHints(motif.out);
    QVERIFY2(asked, motif.out.constData());
    QVERIFY(asked->flags & MotifHints::kFunctionsGiven);
    QVERIFY(asked->flags & MotifHints::kDecorationsGiven);
    QVERIFY(asked->functions & MotifHints::kFunctionClose);
    QVERIFY(!(asked->functions & (MotifHints::kFunctionAll | MotifHints::kFunctionResize |
                                  MotifHints::kFunctionMinimize | MotifHints::kFunctionMaximize)));
    QVERIFY(asked->decorations & MotifHints::kDecorationTitle);
    QVERIFY(!(asked->decorations &
              (MotifHints::kDecorationAll | MotifHints::kDecorationResizeHandle |
               MotifHints::kDecorationMinimize | MotifHints::kDecorationMaximize)));

    // What the window manager lets the player do: from a window of fixed
    // size openbox takes resizing and maximizing, whatever its theme's
    // buttons show; minimizing it leaves in, as it does for every normal
    // window, since it reads no button from the hints above.
    QByteArray allowed;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     allowed = session_
                                   .run(QStringLiteral("xprop"),
                                        {QStringLiteral("-id"), windowId_,
                                         QStringLiteral("_NET_WM_ALLOWED_ACTIONS")})
                                   .out;
                     return allowed.contains("_NET_WM_ACTION_CLOSE");
                 },
                 kWindowAppearsMs),
             qPrintable(waitedInVain(QStringLiteral("openbox to allow closing the window"),
                                     kWindowAppearsMs)));
    for (const char* action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                               "_NET_WM_ACTION_RESIZE"}) {
        QVERIFY2(!allowed.contains(action), allowed.constData());
    }

    // The frame comes a moment after the window is mapped.
    std::optional<FrameExtents> frame;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     frame = parseFrameExtents(
                         session_
                             .run(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId_,
                                                            QStringLiteral("_NET_FRAME_EXTENTS")})
                             .out);
                     return frame.has_value();
                 },
                 kWindowAppearsMs),
             qPrintable(waitedInVain(QStringLiteral("the window's frame"), kWindowAppearsMs)));
    const QRect& client = client_;
    const double frameCentreX =
        client.x() - frame->left + (client.width() + frame->left + frame->right) / 2.0;
    const double frameCentreY =
        client.y() - frame->top + (client.height() + frame->top + frame->bottom) / 2.0;
    const double clientCentreX = client.x() + client.width() / 2.0;
    const double clientCentreY = client.y() + client.height() / 2.0;
    const double screenCentreX = XSession::kScreenWidth / 2.0;
    const double screenCentreY = XSession::kScreenHeight / 2.0;
    // Either the whole frame or the window inside it may be the one centred,
    // depending on whether the decoration is known when the window is placed.
    const bool frameCentred = std::abs(frameCentreX - screenCentreX) <= kCentringTolerance &&
                              std::abs(frameCentreY - screenCentreY) <= kCentringTolerance;
    const bool clientCentred = std::abs(clientCentreX - screenCentreX) <= kCentringTolerance &&
                               std::abs(clientCentreY - screenCentreY) <= kCentringTolerance;
    QVERIFY2(frameCentred || clientCentred,
             qPrintable(QStringLiteral("window at %1,%2 size %3x%4, frame %5 %6 %7 %8")
                            .arg(client.x())
                            .arg(client.y())
                            .arg(client.width())
                            .arg(client.height())
                            .arg(frame->left)
                            .arg(frame->right)
                            .arg(frame->top)
                            .arg(frame->bottom)));
}

void TestGameRun::screenshotsShowTheBoatSailing() {
    // Proves that the stillness checks below can fail.
    const std::optional<qsizetype> changed = pixelsChangedOverGap();
    QVERIFY2(changed, "no screenshot of the game window");
    QVERIFY2(*changed >= kMovedPixels, qPrintable(QString::number(*changed)));
}

void TestGameRun::pressOnTheSkyAimsTheBomb() {
    const std::optional<QImage> before = clientArea();
    QVERIFY2(before, "no screenshot of the game window");

    const quellmark::testing::ToolRun pressed = onScreen().click({kFirstAimX, kSkyY});
    QVERIFY2(pressed.succeeded(), qPrintable(pressed.describe()));

    // Along the top, where nothing but the bomb moves.
    const QRect topStrip(0, 0, kClientSize.width(), kBombStartBox.height());
    QList<int> changedColumns;
    const bool moved = QTest::qWaitFor(
        [&] {
            const std::optional<QImage> after = clientArea();
            changedColumns = after ? differingColumns(*before, *after, topStrip) : QList<int>();
            return !changedColumns.isEmpty();
        },
        kRedrawMs);
    QVERIFY2(moved, "the bomb did not move");

    // The bomb's left edge goes a fixed distance left of the press.
    const int aimedLeft =
        quellmark::toPixels(quellmark::toTwips(kFirstAimX) - quellmark::kAimOffset);
    const auto inAimedBox = [&](int x) {
        return x >= aimedLeft - 1 && x <= aimedLeft + kBombStartBox.width() + 1;
    };
    const auto inStartBox = [&](int x) {
        return x >= kBombStartBox.left() - 1 && x <= kBombStartBox.right() + 1;
    };
    QStringList columns;
    for (int x : changedColumns) {
        columns.append(QString::number(x));
    }
    const QString changes = QStringLiteral("changed columns: %1").arg(columns.join(u' '));
    QVERIFY2(std::all_of(changedColumns.begin(), changedColumns.end(),
                         [&](int x) { return inAimedBox(x) || inStartBox(x); }),
             qPrintable(changes));
    QVERIFY2(std::any_of(changedColumns.begin(), changedColumns.end(), inAimedBox),
             qPrintable(changes));
    QVERIFY2(std::any_of(changedColumns.begin(), changedColumns.end(), inStartBox),
             qPrintable(changes));
}

void TestGameRun::droppedBombHitsAndShowsOneMessage() {
    const QString messageId = dropOnTheBoat();
    QVERIFY(!messageId.isEmpty());

    const std::optional<qsizetype> changed = pixelsChangedOverGap();
    QVERIFY2(changed, "no screenshot of the game window");
    QVERIFY2(*changed == 0,
             qPrintable(QStringLiteral("%1 pixels changed behind the message").arg(*changed)));
    QCOMPARE(visibleWindows(session_, kMessageCaption), QStringList{messageId});
}

void TestGameRun::nothingMovesAfterTheMessageIsClosed() {
    const QString messageId = dropOnTheBoat();
    QVERIFY(!messageId.isEmpty());
    const quellmark::testing::ToolRun closed =
        pressKeys(session_, messageId, QStringLiteral("Return"));
    QVERIFY2(closed.succeeded(), qPrintable(closed.describe()));
    QVERIFY2(QTest::qWaitFor([&] { return visibleWindows(session_, kMessageCaption).isEmpty(); },
                             kWindowGoesMs),
             qPrintable(waitedInVain(QStringLiteral("the message box to go"), kWindowGoesMs)));

    const std::optional<qsizetype> changed = pixelsChangedOverGap();
    QVERIFY2(changed, "no screenshot of the game window");
    QVERIFY2(*changed == 0,
             qPrintable(QStringLiteral("%1 pixels changed after the win").arg(*changed)));
}

void TestGameRun::ctrlEEndsTheProgramWithStatusZero() {
    const quellmark::testing::ToolRun pressed =
        pressKeys(session_, windowId_, QStringLiteral("ctrl+e"));
    QVERIFY2(pressed.succeeded(), qPrintable(pressed.describe()));
    QVERIFY2(game_->waitForFinished(kProgramEndsMs), "the game still runs after Ctrl+E");
    QCOMPARE(game_->exitStatus(), QProcess::NormalExit);
    QCOMPARE(game_->exitCode(), 0);
}

void TestGameRun::closingTheWindowEndsTheProgramWithStatusZero() {
    // The window manager's key for closing the active window.
    const quellmark::testing::ToolRun pressed =
        pressKeys(session_, windowId_, QStringLiteral("alt+F4"));
    QVERIFY2(pressed.succeeded(), qPrintable(pressed.describe()));
    QVERIFY2(game_->waitForFinished(kProgramEndsMs), "the game still runs after its window closed");
    QCOMPARE(game_->exitStatus(), QProcess::NormalExit);
    QCOMPARE(game_->exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestGameRun)
#include "tst_game_run.moc"
