// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>

#include <array>
#include <cstddef>

namespace quellmark {

// A picture for a box of fixed size: scaled to fill the device pixels of the
// box exactly, each axis by its own factor, so that at a high ratio it is
// drawn from its own pixels rather than blown up. At a fractional ratio a
// box is one device pixel wider or taller in some places than in others;
// the few sizes it takes are kept, each scaled once.
class ScaledPicture {
public:
    explicit ScaledPicture(const QImage& picture);

    // The pixmap, one pixel a device pixel, that fills this many device
    // pixels; scaled now if the size is new.
    const QPixmap& forDevice(QSize device);

private:
    struct Scaled {
        QSize device;
        QPixmap pixmap;
    };
    // A box's width and its height each take at most two sizes at one
    // ratio; a new ratio's sizes push out the oldest.
    static constexpr std::size_t kSizesKept = 4;

    QImage picture_;
    std::array<Scaled, kSizesKept> scaled_{};
    std::size_t next_ = 0; // the entry a new size takes
};

} // namespace quellmark
