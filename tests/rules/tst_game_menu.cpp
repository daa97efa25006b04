// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "test_window.h"

#include <QTest>

#include <cmath>

using namespace quellmark;
using quellmark::testing::Event;
using quellmark::testing::Snapshot;
using quellmark::testing::TestWindow;
using namespace quellmark::testing::timing;

namespace {

constexpr float kMidDraw = 0.5f;
constexpr float kRiderAtMidDraw = 1741; // round down (0.5 * 3480 + 1)

// The states of play in which "&New" and "&Exit" are tried.
enum class Play { Aiming, Falling, Won, AfterGo };

// Takes a window that has not been loaded, loads it and leaves it in the asked state, so callers
// add their own steps after this call. Three boat ticks run first, which means the state is tried
// with the boat already under way. A new enumerator needs a case here and a row in addPlayRows().
void reach(TestWindow& window, Play play) {
    window.load();
    window.runFor(3 * kBoatTickMs);
    switch (play) {
    case Play::Aiming:
        window.press(kLeftButton, 0, 1000, 0);
        break;
    case Play::Falling:
        window.clickDrop();
        window.runFor(50 * kFallTickMs);
        break;
    case Play::Won:
        // The win is staged, not waited for. Left is set while the bomb still waits, the drop
        // starts the fall, and Top then jumps to 3760, the height that 94 fall ticks of 40 would
        // reach. One direct tick of TmrWin ends the game there, without the clock moving on.
        window.setLeft(Picture::ImgBomb, 3400);
        window.clickDrop();
        window.setTop(Picture::ImgBomb, 3760);
        window.tick(Timer::TmrWin);
        break;
    case Play::AfterGo:
        window.clickGo();
        break;
    }
}

// Shared by the two tests that must hold in whatever state the game is. The column name has to
// equal the variable that QFETCH(Play, play) declares, because Qt Test looks the value up by that
// name.
void addPlayRows() {
    QTest::addColumn<Play>("play");
    QTest::newRow("aiming") << Play::Aiming;
    QTest::newRow("falling") << Play::Falling;
    QTest::newRow("won") << Play::Won;
    QTest::newRow("after Go") << Play::AfterGo;
}

} // namespace

// Tests the "&New" and "&Exit" menu entries on a scripted window whose clock moves only through
// runFor(). Qt Test calls a slot ending in _data first, then runs the slot of the same name once
// per row, so the two names must be changed together.
class TstGameMenu : public QObject {
    Q_OBJECT

private slots:
    void newDraw_data();
    void newDraw();
    void newTouchesNothingElse_data();
    void newTouchesNothingElse();
    void newDuringAFall();
    void newAfterAWin();
    void riderRejoinsTheBoat_data();
    void riderRejoinsTheBoat();
    void exit_data();
    void exit();
};

void TstGameMenu::newDraw_data() {
    QTest::addColumn<float>("r");
    QTest::addColumn<float>("riderLeft");

    // The rider's place is the whole part of r * 3480 + 1. A draw of 0 gives 1, and 0.25 gives 870
    // + 1 = 871. The greatest float below 1 gives just under 3481, hence 3480, so the range is 1
    // to 3480 with both ends reachable.
    QTest::newRow("least draw") << 0.0f << 1.0f;
    QTest::newRow("greatest draw") << std::nextafter(1.0f, 0.0f) << 3480.0f;
    QTest::newRow("middle") << kMidDraw << kRiderAtMidDraw;
    QTest::newRow("quarter") << 0.25f << 871.0f;
}

void TstGameMenu::newDraw() {
    QFETCH(float, r);
    QFETCH(float, riderLeft);

    TestWindow window;
    window.load();
    // The draw has to be queued before "&New" is chosen, as that is when it is used up.
    window.scriptDraw(r);
    window.chooseNew();
    QCOMPARE(window.left(Picture::ImgVrin), double{riderLeft});
}

void TstGameMenu::newTouchesNothingElse_data() {
    addPlayRows();
}

void TstGameMenu::newTouchesNothingElse() {
    QFETCH(Play, play);

    TestWindow window;
    reach(window, play);
    // The expectation is the state just before "&New" with two values replaced. A timer, button,
    // text or other picture that changes as well makes the comparison fail.
    Snapshot expected = window.snapshot();
    expected.left[Picture::ImgVrin] = kRiderAtMidDraw;
    expected.top[Picture::ImgBomb] = 0;
    const std::size_t messages = window.messages().size();

    window.scriptDraw(kMidDraw);
    window.chooseNew();
    QCOMPARE(window.snapshot(), expected);
    QCOMPARE(window.messages().size(), messages);
}

void TstGameMenu::newDuringAFall() {
    TestWindow window;
    window.load();
    window.clickDrop();
    window.runFor(50 * kFallTickMs);
    // Fifty ticks have brought the bomb to Top 2000, so its return to 0 is visible. The time is
    // kept to measure the new fall from this moment.
    const int newAtMs = window.nowMs();
    window.scriptDraw(kMidDraw);
    window.chooseNew();
    QCOMPARE(window.top(Picture::ImgBomb), 0.0);
    QCOMPARE(window.left(Picture::ImgBomb), 1920.0);

    // The fall goes on from the top at its usual pace, a whole fall long.
    window.runFor(kFallTickMs);
    QCOMPARE(window.top(Picture::ImgBomb), 40.0);
    // A whole miss is 127 ticks: 126 steps of 40 down to 5040, then one that puts the bomb back.
    // One tick has been run and one is held back for the last check, hence the two subtracted
    // here.
    window.runFor(kWholeMissMs - 2 * kFallTickMs);
    QCOMPARE(window.top(Picture::ImgBomb), 5040.0);
    QVERIFY(!window.enabled(PushButton::CmdDrop));
    window.runFor(kFallTickMs);
    QCOMPARE(window.nowMs(), newAtMs + kWholeMissMs);
    QCOMPARE(window.top(Picture::ImgBomb), 0.0);
    QVERIFY(window.enabled(PushButton::CmdDrop));
}

void TstGameMenu::newAfterAWin() {
    TestWindow window;
    reach(window, Play::Won);
    window.scriptDraw(kMidDraw);
    window.chooseNew();
    const Snapshot afterNew = window.snapshot();
    QCOMPARE(window.left(Picture::ImgVrin), double{kRiderAtMidDraw});
    QCOMPARE(window.top(Picture::ImgBomb), 0.0);

    // A minute of play would show a timer that "&New" had started again, either as a changed
    // picture or as a second message.
    window.runFor(60'000);
    QCOMPARE(window.snapshot(), afterNew);
    QCOMPARE(window.messages().size(), std::size_t{1});
}

void TstGameMenu::riderRejoinsTheBoat_data() {
    QTest::addColumn<float>("boatLeft");
    QTest::addColumn<float>("riderAfterOneTick");
    QTest::addColumn<float>("riderAfterTwoTicks");

    // From 3360 the rider follows at once, 60 further left on the second tick. From -720 the first
    // tick wraps the boat and leaves the rider where the draw put it, so the rider rejoins one
    // tick later.
    QTest::newRow("moving tick") << 3360.0f << 3180.0f << 3120.0f;
    QTest::newRow("wrap tick first") << -720.0f << kRiderAtMidDraw << 4140.0f;
}

void TstGameMenu::riderRejoinsTheBoat() {
    QFETCH(float, boatLeft);
    QFETCH(float, riderAfterOneTick);
    QFETCH(float, riderAfterTwoTicks);

    TestWindow window;
    window.load();
    window.setLeft(Picture::ImgBoat, boatLeft);
    window.scriptDraw(kMidDraw);
    window.chooseNew();
    window.runFor(kBoatTickMs);
    QCOMPARE(window.left(Picture::ImgVrin), double{riderAfterOneTick});
    window.runFor(kBoatTickMs);
    QCOMPARE(window.left(Picture::ImgVrin), double{riderAfterTwoTicks});
}

void TstGameMenu::exit_data() {
    addPlayRows();
}

void TstGameMenu::exit() {
    QFETCH(Play, play);

    TestWindow window;
    reach(window, play);
    const Snapshot before = window.snapshot();
    const std::size_t messages = window.messages().size();

    // "&Exit" ends the program and changes nothing on the way; that no
    // handler runs afterwards is the window's part (the window contract).
    window.chooseExit();
    QVERIFY(window.ended());
    // The last handler run must be the menu's own, which shows that the end came from "&Exit" and
    // that nothing ran after it.
    QCOMPARE(window.handlerRuns().back(), Event::MnuFileExitClick);
    QCOMPARE(window.snapshot(), before);
    QCOMPARE(window.messages().size(), messages);
}

QTEST_APPLESS_MAIN(TstGameMenu)
#include "tst_game_menu.moc"
