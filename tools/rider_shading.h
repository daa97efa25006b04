#pragma once

#include <QImage>

namespace quellmark::art {

inline constexpr int kRiderWidth = 106;
inline constexpr int kRiderHeight = 132;

// Whether a pixel of the rider picture lies inside the head's outline: the
// hair on top, the face down to the chin on the bottom row, and the ears
// that touch the left and right edges.
bool insideRiderOutline(int x, int y);

// The head without its features: hair, skin and ears, lit from the upper
// left like a studio photograph. Pixels outside the outline get alpha 0.
QImage shadeRiderHead();

} // namespace quellmark::art
