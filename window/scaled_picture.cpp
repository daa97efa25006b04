// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "scaled_picture.h"

namespace quellmark {

// The picture stays as given (the built-in pixels, not a copy) until it is
// first drawn; one that is never shown is never converted.
ScaledPicture::ScaledPicture(const QImage& picture) : picture_(picture) {}

const QPixmap& ScaledPicture::forDevice(QSize device) {
    for (const Scaled& scaled : scaled_) {
        if (scaled.device == device && !scaled.pixmap.isNull()) {
            return scaled.pixmap;
        }
    }
    Scaled& scaled = scaled_[next_];
    next_ = (next_ + 1) % kSizesKept;
    // Scaling premultiplied pixels keeps the colour of a transparent
    // pixel (white in a GIF) out of its neighbours: no white fringe.
    scaled.device = device;
    scaled.pixmap =
        QPixmap::fromImage(picture_.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                               .scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return scaled.pixmap;
}

} // namespace quellmark
