// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "child_process.h"
#include "tool_run.h"
#include "x_session.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

namespace quellmark::testing {

// Starts a Qt program on the session's display, its output passed through.
bool startOnDisplay(const XSession& session, testing::ChildProcess& process, const QString& program,
                    int timeoutMs);

// The mapped windows whose title is exactly `title`.
QStringList visibleWindows(const XSession& session, const QString& title);

// The same, once there are any; empty if none came within timeoutMs.
QStringList waitForVisibleWindows(const XSession& session, const QString& title, int timeoutMs);

// The started game's windows once its window shows; empty, and why in
// `failure`, if the game ends first or its window does not show in time.
QStringList waitForGameWindows(const XSession& session, const QProcess& game, QString& failure);

// What the window shows now, or nothing if it cannot be captured.
std::optional<QImage> screenshot(const XSession& session, const QString& windowId);

// Moves the pointer onto `at` in the window, as a warp.
testing::ToolRun movePointer(const XSession& session, const QString& windowId, QPoint at);

// A real press and release of the left mouse button at `at`, in the window's pixels.
testing::ToolRun click(const XSession& session, const QString& windowId, QPoint at);

// Makes the window active, as the window manager would on a click on its
// title, then types `keys` (xdotool key names such as "ctrl+e") as real key presses.
testing::ToolRun pressKeys(const XSession& session, const QString& windowId, const QString& keys);

} // namespace quellmark::testing
