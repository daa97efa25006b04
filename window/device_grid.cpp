// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "device_grid.h"

#include <cmath>
#include <vector>

namespace quellmark {

namespace {

// Which of the natural pixels each device pixel from `first` on shows:
// natural pixel i fills the device pixels from edge(i) up to edge(i + 1).
template <typename Edge> std::vector<int> naturalPixels(int natural, Edge edge) {
    const int first = edge(0);
    std::vector<int> shows(static_cast<std::size_t>(edge(natural) - first));
    for (int i = 0; i < natural; ++i) {
        for (int device = edge(i); device < edge(i + 1); ++device) {
            shows[static_cast<std::size_t>(device - first)] = i;
        }
    }
    return shows;
}

// The pixel from whose edge up to the next one's the device pixel lies, for
// edges that grow with the pixel. The estimate from the ratio alone can be
// one off where the rounding of an edge meets a half, so the edges decide.
template <typename Edge> int pixelHolding(int device, qreal ratio, int origin, Edge edge) {
    int pixel = static_cast<int>(std::floor((device + 0.5) / ratio)) - origin;
    while (edge(pixel) > device) {
        --pixel;
    }
    while (edge(pixel + 1) <= device) {
        ++pixel;
    }
    return pixel;
}

} // namespace

// qRound, as Qt rounds the edges of the region it clips a paint to.
int DeviceGrid::edgeX(int x) const {
    return qRound((x + origin_.x()) * ratio_);
}

int DeviceGrid::edgeY(int y) const {
    return qRound((y + origin_.y()) * ratio_);
}

QRect DeviceGrid::toDevice(const QRect& logical) const {
    // Asked for every picture on every paint: at a ratio of 1 the edges are
    // the logical ones.
    if (deviceIsLogical()) {
        return logical.translated(origin_);
    }
    const int left = edgeX(logical.x());
    const int top = edgeY(logical.y());
    return {left, top, edgeX(logical.x() + logical.width()) - left,
            edgeY(logical.y() + logical.height()) - top};
}

QPoint DeviceGrid::logicalAt(QPoint device) const {
    return {pixelHolding(device.x(), ratio_, origin_.x(), [this](int x) { return edgeX(x); }),
            pixelHolding(device.y(), ratio_, origin_.y(), [this](int y) { return edgeY(y); })};
}

QTransform DeviceGrid::paintingTransform() const {
    // Qt maps a widget's point p to device pixel (p + origin) * ratio;
    // this undoes both, so the painter's units are device pixels.
    return {1 / ratio_, 0, 0, 1 / ratio_, -qreal(origin_.x()), -qreal(origin_.y())};
}

QImage DeviceGrid::placed(const QImage& natural) const {
    if (ratio_ == 1) {
        return natural;
    }
    const std::vector<int> columns =
        naturalPixels(natural.width(), [this](int x) { return edgeX(x); });
    const std::vector<int> rows =
        naturalPixels(natural.height(), [this](int y) { return edgeY(y); });
    QImage device(static_cast<int>(columns.size()), static_cast<int>(rows.size()),
                  natural.format());
    // Too big to allocate: nothing is drawn rather than written through no memory.
    if (device.isNull()) {
        return device;
    }
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const auto* from = reinterpret_cast<const QRgb*>(natural.constScanLine(rows[row]));
        auto* to = reinterpret_cast<QRgb*>(device.scanLine(static_cast<int>(row)));
        for (std::size_t column = 0; column < columns.size(); ++column) {
            to[column] = from[columns[column]];
        }
    }
    return device;
}

} // namespace quellmark
