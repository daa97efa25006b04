// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "constants.h"
#include "identity.h"
#include "layout.h"
#include "layout_lookup.h"
#include "twips.h"

#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>

// What the bench runner and the programs it measures agree on: titles to find
// the windows by, and the client-area pixels it watches and presses.

namespace quellmark::bench {

inline constexpr const char* kGameTitle = layout::kCaption.data();
inline constexpr const char* kBareTitle = "Bench bare window";
inline constexpr const char* kReferenceTitle = "Bench reference";
inline constexpr const char* kControlsTitle = "Bench controls";
// The game's message box, by its caption.
inline constexpr const char* kMessageTitle = kApplicationName;

// The game's client area, which the other two windows copy.
inline const QSize kClientSize{toPixels(layout::kClientWidth), toPixels(layout::kClientHeight)};

// A sky pixel of the background, far from sun, clouds and pieces: once it
// shows sky, the window has drawn its first frame.
inline constexpr QPoint kFirstFramePoint{20, 150};
inline constexpr QRgb kSkyRgb = 0x00ffff;

// "Drop" in the game; the reference program starts a fall on any press.
inline const QRect kDropButton = layout::pixelBox<QRect>(testing::rowOf(PushButton::CmdDrop));
inline const QPoint kDropPoint = kDropButton.center();

// Where the bomb rests between falls, and a row through the boat's hull.
inline const QRect kBombHome = layout::pixelBox<QRect>(testing::rowOf(Picture::ImgBomb));
inline constexpr int kBoatRow = 262;

// One fall, from the rules' numbers: the tick whose step takes the bomb
// below the put-back line puts it back (127 ticks of 20 ms).
inline constexpr int kFallStepTwips = static_cast<int>(kBombFallStep);
inline constexpr int kFallTicks = static_cast<int>(kPutBackLine) / kFallStepTwips + 1;
inline constexpr int kFallTickMs = testing::rowOf(Timer::TmrWin).intervalMs;
inline constexpr int kBoatTickMs = testing::rowOf(Timer::TmrBoat).intervalMs;
inline constexpr int kBoatStepTwips = static_cast<int>(kBoatStep);

} // namespace quellmark::bench
