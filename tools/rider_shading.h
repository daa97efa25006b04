// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>

namespace quellmark::art {

// The rider's head without its features: hair, skin and ears, lit from the
// upper left like a studio photograph. Pixels outside the head's outline get
// alpha 0; no pixel inside is pure white.
QImage shadeRiderHead();

} // namespace quellmark::art
