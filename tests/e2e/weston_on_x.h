// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "weston_session.h"
#include "x_session.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quellmark::testing {

// Starts `compositor` in a window of the X session, so that real X input
// reaches its clients, rendering with Pixman on the CPU into that window,
// which the screenshot tool reads; moreArguments go to weston after those.
// Gives the compositor's X window once it shows; none, and why in
// `failure`, if it does not.
std::optional<QString> startWestonOnX(const XSession& session, WestonSession& compositor,
                                      const QStringList& moreArguments, QString& failure);

} // namespace quellmark::testing
