// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "measurements.h"
#include "x_screen.h"

#include <QProcessEnvironment>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace quellmark::bench {

// A desktop set-up the game and its controls floor are measured under as
// well: a GTK desktop's platform theme, which Qt loads where
// XDG_CURRENT_DESKTOP names GNOME, Xfce and the like, and device pixel
// ratios as desktops set them for 150 %, 200 % and 300 %. Each is judged
// against the controls window under the same set-up; the fall tick, which
// the controls window has nothing like, against its own figure.
//
// Under the GTK theme Qt also runs GDK's X connection, whose event source
// the glib loop prepares and checks on every pass: some 2.1 k instructions
// a fall tick, none of them in the game's code, that no window under that
// theme can skip, and the way the desktop's changes of its settings reach
// the game, so the fall tick's goal there is 44 k. At a higher ratio the
// game draws its pictures into that many more device pixels, at start-up
// and on every fall tick, and keeps its background at the device's size
// (415 KB times the ratio squared), which the controls window has nothing
// of: the goals there grow with it. A later fall tick moves from fall to
// fall at the same loop passes, by up to 5 % at ratio 3 (the runner aims
// each fall at one of two places, as the boat allows), so each fall goal
// sits 2 to 3 % above the most a fall was seen to cost.
struct Variant {
    const char* name;
    const char* desktop; // XDG_CURRENT_DESKTOP, or none
    double ratio;        // QT_SCALE_FACTOR where above 1
    const char* library; // a library the programs must have loaded, or none
    double rssGoalAgainstControls;
    double startupGoalAgainstControls;
    double instructionsGoal; // a later fall tick
};
inline constexpr std::array<Variant, 4> kVariants{{
    {"GTK theme", "GNOME", 1, "libqgtk3.so", 1.035, 1.03, 44000},
    {"ratio 1.5", nullptr, 1.5, nullptr, 1.07, 1.05, 60000},
    {"ratio 2", nullptr, 2, nullptr, 1.095, 1.07, 67000},
    {"ratio 3", nullptr, 3, nullptr, 1.165, 1.15, 82000},
}};

// A variant's own view of the bench display, environment and work folder.
struct VariantBench {
    VariantBench(const Variant& measuredUnder, const QString& display,
                 const QProcessEnvironment& environment, pid_t serverPid, const QString& workDir)
        : variant(measuredUnder), screen(display, measuredUnder.ratio),
          measure(screen, environment, serverPid, workDir) {}
    const Variant& variant;
    XScreen screen;
    Measurements measure;
};

// One for each of kVariants, in its order, each with a work folder of its
// own below workDir, from the bench's own environment (which names no
// desktop and sets no scale); none if a folder cannot be made.
std::optional<std::vector<std::unique_ptr<VariantBench>>>
variantBenches(const QString& display, const QProcessEnvironment& environment, pid_t serverPid,
               const QString& workDir);

// A figure's name with the variant it was measured under.
std::string underVariant(const char* figure, const Variant& variant);

// A goal's line from a format that takes the variant's name and the goal.
std::string goalText(const char* format, const Variant& variant, double goal);

} // namespace quellmark::bench
