// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

// Aiming the game's bomb by what the screen shows: a look at the client area
// finds the boat's hull and the waiting bomb against the bare background,
// the boat's patrol says where the boat will be during the hit tests, and
// the bomb is pressed there (or far from there) and looked at again until
// one look finds it in place; then "Drop" is pressed at once. Nothing is
// timed from the game's start, so no start-up latency is guessed.

#include "constants.h"
#include "game_under_test.h"
#include "layout.h"
#include "layout_lookup.h"
#include "tool_run.h"
#include "twips.h"
#include "x_session.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace quellmark::testing {

// Places in the client area, in pixels.
inline const QPoint kDropCentre =
    layout::pixelBox<QRect>(testing::rowOf(PushButton::CmdDrop)).center();
inline const QRect kBombStartBox = layout::pixelBox<QRect>(testing::rowOf(Picture::ImgBomb));
inline const int kBoatWidth = toPixels(testing::rowOf(Picture::ImgBoat).width);
// A row of open sky below the waiting bomb and above "Drop" and the boat.
constexpr int kSkyY = 40;

// The bomb run after "Drop", in milliseconds: the fall ticks that make the
// first and the last hit test (a missed bomb is put back on the last).
constexpr int kFallTickMs = testing::rowOf(Timer::TmrWin).intervalMs;
constexpr int kBoatTickMs = testing::rowOf(Timer::TmrBoat).intervalMs;
constexpr int firstHitTestTick() {
    int tick = 1;
    for (float top = kBombStartTop; !(top > kHitTestLine); top += kBombFallStep) {
        ++tick;
    }
    return tick;
}
constexpr int putBackTick() {
    int tick = 1;
    for (float top = kBombStartTop + kBombFallStep; !(top > kPutBackLine); top += kBombFallStep) {
        ++tick;
    }
    return tick;
}
constexpr qint64 kFirstHitTestMs = qint64{firstHitTestTick()} * kFallTickMs;
constexpr qint64 kLastHitTestMs = qint64{putBackTick()} * kFallTickMs;

// The game window as aiming sees it.
struct GameOnScreen {
    const XSession& session;
    QString windowId;
    int menuBarHeight = 0;

    // The client area as the screen shows it now, if it can be captured.
    std::optional<QImage> clientArea() const;
    // A real click at a place of the client area.
    testing::ToolRun click(QPoint inClient) const;
};

// The game's background picture as it lies under the client area, or nothing.
std::optional<QImage> loadBackground();

// Where one look found the boat and the waiting bomb: their left edges in
// pixels, also when the window shows only part of one of them.
struct Sighting {
    int boatLeft = 0;
    int bombLeft = 0;
};

// Nothing when the hull is not on the sea or no bomb waits in the sky (it
// falls, or has not been put back yet), or the window is not drawn yet.
std::optional<Sighting> sight(const QImage& clientArea, const QImage& background);

// The boat's left edge `ticks` boat ticks after it stood at `left`, in
// pixels, wrapping round as the patrol does.
int boatLeftAfter(int left, qint64 ticks);

// "Drop" pressed, with the bomb's left edge then, in pixels, and the time
// since just before the press.
struct Dropped {
    int bombLeft = 0;
    QElapsedTimer sinceDrop;
};

// Aims where the boat's middle will be halfway through the hit tests and
// presses "Drop"; nothing, and why in `failure`, if it could not.
std::optional<Dropped> dropOnTheBoat(const GameOnScreen& game, const QImage& background,
                                     QString& failure);

// Waits for the bomb at the top, aims it at whichever side of the window
// keeps it farthest from the boat through all the hit tests, and presses
// "Drop" once that is a wide miss; nothing, and why, if it could not.
std::optional<Dropped> dropOffTheBoat(const GameOnScreen& game, const QImage& background,
                                      QString& failure);

} // namespace quellmark::testing
