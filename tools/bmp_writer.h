// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QString>

namespace quellmark::art {

// Writes an uncompressed 24-bit BMP: 14-byte file header, 40-byte info
// header, no palette, rows bottom-up, each padded to a multiple of four
// bytes, resolution fields zero. Throws on any write failure.
void writeBmp(const QImage& image, const QString& path);

} // namespace quellmark::art
