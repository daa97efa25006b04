// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "child_process.h"
#include "private_home.h"
#include "tool_run.h"

#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace quellmark::testing {

// A private X display for the test: a virtual X server on a free display
// number with a real window manager on it, so that frames, size hints and
// window placement behave as on a desktop. Both end with this object.
class XSession {
public:
    static constexpr int kScreenWidth = 1024;
    static constexpr int kScreenHeight = 768;

    // Whether the display has a window manager: a compositor that runs in
    // a window of its own wants the bare screen.
    enum class WindowManager { Openbox, None };

    // Under a window manager, whether the server's keyboard has taken the
    // XTEST keyboard's map before the test types (see typeFirstKey), or the
    // test's own first key still makes that change, for a test of what it
    // does to a running game.
    enum class Keyboard { Settled, AsStarted };

    XSession() = default;
    // A screen of another size, for windows larger than the default one
    // (the game at a high device pixel ratio).
    explicit XSession(QSize screen) : screen_(screen) {}

    // Starts the server and the window manager, and returns once the window
    // manager manages new windows, and with a settled keyboard once its key
    // bindings take the first key a test types; on failure says why in
    // `failure`.
    bool start(QString& failure, WindowManager windowManager = WindowManager::Openbox,
               Keyboard keyboard = Keyboard::Settled);

    // The environment for a program that is to run on this display.
    QProcessEnvironment environment() const { return environment_; }

    // Runs an X tool (xdotool, xwininfo, xprop, import) against this display.
    testing::ToolRun run(const QString& program, const QStringList& arguments) const;

    // The X server's process, whose own CPU time a benchmark may count.
    qint64 serverProcessId() const { return server_.processId(); }

    // The bits of an X resource id that number one client's windows; the
    // rest, the client's id base, tells whose window it is.
    std::uint32_t resourceIdMask() const { return resourceIdMask_; }

    // Ends the window manager, then the server.
    void stop();

private:
    bool startServer(QString& failure);
    bool startWindowManager(QString& failure);
    bool typeFirstKey(QString& failure);
    bool waitUntilManaging(QString& failure);
    QSize screen_{kScreenWidth, kScreenHeight};
    testing::PrivateHome home_;
    QProcessEnvironment environment_;
    std::uint32_t resourceIdMask_ = 0;
    // Declared in starting order, so they are destroyed window manager first.
    testing::ChildProcess server_;
    testing::ChildProcess windowManager_;
};

} // namespace quellmark::testing
