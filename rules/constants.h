// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

// Every fixed number of the rules. Positions are in twips, y downward, so a
// greater Top is lower in the window.

namespace quellmark {

// Boat patrol
inline constexpr float kBoatWrapLimit = -700;  // moves on only while its Left is greater
inline constexpr float kBoatStep = 60;         // leftward step per boat tick
inline constexpr float kRiderBehindBoat = 120; // rider's Left is the boat's Left minus this
inline constexpr float kBoatWrapLeft = 4320;   // boat's Left after a wrap

// Bomb run
inline constexpr float kAimOffset = 80;       // bomb's Left is the pressed x minus this
inline constexpr float kBombFallStep = 40;    // fall per fall tick
inline constexpr float kHitTestLine = 3720;   // bomb's Top must be greater for a hit test
inline constexpr float kPutBackLine = 5040;   // a missed bomb is put back once its Top is greater
inline constexpr float kBombStartLeft = 1920; // bomb's Left when a miss is put back
inline constexpr float kBombStartTop = 0;     // bomb's Top at the top of the window

// Guess panel
inline constexpr double kLeastGuess = 0;
inline constexpr double kGreatestGuess = 4320;
inline constexpr double kGoBombOffset = 100; // on Go, bomb's Left is the guess minus this
inline constexpr float kAnnounceLine = 3720; // bomb's Top must be greater to announce
inline constexpr short kVerdictOnTarget = 1;
inline constexpr short kVerdictOffTarget = 0;
inline constexpr short kClampedGuess = 0;

// Game menu: the rider's random Left is round down (r * span + offset)
inline constexpr double kRiderDrawSpan = 3480;
inline constexpr double kRiderDrawOffset = 1;

// The message shown on a hit and by the guess panel's announcer
inline constexpr const char* kWinMessage = "You Win!";

// The timers' intervals are part of the window's layout (layout/layout.h):
// the rules only start and stop the timers.

} // namespace quellmark
