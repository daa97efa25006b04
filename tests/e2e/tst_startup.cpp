// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// How the built game starts: it answers its command line without a display,
// ends with one line and status 1 when it finds no window system to show
// itself on, an X server that refuses it or a device pixel ratio it does not
// play at, and plays whatever its surroundings: Qt's debug logging on, a
// standard stream closed, at the edges of its ratios. No case may end in a
// signal (an abort, a core dump) it was not sent, and none may hang. How it ends when its X server
// goes is in tst_lost_display.cpp, and under the limits of a process in tst_start_limits.cpp.

#include "child_process.h"
#include "game_start.h"
#include "game_under_test.h"
#include "wayland_log.h"
#include "weston_session.h"
#include "x_actions.h"
#include "x_session.h"

#include <csignal>
#include <optional>
#include <unistd.h>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest/QtTest>

using namespace quellmark::testing;

namespace {

// How long a game must keep running where it used to crash at the boat's first step.
constexpr int kStaysAliveMs = 3000;

// Longer than a socket path may be (108 bytes), as long as an environment
// variable can be.
constexpr int kLongWaylandDisplay = 100'000;

// An X authority file of one MIT-MAGIC-COOKIE-1 entry that serves any
// display: family FamilyWild, no address, no display number (libXau's format).
QByteArray authorityEntry(const QByteArray& cookie) {
    constexpr quint16 kFamilyWild = 0xffff;
    QByteArray entry;
    const auto addShort = [&](quint16 value) {
        entry.append(static_cast<char>(value >> 8)).append(static_cast<char>(value & 0xff));
    };
    const auto addField = [&](const QByteArray& field) {
        addShort(static_cast<quint16>(field.size()));
        entry.append(field);
    };
    addShort(kFamilyWild);
    addField(QByteArray());
    addField(QByteArray());
    addField(QByteArrayLiteral("MIT-MAGIC-COOKIE-1"));
    addField(cookie);
    return entry;
}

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
    void answersWithAClosedStream_data();
    void answersWithAClosedStream();
    void passesOnWhatQtSaidWhenTheStartWorks();
    void saysWhyTheXServerRefusedIt_data();
    void saysWhyTheXServerRefusedIt();
    void playsWhateverItsSurroundings_data();
    void playsWhateverItsSurroundings();
    void drawsOnWaylandWithDebugLogging_data();
    void drawsOnWaylandWithDebugLogging();
    void livesAtTheEdgesOfItsRatios_data();
    void livesAtTheEdgesOfItsRatios();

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
    // libwayland used to say first that the path was too long.
    const QString longName(kLongWaylandDisplay, u'w');
    QTest::newRow("WAYLAND_DISPLAY of 100,000 characters")
        << QStringList{}
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland"),
                       QStringLiteral("WAYLAND_DISPLAY=") + longName}
        << nothing
        << oneLine(QStringLiteral("quellmark: cannot connect to the Wayland compositor: "
                                  "WAYLAND_DISPLAY makes a socket path of %1 bytes, and one may "
                                  "have 107")
                       .arg(runtime_.path().toLocal8Bit().size() + 1 + kLongWaylandDisplay))
        << kNoDisplayStatus;

    // Device pixel ratios the game does not play at, on the offscreen
    // platform, which scales as any other. 1000 and a font DPI of 100,000
    // (a ratio of 1041.67) crashed it writing through a picture that could
    // not be allocated; 0, nan, inf and 1e-9 made no window and idled for
    // ever; -1 and -2 gave a window of no area (and, without a window
    // manager, a crash); 20 and 150 failed under a limit of the address space.
    const auto refusedRatio = [](const QString& ratio) {
        return oneLine(QStringLiteral("quellmark: cannot play at a device pixel ratio of %1 "
                                      "(QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS or QT_FONT_DPI): "
                                      "the game plays at 0.5 to 4")
                           .arg(ratio));
    };
    const QString offscreen = QStringLiteral("QT_QPA_PLATFORM=offscreen");
    const QStringList factors{QStringLiteral("1000"), QStringLiteral("150"), QStringLiteral("20"),
                              QStringLiteral("8"),    QStringLiteral("0.4"), QStringLiteral("0"),
                              QStringLiteral("1e-9"), QStringLiteral("-1"),  QStringLiteral("-2"),
                              QStringLiteral("nan"),  QStringLiteral("inf")};
    for (const QString& factor : factors) {
        const QString shown = factor == QStringLiteral("1e-9") ? QStringLiteral("1e-09") : factor;
        QTest::newRow(qPrintable(QStringLiteral("QT_SCALE_FACTOR=") + factor))
            << QStringList{} << QStringList{offscreen, QStringLiteral("QT_SCALE_FACTOR=") + factor}
            << nothing << refusedRatio(shown) << kNoDisplayStatus;
    }
    QTest::newRow("QT_FONT_DPI=100000")
        << QStringList{} << QStringList{offscreen, QStringLiteral("QT_FONT_DPI=100000")} << nothing
        << refusedRatio(QStringLiteral("1041.67")) << kNoDisplayStatus;
    QTest::newRow("QT_SCREEN_SCALE_FACTORS=16")
        << QStringList{} << QStringList{offscreen, QStringLiteral("QT_SCREEN_SCALE_FACTORS=16")}
        << nothing << refusedRatio(QStringLiteral("16")) << kNoDisplayStatus;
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

// Which standard stream the game is started without, as by `>&-`.
enum class Closed { Input, Output, Error };
Q_DECLARE_METATYPE(Closed)
Q_DECLARE_METATYPE(std::optional<Closed>)

namespace {

// Has the game start with the `closed` stream shut, as the shell leaves it.
void closeAtStart(QProcess& game, Closed closed) {
    const int stream = closed == Closed::Input    ? STDIN_FILENO
                       : closed == Closed::Output ? STDOUT_FILENO
                                                  : STDERR_FILENO;
    game.setChildProcessModifier([stream] { ::close(stream); });
}

} // namespace

void TestStartup::answersWithAClosedStream_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Closed>("closed");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("status");
    const QString nothing = exactly(QString());
    // The text went to a descriptor of Qt's own that took number 1, and
    // the write failed: "write error: Invalid argument". With /dev/null
    // there it goes nowhere, as it should.
    QTest::newRow("--version >&-") << QStringList{QStringLiteral("--version")} << Closed::Output
                                   << QString() << nothing << kSuccessStatus;
    QTest::newRow("--help >&-") << QStringList{QStringLiteral("--help")} << Closed::Output
                                << QString() << nothing << kSuccessStatus;
    QTest::newRow("--version <&-")
        << QStringList{QStringLiteral("--version")} << Closed::Input
        << oneLine(QStringLiteral("Quellmark 1.00")) << nothing << kSuccessStatus;
    QTest::newRow("--bogus 2>&-") << QStringList{QStringLiteral("--bogus")} << Closed::Error
                                  << nothing << QString() << kMistakeStatus;
}

void TestStartup::answersWithAClosedStream() {
    QFETCH(QStringList, arguments);
    QFETCH(Closed, closed);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(int, status);

    quellmark::testing::ChildProcess game;
    game.setProcessEnvironment(bareEnvironment({}));
    closeAtStart(game, closed);
    game.start(QString::fromUtf8(kGameProgram), arguments);
    QVERIFY2(game.waitForFinished(kAnswerMs), qPrintable(game.errorString()));
    const QString gameOut = QString::fromLocal8Bit(game.readAllStandardOutput());
    const QString gameErr = QString::fromLocal8Bit(game.readAllStandardError());
    QVERIFY2(game.exitStatus() == QProcess::NormalExit,
             qPrintable(QStringLiteral("ended by signal %1").arg(game.exitCode())));
    // A closed stream has nothing to look at.
    if (!out.isEmpty()) {
        QVERIFY2(QRegularExpression(out).match(gameOut).hasMatch(), qPrintable(gameOut));
    }
    if (!err.isEmpty()) {
        QVERIFY2(QRegularExpression(err).match(gameErr).hasMatch(), qPrintable(gameErr));
    }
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

void TestStartup::saysWhyTheXServerRefusedIt_data() {
    QTest::addColumn<bool>("cookieFile");
    QTest::addColumn<QString>("reason");
    // The X server's words, as libxcb wrote them before the game's line.
    QTest::newRow("no cookie") << false
                               << QStringLiteral(
                                      "Authorization required, but no authorization protocol "
                                      "specified");
    QTest::newRow("wrong cookie") << true << QStringLiteral("Invalid MIT-MAGIC-COOKIE-1 key");
}

void TestStartup::saysWhyTheXServerRefusedIt() {
    QFETCH(bool, cookieFile);
    QFETCH(QString, reason);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString serverAuthority = folder.filePath(QStringLiteral("server"));
    const QString gameAuthority = folder.filePath(QStringLiteral("game"));
    for (const auto& [path, cookie] : {std::pair{serverAuthority, QByteArray(16, '\x5a')},
                                       std::pair{gameAuthority, QByteArray(16, '\x33')}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(authorityEntry(cookie)) > 0);
    }
    // An X server of its own that wants a cookie; the game needs no window
    // manager to be refused.
    quellmark::testing::ChildProcess server;
    server.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-auth"),
                  serverAuthority, QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                  QStringLiteral("-noreset")});
    QByteArray announced;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     announced += server.readAllStandardOutput();
                     return announced.contains('\n') || server.state() == QProcess::NotRunning;
                 },
                 kWindowAppearsMs),
             "Xvfb does not announce its display");
    QVERIFY2(announced.contains('\n'), "Xvfb ended");
    const QString display = u':' + QString::fromLatin1(announced.trimmed());

    quellmark::testing::ChildProcess game;
    game.setProcessEnvironment(bareEnvironment(
        {QStringLiteral("DISPLAY=") + display,
         QStringLiteral("XAUTHORITY=") +
             (cookieFile ? gameAuthority : folder.filePath(QStringLiteral("none")))}));
    game.start(QString::fromUtf8(kGameProgram), {});
    QVERIFY2(game.waitForFinished(kAnswerMs), "still running");
    const QString err = QString::fromLocal8Bit(game.readAllStandardError());
    QVERIFY2(game.exitStatus() == QProcess::NormalExit, qPrintable(err));
    QCOMPARE(err, QStringLiteral("quellmark: cannot open display \"%1\": the X server refused the "
                                 "connection (check XAUTHORITY): %2\n")
                      .arg(display, reason));
    QCOMPARE(game.exitCode(), kNoDisplayStatus);
    server.stop();
}

void TestStartup::playsWhateverItsSurroundings_data() {
    // NAME=value added to the environment, NAME= alone removes NAME.
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("arguments");
    // A standard stream the game is started without, if any.
    QTest::addColumn<std::optional<Closed>>("closed");
    // What the game's qtlogging.ini in its configuration folder holds, if any.
    QTest::addColumn<QByteArray>("loggingIni");
    const std::optional<Closed> none;
    const QByteArray noIni;
    const QByteArray allDebug = QByteArrayLiteral("[Rules]\n*.debug=true\n");

    // Qt's debug logging: the watch of Qt's messages locked itself out
    // asking Qt for the native interface, which logs; no window, for ever.
    QTest::newRow("QT_LOGGING_RULES=*.debug=true")
        << QStringList{QStringLiteral("QT_LOGGING_RULES=*.debug=true")} << QStringList{} << none
        << noIni;
    QTest::newRow("QT_LOGGING_RULES=qt.nativeinterface.debug=true")
        << QStringList{QStringLiteral("QT_LOGGING_RULES=qt.nativeinterface.debug=true")}
        << QStringList{} << none << noIni;
    QTest::newRow("QT_LOGGING_CONF")
        << QStringList{QStringLiteral("QT_LOGGING_CONF=@ini")} << QStringList{} << none << allDebug;
    QTest::newRow("qtlogging.ini") << QStringList{} << QStringList{} << none << allDebug;

    // Without standard error the X connection took its number, and the
    // first warning went into the X stream: the game waited for ever.
    QTest::newRow("2>&-, XDG_RUNTIME_DIR unset")
        << QStringList{QStringLiteral("XDG_RUNTIME_DIR=")} << QStringList{}
        << std::optional(Closed::Error) << noIni;
    QTest::newRow("2>&-, XDG_RUNTIME_DIR of mode 0777")
        << QStringList{QStringLiteral("XDG_RUNTIME_DIR=@open")} << QStringList{}
        << std::optional(Closed::Error) << noIni;
    QTest::newRow("2>&-, -style unknown")
        << QStringList{} << QStringList{QStringLiteral("-style"), QStringLiteral("nosuchstyle")}
        << std::optional(Closed::Error) << noIni;
    QTest::newRow("2>&-, QT_QPA_PLATFORM=wayland;xcb")
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland;xcb"),
                       QStringLiteral("WAYLAND_DISPLAY=nobody-here")}
        << QStringList{} << std::optional(Closed::Error) << noIni;
    QTest::newRow("2>&-, debug logging")
        << QStringList{QStringLiteral("QT_LOGGING_RULES=*.debug=true")} << QStringList{}
        << std::optional(Closed::Error) << noIni;
    QTest::newRow(">&-, -style unknown")
        << QStringList{} << QStringList{QStringLiteral("-style"), QStringLiteral("nosuchstyle")}
        << std::optional(Closed::Output) << noIni;
    QTest::newRow("<&-, -style unknown")
        << QStringList{} << QStringList{QStringLiteral("-style"), QStringLiteral("nosuchstyle")}
        << std::optional(Closed::Input) << noIni;
}

void TestStartup::playsWhateverItsSurroundings() {
    QFETCH(QStringList, settings);
    QFETCH(QStringList, arguments);
    QFETCH(std::optional<Closed>, closed);
    QFETCH(QByteArray, loggingIni);
    XSession session;
    QString failure;
    QVERIFY2(session.start(failure), qPrintable(failure));

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString iniPath = folder.filePath(QStringLiteral("QtProject/qtlogging.ini"));
    const QString openRuntime = folder.filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkpath(QFileInfo(iniPath).path()) && QDir().mkpath(openRuntime));
    QVERIFY(QFile::setPermissions(openRuntime, QFileDevice::Permissions(0x7777)));
    if (!loggingIni.isEmpty()) {
        QFile ini(iniPath);
        QVERIFY(ini.open(QIODevice::WriteOnly) && ini.write(loggingIni) == loggingIni.size());
    }
    QProcessEnvironment environment = session.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    for (const QString& setting : settings) {
        const QString name = setting.section(u'=', 0, 0);
        const QString value = setting.section(u'=', 1);
        if (value.isEmpty()) {
            environment.remove(name);
        } else {
            environment.insert(name, value == QStringLiteral("@ini")    ? iniPath
                                     : value == QStringLiteral("@open") ? openRuntime
                                                                        : value);
        }
    }
    quellmark::testing::ChildProcess game;
    game.setProcessEnvironment(environment);
    if (closed) {
        closeAtStart(game, *closed);
    }
    // The debug lines are many; they are read as they come, so that the
    // game never waits on a full pipe.
    QByteArray err;
    QObject::connect(&game, &QProcess::readyReadStandardError,
                     [&] { err += game.readAllStandardError(); });
    game.start(QString::fromUtf8(kGameProgram), arguments);
    QVERIFY2(game.waitForStarted(kWindowAppearsMs), qPrintable(game.errorString()));
    // A game that hangs fails here, at the window's deadline.
    const QStringList windows = waitForGameWindows(session, game, failure);
    QVERIFY2(!windows.isEmpty(), qPrintable(failure + QStringLiteral("; said: ") +
                                            QString::fromLocal8Bit(err.right(2000))));
    const quellmark::testing::ToolRun keys =
        pressKeys(session, windows.constFirst(), QStringLiteral("ctrl+e"));
    QVERIFY2(keys.succeeded(), qPrintable(keys.describe()));
    QVERIFY2(game.waitForFinished(kProgramEndsMs), "still running after Ctrl+E");
    QVERIFY2(game.exitStatus() == QProcess::NormalExit,
             qPrintable(QStringLiteral("ended by signal %1").arg(game.exitCode())));
    QCOMPARE(game.exitCode(), kSuccessStatus);
    if (!loggingIni.isEmpty() || settings.join(u' ').contains(QStringLiteral("debug"))) {
        if (!closed) {
            QVERIFY2(err.contains("qt."), "none of Qt's debug lines came out");
        }
    }
}

void TestStartup::drawsOnWaylandWithDebugLogging_data() {
    QTest::addColumn<QString>("rules");
    // The same deadlock as on X: no frame, for ever.
    QTest::newRow("*.debug=true") << QStringLiteral("*.debug=true");
    QTest::newRow("qt.nativeinterface.debug=true")
        << QStringLiteral("qt.nativeinterface.debug=true");
}

void TestStartup::drawsOnWaylandWithDebugLogging() {
    QFETCH(QString, rules);
    WestonSession compositor;
    QString failure;
    QVERIFY2(compositor.start(failure), qPrintable(failure));
    QProcessEnvironment environment = compositor.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
    // The protocol log shows the first frame.
    environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("1"));
    quellmark::testing::ChildProcess game;
    game.setProcessEnvironment(environment);
    QByteArray err;
    QObject::connect(&game, &QProcess::readyReadStandardError,
                     [&] { err += game.readAllStandardError(); });
    game.start(QString::fromUtf8(kGameProgram), {});
    QVERIFY2(game.waitForStarted(kWindowAppearsMs), qPrintable(game.errorString()));
    // A game that hangs fails here, at the window's deadline.
    const bool drawn = QTest::qWaitFor(
        [&] { return parseWaylandLog(err).firstFrameSent() || game.state() != QProcess::Running; },
        kWindowAppearsMs);
    QVERIFY2(drawn && game.state() == QProcess::Running,
             qPrintable(QString::fromLocal8Bit(err.right(2000))));
    QVERIFY2(err.contains("qt."), "none of Qt's debug lines came out");
    game.terminate();
    QVERIFY2(game.waitForFinished(kProgramEndsMs), "still running after SIGTERM");
    QVERIFY(game.exitStatus() == QProcess::CrashExit);
    QCOMPARE(game.exitCode(), SIGTERM);
}

// How a test ends the game.
enum class Ending { CtrlE, Sigterm };
Q_DECLARE_METATYPE(Ending)

void TestStartup::livesAtTheEdgesOfItsRatios_data() {
    QTest::addColumn<QString>("factor");
    QTest::addColumn<Ending>("ending");
    // The least and the greatest ratio the game plays at; in between is
    // played by the scaled runs.
    QTest::newRow("0.5, Ctrl+E") << QStringLiteral("0.5") << Ending::CtrlE;
    QTest::newRow("0.5, SIGTERM") << QStringLiteral("0.5") << Ending::Sigterm;
    QTest::newRow("4, Ctrl+E") << QStringLiteral("4") << Ending::CtrlE;
    QTest::newRow("4, SIGTERM") << QStringLiteral("4") << Ending::Sigterm;
}

void TestStartup::livesAtTheEdgesOfItsRatios() {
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
