// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "bitmap_info_header.h"

#include "little_endian.h"

namespace quellmark::art {

namespace {
constexpr std::uint32_t kNoCompression = 0;
}

void appendInfoHeader(std::vector<std::uint8_t>& bytes, std::uint32_t width, std::uint32_t height,
                      std::uint32_t bitsPerPixel, std::uint32_t pixelBytes) {
    appendU32(bytes, kInfoHeaderSize);
    appendU32(bytes, width);
    appendU32(bytes, height);
    appendU16(bytes, kPlanes);
    appendU16(bytes, bitsPerPixel);
    appendU32(bytes, kNoCompression);
    appendU32(bytes, pixelBytes);
    appendU32(bytes, 0); // horizontal resolution
    appendU32(bytes, 0); // vertical resolution
    appendU32(bytes, 0); // colours used: 0 is all the palette holds, or none
    appendU32(bytes, 0); // important colours
}

} // namespace quellmark::art
