// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

namespace quellmark::art {

// The program icon in colour as a scalable picture: SVG text drawing the
// same parts from the same grid as the raster images, written by hand so
// the drawing program needs no SVG library.
QByteArray drawScalableIcon();

} // namespace quellmark::art
