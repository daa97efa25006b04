// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "frm_game.h"

#include "constants.h"
#include "conversions.h"

namespace quellmark {

void FrmGame::MnuFileNew_Click() {
    // 1.-2. a whole place from 1 to 3480; r * 3480 is exact in double, so the
    //       largest r stays below 3481
    const double place =
        roundDown(double{window_.drawRandom()} * kRiderDrawSpan + kRiderDrawOffset);
    // 3. the rider goes there
    window_.setLeft(Picture::ImgVrin, roundToSingle(place));
    // 4. the bomb back to the top; nothing else changes
    window_.setTop(Picture::ImgBomb, kBombStartTop);
}

void FrmGame::MnuFileExit_Click() {
    window_.endProgram();
}

} // namespace quellmark
