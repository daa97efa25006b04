// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QRect>

#include <functional>

// Questions about the shape a set of pixels makes, asked through a
// predicate so they serve every picture format.
using PixelTest = std::function<bool(int x, int y)>;

// The smallest rectangle holding every pixel inside `area` that passes.
QRect boundingBox(const QRect& area, const PixelTest& test);

// How many pixels passing `test` cannot be reached from the picture's border
// by stepping up, down, left and right over such pixels: enclosed holes.
int enclosedPixels(int width, int height, const PixelTest& test);

// How many separate four-connected groups the passing pixels in `area` form.
int groupCount(const QRect& area, const PixelTest& test);
