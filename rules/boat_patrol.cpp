// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "frm_game.h"

#include "constants.h"
#include "conversions.h"

namespace quellmark {

void FrmGame::TmrBoat_Timer() {
    // 1.-2. a moving tick while the boat is right of the wrap limit
    if (window_.left(Picture::ImgBoat) > kBoatWrapLimit) {
        // 2.1 the boat steps left
        window_.setLeft(Picture::ImgBoat,
                        roundToSingle(double{window_.left(Picture::ImgBoat)} - kBoatStep));
        // 2.2 the rider stands on the boat's new place
        window_.setLeft(Picture::ImgVrin,
                        roundToSingle(double{window_.left(Picture::ImgBoat)} - kRiderBehindBoat));
        return;
    }
    // 3. a wrap: the boat comes back at the right, the rider stays
    window_.setLeft(Picture::ImgBoat, kBoatWrapLeft);
}

} // namespace quellmark
