#include "game_timer.h"

namespace quellmark {

GameTimer::GameTimer(HandlerGate& gate, int intervalMs, std::function<void()> handler,
                     QObject* parent)
    : QObject(parent), gate_(gate), handler_(std::move(handler)), timer_(new QTimer(this)) {
    timer_->setObjectName("ticks");
    // The fall is timed to the tick: coarse timers would slow it visibly.
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(intervalMs);
    connect(timer_, &QTimer::timeout, this, [this] { gate_.offerTick(*this); });
}

void GameTimer::setEnabled(bool enabled) {
    if (enabled) {
        if (!timer_->isActive()) {
            timer_->start();
        }
        return;
    }
    timer_->stop();
    gate_.withdrawTick(*this);
}

// Stopping withdraws a waiting tick from the gate, so every tick that
// arrives here belongs to a running timer.
void GameTimer::deliverTick() {
    handler_();
}

} // namespace quellmark
