// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "icon_geometry.h"

#include <array>

namespace quellmark::art {

namespace {

// The sheet's corners, with its top and bottom edges stepping down to the right.
constexpr double kSheetLeft = 3;
constexpr double kSheetRight = 25;
constexpr double kSheetTop = 4;
constexpr double kSheetDrop = 6; // how much lower the right end of each edge lies
constexpr double kSheetHeight = 19;
constexpr double kBandDepth = 4;
constexpr double kLineDepth = 6;
constexpr std::array<QPointF, 3> kWedge{{{26, 22}, {31, 26}, {26, 30}}};

QPolygonF slantedStrip(double top, double depth) {
    return QPolygonF({QPointF(kSheetLeft, kSheetTop + top),
                      QPointF(kSheetRight, kSheetTop + kSheetDrop + top),
                      QPointF(kSheetRight, kSheetTop + kSheetDrop + top + depth),
                      QPointF(kSheetLeft, kSheetTop + top + depth)});
}

} // namespace

QPolygonF iconSheet() {
    return slantedStrip(0, kSheetHeight);
}

QPolygonF iconBand() {
    return slantedStrip(0, kBandDepth);
}

QPolygonF iconLine(double depth) {
    return slantedStrip(kLineDepth - 1, depth);
}

QPolygonF iconWedge() {
    return QPolygonF({kWedge[0], kWedge[1], kWedge[2]});
}

} // namespace quellmark::art
