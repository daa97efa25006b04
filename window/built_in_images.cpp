// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "built_in_images.h"

#include "built_in_art.h"

#include <QPixmap>

namespace quellmark {

namespace {
// The pixels stay where the program holds them; the image only points at
// them, one byte a pixel, and carries the palette.
QImage imageOf(const art::Pixels& pixels) {
    QImage image(pixels.indexes, pixels.width, pixels.height, pixels.width,
                 QImage::Format_Indexed8);
    image.setColorTable(QList<QRgb>(pixels.palette, pixels.palette + pixels.colours));
    return image;
}
} // namespace

QImage backgroundPicture() {
    const art::ScreenPixels& pixels = art::kBackgroundPixels;
    return QImage(reinterpret_cast<const uchar*>(pixels.rgb), pixels.width, pixels.height,
                  static_cast<qsizetype>(pixels.width) *
                      static_cast<qsizetype>(sizeof(*pixels.rgb)),
                  QImage::Format_RGB32);
}

QImage pictureFor(layout::Art which) {
    return imageOf(art::pixelsFor(which));
}

QIcon programIcon() {
    QIcon icon;
    for (const art::Pixels& image : art::kIconPixels) {
        icon.addPixmap(QPixmap::fromImage(imageOf(image)));
    }
    return icon;
}

} // namespace quellmark
