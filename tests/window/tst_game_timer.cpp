// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// A timer held while a handler waits in the message box: it raises nothing
// while held, delivers at most one waiting tick after, and keeps its beat.

#include "game_timer.h"
#include "handler_gate.h"

#include <QSignalSpy>
#include <QTest>

using quellmark::GameTimer;
using quellmark::HandlerGate;

class TestGameTimer : public QObject {
    Q_OBJECT

private slots:
    void heldTimerKeepsItsBeatAndOneWaitingTick_data() {
        QTest::addColumn<int>("intervalMs");
        QTest::addColumn<int>("heldMs");
        QTest::addColumn<int>("ticksAfter");
        // A restart at release would put the next tick a whole interval away.
        QTest::addColumn<int>("nextTickWithinMs");
        // Half a second from its tick, so that even a loaded machine
        // releases it before.
        QTest::newRow("released before its tick") << 1000 << 20 << 0 << 750;
        QTest::newRow("held over three of its ticks") << 50 << 175 << 1 << 50;
    }
    void heldTimerKeepsItsBeatAndOneWaitingTick() {
        QFETCH(int, intervalMs);
        QFETCH(int, heldMs);
        QFETCH(int, ticksAfter);
        QFETCH(int, nextTickWithinMs);
        HandlerGate gate;
        int ticks = 0;
        GameTimer timer(gate, intervalMs, [&] { ++ticks; });
        auto* clock = timer.findChild<QTimer*>("ticks");
        timer.setEnabled(true);
        // Half way through its count.
        QVERIFY2(QTest::qWaitFor([&] { return clock->remainingTime() <= intervalMs / 2; }),
                 "the timer's count did not get half way");
        const int ticksBefore = ticks;
        QSignalSpy timeouts(clock, &QTimer::timeout);
        int nextTickInMs = -1;

        // As the message box does: the box's own event loop runs inside a
        // handler, so a tick offered at release waits for it.
        gate.runInput([&] {
            timer.hold();
            // Time passing is what the case is about, so it waits it out.
            QTest::qWait(heldMs);
            timer.release();
            nextTickInMs = clock->remainingTime();
            QCOMPARE(ticks, ticksBefore);
        });

        QCOMPARE(timeouts.count(), 0);
        QCOMPARE(ticks - ticksBefore, ticksAfter);
        QVERIFY(timer.isEnabled());
        QVERIFY2(nextTickInMs >= 0 && nextTickInMs <= nextTickWithinMs,
                 qPrintable(QString::number(nextTickInMs)));
    }

    // Stopped while held, it delivers nothing at release; started while
    // held, it raises nothing before release.
    void enablingWhileHeldWaitsForRelease() {
        HandlerGate gate;
        int ticks = 0;
        GameTimer timer(gate, 20, [&] { ++ticks; });
        auto* clock = timer.findChild<QTimer*>("ticks");
        gate.runInput([&] {
            timer.hold();
            timer.setEnabled(true);
            QVERIFY(timer.isEnabled());
            QTest::qWait(60);
            QVERIFY(!clock->isActive());
            timer.setEnabled(false);
            timer.release();
        });
        QCOMPARE(ticks, 0);
        QVERIFY(!clock->isActive());
    }
};

QTEST_MAIN(TestGameTimer)
#include "tst_game_timer.moc"
