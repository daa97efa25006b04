// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "picture_list.h"

#include <QString>

// Where the game's pictures and icon live among the program's resources.
// Qt's own image plugins decode them: BMP built in, GIF and ICO as plugins.

namespace quellmark::art {

inline constexpr const char* kBackgroundPicture = ":/art/background.bmp";
inline constexpr const char* kProgramIcon = ":/art/quellmark.ico";

inline QString picturePath(Art art) {
    return QStringLiteral(":/art/") + QString::fromLatin1(fileOf(art));
}

} // namespace quellmark::art
