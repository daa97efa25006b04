// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quellmark::testing {

// Copies the files git tracks in `tree`, as they are now, into `into` with
// their paths and modes: what the project's own checks read, without a
// build folder or any other file beside them that git does not know. One
// deleted but not yet committed is passed over. The package build copies
// through the same script (packaging/copy-tracked-files). Returns what went
// wrong, or nothing.
QString copyTrackedFiles(const QString& tree, const QString& into);

// What the build was configured with, unless the environment sets
// `variable`: build.format_unpacked points a check at a folder that is no
// checkout, with no tools.
QString setting(const char* variable, const char* configured);

// Whether `sourceDir` is a git checkout, whose tracked files git can list.
bool isCheckout(const QString& sourceDir);

// The C++ files (*.cpp and *.h) that git tracks in the checkout at
// `sourceDir`, relative to it; none, and why in `failure`, where git was
// not found when the build was configured, cannot list them or lists none.
std::optional<QStringList> trackedCppFiles(const QString& git, const QString& sourceDir,
                                           QString& failure);

} // namespace quellmark::testing
