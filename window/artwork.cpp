/*
 * Wraps the program's constant pixel arrays in Qt images on request: one opaque background, one
 * picture per layout::Art value, and an icon gathered from several images.
 */
#include "artwork.h"

#include "art_pixels.h"

#include <QPixmap>

namespace quellmark {

namespace {
// The pixels stay where the program holds them; the image only points at them.
QImage imageOf(const art::Pixels& pixels, QImage::Format format) {
    // Taking the pixels as const makes Qt copy them before any write through the image, so the
    // shared array stays unchanged.
    return QImage(reinterpret_cast<const uchar*>(pixels.argb), pixels.width, pixels.height,
                  static_cast<qsizetype>(pixels.width) *
                      static_cast<qsizetype>(sizeof(*pixels.argb)),
                  format);
}
} // namespace

QImage backgroundPicture() {
    // RGB32 ignores the alpha byte, so the background draws opaque; the other pictures use ARGB32
    // to keep their transparency.
    return imageOf(art::kBackgroundPixels, QImage::Format_RGB32);
}

QImage pictureFor(layout::Art which) {
    switch (which) {
    case layout::Art::Rider:
        return imageOf(art::kRiderPixels, QImage::Format_ARGB32);
    case layout::Art::Boat:
        return imageOf(art::kBoatPixels, QImage::Format_ARGB32);
    case layout::Art::Bomb:
        return imageOf(art::kBombPixels, QImage::Format_ARGB32);
    case layout::Art::Quib:
        return imageOf(art::kQuibPixels, QImage::Format_ARGB32);
    case layout::Art::None:
        break;
    }
    // None ends here with a null image.
    return {};
}

QIcon programIcon() {
    QIcon icon;
    for (const art::Pixels& image : art::kIconPixels) {
        icon.addPixmap(QPixmap::fromImage(imageOf(image, QImage::Format_ARGB32)));
    }
    return icon;
}

} // namespace quellmark
