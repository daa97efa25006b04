// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "bmp_writer.h"

#include "bitmap_info_header.h"
#include "byte_file.h"
#include "little_endian.h"

namespace quellmark::art {

namespace {

// Builds a whole BMP in memory and hands it to writeByteFile in one go. The sizes are worked out
// before the first byte is appended, because the header fields that state them come ahead of the
// pixels. The pixel loop must then append exactly rowBytes bytes for each row, or the stated sizes
// would be wrong.
constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kBitsPerPixel = 24;
constexpr std::uint32_t kBytesPerPixel = 3;
constexpr std::uint32_t kRowAlignment = 4;

} // namespace

void writeBmp(const QImage& image, const QString& path) {
    const auto width = static_cast<std::uint32_t>(image.width());
    const auto height = static_cast<std::uint32_t>(image.height());
    // Integer division rounds up to the next multiple of four: 91 pixels need 273 bytes and get
    // 276, while 300 pixels need 900 and stay at 900.
    const std::uint32_t rowBytes =
        (width * kBytesPerPixel + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
    const std::uint32_t pixelBytes = rowBytes * height;
    const std::uint32_t pixelOffset = kFileHeaderSize + kInfoHeaderSize;

    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixelOffset + pixelBytes);
    bytes.push_back('B');
    bytes.push_back('M');
    appendU32(bytes, pixelOffset + pixelBytes);
    appendU32(bytes, 0); // two reserved words
    appendU32(bytes, pixelOffset);

    appendInfoHeader(bytes, width, height, kBitsPerPixel, pixelBytes);

    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // BMP stores blue first; the pixel's alpha is dropped.
            bytes.push_back(static_cast<std::uint8_t>(qBlue(pixel)));
            bytes.push_back(static_cast<std::uint8_t>(qGreen(pixel)));
            bytes.push_back(static_cast<std::uint8_t>(qRed(pixel)));
        }
        for (std::uint32_t pad = width * kBytesPerPixel; pad < rowBytes; ++pad) {
            bytes.push_back(0);
        }
    }
    writeByteFile(bytes, path);
}

} // namespace quellmark::art
