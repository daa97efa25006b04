// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <algorithm>

// The shape of the rider's head, in picture pixels with fractional
// positions: where the hair, the face and the ears lie. Both the outline of
// the cut-out and the shading are built on it.

namespace quellmark::art::rider {

inline constexpr int kWidth = 106;
inline constexpr int kHeight = 132;
inline constexpr double kCentreX = kWidth / 2.0;

// The top of the head: a rounded dome that ends at its widest row.
inline constexpr double kCraniumBottom = 61;
inline constexpr double kCraniumHalfWidth = 51;
// The cheeks, below the temples.
inline constexpr double kFaceHalfWidth = 43;
// The hair is parted above this column.
inline constexpr double kPartingX = 36;

inline double smoothstep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Half the face's width on a row: as wide as the cranium where the two
// meet, drawing in over the temples to the cheeks, then rounding off to the
// chin on the bottom row.
double faceHalfWidth(double y);

bool insideCranium(double x, double y);
bool insideFace(double x, double y);

// Distance from the nearer ear's centre, in units of the ear's half sizes:
// 1 on its rim.
double earDistance(double x, double y);
bool insideEar(double x, double y);

// The row where the hair ends above a column: arched over the forehead,
// swept lower to one side by the fringe, and down over the temples and the
// tops of the ears.
double hairlineRow(double x);

// Whether a pixel's centre lies inside the head's outline.
bool insideOutline(int x, int y);

} // namespace quellmark::art::rider
