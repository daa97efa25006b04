// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "indexed_picture.h"

#include <QImage>

#include <vector>

namespace quellmark::art {

// The program icon's three images in file order: 32 x 32 in black and
// white, then 32 x 32 and 16 x 16 in the standard 16-colour palette.
std::vector<IndexedPicture> drawIconImages();

// The pixel sizes the desktop's icon theme gets the icon in.
inline constexpr int kThemeIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The icon in colour at size x size pixels on a transparent ground, drawn at
// that size. Up to 32 pixels it is the icon file's flat drawing, with the
// file's 16 x 16 and 32 x 32 images pixel for pixel; larger ones are
// smoothed and draw the outline and the line one grid unit thick.
QImage drawThemeIcon(int size);

} // namespace quellmark::art
