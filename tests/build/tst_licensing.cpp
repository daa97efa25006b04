// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// Every file of the tree says under which licence it is and whose it is,
// in an SPDX line of its own or in .reuse/dep5, and every licence named has
// its text in LICENSES/: what `reuse lint` checks.

#include "tool_run.h"

#include <QDir>
#include <QTest>

namespace {

// reuse reads every file of the tree; long enough for a loaded machine.
constexpr int kLintTimeoutMs = 120'000;

} // namespace

class TestLicensing : public QObject {
    Q_OBJECT

private slots:
    void everyFileIsLicensed();
};

void TestLicensing::everyFileIsLicensed() {
    // reuse takes git's word for which files are the tree's; a tree that is
    // no checkout (an unpacked release) has build output beside its files.
    if (!QDir(QStringLiteral(QUELLMARK_SOURCE_DIR)).exists(QStringLiteral(".git"))) {
        QSKIP("the source tree is not a git checkout, so its own files cannot be told apart");
    }
    const quellmark::testing::ToolRun lint = quellmark::testing::runTool(
        QProcessEnvironment::systemEnvironment(), QStringLiteral("reuse"),
        {QStringLiteral("--root"), QStringLiteral(QUELLMARK_SOURCE_DIR), QStringLiteral("lint")},
        kLintTimeoutMs);
    QVERIFY2(lint.succeeded(), qPrintable(lint.describe()));
}

QTEST_GUILESS_MAIN(TestLicensing)
#include "tst_licensing.moc"
