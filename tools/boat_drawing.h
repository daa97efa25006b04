// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "indexed_picture.h"

namespace quellmark::art {

// The grey boat seen from the side, with the small figure the rider's face
// stands on at the left end of its deck. Its waterline crests and solid
// underwater part sit on the rows that meet the background's sea.
IndexedPicture drawBoat();

} // namespace quellmark::art
