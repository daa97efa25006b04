// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QString>

namespace quellmark::art {

// Writes the image as a PNG with its alpha channel; throws if that fails.
void writePng(const QImage& image, const QString& path);

} // namespace quellmark::art
