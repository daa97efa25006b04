// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "child_process.h"

#include <csignal>
#include <sys/prctl.h>

namespace quellmark::testing {

namespace {
// Long enough for an X server to shut down cleanly, short enough not to stall the test.
constexpr int kGracefulEndMs = 3000;
constexpr int kKilledEndMs = 3000;
} // namespace

ChildProcess::ChildProcess() {
    // SIGTERM rather than SIGKILL lets an X server remove its lock file.
    setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

ChildProcess::~ChildProcess() {
    stop();
}

void ChildProcess::stop() {
    if (state() == QProcess::NotRunning) {
        return;
    }
    terminate();
    if (waitForFinished(kGracefulEndMs)) {
        return;
    }
    kill();
    waitForFinished(kKilledEndMs);
}

} // namespace quellmark::testing
