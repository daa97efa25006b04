// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "game_window.h"

namespace quellmark {

// Whether x lies strictly between the boat's Left and its right edge (its
// Left plus its Width, rounded to single), both read from the window now.
bool insideBoatSpan(const GameWindow& window, float x);

} // namespace quellmark
