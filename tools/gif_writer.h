// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "indexed_picture.h"

#include <QString>

namespace quellmark::art {

// Writes a still GIF89a: a 256-entry global table (unused entries black,
// entry 255 white), one graphic control extension that makes entry 255
// transparent, and one interlaced image covering the whole screen. Throws on
// any write failure.
void writeGif(const IndexedPicture& picture, const QString& path);

} // namespace quellmark::art
