// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <vector>

namespace quellmark {

class TickSource;

// Lets one handler run at a time. Input that arrives while a handler runs
// (the toolkit keeps dispatching inside a modal message box) is dropped; a
// timer tick that falls due meanwhile waits, at most one per timer, and is
// delivered once the running handler has returned, unless its timer was
// stopped. Plain C++: the game's window and the rules' test window both
// deliver through it.
class HandlerGate {
public:
    // Runs the handler unless another one is running or the program has ended.
    void runInput(const std::function<void()>& handler);

    // A tick of the source: run now, or wait until the gate is free.
    void offerTick(TickSource& source);

    // Forgets the source's waiting tick, if any.
    void withdrawTick(TickSource& source);

    bool busy() const { return running_; }

    // Runs each time a handler has returned, before a tick that waited for
    // it is delivered: the window shows each handler's changes from here,
    // once for a handler in the usual case, where no tick waits.
    void setAfterEachHandler(std::function<void()> afterEachHandler) {
        afterEachHandler_ = std::move(afterEachHandler);
    }

    // From now on nothing is run.
    void close();
    bool closed() const { return closed_; }

private:
    void run(const std::function<void()>& handler);
    void handlerReturned();
    void deliverWaitingTicks();

    // Never nests: input and ticks that come while a handler runs are
    // dropped or wait.
    bool running_ = false;
    bool closed_ = false;
    std::vector<TickSource*> waiting_; // in the order their ticks fell due
    std::function<void()> afterEachHandler_;
};

// Something that raises ticks through a gate: the game's timers, and the
// rules' test window's.
class TickSource {
public:
    virtual ~TickSource() = default;
    virtual void deliverTick() = 0;
};

} // namespace quellmark
