// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace quellmark::testing {

// Copies the files git tracks in `tree`, as they are now, into `into` with
// their paths and modes: what the project's own checks read, without a
// build folder or any other file beside them that git does not know. One
// deleted but not yet committed is passed over. The package build copies
// through the same script (packaging/copy-tracked-files). Returns what went
// wrong, or nothing.
QString copyTrackedFiles(const QString& tree, const QString& into);

} // namespace quellmark::testing
