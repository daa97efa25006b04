// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "test_window.h"

#include <QTest>

#include <algorithm>
#include <vector>

using namespace quellmark;
using quellmark::testing::Event;
using quellmark::testing::Message;
using quellmark::testing::Snapshot;
using quellmark::testing::TestWindow;
using namespace quellmark::testing::timing;

namespace {

// Counts over the window's whole life, loading included. A caller who wants the runs of one action
// has to subtract a count taken before it.
long changeRuns(const TestWindow& window) {
    return std::count(window.handlerRuns().begin(), window.handlerRuns().end(),
                      Event::TxtNumChange);
}

// When each message of the announcer came.
std::vector<int> announcedAt(const TestWindow& window) {
    std::vector<int> times;
    for (const Message& message : window.messages()) {
        // The hit shows a message too, from TmrWin, so the sender is what tells the two apart.
        if (message.shownBy == Event::TmrMoveTimer) {
            times.push_back(message.atMs);
        }
    }
    return times;
}

// The TmrMove ticks of one fall, at from, from + 20, ... up to until.
std::vector<int> everyFallTick(int fromMs, int untilMs) {
    std::vector<int> times;
    // Both ends are included when they lie on the 20 ms grid: 1880 to 2520 gives 33 times, for the
    // ticks 94 to 126.
    for (int ms = fromMs; ms <= untilMs; ms += kFallTickMs) {
        times.push_back(ms);
    }
    return times;
}

} // namespace

// Tests the guess box, the "Go" button and the announcer timer TmrMove, which are linked through
// two texts. The change handler decides what TxtNum may hold, "Go" turns that number into a bomb
// position and a verdict in TxtEnd, and TmrMove reads the verdict while the bomb is low. Several
// tests write one of these texts directly, to try a stage without the one before it.
class TstGuessPanel : public QObject {
    Q_OBJECT

private slots:
    void clamp_data();
    void clamp();
    void verdict_data();
    void verdict();
    void goWithNoNumber_data();
    void goWithNoNumber();
    void goDuringAFall();
    void announcer_data();
    void announcer();
    void announcedOnEveryLowTick();
    void announcerAndHit();
};

void TstGuessPanel::clamp_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("runs");

    // Putting a text back to "0" runs the change handler once more.
    QTest::newRow("lone minus") << "-"
                                << "0" << 2;
    // A rejected text becomes "0", not the nearest limit, so 4321 does not end up as 4320. The
    // text arrives as one change, which is why four typed digits still count as one run.
    QTest::newRow("greatest") << "4320"
                              << "4320" << 1;
    QTest::newRow("beyond the greatest") << "4321"
                                         << "0" << 2;
    QTest::newRow("far beyond") << "9999"
                                << "0" << 2;
    QTest::newRow("least") << "0"
                           << "0" << 1;
    // Minus zero is not less than zero, so it passes the range check and stays as typed, while
    // "-1" is put back.
    QTest::newRow("minus zero") << "-0"
                                << "-0" << 1;
    QTest::newRow("below the least") << "-1"
                                     << "0" << 2;
    QTest::newRow("fraction as typed") << "12.5"
                                       << "12.5" << 1;
    QTest::newRow("blanks as typed") << " 12 "
                                     << " 12 " << 1;
    QTest::newRow("sign as typed") << "+5"
                                   << "+5" << 1;
    // An empty box is left empty, so "Go" can meet a text with no number in it even after the
    // change handler has run.
    QTest::newRow("empty") << ""
                           << "" << 1;
    QTest::newRow("letters") << "abc"
                             << "0" << 2;
    QTest::newRow("lone plus") << "+"
                               << "0" << 2;
    QTest::newRow("lone point") << "."
                                << "0" << 2;
    // Exponents are not read as numbers: "1e3" is put back although 1000 would be in range.
    QTest::newRow("exponent") << "1e3"
                              << "0" << 2;
}

void TstGuessPanel::clamp() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(int, runs);

    TestWindow window;
    window.load();
    const long runsBefore = changeRuns(window);
    // Taken before typing, with just the text replaced, so the comparison also shows that typing
    // moves no picture and starts no timer.
    Snapshot expected = window.snapshot();
    expected.text[TextBox::TxtNum] = kept.toStdString();

    window.type(typed.toStdString());
    QCOMPARE(window.snapshot(), expected);
    QCOMPARE(changeRuns(window) - runsBefore, long{runs});
}

void TstGuessPanel::verdict_data() {
    QTest::addColumn<float>("boatLeft");
    QTest::addColumn<QString>("guess");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<float>("bombLeft");

    // The verdict is "1" from the boat's left edge up to, but not including, 885 to the right of
    // it: 3360 and 4244 hit, 3359 and 4245 miss. The bomb goes 100 to the left of the guess
    // whatever the verdict, so 3359 gives 3259.
    QTest::newRow("left of the boat") << 3360.0f << "3359"
                                      << "0" << 3259.0f;
    QTest::newRow("on the left edge") << 3360.0f << "3360"
                                      << "1" << 3260.0f;
    QTest::newRow("inside the left edge") << 3360.0f << "3361"
                                          << "1" << 3261.0f;
    QTest::newRow("inside the right edge") << 3360.0f << "4244"
                                           << "1" << 4144.0f;
    QTest::newRow("on the right edge") << 3360.0f << "4245"
                                       << "0" << 4145.0f;
    // Fractions survive the subtraction (12.5 - 100 = -87.5), and a small guess puts the bomb left
    // of the window's edge without being limited to 0.
    QTest::newRow("fraction") << 3360.0f << "12.5"
                              << "0" << -87.5f;
    QTest::newRow("blanks and sign") << 3360.0f << " +12"
                                     << "0" << -88.0f;
    QTest::newRow("boat half gone, least guess") << -720.0f << "0"
                                                 << "1" << -100.0f;
    QTest::newRow("boat half gone, minus zero") << -720.0f << "-0"
                                                << "1" << -100.0f;
    // With the boat at -720 the right edge lies at -720 + 885 = 165, which is already a miss. The
    // guess 0 is still a hit, as it lies to the right of -720.
    QTest::newRow("boat half gone, right edge") << -720.0f << "165"
                                                << "0" << 65.0f;
}

void TstGuessPanel::verdict() {
    QFETCH(float, boatLeft);
    QFETCH(QString, guess);
    QFETCH(QString, verdict);
    QFETCH(float, bombLeft);

    TestWindow window;
    window.load();
    window.setLeft(Picture::ImgBoat, boatLeft);
    window.type(guess.toStdString());
    // An odd height, so that the return to 0 shows. The snapshot follows it and the typing, which
    // leaves the effect of "Go" as the sole difference.
    window.setTop(Picture::ImgBomb, 1234);
    Snapshot expected = window.snapshot();
    expected.left[Picture::ImgBomb] = bombLeft;
    expected.top[Picture::ImgBomb] = 0;
    expected.text[TextBox::TxtEnd] = verdict.toStdString();
    // "Go" starts the announcer but not the fall: TmrWin and the "Drop" button are expected to
    // stay as they were.
    expected.timerEnabled[Timer::TmrMove] = true;

    window.clickGo();
    QCOMPARE(window.snapshot(), expected);
}

void TstGuessPanel::goWithNoNumber_data() {
    QTest::addColumn<QString>("guess");

    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "abc";
    QTest::newRow("lone plus") << "+";
    QTest::newRow("lone minus") << "-";
    QTest::newRow("lone point") << ".";
    QTest::newRow("blank") << " ";
    QTest::newRow("exponent") << "1e3";
    // The text has to be a number as a whole; leading digits are not enough, so "12a" is not taken
    // as 12.
    QTest::newRow("trailing letter") << "12a";
}

void TstGuessPanel::goWithNoNumber() {
    QFETCH(QString, guess);

    // During a fall, so that every part of "Go" would show.
    TestWindow window;
    window.load();
    // The state is set up so that each effect of "Go" would be a change: the verdict is "1",
    // TmrMove is switched off after the drop had started it, and ten ticks bring the bomb to Top
    // 400.
    window.putText(TextBox::TxtEnd, "1");
    window.clickDrop();
    window.setEnabled(Timer::TmrMove, false);
    window.runFor(10 * kFallTickMs);
    // Written with putText() because type() runs the change handler, which would turn "abc" into
    // "0" and give "Go" a number after all.
    window.putText(TextBox::TxtNum, guess.toStdString());
    const Snapshot before = window.snapshot();

    window.clickGo();
    QCOMPARE(window.snapshot(), before);
    // Shows that the click did reach its handler; otherwise an unchanged window would prove
    // nothing.
    QCOMPARE(window.handlerRuns().back(), Event::CmdGoClick);
}

void TstGuessPanel::goDuringAFall() {
    TestWindow window;
    window.load();
    window.clickDrop();
    window.runFor(50 * kFallTickMs);
    window.type("2000");
    window.clickGo();
    // The guess 2000 less 100. The bomb is moved in mid-fall, and the fall itself stays on: TmrWin
    // runs and "Drop" remains disabled.
    QCOMPARE(window.left(Picture::ImgBomb), 1900.0);
    QCOMPARE(window.top(Picture::ImgBomb), 0.0);
    QVERIFY(window.enabled(Timer::TmrWin));
    QVERIFY(!window.enabled(PushButton::CmdDrop));

    // The fall starts again from the top, a whole fall long.
    window.runFor(kFallTickMs);
    QCOMPARE(window.top(Picture::ImgBomb), 40.0);
    window.runFor(kWholeMissMs - 2 * kFallTickMs);
    QCOMPARE(window.top(Picture::ImgBomb), 5040.0);
    window.runFor(kFallTickMs);
    QCOMPARE(window.top(Picture::ImgBomb), 0.0);
    // A miss puts the bomb back at its starting Left of 1920, not at the place "Go" had given it.
    QCOMPARE(window.left(Picture::ImgBomb), 1920.0);
    QVERIFY(window.enabled(PushButton::CmdDrop));
}

void TstGuessPanel::announcer_data() {
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<float>("bombTop");
    QTest::addColumn<bool>("shown");

    // The line itself does not count: Top must be greater than 3720. As the bomb falls in steps of
    // 40, the first height beyond it is 3760.
    QTest::newRow("on target, just low enough") << "1" << 3721.0f << true;
    QTest::newRow("on target, on the line") << "1" << 3720.0f << false;
    QTest::newRow("on target, first low tick") << "1" << 3760.0f << true;
    QTest::newRow("on target, at the bottom") << "1" << 5040.0f << true;
    QTest::newRow("on target, at the top") << "1" << 0.0f << false;
    QTest::newRow("off target") << "0" << 5040.0f << false;
    QTest::newRow("other number") << "2" << 5040.0f << false;
    // The verdict is compared as a number, so " 1.0" counts as 1. A text that is no number
    // announces nothing.
    QTest::newRow("one written otherwise") << " 1.0" << 5040.0f << true;
    QTest::newRow("letters") << "abc" << 5040.0f << false;
    QTest::newRow("empty") << "" << 5040.0f << false;
}

void TstGuessPanel::announcer() {
    QFETCH(QString, verdict);
    QFETCH(float, bombTop);
    QFETCH(bool, shown);

    TestWindow window;
    window.load();
    window.putText(TextBox::TxtEnd, verdict.toStdString());
    window.setTop(Picture::ImgBomb, bombTop);
    window.setEnabled(Timer::TmrMove, true);
    const Snapshot before = window.snapshot();

    window.tick(Timer::TmrMove);
    // The announcer just reports: its tick moves no picture, changes no text and leaves its own
    // timer running.
    QCOMPARE(window.snapshot(), before);
    QCOMPARE(window.messages().size(), std::size_t{shown ? 1u : 0u});
    if (shown) {
        // front() needs a message to exist. A failed size check above has already left the test,
        // so the vector is not empty here.
        QCOMPARE(window.messages().front().text, std::string("You Win!"));
    }
}

void TstGuessPanel::announcedOnEveryLowTick() {
    TestWindow window;
    window.load();
    window.clickGo(); // "3360" lies on the boat's left edge: verdict 1
    QCOMPARE(window.text(TextBox::TxtEnd), std::string("1"));
    // An aim puts the bomb 80 to the left of the press, here at Left 0. The verdict from "Go"
    // stays "1", so the announcer speaks although this bomb will miss.
    window.press(kLeftButton, 0, 80, 0); // and the bomb far from the boat
    window.clickDrop();

    // From the 94th tick (Top 3760) to the 126th (Top 5040); the 127th puts
    // the bomb back and stops TmrMove before its own tick at that moment.
    window.runFor(kWholeMissMs);
    QCOMPARE(announcedAt(window), everyFallTick(1880, 2520));
    QVERIFY(!window.enabled(Timer::TmrMove));

    // The verdict lasts: the next drop is announced again.
    window.press(kLeftButton, 0, 80, 0);
    window.clickDrop();
    window.runFor(kWholeMissMs);
    std::vector<int> expected = everyFallTick(1880, 2520);
    const std::vector<int> second = everyFallTick(kWholeMissMs + 1880, kWholeMissMs + 2520);
    expected.insert(expected.end(), second.begin(), second.end());
    QCOMPARE(announcedAt(window), expected);
    // Equal sizes mean that the announcer's messages are the whole list, so neither fall ended in
    // a hit.
    QCOMPARE(window.messages().size(), expected.size());
}

void TstGuessPanel::announcerAndHit() {
    TestWindow window;
    window.load();
    window.clickGo(); // verdict 1, bomb at 3260, over the boat when it comes low
    window.clickDrop();
    // Far longer than one fall, so a message repeated after the win would be counted too.
    window.runFor(10'000);

    // One announcement on the 94th tick, then the hit on the 95th stops
    // TmrMove before its tick at that same moment.
    const std::vector<Message>& messages = window.messages();
    // Checked before the elements are read, since a failure leaves the test and keeps the indexes
    // below within range.
    QCOMPARE(messages.size(), std::size_t{2});
    QCOMPARE(messages[0].shownBy, Event::TmrMoveTimer);
    QCOMPARE(messages[0].atMs, 1880);
    QCOMPARE(messages[1].shownBy, Event::TmrWinTimer);
    QCOMPARE(messages[1].atMs, 1900);
}

QTEST_APPLESS_MAIN(TstGuessPanel)
#include "tst_guess_panel.moc"
