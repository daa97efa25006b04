// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "indexed_picture.h"

namespace quellmark::art {

// The bomb seen from the side, nose down: nub, tail fins, collar, oval body
// and nose cone, in seven dark colours.
IndexedPicture drawBomb();

} // namespace quellmark::art
