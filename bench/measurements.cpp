// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "measurements.h"

#include "bench_programs.h"
#include "process_probe.h"
#include "samples.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <chrono>
#include <csignal>
#include <map>
#include <thread>

namespace quellmark::bench {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kFirstFrameTimeoutMs = 20000;
constexpr int kUnderValgrindTimeoutMs = 180000;
constexpr milliseconds kPollEvery{1};
constexpr milliseconds kSettle{1000};
constexpr milliseconds kAimingWindow{5000};
constexpr int kDrops = 5;
// The short runs for peak RSS alone: the most the game holds comes with
// its first fall, when Qt draws the looks of "Drop" it keeps.
constexpr int kRssDrops = 2;
// The part of each fall over which its CPU is counted: well inside the
// 2.54 s, and with the screen left alone, so the runner's own reading of
// pixels does not load the X server it measures.
constexpr milliseconds kFallWindowStart{100};
constexpr milliseconds kFallWindowEnd{2400};
// From here on the runner watches for the put-back.
constexpr milliseconds kWatchPutBackFrom{2450};
constexpr milliseconds kBetweenDrops{300};
constexpr milliseconds kAfterAim{100};
constexpr milliseconds kBoatWatch{2300};
constexpr int kStraceAttachMs = 500;
constexpr int kToolTimeoutMs = 30000;
// Boat positions (pixel columns) from which a press sends the bomb clear of
// it for several seconds: far left of a boat on the right half, right of a
// boat on the left half that is not about to wrap round to the right edge.
constexpr int kBoatRightHalfFrom = 100;
constexpr int kBoatClearOfWrapFrom = 60;
constexpr QPoint kAimFarLeft{10, 150};
constexpr QPoint kAimRightOfBoat{230, 150};
constexpr milliseconds kBoatCheckEvery{50};
// A still state is watched this long, after this long to settle.
constexpr milliseconds kStillWindow{10000};
constexpr milliseconds kStillSettle{1000};
// Aiming at the boat: the bomb's left edge lands 80 twips (5 pixels) left of
// the press, and the boat sails some 38 pixels left before the bomb is low
// enough to test, so a press 3 pixels left of the boat's first pixel on its
// row puts the bomb near the boat's middle then. A boat further left could
// wrap round before the test.
constexpr int kHitAimLeftOfBoat = 3;
constexpr int kHitBoatFrom = 80;
constexpr int kAimRow = 150;
constexpr milliseconds kFallAndBox{3500};
constexpr milliseconds kWinTimeout{60000};
constexpr milliseconds kBoxCheckEvery{10};
constexpr milliseconds kWaylandStart{3000};
constexpr double kNsPerMs = 1e6;
constexpr double kPercent = 100;
constexpr double kMsPerSecond = 1000;
// A pass of an event loop is a call of its dispatcher's processEvents,
// whichever dispatcher Qt uses. The dispatcher's other functions
// (aboutToBlock, awake) are called in a pass too, so they are not counted,
// nor a dispatcher's processEvents called from a subclass's (Qt's X11
// dispatchers call the one they derive from).
constexpr const char* kLoopPassClass = "EventDispatcher";
constexpr const char* kLoopPassFunction = "::processEvents(";

bool isLoopPass(const QByteArray& function) {
    return function.contains(kLoopPassClass) && function.contains(kLoopPassFunction);
}

// The background's four flat colours: anything else on the boat's row is boat.
bool isBackground(QRgb rgb) {
    const QRgb colour = rgb & 0xffffff;
    return colour == 0x00ffff || colour == 0x0000ff || colour == 0xffffff || colour == 0xffff00;
}

// The wall-clock time, in seconds since the epoch, as strace -ttt writes it.
double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

} // namespace

Measurements::Measurements(XScreen& screen, QProcessEnvironment environment, pid_t serverPid,
                           QString workDir)
    : screen_(screen), environment_(std::move(environment)), serverPid_(serverPid),
      workDir_(std::move(workDir)) {}

// A device pixel's column in the client area's own pixels; -1 stays -1.
int Measurements::toClient(int deviceColumn) const {
    return deviceColumn < 0 ? deviceColumn
                            : static_cast<int>(static_cast<double>(deviceColumn) / screen_.ratio());
}

QString Measurements::logFile(const QString& name) const {
    return QDir(workDir_).filePath(name + QStringLiteral(".log"));
}

std::optional<unsigned long> Measurements::waitForFirstFrame(const char* title, int timeoutMs) {
    const Clock::time_point deadline = Clock::now() + milliseconds(timeoutMs);
    while (Clock::now() < deadline) {
        if (const std::optional<unsigned long> window = screen_.findWindow(title)) {
            const std::optional<QImage> pixel =
                screen_.grab(*window, {kFirstFramePoint, QSize(1, 1)});
            if (pixel && (pixel->pixel(0, 0) & 0xffffff) == kSkyRgb) {
                return window;
            }
        }
        std::this_thread::sleep_for(kPollEvery);
    }
    failure_ = QStringLiteral("no first frame of '%1'").arg(QString::fromLatin1(title));
    return std::nullopt;
}

std::optional<double> Measurements::startupCpuMs(const Subject& subject) {
    Program program(subject.command, environment_, logFile(subject.name));
    if (!program.started() || !waitForFirstFrame(subject.title, kFirstFrameTimeoutMs)) {
        return std::nullopt;
    }
    return program.killAndReap().cpuMs;
}

bool Measurements::aimClearOfTheBoat(unsigned long window) {
    const Clock::time_point deadline = Clock::now() + milliseconds(kFirstFrameTimeoutMs);
    while (Clock::now() < deadline) {
        if (const std::optional<QImage> row =
                screen_.grab(window, {0, kBoatRow, kClientSize.width(), 1})) {
            int first = -1;
            int last = -1;
            for (int x = 0; x < row->width(); ++x) {
                if (!isBackground(row->pixel(x, 0))) {
                    first = first < 0 ? x : first;
                    last = x;
                }
            }
            first = toClient(first);
            last = toClient(last);
            if (first >= kBoatRightHalfFrom) {
                screen_.click(window, kAimFarLeft);
                return true;
            }
            if (first >= 0 && last >= kBoatClearOfWrapFrom) {
                screen_.click(window, kAimRightOfBoat);
                return true;
            }
        }
        std::this_thread::sleep_for(kBoatCheckEvery);
    }
    failure_ = QStringLiteral("the boat never came clear");
    return false;
}

std::optional<Measurements::AimedGame> Measurements::aimedGame(const char* title, int timeoutMs) {
    const std::optional<unsigned long> window = waitForFirstFrame(title, timeoutMs);
    if (!window) {
        return std::nullopt;
    }
    const std::optional<QImage> home = screen_.grab(*window, kBombHome);
    if (!home || !aimClearOfTheBoat(*window)) {
        return std::nullopt;
    }
    return AimedGame{*window, *home};
}

std::optional<double> Measurements::dropAndWait(unsigned long window, const QImage& home,
                                                int timeoutMs) {
    screen_.click(window, kDropPoint);
    const Clock::time_point pressed = Clock::now();
    const Clock::time_point deadline = pressed + milliseconds(timeoutMs);
    bool left = false;
    while (Clock::now() < deadline) {
        const std::optional<QImage> now = screen_.grab(window, kBombHome);
        if (now && *now != home) {
            left = true;
        } else if (now && left) {
            return msBetween(pressed, Clock::now()) / kMsPerSecond;
        }
        std::this_thread::sleep_for(kPollEvery);
    }
    failure_ = QStringLiteral("the bomb did not come back");
    return std::nullopt;
}

std::optional<double> Measurements::boatPeriodMs(unsigned long window) {
    const QRect row(0, kBoatRow, kClientSize.width(), 1);
    std::optional<QImage> last = screen_.grab(window, row);
    std::vector<Clock::time_point> changes;
    const Clock::time_point end = Clock::now() + kBoatWatch;
    while (Clock::now() < end && last) {
        std::optional<QImage> now = screen_.grab(window, row);
        if (now && *now != *last) {
            changes.push_back(Clock::now());
            last = now;
        }
        std::this_thread::sleep_for(kPollEvery);
    }
    if (changes.size() < 3) {
        failure_ = QStringLiteral("the boat did not move");
        return std::nullopt;
    }
    return msBetween(changes.front(), changes.back()) / static_cast<double>(changes.size() - 1);
}

std::optional<RunFigures> Measurements::longRun(const Subject& subject) {
    Program program(subject.command, environment_, logFile(subject.name));
    const std::optional<unsigned long> window =
        program.started() ? waitForFirstFrame(subject.title, kFirstFrameTimeoutMs) : std::nullopt;
    if (!window) {
        return std::nullopt;
    }
    const std::optional<QImage> home = screen_.grab(*window, kBombHome);
    std::this_thread::sleep_for(kSettle);
    RunFigures figures;

    // 1. aiming: nothing but the boat moves
    double cpu = cpuNs(program.pid());
    double server = cpuNs(serverPid_);
    std::this_thread::sleep_for(kAimingWindow);
    const double aimingMs = static_cast<double>(kAimingWindow.count());
    figures.aimingCpuPercent = (cpuNs(program.pid()) - cpu) / kNsPerMs / aimingMs * kPercent;
    figures.aimingServerPercent = (cpuNs(serverPid_) - server) / kNsPerMs / aimingMs * kPercent;

    // 2. the boat's period, from the screen
    if (subject.sails) {
        figures.boatPeriodMs = boatPeriodMs(*window);
        if (!figures.boatPeriodMs) {
            return std::nullopt;
        }
    }

    // 3. falls; the bare window gets the same presses and stays idle
    Samples drops;
    Samples shownDrops;
    double fallCpuNs = 0;
    double fallServerNs = 0;
    double fallMs = 0;
    for (int drop = 0; drop < kDrops; ++drop) {
        if (subject.aims) {
            if (!aimClearOfTheBoat(*window)) {
                return std::nullopt;
            }
            std::this_thread::sleep_for(kAfterAim);
        }
        const std::optional<QImage> dropIdle = screen_.grab(*window, kDropButton);
        screen_.click(*window, kDropPoint);
        const Clock::time_point pressed = Clock::now();
        // The game shows the drop by greying "Drop" right after the handler
        // that starts the fall (the button's last change, after it was
        // pressed and let go): from then on the time is the game's own.
        std::optional<Clock::time_point> shown;
        std::optional<QImage> dropLook = dropIdle;
        while (subject.aims && Clock::now() < pressed + kFallWindowStart) {
            std::optional<QImage> now = screen_.grab(*window, kDropButton);
            if (now != dropLook) {
                shown = Clock::now();
                dropLook = std::move(now);
            }
            std::this_thread::sleep_for(kPollEvery);
        }
        std::this_thread::sleep_until(pressed + kFallWindowStart);
        cpu = cpuNs(program.pid());
        server = cpuNs(serverPid_);
        std::this_thread::sleep_until(pressed + kFallWindowEnd);
        fallCpuNs += cpuNs(program.pid()) - cpu;
        fallServerNs += cpuNs(serverPid_) - server;
        fallMs += static_cast<double>((kFallWindowEnd - kFallWindowStart).count());
        std::this_thread::sleep_until(pressed + kWatchPutBackFrom);
        if (subject.falls) {
            const Clock::time_point deadline = pressed + milliseconds(kFirstFrameTimeoutMs);
            while (screen_.grab(*window, kBombHome) != home && Clock::now() < deadline) {
                std::this_thread::sleep_for(kPollEvery);
            }
            if (Clock::now() >= deadline) {
                failure_ = QStringLiteral("%1: the bomb did not come back").arg(subject.name);
                return std::nullopt;
            }
            const Clock::time_point back = Clock::now();
            drops.add(msBetween(pressed, back) / kMsPerSecond);
            if (shown) {
                shownDrops.add(msBetween(*shown, back) / kMsPerSecond);
            }
        }
        std::this_thread::sleep_for(kBetweenDrops);
    }
    figures.fallingCpuPercent = fallCpuNs / kNsPerMs / fallMs * kPercent;
    figures.fallingServerPercent = fallServerNs / kNsPerMs / fallMs * kPercent;
    if (!drops.empty()) {
        figures.dropSeconds = drops.median();
    }
    if (!shownDrops.empty()) {
        figures.shownDropSeconds = shownDrops.median();
    }
    figures.peakRssKb = peakRssKb(program.pid());
    return figures;
}

std::optional<double> Measurements::peakRssAfterDrops(const Subject& subject) {
    Program program(subject.command, environment_, logFile(QStringLiteral("rss-") + subject.name));
    const std::optional<unsigned long> window =
        program.started() ? waitForFirstFrame(subject.title, kFirstFrameTimeoutMs) : std::nullopt;
    if (!window) {
        return std::nullopt;
    }
    if (!requiredLibrary_.isEmpty() && !hasMapped(program.pid(), requiredLibrary_)) {
        failure_ = QStringLiteral("%1 did not load %2").arg(subject.name, requiredLibrary_);
        return std::nullopt;
    }
    const std::optional<QImage> home = screen_.grab(*window, kBombHome);
    std::this_thread::sleep_for(kSettle);
    for (int drop = 0; drop < kRssDrops; ++drop) {
        if (subject.aims) {
            if (!aimClearOfTheBoat(*window)) {
                return std::nullopt;
            }
            std::this_thread::sleep_for(kAfterAim);
        }
        if (subject.falls && home) {
            if (!dropAndWait(*window, *home, kFirstFrameTimeoutMs)) {
                return std::nullopt;
            }
        } else {
            screen_.click(*window, kDropPoint);
        }
        std::this_thread::sleep_for(kBetweenDrops);
    }
    return peakRssKb(program.pid());
}

std::optional<FallInstructions> Measurements::instructionsPerFallTick(const Subject& game,
                                                                      int laterFalls) {
    const QString out = QDir(workDir_).filePath(QStringLiteral("callgrind.out"));
    QStringList command{QStringLiteral("valgrind"), QStringLiteral("--tool=callgrind"),
                        QStringLiteral("--callgrind-out-file=") + out};
    Program program(command + game.command, environment_, logFile(QStringLiteral("callgrind")));
    const std::optional<AimedGame> aimed =
        program.started() ? aimedGame(game.title, kUnderValgrindTimeoutMs) : std::nullopt;
    if (!aimed) {
        return std::nullopt;
    }
    std::this_thread::sleep_for(kSettle);
    const QString pid = QString::number(program.pid());
    const auto control = [&pid](const char* argument) {
        QProcess tool;
        tool.start(QStringLiteral("callgrind_control"), {QString::fromLatin1(argument), pid});
        return tool.waitForFinished(kToolTimeoutMs) && tool.exitCode() == 0;
    };
    // The counts are zeroed before each drop and dumped after it, so each
    // dump holds one fall and the aim before it is left out. Counting stays
    // on all the time: switching it on discards every translation valgrind
    // has made, and the fall's first milliseconds, run through the
    // translator again, would start the fall's two 20 ms timers some 2 ms
    // apart, where code that has run before starts them a small fraction of
    // a millisecond apart; every tick of the fall would then take two passes
    // of the event loop where the game takes one.
    const auto countedFall = [&] {
        return control("--zero") &&
               dropAndWait(aimed->window, aimed->home, kUnderValgrindTimeoutMs) &&
               control("--dump");
    };
    // The first fall, a warm-up fall, then the later ones; one dump each.
    const int falls = 2 + laterFalls;
    for (int fall = 0; fall < falls; ++fall) {
        if (fall > 0) {
            if (!aimClearOfTheBoat(aimed->window)) {
                return std::nullopt;
            }
            std::this_thread::sleep_for(kSettle);
        }
        if (!countedFall()) {
            failure_ = QStringLiteral("callgrind: ") + failure_;
            return std::nullopt;
        }
    }
    program.killAndReap();
    FallInstructions counts;
    for (int fall = 0; fall < falls; ++fall) {
        const std::optional<FallCount> total =
            callgrindTotal(QStringLiteral("callgrind.out.%1").arg(fall + 1));
        if (!total) {
            return std::nullopt;
        }
        const FallCount perTick{total->instructions / kFallTicks, total->loopPasses / kFallTicks};
        if (fall == 0) {
            counts.first = perTick;
        } else if (fall == 1) {
            counts.warmUp = perTick;
        } else {
            counts.later.push_back(perTick);
        }
    }
    return counts;
}

std::optional<FallCount> Measurements::callgrindTotal(const QString& dumpName) {
    // By its exact name: callgrind numbers its dumps name.1, name.2 and so
    // on, and name.1 is a prefix of name.10.
    QFile file(QDir(workDir_).filePath(dumpName));
    if (file.open(QIODevice::ReadOnly)) {
        FallCount count;
        bool haveTotals = false;
        // Callgrind names a function once in full, "cfn=(7) name", and by
        // its number alone after that; "calls=" follows the callee it counts.
        std::map<QByteArray, QByteArray> names;
        bool inLoopPass = false;
        bool calleeIsLoopPass = false;
        for (const QByteArray& line : file.readAll().split('\n')) {
            // Not "summary:", which in a dump taken while the program runs
            // falls a little short of the costs the dump lists.
            if (line.startsWith("totals:")) {
                count.instructions = line.split(' ').value(1).toDouble();
                haveTotals = true;
            } else if (line.startsWith("fn=") || line.startsWith("cfn=")) {
                const qsizetype open = line.indexOf('(');
                const qsizetype close = line.indexOf(')');
                QByteArray name = line.mid(close + 2);
                const QByteArray id = line.mid(open, close - open + 1);
                if (open >= 0 && close > open) {
                    if (name.isEmpty()) {
                        name = names[id];
                    } else {
                        names[id] = name;
                    }
                }
                if (line.startsWith("fn=")) {
                    inLoopPass = isLoopPass(name);
                    calleeIsLoopPass = false;
                } else {
                    calleeIsLoopPass = !inLoopPass && isLoopPass(name);
                }
            } else if (line.startsWith("calls=") && calleeIsLoopPass) {
                count.loopPasses += line.mid(6).split(' ').value(0).toDouble();
            }
        }
        if (haveTotals) {
            return count;
        }
    }
    failure_ = QStringLiteral("callgrind wrote no dump %1").arg(dumpName);
    return std::nullopt;
}

std::optional<double> Measurements::startupInstructions(const Subject& subject) {
    const QString prefix = QStringLiteral("callgrind-start-%1.out").arg(subject.name);
    QStringList command{QStringLiteral("valgrind"), QStringLiteral("--tool=callgrind"),
                        QStringLiteral("--callgrind-out-file=") + QDir(workDir_).filePath(prefix)};
    Program program(command + subject.command, environment_,
                    logFile(QStringLiteral("callgrind-start-") + subject.name));
    if (!program.started() || !waitForFirstFrame(subject.title, kUnderValgrindTimeoutMs)) {
        return std::nullopt;
    }
    QProcess tool;
    tool.start(QStringLiteral("callgrind_control"),
               {QStringLiteral("--dump"), QString::number(program.pid())});
    if (!tool.waitForFinished(kToolTimeoutMs) || tool.exitCode() != 0) {
        failure_ = QStringLiteral("callgrind_control gave no dump of %1").arg(subject.name);
        return std::nullopt;
    }
    program.killAndReap();
    // Only the dump: the program is killed, so callgrind writes no final count.
    const std::optional<FallCount> count = callgrindTotal(prefix + QStringLiteral(".1"));
    return count ? std::optional<double>(count->instructions) : std::nullopt;
}

namespace {

StillFigures watchStill(pid_t pid) {
    const double switches = contextSwitches(pid);
    const double cpu = cpuNs(pid);
    std::this_thread::sleep_for(kStillWindow);
    const double ms = static_cast<double>(kStillWindow.count());
    return {(contextSwitches(pid) - switches) / ms * kMsPerSecond,
            (cpuNs(pid) - cpu) / kNsPerMs / ms * kPercent};
}

} // namespace

std::optional<unsigned long> Measurements::winBox(unsigned long window) {
    const Clock::time_point deadline = Clock::now() + kWinTimeout;
    while (Clock::now() < deadline) {
        const std::optional<QImage> row =
            screen_.grab(window, {0, kBoatRow, kClientSize.width(), 1});
        int first = -1;
        for (int x = 0; row && x < row->width() && first < 0; ++x) {
            first = isBackground(row->pixel(x, 0)) ? -1 : x;
        }
        first = toClient(first);
        if (first < kHitBoatFrom) {
            std::this_thread::sleep_for(kBoatCheckEvery);
            continue;
        }
        screen_.click(window, {first - kHitAimLeftOfBoat, kAimRow});
        std::this_thread::sleep_for(kAfterAim);
        screen_.click(window, kDropPoint);
        const Clock::time_point fallEnd = Clock::now() + kFallAndBox;
        while (Clock::now() < fallEnd) {
            if (const std::optional<unsigned long> box = screen_.findWindow(kMessageTitle)) {
                return box;
            }
            std::this_thread::sleep_for(kBoxCheckEvery);
        }
        // A miss: the bomb is home again, so try once more.
    }
    failure_ = QStringLiteral("no bomb hit the boat");
    return std::nullopt;
}

std::optional<WaylandFigures> Measurements::waylandAiming(const Subject& subject,
                                                          const QProcessEnvironment& wayland,
                                                          pid_t compositorPid) {
    Program program(subject.command, wayland, logFile(QStringLiteral("wayland-") + subject.name));
    // Nothing on a headless output can be read back, so the program is
    // given time to come up, and must still be running after it.
    std::this_thread::sleep_for(kWaylandStart);
    if (!program.started() || program.hasEnded()) {
        failure_ = QStringLiteral("%1 did not keep running on Wayland").arg(subject.name);
        return std::nullopt;
    }
    const double switches = contextSwitches(program.pid());
    const double cpu = cpuNs(program.pid());
    const double compositor = cpuNs(compositorPid);
    std::this_thread::sleep_for(kAimingWindow);
    const double ms = static_cast<double>(kAimingWindow.count());
    return WaylandFigures{(cpuNs(program.pid()) - cpu) / kNsPerMs / ms * kPercent,
                          (cpuNs(compositorPid) - compositor) / kNsPerMs / ms * kPercent,
                          (contextSwitches(program.pid()) - switches) / ms * kMsPerSecond};
}

std::optional<StillStates> Measurements::stillRun(const Subject& game) {
    Program program(game.command, environment_, logFile(QStringLiteral("still-") + game.name));
    const std::optional<unsigned long> window =
        program.started() ? waitForFirstFrame(game.title, kFirstFrameTimeoutMs) : std::nullopt;
    if (!window) {
        return std::nullopt;
    }
    StillStates states;
    std::this_thread::sleep_for(kStillSettle);
    states.aiming = watchStill(program.pid());

    screen_.minimise(*window);
    std::this_thread::sleep_for(kStillSettle);
    states.minimised = watchStill(program.pid());
    screen_.restore(*window);
    if (!waitForFirstFrame(game.title, kFirstFrameTimeoutMs)) {
        return std::nullopt;
    }

    const std::optional<unsigned long> box = winBox(*window);
    if (!box) {
        return std::nullopt;
    }
    std::this_thread::sleep_for(kStillSettle);
    states.boxOpen = watchStill(program.pid());

    screen_.pressReturn();
    const Clock::time_point deadline = Clock::now() + milliseconds(kFirstFrameTimeoutMs);
    while (screen_.findWindow(kMessageTitle) && Clock::now() < deadline) {
        std::this_thread::sleep_for(kBoxCheckEvery);
    }
    if (Clock::now() >= deadline) {
        failure_ = QStringLiteral("Return did not close the message box");
        return std::nullopt;
    }
    std::this_thread::sleep_for(kStillSettle);
    states.afterWin = watchStill(program.pid());
    return states;
}

std::optional<double> Measurements::systemCallsPerFallTick(const Subject& game) {
    Program program(game.command, environment_, logFile(QStringLiteral("strace-game")));
    const std::optional<AimedGame> aimed =
        program.started() ? aimedGame(game.title, kFirstFrameTimeoutMs) : std::nullopt;
    if (!aimed) {
        return std::nullopt;
    }
    const QString out = QDir(workDir_).filePath(QStringLiteral("strace.out"));
    // -f with -p takes in every thread of the running game; each call is
    // written with the wall-clock time it was made at, so that only the
    // calls from the press to the put-back are counted, not those of the
    // aim before it while strace attaches.
    Program strace({QStringLiteral("strace"), QStringLiteral("-f"), QStringLiteral("-ttt"),
                    QStringLiteral("-o"), out, QStringLiteral("-p"),
                    QString::number(program.pid())},
                   environment_, logFile(QStringLiteral("strace")));
    std::this_thread::sleep_for(milliseconds(kStraceAttachMs));
    const double pressed = wallSeconds();
    if (!dropAndWait(aimed->window, aimed->home, kFirstFrameTimeoutMs)) {
        return std::nullopt;
    }
    const double back = wallSeconds();
    strace.endWith(SIGINT);
    QFile trace(out);
    if (!trace.open(QIODevice::ReadOnly)) {
        failure_ = QStringLiteral("strace wrote no trace");
        return std::nullopt;
    }
    double calls = 0;
    bool haveAny = false;
    for (const QByteArray& line : trace.readAll().split('\n')) {
        // "PID SECONDS.MICROSECONDS call(...", or a call's second half
        // ("<... poll resumed>"), a signal ("---") or an end ("+++").
        const QList<QByteArray> fields = line.simplified().split(' ');
        bool isTime = false;
        const double at = fields.value(1).toDouble(&isTime);
        const QByteArray what = fields.value(2);
        if (!isTime || what.isEmpty() || what.startsWith("<...") || what.startsWith("---") ||
            what.startsWith("+++")) {
            continue;
        }
        haveAny = true;
        if (at >= pressed && at <= back) {
            ++calls;
        }
    }
    if (!haveAny) {
        failure_ = QStringLiteral("no system call in the strace output");
        return std::nullopt;
    }
    return calls / kFallTicks;
}

} // namespace quellmark::bench
