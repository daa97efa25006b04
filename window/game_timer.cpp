// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "game_timer.h"

#include <algorithm>

namespace quellmark {

GameTimer::GameTimer(HandlerGate& gate, int intervalMs, std::function<void()> handler,
                     QObject* parent)
    : QObject(parent), gate_(gate), handler_(std::move(handler)), timer_(new QTimer(this)),
      interval_(intervalMs) {
    timer_->setObjectName("ticks");
    // The fall is timed to the tick: coarse timers would slow it visibly.
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(interval_);
    connect(timer_, &QTimer::timeout, this, &GameTimer::onTimeout);
}

void GameTimer::setEnabled(bool enabled) {
    if (enabled) {
        if (enabled_) {
            return;
        }
        enabled_ = true;
        if (held_) {
            // Counts from now, but raises nothing before release.
            heldAt_ = Clock::now();
            dueAfterHold_ = interval_;
        } else {
            timer_->start(interval_);
        }
        return;
    }
    enabled_ = false;
    timer_->stop();
    gate_.withdrawTick(*this);
}

void GameTimer::hold() {
    if (held_) {
        return;
    }
    held_ = true;
    heldAt_ = Clock::now();
    if (enabled_) {
        dueAfterHold_ = std::chrono::milliseconds(std::max(timer_->remainingTime(), 0));
        timer_->stop();
    }
}

void GameTimer::release() {
    if (!held_) {
        return;
    }
    held_ = false;
    if (!enabled_) {
        return;
    }
    const auto heldFor =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - heldAt_);
    std::chrono::milliseconds next = dueAfterHold_ - heldFor;
    if (heldFor >= dueAfterHold_) {
        // The ticks that fell due while held make one waiting tick, as they
        // would have behind the handler that held them.
        const std::chrono::milliseconds late = heldFor - dueAfterHold_;
        next = interval_ - late % interval_;
        gate_.offerTick(*this);
        if (!enabled_) {
            return; // the tick ran at once and stopped this timer
        }
    }
    // The first tick on the old beat; onTimeout then goes back to the
    // timer's own interval.
    timer_->start(next);
}

void GameTimer::onTimeout() {
    if (timer_->interval() != interval_.count()) {
        timer_->setInterval(interval_);
    }
    gate_.offerTick(*this);
}

// Stopping withdraws a waiting tick from the gate, so every tick that
// arrives here belongs to a running timer.
void GameTimer::deliverTick() {
    handler_();
}

} // namespace quellmark
