// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTransform>

namespace quellmark {

// Where the window's logical pixels meet its device pixels. At a device
// pixel ratio such as 1.5 a logical pixel is one device pixel wide or two,
// and a picture put down at a logical place would start half way into a
// device pixel. On this grid every logical edge x of the window lies on
// device edge round(x * ratio), counted from the window's top-left: the
// edges Qt clips a paint of a logical rectangle to. A picture drawn between
// its box's device edges then fills exactly the device pixels a repaint of
// its box reaches, whatever the ratio, and two boxes side by side meet with
// no device pixel shared or left over. At a whole ratio every logical pixel
// is a square of whole device pixels, as Qt has it anyway.
class DeviceGrid {
public:
    DeviceGrid() = default;
    // ratio: the window's device pixel ratio; origin: the top-left of the
    // widget that paints, in logical pixels of the window.
    DeviceGrid(qreal ratio, QPoint origin) : ratio_(ratio), origin_(origin) {}

    bool operator==(const DeviceGrid& other) const = default;

    // The device pixels between the device edges of a rectangle of the
    // widget, in device pixels of the window.
    QRect toDevice(const QRect& logical) const;
    // The pixel of the widget whose device edges hold a device pixel of the
    // window: the one whose paint on the grid covers it.
    QPoint logicalAt(QPoint device) const;

    // A painter's world transform for the widget under which it paints in
    // device pixels of the window, one unit to a device pixel.
    QTransform paintingTransform() const;
    // Whether device pixels are logical ones, so that a painter left as Qt
    // makes it paints on the grid already, with the widget's top-left at
    // its origin in the window; that spares the painter a new transform.
    bool deviceIsLogical() const { return ratio_ == 1; }
    QPoint origin() const { return origin_; }
    qreal ratio() const { return ratio_; }

    // A picture drawn at its natural size from the widget's top-left, made
    // into device pixels for this grid: each of its pixels fills exactly the
    // device pixels between its own edges, so it stays crisp and paints the
    // same device pixels whatever part of it a repaint asks for. Its pixel
    // (0, 0) lies at the device pixel toDevice of the widget's (0, 0). The
    // picture itself at a ratio of 1. Needs a 32-bit picture. A null picture
    // if the one in device pixels is too big to allocate.
    QImage placed(const QImage& natural) const;

private:
    int edgeX(int x) const;
    int edgeY(int y) const;

    qreal ratio_ = 1;
    QPoint origin_;
};

} // namespace quellmark
