// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QRgb>

#include <cstdint>
#include <vector>

namespace quellmark::art {

// The table entry every transparent pixel uses; the GIF writer puts white there.
inline constexpr std::uint8_t kTransparentIndex = 255;

// A picture as a GIF holds it: one colour-table index per pixel, row by row,
// top row first. The colours in use come first in the table, in this order.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<QRgb> colours;
    std::vector<std::uint8_t> indexes;

    std::uint8_t at(int x, int y) const {
        return indexes[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)];
    }
};

// Turns a flat drawing into table indexes: a pixel with alpha 0 becomes
// transparent, any other pixel must have exactly one of the given colours.
// A stray colour means the drawing went wrong, so it throws rather than guess.
IndexedPicture indexFlatDrawing(const QImage& drawing, const std::vector<QRgb>& colours);

} // namespace quellmark::art
