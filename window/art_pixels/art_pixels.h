#pragma once

#include <array>
#include <cstdint>

// The game's pictures and icon images as pixels, decoded from art/ when the
// program is built, so that nothing is decoded, and no image reader loaded,
// when it starts. Plain data, no toolkit.

namespace quellmark::art {

// Row by row from the top, each pixel 0xAARRGGBB with alpha 0 (transparent)
// or 255 (opaque), and the colour kept as the file gives it.
struct Pixels {
    int width;
    int height;
    const std::uint32_t* argb;
};

extern const Pixels kBackgroundPixels;
extern const Pixels kRiderPixels;
extern const Pixels kBoatPixels;
extern const Pixels kBombPixels;
extern const Pixels kQuibPixels;
// The program icon's images in the file's order.
inline constexpr std::size_t kIconImageCount = 3;
extern const std::array<Pixels, kIconImageCount> kIconPixels;

} // namespace quellmark::art
