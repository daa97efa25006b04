// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <Qt>

class QWindow;

namespace quellmark {

// Asks a Wayland compositor, straight on the window's xdg_toplevel, to take
// the window out of the maximized and full-screen states among `states`,
// whether or not Qt knows them as applied. Qt sends such a request only for
// a state the compositor has already configured: a maximize that Qt's own
// title bar asked for a moment ago, not configured yet, it cannot take back,
// and the compositor would then configure the fixed window to the size of
// the screen, which a strict one such as Weston ends the program for. Sent
// right behind the first request, the second one reaches the compositor in
// the same batch, so it configures nothing at all. Does nothing on any
// other platform, or before the window has a toplevel.
void withdrawToplevelStates(QWindow& window, Qt::WindowStates states);

} // namespace quellmark
