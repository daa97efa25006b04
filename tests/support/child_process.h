// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QProcess>

namespace quellmark::testing {

// A child program that is ended, and waited for, when it goes out of scope:
// a failed check must never leave an X server, a window manager or a game
// running behind the test. It also ends when the test itself dies, say when
// ctest kills it on a timeout, so no destructor runs.
class ChildProcess : public QProcess {
public:
    ChildProcess();
    ~ChildProcess() override;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Asks the program to end, and kills it if it does not do so promptly.
    void stop();
};

} // namespace quellmark::testing
