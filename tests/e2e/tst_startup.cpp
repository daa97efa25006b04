// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// How the built game starts: it answers its command line without a display,
// ends with one line and status 1 when it finds no window system to show
// itself on, and the same when its X server goes away while it runs; a
// scale factor that leaves its window no area does not bring it down. No case
// may end in a signal (an abort, a core dump) it was not sent.

#include "bomb_aim.h"
#include "child_process.h"
#include "game_under_test.h"
#include "image_difference.h"
#include "waits.h"
#include "x_actions.h"
#include "x_session.h"
#include "x_window_info.h"

#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <linux/close_range.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest/QtTest>

using namespace quellmark::testing;

namespace {

// Beyond standard input, output and error; where the kernel has no
// close_range, the descriptors looked at one by one for being inherited.
constexpr int kFirstInheritedDescriptor = 3;
constexpr int kInheritedDescriptorsLooked = 4096;

// How long a game must keep running where it used to crash at the boat's first step.
constexpr int kStaysAliveMs = 3000;

// The statuses the program promises.
constexpr int kSuccessStatus = 0;
constexpr int kNoDisplayStatus = 1;
constexpr int kMistakeStatus = 2;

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

// Makes the X server go the way that breaks a writer: the server is
// frozen, so it can neither read nor close anything, and its end of every
// connection is shut for reading, with what was waiting for it thrown away.
// A client's next write, or the one it is blocked in, then finds nobody to
// read it and fails with EPIPE, and raises SIGPIPE, every time; its reading
// sees nothing. (A server that simply dies closes its connections, and the
// client's reader thread nearly always notices the hang-up before the next
// write: the SIGPIPE path would be left to chance.) The server stays frozen
// until it is sent SIGCONT.
bool endReadingOfTheServer(qint64 server, QString& failure) {
    const auto pid = static_cast<pid_t>(server);
    if (::kill(pid, SIGSTOP) != 0) {
        failure = QStringLiteral("cannot stop the X server: %1").arg(qt_error_string(errno));
        return false;
    }
    // Debian 12's <sys/pidfd.h> lacks extern "C", so the calls are made directly.
    const auto pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0) {
        failure = QStringLiteral("pidfd_open: %1").arg(qt_error_string(errno));
        return false;
    }
    int cut = 0;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(server));
    for (const QString& name : fds.entryList(QDir::Files | QDir::System)) {
        if (!QFileInfo(fds.filePath(name)).symLinkTarget().contains(QStringLiteral("socket:"))) {
            continue;
        }
        const auto fd = static_cast<int>(::syscall(SYS_pidfd_getfd, pidfd, name.toInt(), 0));
        if (fd < 0) {
            continue;
        }
        if (::shutdown(fd, SHUT_RD) == 0) {
            ++cut;
            char buffer[4096];
            while (::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
            }
        }
        ::close(fd);
    }
    ::close(pidfd);
    if (cut == 0) {
        failure = QStringLiteral("found no connection of the X server to cut");
        return false;
    }
    return true;
}

// Whether a look at the client area finds no bomb waiting at the top: it falls.
bool bombFalls(const QImage& clientArea, const QImage& background) {
    const QRect bombRows(0, 0, kClientSize.width(), kBombStartBox.height());
    return differingColumns(clientArea, background, bombRows).isEmpty();
}

// Drops a bomb by the pointer alone and returns once a look sees it fall,
// so that the game is then repainting it and waits for no answer from the
// server. Not by a key: the first key through XTest switches the server's
// keyboard, Qt reloads the keymap and waits for the server's replies, and a
// server frozen then leaves the game waiting for ever instead of writing.
// The pointer's own first use is settled first, by a press on the sky that
// a look must see the bomb follow.
bool dropAndSeeItFall(const XSession& session, const QString& windowId, QString& failure) {
    const std::optional<QRect> window = parseWindowGeometry(
        session.run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windowId}).out);
    const std::optional<QImage> background = loadBackground();
    if (!window || !background) {
        failure = QStringLiteral("no geometry of the game window, or no background picture");
        return false;
    }
    const GameOnScreen game{session, windowId, window->height() - kClientSize.height()};
    std::optional<Sighting> first;
    std::optional<Sighting> seen;
    const auto look = [&] {
        const std::optional<QImage> shown = game.clientArea();
        seen = shown ? sight(*shown, *background) : std::nullopt;
        return seen.has_value();
    };
    if (!QTest::qWaitFor(look, kRedrawMs)) {
        failure = quellmark::testing::waitedInVain(QStringLiteral("a look at the waiting bomb"),
                                                   kRedrawMs);
        return false;
    }
    first = seen;
    const int pressX = first->bombLeft < kClientSize.width() / 2 ? kClientSize.width() * 3 / 4
                                                                 : kClientSize.width() / 4;
    const quellmark::testing::ToolRun press = game.click({pressX, kSkyY});
    if (!press.succeeded()) {
        failure = press.describe();
        return false;
    }
    if (!QTest::qWaitFor([&] { return look() && seen->bombLeft != first->bombLeft; }, kRedrawMs)) {
        failure = quellmark::testing::waitedInVain(
            QStringLiteral("the bomb to follow a press on the sky"), kRedrawMs);
        return false;
    }
    // A look that comes after a whole fall has missed it: the bomb is
    // dropped again.
    QElapsedTimer trying;
    trying.start();
    while (trying.elapsed() < kRedrawMs) {
        const std::optional<Dropped> dropped = dropOffTheBoat(game, *background, failure);
        if (!dropped) {
            return false;
        }
        while (dropped->sinceDrop.elapsed() < kLastHitTestMs) {
            const std::optional<QImage> shown = game.clientArea();
            if (shown && bombFalls(*shown, *background)) {
                return true;
            }
        }
    }
    failure =
        quellmark::testing::waitedInVain(QStringLiteral("a look at the bomb falling"), kRedrawMs);
    return false;
}

// Starts the game on the session's display, with `settings` added to its
// environment, and gives its window once it shows; an empty list, and why
// in `failure`, if it does not.
QStringList startShown(const XSession& session, quellmark::testing::ChildProcess& game,
                       const QStringList& settings, QString& failure) {
    QProcessEnvironment environment = session.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (const QString& setting : settings) {
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    }
    game.setProcessEnvironment(environment);
    game.start(QString::fromUtf8(kGameProgram), {});
    if (!game.waitForStarted(kWindowAppearsMs)) {
        failure = game.errorString();
        return {};
    }
    return waitForGameWindows(session, game, failure);
}

// How many processes and threads run as `user` now: what its limit of
// processes counts.
int tasksOf(uid_t user) {
    int tasks = 0;
    const QDir processes(QStringLiteral("/proc"));
    for (const QString& pid : processes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(processes.filePath(pid + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly)) {
            continue;
        }
        for (const QByteArray& line : status.readAll().split('\n')) {
            // The real user id comes first.
            if (line.startsWith("Uid:") &&
                line.mid(4).simplified().split(' ').value(0).toUInt() == user) {
                tasks += static_cast<int>(QDir(processes.filePath(pid + QStringLiteral("/task")))
                                              .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                              .size());
            }
        }
    }
    return tasks;
}

// The first user id from here on that no account has and nothing runs as:
// a user of its own for the game, whose limit of processes then counts the
// game's threads alone.
uid_t idleUserId() {
    constexpr uid_t kFirstCandidate = 61000;
    uid_t id = kFirstCandidate;
    while (::getpwuid(id) != nullptr || tasksOf(id) != 0) {
        ++id;
    }
    return id;
}

// A copy of the game and a home for it that another user may use, since
// the build tree may lie in a folder only root can enter.
class OtherUsersGame {
public:
    bool prepare(uid_t user, QString& failure) {
        const QString program = folder_.filePath(QStringLiteral("quellmark"));
        home_ = folder_.filePath(QStringLiteral("home"));
        const QFileDevice::Permissions open = QFile::ReadOwner | QFile::WriteOwner |
                                              QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                              QFile::ReadOther | QFile::ExeOther;
        if (!folder_.isValid() || !QFile::setPermissions(folder_.path(), open) ||
            !QFile::copy(QString::fromUtf8(kGameProgram), program) ||
            !QFile::setPermissions(program, open) || !QDir().mkpath(home_) ||
            ::chown(home_.toLocal8Bit().constData(), user, user) != 0 ||
            // Owner-only, as Qt wants a runtime directory.
            !QFile::setPermissions(home_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
            failure = QStringLiteral("cannot put a copy of the game for user %1 in %2")
                          .arg(user)
                          .arg(folder_.path());
            return false;
        }
        program_ = program;
        return true;
    }
    QString program() const { return program_; }
    QString home() const { return home_; }

private:
    QTemporaryDir folder_;
    QString program_;
    QString home_;
};

QString exactly(const QString& text) {
    return QRegularExpression::anchoredPattern(QRegularExpression::escape(text));
}

QString oneLine(const QString& text) {
    return exactly(text + u'\n');
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void answersOrFailsInOneLine_data();
    void answersOrFailsInOneLine();
    void passesOnWhatQtSaidWhenTheStartWorks();
    void endsInOneLineWhenTheXServerGoes_data();
    void endsInOneLineWhenTheXServerGoes();
    void livesWithANegativeScaleFactor_data();
    void livesWithANegativeScaleFactor();
    void endsInOneLineUnderAResourceLimit_data();
    void endsInOneLineUnderAResourceLimit();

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

// How the X server goes.
enum class ServerGoes {
    // It ends and closes its connections; the game's reader thread finds
    // the hang-up.
    Ends,
    // It stops reading while a falling bomb is repainted every 20 ms; the
    // game's write finds the pipe broken (SIGPIPE).
    StopsReadingMidFall,
    // It ends just after a key, the first through XTest, has switched its
    // keyboard: Qt reloads the keymap, and when the server goes before it
    // has answered, Qt warns of what it lacks before it finds the
    // connection broken. On a busy machine this is the usual way.
    EndsAfterAKey,
};
Q_DECLARE_METATYPE(ServerGoes)

void TestStartup::endsInOneLineWhenTheXServerGoes_data() {
    QTest::addColumn<ServerGoes>("goes");
    QTest::newRow("server ends") << ServerGoes::Ends;
    QTest::newRow("server stops reading mid-fall") << ServerGoes::StopsReadingMidFall;
    QTest::newRow("server ends after a key") << ServerGoes::EndsAfterAKey;
}

void TestStartup::endsInOneLineWhenTheXServerGoes() {
    QFETCH(ServerGoes, goes);
    XSession session;
    QString failure;
    QVERIFY2(session.start(failure), qPrintable(failure));

    quellmark::testing::ChildProcess game;
    const QStringList windows = startShown(session, game, {}, failure);
    QVERIFY2(!windows.isEmpty(), qPrintable(failure));

    const auto server = static_cast<pid_t>(session.serverProcessId());
    switch (goes) {
    case ServerGoes::Ends:
        session.stop();
        break;
    case ServerGoes::StopsReadingMidFall:
        QVERIFY2(dropAndSeeItFall(session, windows.constFirst(), failure), qPrintable(failure));
        QVERIFY2(endReadingOfTheServer(server, failure), qPrintable(failure));
        break;
    case ServerGoes::EndsAfterAKey: {
        const quellmark::testing::ToolRun key =
            pressKeys(session, windows.constFirst(), QStringLiteral("shift"));
        QVERIFY2(key.succeeded(), qPrintable(key.describe()));
        ::kill(server, SIGKILL);
        break;
    }
    }
    QVERIFY2(game.waitForFinished(kProgramEndsMs), "the game outlives its X server");
    const QString err = QString::fromLocal8Bit(game.readAllStandardError());
    QVERIFY2(
        game.exitStatus() == QProcess::NormalExit,
        qPrintable(QStringLiteral("ended by signal %1; said: %2").arg(game.exitCode()).arg(err)));
    QCOMPARE(game.exitCode(), kNoDisplayStatus);
    // Qt finds the broken connection through XCB or through Xlib, which
    // would add a line of its own, or through a reply that never came;
    // whichever way, one line is said.
    QCOMPARE(err, QStringLiteral("quellmark: lost the connection to the X server\n"));
    QCOMPARE(game.readAllStandardOutput(), QByteArray());
    if (goes == ServerGoes::StopsReadingMidFall) {
        // Thawed, the server can take the session's request to end.
        ::kill(server, SIGCONT);
    }
    session.stop();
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

void TestStartup::endsInOneLineUnderAResourceLimit_data() {
    QTest::addColumn<int>("resource");
    QTest::addColumn<qulonglong>("limit");
    // The game's whole standard error when it cannot start under the limit,
    // as a pattern; empty for a limit it must start and play under.
    QTest::addColumn<QString>("err");

    // Descriptors: the count the process has open when it starts depends on
    // what it is given, so the free count is any.
    const QString fewFiles =
        oneLine(QStringLiteral("quellmark: too few file descriptors: the limit of open "
                               "files leaves NUMBER free, and the game needs 16"))
            .replace(QStringLiteral("NUMBER"), QStringLiteral("\\d+"));
    const auto tooLittle = [](int mebibytes) {
        return oneLine(QStringLiteral("quellmark: not enough memory: the address space is "
                                      "limited to %1 MiB, and the game needs 256 MiB")
                           .arg(mebibytes));
    };
    const QString noThread = oneLine(QStringLiteral(
        "quellmark: cannot start a thread: too many processes or threads are running"));
    // prlimit takes bytes; at each of these limits the game used to fail:
    // One descriptor free: Qt said no platform plugin was installed. Five
    // or six: GLib trapped creating a pipe. Eight: Fontconfig found no configuration.
    QTest::newRow("--nofile=4") << int{RLIMIT_NOFILE} << qulonglong{4} << fewFiles;
    QTest::newRow("--nofile=6") << int{RLIMIT_NOFILE} << qulonglong{6} << fewFiles;
    QTest::newRow("--nofile=8") << int{RLIMIT_NOFILE} << qulonglong{8} << fewFiles;
    QTest::newRow("--nofile=64") << int{RLIMIT_NOFILE} << qulonglong{64} << QString();
    // 85 to 98 MB: a hang with no window; 90 MB: std::bad_alloc and a core;
    // just under 100 MB: SIGSEGV in Fontconfig; about 100 MB: the window,
    // then "lost the connection" when Qt's reader could not map memory.
    QTest::newRow("--as=90000000") << int{RLIMIT_AS} << qulonglong{90'000'000} << tooLittle(85);
    QTest::newRow("--as=100000000") << int{RLIMIT_AS} << qulonglong{100'000'000} << tooLittle(95);
    QTest::newRow("--as=200000000") << int{RLIMIT_AS} << qulonglong{200'000'000} << tooLittle(190);
    QTest::newRow("--as=300000000") << int{RLIMIT_AS} << qulonglong{300'000'000} << QString();
    // One or two: Qt could not start its threads and waited for ever.
    QTest::newRow("--nproc=1") << int{RLIMIT_NPROC} << qulonglong{1} << noThread;
    QTest::newRow("--nproc=2") << int{RLIMIT_NPROC} << qulonglong{2} << noThread;
    QTest::newRow("--nproc=64") << int{RLIMIT_NPROC} << qulonglong{64} << QString();
}

void TestStartup::endsInOneLineUnderAResourceLimit() {
    QFETCH(int, resource);
    QFETCH(qulonglong, limit);
    QFETCH(QString, err);
#ifdef QUELLMARK_GAME_SANITIZED
    if (resource == RLIMIT_AS) {
        QSKIP("the sanitized game reserves terabytes of address space for its shadow memory at "
              "its first instruction, so under any such limit it fails before the game's code "
              "runs; the release and debug builds hold the rule");
    }
#endif
    XSession session;
    QString failure;
    QVERIFY2(session.start(failure), qPrintable(failure));

    QProcessEnvironment environment = session.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QString program = QString::fromUtf8(kGameProgram);
    // The limit of processes binds no root, so root runs the game as a user
    // of its own. Any other user runs it as itself, and a limit the game
    // must play under is raised by what that user runs already.
    const bool ownUser = resource == RLIMIT_NPROC && ::geteuid() == 0;
    const uid_t user = ownUser ? idleUserId() : 0;
    if (resource == RLIMIT_NPROC && !ownUser && err.isEmpty()) {
        limit += static_cast<qulonglong>(tasksOf(::getuid()));
    }
    OtherUsersGame copy;
    if (ownUser) {
        QVERIFY2(copy.prepare(user, failure), qPrintable(failure));
        program = copy.program();
        environment.insert(QStringLiteral("HOME"), copy.home());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), copy.home());
    }
    quellmark::testing::ChildProcess game;
    game.setProcessEnvironment(environment);
    const auto resourceName = static_cast<__rlimit_resource>(resource);
    const rlimit bound{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
    game.setChildProcessModifier([resourceName, bound, ownUser, user] {
        // The game gets standard input, output and error alone, as from a
        // shell: what the test was given (ctest's and make's descriptors)
        // would count against the limit of open files.
        if (::close_range(kFirstInheritedDescriptor, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
            for (int fd = kFirstInheritedDescriptor; fd < kInheritedDescriptorsLooked; ++fd) {
                ::fcntl(fd, F_SETFD, FD_CLOEXEC);
            }
        }
        // A limit that does not take would let the row pass untested.
        if (::setrlimit(resourceName, &bound) != 0) {
            ::_exit(EXIT_FAILURE);
        }
        if (ownUser &&
            (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0)) {
            ::_exit(EXIT_FAILURE);
        }
        // After the change of user, which clears it.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
    game.start(program, {});
    QVERIFY2(game.waitForStarted(kAnswerMs), qPrintable(game.errorString()));

    if (err.isEmpty()) {
        const QStringList windows = waitForGameWindows(session, game, failure);
        QVERIFY2(
            !windows.isEmpty(),
            qPrintable(QStringLiteral("%1; said: %2")
                           .arg(failure, QString::fromLocal8Bit(game.readAllStandardError()))));
        const quellmark::testing::ToolRun keys =
            pressKeys(session, windows.constFirst(), QStringLiteral("ctrl+e"));
        QVERIFY2(keys.succeeded(), qPrintable(keys.describe()));
    }
    // A game that hangs is stopped by this deadline, which a start refused
    // early or a game ended by Ctrl+E meets with ease.
    const bool ended = game.waitForFinished(err.isEmpty() ? kProgramEndsMs : kAnswerMs);
    const QString said = QString::fromLocal8Bit(game.readAllStandardError());
    QVERIFY2(ended, qPrintable(QStringLiteral("still running, having said: %1").arg(said)));
    QVERIFY2(
        game.exitStatus() == QProcess::NormalExit,
        qPrintable(QStringLiteral("ended by signal %1; said: %2").arg(game.exitCode()).arg(said)));
    if (err.isEmpty()) {
        QCOMPARE(game.exitCode(), kSuccessStatus);
        return;
    }
    QVERIFY2(QRegularExpression(err).match(said).hasMatch(), qPrintable(said));
    QCOMPARE(game.exitCode(), kNoDisplayStatus);
    QCOMPARE(game.readAllStandardOutput(), QByteArray());
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
