// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "ico_writer.h"

#include "bitmap_info_header.h"
#include "byte_file.h"
#include "little_endian.h"

#include <stdexcept>

namespace quellmark::art {

namespace {

// Builds an icon file in memory: a header, one directory entry per image, then the images' data in
// the same order. The directory comes before the data it points to, so each image's size is
// calculated in advance, and that calculation must match byte for byte what is appended later.
// Both sides take bit depth and row padding from the same helpers. The file is written only after
// everything has been assembled.
constexpr std::uint32_t kIconType = 1;
constexpr std::uint32_t kHeaderSize = 6;
constexpr std::uint32_t kDirectoryEntrySize = 16;
constexpr std::uint32_t kPaletteEntrySize = 4;
constexpr std::uint32_t kRowAlignmentBits = 32;
constexpr std::uint32_t kMonochromeColours = 2;
constexpr std::uint32_t kMonochromeBits = 1;
constexpr std::uint32_t kSixteenColours = 16;
constexpr std::uint32_t kSixteenColourBits = 4;

// The depth follows from the length of the palette, not from how many of its colours the pixels
// use.
std::uint32_t bitsPerPixel(const IndexedPicture& image) {
    if (image.colours.size() == kMonochromeColours) {
        return kMonochromeBits;
    }
    if (image.colours.size() == kSixteenColours) {
        return kSixteenColourBits;
    }
    throw std::runtime_error("icon images need a palette of 2 or 16 colours");
}

// Rounds a row up to whole 32-bit units. 16 pixels at 1 bit give (16 + 31) / 32 = 1 unit, or 4
// bytes; 32 pixels at 4 bits give 4 units, or 16 bytes.
std::uint32_t rowBytes(int width, std::uint32_t bits) {
    const std::uint32_t rowBits = static_cast<std::uint32_t>(width) * bits;
    return (rowBits + kRowAlignmentBits - 1) / kRowAlignmentBits * (kRowAlignmentBits / 8);
}

// Must change together with appendImage, or the directory's sizes and offsets go wrong. A 32 x 32
// image with 16 colours takes 64 bytes of palette, 512 of colour bits and 128 of mask on top of
// the info header.
std::uint32_t imageDataSize(const IndexedPicture& image) {
    const auto height = static_cast<std::uint32_t>(image.height);
    return kInfoHeaderSize + static_cast<std::uint32_t>(image.colours.size()) * kPaletteEntrySize +
           rowBytes(image.width, bitsPerPixel(image)) * height + rowBytes(image.width, 1) * height;
}

// Packs one bottom-up bitmap of `bits` bits a pixel, most significant bits
// first within a byte, each row padded to four bytes.
template <typename PixelValue>
void appendPackedRows(std::vector<std::uint8_t>& bytes, const IndexedPicture& image,
                      std::uint32_t bits, PixelValue value) {
    const std::uint32_t padded = rowBytes(image.width, bits);
    for (int y = image.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(padded, 0);
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t bitOffset = static_cast<std::uint32_t>(x) * bits;
            // At 4 bits, pixel 0 is shifted by 4 and pixel 1 by 0, filling one byte from the top.
            // At 1 bit, pixel 10 lands in byte 1 with shift 5. The value is not masked, so it has
            // to fit in `bits` bits or it would spill into its neighbours.
            const std::uint32_t shift = 8 - bits - bitOffset % 8;
            row[bitOffset / 8] |= static_cast<std::uint8_t>(value(x, y) << shift);
        }
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
}

void appendImage(std::vector<std::uint8_t>& bytes, const IndexedPicture& image) {
    const std::uint32_t bits = bitsPerPixel(image);
    const auto height = static_cast<std::uint32_t>(image.height);
    // Counts the pixel rows of both bitmaps, without the header and palette.
    const std::uint32_t bitmapSize =
        (rowBytes(image.width, bits) + rowBytes(image.width, 1)) * height;
    // Colour bits and mask stacked: twice the image's height.
    appendInfoHeader(bytes, static_cast<std::uint32_t>(image.width), height * 2, bits, bitmapSize);
    // Palette entries are stored blue, green, red and a zero byte, the reverse of the GIF table's
    // order.
    for (const QRgb colour : image.colours) {
        bytes.push_back(static_cast<std::uint8_t>(qBlue(colour)));
        bytes.push_back(static_cast<std::uint8_t>(qGreen(colour)));
        bytes.push_back(static_cast<std::uint8_t>(qRed(colour)));
        bytes.push_back(0);
    }
    appendPackedRows(bytes, image, bits, [&image](int x, int y) -> std::uint32_t {
        const std::uint8_t index = image.at(x, y);
        // Index 255 does not fit in 1 or 4 bits, so it is replaced before packing.
        return index == kTransparentIndex ? 0u : index;
    });
    // A set mask bit keeps the background pixel, a clear one lets the icon's colour replace it.
    appendPackedRows(bytes, image, 1, [&image](int x, int y) -> std::uint32_t {
        return image.at(x, y) == kTransparentIndex ? 1u : 0u;
    });
}

} // namespace

void writeIco(const std::vector<IndexedPicture>& images, const QString& path) {
    std::vector<std::uint8_t> bytes;
    const auto count = static_cast<std::uint32_t>(images.size());
    appendU16(bytes, 0); // reserved
    appendU16(bytes, kIconType);
    appendU16(bytes, count);

    // The first image starts right after the directory: with three images that is 6 + 16 * 3 = 54.
    std::uint32_t offset = kHeaderSize + kDirectoryEntrySize * count;
    for (const IndexedPicture& image : images) {
        // An unsupported palette size throws here, before the file is touched.
        const std::uint32_t size = imageDataSize(image);
        // The format gives a side one byte, in which 0 stands for 256.
        bytes.push_back(static_cast<std::uint8_t>(image.width));
        bytes.push_back(static_cast<std::uint8_t>(image.height));
        bytes.push_back(static_cast<std::uint8_t>(image.colours.size()));
        bytes.push_back(0); // reserved
        appendU16(bytes, kPlanes);
        appendU16(bytes, bitsPerPixel(image));
        appendU32(bytes, size);
        appendU32(bytes, offset);
        offset += size;
    }
    for (const IndexedPicture& image : images) {
        appendImage(bytes, image);
    }
    writeByteFile(bytes, path);
}

} // namespace quellmark::art
