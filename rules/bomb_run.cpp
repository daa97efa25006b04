// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "frm_game.h"

#include "boat_span.h"
#include "constants.h"
#include "conversions.h"

namespace quellmark {

void FrmGame::Form_MouseDown([[maybe_unused]] int Button, [[maybe_unused]] int Shift, float X,
                             [[maybe_unused]] float Y) {
    // 1. aiming only while the bomb waits for "Drop"
    if (!window_.enabled(PushButton::CmdDrop)) {
        return;
    }
    // 2. the bomb moves to the pressed x
    window_.setLeft(Picture::ImgBomb, X);
    // 3. and its left edge ends a little left of it
    window_.setLeft(Picture::ImgBomb,
                    roundToSingle(double{window_.left(Picture::ImgBomb)} - kAimOffset));
}

void FrmGame::CmdDrop_Click() {
    // 1. the fall starts, from the top
    window_.setEnabled(Timer::TmrWin, true);
    window_.setTop(Picture::ImgBomb, kBombStartTop);
    // 2. the guess panel's announcer watches the fall
    window_.setEnabled(Timer::TmrMove, true);
    // 3. one bomb at a time
    window_.setEnabled(PushButton::CmdDrop, false);
}

void FrmGame::TmrWin_Timer() {
    // 1. high up, the bomb only falls
    if (!(window_.top(Picture::ImgBomb) > kHitTestLine)) {
        window_.setTop(Picture::ImgBomb,
                       roundToSingle(double{window_.top(Picture::ImgBomb)} + kBombFallStep));
        return;
    }
    // 2. hit test
    if (insideBoatSpan(window_, window_.left(Picture::ImgBomb))) {
        // 3. a hit: the message first, then everything stops for good
        window_.showMessage(kWinMessage);
        window_.setEnabled(Timer::TmrWin, false);
        window_.setEnabled(Timer::TmrMove, false);
        window_.setEnabled(Timer::TmrBoat, false);
        return;
    }
    // 4.1 a miss falls on
    window_.setTop(Picture::ImgBomb,
                   roundToSingle(double{window_.top(Picture::ImgBomb)} + kBombFallStep));
    // 4.2 past the bottom it is put back for another try
    if (window_.top(Picture::ImgBomb) > kPutBackLine) {
        window_.setTop(Picture::ImgBomb, kBombStartTop);
        window_.setLeft(Picture::ImgBomb, kBombStartLeft);
        window_.setEnabled(PushButton::CmdDrop, true);
        window_.setEnabled(Timer::TmrWin, false);
        window_.setEnabled(Timer::TmrMove, false);
    }
}

} // namespace quellmark
