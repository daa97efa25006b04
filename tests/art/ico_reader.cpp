// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "ico_reader.h"

#include "art_files.h"

namespace {

constexpr int kHeaderSize = 6;
constexpr int kEntrySize = 16;
constexpr int kInfoHeaderSize = 40;

// Rows are padded to whole 32-bit units: 33 pixels of 1 bit take 8 bytes, 16 pixels of 4 bits also
// take 8.
int rowBytes(int width, int bits) {
    return (width * bits + 31) / 32 * 4;
}

// Reads the bit field of one pixel from a bottom-up bitmap.
int packedValue(const QByteArray& bytes, qsizetype start, int width, int height, int bits, int x,
                int y) {
    // The bottom row is stored first, so y = 0 is found in the last one.
    const qsizetype row = start + static_cast<qsizetype>(height - 1 - y) * rowBytes(width, bits);
    const int bit = x * bits;
    const int byte = static_cast<quint8>(bytes.at(row + bit / 8));
    // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0.
    // This needs a pixel to lie within one byte, which holds for the 1 and 4 bits that readIcon()
    // lets through.
    return (byte >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
}

} // namespace

// Stops at the first error; images parsed before it stay in the result, the failing one is not
// added.
IconContents readIcon(const QByteArray& bytes) {
    IconContents icon;
    if (bytes.size() < kHeaderSize) {
        icon.error = "too short";
        return icon;
    }
    icon.reserved = static_cast<int>(littleEndian(bytes, 0, 2));
    icon.type = static_cast<int>(littleEndian(bytes, 2, 2));
    const int count = static_cast<int>(littleEndian(bytes, 4, 2));
    // Checks the whole directory at once, so the loop can read any entry without asking again.
    if (bytes.size() < kHeaderSize + count * kEntrySize) {
        icon.error = "short directory";
        return icon;
    }
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = kHeaderSize + i * kEntrySize;
        IconImage image;
        image.entryWidth = static_cast<quint8>(bytes.at(entry));
        image.entryHeight = static_cast<quint8>(bytes.at(entry + 1));
        image.entryColours = static_cast<quint8>(bytes.at(entry + 2));
        image.entryPlanes = static_cast<int>(littleEndian(bytes, entry + 4, 2));
        image.entryBits = static_cast<int>(littleEndian(bytes, entry + 6, 2));
        image.entrySize = littleEndian(bytes, entry + 8, 4);
        image.entryOffset = littleEndian(bytes, entry + 12, 4);
        const qsizetype start = image.entryOffset;
        if (start + kInfoHeaderSize > bytes.size()) {
            icon.error = "image outside the file";
            return icon;
        }
        image.headerSize = static_cast<int>(littleEndian(bytes, start, 4));
        image.width = static_cast<int>(littleEndian(bytes, start + 4, 4));
        image.height = static_cast<int>(littleEndian(bytes, start + 8, 4));
        image.planes = static_cast<int>(littleEndian(bytes, start + 12, 2));
        image.bits = static_cast<int>(littleEndian(bytes, start + 14, 2));
        image.compression = static_cast<int>(littleEndian(bytes, start + 16, 4));
        // Must come before the palette size and the pixel reads, which are worked out from the bit
        // count.
        if (image.bits != 1 && image.bits != 4) {
            icon.error = "unexpected bits per pixel";
            return icon;
        }
        const int paletteSize = 1 << image.bits;
        const qsizetype paletteStart = start + image.headerSize;
        const qsizetype colourStart = paletteStart + paletteSize * 4;
        // The header's height counts colour rows and mask rows together: 64 means 32 of each, the
        // mask following the colours.
        const int height = image.height / 2;
        const qsizetype maskStart = colourStart + rowBytes(image.width, image.bits) * height;
        const qsizetype end = maskStart + rowBytes(image.width, 1) * height;
        // The parts must add up to the directory's size exactly. For 16 by 16 at 4 bits with a
        // 40-byte header: 40 + 64 palette + 128 colour + 64 mask = 296 bytes.
        if (end > bytes.size() || end - start != image.entrySize) {
            icon.error = "image size does not match its entry";
            return icon;
        }
        for (int c = 0; c < paletteSize; ++c) {
            const qsizetype at = paletteStart + c * 4;
            // Palette entries are stored blue, green, red and a fourth byte that is skipped.
            image.palette.push_back(qRgb(static_cast<quint8>(bytes.at(at + 2)),
                                         static_cast<quint8>(bytes.at(at + 1)),
                                         static_cast<quint8>(bytes.at(at))));
        }
        // Filled row by row from the top, the order in which IconImage::at() and transparent()
        // index.
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                image.indexes.push_back(
                    packedValue(bytes, colourStart, image.width, height, image.bits, x, y));
                image.masked.push_back(
                    packedValue(bytes, maskStart, image.width, height, 1, x, y) == 1);
            }
        }
        icon.images.push_back(image);
    }
    return icon;
}
