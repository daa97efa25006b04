// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "test_window.h"

#include <QTest>

#include <vector>

using namespace quellmark;
using quellmark::testing::Event;
using quellmark::testing::Snapshot;
using quellmark::testing::TestWindow;
using namespace quellmark::testing::timing;

namespace {

// Start-up leaves the boat at 3360 and a tick takes it 60 to the left. (3360 + 720) / 60 = 68
// steps bring it to -720, and tick 69, finding it at or below -700, puts it back at 4320.
constexpr int kTicksToFirstWrap = 69;
// From 4320 down to -720 is 5040 / 60 = 84 steps, and the wrap itself takes one tick more.
constexpr int kTicksPerLap = 85;

} // namespace

// The timed cases advance the window's clock with runFor(), while boatTick() fires the boat's
// timer once from a place of its own choosing. Each data row gets a fresh TestWindow, so no
// position carries over.
class TstStartupBoat : public QObject {
    Q_OBJECT

private slots:
    void stateAfterStartUp();
    void startUpTakesTheBoatsPlace_data();
    void startUpTakesTheBoatsPlace();
    void boatAfterTicks_data();
    void boatAfterTicks();
    void firstTickOneIntervalAfterStartUp();
    void wholeLaps();
    void boatTick_data();
    void boatTick();
};

void TstStartupBoat::stateAfterStartUp() {
    TestWindow window;
    window.load();

    QCOMPARE(window.snapshot(), testing::betweenFalls(3360));
    // The write of the guess ran the change handler inside start-up, once.
    QCOMPARE(window.handlerRuns(), (std::vector{Event::FormLoad, Event::TxtNumChange}));
    QVERIFY(window.messages().empty());
}

void TstStartupBoat::startUpTakesTheBoatsPlace_data() {
    QTest::addColumn<float>("boatLeft");
    QTest::addColumn<QString>("guess");

    QTest::newRow("layout place") << 3360.0f << "3360";
    // 4320 is still taken as a guess; one unit more, or anything below zero, gives 0 instead of
    // being clamped to the nearest bound.
    QTest::newRow("greatest guess") << 4320.0f << "4320";
    QTest::newRow("beyond the greatest") << 4321.0f << "0";
    QTest::newRow("negative") << -60.0f << "0";
}

void TstStartupBoat::startUpTakesTheBoatsPlace() {
    QFETCH(float, boatLeft);
    QFETCH(QString, guess);

    TestWindow window;
    // Both pictures are moved before load(), because start-up is what reads the boat's place and
    // returns the bomb to the top.
    window.setLeft(Picture::ImgBoat, boatLeft);
    window.setTop(Picture::ImgBomb, 500);
    window.load();
    QCOMPARE(QString::fromStdString(window.text(TextBox::TxtNum)), guess);
    QCOMPARE(window.top(Picture::ImgBomb), 0.0);
}

void TstStartupBoat::boatAfterTicks_data() {
    QTest::addColumn<int>("ticks");
    QTest::addColumn<float>("boat");
    QTest::addColumn<float>("rider");

    QTest::newRow("1") << 1 << 3300.0f << 3180.0f;
    QTest::newRow("2") << 2 << 3240.0f << 3120.0f;
    // 3360 - 67 * 60 = -660 is still above -700, so one more step follows and the boat overshoots
    // the limit to -720.
    QTest::newRow("67") << 67 << -660.0f << -780.0f;
    QTest::newRow("68: last step") << 68 << -720.0f << -840.0f;
    QTest::newRow("69: first wrap, rider left behind") << 69 << 4320.0f << -840.0f;
    QTest::newRow("70: rider back on") << 70 << 4260.0f << 4140.0f;
    QTest::newRow("153") << 153 << -720.0f << -840.0f;
    QTest::newRow("154: second wrap") << 154 << 4320.0f << -840.0f;
    QTest::newRow("155") << 155 << 4260.0f << 4140.0f;
}

void TstStartupBoat::boatAfterTicks() {
    QFETCH(int, ticks);
    QFETCH(float, boat);
    QFETCH(float, rider);

    TestWindow window;
    window.load();
    window.runFor(ticks * kBoatTickMs);
    // The columns hold float and left() is compared as double; the widening is exact, so no
    // tolerance is needed.
    QCOMPARE(window.left(Picture::ImgBoat), double{boat});
    QCOMPARE(window.left(Picture::ImgVrin), double{rider});
}

void TstStartupBoat::firstTickOneIntervalAfterStartUp() {
    TestWindow window;
    window.load();
    // Stopping one millisecond short shows that start-up neither moves the boat itself nor
    // shortens the first interval.
    window.runFor(kBoatTickMs - 1);
    QCOMPARE(window.left(Picture::ImgBoat), 3360.0);
    window.runFor(1);
    QCOMPARE(window.left(Picture::ImgBoat), 3300.0);
}

void TstStartupBoat::wholeLaps() {
    TestWindow window;
    window.load();
    // 69 + 2 * 85 = 239 ticks, so the run ends on the third wrap, at the same point of the lap as
    // the snapshot from tick 69.
    const int ticks = kTicksToFirstWrap + 2 * kTicksPerLap;
    std::vector<int> wraps;
    std::vector<int> riderOff;
    Snapshot afterFirstWrap;
    for (int tick = 1; tick <= ticks; ++tick) {
        window.runFor(kBoatTickMs);
        const float boat = window.left(Picture::ImgBoat);
        QVERIFY2(boat >= -720 && boat <= 4320, qPrintable(QString("tick %1").arg(tick)));
        if (boat == 4320) {
            wraps.push_back(tick);
        }
        // A wrap moves the boat alone: the rider stays at -840 instead of 4200. Those should be
        // the only ticks out of step, hence one expected list for both vectors.
        if (window.left(Picture::ImgVrin) != boat - 120) {
            riderOff.push_back(tick);
        }
        if (tick == kTicksToFirstWrap) {
            afterFirstWrap = window.snapshot();
        }
    }
    const std::vector expectedWraps{kTicksToFirstWrap, kTicksToFirstWrap + kTicksPerLap,
                                    kTicksToFirstWrap + 2 * kTicksPerLap};
    QCOMPARE(wraps, expectedWraps);
    QCOMPARE(riderOff, expectedWraps);
    // A lap later everything stands as it did.
    QCOMPARE(window.snapshot(), afterFirstWrap);
}

void TstStartupBoat::boatTick_data() {
    QTest::addColumn<float>("boatBefore");
    QTest::addColumn<float>("riderBefore");
    QTest::addColumn<float>("boatAfter");
    QTest::addColumn<float>("riderAfter");

    QTest::newRow("exactly the limit wraps") << -700.0f << 1000.0f << 4320.0f << 1000.0f;
    QTest::newRow("beyond the limit wraps") << -720.0f << -840.0f << 4320.0f << -840.0f;
    QTest::newRow("just above the limit moves") << -699.0f << -819.0f << -759.0f << -879.0f;
    QTest::newRow("onto the limit") << -640.0f << -760.0f << -700.0f << -820.0f;
    QTest::newRow("from the wrap place") << 4320.0f << -840.0f << 4260.0f << 4140.0f;
    // The rider is placed from the boat's new position, 3240 - 120 = 3120, not moved by a step of
    // its own, which would give 17 - 60 = -43.
    QTest::newRow("rider elsewhere rejoins") << 3300.0f << 17.0f << 3240.0f << 3120.0f;
}

void TstStartupBoat::boatTick() {
    QFETCH(float, boatBefore);
    QFETCH(float, riderBefore);
    QFETCH(float, boatAfter);
    QFETCH(float, riderAfter);

    TestWindow window;
    window.load();
    window.setLeft(Picture::ImgBoat, boatBefore);
    window.setLeft(Picture::ImgVrin, riderBefore);
    // Taken after both moves and changed only in the two places the tick may touch, so the
    // comparison also catches a tick that alters anything else in the snapshot.
    Snapshot expected = window.snapshot();
    expected.left[Picture::ImgBoat] = boatAfter;
    expected.left[Picture::ImgVrin] = riderAfter;

    window.tick(Timer::TmrBoat);
    QCOMPARE(window.snapshot(), expected);
}

QTEST_APPLESS_MAIN(TstStartupBoat)
#include "tst_startup_boat.moc"
