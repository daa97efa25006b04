// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "indexed_picture.h"

#include <QImage>

namespace quellmark::art {

// Reduces a shaded drawing to exactly `count` colours by median cut: the
// opaque pixels are split again and again at the median of the widest colour
// channel until there are `count` groups, and each group takes its mean
// colour. Every group keeps at least one pixel, so every colour is in use.
// Pixels with alpha 0 become transparent. The table is ordered from dark to
// light. Throws if the drawing has too few distinct colours or if two groups
// end up with the same mean.
IndexedPicture quantizeColours(const QImage& drawing, int count);

} // namespace quellmark::art
