// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "gif_writer.h"

#include "byte_file.h"

#include <gif_lib.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

namespace quellmark::art {

namespace {

// Encodes an indexed picture as an interlaced GIF through giflib. The colour table is built first,
// then giflib's calls run in the order the format stores its blocks, with the callback collecting
// the output in a vector. Only a stream that closed without error reaches the disk. Until then the
// map and the encoder handle belong to unique_ptrs, so a throw at any step frees them.
constexpr int kTableSize = 256;
constexpr int kColourResolutionBits = 8;
constexpr int kBackgroundIndex = 0;
constexpr int kControlExtensionSize = 4;
constexpr GifByteType kTransparentFlagOnly = 0x01; // no disposal, no user input
constexpr GifByteType kWhite = 255;

// The four passes of GIF interlacing: first row and step of each.
constexpr std::array<std::array<int, 2>, 4> kInterlacePasses{{{0, 8}, {4, 8}, {2, 4}, {1, 2}}};

// giflib hands the encoded bytes here; the file is written in one go at the
// end, like the other formats.
int appendToBuffer(GifFileType* gif, const GifByteType* data, int length) {
    // UserData is the vector address that writeGif passes to EGifOpen.
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    bytes->insert(bytes->end(), data, data + length);
    // giflib compares this count with what it asked to write; a smaller one would count as a write
    // error.
    return length;
}

// Closes the encoder when an exception leaves writeGif early. The result is dropped because that
// exception already reports the failure.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

struct MapFreer {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

void check(int result, const char* step) {
    if (result != GIF_OK) {
        throw std::runtime_error(std::string("GIF write failed at ") + step);
    }
}

} // namespace

void writeGif(const IndexedPicture& picture, const QString& path) {
    // At most 254 colours pass, so the copy loop below cannot reach entry 255, which is kept for
    // transparent pixels.
    if (picture.colours.size() >= static_cast<std::size_t>(kTransparentIndex)) {
        throw std::runtime_error("too many colours for a GIF with a transparent entry");
    }
    std::unique_ptr<ColorMapObject, MapFreer> map(GifMakeMapObject(kTableSize, nullptr));
    if (!map) {
        throw std::runtime_error("out of memory for the GIF colour table");
    }
    for (int i = 0; i < kTableSize; ++i) {
        map->Colors[i] = GifColorType{0, 0, 0};
    }
    for (std::size_t i = 0; i < picture.colours.size(); ++i) {
        const QRgb colour = picture.colours[i];
        map->Colors[i] = GifColorType{static_cast<GifByteType>(qRed(colour)),
                                      static_cast<GifByteType>(qGreen(colour)),
                                      static_cast<GifByteType>(qBlue(colour))};
    }
    map->Colors[kTransparentIndex] = GifColorType{kWhite, kWhite, kWhite};
    map->SortFlag = false;

    // Declared before the encoder handle so that it is destroyed after it: closing the encoder can
    // still append bytes here.
    std::vector<std::uint8_t> bytes;
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&bytes, appendToBuffer, &error));
    if (!gif) {
        throw std::runtime_error("cannot start a GIF");
    }
    // Must come before the screen descriptor, because that call writes the version stamp.
    EGifSetGifVersion(gif.get(), true);
    check(EGifPutScreenDesc(gif.get(), picture.width, picture.height, kColourResolutionBits,
                            kBackgroundIndex, map.get()),
          "screen descriptor");

    const std::array<GifByteType, kControlExtensionSize> control{kTransparentFlagOnly, 0, 0,
                                                                 kTransparentIndex};
    // A graphic control extension applies to the image that follows it, so it has to precede the
    // image descriptor.
    check(
        EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, kControlExtensionSize, control.data()),
        "graphic control extension");
    // The true argument only marks the image as interlaced; giflib expects the rows already in
    // pass order. The null map makes the image use the global table.
    check(EGifPutImageDesc(gif.get(), 0, 0, picture.width, picture.height, true, nullptr),
          "image descriptor");

    std::vector<GifPixelType> row(static_cast<std::size_t>(picture.width));
    // With a height of 10 the passes send rows 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9, so
    // each row goes out once.
    for (const auto& [first, step] : kInterlacePasses) {
        for (int y = first; y < picture.height; y += step) {
            for (int x = 0; x < picture.width; ++x) {
                row[static_cast<std::size_t>(x)] = picture.at(x, y);
            }
            check(EGifPutLine(gif.get(), row.data(), picture.width), "image data");
        }
    }
    // Released first so the deleter cannot close the handle a second time. This close writes the
    // trailer, so its result is checked.
    GifFileType* finished = gif.release();
    if (EGifCloseFile(finished, &error) != GIF_OK) {
        throw std::runtime_error("cannot finish " + path.toStdString());
    }
    writeByteFile(bytes, path);
}

} // namespace quellmark::art
