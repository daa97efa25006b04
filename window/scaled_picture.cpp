// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "scaled_picture.h"

namespace quellmark {

// The picture stays as given (the built-in pixels, not a copy) until it is
// first drawn; one that is never shown is never converted.
ScaledPicture::ScaledPicture(const QImage& picture, QSize box) : picture_(picture), box_(box) {}

const QPixmap& ScaledPicture::forRatio(qreal ratio) {
    if (scaled_.isNull() || scaled_.devicePixelRatio() != ratio) {
        const QSize device(qRound(box_.width() * ratio), qRound(box_.height() * ratio));
        // Scaling premultiplied pixels keeps the colour of a transparent
        // pixel (white in a GIF) out of its neighbours: no white fringe.
        scaled_ = QPixmap::fromImage(
            picture_.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                .scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        scaled_.setDevicePixelRatio(ratio);
    }
    return scaled_;
}

} // namespace quellmark
