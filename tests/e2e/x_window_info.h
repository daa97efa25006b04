// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <optional>

namespace quellmark::testing {

// The sizes a window tells the window manager it accepts (WM_NORMAL_HINTS).
struct SizeHints {
    QSize minimum;
    QSize maximum;
};

// The decoration the window manager puts around a window, in pixels (_NET_FRAME_EXTENTS).
struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// What a window asks of the window manager's title bar (_MOTIF_WM_HINTS):
// which functions it offers and which decorations it wants.
struct MotifHints {
    // Which of the two fields below are set.
    static constexpr unsigned kFunctionsGiven = 0x1;
    static constexpr unsigned kDecorationsGiven = 0x2;
    // Bits of `functions`.
    static constexpr unsigned kFunctionAll = 0x01;
    static constexpr unsigned kFunctionResize = 0x02;
    static constexpr unsigned kFunctionMinimize = 0x08;
    static constexpr unsigned kFunctionMaximize = 0x10;
    static constexpr unsigned kFunctionClose = 0x20;
    // Bits of `decorations`.
    static constexpr unsigned kDecorationAll = 0x01;
    static constexpr unsigned kDecorationResizeHandle = 0x04;
    static constexpr unsigned kDecorationTitle = 0x08;
    static constexpr unsigned kDecorationMinimize = 0x20;
    static constexpr unsigned kDecorationMaximize = 0x40;

    unsigned flags = 0;
    unsigned functions = 0;
    unsigned decorations = 0;
};

// The window ids that `xdotool search` printed, one decimal id a line.
QStringList parseWindowIds(const QByteArray& xdotoolOutput);

// A window's place on the screen and size, from `xwininfo -id`.
std::optional<QRect> parseWindowGeometry(const QByteArray& xwininfoOutput);

// The minimum and maximum size from `xprop -id WIN WM_NORMAL_HINTS`; empty
// unless the window states both.
std::optional<SizeHints> parseSizeHints(const QByteArray& xpropOutput);

// From `xprop -id WIN _NET_FRAME_EXTENTS`.
std::optional<FrameExtents> parseFrameExtents(const QByteArray& xpropOutput);

// From `xprop -id WIN _MOTIF_WM_HINTS`.
std::optional<MotifHints> parseMotifHints(const QByteArray& xpropOutput);

} // namespace quellmark::testing
