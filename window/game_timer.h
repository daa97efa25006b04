// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "handler_gate.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace quellmark {

// One of the game's timers. It counts only while enabled; its ticks go
// through the gate, so a tick never interrupts a running handler.
class GameTimer : public QObject, public TickSource {
    Q_OBJECT

public:
    GameTimer(HandlerGate& gate, int intervalMs, std::function<void()> handler,
              QObject* parent = nullptr);

    // Starting a running timer leaves its count alone; stopping discards a
    // tick that is waiting to be delivered.
    void setEnabled(bool enabled);

    // While a handler waits in the message box no handler can run, so the
    // timer raises nothing then: hold() stops its ticks, and release() goes
    // on with its count as if it had run all along. A tick that fell due
    // meanwhile waits in the gate, one at most however many fell due, and
    // the ticks after it keep the timer's old beat. Enabling or stopping it
    // while held works as ever; the held ticks only start again at release.
    void hold();
    void release();

    void deliverTick() override;

private:
    using Clock = std::chrono::steady_clock;

    void onTimeout();

    HandlerGate& gate_;
    std::function<void()> handler_;
    QTimer* timer_; // a child, so that it can be watched by name
    const std::chrono::milliseconds interval_;
    bool enabled_ = false;
    bool held_ = false;
    Clock::time_point heldAt_;
    std::chrono::milliseconds dueAfterHold_{0}; // from heldAt_ to its next tick
};

} // namespace quellmark
