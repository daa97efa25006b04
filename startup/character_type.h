// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

namespace quellmark {

// Makes the locale the environment asks for read text as UTF-8, keeping
// every other part of it; call it before the first Qt object is made. See
// character_type.cpp for why.
void chooseUtf8CharacterType();

} // namespace quellmark
