// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "indexed_picture.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace quellmark::art {

// Maps each pixel of a drawing to its position in the given colour list, scanning rows from the
// top so that the indexes match the layout IndexedPicture::at reads. Transparency is tested before
// the colour, so whatever colour a fully transparent pixel holds is ignored. The first colour that
// matches no entry ends the conversion with its coordinates in the exception.
IndexedPicture indexFlatDrawing(const QImage& drawing, const std::vector<QRgb>& colours) {
    const QImage argb = drawing.convertToFormat(QImage::Format_ARGB32);
    IndexedPicture picture;
    picture.width = argb.width();
    picture.height = argb.height();
    picture.colours = colours;
    picture.indexes.reserve(static_cast<std::size_t>(picture.width * picture.height));
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb pixel = argb.pixel(x, y);
            if (qAlpha(pixel) == 0) {
                picture.indexes.push_back(kTransparentIndex);
                continue;
            }
            // Alpha is forced to opaque to match entries made with qRgb, so a partly transparent
            // pixel is judged by its colour alone.
            const auto found = std::find(colours.begin(), colours.end(), pixel | 0xff000000u);
            if (found == colours.end()) {
                throw std::runtime_error("stray colour at " + std::to_string(x) + "," +
                                         std::to_string(y));
            }
            picture.indexes.push_back(static_cast<std::uint8_t>(found - colours.begin()));
        }
    }
    return picture;
}

} // namespace quellmark::art
