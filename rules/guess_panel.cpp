// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "frm_game.h"

#include "boat_span.h"
#include "constants.h"
#include "conversions.h"

namespace quellmark {

void FrmGame::TxtNum_Change() {
    // 1. a lone minus sign is a number about to be typed: it becomes 0 at once
    if (window_.text(TextBox::TxtNum) == "-") {
        window_.setText(TextBox::TxtNum, integerToText(kClampedGuess));
        return;
    }
    // An empty box is left alone for the player to type into.
    if (window_.text(TextBox::TxtNum).empty()) {
        return;
    }
    // 2. range tests, each on the text read afresh; text that is no number
    //    fails them both, like a number out of range
    const std::optional<double> high = textToDouble(window_.text(TextBox::TxtNum));
    const bool tooHigh = !high || *high > kGreatestGuess;
    const std::optional<double> low = textToDouble(window_.text(TextBox::TxtNum));
    const bool tooLow = !low || *low < kLeastGuess;
    // 3. out of range goes back to 0; anything else stays exactly as typed
    if (tooHigh || tooLow) {
        window_.setText(TextBox::TxtNum, integerToText(kClampedGuess));
    }
}

void FrmGame::CmdGo_Click() {
    // A guess that is no number is not a guess: nothing happens.
    if (!textToDouble(window_.text(TextBox::TxtNum))) {
        return;
    }
    // 1. the bomb to the top
    window_.setTop(Picture::ImgBomb, kBombStartTop);
    // 2. and to the guessed place
    window_.setLeft(
        Picture::ImgBomb,
        roundToSingle(textToDouble(window_.text(TextBox::TxtNum)).value() - kGoBombOffset));
    // 3. judge the guess itself, not the bomb's new place; on the boat's left
    //    edge exactly counts as on target here
    const float guess = textToSingle(window_.text(TextBox::TxtNum)).value();
    const bool onTarget = insideBoatSpan(window_, guess) || guess == window_.left(Picture::ImgBoat);
    // 4. record the verdict
    window_.setText(TextBox::TxtEnd,
                    integerToText(onTarget ? kVerdictOnTarget : kVerdictOffTarget));
    // 5. the announcer watches
    window_.setEnabled(Timer::TmrMove, true);
}

void FrmGame::TmrMove_Timer() {
    // 1. nothing to announce while the bomb is high up
    if (!(window_.top(Picture::ImgBomb) > kAnnounceLine)) {
        return;
    }
    // 2. a verdict of 1 is announced; any other text, number or not, is silent
    const std::optional<double> verdict = textToDouble(window_.text(TextBox::TxtEnd));
    if (verdict && *verdict == kVerdictOnTarget) {
        window_.showMessage(kWinMessage);
    }
}

} // namespace quellmark
