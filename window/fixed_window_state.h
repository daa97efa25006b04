// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QRect>

class QWidget;

namespace quellmark {

// Keeps the game's window in its one state: shown at its fixed size where
// it was last put, never maximized and never full screen. It tells the
// window manager so where the platform has a way to (x11_frame_hints.h); a
// maximize or full screen that comes all the same, from a window manager
// that honours it anyway, from a compositor, or from the maximize button
// that Qt's own Wayland title bar draws on every window, is taken back at
// once (wayland_toplevel_state.h), and the window goes back to its size and
// place.
class FixedWindowState : public QObject {
    Q_OBJECT

public:
    // Gives the top-level `window`, which must have a fixed size and not be
    // shown yet, its native window and watches it from now on; the window
    // owns this.
    explicit FixedWindowState(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followState();
    void backToNormal();
    void putBack();

    QWidget* window_;
    // The window's place and size inside its frame when it last stood
    // normally: the frame is the window manager's, and differs by state.
    QRect normalGeometry_;
    // From taking a state back until the window is normal again.
    bool restoring_ = false;
};

} // namespace quellmark
