// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "icon_svg.h"

#include "icon_geometry.h"

#include <QColor>
#include <QString>
#include <QStringList>

namespace quellmark::art {

namespace {

// The line keeps the thickness the 32-pixel image gives it.
constexpr double kLineDepth = 1;
constexpr double kOutlineWidth = 1;

// Formats corners as SVG expects them; the sheet becomes "3,4 25,10 25,29 3,23".
QString points(const QPolygonF& polygon) {
    QStringList corners;
    for (const QPointF& corner : polygon) {
        corners << QString::number(corner.x()) + ',' + QString::number(corner.y());
    }
    return corners.join(' ');
}

// HexRgb leaves out the alpha, so qRgb(0, 255, 255) gives "#00ffff".
QString colour(QRgb rgb) {
    return QColor(rgb).name(QColor::HexRgb);
}

QString filled(const QPolygonF& polygon, QRgb fill) {
    // Both values go into one arg call, so text inserted for %1 is not searched for markers again.
    return QStringLiteral("  <polygon points=\"%1\" fill=\"%2\"/>\n")
        .arg(points(polygon), colour(fill));
}

} // namespace

QByteArray drawScalableIcon() {
    const IconInks& inks = kIconColourInks;
    const QString grid = QString::number(kIconGrid);
    // A single arg call replaces every %1, so the size and the viewBox both follow the grid and
    // one unit is one pixel at the natural size.
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                                 "height=\"%1\" viewBox=\"0 0 %1 %1\">\n")
                      .arg(grid);
    // Later shapes cover earlier ones. The outline follows the fills because band and line reach
    // the sheet's sides and would hide the inner half of its stroke.
    svg += filled(iconSheet(), inks.sheet);
    svg += filled(iconBand(), inks.band);
    svg += filled(iconLine(kLineDepth), inks.line);
    svg += QStringLiteral("  <polygon points=\"%1\" fill=\"none\" stroke=\"%2\" "
                          "stroke-width=\"%3\"/>\n")
               .arg(points(iconSheet()), colour(inks.outline), QString::number(kOutlineWidth));
    svg += filled(iconWedge(), inks.wedge);
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

} // namespace quellmark::art
