#pragma once

#include "handler_gate.h"

#include <QObject>
#include <QTimer>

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
    bool isEnabled() const { return timer_->isActive(); }

    void deliverTick() override;

private:
    HandlerGate& gate_;
    std::function<void()> handler_;
    QTimer* timer_; // a child, so that it can be watched by name
};

} // namespace quellmark
