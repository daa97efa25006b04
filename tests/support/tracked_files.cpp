// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "tracked_files.h"

#include "tool_run.h"

#include <QDir>
#include <QProcessEnvironment>

namespace quellmark::testing {

namespace {
// git lists a tree of a few hundred files at once, and tar copies them, even
// on a busy machine.
constexpr int kCopyTimeoutMs = 60'000;
// Long enough for git on a loaded machine.
constexpr int kGitTimeoutMs = 60'000;
} // namespace

QString copyTrackedFiles(const QString& tree, const QString& into) {
    const ToolRun copied =
        runTool(QProcessEnvironment::systemEnvironment(),
                QStringLiteral(QUELLMARK_COPY_TRACKED_FILES), {tree, into}, kCopyTimeoutMs);
    return copied.succeeded() ? QString() : copied.describe();
}

QString setting(const char* variable, const char* configured) {
    return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariable(variable)
                                               : QString::fromUtf8(configured);
}

bool isCheckout(const QString& sourceDir) {
    return QDir(sourceDir).exists(QStringLiteral(".git"));
}

std::optional<QStringList> trackedCppFiles(const QString& git, const QString& sourceDir,
                                           QString& failure) {
    if (git.isEmpty()) {
        failure = QStringLiteral(
            "git was not found when the build was configured; make test-deps installs it");
        return std::nullopt;
    }
    const ToolRun listed =
        runTool(QProcessEnvironment::systemEnvironment(), git,
                {"-C", sourceDir, "ls-files", "-z", "--", "*.cpp", "*.h"}, kGitTimeoutMs);
    if (!listed.succeeded()) {
        failure = listed.describe();
        return std::nullopt;
    }
    QStringList files;
    for (const QByteArray& file : listed.out.split('\0')) {
        if (!file.isEmpty()) {
            files << QString::fromUtf8(file);
        }
    }
    // A check of no file at all passes whatever the tree holds.
    if (files.isEmpty()) {
        failure = QStringLiteral("git lists no C++ file in %1").arg(sourceDir);
        return std::nullopt;
    }
    return files;
}

} // namespace quellmark::testing
