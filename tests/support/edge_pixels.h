// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QPoint>
#include <QRect>

#include <vector>

namespace quellmark::testing {

// The device pixels on both sides of each edge of a box of device pixels,
// all along the edge: where a press routed by the wrong grid goes astray.
inline std::vector<QPoint> besideEdges(const QRect& box) {
    std::vector<QPoint> pixels;
    for (int x = box.left(); x <= box.right(); ++x) {
        for (const int y : {box.top() - 1, box.top(), box.bottom(), box.bottom() + 1}) {
            pixels.emplace_back(x, y);
        }
    }
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (const int x : {box.left() - 1, box.left(), box.right(), box.right() + 1}) {
            pixels.emplace_back(x, y);
        }
    }
    return pixels;
}

} // namespace quellmark::testing
