// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "tracked_files.h"

#include "tool_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quellmark::testing {

namespace {
// git lists a tree of a few hundred files at once, even on a busy machine.
constexpr int kGitTimeoutMs = 60'000;
} // namespace

QString copyTrackedFiles(const QString& tree, const QString& into) {
    const ToolRun listed = runTool(QProcessEnvironment::systemEnvironment(), QStringLiteral("git"),
                                   {"-C", tree, "ls-files", "-z"}, kGitTimeoutMs);
    if (!listed.succeeded()) {
        return listed.describe();
    }
    const QDir from(tree);
    const QDir to(into);
    for (const QByteArray& name : listed.out.split('\0')) {
        const QString file = QString::fromUtf8(name);
        if (file.isEmpty() || !QFileInfo::exists(from.filePath(file))) {
            continue;
        }
        if (!to.mkpath(QFileInfo(file).path()) ||
            !QFile::copy(from.filePath(file), to.filePath(file))) {
            return QStringLiteral("cannot copy %1 into %2").arg(file, into);
        }
    }
    return {};
}

} // namespace quellmark::testing
