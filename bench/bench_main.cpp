// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// make bench: the game, a bare Qt window, a window with the game's controls
// and no pictures, and a reference program doing the game's visible work the
// plain Qt way, measured side by side on one private X display with a window
// manager, interleaved round by round. See docs/benchmarks.md for what each
// figure means.

#include "bench_programs.h"
#include "measurements.h"
#include "samples.h"
#include "weston_session.h"
#include "x_screen.h"
#include "x_session.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <QThread>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

using quellmark::bench::Measurements;
using quellmark::bench::RunFigures;
using quellmark::bench::Samples;
using quellmark::bench::Subject;

namespace {

constexpr int kDefaultRounds = 3;
constexpr int kLaunchesPerRound = 10;
constexpr double kDropGoalSeconds = 2.540;
constexpr double kDropTolerance = 0.001;
constexpr double kInstructionsGoal = 42000;
constexpr double kSystemCallsGoal = 5;
constexpr double kStartupGoalAgainstControls = 1.03;
constexpr double kRssGoalAgainstControls = 1.035;
constexpr double kBoxOpenWakeupsGoal = 1;
constexpr double kAfterWinWakeupsGoal = 0.2;
constexpr double kKbPerMb = 1024;
constexpr double kInstructionsPerM = 1e6;
// Stands in for a figure that could not be measured, so its goal fails.
constexpr double kMissing = 1e9;

enum Who { Game, Bare, Controls, Reference, kSubjects };
enum Still { Aiming, Minimised, BoxOpen, AfterWin, kStillStates };

void printLine(const char* figure, const char* program, const Samples& samples, int decimals) {
    if (samples.empty()) {
        std::printf("%-34s %-16s %12s\n", figure, program, "n/a");
        return;
    }
    std::printf("%-34s %-16s %12.*f %12.*f %12.*f\n", figure, program, decimals, samples.min(),
                decimals, samples.median(), decimals, samples.max());
}

// The median of a figure, or a value that fails every goal if it is missing.
double medianOr(const Samples& samples, double missing) {
    return samples.empty() ? missing : samples.median();
}

// The controls window has nothing that ticks, so its CPU can be nothing at
// all, and a ratio to nothing is no figure.
void addRatio(Samples& ratios, double of, double to) {
    if (to > 0) {
        ratios.add(of / to);
    }
}

void printGoal(const char* goal, bool holds) {
    std::printf("  %-66s %s\n", goal, holds ? "holds" : "MISSED");
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    bool roundsGiven = false;
    int rounds = qEnvironmentVariableIntValue("BENCH_ROUNDS", &roundsGiven);
    if (!roundsGiven || rounds < 1) {
        rounds = kDefaultRounds;
    }

    quellmark::e2e::XSession session;
    QString failure;
    if (!session.start(failure)) {
        std::fprintf(stderr, "bench: %s\n", qPrintable(failure));
        return 1;
    }
    quellmark::bench::XScreen screen(session.environment().value(QStringLiteral("DISPLAY")));
    QTemporaryDir work;
    if (!screen.isOpen() || !work.isValid()) {
        std::fprintf(stderr, "bench: cannot open the bench display or a work directory\n");
        return 1;
    }
    // Wayland figures are measured where a compositor can be had; the rest
    // of the bench does not depend on it.
    quellmark::e2e::WestonSession weston;
    QString westonFailure;
    const bool haveWeston = weston.start(westonFailure);
    if (!haveWeston) {
        std::fprintf(stderr, "bench: no Wayland figures: %s\n", qPrintable(westonFailure));
    }
    Measurements measure(screen, session.environment(),
                         static_cast<pid_t>(session.serverProcessId()), work.path());

    const std::array<Subject, kSubjects> subjects{{
        {QStringLiteral("game"),
         {QStringLiteral(QUELLMARK_GAME_PROGRAM)},
         quellmark::bench::kGameTitle,
         true,
         true,
         true},
        {QStringLiteral("bare"),
         {QStringLiteral(QUELLMARK_BARE_PROGRAM)},
         quellmark::bench::kBareTitle,
         false,
         false,
         false},
        {QStringLiteral("controls"),
         {QStringLiteral(QUELLMARK_CONTROLS_PROGRAM)},
         quellmark::bench::kControlsTitle,
         false,
         false,
         false},
        {QStringLiteral("reference"),
         {QStringLiteral(QUELLMARK_REFERENCE_PROGRAM)},
         quellmark::bench::kReferenceTitle,
         false,
         true,
         true},
    }};

    std::array<Samples, kSubjects> startup, rss, aiming, aimingServer, falling, fallingServer, drop,
        shownDrop, boat;
    Samples startupVsBare, startupVsControls, startupVsReference, rssVsBare, rssVsControls,
        rssControlsVsBare, rssVsReference, fallingVsReference, fallingVsControls, aimingVsReference,
        aimingVsControls;
    // Under the headless Weston, aiming: the game and the reference only.
    std::array<Samples, kSubjects> waylandCpu, waylandCompositor, waylandWakeups;
    Samples waylandVsReference;
    // The game's still states, by round.
    std::array<Samples, kStillStates> stillWakeups, stillCpu;
    for (int round = 0; round < rounds; ++round) {
        std::fprintf(stderr, "bench: round %d of %d\n", round + 1, rounds);
        std::array<Samples, kSubjects> launches;
        for (int launch = 0; launch < kLaunchesPerRound; ++launch) {
            for (int i = 0; i < kSubjects; ++i) {
                const int who = (i + launch + round) % kSubjects;
                if (const std::optional<double> cpu = measure.startupCpuMs(subjects[who])) {
                    launches[who].add(*cpu);
                } else {
                    std::fprintf(stderr, "bench: %s\n", qPrintable(measure.failure()));
                    return 1;
                }
            }
        }
        for (const Who who : {Game, Reference}) {
            if (!haveWeston) {
                break;
            }
            const std::optional<quellmark::bench::WaylandFigures> wayland =
                measure.waylandAiming(subjects[who], weston.environment(),
                                      static_cast<pid_t>(weston.compositorProcessId()));
            if (!wayland) {
                std::fprintf(stderr, "bench: %s\n", qPrintable(measure.failure()));
                return 1;
            }
            waylandCpu[who].add(wayland->cpuPercent);
            waylandCompositor[who].add(wayland->compositorPercent);
            waylandWakeups[who].add(wayland->wakeupsPerSecond);
        }
        if (haveWeston) {
            addRatio(waylandVsReference, waylandCpu[Game].last(), waylandCpu[Reference].last());
        }
        std::array<RunFigures, kSubjects> runs;
        for (int i = 0; i < kSubjects; ++i) {
            const int who = (i + round) % kSubjects;
            const std::optional<RunFigures> run = measure.longRun(subjects[who]);
            if (!run) {
                std::fprintf(stderr, "bench: %s\n", qPrintable(measure.failure()));
                return 1;
            }
            runs[who] = *run;
        }
        for (int who = 0; who < kSubjects; ++who) {
            startup[who].add(launches[who].median());
            rss[who].add(runs[who].peakRssKb / kKbPerMb);
            aiming[who].add(runs[who].aimingCpuPercent);
            aimingServer[who].add(runs[who].aimingServerPercent);
            falling[who].add(runs[who].fallingCpuPercent);
            fallingServer[who].add(runs[who].fallingServerPercent);
            if (runs[who].dropSeconds) {
                drop[who].add(*runs[who].dropSeconds);
            }
            if (runs[who].shownDropSeconds) {
                shownDrop[who].add(*runs[who].shownDropSeconds);
            }
            if (runs[who].boatPeriodMs) {
                boat[who].add(*runs[who].boatPeriodMs);
            }
        }
        const std::optional<quellmark::bench::StillStates> still = measure.stillRun(subjects[Game]);
        if (!still) {
            std::fprintf(stderr, "bench: %s\n", qPrintable(measure.failure()));
            return 1;
        }
        const std::array<quellmark::bench::StillFigures, kStillStates> states{
            still->aiming, still->minimised, still->boxOpen, still->afterWin};
        for (std::size_t i = 0; i < states.size(); ++i) {
            stillWakeups[i].add(states[i].wakeupsPerSecond);
            stillCpu[i].add(states[i].cpuPercent);
        }
        startupVsBare.add(launches[Game].median() / launches[Bare].median());
        startupVsControls.add(launches[Game].median() / launches[Controls].median());
        startupVsReference.add(launches[Game].median() / launches[Reference].median());
        rssVsBare.add(runs[Game].peakRssKb / runs[Bare].peakRssKb);
        rssVsControls.add(runs[Game].peakRssKb / runs[Controls].peakRssKb);
        rssControlsVsBare.add(runs[Controls].peakRssKb / runs[Bare].peakRssKb);
        rssVsReference.add(runs[Game].peakRssKb / runs[Reference].peakRssKb);
        aimingVsReference.add(runs[Game].aimingCpuPercent / runs[Reference].aimingCpuPercent);
        addRatio(aimingVsControls, runs[Game].aimingCpuPercent, runs[Controls].aimingCpuPercent);
        fallingVsReference.add(runs[Game].fallingCpuPercent / runs[Reference].fallingCpuPercent);
        addRatio(fallingVsControls, runs[Game].fallingCpuPercent, runs[Controls].fallingCpuPercent);
    }

    std::fprintf(stderr, "bench: counting instructions (callgrind) and system calls (strace)\n");
    std::array<Samples, kSubjects> startupInstructions;
    for (const Who who : {Game, Bare, Controls}) {
        if (const std::optional<double> count = measure.startupInstructions(subjects[who])) {
            startupInstructions[who].add(*count / kInstructionsPerM);
        } else {
            std::fprintf(stderr, "bench: %s\n", qPrintable(measure.failure()));
        }
    }
    Samples instructions, laterInstructions;
    if (const std::optional<quellmark::bench::FallInstructions> count =
            measure.instructionsPerFallTick(subjects[Game])) {
        instructions.add(count->first);
        laterInstructions.add(count->later);
    } else {
        std::fprintf(stderr, "bench: %s\n", qPrintable(measure.failure()));
    }
    Samples systemCalls;
    if (const std::optional<double> count = measure.systemCallsPerFallTick(subjects[Game])) {
        systemCalls.add(*count);
    } else {
        std::fprintf(stderr, "bench: %s\n", qPrintable(measure.failure()));
    }

    std::printf("Quellmark bench, %s, %d cores, %d rounds (%d launches a round for start-up)\n",
                qPrintable(QDateTime::currentDateTimeUtc().toString(Qt::ISODate)),
                QThread::idealThreadCount(), rounds, kLaunchesPerRound);
    std::printf("%-34s %-16s %12s %12s %12s\n", "figure", "program", "min", "median", "max");
    const std::array<const char*, kSubjects> names{"game", "bare", "controls", "reference"};
    const auto each = [&](const char* figure, const std::array<Samples, kSubjects>& samples,
                          int decimals) {
        for (int who = 0; who < kSubjects; ++who) {
            printLine(figure, names[who], samples[who], decimals);
        }
    };
    each("start-up CPU, ms", startup, 1);
    printLine("start-up CPU", "game/bare", startupVsBare, 3);
    printLine("start-up CPU", "game/controls", startupVsControls, 3);
    printLine("start-up CPU", "game/reference", startupVsReference, 3);
    for (const Who who : {Game, Bare, Controls}) {
        printLine("start-up instructions, M", names[who], startupInstructions[who], 2);
    }
    const auto ratio = [](const Samples& a, const Samples& b) {
        Samples r;
        if (!a.empty() && !b.empty()) {
            r.add(a.median() / b.median());
        }
        return r;
    };
    const Samples instructionsVsControls =
        ratio(startupInstructions[Game], startupInstructions[Controls]);
    printLine("start-up instructions", "game/bare",
              ratio(startupInstructions[Game], startupInstructions[Bare]), 4);
    printLine("start-up instructions", "game/controls", instructionsVsControls, 4);
    printLine("start-up instructions", "controls/bare",
              ratio(startupInstructions[Controls], startupInstructions[Bare]), 4);
    each("peak RSS, MiB", rss, 2);
    printLine("peak RSS", "game/bare", rssVsBare, 3);
    printLine("peak RSS", "game/controls", rssVsControls, 3);
    printLine("peak RSS", "controls/bare", rssControlsVsBare, 3);
    printLine("peak RSS", "game/reference", rssVsReference, 3);
    each("CPU while aiming, % of a core", aiming, 3);
    printLine("CPU while aiming", "game/reference", aimingVsReference, 3);
    printLine("CPU while aiming", "game/controls", aimingVsControls, 3);
    each("X server while aiming, %", aimingServer, 3);
    each("CPU while falling, % of a core", falling, 3);
    printLine("CPU while falling", "game/reference", fallingVsReference, 3);
    printLine("CPU while falling", "game/controls", fallingVsControls, 3);
    each("X server while falling, %", fallingServer, 3);
    printLine("drop shown to put-back, s", "game", shownDrop[Game], 4);
    printLine("press to put-back, s", "game", drop[Game], 4);
    printLine("press to put-back, s", "reference", drop[Reference], 4);
    printLine("boat period, ms", "game", boat[Game], 1);
    printLine("boat period, ms", "reference", boat[Reference], 1);
    printLine("instructions per fall tick, first", "game", instructions, 0);
    printLine("instructions per fall tick, next", "game", laterInstructions, 0);
    printLine("system calls per fall tick", "game", systemCalls, 2);
    for (const Who who : {Game, Reference}) {
        printLine("Wayland aiming, % of a core", names[who], waylandCpu[who], 3);
    }
    printLine("Wayland aiming", "game/reference", waylandVsReference, 3);
    for (const Who who : {Game, Reference}) {
        printLine("Weston while aiming, %", names[who], waylandCompositor[who], 3);
    }
    for (const Who who : {Game, Reference}) {
        printLine("Wayland aiming, wake-ups/s", names[who], waylandWakeups[who], 2);
    }
    const std::array<const char*, kStillStates> stillNames{"aiming", "minimised", "box open",
                                                           "after the win"};
    for (std::size_t i = 0; i < stillNames.size(); ++i) {
        const std::string figure = std::string("wake-ups/s, ") + stillNames[i];
        printLine(figure.c_str(), "game", stillWakeups[i], 2);
    }
    for (std::size_t i = 0; i < stillNames.size(); ++i) {
        const std::string figure = std::string("CPU, % of a core, ") + stillNames[i];
        printLine(figure.c_str(), "game", stillCpu[i], 3);
    }

    std::printf("goals (medians of this run):\n");
    printGoal("peak RSS <= 1.035 x the controls",
              medianOr(rssVsControls, kMissing) <= kRssGoalAgainstControls);
    printGoal("start-up instructions <= 1.03 x the controls",
              medianOr(instructionsVsControls, kMissing) <= kStartupGoalAgainstControls);
    printGoal("instructions per fall tick (the first fall) <= 42 k",
              medianOr(instructions, kMissing) <= kInstructionsGoal);
    printGoal("system calls per fall tick <= 5",
              medianOr(systemCalls, kMissing) <= kSystemCallsGoal);
    printGoal("wake-ups with the box open <= 1 per second",
              medianOr(stillWakeups[BoxOpen], kMissing) <= kBoxOpenWakeupsGoal);
    printGoal("wake-ups after the win <= 0.2 per second",
              medianOr(stillWakeups[AfterWin], kMissing) <= kAfterWinWakeupsGoal);
    const double dropMedian = medianOr(shownDrop[Game], kMissing);
    printGoal("drop within 0.1 % of 2.540 s",
              std::abs(dropMedian - kDropGoalSeconds) <= kDropGoalSeconds * kDropTolerance);
    return 0;
}
