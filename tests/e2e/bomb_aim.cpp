// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "bomb_aim.h"

#include "image_difference.h"
#include "x_actions.h"

#include <QList>
#include <QtTest/QTest>

#include <algorithm>
#include <array>
#include <cmath>

namespace quellmark::testing {

namespace {

constexpr char kBackgroundPicture[] = ART_SOURCE_DIR "/background.bmp";

// Rows where the boat's hull is the only thing over the sea and spans the
// boat's whole width, and where the waiting bomb is the only thing in the sky.
constexpr int kHullTop = 250;
constexpr int kHullRowCount = 26;

// The hit: how far the bomb may stand from the boat's middle. The boat is
// 59 pixels wide and sails 13 of them during the hit tests.
constexpr double kAimTolerance = 12;
constexpr qint64 kAimedHitMs = (kFirstHitTestMs + kLastHitTestMs) / 2;

// The miss: the two places the bomb is pressed to, and how far its left
// edge must stay from the boat through every hit test.
constexpr std::array kMissPressXs{20, 280};
constexpr int kMissMargin = 30;

// How long aiming looks before it gives up: a missed bomb's fall, and the
// boat's passage through the one stretch where neither side is a wide miss.
constexpr int kAimingMs = 10000;

// The left edge of a box `width` wide that shows in these columns, also
// when the window's left edge cuts it.
int leftEdge(const QList<int>& columns, int width) {
    return columns.front() > 0 ? columns.front() : columns.back() - (width - 1);
}

// Where a press puts the bomb's left edge, and where to press for one.
int bombLeftFor(int pressX) {
    return toPixels(toTwips(pressX) - kAimOffset);
}
int pressXFor(int bombLeft) {
    return toPixels(toTwips(bombLeft) + kAimOffset);
}

// How far `x` lies outside the boat's span, standing at `boatLeft`.
int distanceFromBoat(int x, int boatLeft) {
    return std::max({boatLeft - x, x - (boatLeft + kBoatWidth), 0});
}

// The boat ticks between a look and the moments `fromMs` to `toMs` after
// it, whatever the ticks' phase: from the least to the most.
qint64 leastTicks(qint64 fromMs) {
    return fromMs / kBoatTickMs;
}
qint64 mostTicks(qint64 toMs) {
    return toMs / kBoatTickMs + 1;
}

// What to do after a look: press "Drop", press the sky at `pressX`, or look again.
struct Move {
    bool drop = false;
    std::optional<int> pressX;
};

// Aims at the boat's middle halfway through the hit tests.
Move towardsTheBoat(const Sighting& seen, qint64 untilDropMs) {
    const int boatLeft = boatLeftAfter(seen.boatLeft, (untilDropMs + kAimedHitMs) / kBoatTickMs);
    const double target = boatLeft + kBoatWidth / 2.0;
    if (std::abs(seen.bombLeft - target) <= kAimTolerance) {
        return {.drop = true, .pressX = std::nullopt};
    }
    const int pressX = pressXFor(static_cast<int>(std::lround(target)));
    if (pressX < 0 || pressX >= kClientSize.width()) {
        // A boat that will be half off the window: look again until it is back.
        return {};
    }
    return {.drop = false, .pressX = pressX};
}

// Aims at whichever side keeps farthest from the boat.
Move awayFromTheBoat(const Sighting& seen, qint64 sinceLookMs, qint64 lookMs) {
    const qint64 first = leastTicks(sinceLookMs + kFirstHitTestMs);
    const qint64 last = mostTicks(sinceLookMs + lookMs + kLastHitTestMs);
    int bestPressX = kMissPressXs.front();
    int bestMargin = -1;
    for (int pressX : kMissPressXs) {
        int margin = kClientSize.width();
        for (qint64 ticks = first; ticks <= last; ++ticks) {
            margin = std::min(
                margin, distanceFromBoat(bombLeftFor(pressX), boatLeftAfter(seen.boatLeft, ticks)));
        }
        if (margin > bestMargin) {
            bestMargin = margin;
            bestPressX = pressX;
        }
    }
    if (bestMargin < kMissMargin) {
        // The boat passes the one stretch where neither side is safe.
        return {};
    }
    if (seen.bombLeft == bombLeftFor(bestPressX)) {
        return {.drop = true, .pressX = std::nullopt};
    }
    return {.drop = false, .pressX = bestPressX};
}

template <typename Decide>
std::optional<Dropped> aimAndDrop(const GameOnScreen& game, const QImage& background, Decide decide,
                                  QString& failure) {
    // "Drop" comes one tool run after a look, and a look (a screenshot)
    // takes longer than a click.
    QElapsedTimer aiming;
    aiming.start();
    while (aiming.elapsed() < kAimingMs) {
        QElapsedTimer sinceLook;
        sinceLook.start();
        const std::optional<QImage> shown = game.clientArea();
        const qint64 lookMs = sinceLook.elapsed();
        if (!shown) {
            failure = QStringLiteral("no screenshot of the game window");
            return std::nullopt;
        }
        const std::optional<Sighting> seen = sight(*shown, background);
        if (!seen) {
            continue;
        }
        const Move move = decide(*seen, sinceLook.elapsed(), lookMs);
        if (move.drop) {
            Dropped dropped{.bombLeft = seen->bombLeft, .sinceDrop = {}};
            dropped.sinceDrop.start();
            const testing::ToolRun run = game.click(kDropCentre);
            if (!run.succeeded()) {
                failure = run.describe();
                return std::nullopt;
            }
            return dropped;
        }
        if (move.pressX) {
            const testing::ToolRun run = game.click({*move.pressX, kSkyY});
            if (!run.succeeded()) {
                failure = run.describe();
                return std::nullopt;
            }
        }
    }
    failure = QStringLiteral("the bomb never stood where it was aimed, or the boat or the bomb "
                             "was never seen");
    return std::nullopt;
}

} // namespace

std::optional<QImage> GameOnScreen::clientArea() const {
    const std::optional<QImage> window = screenshot(session, windowId);
    if (!window) {
        return std::nullopt;
    }
    return window->copy(QRect(QPoint(0, menuBarHeight), kClientSize))
        .convertToFormat(QImage::Format_RGB32);
}

testing::ToolRun GameOnScreen::click(QPoint inClient) const {
    return testing::click(session, windowId, inClient + QPoint(0, menuBarHeight));
}

std::optional<QImage> loadBackground() {
    QImage background;
    if (!background.load(QString::fromUtf8(kBackgroundPicture))) {
        return std::nullopt;
    }
    return background.convertToFormat(QImage::Format_RGB32);
}

std::optional<Sighting> sight(const QImage& clientArea, const QImage& background) {
    const QRect hullRows(0, kHullTop, kClientSize.width(), kHullRowCount);
    const QRect bombRows(0, 0, kClientSize.width(), kBombStartBox.height());
    const QList<int> hull = differingColumns(clientArea, background, hullRows);
    const QList<int> bomb = differingColumns(clientArea, background, bombRows);
    // Wider than the boat or the bomb is something else: a window not yet drawn.
    const auto fits = [](const QList<int>& columns, int width) {
        return !columns.isEmpty() && columns.back() - columns.front() < width;
    };
    if (!fits(hull, kBoatWidth) || !fits(bomb, kBombStartBox.width())) {
        return std::nullopt;
    }
    return Sighting{.boatLeft = leftEdge(hull, kBoatWidth),
                    .bombLeft = leftEdge(bomb, kBombStartBox.width())};
}

int boatLeftAfter(int left, qint64 ticks) {
    // In twips, where the patrol's numbers are exact.
    float twips = toTwips(left);
    for (qint64 tick = 0; tick < ticks; ++tick) {
        twips = twips > kBoatWrapLimit ? twips - kBoatStep : kBoatWrapLeft;
    }
    return toPixels(twips);
}

std::optional<Dropped> dropOnTheBoat(const GameOnScreen& game, const QImage& background,
                                     QString& failure) {
    return aimAndDrop(
        game, background,
        [](const Sighting& seen, qint64 sinceLookMs, qint64 lookMs) {
            return towardsTheBoat(seen, sinceLookMs + lookMs);
        },
        failure);
}

std::optional<Dropped> dropOffTheBoat(const GameOnScreen& game, const QImage& background,
                                      QString& failure) {
    return aimAndDrop(game, background, awayFromTheBoat, failure);
}

} // namespace quellmark::testing
