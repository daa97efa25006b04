#pragma once

#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>

// What the bench runner and the programs it measures agree on: titles to find
// the windows by, and the client-area pixels it watches and presses.

namespace quellmark::bench {

inline constexpr const char* kGameTitle = "Form1";
inline constexpr const char* kBareTitle = "Bench bare window";
inline constexpr const char* kReferenceTitle = "Bench reference";

// The game's client area, which the other two windows copy.
inline constexpr QSize kClientSize{299, 347};

// A sky pixel of the background, far from sun, clouds and pieces: once it
// shows sky, the window has drawn its first frame.
inline constexpr QPoint kFirstFramePoint{20, 150};
inline constexpr QRgb kSkyRgb = 0x00ffff;

// "Drop" in the game; the reference program starts a fall on any press.
inline constexpr QRect kDropButton{256, 72, 33, 25};
inline constexpr QPoint kDropPoint = kDropButton.center();

// Where the bomb rests between falls, and a row through the boat's hull.
inline constexpr QRect kBombHome{128, 0, 17, 25};
inline constexpr int kBoatRow = 262;

// One fall: 127 ticks of 20 ms, 40 twips (15 to a pixel) a tick.
inline constexpr int kFallTicks = 127;
inline constexpr int kFallTickMs = 20;
inline constexpr int kFallStepTwips = 40;
inline constexpr int kBoatTickMs = 200;
inline constexpr int kBoatStepTwips = 60;
inline constexpr int kTwipsPerPixel = 15;

} // namespace quellmark::bench
