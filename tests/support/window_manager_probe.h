// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "x_connection.h"

#include <QString>

#include <functional>

namespace quellmark::testing {

// Waits until the window manager really manages new windows, which is later
// than it announces itself: openbox sets _NET_SUPPORTING_WM_CHECK and then
// loads its theme and fonts, and a window mapped in between is never shown.
// So a window of the test's own is mapped, mapped again while it stays
// unmanaged, and once the window manager has taken it (WM_STATE set, and
// in _NET_CLIENT_LIST) withdrawn and destroyed, leaving the screen as it
// was. `managerRunning` says whether the window manager still runs; on
// failure says why in `failure`.
bool waitUntilWindowsAreManaged(const XConnection& x, const std::function<bool()>& managerRunning,
                                int timeoutMs, QString& failure);

} // namespace quellmark::testing
