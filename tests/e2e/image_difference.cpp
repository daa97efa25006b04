// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "image_difference.h"

namespace quellmark::testing {

namespace {

// Screenshots may come with or without an alpha channel; only the colour counts.
QImage opaque(const QImage& image) {
    // pixel() reports full alpha for this format, so comparing whole pixel values compares colour
    // alone.
    return image.convertToFormat(QImage::Format_RGB32);
}

// Both `top` and `bottom` are included, and the first difference ends the scan. The caller keeps
// the column and rows inside both images.
bool columnDiffers(const QImage& a, const QImage& b, int x, int top, int bottom) {
    for (int y = top; y <= bottom; ++y) {
        if (a.pixel(x, y) != b.pixel(x, y)) {
            return true;
        }
    }
    return false;
}

} // namespace

qsizetype differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        // Takes the greater width and the greater height separately: 10x20 against 15x5 counts 15
        // * 20 = 300.
        const QSize larger = a.size().expandedTo(b.size());
        return static_cast<qsizetype>(larger.width()) * larger.height();
    }
    const QImage first = opaque(a);
    const QImage second = opaque(b);
    qsizetype count = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            if (first.pixel(x, y) != second.pixel(x, y)) {
                ++count;
            }
        }
    }
    return count;
}

QList<int> differingColumns(const QImage& a, const QImage& b, const QRect& area) {
    const QImage first = opaque(a);
    const QImage second = opaque(b);
    // Clipped to both images, so pixel() is not asked for a place outside either; with no overlap
    // the loop does not run and the list stays empty.
    const QRect inside = area & first.rect() & second.rect();
    QList<int> columns;
    for (int x = inside.left(); x <= inside.right(); ++x) {
        if (columnDiffers(first, second, x, inside.top(), inside.bottom())) {
            columns.append(x);
        }
    }
    return columns;
}

} // namespace quellmark::testing
