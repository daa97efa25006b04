#include "scaled_picture.h"

namespace quellmark {

ScaledPicture::ScaledPicture(const QImage& picture, QSize box)
    // Scaling premultiplied pixels keeps the colour of a transparent pixel
    // (white in a GIF) out of its neighbours: no white fringe on the edges.
    : picture_(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)), box_(box) {}

const QPixmap& ScaledPicture::forRatio(qreal ratio) {
    if (scaled_.isNull() || scaled_.devicePixelRatio() != ratio) {
        const QSize device(qRound(box_.width() * ratio), qRound(box_.height() * ratio));
        scaled_ = QPixmap::fromImage(
            picture_.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        scaled_.setDevicePixelRatio(ratio);
    }
    return scaled_;
}

} // namespace quellmark
