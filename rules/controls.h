// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

// The controls of FrmGame that the rules read or write. Each kind of control
// has its own type, so asking a timer for its Left does not compile.

namespace quellmark {

enum class Picture {
    ImgBoat,
    ImgVrin, // the rider on the boat
    ImgBomb,
};

enum class Timer {
    TmrBoat,
    TmrWin,  // the bomb's fall, which also tests for the win
    TmrMove, // the guess panel's announcer, which watches the fall
};

enum class PushButton { CmdDrop };

enum class TextBox {
    TxtNum,
    TxtEnd, // the guess panel's verdict
};

enum class Label {
    Label1, // the guess panel's "Guess:"
};

} // namespace quellmark
