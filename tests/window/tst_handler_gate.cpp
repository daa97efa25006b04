// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// One handler at a time: input while busy is dropped, ticks wait (one per
// timer) and come after the running handler, a stopped timer's tick is void.

#include "handler_gate.h"

#include <QTest>

#include <string>
#include <vector>

using quellmark::HandlerGate;
using quellmark::TickSource;

namespace {

struct RecordingTimer : TickSource {
    RecordingTimer(std::string timerName, std::vector<std::string>& sharedLog)
        : name(std::move(timerName)), log(sharedLog) {}
    void deliverTick() override {
        log.push_back(name);
        if (during) {
            during();
        }
    }
    std::string name;
    std::vector<std::string>& log;
    std::function<void()> during;
};

} // namespace

class TestHandlerGate : public QObject {
    Q_OBJECT

private slots:
    void tickRunsAtOnceWhenIdle() {
        HandlerGate gate;
        std::vector<std::string> log;
        RecordingTimer boat("boat", log);
        gate.offerTick(boat);
        QCOMPARE(log, std::vector<std::string>{"boat"});
    }

    void inputWhileBusyIsDropped() {
        HandlerGate gate;
        int inner = 0;
        gate.runInput([&] { gate.runInput([&] { ++inner; }); });
        QCOMPARE(inner, 0);
    }

    void ticksWaitOncePerTimerInTheOrderTheyFellDue() {
        HandlerGate gate;
        std::vector<std::string> log;
        RecordingTimer boat("boat", log);
        RecordingTimer fall("fall", log);
        gate.runInput([&] {
            log.push_back("handler");
            gate.offerTick(fall);
            gate.offerTick(boat);
            gate.offerTick(fall); // lost: one is already waiting
            log.push_back("handler ends");
        });
        QCOMPARE(log, (std::vector<std::string>{"handler", "handler ends", "fall", "boat"}));
    }

    void withdrawnTickIsNeverDelivered() {
        HandlerGate gate;
        std::vector<std::string> log;
        RecordingTimer boat("boat", log);
        gate.runInput([&] {
            gate.offerTick(boat);
            gate.withdrawTick(boat);
        });
        QVERIFY(log.empty());
    }

    void tickDeliveredAfterwardsIsItselfGated() {
        HandlerGate gate;
        std::vector<std::string> log;
        RecordingTimer boat("boat", log);
        RecordingTimer fall("fall", log);
        // The waiting fall tick is delivered, and while it runs (as if it
        // showed the message box) the boat falls due: it waits its turn.
        fall.during = [&] {
            gate.offerTick(boat);
            log.push_back("fall ends");
        };
        gate.runInput([&] { gate.offerTick(fall); });
        QCOMPARE(log, (std::vector<std::string>{"fall", "fall ends", "boat"}));
    }

    // The window shows each handler's changes as soon as it returns: after
    // the handler and again after the tick that waited for it, not inside
    // either; once for a handler that no tick waited for.
    void hookRunsAfterEachHandlerAndWaitingTick() {
        HandlerGate gate;
        std::vector<std::string> log;
        RecordingTimer fall("fall", log);
        RecordingTimer boat("boat", log);
        gate.setAfterEachHandler([&] { log.push_back("shown"); });
        gate.runInput([&] {
            log.push_back("handler");
            gate.offerTick(fall);
            gate.offerTick(boat);
        });
        QCOMPARE(log,
                 (std::vector<std::string>{"handler", "shown", "fall", "shown", "boat", "shown"}));
        log.clear();
        gate.offerTick(fall);
        QCOMPARE(log, (std::vector<std::string>{"fall", "shown"}));
    }

    void closedGateRunsNothing() {
        HandlerGate gate;
        std::vector<std::string> log;
        RecordingTimer boat("boat", log);
        int ran = 0;
        gate.runInput([&] {
            gate.offerTick(boat);
            gate.close();
        });
        gate.offerTick(boat);
        gate.runInput([&] { ++ran; });
        QVERIFY(log.empty());
        QCOMPARE(ran, 0);
    }
};

QTEST_APPLESS_MAIN(TestHandlerGate)
#include "tst_handler_gate.moc"
