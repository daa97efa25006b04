// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "gif_reader.h"

#include <array>

namespace {

constexpr quint8 kExtensionIntroducer = 0x21;
constexpr quint8 kImageSeparator = 0x2c;
constexpr quint8 kTrailer = 0x3b;
constexpr quint8 kGraphicControlLabel = 0xf9;
constexpr int kGlobalTableFlag = 0x80;
constexpr int kLocalTableFlag = 0x80;
constexpr int kInterlaceFlag = 0x40;
constexpr int kMaxCodeBits = 12;

// Reads forward through bytes it only refers to, so they must outlive it. byte() and word() do not
// check for the end themselves: callers ask has() first.
class ByteCursor {
public:
    explicit ByteCursor(const QByteArray& bytes) : bytes_(bytes) {}
    bool has(qsizetype count) const { return position_ + count <= bytes_.size(); }
    int byte() { return static_cast<quint8>(bytes_.at(position_++)); }
    int word() {
        // The low byte is read in its own statement because C++ does not fix the order in which
        // the operands of | are evaluated. The bytes 0x2c 0x01 give 300.
        const int low = byte();
        return low | (byte() << 8);
    }
    bool atEnd() const { return position_ >= bytes_.size(); }

    // Reads a run of data sub-blocks up to the empty block that ends it.
    bool subBlocks(QByteArray& data) {
        while (has(1)) {
            const int size = byte();
            if (size == 0) {
                return true;
            }
            if (!has(size)) {
                return false;
            }
            data.append(bytes_.mid(position_, size));
            position_ += size;
        }
        // The bytes ran out before the empty block, which counts as broken just like a block cut
        // short.
        return false;
    }

private:
    const QByteArray& bytes_;
    qsizetype position_ = 0;
};

// Plain GIF LZW: variable-width codes, least significant bit first, with a
// clear code and an end code after the literal codes.
bool decodeLzw(const QByteArray& data, int minimumCodeSize, std::size_t pixelCount,
               std::vector<std::uint8_t>& out) {
    // With a minimum code size of 2, codes 0 to 3 are literals, 4 clears, 5 ends, 6 is the first
    // free entry, and codes start 3 bits wide.
    const int clearCode = 1 << minimumCodeSize;
    const int endCode = clearCode + 1;
    // Each entry's string is stored as a chain: its last pixel in suffix, the code of the rest in
    // prefix, with -1 ending the chain at a literal. first holds the string's first pixel, so the
    // chain need not be walked to find it.
    std::vector<int> prefix(1 << kMaxCodeBits);
    std::vector<std::uint8_t> suffix(1 << kMaxCodeBits);
    std::vector<std::uint8_t> first(1 << kMaxCodeBits);
    for (int code = 0; code < clearCode; ++code) {
        prefix[static_cast<std::size_t>(code)] = -1;
        suffix[static_cast<std::size_t>(code)] = static_cast<std::uint8_t>(code);
        first[static_cast<std::size_t>(code)] = static_cast<std::uint8_t>(code);
    }
    int codeBits = minimumCodeSize + 1;
    int nextCode = endCode + 1;
    int previous = -1;
    long bitPosition = 0;
    const long totalBits = static_cast<long>(data.size()) * 8;
    std::vector<std::uint8_t> string;

    while (bitPosition + codeBits <= totalBits) {
        int code = 0;
        for (int bit = 0; bit < codeBits; ++bit, ++bitPosition) {
            const int byteValue = static_cast<quint8>(data.at(bitPosition / 8));
            // The first bit read becomes the code's lowest. With 3-bit codes the byte 0x8c yields
            // 4, then 1, and its top two bits become the low bits of the next code.
            code |= ((byteValue >> (bitPosition % 8)) & 1) << bit;
        }
        // Old entries stay in the tables, but with nextCode set back they count as undefined until
        // they are written again.
        if (code == clearCode) {
            codeBits = minimumCodeSize + 1;
            nextCode = endCode + 1;
            previous = -1;
            continue;
        }
        if (code == endCode) {
            // Only an end code that comes after exactly the expected number of pixels is a
            // success; data that stops without one fails below.
            return out.size() == pixelCount;
        }
        // A code may be at most one ahead of the table, and the first one after a clear must be a
        // literal, as there is no previous string to build on.
        if (code > nextCode || (previous < 0 && code >= clearCode)) {
            return false;
        }
        // A code equal to nextCode names the entry this very step will define: the previous string
        // plus its own first pixel. After a clear with minimum size 2, the codes 1, 6 give the
        // pixel 1 and then 1 1.
        const bool known = code < nextCode;
        const int expand = known ? code : previous;
        string.clear();
        // The chain runs from the last pixel to the first, so the string is appended in reverse.
        for (int c = expand; c >= 0; c = prefix[static_cast<std::size_t>(c)]) {
            string.push_back(suffix[static_cast<std::size_t>(c)]);
        }
        out.insert(out.end(), string.rbegin(), string.rend());
        if (!known) {
            out.push_back(first[static_cast<std::size_t>(previous)]);
        }
        // The first code after a clear adds no entry. Once all 4096 are in use the table stays as
        // it is, and codes stay 12 bits wide, until the next clear.
        if (previous >= 0 && nextCode < (1 << kMaxCodeBits)) {
            const auto entry = static_cast<std::size_t>(nextCode);
            prefix[entry] = previous;
            first[entry] = first[static_cast<std::size_t>(previous)];
            suffix[entry] = first[static_cast<std::size_t>(code == nextCode ? previous : code)];
            ++nextCode;
            // The width grows as soon as the next free code no longer fits: when nextCode reaches
            // 8, codes go from 3 to 4 bits.
            if (nextCode == (1 << codeBits) && codeBits < kMaxCodeBits) {
                ++codeBits;
            }
        }
        previous = code;
    }
    return false;
}

std::vector<std::uint8_t> deinterlace(const std::vector<std::uint8_t>& stored, int width,
                                      int height) {
    // First row and step of each pass. Ten rows are stored in the order 0, 8, 4, 2, 6, 1, 3, 5, 7,
    // 9; source runs straight through them while y gives each one's place on screen.
    constexpr std::array<std::array<int, 2>, 4> passes{{{0, 8}, {4, 8}, {2, 4}, {1, 2}}};
    std::vector<std::uint8_t> rows(stored.size());
    std::size_t source = 0;
    const auto rowLength = static_cast<std::size_t>(width);
    for (const auto& [start, step] : passes) {
        for (int y = start; y < height; y += step) {
            std::copy_n(stored.begin() + static_cast<std::ptrdiff_t>(source), rowLength,
                        rows.begin() +
                            static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * rowLength));
            source += rowLength;
        }
    }
    return rows;
}

} // namespace

GifContents readGif(const QByteArray& bytes) {
    GifContents gif;
    ByteCursor in(bytes);
    // Six bytes of signature and seven of screen descriptor; this one check covers the reads down
    // to aspectRatio.
    if (!in.has(13)) {
        gif.error = "too short";
        return gif;
    }
    gif.signature = bytes.left(6);
    for (int i = 0; i < 6; ++i) {
        in.byte();
    }
    gif.screenWidth = in.word();
    gif.screenHeight = in.word();
    gif.screenFlags = in.byte();
    gif.backgroundIndex = in.byte();
    gif.aspectRatio = in.byte();
    if (gif.screenFlags & kGlobalTableFlag) {
        // The low three bits hold the exponent less one: a value of 1 means 4 entries, or 12
        // bytes.
        const int entries = 1 << ((gif.screenFlags & 7) + 1);
        if (!in.has(entries * 3)) {
            gif.error = "short colour table";
            return gif;
        }
        for (int i = 0; i < entries; ++i) {
            // Red and green are read first because the order in which function arguments are
            // evaluated is not fixed.
            const int red = in.byte();
            const int green = in.byte();
            gif.globalTable.push_back(qRgb(red, green, in.byte()));
        }
    }
    while (in.has(1)) {
        const int block = in.byte();
        if (block == kTrailer) {
            gif.bytesAfterTrailer = !in.atEnd();
            return gif;
        }
        // If the file ends right after the introducer, control falls through to the unknown block
        // error.
        if (block == kExtensionIntroducer && in.has(1)) {
            const int label = in.byte();
            QByteArray data;
            if (!in.subBlocks(data)) {
                gif.error = "broken extension";
                return gif;
            }
            if (label == kGraphicControlLabel && data.size() == 4) {
                ++gif.controlExtensions;
                // Set afresh by each control extension, so it tells whether the latest one
                // preceded all images.
                gif.controlBeforeImage = gif.images == 0;
                gif.controlFlags = static_cast<quint8>(data.at(0));
                gif.delay =
                    static_cast<quint8>(data.at(1)) | (static_cast<quint8>(data.at(2)) << 8);
                gif.transparentIndex = static_cast<quint8>(data.at(3));
            } else {
                ++gif.otherExtensions;
            }
            continue;
        }
        // Nine bytes of image descriptor and the minimum code size after them.
        if (block == kImageSeparator && in.has(10)) {
            ++gif.images;
            gif.imageLeft = in.word();
            gif.imageTop = in.word();
            gif.imageWidth = in.word();
            gif.imageHeight = in.word();
            gif.imageFlags = in.byte();
            // Refused because GifContents::colour() looks pixels up in the global table alone.
            if (gif.imageFlags & kLocalTableFlag) {
                gif.error = "local colour table";
                return gif;
            }
            gif.minimumCodeSize = in.byte();
            QByteArray data;
            if (!in.subBlocks(data)) {
                gif.error = "broken image data";
                return gif;
            }
            const auto pixels = static_cast<std::size_t>(gif.imageWidth) *
                                static_cast<std::size_t>(gif.imageHeight);
            std::vector<std::uint8_t> stored;
            if (!decodeLzw(data, gif.minimumCodeSize, pixels, stored)) {
                gif.error = "LZW data does not decode to the image size";
                return gif;
            }
            gif.indexes = (gif.imageFlags & kInterlaceFlag)
                              ? deinterlace(stored, gif.imageWidth, gif.imageHeight)
                              : stored;
            continue;
        }
        gif.error = QStringLiteral("unknown block %1").arg(block);
        return gif;
    }
    gif.error = "no trailer";
    return gif;
}
