// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "quib_drawing.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace quellmark::art {

namespace {

constexpr int kSize = 100;

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kGrey = qRgb(132, 132, 132);

// Dome: half an ellipse standing on its flat base.
constexpr int kDomeLeft = 0;
constexpr int kDomeRight = 78;
constexpr int kDomeTop = 21;
constexpr int kDomeBase = 71;
constexpr double kDomeNudge = 0.2;

// Bar: a straight band leaning 55 degrees up to the right, cut square to
// the rows at its ends: its foot sinks into the dome and its top runs off
// the picture's top edge.
constexpr double kBarFootX = 52.2; // middle of the foot
constexpr double kBarFootY = 25.5;
constexpr double kBarHalfWidth = 5.2;                             // measured along a row
const double kBarRun = 1 / std::tan(55 * std::numbers::pi / 180); // columns per row

void drawBar(QPainter& painter) {
    const double topX = kBarFootX + kBarRun * (kBarFootY + 1);
    painter.setPen(QPen(QColor(kBlack), 1));
    painter.setBrush(QColor(kGrey));
    painter.drawPolygon(
        QPolygonF({QPointF(kBarFootX - kBarHalfWidth, kBarFootY),
                   QPointF(kBarFootX + kBarHalfWidth, kBarFootY), QPointF(topX + kBarHalfWidth, -1),
                   QPointF(topX - kBarHalfWidth, -1)}));
}

void drawDome(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kBlack));
    const double width = kDomeRight - kDomeLeft + 1;
    const double height = kDomeBase - kDomeTop + 1;
    painter.setClipRect(
        QRect(kDomeLeft, kDomeTop, kDomeRight - kDomeLeft + 1, kDomeBase - kDomeTop + 1));
    // Nudged up a little so the top row's middle pixel is covered.
    painter.drawEllipse(QRectF(kDomeLeft, kDomeTop - kDomeNudge, width, (height + kDomeNudge) * 2));
    painter.setClipping(false);
}

} // namespace

IndexedPicture drawQuib() {
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        drawBar(painter);
        drawDome(painter);
    }
    return indexFlatDrawing(image, {kBlack, kGrey});
}

} // namespace quellmark::art
