// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "indexed_picture.h"

namespace quellmark::art {

// The hidden control's picture: a black dome with a grey bar leaning out of
// its upper right.
IndexedPicture drawQuib();

} // namespace quellmark::art
