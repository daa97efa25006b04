// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The sanitized game under a storm of random real X input: presses all over
// the window, the keys its button, menu and message box answer, the menu
// opened and closed, message boxes closed. The game is started again each
// time an Exit path ends it. Fails on a sanitizer report, on any end but a
// clean exit with status 0, on two message boxes at once, on a box that
// does not close and on a game that takes too many inputs without an end,
// as one that no longer receives them would. A window of another program
// stays on the screen all along, as on a desktop, and is no box. Its keys go
// to whatever holds the focus: before each batch the storm looks, and gives
// the focus back to the game if something else has it, counting how often.
// It prints the ends of each minute, so that a storm whose ends stop can be
// seen from its output.
//
// STORM_EVENTS bounds the storm by inputs (3000 unless given), STORM_SECONDS
// by time instead; STORM_SEED repeats a storm, whose seed is printed.

#include "bomb_aim.h"
#include "child_process.h"
#include "game_under_test.h"
#include "storm_input.h"
#include "tool_run.h"
#include "waits.h"
#include "x_actions.h"
#include "x_connection.h"
#include "x_session.h"
#include "x_window_info.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>

using namespace quellmark::testing;

namespace {

constexpr qint64 kDefaultEvents = 3000;
// Inputs per run of xdotool; the checks come between two runs.
constexpr int kEventsPerBatch = 12;
// A box still open after this many checks in a row is closed on purpose.
constexpr int kChecksBeforeClosingABox = 3;

// How long one Ctrl+E is given before the keys go again.
constexpr int kExitRetryMs = 1000;
constexpr int kBatchMs = 60'000;
constexpr int kPollMs = 1;
constexpr qsizetype kReportTailChars = 4000;
// Ctrl+E, one input in about 200, always exits, and File > Exit does too:
// a game still running after this many inputs in a row is not receiving
// them (the storms so far saw one end in 4 to 176 inputs; by chance alone
// 5000 would come far less than once in a million games).
constexpr qint64 kMostInputsWithoutAnEnd = 5000;
// How often the storm prints its ends so far.
constexpr qint64 kIntervalMs = 60'000;
constexpr qint64 kMsPerSecond = 1000;

// What the sanitizers print when they find something.
const QStringList kReportMarks{QStringLiteral("ERROR: AddressSanitizer"),
                               QStringLiteral("ERROR: LeakSanitizer"),
                               QStringLiteral("runtime error:")};

std::optional<qint64> environmentNumber(const char* name) {
    bool isNumber = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&isNumber);
    return isNumber ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

class TestInputStorm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void stormEndsOnlyByExitAndNeverStacksBoxes();
    void cleanupTestCase();

private:
    // Starts a game and waits for its window; on failure says why.
    bool startGame(QString& failure);
    // Checks how the game that has just ended did so; on failure says why.
    bool checkEnd(QString& failure);
    // Ends the running game by Ctrl+E, closing a box first if one is open.
    bool exitGame(QString& failure);
    bool budgetLeft() const;
    // Gives the focus back to the game's window if a window of no game of
    // ours holds it, and counts that.
    void keepFocusOnGame();
    // Prints the interval's ends once it is over, or at the end of the storm.
    void printInterval(bool last);
    // Reads what the client list watch printed since the last look: counts
    // each message box once and fails if two were managed at once.
    bool readClientLists(QString& failure);
    // The id base of the X client that made the window.
    qulonglong idBase(qulonglong windowId) const {
        return windowId & ~qulonglong{session_.resourceIdMask()};
    }

    XSession session_;
    // Another client on the display, with a managed window of its own.
    quellmark::testing::XConnection otherClient_;
    QTemporaryDir logs_;
    std::unique_ptr<quellmark::testing::ChildProcess> game_;
    // xprop printing the window manager's list of managed windows on every
    // change, so that a box opened and closed between two looks still counts.
    quellmark::testing::ChildProcess clientLists_;
    QByteArray clientListsPending_;
    std::set<qulonglong> boxesSeen_;
    std::set<qulonglong> gameWindows_;
    // The id bases of the games' X clients, which every window of theirs shares.
    std::set<qulonglong> gameIdBases_;
    std::unique_ptr<StormInput> input_;
    QString windowId_;
    QString logPath_;
    unsigned seed_ = 0;
    std::optional<qint64> eventLimit_;
    std::optional<qint64> timeLimitMs_;
    QElapsedTimer sinceStart_;
    qint64 events_ = 0;
    // Inputs sent to the game now running; the most any game took.
    qint64 eventsThisGame_ = 0;
    qint64 mostEventsOfAGame_ = 0;
    int ends_ = 0;
    int focusTakenBack_ = 0;
    // Since the interval began, and the fewest ends of any whole interval.
    qint64 intervalStartMs_ = 0;
    int intervalEnds_ = 0;
    qint64 intervalEvents_ = 0;
    int intervalFocusTakenBack_ = 0;
    std::optional<int> fewestEndsInAnInterval_;
    int boxes_ = 0;
    int reports_ = 0;
};

void TestInputStorm::initTestCase() {
    QString failure;
    QVERIFY2(session_.start(failure), qPrintable(failure));
    QVERIFY(logs_.isValid());
    const std::optional<qint64> seed = environmentNumber("STORM_SEED");
    seed_ = seed ? static_cast<unsigned>(*seed) : QRandomGenerator::system()->generate();
    const std::optional<qint64> seconds = environmentNumber("STORM_SECONDS");
    if (seconds) {
        timeLimitMs_ = *seconds * kMsPerSecond;
    } else {
        eventLimit_ = environmentNumber("STORM_EVENTS").value_or(kDefaultEvents);
    }
    qInfo("storm seed %u (STORM_SEED=%u repeats this storm)", seed_, seed_);

    QVERIFY2(otherClient_.open(
                 session_.environment().value(QStringLiteral("DISPLAY")).toLocal8Bit(), failure),
             qPrintable(failure));
    otherClient_.map(otherClient_.createWindow("another program"));

    clientLists_.setProcessEnvironment(session_.environment());
    clientLists_.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-spy"),
                                                 QStringLiteral("_NET_CLIENT_LIST")});
    QVERIFY2(clientLists_.waitForStarted(kWindowAppearsMs), qPrintable(clientLists_.errorString()));
}

bool TestInputStorm::readClientLists(QString& failure) {
    while (clientLists_.waitForReadyRead(0)) {
    }
    clientListsPending_ += clientLists_.readAllStandardOutput();
    static const QRegularExpression windowIdPattern(QStringLiteral("0x[0-9a-f]+"));
    qsizetype end = 0;
    while ((end = clientListsPending_.indexOf('\n')) >= 0) {
        const QString line = QString::fromLatin1(clientListsPending_.left(end));
        clientListsPending_.remove(0, end + 1);
        int open = 0;
        QRegularExpressionMatchIterator ids = windowIdPattern.globalMatch(line);
        while (ids.hasNext()) {
            constexpr int kHex = 16;
            const qulonglong id = ids.next().captured().toULongLong(nullptr, kHex);
            // A box is a window of a game's own other than its main window;
            // a window of any other client on the display is none.
            if (gameIdBases_.count(idBase(id)) != 0 && gameWindows_.count(id) == 0) {
                ++open;
                if (boxesSeen_.insert(id).second) {
                    ++boxes_;
                }
            }
        }
        if (open > 1) {
            failure = QStringLiteral("%1 message boxes open at once: %2").arg(open).arg(line);
            return false;
        }
    }
    return true;
}

bool TestInputStorm::budgetLeft() const {
    return eventLimit_ ? events_ < *eventLimit_ : sinceStart_.elapsed() < *timeLimitMs_;
}

bool TestInputStorm::startGame(QString& failure) {
    game_ = std::make_unique<quellmark::testing::ChildProcess>();
    QProcessEnvironment environment = session_.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    game_->setProcessEnvironment(environment);
    logPath_ = logs_.filePath(QStringLiteral("game-%1.log").arg(ends_));
    game_->setStandardOutputFile(logPath_);
    game_->setStandardErrorFile(logPath_, QIODevice::Append);
    game_->start(QString::fromUtf8(kSanitizedGameProgram), {});
    if (!game_->waitForStarted(kWindowAppearsMs)) {
        failure = QStringLiteral("the game does not start: %1").arg(game_->errorString());
        return false;
    }
    QStringList windows;
    (void)QTest::qWaitFor(
        [&] {
            windows = visibleWindows(session_, kGameCaption);
            return !windows.isEmpty() || game_->state() == QProcess::NotRunning;
        },
        kWindowAppearsMs);
    if (windows.size() != 1) {
        failure =
            windows.isEmpty() && game_->state() == QProcess::Running
                ? quellmark::testing::waitedInVain("the game window to show", kWindowAppearsMs)
                : QStringLiteral("%1 game windows after start-up").arg(windows.size());
        return false;
    }
    windowId_ = windows.front();
    gameWindows_.insert(windowId_.toULongLong());
    gameIdBases_.insert(idBase(windowId_.toULongLong()));
    const std::optional<QRect> client = parseWindowGeometry(
        session_.run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windowId_}).out);
    if (!client) {
        failure = QStringLiteral("no geometry for the game window");
        return false;
    }
    input_ = std::make_unique<StormInput>(seed_ + static_cast<unsigned>(ends_), windowId_,
                                          client->height() - kClientSize.height());
    eventsThisGame_ = 0;
    return true;
}

void TestInputStorm::keepFocusOnGame() {
    // -f: the window that holds the focus itself, not the top-level one
    // xdotool would look for above it. 0 and 1 (none, the pointer's) are
    // no window of a game's.
    const ToolRun focus = session_.run(QStringLiteral("xdotool"),
                                       {QStringLiteral("getwindowfocus"), QStringLiteral("-f")});
    bool isNumber = false;
    const qulonglong focused = QString::fromLatin1(focus.out).trimmed().toULongLong(&isNumber);
    if (focus.succeeded() && isNumber && idBase(focused) == idBase(windowId_.toULongLong())) {
        return;
    }
    ++focusTakenBack_;
    ++intervalFocusTakenBack_;
    qInfo("storm: after %lld inputs the focus was on %s, not the game; taken back", events_,
          focus.succeeded() ? qPrintable(QStringLiteral("window 0x%1").arg(focused, 0, 16))
                            : "no window xdotool could name");
    const ToolRun activated =
        session_.run(QStringLiteral("xdotool"),
                     {QStringLiteral("windowactivate"), QStringLiteral("--sync"), windowId_});
    // The window goes some time before the game has ended (the sanitized
    // game checks for leaks first), so a window that cannot be activated
    // fails nothing by itself: a game that stays without the focus fails by
    // its inputs without an end.
    if (!activated.succeeded()) {
        qInfo("storm: the game window does not take the focus: %s",
              qPrintable(activated.describe()));
    }
}

void TestInputStorm::printInterval(bool last) {
    const qint64 now = sinceStart_.elapsed();
    if (!last && now - intervalStartMs_ < kIntervalMs) {
        return;
    }
    qInfo("storm: %5lld-%5lld s: %3d ends, %5lld inputs, focus taken back %d times",
          intervalStartMs_ / kMsPerSecond, now / kMsPerSecond, intervalEnds_, intervalEvents_,
          intervalFocusTakenBack_);
    if (!last) {
        fewestEndsInAnInterval_ =
            std::min(fewestEndsInAnInterval_.value_or(intervalEnds_), intervalEnds_);
    }
    intervalStartMs_ = now;
    intervalEnds_ = 0;
    intervalEvents_ = 0;
    intervalFocusTakenBack_ = 0;
}

bool TestInputStorm::checkEnd(QString& failure) {
    ++ends_;
    ++intervalEnds_;
    mostEventsOfAGame_ = std::max(mostEventsOfAGame_, eventsThisGame_);
    QFile log(logPath_);
    const QString output =
        log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
    int found = 0;
    for (const QString& mark : kReportMarks) {
        found += static_cast<int>(output.count(mark));
    }
    reports_ += found;
    const bool clean = game_->exitStatus() == QProcess::NormalExit && game_->exitCode() == 0;
    if (found == 0 && clean) {
        return true;
    }
    failure = QStringLiteral("the game ended with %1 %2 after %3 inputs, %4 sanitizer reports:\n%5")
                  .arg(game_->exitStatus() == QProcess::NormalExit ? QStringLiteral("status")
                                                                   : QStringLiteral("signal"))
                  .arg(game_->exitCode())
                  .arg(events_)
                  .arg(found)
                  .arg(output.right(kReportTailChars));
    return false;
}

bool TestInputStorm::exitGame(QString& failure) {
    for (const QString& box : visibleWindows(session_, kMessageCaption)) {
        (void)pressKeys(session_, box, QStringLiteral("Escape"));
    }
    if (!QTest::qWaitFor([&] { return visibleWindows(session_, kMessageCaption).isEmpty(); },
                         kWindowGoesMs)) {
        failure = QStringLiteral("a message box does not close");
        return false;
    }
    // Escape first closes a menu that may be open. A menu that opens late,
    // under load, can still hold the keyboard and keep the window from taking
    // the focus, so the keys go again until the game ends or time is up.
    QElapsedTimer sinceExit;
    sinceExit.start();
    do {
        (void)pressKeys(session_, windowId_, QStringLiteral("Escape"));
        (void)pressKeys(session_, windowId_, QStringLiteral("ctrl+e"));
        if (game_->waitForFinished(kExitRetryMs)) {
            return checkEnd(failure);
        }
    } while (sinceExit.elapsed() < kSanitizedProgramEndsMs);
    failure =
        quellmark::testing::waitedInVain("the game to end on Ctrl+E", kSanitizedProgramEndsMs);
    return false;
}

void TestInputStorm::stormEndsOnlyByExitAndNeverStacksBoxes() {
    sinceStart_.start();
    QString failure;
    QString lastBox;
    int checksWithBoxOpen = 0;
    while (budgetLeft()) {
        if (!game_ || game_->state() == QProcess::NotRunning) {
            QVERIFY2(startGame(failure), qPrintable(failure));
            lastBox.clear();
        }
        printInterval(false);
        QVERIFY2(eventsThisGame_ < kMostInputsWithoutAnEnd,
                 qPrintable(QStringLiteral("the game took %1 inputs in a row without ending: they "
                                           "no longer reach it (focus taken back %2 times)")
                                .arg(eventsThisGame_)
                                .arg(focusTakenBack_)));
        keepFocusOnGame();
        QStringList words;
        for (int i = 0; i < kEventsPerBatch; ++i) {
            input_->appendOne(words);
        }
        events_ += kEventsPerBatch;
        eventsThisGame_ += kEventsPerBatch;
        intervalEvents_ += kEventsPerBatch;
        // Fails once the window is gone half way through; the end is checked below.
        (void)quellmark::testing::runTool(session_.environment(), QStringLiteral("xdotool"), words,
                                          kBatchMs);

        QVERIFY2(readClientLists(failure), qPrintable(failure));
        if (game_->state() == QProcess::NotRunning || game_->waitForFinished(kPollMs)) {
            QVERIFY2(checkEnd(failure), qPrintable(failure));
            continue;
        }
        const QStringList boxes = visibleWindows(session_, kMessageCaption);
        QVERIFY2(boxes.size() <= 1,
                 qPrintable(QStringLiteral("%1 message boxes open at once").arg(boxes.size())));
        if (boxes.isEmpty()) {
            checksWithBoxOpen = 0;
            continue;
        }
        checksWithBoxOpen = boxes.front() == lastBox ? checksWithBoxOpen + 1 : 1;
        lastBox = boxes.front();
        if (checksWithBoxOpen >= kChecksBeforeClosingABox) {
            (void)pressKeys(session_, lastBox, QStringLiteral("Return"));
            QVERIFY2(
                QTest::qWaitFor([&] { return visibleWindows(session_, kMessageCaption).isEmpty(); },
                                kWindowGoesMs),
                "a message box does not close on Return");
            checksWithBoxOpen = 0;
        }
    }
    if (game_ && game_->state() != QProcess::NotRunning) {
        QVERIFY2(exitGame(failure), qPrintable(failure));
    }
    QVERIFY2(readClientLists(failure), qPrintable(failure));
    printInterval(true);
    qInfo("storm: seed %u, %lld events sent in %lld s, %d ends (all by Exit, status 0), %d "
          "message boxes, %d sanitizer reports",
          seed_, events_, sinceStart_.elapsed() / kMsPerSecond, ends_, boxes_, reports_);
    qInfo("storm: at most %lld inputs to one game, fewest ends in a whole minute %s, focus "
          "taken back %d times",
          mostEventsOfAGame_,
          fewestEndsInAnInterval_ ? qPrintable(QString::number(*fewestEndsInAnInterval_))
                                  : "(no whole minute)",
          focusTakenBack_);
}

void TestInputStorm::cleanupTestCase() {
    game_.reset();
    clientLists_.stop();
    session_.stop();
}

QTEST_GUILESS_MAIN(TestInputStorm)
#include "tst_input_storm.moc"
