// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "x_screen.h"

#include <QImage>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>
#include <sys/types.h>
#include <vector>

namespace quellmark::bench {

// A program under measurement and what it does on the screen.
struct Subject {
    QString name;
    QStringList command;
    const char* title;
    bool aims = false;  // needs a press on the background before each drop (the game)
    bool falls = false; // a press on "Drop" makes its bomb fall and come back
    bool sails = false; // has a boat moving every 200 ms
};

// The figures of one long run of one program.
struct RunFigures {
    double peakRssKb = 0;
    double aimingCpuPercent = 0;
    double aimingServerPercent = 0;
    double fallingCpuPercent = 0;
    double fallingServerPercent = 0;
    std::optional<double> dropSeconds;      // press to put-back, median of the drops
    std::optional<double> shownDropSeconds; // "Drop" greyed to put-back, median
    std::optional<double> boatPeriodMs;
};

// Wake-ups (context switches of all its threads) per second and CPU, % of a
// core, over a span in which the program shows nothing new.
struct StillFigures {
    double wakeupsPerSecond = 0;
    double cpuPercent = 0;
};

// The game where nothing on its screen changes but the boat, or nothing at
// all, or where nothing can be seen.
struct StillStates {
    StillFigures aiming;    // only the boat moves
    StillFigures minimised; // the boat moves, unseen
    StillFigures boxOpen;   // "You Win!" is open
    StillFigures afterWin;  // the box closed, everything stands still
};

// A program on the bench's headless Wayland compositor while only its boat
// moves, and the compositor's own CPU over the same span, % of a core.
struct WaylandFigures {
    double cpuPercent = 0;
    double compositorPercent = 0;
    double wakeupsPerSecond = 0;
};

// One counted fall, per fall tick: user-space instructions, and passes of
// the event loop (each pass costs some 3 k instructions; a tick takes one
// when the fall's two timers fall due together, and the boat's tick adds
// one every tenth tick).
struct FallCount {
    double instructions = 0;
    double loopPasses = 0;
};

// The first fall of a run also pays for what Qt draws and keeps for the
// first time: the looks of a pressed and of a greyed "Drop". The second, the
// warm-up, still takes more passes of the event loop a tick than any fall
// after it, in every run looked at. The later falls show what a fall costs
// from then on.
struct FallInstructions {
    FallCount first;
    FallCount warmUp;
    std::vector<FallCount> later;
};

// The measurements, all on one X display with one window manager.
class Measurements {
public:
    Measurements(XScreen& screen, QProcessEnvironment environment, pid_t serverPid,
                 QString workDir);

    // CPU time from launch to the first frame, in ms; nothing if it never came.
    std::optional<double> startupCpuMs(const Subject& subject);

    // Idle (aiming) and falling CPU of the program and of the X server, its
    // memory, and from the screen the drop time and the boat's period.
    std::optional<RunFigures> longRun(const Subject& subject);

    // Peak RSS, kB, after the first frame and a few presses on "Drop",
    // each a whole fall for a program that falls: a run for its memory alone.
    std::optional<double> peakRssAfterDrops(const Subject& subject);

    // Aiming on a Wayland compositor (environment and process given):
    // the headless one takes no input, so there is nothing to press.
    std::optional<WaylandFigures>
    waylandAiming(const Subject& subject, const QProcessEnvironment& wayland, pid_t compositorPid);

    // The game through aiming, minimised, a win and after it.
    std::optional<StillStates> stillRun(const Subject& game);

    // User-space instructions of the whole process from launch to the
    // first frame, counted by callgrind.
    std::optional<double> startupInstructions(const Subject& subject);

    // User-space instructions of the whole process from "Drop" to the
    // put-back, and its event loop's passes, per fall tick, counted by
    // callgrind, for the run's first fall, the warm-up fall after it and
    // laterFalls after that.
    std::optional<FallInstructions> instructionsPerFallTick(const Subject& game, int laterFalls);

    // System calls of all its threads from "Drop" to the put-back, per fall
    // tick, counted by strace.
    std::optional<double> systemCallsPerFallTick(const Subject& game);

    // A library every program measured here must have loaded (Qt's GTK
    // platform theme), checked in the runs for peak RSS: a run without it
    // fails, so that a missing plugin does not pass for its figures.
    void requireLibrary(QString fileName) { requiredLibrary_ = std::move(fileName); }

    // Why the last measurement gave nothing.
    QString failure() const { return failure_; }

private:
    std::optional<unsigned long> waitForFirstFrame(const char* title, int timeoutMs);
    // Presses the background where the next bomb falls clear of the boat,
    // once the boat's place allows one; false if it never does.
    bool aimClearOfTheBoat(unsigned long window);
    // The game's window once it shows, with the bomb's home pixels, its
    // bomb aimed clear of the boat.
    struct AimedGame {
        unsigned long window;
        QImage home;
    };
    std::optional<AimedGame> aimedGame(const char* title, int timeoutMs);
    // Presses "Drop" and waits until the bomb is home again; the seconds
    // from the press to the put-back as the screen showed it.
    std::optional<double> dropAndWait(unsigned long window, const QImage& home, int timeoutMs);
    std::optional<double> boatPeriodMs(unsigned long window);
    // Aims at the boat and drops until a bomb hits; the message box.
    std::optional<unsigned long> winBox(unsigned long window);
    // The count callgrind wrote to this file of the work directory:
    // instructions and event loop passes in all.
    std::optional<FallCount> callgrindTotal(const QString& dumpName);
    int toClient(int deviceColumn) const;
    QString logFile(const QString& name) const;

    XScreen& screen_;
    QProcessEnvironment environment_;
    pid_t serverPid_;
    QString workDir_;
    QString failure_;
    QString requiredLibrary_;
};

} // namespace quellmark::bench
