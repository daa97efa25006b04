// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <vector>

namespace quellmark::art {

// The 40-byte header that both a BMP file and each image of an icon start
// their pixels with: uncompressed, no resolution, the whole palette in use.
inline constexpr std::uint32_t kInfoHeaderSize = 40;
inline constexpr std::uint32_t kPlanes = 1;

// A positive height stores the rows bottom-up.
void appendInfoHeader(std::vector<std::uint8_t>& bytes, std::uint32_t width, std::uint32_t height,
                      std::uint32_t bitsPerPixel, std::uint32_t pixelBytes);

} // namespace quellmark::art
