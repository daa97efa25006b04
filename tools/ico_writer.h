// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "indexed_picture.h"

#include <QString>

#include <vector>

namespace quellmark::art {

// Writes an icon file holding the images in order. Each image's colours are
// its whole palette, 2 or 16 entries (1 or 4 bits a pixel); its transparent
// pixels go into the AND mask and carry palette entry 0 in the colour bits.
// Throws on any write failure or on an unsupported palette size.
void writeIco(const std::vector<IndexedPicture>& images, const QString& path);

} // namespace quellmark::art
