// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "indexed_picture.h"

namespace quellmark::art {

// The rider: a smiling head and face seen from the front, shaded like a
// photograph and cut out along its outline, reduced to 148 colours.
IndexedPicture drawRider();

} // namespace quellmark::art
