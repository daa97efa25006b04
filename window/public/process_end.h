// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

namespace quellmark {

// Ends the process with `status` once the event loop has returned, without
// destroying the window or the application: nothing of the game runs on the
// way out, and Qt's platform is not taken down. Qt 6.4's Wayland platform can
// wait for ever while it takes down its connection's threads (one of them
// may be left waiting in libwayland for a read that another never finishes),
// so a game that has quit would never end. What the process has written is
// flushed first, and the leak checker of a sanitized build, which runs from
// the exit handlers this skips, runs here instead.
[[noreturn]] void endProcess(int status);

} // namespace quellmark
