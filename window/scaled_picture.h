// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>

namespace quellmark {

// A picture for a box of fixed size: scaled to fill the box exactly, each
// axis by its own factor, once for each device pixel ratio it is drawn at,
// so that at a high ratio it is drawn from its own pixels rather than
// blown up.
class ScaledPicture {
public:
    ScaledPicture(const QImage& picture, QSize box);

    // The pixmap for this ratio, scaled now if the ratio is new.
    const QPixmap& forRatio(qreal ratio);

private:
    QImage picture_;
    QSize box_;
    QPixmap scaled_;
};

} // namespace quellmark
