// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "fixed_window_state.h"

#include "wayland_toplevel_state.h"
#include "x11_frame_hints.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace quellmark {

namespace {
constexpr Qt::WindowStates kRefusedStates = Qt::WindowMaximized | Qt::WindowFullScreen;
} // namespace

FixedWindowState::FixedWindowState(QWidget* window) : QObject(window), window_(window) {
    window->winId();
    QWindow* handle = window->windowHandle();
    declareFixedFrame(*handle);
    normalGeometry_ = window->geometry();
    window->installEventFilter(this);
    // Emitted both when the platform reports a new state and, at once, when
    // something in the program asks for one, as Qt's Wayland title bar does.
    connect(handle, &QWindow::windowStateChanged, this, &FixedWindowState::followState);
}

void FixedWindowState::followState() {
    QWindow* handle = window_->windowHandle();
    const Qt::WindowStates refused = handle->windowStates() & kRefusedStates;
    if (refused) {
        // At once, so that this goes out in the same batch of requests as
        // the one that asked for the state; Qt's own part can wait until
        // whatever reported the state has seen it through.
        withdrawToplevelStates(*handle, refused);
        QMetaObject::invokeMethod(this, &FixedWindowState::backToNormal, Qt::QueuedConnection);
    } else if (restoring_) {
        restoring_ = false;
        putBack();
    }
}

void FixedWindowState::backToNormal() {
    QWindow* handle = window_->windowHandle();
    const Qt::WindowStates states = handle->windowStates();
    if (states & kRefusedStates) {
        restoring_ = true;
        // Through the native window rather than the widget: a state that
        // Qt's title bar asked for never reached the widget.
        handle->setWindowStates(states & ~kRefusedStates);
    }
}

void FixedWindowState::putBack() {
    if (window_->geometry() != normalGeometry_) {
        window_->setGeometry(normalGeometry_);
    }
}

bool FixedWindowState::eventFilter(QObject* watched, QEvent* event) {
    // Only a place the window stands in at its own size and in its normal
    // state is kept; not one the window manager gives it on the way into a
    // refused state or out of it.
    if (watched == window_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
        !restoring_ && !(window_->windowHandle()->windowStates() & kRefusedStates) &&
        window_->size() == window_->minimumSize()) {
        normalGeometry_ = window_->geometry();
    }
    return false;
}

} // namespace quellmark
