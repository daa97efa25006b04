// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "pixel_snap.h"

#include "device_grid.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWindow>

#include <cmath>
#include <utility>

namespace quellmark {

namespace {

// A position is a device position divided by the ratio; multiplied back it
// can fall a hair short of the device pixel's own edge. Far less than the
// finest step a pointer position takes (1/256 of a Wayland surface pixel).
constexpr qreal kDeviceSlack = 1.0 / 4096;

int devicePixel(qreal logical, qreal ratio) {
    return static_cast<int>(std::floor(logical * ratio + kDeviceSlack));
}

} // namespace

PixelSnap::PixelSnap(QWindow* window) : QObject(window), window_(window) {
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
    // The event this filter sends in another's place goes through.
    if (event == sent_) {
        return false;
    }
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    const QPointF at = mouse->position();
    const qreal ratio = window_->devicePixelRatio();
    // The window's own grid, its top-left at the origin.
    const QPointF pixel =
        DeviceGrid(ratio, {}).logicalAt({devicePixel(at.x(), ratio), devicePixel(at.y(), ratio)});
    if (pixel.x() == at.x() && pixel.y() == at.y()) {
        return false;
    }
    // The same event on the whole pixel, sent in its place.
    const QPointF shift = pixel - at;
    QMouseEvent snapped(mouse->type(), pixel, mouse->scenePosition() + shift,
                        mouse->globalPosition() + shift, mouse->button(), mouse->buttons(),
                        mouse->modifiers(), mouse->source(), mouse->pointingDevice());
    snapped.setTimestamp(mouse->timestamp());
    const QEvent* const outer = std::exchange(sent_, &snapped);
    QCoreApplication::sendEvent(watched, &snapped);
    sent_ = outer;
    event->setAccepted(snapped.isAccepted());
    return true;
}

} // namespace quellmark
