// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QPolygonF>
#include <QRgb>

namespace quellmark::art {

// The program icon's drawing on a grid of 32 units a side, shared by every
// form the icon takes: the raster images and the scalable one.
inline constexpr double kIconGrid = 32;

// The colours the parts are drawn with.
struct IconInks {
    QRgb outline;
    QRgb sheet;
    QRgb band;
    QRgb line;
    QRgb wedge;
};

inline constexpr IconInks kIconColourInks{qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0, 255, 255),
                                          qRgb(192, 192, 192), qRgb(128, 128, 128)};
inline constexpr IconInks kIconMonochromeInks{
    qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(0, 0, 0)};

// The slanted sheet, outlined; the band along its top edge; the line lying
// under the band, `depth` units thick; the wedge beside its lower right corner.
QPolygonF iconSheet();
QPolygonF iconBand();
QPolygonF iconLine(double depth);
QPolygonF iconWedge();

} // namespace quellmark::art
