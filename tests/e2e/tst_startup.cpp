// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// How the built game starts: it answers its command line without a display,
// ends with one line and status 1 when it finds no window system to show
// itself on, and a scale factor that leaves its window no area does not
// bring it down. No case may end in a signal (an abort, a core dump) it was
// not sent. How it ends when its X server goes is in tst_lost_display.cpp,
// and under the limits of a process in tst_start_limits.cpp.

#include "child_process.h"
#include "game_start.h"
#include "game_under_test.h"
#include "x_actions.h"
#include "x_session.h"

#include <csignal>

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest/QtTest>

using namespace quellmark::testing;

namespace {

// How long a game must keep running where it used to crash at the boat's first step.
constexpr int kStaysAliveMs = 3000;

// Anything of the desktop the test itself runs in that could choose or
// reach a window system.
const QStringList kForeignVariables{QStringLiteral("DISPLAY"),
                                    QStringLiteral("XAUTHORITY"),
                                    QStringLiteral("WAYLAND_DISPLAY"),
                                    QStringLiteral("WAYLAND_SOCKET"),
                                    QStringLiteral("XDG_SESSION_TYPE"),
                                    QStringLiteral("QT_QPA_PLATFORM"),
                                    QStringLiteral("QT_QPA_PLATFORMTHEME")};

// An X display number that nothing serves: no socket and no lock file.
QString unservedDisplay() {
    constexpr int kFirstCandidate = 90;
    for (int number = kFirstCandidate;; ++number) {
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) &&
            !QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))) {
            return QStringLiteral(":%1").arg(number);
        }
    }
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void answersOrFailsInOneLine_data();
    void answersOrFailsInOneLine();
    void passesOnWhatQtSaidWhenTheStartWorks();
    void livesWithANegativeScaleFactor_data();
    void livesWithANegativeScaleFactor();

private:
    // Without any window system; settings of the form NAME=value are added.
    QProcessEnvironment bareEnvironment(const QStringList& settings) const;

    QTemporaryDir runtime_;
};

void TestStartup::initTestCase() {
    // A private runtime directory (a temporary one has mode 0700), so that Qt
    // has no reason to warn about the one it is given.
    QVERIFY2(runtime_.isValid(), qPrintable(runtime_.errorString()));
}

QProcessEnvironment TestStartup::bareEnvironment(const QStringList& settings) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : kForeignVariables) {
        environment.remove(name);
    }
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    for (const QString& setting : settings) {
        const qsizetype equals = setting.indexOf(u'=');
        environment.insert(setting.left(equals), setting.mid(equals + 1));
    }
    return environment;
}

void TestStartup::answersOrFailsInOneLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("status");

    const QString help =
        QStringLiteral("^Usage: %1 \\[options\\]\\n.*-h, --help .*-v, --version .*$")
            .arg(QRegularExpression::escape(QString::fromUtf8(kGameProgram)));
    const QString version = oneLine(QStringLiteral("Quellmark 1.00"));
    const QString nothing = exactly(QString());
    const QString nobody = unservedDisplay();
    const QString nobodyLine =
        oneLine(QStringLiteral("quellmark: cannot open display \"%1\"").arg(nobody));
    const QString noPluginLine =
        oneLine(QStringLiteral("quellmark: no Qt platform plugin \"nosuchplugin\" is installed"));

    // The informational options, with no display at all or with a dead one,
    // and before Qt's options, which Qt never gets to apply then.
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << QStringList{} << help
                            << nothing << kSuccessStatus;
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << QStringList{} << help << nothing
                        << kSuccessStatus;
    QTest::newRow("--help, display nobody serves")
        << QStringList{QStringLiteral("--help")} << QStringList{QStringLiteral("DISPLAY=") + nobody}
        << help << nothing << kSuccessStatus;
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << QStringList{}
                               << version << nothing << kSuccessStatus;
    QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << QStringList{} << version << nothing
                        << kSuccessStatus;
    QTest::newRow("--version after Qt's options")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("nosuchplugin"),
                       QStringLiteral("-display"),  nobody,
                       QStringLiteral("-reverse"),  QStringLiteral("--version")}
        << QStringList{} << version << nothing << kSuccessStatus;
    // Qt warns about a locale that does not read UTF-8, unless the game has
    // switched the character type first.
    QTest::newRow("--version in the C locale")
        << QStringList{QStringLiteral("--version")} << QStringList{QStringLiteral("LC_ALL=C")}
        << version << nothing << kSuccessStatus;

    // What the parser cannot read.
    QTest::newRow("unknown option")
        << QStringList{QStringLiteral("--bogus")} << QStringList{} << nothing
        << oneLine(QStringLiteral("quellmark: Unknown option 'bogus'.")) << kMistakeStatus;
    QTest::newRow("unknown option beside --help")
        << QStringList{QStringLiteral("--help"), QStringLiteral("-x")} << QStringList{} << nothing
        << oneLine(QStringLiteral("quellmark: Unknown option 'x'.")) << kMistakeStatus;
    QTest::newRow("argument") << QStringList{QStringLiteral("level2")} << QStringList{} << nothing
                              << oneLine(QStringLiteral("quellmark: Unexpected argument 'level2'."))
                              << kMistakeStatus;
    QTest::newRow("Qt's option without its value")
        << QStringList{QStringLiteral("-platform")} << QStringList{} << nothing
        << oneLine(QStringLiteral("quellmark: Missing value after '-platform'.")) << kMistakeStatus;

    // No window system to start on.
    QTest::newRow("no display") << QStringList{} << QStringList{} << nothing
                                << oneLine(QStringLiteral(
                                       "quellmark: cannot open display: DISPLAY is not set"))
                                << kNoDisplayStatus;
    QTest::newRow("no display, C locale")
        << QStringList{} << QStringList{QStringLiteral("LC_ALL=C")} << nothing
        << oneLine(QStringLiteral("quellmark: cannot open display: DISPLAY is not set"))
        << kNoDisplayStatus;
    QTest::newRow("display nobody serves")
        << QStringList{} << QStringList{QStringLiteral("DISPLAY=") + nobody} << nothing
        << nobodyLine << kNoDisplayStatus;
    QTest::newRow("display name with an escape sequence")
        << QStringList{} << QStringList{QStringLiteral("DISPLAY=\x1b[7m") + nobody} << nothing
        << oneLine(QStringLiteral("quellmark: cannot open display \"\\033[7m%1\"").arg(nobody))
        << kNoDisplayStatus;
    QTest::newRow("-display nobody serves")
        << QStringList{QStringLiteral("-display"), nobody} << QStringList{} << nothing << nobodyLine
        << kNoDisplayStatus;
    QTest::newRow("-platform missing plugin")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("nosuchplugin")} << QStringList{}
        << nothing << noPluginLine << kNoDisplayStatus;
    QTest::newRow("QT_QPA_PLATFORM missing plugin")
        << QStringList{} << QStringList{QStringLiteral("QT_QPA_PLATFORM=nosuchplugin")} << nothing
        << noPluginLine << kNoDisplayStatus;
    QTest::newRow("no Wayland compositor")
        << QStringList{}
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland"),
                       QStringLiteral("WAYLAND_DISPLAY=nobody-here")}
        << nothing
        << oneLine(QStringLiteral(
               "quellmark: cannot connect to the Wayland compositor \"nobody-here\""))
        << kNoDisplayStatus;
}

void TestStartup::answersOrFailsInOneLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, settings);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(int, status);

    quellmark::testing::ChildProcess game;
    game.setProcessEnvironment(bareEnvironment(settings));
    game.start(QString::fromUtf8(kGameProgram), arguments);
    QVERIFY2(game.waitForFinished(kAnswerMs), qPrintable(game.errorString()));
    const QString gameOut = QString::fromLocal8Bit(game.readAllStandardOutput());
    const QString gameErr = QString::fromLocal8Bit(game.readAllStandardError());
    QVERIFY2(game.exitStatus() == QProcess::NormalExit,
             qPrintable(
                 QStringLiteral("ended by signal %1; said: %2").arg(game.exitCode()).arg(gameErr)));
    QVERIFY2(QRegularExpression(out, QRegularExpression::DotMatchesEverythingOption)
                 .match(gameOut)
                 .hasMatch(),
             qPrintable(gameOut));
    QVERIFY2(QRegularExpression(err, QRegularExpression::DotMatchesEverythingOption)
                 .match(gameErr)
                 .hasMatch(),
             qPrintable(gameErr));
    QCOMPARE(game.exitCode(), status);
}

void TestStartup::passesOnWhatQtSaidWhenTheStartWorks() {
    // Qt falls back to the second platform and warns about the first; the
    // warning is held back while Qt starts, and must not be lost.
    quellmark::testing::ChildProcess game;
    game.setProcessEnvironment(
        bareEnvironment({QStringLiteral("QT_QPA_PLATFORM=nosuchplugin;offscreen")}));
    game.start(QString::fromUtf8(kGameProgram), {});
    QByteArray err;
    const bool warned = QTest::qWaitFor(
        [&] {
            err += game.readAllStandardError();
            return err.contains("\"nosuchplugin\"") || game.state() == QProcess::NotRunning;
        },
        kWindowAppearsMs);
    QVERIFY2(warned, err.constData());
    QVERIFY2(game.state() == QProcess::Running,
             qPrintable(QStringLiteral("ended with %1: %2").arg(game.exitCode()).arg(err)));
    QVERIFY2(err.contains("Could not find the Qt platform plugin \"nosuchplugin\""),
             err.constData());
}

// How a test ends the game.
enum class Ending { CtrlE, Sigterm };
Q_DECLARE_METATYPE(Ending)

void TestStartup::livesWithANegativeScaleFactor_data() {
    QTest::addColumn<QString>("factor");
    QTest::addColumn<Ending>("ending");
    // Qt gives the window -1 x -1 pixels; the game used to crash painting into it.
    QTest::newRow("-1, Ctrl+E") << QStringLiteral("-1") << Ending::CtrlE;
    QTest::newRow("-1, SIGTERM") << QStringLiteral("-1") << Ending::Sigterm;
    QTest::newRow("-2, Ctrl+E") << QStringLiteral("-2") << Ending::CtrlE;
    QTest::newRow("-2, SIGTERM") << QStringLiteral("-2") << Ending::Sigterm;
}

void TestStartup::livesWithANegativeScaleFactor() {
    QFETCH(QString, factor);
    QFETCH(Ending, ending);
    XSession session;
    QString failure;
    QVERIFY2(session.start(failure), qPrintable(failure));

    quellmark::testing::ChildProcess game;
    const QStringList windows =
        startShown(session, game, {QStringLiteral("QT_SCALE_FACTOR=") + factor}, failure);
    QVERIFY2(!windows.isEmpty(), qPrintable(failure));

    // The boat steps every 200 ms, and each step is painted: fifteen of them.
    QVERIFY2(
        !game.waitForFinished(kStaysAliveMs),
        qPrintable(QStringLiteral("ended within %1 ms of showing its window, %2 %3: %4")
                       .arg(kStaysAliveMs)
                       .arg(game.exitStatus() == QProcess::CrashExit ? "by signal" : "with status")
                       .arg(game.exitCode())
                       .arg(QString::fromLocal8Bit(game.readAllStandardError()))));

    if (ending == Ending::CtrlE) {
        const quellmark::testing::ToolRun keys =
            pressKeys(session, windows.constFirst(), QStringLiteral("ctrl+e"));
        QVERIFY2(keys.succeeded(), qPrintable(keys.describe()));
    } else {
        game.terminate();
    }
    QVERIFY2(
        game.waitForFinished(kProgramEndsMs),
        qPrintable(QStringLiteral("still running %1 ms after the ending").arg(kProgramEndsMs)));
    const QString err = QString::fromLocal8Bit(game.readAllStandardError());
    if (ending == Ending::CtrlE) {
        QVERIFY2(game.exitStatus() == QProcess::NormalExit, qPrintable(err));
        QCOMPARE(game.exitCode(), kSuccessStatus);
    } else {
        // The game leaves SIGTERM to the system, as any program that keeps nothing.
        QVERIFY2(game.exitStatus() == QProcess::CrashExit, qPrintable(err));
        QCOMPARE(game.exitCode(), SIGTERM);
    }
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
