// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace quellmark::testing {

// What a test says when the wait for `what` ran out after `timeoutMs`: that
// a wait ran out and for how long, so that a slow machine is told from a
// fault.
QString waitedInVain(const QString& what, int timeoutMs);

} // namespace quellmark::testing
