// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "test_window.h"

#include <QTest>

using namespace quellmark;
using quellmark::testing::Event;
using quellmark::testing::Snapshot;
using quellmark::testing::TestWindow;
using namespace quellmark::testing::timing;

namespace {

// A bomb just past the hit test line, over the boat at its start place.
void hitAtOnce(TestWindow& window) {
    // Inside the boat, which spans 3360 to 4245 at its start place. After five boat ticks it spans
    // 3060 to 3945, so 3400 still hits.
    window.setLeft(Picture::ImgBomb, 3400);
    window.clickDrop();
    // Has to follow clickDrop, which puts the bomb back to the top. The click is also what starts
    // TmrWin; ticking it while stopped would fail the test.
    window.setTop(Picture::ImgBomb, 3760);
    window.tick(Timer::TmrWin);
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of its _data partner, if it has
// one. Every test builds its own TestWindow, so no state passes between rows. Some cases let the
// clock run with runFor, others place the controls by hand and deliver a single fall tick.
class TstBombRun : public QObject {
    Q_OBJECT

private slots:
    void aim_data();
    void aim();
    void noAimUnlessDropEnabled_data();
    void noAimUnlessDropEnabled();
    void dropWithoutAiming();
    void wholeMiss();
    void hitOnTheClock_data();
    void hitOnTheClock();
    void hitEdges_data();
    void hitEdges();
    void fallTick_data();
    void fallTick();
    void nothingMovesAfterAWin();
};

void TstBombRun::aim_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("shift");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<float>("bombLeft");

    // The bomb lands 80 twips left of the pointer, 1500 giving 1420, whichever button is used.
    QTest::newRow("left button") << kLeftButton << 0 << 1500.0f << 300.0f << 1420.0f;
    QTest::newRow("right button") << kRightButton << 0 << 1500.0f << 300.0f << 1420.0f;
    QTest::newRow("middle button") << kMiddleButton << 0 << 1500.0f << 300.0f << 1420.0f;
    QTest::newRow("with shift keys")
        << kLeftButton << (kShiftMask | kCtrlMask | kAltMask) << 1500.0f << 300.0f << 1420.0f;
    QTest::newRow("y ignored") << kLeftButton << 0 << 1500.0f << 5100.0f << 1420.0f;
    // The result isn't clamped to the window: 0 gives -80 here, and 4485 gives 4405 in the next
    // row.
    QTest::newRow("left edge") << kLeftButton << 0 << 0.0f << 0.0f << -80.0f;
    QTest::newRow("right edge") << kLeftButton << 0 << 4485.0f << 0.0f << 4405.0f;
    // The half twip survives, so the aim isn't rounded to a whole number.
    QTest::newRow("between pixels") << kLeftButton << 0 << 1500.5f << 0.0f << 1420.5f;
}

void TstBombRun::aim() {
    QFETCH(int, button);
    QFETCH(int, shift);
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(float, bombLeft);

    TestWindow window;
    window.load();
    // One value is changed in a snapshot of the loaded game. Comparing the whole state then also
    // shows that the press moved nothing else.
    Snapshot expected = window.snapshot();
    expected.left[Picture::ImgBomb] = bombLeft;

    window.press(button, shift, x, y);
    QCOMPARE(window.snapshot(), expected);
}

void TstBombRun::noAimUnlessDropEnabled_data() {
    // Covers both ways in which "Drop" is disabled: during a fall and after a win.
    QTest::addColumn<bool>("won");

    QTest::newRow("falling") << false;
    QTest::newRow("won") << true;
}

void TstBombRun::noAimUnlessDropEnabled() {
    QFETCH(bool, won);

    TestWindow window;
    window.load();
    if (won) {
        hitAtOnce(window);
    } else {
        window.clickDrop();
        // Ten fall ticks of 40 twips bring the bomb to 400, well above the height where hits are
        // tested, so the game is surely still in mid-fall.
        window.runFor(10 * kFallTickMs);
    }
    const Snapshot before = window.snapshot();
    window.press(kLeftButton, 0, 1500, 300);
    QCOMPARE(window.snapshot(), before);
}

void TstBombRun::dropWithoutAiming() {
    TestWindow window;
    window.load();
    // Taken before the bomb is moved to 1000, so it still expects a top of 0.
    Snapshot expected = window.snapshot();
    expected.timerEnabled[Timer::TmrWin] = true;
    expected.timerEnabled[Timer::TmrMove] = true;
    expected.buttonEnabled[PushButton::CmdDrop] = false;
    // Whatever the bomb's height, the fall starts from the top.
    window.setTop(Picture::ImgBomb, 1000);

    window.clickDrop();
    QCOMPARE(window.snapshot(), expected);
    // The snapshot only says that the bomb kept its place; this line pins that place to a number.
    QCOMPARE(window.left(Picture::ImgBomb), 1920.0);
}

void TstBombRun::wholeMiss() {
    TestWindow window;
    window.load();
    // Puts the bomb at 520. The boat gets no further left than 2640 during the fall, so each hit
    // test misses.
    window.press(kLeftButton, 0, 600, 0);
    window.clickDrop();
    // 126 ticks bring the bomb down to 5040, still falling.
    for (int tick = 1; tick <= 126; ++tick) {
        // One fall interval at a time, so a skipped or doubled tick shows up at the step where it
        // happens.
        window.runFor(kFallTickMs);
        QCOMPARE(window.top(Picture::ImgBomb), 40.0 * tick);
        QVERIFY(window.enabled(Timer::TmrWin));
        QVERIFY(!window.enabled(PushButton::CmdDrop));
    }
    QCOMPARE(window.nowMs(), 2520);
    // The 127th tick, 2.54 s after "Drop", puts it back.
    window.runFor(kFallTickMs);
    // 2540 ms hold 12 boat ticks of 60 twips each, so the boat is at 2640. The full comparison
    // also covers the bomb's return from 520 to 1920.
    QCOMPARE(window.snapshot(), testing::betweenFalls(3360 - 12 * 60));
    QVERIFY(window.messages().empty());

    // The boat sails on; the bomb waits.
    window.runFor(1000);
    // The clock is at 3540 now, which makes 17 boat ticks in all and puts the boat at 2340.
    QCOMPARE(window.left(Picture::ImgBoat), 3360.0 - 17 * 60);
    QCOMPARE(window.top(Picture::ImgBomb), 0.0);
}

void TstBombRun::hitOnTheClock_data() {
    QTest::addColumn<int>("dropAtMs");
    QTest::addColumn<float>("pressX");
    QTest::addColumn<int>("hitAtMs");
    QTest::addColumn<float>("hitTop");

    // The bomb lies over the boat well before 1.9 s, but the tests begin with
    // the 95th tick.
    QTest::newRow("first test") << 0 << 3080.0f << 1900 << 3760.0f;
    // At 2.4 s the fall tick comes before the boat's, and still finds the
    // boat at 2700; the next one finds it at 2640.
    QTest::newRow("tick order") << 0 << 2760.0f << 2420 << 4800.0f;
    // The boat reaches the bomb between the 126th and the 127th tick: the miss
    // at 5000 falls on to 5040, and the test there hits.
    QTest::newRow("last test") << 70 << 2680.0f << 2610 << 5040.0f;
}

void TstBombRun::hitOnTheClock() {
    QFETCH(int, dropAtMs);
    QFETCH(float, pressX);
    QFETCH(int, hitAtMs);
    QFETCH(float, hitTop);

    TestWindow window;
    window.load();
    window.runFor(dropAtMs);
    window.press(kLeftButton, 0, pressX, 0);
    window.clickDrop();
    // Stops exactly at the expected hit. Ticks due at the end of the span still run, so a hit that
    // came one tick late would leave no message yet.
    window.runFor(hitAtMs - dropAtMs);

    QCOMPARE(window.messages().size(), std::size_t{1});
    const testing::Message& message = window.messages().front();
    QCOMPARE(message.text, std::string("You Win!"));
    QCOMPARE(message.shownBy, Event::TmrWinTimer);
    QCOMPARE(message.atMs, hitAtMs);
    // The box comes first; the timers stop once it is closed.
    QVERIFY(message.whileShown.timerEnabled[Timer::TmrBoat]);
    QVERIFY(message.whileShown.timerEnabled[Timer::TmrWin]);
    QVERIFY(message.whileShown.timerEnabled[Timer::TmrMove]);
    QCOMPARE(window.top(Picture::ImgBomb), double{hitTop});
    QCOMPARE(window.left(Picture::ImgBomb), pressX - 80.0);
    QVERIFY(!window.enabled(Timer::TmrWin));
    QVERIFY(!window.enabled(Timer::TmrMove));
    QVERIFY(!window.enabled(Timer::TmrBoat));
    QVERIFY(!window.enabled(PushButton::CmdDrop));
}

void TstBombRun::hitEdges_data() {
    QTest::addColumn<float>("boatLeft");
    QTest::addColumn<float>("bombLeft");
    QTest::addColumn<bool>("hit");

    // Both edges are exclusive. The boat is 885 wide, so with its left at 3360 a hit needs a bomb
    // left strictly between 3360 and 4245.
    QTest::newRow("on the left edge") << 3360.0f << 3360.0f << false;
    QTest::newRow("just inside the left edge") << 3360.0f << 3361.0f << true;
    QTest::newRow("just inside the right edge") << 3360.0f << 4244.0f << true;
    QTest::newRow("on the right edge") << 3360.0f << 4245.0f << false;
    QTest::newRow("left of the boat") << 3360.0f << 1920.0f << false;
    // The same rule with the boat partly outside the window: -720 + 885 puts the right edge at
    // 165.
    QTest::newRow("boat half gone, on its left edge") << -720.0f << -720.0f << false;
    QTest::newRow("boat half gone, inside") << -720.0f << -80.0f << true;
    QTest::newRow("boat half gone, on its right edge") << -720.0f << 165.0f << false;
    QTest::newRow("boat half gone, just inside the right edge") << -720.0f << 164.0f << true;
}

void TstBombRun::hitEdges() {
    QFETCH(float, boatLeft);
    QFETCH(float, bombLeft);
    QFETCH(bool, hit);

    TestWindow window;
    window.load();
    window.setLeft(Picture::ImgBoat, boatLeft);
    window.setLeft(Picture::ImgBomb, bombLeft);
    // The click keeps the bomb's left but resets its height, so the height is set afterwards.
    window.clickDrop();
    window.setTop(Picture::ImgBomb, 3760);
    window.tick(Timer::TmrWin);

    QCOMPARE(window.messages().size(), std::size_t{hit ? 1u : 0u});
    // A hit leaves the bomb where it was tested; a miss lets it fall one more step of 40.
    QCOMPARE(window.top(Picture::ImgBomb), hit ? 3760.0 : 3800.0);
    QCOMPARE(window.enabled(Timer::TmrWin), !hit);
    QCOMPARE(window.enabled(Timer::TmrBoat), !hit);
}

void TstBombRun::fallTick_data() {
    QTest::addColumn<float>("topBefore");
    QTest::addColumn<float>("bombLeft");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<float>("topAfter");
    QTest::addColumn<bool>("putBack");

    // The bomb over the boat (3400) or far from it (1920).
    QTest::newRow("on the test line: no test") << 3720.0f << 3400.0f << false << 3760.0f << false;
    QTest::newRow("just past the line: test") << 3721.0f << 3400.0f << true << 3721.0f << false;
    QTest::newRow("first test") << 3760.0f << 3400.0f << true << 3760.0f << false;
    // The same strictness at the bottom: a miss at exactly 5000 falls on to 5040, while 5001 is
    // already put back.
    QTest::newRow("miss above the bottom") << 5000.0f << 1920.0f << false << 5040.0f << false;
    QTest::newRow("miss at the bottom") << 5040.0f << 1920.0f << false << 0.0f << true;
    QTest::newRow("miss just past the bottom") << 5001.0f << 1920.0f << false << 0.0f << true;
    // The hit is decided before the bottom, so a bomb over the boat stays at 5040 and isn't put
    // back.
    QTest::newRow("hit at the bottom") << 5040.0f << 3400.0f << true << 5040.0f << false;
}

void TstBombRun::fallTick() {
    QFETCH(float, topBefore);
    QFETCH(float, bombLeft);
    QFETCH(bool, hit);
    QFETCH(float, topAfter);
    QFETCH(bool, putBack);

    TestWindow window;
    window.load();
    window.setLeft(Picture::ImgBomb, bombLeft);
    window.clickDrop();
    window.setTop(Picture::ImgBomb, topBefore);
    // Taken after the drop, so it already has the fall timers running and "Drop" disabled. The
    // branches below change only what a hit or a put-back adds.
    Snapshot expected = window.snapshot();
    expected.top[Picture::ImgBomb] = topAfter;
    if (hit) {
        expected.timerEnabled[Timer::TmrBoat] = false;
        expected.timerEnabled[Timer::TmrWin] = false;
        expected.timerEnabled[Timer::TmrMove] = false;
    }
    if (putBack) {
        expected.left[Picture::ImgBomb] = 1920;
        expected.timerEnabled[Timer::TmrBoat] = true;
        expected.timerEnabled[Timer::TmrWin] = false;
        expected.timerEnabled[Timer::TmrMove] = false;
        expected.buttonEnabled[PushButton::CmdDrop] = true;
    }

    window.tick(Timer::TmrWin);
    QCOMPARE(window.snapshot(), expected);
    QCOMPARE(window.messages().size(), std::size_t{hit ? 1u : 0u});
}

void TstBombRun::nothingMovesAfterAWin() {
    TestWindow window;
    window.load();
    // Lets the boat sail five ticks first, so the win freezes a position other than the one it was
    // loaded with.
    window.runFor(1000);
    hitAtOnce(window);
    const Snapshot won = window.snapshot();
    const std::size_t runs = window.handlerRuns().size();

    // Time for 300 boat ticks and 3000 fall ticks, had a timer been left running.
    window.runFor(60'000);
    window.press(kLeftButton, 0, 1500, 300);
    QCOMPARE(window.snapshot(), won);
    QCOMPARE(window.messages().size(), std::size_t{1});
    // Only the press reached the rules: no timer ticked.
    QCOMPARE(window.handlerRuns().size(), runs + 1);
}

// No application object or event loop is needed, because time is TestWindow's own count.
QTEST_APPLESS_MAIN(TstBombRun)
#include "tst_bomb_run.moc"
