#pragma once

#include <cmath>

// The one place where twips and logical pixels meet: 15 twips to a pixel.

namespace quellmark {

inline constexpr int kTwipsPerPixel = 15;

// To the nearest pixel; a place between two pixels goes to the even one only
// by chance of rounding, which nobody can see.
inline int toPixels(float twips) {
    return static_cast<int>(std::lround(twips / static_cast<float>(kTwipsPerPixel)));
}

inline float toTwips(int pixels) {
    return static_cast<float>(pixels * kTwipsPerPixel);
}

} // namespace quellmark
