#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The game's pictures and icon images as pixels, decoded from art/ when the
// program is built, so that nothing is decoded, and no image reader loaded,
// when it starts. Plain data, no toolkit.

namespace quellmark::art {

// Each picture has at most 256 colours, so it is kept as the GIFs keep
// theirs: one byte a pixel, row by row from the top, indexing a palette of
// 0xAARRGGBB colours with alpha 0 (transparent) or 255 (opaque), each
// colour as the file gives it. A quarter of 32-bit pixels is a quarter of
// the memory the program touches for them.
struct Pixels {
    int width;
    int height;
    const std::uint8_t* indexes;
    const std::uint32_t* palette;
    std::size_t colours;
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
