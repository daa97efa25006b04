// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// Closing the game window through the window manager's close button while
// the "You Win!" box is open: the close is ignored, as all input aimed at
// the window is while the box is open, and not kept for later. The box
// stays, and once it is closed the game runs on until it is closed again.

#include "bomb_aim.h"
#include "child_process.h"
#include "game_under_test.h"
#include "waits.h"
#include "x_actions.h"
#include "x_session.h"
#include "x_window_info.h"

#include <QtTest/QtTest>

#include <optional>

using namespace quellmark::testing;

namespace {

// A missed bomb is back at the top by then, and a hit has shown its box.
constexpr int kBombRunMs = static_cast<int>(kLastHitTestMs) + kRedrawMs;
// The close button ends a game whose window takes input in well under this
// (closeButtonEndsTheGame); a game still running after it took no close.
constexpr int kCloseIgnoredMs = 3000;

} // namespace

class TestCloseWithMessage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void closeButtonEndsTheGame();
    void closeIsIgnoredWhileTheWinBoxIsOpen();
    void cleanupTestCase();

private:
    // Starts a game and waits for its window; on failure says why.
    bool startGame(quellmark::testing::ChildProcess& game, QString& failure);
    // Where the window manager draws the close button of the game window, on the screen.
    std::optional<QPoint> closeButton() const;
    quellmark::testing::ToolRun clickOnScreen(QPoint at) const;
    // Aims at the boat and drops; the win box's window id, or empty and why in `failure`.
    QString winTheGame(QString& failure);

    XSession session_;
    QImage background_;
    QString windowId_;
    int menuBarHeight_ = 0;
};

void TestCloseWithMessage::initTestCase() {
    const std::optional<QImage> background = loadBackground();
    QVERIFY(background);
    background_ = *background;
    QString failure;
    QVERIFY2(session_.start(failure), qPrintable(failure));
}

bool TestCloseWithMessage::startGame(quellmark::testing::ChildProcess& game, QString& failure) {
    if (!startOnDisplay(session_, game, QString::fromUtf8(kGameProgram), kWindowAppearsMs)) {
        failure = game.errorString();
        return false;
    }
    const QStringList windows = waitForGameWindows(session_, game, failure);
    if (windows.size() != 1) {
        if (!windows.isEmpty()) {
            failure = QStringLiteral("%1 game windows").arg(windows.size());
        }
        return false;
    }
    windowId_ = windows.front();
    const std::optional<QRect> client = parseWindowGeometry(
        session_.run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windowId_}).out);
    if (!client) {
        failure = QStringLiteral("no geometry for the game window");
        return false;
    }
    menuBarHeight_ = client->height() - kClientSize.height();
    return true;
}

std::optional<QPoint> TestCloseWithMessage::closeButton() const {
    const std::optional<QRect> client = parseWindowGeometry(
        session_.run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windowId_}).out);
    std::optional<FrameExtents> frame;
    // The frame comes a moment after the window is mapped.
    (void)QTest::qWaitFor(
        [&] {
            frame = parseFrameExtents(
                session_
                    .run(QStringLiteral("xprop"),
                         {QStringLiteral("-id"), windowId_, QStringLiteral("_NET_FRAME_EXTENTS")})
                    .out);
            return frame.has_value();
        },
        kWindowAppearsMs);
    if (!client || !frame) {
        return std::nullopt;
    }
    // openbox puts the close button last on the title bar, a square as high
    // as the bar less its padding: half a bar in from the frame's corner.
    const int frameRight = client->right() + frame->right;
    const int halfBar = frame->top / 2;
    return QPoint(frameRight - halfBar, client->top() - frame->top + halfBar);
}

quellmark::testing::ToolRun TestCloseWithMessage::clickOnScreen(QPoint at) const {
    constexpr int kLeftButton = 1;
    return session_.run(QStringLiteral("xdotool"),
                        {QStringLiteral("mousemove"), QString::number(at.x()),
                         QString::number(at.y()), QStringLiteral("click"),
                         QString::number(kLeftButton)});
}

QString TestCloseWithMessage::winTheGame(QString& failure) {
    const std::optional<Dropped> dropped =
        dropOnTheBoat({session_, windowId_, menuBarHeight_}, background_, failure);
    if (!dropped) {
        return {};
    }
    const QStringList boxes = waitForVisibleWindows(session_, kMessageCaption, kBombRunMs);
    if (boxes.size() != 1) {
        failure = QStringLiteral("%1 win boxes with the bomb dropped at %2 px")
                      .arg(boxes.size())
                      .arg(dropped->bombLeft);
        return {};
    }
    return boxes.front();
}

void TestCloseWithMessage::closeButtonEndsTheGame() {
    // Shows that the click below lands on the close button.
    quellmark::testing::ChildProcess game;
    QString failure;
    QVERIFY2(startGame(game, failure), qPrintable(failure));
    const std::optional<QPoint> button = closeButton();
    QVERIFY(button);
    const quellmark::testing::ToolRun clicked = clickOnScreen(*button);
    QVERIFY2(clicked.succeeded(), qPrintable(clicked.describe()));
    QVERIFY2(game.waitForFinished(kProgramEndsMs), "the close button did not end the game");
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 0);
}

void TestCloseWithMessage::closeIsIgnoredWhileTheWinBoxIsOpen() {
    quellmark::testing::ChildProcess game;
    QString failure;
    QVERIFY2(startGame(game, failure), qPrintable(failure));
    const QString box = winTheGame(failure);
    QVERIFY2(!box.isEmpty(), qPrintable(failure));
    const std::optional<QPoint> button = closeButton();
    QVERIFY(button);

    // 1. The close with the box open: nothing ends, the box stays, alone.
    const quellmark::testing::ToolRun clicked = clickOnScreen(*button);
    QVERIFY2(clicked.succeeded(), qPrintable(clicked.describe()));
    QVERIFY2(!game.waitForFinished(kCloseIgnoredMs), "the close ended the game behind its box");
    QCOMPARE(visibleWindows(session_, kMessageCaption), QStringList{box});
    QCOMPARE(visibleWindows(session_, kGameCaption), QStringList{windowId_});

    // 2. The box closed: the close was not kept, the game runs on.
    const quellmark::testing::ToolRun closed = pressKeys(session_, box, QStringLiteral("Return"));
    QVERIFY2(closed.succeeded(), qPrintable(closed.describe()));
    QVERIFY2(QTest::qWaitFor([&] { return visibleWindows(session_, kMessageCaption).isEmpty(); },
                             kWindowGoesMs),
             qPrintable(waitedInVain(QStringLiteral("the message box to go"), kWindowGoesMs)));
    QVERIFY2(!game.waitForFinished(kCloseIgnoredMs), "the close was kept for after the box");
    QCOMPARE(visibleWindows(session_, kGameCaption), QStringList{windowId_});

    // 3. A close now ends it at once.
    const quellmark::testing::ToolRun again = clickOnScreen(*button);
    QVERIFY2(again.succeeded(), qPrintable(again.describe()));
    QVERIFY2(game.waitForFinished(kProgramEndsMs), "the close did not end the game");
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 0);
}

void TestCloseWithMessage::cleanupTestCase() {
    session_.stop();
}

QTEST_GUILESS_MAIN(TestCloseWithMessage)
#include "tst_close_with_message.moc"
