// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "weston_on_x.h"

#include "game_under_test.h"
#include "x_window_info.h"

#include <QtTest/QTest>

namespace quellmark::testing {

namespace {
// Its X window has no WM_NAME for xdotool to find, only a class.
const QString kCompositorClass = QStringLiteral("^Weston Compositor$");
} // namespace

std::optional<QString> startWestonOnX(const XSession& session, WestonSession& compositor,
                                      const QStringList& moreArguments, QString& failure) {
    compositor.showOnXDisplay(session.environment().value(QStringLiteral("DISPLAY")));
    // The compositor gets `failure` itself, so this early return adds no reason of its own.
    if (!compositor.start(failure, QStringList{QStringLiteral("--use-pixman")} + moreArguments)) {
        return std::nullopt;
    }
    QStringList outputs;
    const bool shown = QTest::qWaitFor(
        [&] {
            // Each look replaces the list from the one before. A window that exists but is not yet
            // mapped is left out by --onlyvisible, so the wait goes on until it can be seen.
            outputs =
                parseWindowIds(session
                                   .run(QStringLiteral("xdotool"),
                                        {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--class"), kCompositorClass})
                                   .out);
            return !outputs.isEmpty();
        },
        kWindowAppearsMs);
    // The compositor is not stopped here: it belongs to the caller, who still holds it after a
    // timeout.
    if (!shown) {
        failure = QStringLiteral("the compositor's window never showed on the X display");
        return std::nullopt;
    }
    // The wait succeeds only with a list that is not empty, so there is a first entry to take.
    return outputs.front();
}

} // namespace quellmark::testing
