// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "child_process.h"
#include "private_home.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace quellmark::testing {

// A private Wayland compositor for the test: a headless Weston on a socket
// of its own in a runtime directory of its own, with its stock settings.
// It ends with this object, or earlier with stop().
class WestonSession {
public:
    WestonSession() = default;

    // Starts the compositor and waits for its socket; on failure says why in
    // `failure`. moreArguments go to weston after the stock ones.
    bool start(QString& failure, const QStringList& moreArguments = {});

    // Runs the next start()'s compositor in a window on this X display
    // (":N") instead of headless, so that real X input reaches it.
    void showOnXDisplay(const QString& display) { xDisplay_ = display; }

    // The environment for a Qt program that is to run on this compositor.
    QProcessEnvironment environment() const { return environment_; }

    // The compositor's process, to measure it by.
    qint64 compositorProcessId() const { return compositor_.processId(); }

    // Ends the compositor, as a user's session ending or a crash would for its clients.
    void stop();

private:
    testing::PrivateHome home_;
    QProcessEnvironment environment_;
    QString xDisplay_;
    testing::ChildProcess compositor_;
};

} // namespace quellmark::testing
