// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

// The controls of FrmGame that the rules read or write. Each kind of control
// has its own type, so asking a timer for its Left does not compile.

namespace quellmark {

enum class Picture { ImgBoat, ImgVrin, ImgBomb };

enum class Timer { TmrBoat, TmrWin, TmrMove };

enum class PushButton { CmdDrop };

enum class TextBox { TxtNum, TxtEnd };

} // namespace quellmark
