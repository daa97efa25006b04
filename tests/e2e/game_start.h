// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

// Starting the built game on a test's X display, and what it promises of
// its end: the statuses it ends with, and the one line it says.

#include "child_process.h"
#include "x_session.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace quellmark::testing {

inline constexpr int kSuccessStatus = 0;
// No window system to show itself on, or the one it had went away.
inline constexpr int kNoDisplayStatus = 1;
// A command line it cannot read.
inline constexpr int kMistakeStatus = 2;

// Starts the game on the session's display, with `settings` (NAME=value)
// added to its environment, and gives its windows once they show; an empty
// list, and why in `failure`, if they do not.
QStringList startShown(const XSession& session, ChildProcess& game, const QStringList& settings,
                       QString& failure);

// `text` and nothing else, as a pattern.
inline QString exactly(const QString& text) {
    return QRegularExpression::anchoredPattern(QRegularExpression::escape(text));
}

// `text` as the one line of an output, as a pattern.
inline QString oneLine(const QString& text) {
    return exactly(text + u'\n');
}

} // namespace quellmark::testing
