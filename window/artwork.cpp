#include "artwork.h"

#include "picture_paths.h"

namespace quellmark {

namespace {
QImage decoded(const char* resource) {
    return QImage(QString::fromUtf8(resource));
}
} // namespace

QImage backgroundPicture() {
    return decoded(art::kBackgroundPicture);
}

QImage pictureFor(layout::Art which) {
    switch (which) {
    case layout::Art::Rider:
        return decoded(art::kRiderPicture);
    case layout::Art::Boat:
        return decoded(art::kBoatPicture);
    case layout::Art::Bomb:
        return decoded(art::kBombPicture);
    case layout::Art::Quib:
        return decoded(art::kQuibPicture);
    case layout::Art::None:
        break;
    }
    return {};
}

QIcon programIcon() {
    return QIcon(QString::fromUtf8(art::kProgramIcon));
}

} // namespace quellmark
