// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// A timer held while a handler waits in the message box: it raises nothing
// while held, delivers at most one waiting tick after, and keeps its beat.

#include "game_timer.h"
#include "handler_gate.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <vector>

using quellmark::GameTimer;
using quellmark::HandlerGate;

class TestGameTimer : public QObject {
    Q_OBJECT

private slots:
    // The beat is where the timer's ticks fall due: a tick due at D before
    // the hold is followed, after it, by ticks due at D plus whole
    // intervals. A timer that restarted its count at release would put its
    // next tick a whole interval after the release, off the beat; one that
    // stayed on the shortened first interval would tick too often after.
    void heldTimerKeepsItsBeatAndOneWaitingTick_data() {
        QTest::addColumn<int>("intervalMs");
        QTest::addColumn<int>("heldMs");
        QTest::addColumn<int>("ticksAfter");
        QTest::addColumn<int>("ticksWatched"); // after the release, for their spacing
        // Half a second from its tick, so that even a loaded machine
        // releases it before.
        QTest::newRow("released before its tick") << 1000 << 20 << 0 << 2;
        // From half way, 160 ms puts the release 15 ms before a tick of
        // the old beat, 35 ms after one.
        QTest::newRow("held over three of its ticks") << 50 << 160 << 1 << 6;
    }
    void heldTimerKeepsItsBeatAndOneWaitingTick() {
        QFETCH(int, intervalMs);
        QFETCH(int, heldMs);
        QFETCH(int, ticksAfter);
        QFETCH(int, ticksWatched);
        HandlerGate gate;
        int ticks = 0;
        GameTimer timer(gate, intervalMs, [&] { ++ticks; });
        auto* clock = timer.findChild<QTimer*>("ticks");
        QElapsedTimer now;
        now.start();
        timer.setEnabled(true);
        // Half way through its count.
        QVERIFY2(QTest::qWaitFor([&] { return clock->remainingTime() <= intervalMs / 2; }),
                 "the timer's count did not get half way");
        const int ticksBefore = ticks;
        QSignalSpy timeouts(clock, &QTimer::timeout);
        qint64 dueBeforeHold = 0;
        qint64 dueAfterRelease = 0;

        // As the message box does: the box's own event loop runs inside a
        // handler, so a tick offered at release waits for it.
        gate.runInput([&] {
            dueBeforeHold = now.elapsed() + clock->remainingTime();
            timer.hold();
            // Time passing is what the case is about, so it waits it out.
            QTest::qWait(heldMs);
            timer.release();
            dueAfterRelease = now.elapsed() + clock->remainingTime();
            QCOMPARE(ticks, ticksBefore);
        });

        QCOMPARE(timeouts.count(), 0);
        QCOMPARE(ticks - ticksBefore, ticksAfter);
        QVERIFY(clock->isActive());
        // On the old beat, give or take the rounding of two readings to
        // whole milliseconds.
        constexpr qint64 kSlackMs = 3;
        // How late a busy machine may run the watched ticks, all told.
        constexpr int kLoadedMachineLateMs = 5000;
        const qint64 offBeat = (dueAfterRelease - dueBeforeHold) % intervalMs;
        QVERIFY2(offBeat <= kSlackMs || offBeat >= intervalMs - kSlackMs,
                 qPrintable(QString("%1 ms off the beat").arg(offBeat)));

        // The ticks after the first one keep the timer's own interval: none
        // comes before its place on the beat.
        std::vector<qint64> tickTimes;
        connect(clock, &QTimer::timeout, this, [&] { tickTimes.push_back(now.elapsed()); });
        QVERIFY2(QTest::qWaitFor([&] { return std::ssize(tickTimes) >= ticksWatched; },
                                 ticksWatched * intervalMs + kLoadedMachineLateMs),
                 "the timer stopped ticking");
        for (int k = 0; k < ticksWatched; ++k) {
            QVERIFY2(tickTimes[k] >= dueAfterRelease + k * intervalMs - kSlackMs,
                     qPrintable(QString("tick %1 came %2 ms after the first, before its place")
                                    .arg(k + 1)
                                    .arg(tickTimes[k] - tickTimes[0])));
        }
    }

    // Started while held, it raises nothing before release and counts on
    // after it; started and stopped again while held, it delivers nothing
    // at release.
    void enablingWhileHeldWaitsForRelease() {
        HandlerGate gate;
        int ticks = 0;
        GameTimer timer(gate, 20, [&] { ++ticks; });
        auto* clock = timer.findChild<QTimer*>("ticks");
        gate.runInput([&] {
            timer.hold();
            timer.setEnabled(true);
            QTest::qWait(60);
            QVERIFY(!clock->isActive());
            timer.setEnabled(false);
            timer.release();
        });
        QCOMPARE(ticks, 0);
        QVERIFY(!clock->isActive());
        gate.runInput([&] {
            timer.hold();
            timer.setEnabled(true);
            QTest::qWait(60);
            QVERIFY(!clock->isActive());
            timer.release();
            QVERIFY(clock->isActive());
            QCOMPARE(ticks, 0);
        });
        // The tick that fell due while held, once the handler is done.
        QCOMPARE(ticks, 1);
    }
};

QTEST_MAIN(TestGameTimer)
#include "tst_game_timer.moc"
