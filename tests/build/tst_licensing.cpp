// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// Every file of the tree says under which licence it is and whose it is,
// in an SPDX line of its own or in .reuse/dep5, and every licence named has
// its text in LICENSES/: what `reuse lint` checks, on the files git tracks
// (a build folder beside them, such as dh's obj-*/ or cmake -B obj, is no
// file of the project's).

#include "tool_run.h"
#include "tracked_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

using quellmark::testing::runTool;
using quellmark::testing::ToolRun;

// reuse reads every file of the tree; long enough for a loaded machine.
constexpr int kLintTimeoutMs = 120'000;
constexpr int kGitTimeoutMs = 60'000;

const QString kSourceDir = QStringLiteral(QUELLMARK_SOURCE_DIR);

// reuse lint on a copy of what git tracks in `tree`.
ToolRun lintTracked(const QString& tree) {
    QTemporaryDir copy;
    ToolRun failed;
    failed.command = QStringLiteral("a copy of the tracked files of ") + tree;
    if (!copy.isValid()) {
        failed.err = copy.errorString().toLocal8Bit();
        return failed;
    }
    const QString error = quellmark::testing::copyTrackedFiles(tree, copy.path());
    if (!error.isEmpty()) {
        failed.err = error.toLocal8Bit();
        return failed;
    }
    // In one process: a build chroot may have no /dev/shm for its workers.
    return runTool(QProcessEnvironment::systemEnvironment(), QStringLiteral("reuse"),
                   {QStringLiteral("--no-multiprocessing"), QStringLiteral("--root"), copy.path(),
                    QStringLiteral("lint")},
                   kLintTimeoutMs);
}

bool writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
           file.write(text) == text.size();
}

} // namespace

class TestLicensing : public QObject {
    Q_OBJECT

private slots:
    void everyFileIsLicensed();
    void onlyTrackedFilesCount_data();
    void onlyTrackedFilesCount();
};

void TestLicensing::everyFileIsLicensed() {
    // git says which files are the tree's; a tree that is no checkout (an
    // unpacked release) has build output beside its files.
    if (!QDir(kSourceDir).exists(QStringLiteral(".git"))) {
        QSKIP("the source tree is not a git checkout, so its own files cannot be told apart");
    }
    const ToolRun lint = lintTracked(kSourceDir);
    QVERIFY2(lint.succeeded(), qPrintable(lint.describe()));
}

void TestLicensing::onlyTrackedFilesCount_data() {
    QTest::addColumn<bool>("strayFileTracked");
    QTest::addColumn<bool>("passes");
    QTest::newRow("a build folder git does not know") << false << true;
    QTest::newRow("the same file tracked") << true << false;
}

// A checkout of one licensed file with a file that says nothing of its
// licence in a build folder beside it: the lint passes as long as git does
// not track that file.
void TestLicensing::onlyTrackedFilesCount() {
    QFETCH(bool, strayFileTracked);
    QFETCH(bool, passes);
    const QTemporaryDir checkout;
    QVERIFY(checkout.isValid());
    const QDir tree(checkout.path());
    QFile mit(QDir(kSourceDir).filePath(QStringLiteral("LICENSES/MIT.txt")));
    QVERIFY(mit.open(QIODevice::ReadOnly));
    QVERIFY(writeFile(tree.filePath("LICENSES/MIT.txt"), mit.readAll()));
    // Split, so that reuse does not take them for this file's own lines.
    QVERIFY(writeFile(tree.filePath("game.cpp"),
                      "// SPDX-"
                      "FileCopyrightText: 2026 The Quellmark developers\n//\n// SPDX-"
                      "License-Identifier: MIT\n"));
    QVERIFY(writeFile(tree.filePath("obj-x86_64-linux-gnu/CMakeCache.txt"), "BUILD_TESTING=ON\n"));
    QStringList added{"LICENSES/MIT.txt", "game.cpp"};
    if (strayFileTracked) {
        added << "obj-x86_64-linux-gnu/CMakeCache.txt";
    }
    const auto git = [&tree](const QStringList& arguments) {
        return runTool(QProcessEnvironment::systemEnvironment(), QStringLiteral("git"),
                       QStringList{"-C", tree.path()} + arguments, kGitTimeoutMs);
    };
    const ToolRun init = git({"init", "-q"});
    QVERIFY2(init.succeeded(), qPrintable(init.describe()));
    const ToolRun add = git(QStringList{"add", "--"} + added);
    QVERIFY2(add.succeeded(), qPrintable(add.describe()));
    const ToolRun lint = lintTracked(tree.path());
    QVERIFY2(lint.finished, qPrintable(lint.describe()));
    QVERIFY2(lint.succeeded() == passes, qPrintable(lint.describe()));
}

QTEST_GUILESS_MAIN(TestLicensing)
#include "tst_licensing.moc"
