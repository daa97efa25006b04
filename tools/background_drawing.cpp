// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "background_drawing.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <array>
#include <cmath>
#include <numbers>

namespace quellmark::art {

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 350;

constexpr QRgb kSky = qRgb(0, 255, 255);
constexpr QRgb kSea = qRgb(0, 0, 255);
constexpr QRgb kCloud = qRgb(255, 255, 255);
constexpr QRgb kSun = qRgb(255, 255, 0);

constexpr QPointF kSunCentre{177.5, 83.5};
constexpr double kSunRadius = 42;
constexpr double kRayInner = 48;
constexpr double kRayOuter = 57;
constexpr int kRayWidth = 3;
// Ray directions in degrees clockwise from pointing right (screen y runs
// down): two to the left, down-left, straight down, down-right.
constexpr std::array<double, 5> kRayAngles{180, 157, 130, 90, 50};

struct Puff {
    double x;
    double y;
    double rx;
    double ry;
};

// Each cloud is a heap of overlapping puffs on a flat-ish base.
constexpr std::array<Puff, 7> kLeftCloud{{{38, 74, 23, 17},
                                          {60, 58, 22, 21},
                                          {84, 54, 20, 22},
                                          {101, 70, 18, 17},
                                          {66, 79, 28, 12},
                                          {27, 80, 12, 11},
                                          {109, 80, 10, 11}}};
// The right cloud hides the sun's upper right. Its base slants down to the
// right, so the sun's left half and lower right stay in view.
constexpr std::array<Puff, 10> kRightCloud{{{160, 46, 14, 10},
                                            {182, 40, 18, 15},
                                            {210, 36, 22, 14},
                                            {240, 40, 20, 16},
                                            {265, 58, 20, 16},
                                            {230, 62, 34, 16},
                                            {200, 58, 18, 12},
                                            {252, 76, 24, 11},
                                            {218, 74, 16, 8},
                                            {190, 50, 16, 10}}};

constexpr int kCrestCount = 12;
constexpr int kCrestSpacing = 25;
constexpr int kTroughRow = 268;
// Tip rows of the crests from left to right; they vary a little so the
// surface does not look stamped.
constexpr std::array<int, kCrestCount> kCrestTips{262, 261, 263, 262, 261, 262,
                                                  263, 261, 262, 263, 261, 262};

void drawSun(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kSun));
    painter.drawEllipse(kSunCentre, kSunRadius, kSunRadius);

    painter.setPen(QPen(QColor(kSun), kRayWidth, Qt::SolidLine, Qt::FlatCap));
    for (const double degrees : kRayAngles) {
        const double radians = degrees * std::numbers::pi / 180.0;
        const QPointF direction(std::cos(radians), std::sin(radians));
        painter.drawLine(kSunCentre + direction * kRayInner, kSunCentre + direction * kRayOuter);
    }
}

template <std::size_t N> void drawCloud(QPainter& painter, const std::array<Puff, N>& puffs) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kCloud));
    for (const Puff& puff : puffs) {
        painter.drawEllipse(QPointF(puff.x, puff.y), puff.rx, puff.ry);
    }
}

// One curled crest: a long back slope rising from the trough to the tip, a
// lip that rolls forward and down, and a pocket of sky under the lip that
// reaches down to the trough row.
void drawCrest(QPainter& painter, int left, int tip) {
    const double h = kTroughRow - tip; // 5 to 7 rows of rise
    const auto at = [left, tip, h](double x, double rise) {
        return QPointF(left + x + 0.5, tip + h * (1 - rise) + 0.5);
    };
    QPainterPath body;
    body.moveTo(at(0, 0));
    body.cubicTo(at(7, 0.05), at(11, 0.55), at(14, 1));
    body.cubicTo(at(16, 1.2), at(19, 1.05), at(20, 0.5));
    body.lineTo(at(19, 0.35));
    body.cubicTo(at(18, 0.6), at(16, 0.55), at(16, 0.3));
    body.lineTo(at(17, 0.0));
    body.lineTo(at(24, 0));
    body.lineTo(at(24, -0.5));
    body.lineTo(at(0, -0.5));
    body.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kSea));
    painter.drawPath(body);
}

void drawSea(QPainter& painter) {
    painter.fillRect(QRect(0, kTroughRow, kWidth, kHeight - kTroughRow), QColor(kSea));
    for (int crest = 0; crest < kCrestCount; ++crest) {
        drawCrest(painter, crest * kCrestSpacing, kCrestTips[static_cast<std::size_t>(crest)]);
    }
}

} // namespace

QImage drawBackground() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(kSky);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    drawSun(painter);
    drawCloud(painter, kLeftCloud);
    drawCloud(painter, kRightCloud);
    drawSea(painter);
    return image;
}

} // namespace quellmark::art
