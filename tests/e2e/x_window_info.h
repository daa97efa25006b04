#pragma once

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <optional>

namespace quellmark::e2e {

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

// The window ids that `xdotool search` printed, one decimal id a line.
QStringList parseWindowIds(const QByteArray& xdotoolOutput);

// A window's place on the screen and size, from `xwininfo -id`.
std::optional<QRect> parseWindowGeometry(const QByteArray& xwininfoOutput);

// The minimum and maximum size from `xprop -id WIN WM_NORMAL_HINTS`; empty
// unless the window states both.
std::optional<SizeHints> parseSizeHints(const QByteArray& xpropOutput);

// From `xprop -id WIN _NET_FRAME_EXTENTS`.
std::optional<FrameExtents> parseFrameExtents(const QByteArray& xpropOutput);

} // namespace quellmark::e2e
