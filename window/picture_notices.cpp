// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "picture_notices.h"

#include "client_area.h"
#include "game_accessibility.h"

#include <QAccessible>

namespace quellmark {

namespace {

// The least time between two notices: about what a screen reader takes to
// say "left of the boat".
constexpr int kNoticeGapMs = 500;

} // namespace

PictureNotices::PictureNotices(ClientArea& clientArea) : clientArea_(clientArea) {
    gapEnd_.setSingleShot(true);
    // Never before the gap has passed, as a coarse timer might be.
    gapEnd_.setTimerType(Qt::PreciseTimer);
    connect(&gapEnd_, &QTimer::timeout, this, &PictureNotices::tell);
}

bool PictureNotices::listening() const {
    return listener_ || QAccessible::isActive();
}

// Calls that come while the gap timer runs are dropped without loss, because tell() reads the
// pictures' state at the time it runs, not at the time of the call.
void PictureNotices::picturesMoved() {
    if (!listening() || gapEnd_.isActive()) {
        return;
    }
    // Before the first notice the clock is invalid; counting that as a full gap lets the first
    // change be told at once.
    const qint64 since = sinceNotice_.isValid() ? sinceNotice_.elapsed() : kNoticeGapMs;
    if (since < kNoticeGapMs) {
        // A move 120 ms after a notice waits the remaining 380 ms.
        gapEnd_.start(static_cast<int>(kNoticeGapMs - since));
        return;
    }
    tell();
}

// Compares each shown picture with what was last told of it, so one that moved and came back
// within the gap raises no notice.
void PictureNotices::tell() {
    // New entries hold a null rectangle and an empty description, so a picture's real box counts
    // as a move when first seen.
    told_.resize(clientArea_.pictureCount());
    bool toldAny = false;
    for (ClientArea::PictureId id = 0; id < told_.size(); ++id) {
        if (!clientArea_.pictureShown(id)) {
            continue;
        }
        QAccessibleInterface* picture = pictureInterface(clientArea_, id);
        if (picture == nullptr) {
            continue;
        }
        Told& told = told_[id];
        const QRect box = clientArea_.pictureBox(id);
        if (box != told.box) {
            told.box = box;
            QAccessibleEvent moved(picture, QAccessible::LocationChanged);
            send(moved);
            toldAny = true;
        }
        const QString description = picture->text(QAccessible::Description);
        if (description != told.description) {
            told.description = description;
            QAccessibleEvent changed(picture, QAccessible::DescriptionChanged);
            send(changed);
            toldAny = true;
        }
    }
    // A pass that told nothing leaves the clock alone, so the next change need not wait.
    if (toldAny) {
        sinceNotice_.start();
    }
}

void PictureNotices::send(QAccessibleEvent& event) {
    if (listener_) {
        listener_(event);
    } else {
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace quellmark
