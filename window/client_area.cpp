// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "client_area.h"

#include "mouse_codes.h"
#include "repaint_steps.h"
#include "twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace quellmark {

namespace {

int buttonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return kLeftButton;
    case Qt::RightButton:
        return kRightButton;
    case Qt::MiddleButton:
        return kMiddleButton;
    default:
        return 0;
    }
}

int shiftCode(Qt::KeyboardModifiers modifiers) {
    return (modifiers.testFlag(Qt::ShiftModifier) ? kShiftMask : 0) |
           (modifiers.testFlag(Qt::ControlModifier) ? kCtrlMask : 0) |
           (modifiers.testFlag(Qt::AltModifier) ? kAltMask : 0);
}

// How much larger than the moved boxes themselves the rectangle round them
// may be and still be painted as one.
constexpr qint64 kMostAroundPerBoxes = 2;

} // namespace

ClientArea::ClientArea(const QImage& background, QWidget* parent)
    // In the screen's own pixel format the background is copied, not converted, on each paint.
    : QWidget(parent), background_(background.convertToFormat(QImage::Format_RGB32)),
      deviceBackground_(background_) {
    // The picture covers every pixel, so nothing needs clearing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

ClientArea::PictureId ClientArea::addPicture(std::string_view name, art::Art art,
                                             const QImage& picture, const QRect& box,
                                             bool visible) {
    pictures_.push_back({name, art, ScaledPicture(picture), box, visible});
    update(box);
    return pictures_.size() - 1;
}

void ClientArea::movePicture(PictureId picture, QPoint topLeft) {
    Placed& placed = pictures_.at(picture);
    if (placed.box.topLeft() == topLeft) {
        return;
    }
    // The old place shows what lies under it, the new one the picture.
    if (placed.visible) {
        moved_.push_back(placed.box);
    }
    placed.box.moveTopLeft(topLeft);
    if (placed.visible) {
        moved_.push_back(placed.box);
    }
}

void ClientArea::showMoves() {
    if (moved_.empty()) {
        return;
    }
    // Painting now, rather than asking Qt for a paint later, spares a posted
    // event and a wake-up of the event loop for every tick. One rectangle
    // round boxes that lie together, rather than the region of them, keeps
    // the clip simple: a boat step (boat and rider) costs a quarter less CPU.
    // Boxes far apart (a bomb put back) are painted each on its own. Their
    // areas are summed with overlaps counted twice, which is near enough
    // to tell the two cases apart.
    QRect around;
    qint64 boxesArea = 0;
    for (const QRect& box : moved_) {
        around |= box;
        boxesArea += static_cast<qint64>(box.width()) * box.height();
    }
    // repaint() paints into the window's backing store straight away. A
    // window with no area (a negative QT_SCALE_FACTOR makes it -1 x -1) has
    // no usable one, and Qt would paint into nothing; update() clips the
    // paint to what can be seen first, which is nothing there.
    const bool paintNow = !window()->rect().isEmpty();
    const bool together =
        static_cast<qint64>(around.width()) * around.height() <= kMostAroundPerBoxes * boxesArea;
    paintingMoves_ = paintNow;
    repaintMoves(around, together, paintNow);
    paintingMoves_ = false;
    moved_.clear();
    notices_.picturesMoved();
}

void ClientArea::repaintMoves(QRect around, bool together, bool paintNow) {
    const RepaintSteps& steps = steps_.at(currentGrid().ratio());
    if (steps.step() != 1) {
        // Where Qt would clear or hand over other device pixels than it
        // paints, the boxes are repainted widened onto the window's steps,
        // in one pass with whatever else lies there (near the top, the menu
        // bar's last rows).
        QWidget& top = *window();
        const QPoint offset = grid_.origin();
        QRegion widened;
        const auto widen = [&](const QRect& box) {
            widened += steps.around(box.translated(offset), top.rect());
        };
        if (together) {
            widen(around);
        } else {
            std::for_each(moved_.begin(), moved_.end(), widen);
        }
        repaintInOnePass(top, widened, paintNow);
    } else if (together) {
        paintNow ? repaint(around) : update(around);
    } else {
        QRegion apart;
        for (const QRect& box : moved_) {
            apart += box;
        }
        paintNow ? repaint(apart) : update(apart);
    }
}

std::string_view ClientArea::pictureAt(QPoint point) const {
    for (const Placed& placed : pictures_) {
        if (placed.visible && placed.box.contains(point)) {
            return placed.name;
        }
    }
    return {};
}

const DeviceGrid& ClientArea::currentGrid() {
    const DeviceGrid now(devicePixelRatioF(), mapTo(window(), QPoint(0, 0)));
    if (!(now == grid_)) {
        grid_ = now;
        deviceBackground_ = grid_.placed(background_);
    }
    return grid_;
}

// Painted in the window's device pixels, on the grid: what each device pixel
// shows does not depend on which part of the client area is repainted.
void ClientArea::paintEvent(QPaintEvent* event) {
    const DeviceGrid& grid = paintingMoves_ ? grid_ : currentGrid();
    QPainter painter(this);
    // Where a device pixel of the window lies in the painter's units.
    QPoint toPainter;
    if (grid.deviceIsLogical()) {
        toPainter = -grid.origin();
    } else {
        painter.setWorldTransform(grid.paintingTransform());
    }
    const QPoint backgroundAt = grid.toDevice(QRect(0, 0, 1, 1)).topLeft();
    const QRect backgroundArea(backgroundAt, deviceBackground_.size());
    const QRegion& dirty = event->region();
    for (const QRect& rect : dirty) {
        // Qt clips the paint to the device pixels between the rectangle's
        // edges on the grid: the background fills every one of them, the
        // client area's last row and column too.
        const QRect device = grid.toDevice(rect) & backgroundArea;
        painter.drawImage(device.topLeft() + toPainter, deviceBackground_,
                          device.translated(-backgroundAt));
    }
    // On the grid a box reaches into the device pixels of a rectangle
    // exactly when it overlaps the rectangle.
    const QRect dirtyBounds = event->rect();
    for (auto placed = pictures_.rbegin(); placed != pictures_.rend(); ++placed) {
        // The bounds first: most pictures lie far from a small repaint.
        if (placed->visible && dirtyBounds.intersects(placed->box) &&
            dirty.intersects(placed->box)) {
            const QRect device = grid.toDevice(placed->box);
            painter.drawPixmap(device.topLeft() + toPainter,
                               placed->picture.forDevice(device.size()));
        }
    }
}

void ClientArea::mousePressEvent(QMouseEvent* event) {
    const int button = buttonCode(event->button());
    // The window has already moved the press onto the whole logical pixel
    // whose paint on the grid covers the device pixel under the pointer
    // (PixelSnap).
    const QPoint at = event->position().toPoint();
    // A picture takes every press in its box, over transparent pixels too,
    // and does nothing with it; a double click arrives here as a press too.
    if (button == 0 || !pictureAt(at).empty()) {
        return;
    }
    emit backgroundPressed(button, shiftCode(event->modifiers()), toTwips(at.x()), toTwips(at.y()));
}

} // namespace quellmark
