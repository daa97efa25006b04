// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// make bench: the game, a bare Qt window, a window with the game's controls
// and no pictures, and a reference program doing the game's visible work the
// plain Qt way, measured side by side on one private X display with a window
// manager, interleaved round by round. See docs/benchmarks.md for what each
// figure means.

#include "bench_programs.h"
#include "desktop_variants.h"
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
#include <memory>
#include <string>
#include <vector>

using quellmark::bench::goalText;
using quellmark::bench::kVariants;
using quellmark::bench::Measurements;
using quellmark::bench::RunFigures;
using quellmark::bench::Samples;
using quellmark::bench::Subject;
using quellmark::bench::underVariant;
using quellmark::bench::Variant;
using quellmark::bench::VariantBench;
using quellmark::bench::variantBenches;
using quellmark::bench::XScreen;

namespace {

// Sets up a private X display, runs the requested rounds of measurements on it, then takes the
// counts once and prints a table and a list of goals. A Bench holds the state: each round, its
// stages start the programs through Measurements and add samples to Figures, or to a
// VariantFigures for each variant, and the printing functions only read these afterwards. The
// enumerators of Who index the arrays that have a slot per program, so one order runs through the
// subjects, the samples and the printed names. A round that fails ends the program before anything
// is printed to standard output, while a count that fails only leaves its figure empty.
constexpr int kDefaultRounds = 3;
// These launches give one start-up sample a round, their median; with four subjects a round makes
// 40 measured launches.
constexpr int kLaunchesPerRound = 10;
constexpr double kDropGoalSeconds = 2.540;
// A share of the goal, not seconds: 2.540 x 0.001 allows 0.00254 s either way, so medians from
// about 2.5375 s to 2.5425 s hold.
constexpr double kDropTolerance = 0.001;
constexpr double kInstructionsGoal = 42000;
constexpr double kSystemCallsGoal = 5;
// Held against the ratio of start-up instructions; the start-up CPU times are printed without a
// goal.
constexpr double kStartupGoalAgainstControls = 1.03;
constexpr double kRssGoalAgainstControls = 1.035;
constexpr double kBoxOpenWakeupsGoal = 1;
constexpr double kAfterWinWakeupsGoal = 0.2;
// Peak RSS comes in KiB and is printed in MiB: 51200 becomes 50.
constexpr double kKbPerMb = 1024;
constexpr double kInstructionsPerM = 1e6;
// Stands in for a figure that could not be measured, so its goal fails.
constexpr double kMissing = 1e9;

// The bench's screen, tall enough for the game's window at a device pixel
// ratio of 3 (897 x 1041 pixels of client area under a menu bar).
constexpr QSize kScreenSize{1024, 1280};

// The order must match the entries of benchSubjects() and of kNames, since the values index both.
// kSubjects has to stay last, because its value is the number of subjects, 4.
enum Who { Game, Bare, Controls, Reference, kSubjects };
// The order must match the states array in stillRound() and stillNames in printStill();
// kStillStates stays last as their length.
enum Still { Aiming, Minimised, BoxOpen, AfterWin, kStillStates };

// The column widths match the heading that main prints, so they have to change together. The
// precision is passed through the asterisk in the format, which lets counts print with 0 decimals
// and ratios with 3 or 4.
void printLine(const char* figure, const char* program, const Samples& samples, int decimals) {
    // A figure without samples still gets its line, and min, median and max are not asked of an
    // empty set.
    if (samples.empty()) {
        std::printf("%-44s %-16s %12s\n", figure, program, "n/a");
        return;
    }
    std::printf("%-44s %-16s %12.*f %12.*f %12.*f\n", figure, program, decimals, samples.min(),
                decimals, samples.median(), decimals, samples.max());
}

// The median of a figure, or a value that fails every goal if it is missing.
double medianOr(const Samples& samples, double missing) {
    return samples.empty() ? missing : samples.median();
}

// The controls window has nothing that ticks, so its CPU can be nothing at
// all, and a ratio to nothing is no figure.
void addRatio(Samples& ratios, double of, double to) {
    // A skipped ratio adds no sample, so a set of ratios can hold fewer samples than there were
    // rounds, or none, and then prints as n/a.
    if (to > 0) {
        ratios.add(of / to);
    }
}

// Only prints the verdict. A missed goal does not change the exit status, so a script has to read
// the text to notice one.
void printGoal(const char* goal, bool holds) {
    std::printf("  %-66s %s\n", goal, holds ? "holds" : "MISSED");
}

// Returns false whatever the failure, so that a stage can report and give up in one statement. The
// counting code ignores the result and carries on.
bool failed(const Measurements& measure) {
    std::fprintf(stderr, "bench: %s\n", qPrintable(measure.failure()));
    return false;
}

// Qt clears the flag when the variable is unset or is not an integer, so BENCH_ROUNDS=5 gives 5
// rounds, while 0, -2 or "many" gives the default 3.
int benchRounds() {
    bool given = false;
    const int rounds = qEnvironmentVariableIntValue("BENCH_ROUNDS", &given);
    return given && rounds >= 1 ? rounds : kDefaultRounds;
}

// The entries stand in the order of Who, which is how the rest of the code looks them up. The
// program macros must expand to string literals, as QStringLiteral takes nothing else, and the
// named fields must keep the order of their declaration in Subject.
std::array<Subject, kSubjects> benchSubjects() {
    return {{
        {.name = QStringLiteral("game"),
         .command = {QStringLiteral(QUELLMARK_GAME_PROGRAM)},
         .title = quellmark::bench::kGameTitle,
         .aims = true,
         .falls = true,
         .sails = true},
        {.name = QStringLiteral("bare"),
         .command = {QStringLiteral(QUELLMARK_BARE_PROGRAM)},
         .title = quellmark::bench::kBareTitle},
        {.name = QStringLiteral("controls"),
         .command = {QStringLiteral(QUELLMARK_CONTROLS_PROGRAM)},
         .title = quellmark::bench::kControlsTitle},
        {.name = QStringLiteral("reference"),
         .command = {QStringLiteral(QUELLMARK_REFERENCE_PROGRAM)},
         .title = quellmark::bench::kReferenceTitle,
         .falls = true,
         .sails = true},
    }};
}

// Every figure of the bench, each over the rounds.
struct Figures {
    // Slot by Who. The drop, shownDrop and boat samples are added only for runs that report such a
    // value, so some slots can stay empty.
    std::array<Samples, kSubjects> startup, rss, aiming, aimingServer, falling, fallingServer, drop,
        shownDrop, boat;
    // Each sample here divides two figures of the same round, so a load on the machine that lasts
    // through a round weighs on both sides. The printed median is thus a median of ratios, not a
    // ratio of medians.
    Samples startupVsBare, startupVsControls, startupVsReference, rssVsBare, rssVsControls,
        rssControlsVsBare, rssVsReference, fallingVsReference, fallingVsControls, aimingVsReference,
        aimingVsControls;
    // Under the headless Weston, aiming: the game and the reference only.
    std::array<Samples, kSubjects> waylandCpu, waylandCompositor, waylandWakeups;
    Samples waylandVsReference;
    // The game's still states.
    std::array<Samples, kStillStates> stillWakeups, stillCpu;
    // Counted once, by callgrind and strace.
    std::array<Samples, kSubjects> startupInstructions;
    // The first and the warm-up fall add one sample each from the single count; the later sets get
    // one sample for each later fall.
    Samples firstFallInstructions, firstFallLoopPasses, warmUpInstructions, warmUpLoopPasses,
        laterFallInstructions, laterFallLoopPasses, systemCalls;
};

// The game and the controls window under one variant.
struct VariantFigures {
    // Only the Game and Controls slots are filled; the other two stay empty and are not printed.
    std::array<Samples, kSubjects> rss, startupInstructions;
    Samples rssVsControls, firstFallInstructions, warmUpInstructions, laterFallInstructions,
        laterFallLoopPasses;
};

// The stages of the bench: one round of each, then the counts.
class Bench {
public:
    // The variants parameter has been moved from by the time the figures are sized, so the size is
    // read from variants_. That needs variants_ to be declared before variantFigures_, because
    // members are initialised in order of declaration.
    Bench(Measurements& measure, quellmark::testing::WestonSession* weston,
          std::vector<std::unique_ptr<VariantBench>> variants)
        : measure_(measure), weston_(weston), variants_(std::move(variants)),
          variantFigures_(variants_.size()) {}

    // The stages run from left to right and the first failure skips the rest. Launches and long
    // runs are kept in locals until all stages have succeeded, but the Wayland, still and variant
    // stages add to the members at once, so after a failed round the figures may hold part of it.
    bool round(int round) {
        std::array<Samples, kSubjects> launches;
        std::array<RunFigures, kSubjects> runs;
        if (!launchAll(round, launches) || !waylandRound() || !longRuns(round, runs) ||
            !stillRound() || !variantRound(round)) {
            return false;
        }
        addRound(launches, runs);
        return true;
    }
    // A count that cannot be had leaves its figure missing, not the bench.
    void count(int laterFalls);
    const Figures& figures() const { return figures_; }
    // The index is not checked. The vector keeps its size after construction, so the addresses
    // that main collects stay valid while the Bench lives.
    const VariantFigures& variantFigures(std::size_t variant) const {
        return variantFigures_[variant];
    }

private:
    bool launchAll(int round, std::array<Samples, kSubjects>& launches);
    bool waylandRound();
    bool longRuns(int round, std::array<RunFigures, kSubjects>& runs);
    bool stillRound();
    bool variantRound(int round);
    void addRound(const std::array<Samples, kSubjects>& launches,
                  const std::array<RunFigures, kSubjects>& runs);
    // The samples go to whichever sets the caller names, so one function serves both the plain
    // desktop and the variants.
    void countFalls(Measurements& measure, int laterFalls, Samples& first, Samples& firstPasses,
                    Samples& warmUp, Samples& warmUpPasses, Samples& later, Samples& laterPasses);

    // Held by reference, so the Measurements must outlive the Bench.
    Measurements& measure_;
    quellmark::testing::WestonSession* weston_; // none: no Wayland figures
    std::vector<std::unique_ptr<VariantBench>> variants_;
    std::vector<VariantFigures> variantFigures_; // in the order of variants_
    const std::array<Subject, kSubjects> subjects_ = benchSubjects();
    Figures figures_;
};

// Peak RSS of the game and the controls window under each variant, the two
// taking turns.
bool Bench::variantRound(int round) {
    for (std::size_t i = 0; i < variants_.size(); ++i) {
        VariantBench& variant = *variants_[i];
        VariantFigures& figures = variantFigures_[i];
        // The first program on a display with a GTK desktop's theme has GDK
        // pick its visuals through GLX, which loads Mesa and its LLVM (some
        // 55 MiB more resident), and GDK keeps the choice on the root window
        // (GDK_VISUALS) for every program after it. On a desktop that was
        // done long before the game starts, so one unmeasured run does it here.
        if (round == 0 && variant.variant.desktop != nullptr &&
            !variant.measure.peakRssAfterDrops(subjects_[Controls])) {
            // Of the unmeasured run only a failure matters; its peak is dropped, so it cannot lift
            // a sample.
            return failed(variant.measure);
        }
        std::array<double, kSubjects> peakKb{};
        for (int turn = 0; turn < 2; ++turn) {
            // Even rounds run the game first, odd rounds the controls. In round 1, turn 0 gives 1
            // % 2 = 1, so the controls start and the game follows in turn 1.
            const Who who = (turn + round) % 2 == 0 ? Game : Controls;
            const std::optional<double> peak = variant.measure.peakRssAfterDrops(subjects_[who]);
            if (!peak) {
                return failed(variant.measure);
            }
            // Stored by program and not by turn, so the ratio below stays game over controls
            // whichever ran first. The two turns differ in parity, so both slots are filled by
            // then.
            peakKb[who] = *peak;
            figures.rss[who].add(*peak / kKbPerMb);
        }
        figures.rssVsControls.add(peakKb[Game] / peakKb[Controls]);
    }
    return true;
}

// Start-up, launch after launch, the subjects taking turns.
bool Bench::launchAll(int round, std::array<Samples, kSubjects>& launches) {
    for (int launch = 0; launch < kLaunchesPerRound; ++launch) {
        for (int i = 0; i < kSubjects; ++i) {
            // Shifts the starting program by one with each launch and each round, so none keeps
            // the same place. In round 0, launch 0 runs 0, 1, 2, 3 and launch 1 runs 1, 2, 3, 0;
            // round 1 begins with 1.
            const int who = (i + launch + round) % kSubjects;
            const std::optional<double> cpu = measure_.startupCpuMs(subjects_[who]);
            if (!cpu) {
                return failed(measure_);
            }
            // Goes to the round's own set, not to the figures; addRound() reduces it to one
            // median.
            launches[who].add(*cpu);
        }
    }
    return true;
}

bool Bench::waylandRound() {
    // Having no compositor counts as success, so the round goes on and the Wayland figures stay
    // empty, printing as n/a.
    if (weston_ == nullptr) {
        return true;
    }
    for (const Who who : {Game, Reference}) {
        const std::optional<quellmark::bench::WaylandFigures> wayland =
            measure_.waylandAiming(subjects_[who], weston_->environment(),
                                   static_cast<pid_t>(weston_->compositorProcessId()));
        if (!wayland) {
            return failed(measure_);
        }
        figures_.waylandCpu[who].add(wayland->cpuPercent);
        figures_.waylandCompositor[who].add(wayland->compositorPercent);
        figures_.waylandWakeups[who].add(wayland->wakeupsPerSecond);
    }
    // last() picks the samples that the loop has just added, which pairs the two programs within
    // this round. A median here would mix in earlier rounds.
    addRatio(figures_.waylandVsReference, figures_.waylandCpu[Game].last(),
             figures_.waylandCpu[Reference].last());
    return true;
}

// One long run for each program, with the starting program moving on by one each round. The
// results are stored by Who, so addRound() does not depend on the order of running.
bool Bench::longRuns(int round, std::array<RunFigures, kSubjects>& runs) {
    for (int i = 0; i < kSubjects; ++i) {
        const int who = (i + round) % kSubjects;
        const std::optional<RunFigures> run = measure_.longRun(subjects_[who]);
        if (!run) {
            return failed(measure_);
        }
        runs[who] = *run;
    }
    return true;
}

// Only the game is run here; one run yields all four states.
bool Bench::stillRound() {
    const std::optional<quellmark::bench::StillStates> still = measure_.stillRun(subjects_[Game]);
    if (!still) {
        return failed(measure_);
    }
    // The order is that of Still, because the loop below uses the position as the index into the
    // figures.
    const std::array<quellmark::bench::StillFigures, kStillStates> states{
        still->aiming, still->minimised, still->boxOpen, still->afterWin};
    for (std::size_t i = 0; i < states.size(); ++i) {
        figures_.stillWakeups[i].add(states[i].wakeupsPerSecond);
        figures_.stillCpu[i].add(states[i].cpuPercent);
    }
    return true;
}

// Called once all stages of a round have succeeded, so each program has a launch set and a run
// here. It adds one sample per round to a figure, so three rounds leave three start-up samples and
// not thirty.
void Bench::addRound(const std::array<Samples, kSubjects>& launches,
                     const std::array<RunFigures, kSubjects>& runs) {
    Figures& f = figures_;
    for (int who = 0; who < kSubjects; ++who) {
        f.startup[who].add(launches[who].median());
        f.rss[who].add(runs[who].peakRssKb / kKbPerMb);
        f.aiming[who].add(runs[who].aimingCpuPercent);
        f.aimingServer[who].add(runs[who].aimingServerPercent);
        f.falling[who].add(runs[who].fallingCpuPercent);
        f.fallingServer[who].add(runs[who].fallingServerPercent);
        // These three values are optional. A program that does not report one gets no sample,
        // rather than a zero that would pull the median down.
        if (runs[who].dropSeconds) {
            f.drop[who].add(*runs[who].dropSeconds);
        }
        if (runs[who].shownDropSeconds) {
            f.shownDrop[who].add(*runs[who].shownDropSeconds);
        }
        if (runs[who].boatPeriodMs) {
            f.boat[who].add(*runs[who].boatPeriodMs);
        }
    }
    // Both medians come from this round's launches: 110 ms against 100 ms adds 1.1.
    f.startupVsBare.add(launches[Game].median() / launches[Bare].median());
    f.startupVsControls.add(launches[Game].median() / launches[Controls].median());
    f.startupVsReference.add(launches[Game].median() / launches[Reference].median());
    f.rssVsBare.add(runs[Game].peakRssKb / runs[Bare].peakRssKb);
    f.rssVsControls.add(runs[Game].peakRssKb / runs[Controls].peakRssKb);
    f.rssControlsVsBare.add(runs[Controls].peakRssKb / runs[Bare].peakRssKb);
    f.rssVsReference.add(runs[Game].peakRssKb / runs[Reference].peakRssKb);
    f.aimingVsReference.add(runs[Game].aimingCpuPercent / runs[Reference].aimingCpuPercent);
    // The ratios to the controls go through addRatio(), since their CPU share can be zero.
    addRatio(f.aimingVsControls, runs[Game].aimingCpuPercent, runs[Controls].aimingCpuPercent);
    f.fallingVsReference.add(runs[Game].fallingCpuPercent / runs[Reference].fallingCpuPercent);
    addRatio(f.fallingVsControls, runs[Game].fallingCpuPercent, runs[Controls].fallingCpuPercent);
}

// Counts the falls of the game in one go and sorts the result into three kinds: the first, the
// warm-up and the later falls. On failure it reports the reason and leaves all six sets as they
// were, so the figures print as n/a and their goals are missed.
void Bench::countFalls(Measurements& measure, int laterFalls, Samples& first, Samples& firstPasses,
                       Samples& warmUp, Samples& warmUpPasses, Samples& later,
                       Samples& laterPasses) {
    const std::optional<quellmark::bench::FallInstructions> count =
        measure.instructionsPerFallTick(subjects_[Game], laterFalls);
    if (!count) {
        failed(measure);
        return;
    }
    first.add(count->first.instructions);
    firstPasses.add(count->first.loopPasses);
    warmUp.add(count->warmUp.instructions);
    warmUpPasses.add(count->warmUp.loopPasses);
    // Each later fall becomes a sample of its own, so the printed min, median and max show the
    // spread between falls, not between rounds.
    for (const quellmark::bench::FallCount& fall : count->later) {
        later.add(fall.instructions);
        laterPasses.add(fall.loopPasses);
    }
}

// Called once, after the rounds. Each count stands alone: a failure is written to standard error
// and the next count still runs.
void Bench::count(int laterFalls) {
    std::fprintf(stderr, "bench: counting instructions (callgrind) and system calls (strace)\n");
    // The reference is not counted, so its start-up instructions have no line in the table either.
    for (const Who who : {Game, Bare, Controls}) {
        if (const std::optional<double> count = measure_.startupInstructions(subjects_[who])) {
            figures_.startupInstructions[who].add(*count / kInstructionsPerM);
        } else {
            failed(measure_);
        }
    }
    Figures& f = figures_;
    countFalls(measure_, laterFalls, f.firstFallInstructions, f.firstFallLoopPasses,
               f.warmUpInstructions, f.warmUpLoopPasses, f.laterFallInstructions,
               f.laterFallLoopPasses);
    if (const std::optional<double> count = measure_.systemCallsPerFallTick(subjects_[Game])) {
        figures_.systemCalls.add(*count);
    } else {
        failed(measure_);
    }
    for (std::size_t i = 0; i < variants_.size(); ++i) {
        VariantBench& variant = *variants_[i];
        VariantFigures& v = variantFigures_[i];
        for (const Who who : {Game, Controls}) {
            if (const std::optional<double> count =
                    variant.measure.startupInstructions(subjects_[who])) {
                v.startupInstructions[who].add(*count / kInstructionsPerM);
            } else {
                failed(variant.measure);
            }
        }
        // VariantFigures keeps no loop passes for the first two falls, but countFalls() needs
        // somewhere to put them, so they land in these locals and are dropped.
        Samples firstPasses;
        Samples warmUpPasses;
        countFalls(variant.measure, laterFalls, v.firstFallInstructions, firstPasses,
                   v.warmUpInstructions, warmUpPasses, v.laterFallInstructions,
                   v.laterFallLoopPasses);
    }
}

// Indexed by Who. A subject added there without a name here would leave a null pointer in the
// array, which would then reach printf.
const std::array<const char*, kSubjects> kNames{"game", "bare", "controls", "reference"};

void printEach(const char* figure, const std::array<Samples, kSubjects>& samples, int decimals) {
    for (int who = 0; who < kSubjects; ++who) {
        printLine(figure, kNames[who], samples[who], decimals);
    }
}

// The ratio of two figures' medians, if both were had.
Samples ratioOf(const Samples& a, const Samples& b) {
    // Holds one sample at most, so min, median and max print the same number: 309 M over 300 M
    // gives 1.03 in all three columns. If either side is empty the result is too, and medianOr()
    // then makes the goal fail.
    Samples r;
    if (!a.empty() && !b.empty()) {
        r.add(a.median() / b.median());
    }
    return r;
}

// The CPU and RSS ratios were gathered round by round, so they show a spread. The instruction
// ratios are worked out here from the single counts.
void printStartup(const Figures& f) {
    printEach("start-up CPU, ms", f.startup, 1);
    printLine("start-up CPU", "game/bare", f.startupVsBare, 3);
    printLine("start-up CPU", "game/controls", f.startupVsControls, 3);
    printLine("start-up CPU", "game/reference", f.startupVsReference, 3);
    for (const Who who : {Game, Bare, Controls}) {
        printLine("start-up instructions, M", kNames[who], f.startupInstructions[who], 2);
    }
    printLine("start-up instructions", "game/bare",
              ratioOf(f.startupInstructions[Game], f.startupInstructions[Bare]), 4);
    printLine("start-up instructions", "game/controls",
              ratioOf(f.startupInstructions[Game], f.startupInstructions[Controls]), 4);
    printLine("start-up instructions", "controls/bare",
              ratioOf(f.startupInstructions[Controls], f.startupInstructions[Bare]), 4);
    printEach("peak RSS, MiB", f.rss, 2);
    printLine("peak RSS", "game/bare", f.rssVsBare, 3);
    printLine("peak RSS", "game/controls", f.rssVsControls, 3);
    printLine("peak RSS", "controls/bare", f.rssControlsVsBare, 3);
    printLine("peak RSS", "game/reference", f.rssVsReference, 3);
}

void printPlay(const Figures& f) {
    printEach("CPU while aiming, % of a core", f.aiming, 3);
    printLine("CPU while aiming", "game/reference", f.aimingVsReference, 3);
    printLine("CPU while aiming", "game/controls", f.aimingVsControls, 3);
    printEach("X server while aiming, %", f.aimingServer, 3);
    printEach("CPU while falling, % of a core", f.falling, 3);
    printLine("CPU while falling", "game/reference", f.fallingVsReference, 3);
    printLine("CPU while falling", "game/controls", f.fallingVsControls, 3);
    printEach("X server while falling, %", f.fallingServer, 3);
    printLine("drop shown to put-back, s", "game", f.shownDrop[Game], 4);
    printLine("press to put-back, s", "game", f.drop[Game], 4);
    printLine("press to put-back, s", "reference", f.drop[Reference], 4);
    printLine("boat period, ms", "game", f.boat[Game], 1);
    printLine("boat period, ms", "reference", f.boat[Reference], 1);
    printLine("instructions per fall tick, later", "game", f.laterFallInstructions, 0);
    // The indented lines belong to the figure above them, and their names have no meaning when
    // read alone.
    printLine("  the warm-up fall", "game", f.warmUpInstructions, 0);
    printLine("  the first fall", "game", f.firstFallInstructions, 0);
    printLine("loop passes per fall tick, later", "game", f.laterFallLoopPasses, 2);
    printLine("  the warm-up fall", "game", f.warmUpLoopPasses, 2);
    printLine("  the first fall", "game", f.firstFallLoopPasses, 2);
    printLine("system calls per fall tick", "game", f.systemCalls, 2);
}

// Prints the Wayland figures for the two programs measured there, then the still states of the
// game.
void printStill(const Figures& f) {
    for (const Who who : {Game, Reference}) {
        printLine("Wayland aiming, % of a core", kNames[who], f.waylandCpu[who], 3);
    }
    printLine("Wayland aiming", "game/reference", f.waylandVsReference, 3);
    for (const Who who : {Game, Reference}) {
        printLine("Weston while aiming, %", kNames[who], f.waylandCompositor[who], 3);
    }
    for (const Who who : {Game, Reference}) {
        printLine("Wayland aiming, wake-ups/s", kNames[who], f.waylandWakeups[who], 2);
    }
    // In the order of Still, since the position picks the samples below.
    const std::array<const char*, kStillStates> stillNames{"aiming", "minimised", "box open",
                                                           "after the win"};
    for (std::size_t i = 0; i < stillNames.size(); ++i) {
        // The joined name is kept in a variable so that the pointer from c_str() stays valid while
        // printLine() uses it.
        const std::string figure = std::string("wake-ups/s, ") + stillNames[i];
        printLine(figure.c_str(), "game", f.stillWakeups[i], 2);
    }
    for (std::size_t i = 0; i < stillNames.size(); ++i) {
        const std::string figure = std::string("CPU, % of a core, ") + stillNames[i];
        printLine(figure.c_str(), "game", f.stillCpu[i], 3);
    }
}

void printVariant(const Variant& variant, const VariantFigures& v) {
    for (const Who who : {Game, Controls}) {
        // The string made for the label lasts until the end of the full statement, so its c_str()
        // holds during the call. Storing the bare pointer for a later statement would leave it
        // dangling if underVariant() returns by value.
        printLine(underVariant("peak RSS, MiB", variant).c_str(), kNames[who], v.rss[who], 2);
    }
    printLine(underVariant("peak RSS", variant).c_str(), "game/controls", v.rssVsControls, 3);
    for (const Who who : {Game, Controls}) {
        printLine(underVariant("start-up instructions, M", variant).c_str(), kNames[who],
                  v.startupInstructions[who], 2);
    }
    printLine(underVariant("start-up instructions", variant).c_str(), "game/controls",
              ratioOf(v.startupInstructions[Game], v.startupInstructions[Controls]), 4);
    printLine(underVariant("instructions per fall tick, later", variant).c_str(), "game",
              v.laterFallInstructions, 0);
    // These two lines do not name the variant; they read on from the line above, which does.
    printLine("  the warm-up fall", "game", v.warmUpInstructions, 0);
    printLine("  the first fall", "game", v.firstFallInstructions, 0);
    printLine(underVariant("loop passes per fall tick, later", variant).c_str(), "game",
              v.laterFallLoopPasses, 2);
}

// Each entry of v must point to the figures of the variant at the same place in kVariants. A
// figure without samples counts as 1e9, which is above all the limits here.
void printGoals(const Figures& f, const std::array<const VariantFigures*, kVariants.size()>& v) {
    std::printf("goals (medians of this run):\n");
    // The limit is written out in the text as well as in the constant, so the two have to be
    // changed together. The variants' goals below build their text from the values instead.
    printGoal("peak RSS <= 1.035 x the controls",
              medianOr(f.rssVsControls, kMissing) <= kRssGoalAgainstControls);
    printGoal("start-up instructions <= 1.03 x the controls",
              medianOr(ratioOf(f.startupInstructions[Game], f.startupInstructions[Controls]),
                       kMissing) <= kStartupGoalAgainstControls);
    // The first fall also pays for the style drawing "Drop"'s looks once,
    // and the second still takes more passes of the event loop a tick than
    // the falls after it: those later falls are what a fall tick costs the
    // game, and their median does not move with how many there are.
    printGoal("instructions per fall tick (later falls) <= 42 k",
              medianOr(f.laterFallInstructions, kMissing) <= kInstructionsGoal);
    printGoal("system calls per fall tick <= 5",
              medianOr(f.systemCalls, kMissing) <= kSystemCallsGoal);
    printGoal("wake-ups with the box open <= 1 per second",
              medianOr(f.stillWakeups[BoxOpen], kMissing) <= kBoxOpenWakeupsGoal);
    printGoal("wake-ups after the win <= 0.2 per second",
              medianOr(f.stillWakeups[AfterWin], kMissing) <= kAfterWinWakeupsGoal);
    // A missing drop also fails this two-sided goal, as 1e9 lies far outside the 0.00254 s
    // allowed.
    const double dropMedian = medianOr(f.shownDrop[Game], kMissing);
    printGoal("drop within 0.1 % of 2.540 s",
              std::abs(dropMedian - kDropGoalSeconds) <= kDropGoalSeconds * kDropTolerance);
    for (std::size_t i = 0; i < kVariants.size(); ++i) {
        const Variant& variant = kVariants[i];
        printGoal(
            goalText("%s: peak RSS <= %.3f x the controls", variant, variant.rssGoalAgainstControls)
                .c_str(),
            medianOr(v[i]->rssVsControls, kMissing) <= variant.rssGoalAgainstControls);
        printGoal(
            goalText("%s: start-up instructions <= %.3f x the controls", variant,
                     variant.startupGoalAgainstControls)
                .c_str(),
            medianOr(ratioOf(v[i]->startupInstructions[Game], v[i]->startupInstructions[Controls]),
                     kMissing) <= variant.startupGoalAgainstControls);
        printGoal(goalText("%s: instructions per fall tick (later falls) <= %.0f", variant,
                           variant.instructionsGoal)
                      .c_str(),
                  medianOr(v[i]->laterFallInstructions, kMissing) <= variant.instructionsGoal);
    }
}

} // namespace

// Objects declared later are destroyed first, so the Bench goes before the Measurements, the
// compositor, the work directory and the X session that it depends on. The order of these
// declarations therefore matters.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int rounds = benchRounds();

    quellmark::testing::XSession session(kScreenSize);
    QString failure;
    if (!session.start(failure)) {
        std::fprintf(stderr, "bench: %s\n", qPrintable(failure));
        return 1;
    }
    // Read only after the session has started, when its environment describes the running server.
    const QString display = session.environment().value(QStringLiteral("DISPLAY"));
    quellmark::bench::XScreen screen(display);
    // The directory and its contents are removed when this object is destroyed, so it has to live
    // as long as the measurements that use its path.
    QTemporaryDir work;
    if (!screen.isOpen() || !work.isValid()) {
        std::fprintf(stderr, "bench: cannot open the bench display or a work directory\n");
        return 1;
    }
    // Wayland figures are measured where a compositor can be had; the rest
    // of the bench does not depend on it.
    quellmark::testing::WestonSession weston;
    QString westonFailure;
    // Failing to start is not an error here: the reason is printed and the Bench gets a null
    // pointer, which makes waylandRound() do nothing.
    const bool haveWeston = weston.start(westonFailure);
    if (!haveWeston) {
        std::fprintf(stderr, "bench: no Wayland figures: %s\n", qPrintable(westonFailure));
    }
    // The desktop the bench runs on names none, so that Qt loads no
    // desktop's platform theme but where a variant asks for one.
    QProcessEnvironment environment = session.environment();
    // Done before the environment is handed on, so both the plain measurements and the variants
    // start from it without the name.
    environment.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
    const auto serverPid = static_cast<pid_t>(session.serverProcessId());
    Measurements measure(screen, environment, serverPid, work.path());

    std::optional<std::vector<std::unique_ptr<VariantBench>>> variants =
        variantBenches(display, environment, serverPid, work.path());
    if (!variants) {
        return 1;
    }
    Bench bench(measure, haveWeston ? &weston : nullptr, std::move(*variants));
    for (int round = 0; round < rounds; ++round) {
        std::fprintf(stderr, "bench: round %d of %d\n", round + 1, rounds);
        // Gives up without a table, so the samples of earlier rounds are lost too.
        if (!bench.round(round)) {
            return 1;
        }
    }
    // A later fall for each round.
    bench.count(rounds);

    std::printf("Quellmark bench, %s, %d cores, %d rounds (%d launches a round for start-up)\n",
                qPrintable(QDateTime::currentDateTimeUtc().toString(Qt::ISODate)),
                QThread::idealThreadCount(), rounds, kLaunchesPerRound);
    std::printf("%-44s %-16s %12s %12s %12s\n", "figure", "program", "min", "median", "max");
    printStartup(bench.figures());
    printPlay(bench.figures());
    printStill(bench.figures());
    std::array<const VariantFigures*, kVariants.size()> variantFigures{};
    // Relies on variantBenches() having returned one bench for each entry of kVariants, in the
    // same order, as the index is used for both.
    for (std::size_t i = 0; i < kVariants.size(); ++i) {
        printVariant(kVariants[i], bench.variantFigures(i));
        variantFigures[i] = &bench.variantFigures(i);
    }
    printGoals(bench.figures(), variantFigures);
    return 0;
}
