// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cmath>

// The one place where twips and logical pixels meet: 15 twips to a pixel.

namespace quellmark {

inline constexpr int kTwipsPerPixel = 15;

// To the nearest pixel; a place exactly halfway between two pixels goes to
// the one farther from zero (7.5 twips to 1, -7.5 to -1), as lround does.
inline int toPixels(float twips) {
    return static_cast<int>(std::lround(twips / static_cast<float>(kTwipsPerPixel)));
}

inline float toTwips(int pixels) {
    return static_cast<float>(pixels * kTwipsPerPixel);
}

} // namespace quellmark
