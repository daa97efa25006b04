// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "picture_list.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The game's pictures and icon images as pixels, decoded from art/ when the
// program is built, so that nothing is decoded, and no image reader loaded,
// when it starts. Plain data, no toolkit.

namespace quellmark::art {

// A picture control's picture or an icon image. Each has at most 256
// colours, so it is kept as the GIFs keep theirs: one byte a pixel, row by
// row from the top, indexing a palette of 0xAARRGGBB colours with alpha 0
// (transparent) or 255 (opaque), each colour as the file gives it. These
// are scaled once, from any format; a byte a pixel is a quarter of the
// memory the program touches for them.
struct Pixels {
    int width;
    int height;
    const std::uint8_t* indexes;
    const std::uint32_t* palette;
    std::size_t colours;
};

// The background picture, row by row from the top, each pixel 0xFFRRGGBB:
// the screen's own format, which the window paints from as it is, every
// pixel at the start and a few at every move. Kept with a palette, it would
// be converted at each start into a second, 32-bit copy.
struct ScreenPixels {
    int width;
    int height;
    const std::uint32_t* rgb;
};

extern const ScreenPixels kBackgroundPixels;
// The picture controls' pictures, by Art.
extern const std::array<Pixels, kArts.size()> kPicturePixels;
inline const Pixels& pixelsFor(Art art) {
    return kPicturePixels[static_cast<std::size_t>(art)];
}
// The program icon's images in the file's order.
inline constexpr std::size_t kIconImageCount = 3;
extern const std::array<Pixels, kIconImageCount> kIconPixels;

} // namespace quellmark::art
