// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// A build of the game with nothing left to do says nothing through
// setup/quiet-build, the filter make game runs cmake --build through:
// with CMake's plain output and with the coloured one a terminal gets.

#include "tool_run.h"

#include <QTest>

namespace {

using quellmark::testing::runTool;
using quellmark::testing::ToolRun;

// cmake --build checks every target the game needs, on a loaded machine.
constexpr int kBuildTimeoutMs = 120'000;

} // namespace

class TestQuietBuild : public QObject {
    Q_OBJECT

private slots:
    void nothingToDoSaysNothing_data();
    void nothingToDoSaysNothing();
};

void TestQuietBuild::nothingToDoSaysNothing_data() {
    QTest::addColumn<bool>("coloured");
    QTest::newRow("plain, as in a pipe") << false;
    // What CMake prints on a terminal; CLICOLOR_FORCE asks for it here.
    QTest::newRow("coloured, as on a terminal") << true;
}

void TestQuietBuild::nothingToDoSaysNothing() {
    QFETCH(bool, coloured);
    // dh configures its build to print every command; make game's is not.
    if (QUELLMARK_VERBOSE_BUILD) {
        QSKIP("this build prints every command it runs (CMAKE_VERBOSE_MAKEFILE)");
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("CLICOLOR_FORCE"));
    if (coloured) {
        environment.insert(QStringLiteral("CLICOLOR_FORCE"), QStringLiteral("1"));
    }
    const ToolRun build = runTool(environment, QStringLiteral("sh"),
                                  {"-c", "\"$0\" --build \"$1\" --target quellmark | \"$2\"",
                                   QStringLiteral(CMAKE_COMMAND), QStringLiteral(BUILD_DIR),
                                   QStringLiteral(SOURCE_DIR "/setup/quiet-build")},
                                  kBuildTimeoutMs);
    QVERIFY2(build.succeeded(), qPrintable(build.describe()));
    QVERIFY2(build.out.isEmpty(), build.out.constData());
}

QTEST_GUILESS_MAIN(TestQuietBuild)
#include "tst_quiet_build.moc"
