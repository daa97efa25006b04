// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "rider_drawing.h"

#include "colour_quantizer.h"
#include "rider_outline.h"
#include "rider_shading.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace quellmark::art {

namespace {

constexpr int kColourCount = 148;
constexpr double kCentreX = rider::kCentreX;

constexpr double kEyeOffset = 17;
constexpr double kEyeRow = 64;
constexpr double kEyeHalfWidth = 8.5;
constexpr double kEyeOpening = 3.6;
constexpr double kIrisRadius = 4.2;
constexpr double kPupilRadius = 1.7;

constexpr double kBrowRow = 52;
constexpr double kNostrilRow = 90.5;
constexpr double kNostrilOffset = 5.2;

constexpr double kMouthCornerOffset = 19;
constexpr double kMouthCornerRow = 102;
constexpr double kUpperLipRow = 105;
constexpr double kLowerLipRow = 114;

const QColor kSclera(236, 230, 224);
const QColor kIris(82, 52, 32);
const QColor kIrisRim(52, 33, 20);
const QColor kPupil(22, 16, 12);
const QColor kCatchlight(248, 246, 242);
const QColor kLash(40, 26, 18);
const QColor kBrow(66, 42, 25);
const QColor kNostril(122, 70, 58);
const QColor kTeeth(238, 230, 216);
const QColor kMouthInside(92, 32, 30);
const QColor kLip(188, 98, 92);
const QColor kLipShadow(150, 72, 66);
const QColor kCrease(160, 100, 80, 90);
const QColor kLidShadow(60, 40, 30, 150);
const QColor kLidCrease(150, 100, 80, 110);
const QColor kSmileLine(170, 110, 90, 80);
const QColor kToothGap(170, 150, 135, 120);

constexpr double kLidLift = 1.35; // how high the upper lid arches, in eye openings
constexpr double kLowerLid = 0.8; // how low the lower lid sags, in eye openings
constexpr double kLidHandle = 4;  // length of the lid curves' control handles
constexpr double kLidCreaseRise = 2.6;

// The upper lid's curve from the inner to the outer corner of an eye.
void addUpperLid(QPainterPath& path, QPointF inner, QPointF outer, double side, QPointF end) {
    path.cubicTo(inner + QPointF(side * kLidHandle, -kEyeOpening * kLidLift),
                 outer + QPointF(-side * kLidHandle, -kEyeOpening * kLidLift), end);
}

// The top edge of the open smile, which the upper teeth follow too.
void addSmileTop(QPainterPath& path, QPointF right) {
    path.cubicTo(QPointF(kCentreX - 9, kUpperLipRow), QPointF(kCentreX + 9, kUpperLipRow), right);
}

// Both eyes, brows and nostrils are drawn once per side; side is -1 for the
// picture's left and +1 for its right.
void drawEye(QPainter& painter, double side) {
    const QPointF centre(kCentreX + side * kEyeOffset, kEyeRow);
    const QPointF inner = centre + QPointF(-side * kEyeHalfWidth, 0.6);
    const QPointF outer = centre + QPointF(side * kEyeHalfWidth, -0.4);
    // A smiling eye: a full upper lid and a lower lid pushed up by the cheek.
    QPainterPath opening;
    opening.moveTo(inner);
    addUpperLid(opening, inner, outer, side, outer);
    opening.cubicTo(outer + QPointF(-side * kLidHandle, kEyeOpening * kLowerLid),
                    inner + QPointF(side * kLidHandle, kEyeOpening * kLowerLid), inner);

    painter.setPen(Qt::NoPen);
    painter.setBrush(kSclera);
    painter.drawPath(opening);

    painter.save();
    painter.setClipPath(opening);
    const QPointF irisCentre = centre + QPointF(0, -0.4);
    QRadialGradient iris(irisCentre, kIrisRadius);
    iris.setColorAt(0.0, kIris.lighter(115));
    iris.setColorAt(0.7, kIris);
    iris.setColorAt(1.0, kIrisRim);
    painter.setBrush(iris);
    painter.drawEllipse(irisCentre, kIrisRadius, kIrisRadius);
    painter.setBrush(kPupil);
    painter.drawEllipse(irisCentre, kPupilRadius, kPupilRadius);
    // The upper lid shades the top of the eyeball.
    QLinearGradient lidShade(centre + QPointF(0, -kEyeOpening), centre);
    lidShade.setColorAt(0, kLidShadow);
    lidShade.setColorAt(1, QColor(kLidShadow.red(), kLidShadow.green(), kLidShadow.blue(), 0));
    painter.setBrush(lidShade);
    painter.drawPath(opening);
    painter.restore();

    painter.setBrush(kCatchlight);
    painter.drawEllipse(irisCentre + QPointF(-1.3, -1.3), 0.9, 0.9);

    // Upper lid line with lashes, and a faint crease above it.
    QPainterPath lid;
    lid.moveTo(inner);
    addUpperLid(lid, inner, outer, side, outer + QPointF(side * 0.8, 0.3));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kLash, 1.8, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(lid);
    painter.setPen(QPen(kLidCrease, 1.0));
    painter.drawPath(lid.translated(0, -kLidCreaseRise));
    // Smile lines under the eye.
    QPainterPath under;
    under.moveTo(inner + QPointF(side * 1.5, 2.6));
    under.quadTo(centre + QPointF(0, kEyeOpening + 2.2), outer + QPointF(0, 1.6));
    painter.setPen(QPen(kSmileLine, 1.0));
    painter.drawPath(under);
}

void drawBrow(QPainter& painter, double side) {
    QPainterPath brow;
    brow.moveTo(kCentreX + side * 7, kBrowRow + 2.5);
    brow.cubicTo(kCentreX + side * 12, kBrowRow - 2.0, kCentreX + side * 22, kBrowRow - 3.2,
                 kCentreX + side * 28, kBrowRow + 1.0);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kBrow, 3.8, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(brow);
    painter.setPen(QPen(kBrow.darker(125), 1.4, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(brow.translated(0, -0.6));
}

void drawNostrils(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    for (const double side : {-1.0, 1.0}) {
        QRadialGradient nostril(QPointF(kCentreX + side * kNostrilOffset, kNostrilRow), 2.6);
        nostril.setColorAt(0, kNostril.darker(130));
        nostril.setColorAt(1, QColor(kNostril.red(), kNostril.green(), kNostril.blue(), 0));
        painter.setBrush(nostril);
        painter.drawEllipse(QPointF(kCentreX + side * kNostrilOffset, kNostrilRow), 2.8, 1.8);
    }
}

void drawMouth(QPainter& painter) {
    const QPointF left(kCentreX - kMouthCornerOffset, kMouthCornerRow);
    const QPointF right(kCentreX + kMouthCornerOffset, kMouthCornerRow);
    // The open smile: a gently curved top edge and a deep lower edge.
    QPainterPath opening;
    opening.moveTo(left);
    addSmileTop(opening, right);
    opening.cubicTo(QPointF(kCentreX + 11, kLowerLipRow + 1),
                    QPointF(kCentreX - 11, kLowerLipRow + 1), left);

    // Lips: a thin upper lip above the opening and a fuller lower lip.
    QPainterPath upperLip;
    upperLip.moveTo(left + QPointF(-0.5, 0));
    upperLip.cubicTo(QPointF(kCentreX - 9, kUpperLipRow - 3.6),
                     QPointF(kCentreX - 2, kUpperLipRow - 3.4),
                     QPointF(kCentreX, kUpperLipRow - 2.4));
    upperLip.cubicTo(QPointF(kCentreX + 2, kUpperLipRow - 3.4),
                     QPointF(kCentreX + 9, kUpperLipRow - 3.6), right + QPointF(0.5, 0));
    upperLip.cubicTo(QPointF(kCentreX + 9, kUpperLipRow), QPointF(kCentreX - 9, kUpperLipRow),
                     left);
    QPainterPath lowerLip;
    lowerLip.moveTo(left);
    lowerLip.cubicTo(QPointF(kCentreX - 11, kLowerLipRow + 1),
                     QPointF(kCentreX + 11, kLowerLipRow + 1), right);
    lowerLip.cubicTo(QPointF(kCentreX + 12, kLowerLipRow + 5.5),
                     QPointF(kCentreX - 12, kLowerLipRow + 5.5), left);

    painter.setPen(Qt::NoPen);
    QLinearGradient lowerShade(QPointF(0, kLowerLipRow), QPointF(0, kLowerLipRow + 5));
    lowerShade.setColorAt(0, kLip);
    lowerShade.setColorAt(0.5, kLip.lighter(108));
    lowerShade.setColorAt(1, kLipShadow);
    painter.setBrush(lowerShade);
    painter.drawPath(lowerLip);
    painter.setBrush(kLipShadow);
    painter.drawPath(upperLip);

    painter.setBrush(kMouthInside);
    painter.drawPath(opening);
    painter.save();
    painter.setClipPath(opening);
    // Upper teeth fill the top of the opening; their lower edge curves
    // with the smile.
    QPainterPath teeth;
    teeth.moveTo(left);
    addSmileTop(teeth, right);
    teeth.cubicTo(QPointF(kCentreX + 9, kUpperLipRow + 6), QPointF(kCentreX - 9, kUpperLipRow + 6),
                  left);
    QLinearGradient teethShade(QPointF(kCentreX - kMouthCornerOffset, 0),
                               QPointF(kCentreX + kMouthCornerOffset, 0));
    teethShade.setColorAt(0, kTeeth.darker(135));
    teethShade.setColorAt(0.3, kTeeth);
    teethShade.setColorAt(0.7, kTeeth.darker(104));
    teethShade.setColorAt(1, kTeeth.darker(145));
    painter.setBrush(teethShade);
    painter.drawPath(teeth);
    painter.setPen(QPen(kToothGap, 0.8));
    for (const double gap : {-9.0, -4.5, 0.0, 4.5, 9.0}) {
        painter.drawLine(QPointF(kCentreX + gap, kUpperLipRow - 2),
                         QPointF(kCentreX + gap, kUpperLipRow + 3));
    }
    painter.restore();

    // Smile creases from the nose wings past the mouth corners.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kCrease, 1.6, Qt::SolidLine, Qt::RoundCap));
    for (const double side : {-1.0, 1.0}) {
        QPainterPath crease;
        crease.moveTo(kCentreX + side * 10, 91);
        crease.cubicTo(kCentreX + side * 18, 95, kCentreX + side * 22, 99, kCentreX + side * 22,
                       106);
        painter.drawPath(crease);
    }
}

} // namespace

IndexedPicture drawRider() {
    QImage image = shadeRiderHead();
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // Features never reach the outline, but keep them off the
        // transparent surround all the same.
        painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        for (const double side : {-1.0, 1.0}) {
            drawBrow(painter, side);
            drawEye(painter, side);
        }
        drawNostrils(painter);
        drawMouth(painter);
    }
    return quantizeColours(image, kColourCount);
}

} // namespace quellmark::art
