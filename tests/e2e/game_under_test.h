// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

// What every end-to-end and soak program knows of the game it starts: where
// it is built, the window it shows and the captions on it, and how long a
// step of it may take before a test gives up.

#include "layout.h"
#include "twips.h"

#include <QSize>
#include <QString>

namespace quellmark::testing {

inline constexpr char kGameProgram[] = QUELLMARK_GAME_PROGRAM;
// The same game built under AddressSanitizer and UndefinedBehaviorSanitizer.
inline constexpr char kSanitizedGameProgram[] = QUELLMARK_SANITIZED_GAME_PROGRAM;

// The game window's title, and the message box's, which is the program's
// name; the test names the one the player reads, so a changed name fails.
inline const QString kGameCaption =
    QString::fromUtf8(layout::kCaption.data(), static_cast<qsizetype>(layout::kCaption.size()));
inline const QString kMessageCaption = QStringLiteral("Quellmark");

// The client area below the menu bar, in pixels, and the heights a menu bar
// of one line of text in the desktop's font may have.
inline const QSize kClientSize{toPixels(layout::kClientWidth), toPixels(layout::kClientHeight)};
inline constexpr int kMenuBarMinHeight = 15;
inline constexpr int kMenuBarMaxHeight = 40;

// How long a step may take before the test fails: long enough for a machine
// with two cores that are busy with other work, where a Qt program can take
// twenty times as long to start as on an idle one. A step that is done is
// seen at once, so a passing test waits no longer for these.
inline constexpr int kWindowAppearsMs = 90'000;
inline constexpr int kRedrawMs = 30'000;
inline constexpr int kWindowGoesMs = 30'000;
inline constexpr int kProgramEndsMs = 30'000;
// The sanitized game checks for leaks as it ends, which takes it a while.
inline constexpr int kSanitizedProgramEndsMs = 60'000;
// An answer to the command line, or a start refused, with no window shown.
inline constexpr int kAnswerMs = 30'000;

} // namespace quellmark::testing
