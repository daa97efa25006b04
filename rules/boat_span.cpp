// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "boat_span.h"

#include "conversions.h"

namespace quellmark {

// Both edges are excluded: with left 100 and width 50, 120 is inside, but 100 and 150 are not.
bool insideBoatSpan(const GameWindow& window, float x) {
    const bool rightOfLeftEdge = x > window.left(Picture::ImgBoat);
    // The sum is formed in double and rounded once.
    const bool leftOfRightEdge =
        roundToSingle(double{window.width(Picture::ImgBoat)} + window.left(Picture::ImgBoat)) > x;
    return rightOfLeftEdge && leftOfRightEdge;
}

} // namespace quellmark
