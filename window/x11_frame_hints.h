// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

class QWindow;

namespace quellmark {

// Tells an X window manager, through the window's _MOTIF_WM_HINTS, that the
// window may be moved and closed and nothing else, and wants a title with
// its window menu and a border, without resize handles and without minimize
// or maximize buttons. Qt offers the resize function and handles to every
// window with a title, fixed or not, so these replace what Qt wrote when it
// created the native window; call it after that and before the window is
// shown. Does nothing on any other platform.
void declareFixedFrame(QWindow& window);

} // namespace quellmark
