// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "boat_drawing.h"

#include <QPainter>
#include <QPolygon>

#include <cmath>
#include <numbers>

namespace quellmark::art {

namespace {

constexpr int kWidth = 91;
constexpr int kHeight = 39;

constexpr QRgb kBlack = qRgb(4, 4, 4);
constexpr QRgb kDarkGrey = qRgb(79, 79, 79);
constexpr QRgb kSlateBlue = qRgb(100, 100, 143);
constexpr QRgb kLightGrey = qRgb(196, 196, 196);

// Hull: full width at the deck, narrowing by the same amount on both sides
// down to the flat keel.
constexpr int kDeckEdgeTop = 14;
constexpr int kCabinDeckEdgeTop = 13;
constexpr int kHullTop = 16;
constexpr int kKeelRow = 38;
constexpr int kKeelInset = 19; // keel runs from this column to its mirror
constexpr int kDeckEdgeBottom = 17;

// Waterline: four crests, the outer two reaching row 24 and the inner two
// row 23, with troughs at row 27; from row 28 the hull is all underwater.
constexpr int kSolidWaterRow = 28;
constexpr double kWaterMid = 25.5;
constexpr double kWaterSwing = 2.45;
constexpr double kWaterPeriod = 20;
constexpr double kFirstCrestColumn = 15;
constexpr double kOuterCrestLift = 0.55; // how much lower the outer crests stay

// Cabin and its emblem.
constexpr QRect kCabin{39, 0, 32, 16};
// Ring centres, symmetric about the cabin's middle.
constexpr QPointF kLeftRing{50.0, 7.0};
constexpr QPointF kRightRing{60.0, 7.0};
constexpr double kRingOuter = 3.6;
constexpr double kRingInner = 1.7;

int hullInset(int row) {
    return static_cast<int>(
        std::lround(static_cast<double>(kKeelInset * (row - kHullTop)) / (kKeelRow - kHullTop)));
}

// First row of the underwater colour in a column.
int waterlineRow(int column) {
    const double phase = 2 * std::numbers::pi * (column - kFirstCrestColumn) / kWaterPeriod;
    const double fromCentre = std::abs(column - (kWidth - 1) / 2.0);
    const double outerLift = fromCentre > kWaterPeriod ? kOuterCrestLift : 0.0;
    const int row = static_cast<int>(std::lround(kWaterMid - kWaterSwing * std::cos(phase) +
                                                 outerLift * (1 + std::cos(phase)) / 2));
    return std::min(row, kSolidWaterRow - 1);
}

void drawHull(QPainter& painter) {
    for (int row = kDeckEdgeTop; row <= kKeelRow; ++row) {
        const int inset = row < kHullTop ? 0 : hullInset(row);
        const int left = inset;
        const int right = kWidth - 1 - inset;
        for (int column = left; column <= right; ++column) {
            const bool deckEdge = row <= kDeckEdgeBottom;
            const bool underwater = row >= waterlineRow(column);
            const bool side = column <= hullInset(row + 1) ||
                              column >= kWidth - 1 - hullInset(row + 1) || column == left ||
                              column == right;
            QRgb colour = kDarkGrey;
            if (underwater) {
                colour = kSlateBlue;
            } else if (deckEdge || side) {
                colour = kBlack;
            }
            painter.setPen(QColor(colour));
            painter.drawPoint(column, row);
        }
    }
    // The deck edge is thicker under the cabin, which sits on it.
    painter.setPen(QColor(kBlack));
    painter.drawLine(kCabin.left() - 1, kCabinDeckEdgeTop, kCabin.right() + 1, kCabinDeckEdgeTop);
    // Round the two upper corners of the deck edge a little.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.drawPoint(0, kDeckEdgeTop);
    painter.drawPoint(kWidth - 1, kDeckEdgeTop);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void drawCabin(QPainter& painter) {
    painter.setPen(QColor(kBlack));
    painter.setBrush(QColor(kLightGrey));
    painter.drawRect(kCabin.adjusted(0, 0, -1, -1));
    // Emblem: two rings joined by a short bar between them.
    for (int y = kCabin.top() + 1; y < kCabinDeckEdgeTop; ++y) {
        for (int x = kCabin.left() + 1; x < kCabin.right(); ++x) {
            const QPointF centre(x + 0.5, y + 0.5);
            const double toLeft =
                std::hypot(centre.x() - kLeftRing.x(), centre.y() - kLeftRing.y());
            const double toRight =
                std::hypot(centre.x() - kRightRing.x(), centre.y() - kRightRing.y());
            const bool onRing = (toLeft <= kRingOuter && toLeft >= kRingInner) ||
                                (toRight <= kRingOuter && toRight >= kRingInner);
            const bool onBar = std::abs(centre.y() - kLeftRing.y()) < 1 && toLeft > kRingOuter &&
                               toRight > kRingOuter && centre.x() > kLeftRing.x() &&
                               centre.x() < kRightRing.x();
            if (onRing || onBar) {
                painter.drawPoint(x, y);
            }
        }
    }
}

void drawFigure(QPainter& painter) {
    const QColor black(kBlack);
    // Round head, rows 0 to 4, centred on column 7.
    painter.fillRect(QRect(6, 0, 3, 5), black);
    painter.fillRect(QRect(5, 1, 5, 3), black);
    // Shoulders, body and arms held slightly out from it.
    painter.fillRect(QRect(5, 5, 5, 1), black);
    painter.fillRect(QRect(6, 6, 3, 5), black);
    painter.fillRect(QRect(4, 5, 1, 3), black);
    painter.fillRect(QRect(10, 5, 1, 3), black);
    painter.fillRect(QRect(3, 7, 1, 3), black);
    painter.fillRect(QRect(11, 7, 1, 3), black);
    // Two legs apart, standing on the deck.
    painter.fillRect(QRect(5, 11, 2, 3), black);
    painter.fillRect(QRect(8, 11, 2, 3), black);
}

void drawGun(QPainter& painter) {
    // Mount: a dark-grey block outlined in black on the deck.
    painter.setPen(QColor(kBlack));
    painter.setBrush(QColor(kDarkGrey));
    painter.drawPolygon(QPolygon({QPoint(74, 13), QPoint(75, 10), QPoint(83, 10), QPoint(84, 13)}));
    // Gun: a small black breech with a short barrel up and to the right.
    painter.setBrush(QColor(kBlack));
    painter.drawRect(77, 8, 4, 2);
    painter.drawLine(81, 8, 90, 6);
    painter.drawLine(81, 9, 89, 7);
}

} // namespace

IndexedPicture drawBoat() {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // The cabin first: the deck edge runs across its foot.
        drawCabin(painter);
        drawHull(painter);
        drawFigure(painter);
        drawGun(painter);
    }
    return indexFlatDrawing(image, {kBlack, kDarkGrey, kSlateBlue, kLightGrey});
}

} // namespace quellmark::art
