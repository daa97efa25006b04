// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "icon_drawing.h"

#include "icon_geometry.h"

#include <QPainter>

#include <algorithm>

namespace quellmark::art {

namespace {

constexpr int kLargeSize = 32;
constexpr int kSmallSize = 16;

// The standard 16-colour palette in its usual order.
const std::vector<QRgb> kStandardPalette{
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
const std::vector<QRgb> kMonochromePalette{qRgb(0, 0, 0), qRgb(255, 255, 255)};

QPolygonF scaled(const QPolygonF& polygon, double scale) {
    QPolygonF result;
    for (const QPointF& corner : polygon) {
        result << corner * scale;
    }
    return result;
}

QImage drawIcon(int size, const IconInks& inks) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const double scale = size / kIconGrid;
    // Small images stay flat, pixel art in the icon file's colours; large
    // ones would show steps on every slanted edge.
    const bool smooth = scale > 1;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, smooth);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(inks.sheet));
    painter.drawPolygon(scaled(iconSheet(), scale));
    painter.setBrush(QColor(inks.band));
    painter.drawPolygon(scaled(iconBand(), scale));
    painter.setBrush(QColor(inks.line));
    // At least one pixel thick, so the small image keeps an unbroken line.
    painter.drawPolygon(scaled(iconLine(std::max(1.0, 1 / scale)), scale));

    // A width of 0 is Qt's one-pixel line.
    painter.setPen(QPen(QColor(inks.outline), smooth ? scale : 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(scaled(iconSheet(), scale));

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(inks.wedge));
    painter.drawPolygon(scaled(iconWedge(), scale));
    return image;
}

} // namespace

std::vector<IndexedPicture> drawIconImages() {
    return {indexFlatDrawing(drawIcon(kLargeSize, kIconMonochromeInks), kMonochromePalette),
            indexFlatDrawing(drawIcon(kLargeSize, kIconColourInks), kStandardPalette),
            indexFlatDrawing(drawIcon(kSmallSize, kIconColourInks), kStandardPalette)};
}

QImage drawThemeIcon(int size) {
    return drawIcon(size, kIconColourInks);
}

} // namespace quellmark::art
