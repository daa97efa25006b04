// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "rider_outline.h"

#include <cmath>

namespace quellmark::art::rider {

namespace {

constexpr double kCraniumExponent = 2.4; // above 2: fuller than an ellipse
constexpr double kFaceOverlap = 4;       // rows the face reaches up into the cranium
constexpr double kChinDepth = kHeight - kCraniumBottom + 0.2;
constexpr double kJawExponent = 2.7;
constexpr double kTempleDepth = 14; // rows over which the temples draw in
constexpr double kEarCentreY = 70;  // about halfway down
constexpr double kEarCentreX = 8.6; // from the picture's side edge
constexpr double kEarHalfWidth = 9;
constexpr double kEarHalfHeight = 15;

constexpr double kHairlineTop = 27;
constexpr double kHairlineArch = 4; // how much lower the hairline lies at the forehead's sides
constexpr double kHairlineSide = 57;
constexpr double kHairOverEars = 7; // how far the hair falls over the ears' tops
constexpr double kForeheadHalfWidth = 27;
constexpr double kTempleHalfWidth = 40;
constexpr double kFringeDrop = 7;
constexpr double kFringeWave = 1.2;
constexpr double kFringeWaveLength = 3.2;

} // namespace

double faceHalfWidth(double y) {
    if (y <= kCraniumBottom) {
        return kCraniumHalfWidth;
    }
    const double temples = (kCraniumHalfWidth - kFaceHalfWidth) *
                           smoothstep(kCraniumBottom + kTempleDepth, kCraniumBottom, y);
    const double t = std::min(1.0, (y - kCraniumBottom) / kChinDepth);
    return temples + kFaceHalfWidth * std::pow(1 - std::pow(t, kJawExponent), 1 / kJawExponent);
}

bool insideCranium(double x, double y) {
    if (y > kCraniumBottom) {
        return false;
    }
    const double dx = std::abs(x - kCentreX) / kCraniumHalfWidth;
    const double dy = std::abs(y - kCraniumBottom) / kCraniumBottom;
    return std::pow(dx, kCraniumExponent) + std::pow(dy, kCraniumExponent) <= 1;
}

bool insideFace(double x, double y) {
    return y >= kCraniumBottom - kFaceOverlap && std::abs(x - kCentreX) <= faceHalfWidth(y);
}

double earDistance(double x, double y) {
    const double dx = (std::abs(x - kCentreX) - (kCentreX - kEarCentreX)) / kEarHalfWidth;
    const double dy = (y - kEarCentreY) / kEarHalfHeight;
    return std::sqrt(dx * dx + dy * dy);
}

bool insideEar(double x, double y) {
    return earDistance(x, y) <= 1;
}

double hairlineRow(double x) {
    const double fromCentre = std::abs(x - kCentreX);
    const double side = smoothstep(kForeheadHalfWidth, kTempleHalfWidth, fromCentre);
    const double overEars = smoothstep(kTempleHalfWidth, kCraniumHalfWidth, fromCentre);
    const double arch = kHairlineArch * std::pow(fromCentre / kForeheadHalfWidth, 2);
    // The fringe is swept from a parting on the picture's left, so it falls
    // lower on the right, with a soft wave along its edge.
    const double sweep =
        kFringeDrop * smoothstep(kPartingX, kCentreX + kForeheadHalfWidth, x) * (1 - side);
    const double wave = kFringeWave * std::sin((x - kPartingX) / kFringeWaveLength);
    return kHairlineTop + arch + (kHairlineSide - kHairlineTop) * side + kHairOverEars * overEars +
           sweep + wave * (1 - side);
}

bool insideOutline(int x, int y) {
    const double px = x + 0.5;
    const double py = y + 0.5;
    return insideCranium(px, py) || insideFace(px, py) || insideEar(px, py);
}

} // namespace quellmark::art::rider
