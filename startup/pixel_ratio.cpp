// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "pixel_ratio.h"

namespace quellmark {

std::optional<QString> findUnplayableRatio(const QList<qreal>& ratios) {
    for (const qreal ratio : ratios) {
        // Written so that nan fails it too.
        if (!(ratio >= kLeastPixelRatio && ratio <= kGreatestPixelRatio)) {
            return QStringLiteral("cannot play at a device pixel ratio of %1 (QT_SCALE_FACTOR, "
                                  "QT_SCREEN_SCALE_FACTORS or QT_FONT_DPI): the game plays at "
                                  "%2 to %3")
                .arg(QString::number(ratio), QString::number(kLeastPixelRatio),
                     QString::number(kGreatestPixelRatio));
        }
    }
    return std::nullopt;
}

} // namespace quellmark
