// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "pixel_snap.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWindow>

#include <cmath>

namespace quellmark {

// Replaces a mouse event that lies between logical pixels with a copy moved to the whole pixel.
// The copy is sent to the same window and meets this filter again, which finds it whole and lets
// it pass, so the resend goes one round deep.
PixelSnap::PixelSnap(QWindow* window) : QObject(window) {
    window->installEventFilter(this);
}

bool PixelSnap::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        break;
    default:
        return false;
    }
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    const QPointF at = mouse->position();
    // Floor rather than a cast, so positions left of or above the window move the same way: 10.5
    // goes to 10, -0.5 to -1.
    const QPointF pixel(std::floor(at.x()), std::floor(at.y()));
    if (pixel.x() == at.x() && pixel.y() == at.y()) {
        return false;
    }
    // The same event on the whole pixel, sent in its place; this filter
    // lets it through.
    const QPointF shift = pixel - at;
    QMouseEvent snapped(mouse->type(), pixel, mouse->scenePosition() + shift,
                        mouse->globalPosition() + shift, mouse->button(), mouse->buttons(),
                        mouse->modifiers(), mouse->source(), mouse->pointingDevice());
    snapped.setTimestamp(mouse->timestamp());
    QCoreApplication::sendEvent(watched, &snapped);
    // The original takes over the copy's outcome, and true keeps it from being delivered as a
    // second event.
    event->setAccepted(snapped.isAccepted());
    return true;
}

} // namespace quellmark
