// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QList>
#include <QRect>

namespace quellmark::testing {

// How many pixels differ between two screenshots; every pixel of the larger
// one when their sizes differ.
qsizetype differingPixels(const QImage& a, const QImage& b);

// The columns, left to right, in which two screenshots differ somewhere inside `area`.
QList<int> differingColumns(const QImage& a, const QImage& b, const QRect& area);

} // namespace quellmark::testing
