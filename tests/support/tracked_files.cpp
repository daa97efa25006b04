// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "tracked_files.h"

#include "tool_run.h"

namespace quellmark::testing {

namespace {
// git lists a tree of a few hundred files at once, and tar copies them, even
// on a busy machine.
constexpr int kCopyTimeoutMs = 60'000;
} // namespace

QString copyTrackedFiles(const QString& tree, const QString& into) {
    const ToolRun copied =
        runTool(QProcessEnvironment::systemEnvironment(),
                QStringLiteral(QUELLMARK_COPY_TRACKED_FILES), {tree, into}, kCopyTimeoutMs);
    return copied.succeeded() ? QString() : copied.describe();
}

} // namespace quellmark::testing
