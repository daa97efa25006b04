// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "child_process.h"
#include "private_home.h"
#include "tool_run.h"
#include "x_session.h"

#include <QPoint>
#include <QPointF>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>

#include <optional>

namespace quellmark::testing {

// A private sway on an output of a fractional scale, for Qt's Wayland
// platform to follow through wp_fractional_scale_v1. Headless sway has no
// pointer, so it runs in a window of a bare X display of its own (its X11
// backend, pixels by pixman), where real X input through XTEST reaches it
// as a pointer. Windows float at their own size, with no border and no bar.
// Everything ends with this object.
class SwaySession {
public:
    SwaySession() = default;

    // Starts the X display and sway with one output of `scale` (as sway's
    // config spells it, "1.5") and waits until it shows that output; on
    // failure says why in `failure`.
    bool start(const QString& scale, QString& failure);

    // The environment for a Qt program that is to run on this compositor.
    QProcessEnvironment environment() const { return environment_; }

    // The whole output, device pixel for device pixel, through grim.
    std::optional<QImage> screenshot() const;

    // A real press and release of the left button on the output's device
    // pixel `at`, through the output's window on the X display.
    testing::ToolRun click(QPoint at) const;

    // Finds where sway has put the one window there is; on failure says
    // why in `failure`.
    bool findWindow(QString& failure);
    // The output's device pixel a press is to be made on to reach the
    // window found at `inWindow`, in its logical pixels, as near as the
    // output's pixels come. The X11 backend maps its window's pixel p to
    // p times the output's logical size over its device size, and sway
    // cuts that logical size to whole pixels (1024 at 1.75 is 585, not
    // 585.14), so that is not p / scale; the window's surface then starts
    // at the place sway's tree gives it.
    QPoint outputPixelReaching(QPointF inWindow) const;

    // Why a test of Wayland's fractional scales cannot run here, or empty
    // if it can: sway and grim installed, sway and Qt new enough.
    static QString missing();

private:
    bool findOutputWindow(QString& failure);

    XSession x_;
    testing::PrivateHome home_;
    QProcessEnvironment environment_;
    testing::ChildProcess compositor_;
    // Where the X window that shows the output lies on the X screen.
    QPoint outputAt_;
    // Where sway has the window, and the output's size, in logical pixels.
    QPoint windowAt_;
    QSize outputLogical_;
};

} // namespace quellmark::testing
