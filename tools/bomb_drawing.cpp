// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "bomb_drawing.h"

#include <QPainter>

#include <cmath>

namespace quellmark::art {

namespace {

// Paints a picture in horizontal spans, row by row, onto a transparent image that is then turned
// into an indexed picture. Formulas give half the shape's width on a row, leftColumn and
// rightColumn turn that into mirrored end columns, and drawRowSpan fills between them. Later spans
// cover earlier ones, so outlines follow the fills they border. Tail, body and nose meet at fixed
// rows; the nose shares row 64 with the body and has to be drawn after it.
constexpr int kWidth = 39;
constexpr int kHeight = 80;
constexpr int kCentre = 19;
constexpr double kHalfWidth = kWidth / 2.0;

constexpr QRgb kBlack = qRgb(4, 4, 4);
constexpr QRgb kDarkRed = qRgb(58, 4, 4);
constexpr QRgb kDarkGrey = qRgb(58, 58, 58);
constexpr QRgb kGrey = qRgb(68, 68, 68);
constexpr QRgb kCollarGrey = qRgb(79, 79, 79);
constexpr QRgb kRedBrown = qRgb(90, 4, 4);
constexpr QRgb kMidGrey = qRgb(90, 90, 90);

constexpr int kNubRow = 0;
constexpr int kBandRow = 1;
constexpr int kFinTop = 2;
constexpr int kFinBottom = 17;
constexpr double kFinFootHalfWidth = 6.5;
constexpr int kCollarTop = 18;
constexpr int kCollarBottom = 19;
// Equal to kFinFootHalfWidth, so the collar continues the columns 13 to 25 that the fins end on.
constexpr double kCollarHalfWidth = 6.5;
constexpr int kBodyTop = 20;
constexpr int kWidestTop = 35;
constexpr int kWidestBottom = 49;
constexpr int kNoseTop = 64;
constexpr int kPointRow = 79;
constexpr double kBodyTopHalfWidth = 7.5;
constexpr double kNoseTopHalfWidth = 10.5;
constexpr double kCapHalfWidth = 18.9;
constexpr int kMarkTop = 37;
constexpr int kMarkBottom = 48;
constexpr int kRimWidth = 2;
constexpr int kMarkWidth = 3;

// Half the body's width on a row: round caps above and below the widest
// rows, which run straight down at the full width. The caps stop a little
// short of the full width so that only the widest rows touch the edges.
double bodyHalfWidth(int row) {
    if (row >= kWidestTop && row <= kWidestBottom) {
        return kHalfWidth;
    }
    if (row < kWidestTop) {
        // t falls from 14/15 on row 20 to 0 on row 34, so the half width grows from about 11.6 to
        // kCapHalfWidth. Above row 19 t would pass 1 and the square root would get a negative
        // number.
        const double t = static_cast<double>(kWidestTop - 1 - row) / (kWidestTop - kBodyTop);
        return kBodyTopHalfWidth + (kCapHalfWidth - kBodyTopHalfWidth) * std::sqrt(1 - t * t);
    }
    // Mirrors the upper cap: t is 0 on row 50 and 14/15 on row 64, where the half width is about
    // 13.5. Row 65 is the last one with a real root.
    const double t = static_cast<double>(row - kWidestBottom - 1) / (kNoseTop - kWidestBottom);
    return kNoseTopHalfWidth + (kCapHalfWidth - kNoseTopHalfWidth) * std::sqrt(1 - t * t);
}

double noseHalfWidth(int row) {
    const double t = static_cast<double>(row - kNoseTop) / (kPointRow - kNoseTop);
    // The half width shrinks from 10.5 on row 64 to 0.5 on row 79, which leaves the single column
    // 19 as the point. Past that row the base of the power is negative and the result is not a
    // number.
    return 0.5 + (kNoseTopHalfWidth - 0.5) * std::pow(1 - t, 1.15);
}

int leftColumn(double halfWidth) {
    // A half width of 6.5 gives 19.5 - 6.5 = column 13. rightColumn mirrors this rounded column
    // instead of rounding again, which keeps both sides symmetric.
    return static_cast<int>(std::lround(kHalfWidth - halfWidth));
}

int rightColumn(double halfWidth) {
    return kWidth - 1 - leftColumn(halfWidth);
}

void drawRowSpan(QPainter& painter, int row, int left, int right, QRgb colour) {
    // An empty span has to be skipped because drawLine would paint it backwards. On row 78 of the
    // nose, for example, the right half would run from column 20 to 19.
    if (left > right) {
        return;
    }
    painter.setPen(QColor(colour));
    painter.drawLine(left, row, right, row);
}

void drawTail(QPainter& painter) {
    drawRowSpan(painter, kNubRow, kCentre - 1, kCentre + 1, kBlack);
    drawRowSpan(painter, kBandRow, 0, kWidth - 1, kRedBrown);
    drawRowSpan(painter, kBandRow, kCentre - 1, kCentre + 1, kBlack);
    for (int row = kFinTop; row <= kFinBottom; ++row) {
        const double t = static_cast<double>(row - kFinTop) / (kFinBottom - kFinTop);
        const double halfWidth = kHalfWidth - (kHalfWidth - kFinFootHalfWidth) * t;
        const int left = leftColumn(halfWidth);
        const int right = rightColumn(halfWidth);
        drawRowSpan(painter, row, left, kCentre - 1, kMidGrey);
        drawRowSpan(painter, row, kCentre + 1, right, kDarkGrey);
        // The edges and the centre line go over the two fills, which reach out to the edge
        // columns.
        drawRowSpan(painter, row, left, left, kBlack);
        drawRowSpan(painter, row, right, right, kBlack);
        drawRowSpan(painter, row, kCentre, kCentre, kBlack);
    }
    for (int row = kCollarTop; row <= kCollarBottom; ++row) {
        const int left = leftColumn(kCollarHalfWidth);
        const int right = rightColumn(kCollarHalfWidth);
        drawRowSpan(painter, row, left, right, kCollarGrey);
        drawRowSpan(painter, row, left, left, kBlack);
        drawRowSpan(painter, row, right, right, kBlack);
    }
}

void drawBody(QPainter& painter) {
    for (int row = kBodyTop; row <= kNoseTop; ++row) {
        const int left = leftColumn(bodyHalfWidth(row));
        const int right = rightColumn(bodyHalfWidth(row));
        const bool capEdge = row == kBodyTop;
        drawRowSpan(painter, row, left, right, capEdge ? kBlack : kMidGrey);
        if (capEdge) {
            continue;
        }
        // The rim follows the outline; inside it the body is grey with a
        // lighter stripe on the left and a shadow on the right.
        const int innerLeft =
            std::max(left + 1 + kRimWidth, leftColumn(bodyHalfWidth(row - 1)) + 1 + kRimWidth);
        const int innerRight =
            std::min(right - 1 - kRimWidth, rightColumn(bodyHalfWidth(row - 1)) - 1 - kRimWidth);
        drawRowSpan(painter, row, innerLeft, innerRight, kGrey);
        const int span = innerRight - innerLeft;
        // The fractions use integer division. On row 21 the inside runs from 11 to 27, a span of
        // 16, so the light stripe covers columns 14 to 17 and the shadow 23 to 27.
        drawRowSpan(painter, row, innerLeft + span / 5, innerLeft + span * 2 / 5, kCollarGrey);
        drawRowSpan(painter, row, innerLeft + span * 3 / 4, innerRight, kDarkGrey);
        if (row >= kMarkTop && row <= kMarkBottom) {
            // The mark rows lie within the widest rows, where left is 0, so the marks take columns
            // 1 to 3 and 35 to 37. That is one column more than the rim on each side.
            drawRowSpan(painter, row, left + 1, left + kMarkWidth, kRedBrown);
            drawRowSpan(painter, row, right - kMarkWidth, right - 1, kRedBrown);
        }
        // Outline: the side pixels, plus any pixel of a wider neighbour row's
        // edge that would otherwise show rim colour on the curve.
        const int aboveLeft = leftColumn(bodyHalfWidth(row - 1));
        const int aboveRight = rightColumn(bodyHalfWidth(row - 1));
        // Blackens the pixels that stick out past the row above: row 21 gets columns 6 and 7
        // because row 20 starts at 8. Where the row above is as wide or wider, max leaves just the
        // edge pixel.
        drawRowSpan(painter, row, left, std::max(left, aboveLeft - 1), kBlack);
        drawRowSpan(painter, row, std::min(right, aboveRight + 1), right, kBlack);
        if (row < kNoseTop) {
            const int belowLeft = leftColumn(bodyHalfWidth(row + 1));
            const int belowRight = rightColumn(bodyHalfWidth(row + 1));
            drawRowSpan(painter, row, left, std::max(left, belowLeft - 1), kBlack);
            drawRowSpan(painter, row, std::min(right, belowRight + 1), right, kBlack);
        }
    }
}

void drawNose(QPainter& painter) {
    // On the shared row 64 the cone covers columns 9 to 29, and the body's pixels on either side
    // of it stay visible.
    for (int row = kNoseTop; row <= kPointRow; ++row) {
        const int left = leftColumn(noseHalfWidth(row));
        const int right = rightColumn(noseHalfWidth(row));
        // The point has no row below to compare with, so it is finished here, before noseHalfWidth
        // would be asked for row 80.
        if (row == kPointRow) {
            drawRowSpan(painter, row, left, right, kDarkRed);
            continue;
        }
        drawRowSpan(painter, row, left, kCentre, kRedBrown);
        drawRowSpan(painter, row, kCentre + 1, right, kDarkRed);
        const int belowLeft = leftColumn(noseHalfWidth(row + 1));
        const int belowRight = rightColumn(noseHalfWidth(row + 1));
        drawRowSpan(painter, row, left, std::max(left, belowLeft - 1), kBlack);
        drawRowSpan(painter, row, std::min(right, belowRight + 1), right, kBlack);
    }
}

} // namespace

IndexedPicture drawBomb() {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is read. With antialiasing off no edge
        // is blended, so each painted pixel has one of the seven listed colours.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        drawTail(painter);
        drawBody(painter);
        drawNose(painter);
    }
    return indexFlatDrawing(image,
                            {kBlack, kDarkRed, kDarkGrey, kGrey, kCollarGrey, kRedBrown, kMidGrey});
}

} // namespace quellmark::art
