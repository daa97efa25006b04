// make bench: the game, a bare Qt window and a reference program doing the
// game's visible work the plain Qt way, measured side by side on one private
// X display with a window manager, interleaved round by round. See
// docs/benchmarks.md for what each figure means.

#include "bench_programs.h"
#include "measurements.h"
#include "samples.h"
#include "x_screen.h"
#include "x_session.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <QThread>

#include <array>
#include <cmath>
#include <cstdio>

using quellmark::bench::Measurements;
using quellmark::bench::RunFigures;
using quellmark::bench::Samples;
using quellmark::bench::Subject;

namespace {

constexpr int kDefaultRounds = 3;
constexpr int kLaunchesPerRound = 10;
constexpr double kDropGoalSeconds = 2.540;
constexpr double kDropTolerance = 0.001;
constexpr double kFallGoalAgainstReference = 0.65;
constexpr double kInstructionsGoal = 55000;
constexpr double kSystemCallsGoal = 7;
constexpr double kAimingGoalPercent = 0.15;
constexpr double kStartupGoalAgainstBare = 1.05;
constexpr double kRssGoalAgainstBare = 1.05;
constexpr double kKbPerMb = 1024;
// Stands in for a figure that could not be measured, so its goal fails.
constexpr double kMissing = 1e9;

enum Who { Game, Bare, Reference, kSubjects };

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
        {QStringLiteral("reference"),
         {QStringLiteral(QUELLMARK_REFERENCE_PROGRAM)},
         quellmark::bench::kReferenceTitle,
         false,
         true,
         true},
    }};

    std::array<Samples, kSubjects> startup, rss, aiming, aimingServer, falling, fallingServer, drop,
        shownDrop, boat;
    Samples startupVsBare, startupVsReference, rssVsBare, rssVsReference, fallingVsReference,
        aimingVsReference;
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
        startupVsBare.add(launches[Game].median() / launches[Bare].median());
        startupVsReference.add(launches[Game].median() / launches[Reference].median());
        rssVsBare.add(runs[Game].peakRssKb / runs[Bare].peakRssKb);
        rssVsReference.add(runs[Game].peakRssKb / runs[Reference].peakRssKb);
        aimingVsReference.add(runs[Game].aimingCpuPercent / runs[Reference].aimingCpuPercent);
        fallingVsReference.add(runs[Game].fallingCpuPercent / runs[Reference].fallingCpuPercent);
    }

    std::fprintf(stderr, "bench: counting instructions (callgrind) and system calls (strace)\n");
    Samples instructions;
    if (const std::optional<double> count = measure.instructionsPerFallTick(subjects[Game])) {
        instructions.add(*count);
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
    const std::array<const char*, kSubjects> names{"game", "bare", "reference"};
    const auto each = [&](const char* figure, const std::array<Samples, kSubjects>& samples,
                          int decimals) {
        for (int who = 0; who < kSubjects; ++who) {
            printLine(figure, names[who], samples[who], decimals);
        }
    };
    each("start-up CPU, ms", startup, 1);
    printLine("start-up CPU", "game/bare", startupVsBare, 3);
    printLine("start-up CPU", "game/reference", startupVsReference, 3);
    each("peak RSS, MiB", rss, 2);
    printLine("peak RSS", "game/bare", rssVsBare, 3);
    printLine("peak RSS", "game/reference", rssVsReference, 3);
    each("CPU while aiming, % of a core", aiming, 3);
    printLine("CPU while aiming", "game/reference", aimingVsReference, 3);
    each("X server while aiming, %", aimingServer, 3);
    each("CPU while falling, % of a core", falling, 3);
    printLine("CPU while falling", "game/reference", fallingVsReference, 3);
    each("X server while falling, %", fallingServer, 3);
    printLine("drop shown to put-back, s", "game", shownDrop[Game], 4);
    printLine("press to put-back, s", "game", drop[Game], 4);
    printLine("press to put-back, s", "reference", drop[Reference], 4);
    printLine("boat period, ms", "game", boat[Game], 1);
    printLine("boat period, ms", "reference", boat[Reference], 1);
    printLine("instructions per fall tick", "game", instructions, 0);
    printLine("system calls per fall tick", "game", systemCalls, 2);

    std::printf("goals (medians of this run):\n");
    printGoal("CPU while falling <= 0.65 x the reference",
              medianOr(fallingVsReference, kMissing) <= kFallGoalAgainstReference);
    printGoal("instructions per fall tick <= 55 k",
              medianOr(instructions, kMissing) <= kInstructionsGoal);
    printGoal("system calls per fall tick <= 7",
              medianOr(systemCalls, kMissing) <= kSystemCallsGoal);
    printGoal("CPU while aiming <= 0.15 %", medianOr(aiming[Game], kMissing) <= kAimingGoalPercent);
    printGoal("start-up <= 1.05 x bare",
              medianOr(startupVsBare, kMissing) <= kStartupGoalAgainstBare);
    printGoal("peak RSS <= 1.05 x bare", medianOr(rssVsBare, kMissing) <= kRssGoalAgainstBare);
    const double dropMedian = medianOr(shownDrop[Game], kMissing);
    printGoal("drop within 0.1 % of 2.540 s",
              std::abs(dropMedian - kDropGoalSeconds) <= kDropGoalSeconds * kDropTolerance);
    return 0;
}
