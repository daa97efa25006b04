// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "frm_game.h"

#include "constants.h"
#include "conversions.h"

namespace quellmark {

void FrmGame::Form_Load() {
    // 1. the boat's start place becomes the guess (runs TxtNum_Change)
    window_.setText(TextBox::TxtNum, singleToText(window_.left(Picture::ImgBoat)));
    // 2. the bomb waits at the top
    window_.setTop(Picture::ImgBomb, kBombStartTop);
}

} // namespace quellmark
