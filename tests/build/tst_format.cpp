// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// Every tracked C++ file is laid out as .clang-format says: clang-format
// would change none of them. make format lays them all out. In a tree that
// is no checkout, such as an unpacked release, there are no tracked files
// to check, and so no need of git or clang-format either. The layout is
// clang-format 14's: later versions lay some lines out otherwise, so where
// only another version is installed (Debian 13 has none older than 17)
// there is nothing to judge the files by, and the test says so.

#include "tool_run.h"
#include "tracked_files.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

namespace {

using quellmark::testing::runTool;
using quellmark::testing::setting;
using quellmark::testing::ToolRun;

// Long enough for clang-format on one file on a loaded machine.
constexpr int kToolTimeoutMs = 60000;
// The clang-format whose layout the tree keeps.
constexpr int kLayoutVersion = 14;

// The tree and the tools found when the build was configured, unless the
// environment names others.
const QString kSourceDir = setting("QUELLMARK_SOURCE_DIR", QUELLMARK_SOURCE_DIR);
const QString kGit = setting("QUELLMARK_GIT", QUELLMARK_GIT);
const QString kClangFormat = setting("QUELLMARK_CLANG_FORMAT", QUELLMARK_CLANG_FORMAT);

ToolRun run(const QString& program, const QStringList& arguments) {
    return runTool(QProcessEnvironment::systemEnvironment(), program, arguments, kToolTimeoutMs);
}

// The major version that clang-format --version names ("Debian
// clang-format version 14.0.6"), or 0 if it names none.
int majorVersion(const ToolRun& version) {
    static const QRegularExpression number(QStringLiteral("version (\\d+)\\."));
    return number.match(QString::fromUtf8(version.out)).captured(1).toInt();
}

} // namespace

class TestFormat : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void laidOut_data();
    void laidOut();

private:
    QStringList files_;
};

void TestFormat::initTestCase() {
    // Without a checkout there is no telling the tree's own files from
    // others, whichever tools there are.
    if (!quellmark::testing::isCheckout(kSourceDir)) {
        QSKIP("the source tree is not a git checkout, so its tracked files are unknown");
    }
    QVERIFY2(!kClangFormat.isEmpty(),
             "neither clang-format-14 nor clang-format was found when the build was configured; "
             "make test-deps installs it");
    const ToolRun version = run(kClangFormat, {"--version"});
    QVERIFY2(version.succeeded(), qPrintable(version.describe()));
    if (majorVersion(version) != kLayoutVersion) {
        QSKIP(qPrintable(QStringLiteral("the layout is clang-format %1's, and clang-format-%1 is "
                                        "not installed: %2 is %3")
                             .arg(kLayoutVersion)
                             .arg(kClangFormat, QString::fromUtf8(version.out.trimmed()))));
    }
    QString failure;
    const std::optional<QStringList> files =
        quellmark::testing::trackedCppFiles(kGit, kSourceDir, failure);
    QVERIFY2(files, qPrintable(failure));
    files_ = *files;
}

void TestFormat::laidOut_data() {
    QTest::addColumn<QString>("file");
    for (const QString& file : files_) {
        QTest::newRow(qPrintable(file)) << file;
    }
}

void TestFormat::laidOut() {
    QFETCH(QString, file);
    const ToolRun checked =
        run(kClangFormat, {"--dry-run", "--Werror", QDir(kSourceDir).filePath(file)});
    QVERIFY2(checked.finished, qPrintable(checked.describe()));
    QVERIFY2(checked.exitCode == 0,
             qPrintable(QStringLiteral("clang-format would change it (make format does):\n") +
                        QString::fromLocal8Bit(checked.err.left(2000))));
}

QTEST_GUILESS_MAIN(TestFormat)
#include "tst_format.moc"
