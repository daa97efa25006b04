// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "handler_gate.h"

#include <algorithm>

namespace quellmark {

void HandlerGate::runInput(const std::function<void()>& handler) {
    if (busy() || closed_) {
        return;
    }
    run(handler);
}

void HandlerGate::offerTick(TickSource& source) {
    if (closed_) {
        return;
    }
    if (busy()) {
        // A second tick while one waits is lost: timers do not pile up.
        if (std::find(waiting_.begin(), waiting_.end(), &source) == waiting_.end()) {
            waiting_.push_back(&source);
        }
        return;
    }
    run([&source] { source.deliverTick(); });
}

void HandlerGate::withdrawTick(TickSource& source) {
    std::erase(waiting_, &source);
}

void HandlerGate::close() {
    closed_ = true;
    waiting_.clear();
}

void HandlerGate::run(const std::function<void()>& handler) {
    running_ = true;
    handler();
    running_ = false;
    handlerReturned();
    deliverWaitingTicks();
}

void HandlerGate::handlerReturned() {
    if (afterEachHandler_) {
        afterEachHandler_();
    }
}

// Each waiting tick runs as a handler of its own: what falls due while it
// runs waits behind it in turn.
void HandlerGate::deliverWaitingTicks() {
    while (!waiting_.empty() && !closed_) {
        TickSource* next = waiting_.front();
        waiting_.erase(waiting_.begin());
        running_ = true;
        next->deliverTick();
        running_ = false;
        handlerReturned();
    }
}

} // namespace quellmark
