// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "pixel_regions.h"

#include <utility>
#include <vector>

namespace {

// Marks every passing pixel of `area` four-connected to the seeds.
void fill(const QRect& area, const PixelTest& test, std::vector<std::pair<int, int>> pending,
          std::vector<bool>& reached) {
    // Row by row from the area's own corner; the callers index reached in the same way.
    const auto slot = [&area](int x, int y) {
        return static_cast<std::size_t>((y - area.top()) * area.width() + (x - area.left()));
    };
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        // The order matters: contains() keeps slot() within the vector. A pixel can be pending
        // several times, and the reached check drops the repeats, which is what ends the loop.
        if (!area.contains(x, y) || reached[slot(x, y)] || !test(x, y)) {
            continue;
        }
        reached[slot(x, y)] = true;
        pending.insert(pending.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
}

} // namespace

QRect boundingBox(const QRect& area, const PixelTest& test) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (test(x, y)) {
                // Uniting with a null rectangle gives the other one, so the first hit sets the
                // box; with no hit it stays null.
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

int enclosedPixels(int width, int height, const PixelTest& test) {
    const QRect area(0, 0, width, height);
    std::vector<bool> reached(static_cast<std::size_t>(width * height), false);
    std::vector<std::pair<int, int>> border;
    for (int x = 0; x < width; ++x) {
        // Corners are seeded twice and failing pixels too; fill() discards both.
        border.insert(border.end(), {{x, 0}, {x, height - 1}});
    }
    for (int y = 0; y < height; ++y) {
        border.insert(border.end(), {{0, y}, {width - 1, y}});
    }
    fill(area, test, border, reached);
    int enclosed = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // If only the corners and the centre of a 3 by 3 picture pass, the seeds reach the
            // corners but not the centre, so the result is 1.
            if (test(x, y) && !reached[static_cast<std::size_t>(y * width + x)]) {
                ++enclosed;
            }
        }
    }
    return enclosed;
}

int groupCount(const QRect& area, const PixelTest& test) {
    std::vector<bool> reached(static_cast<std::size_t>(area.width() * area.height()), false);
    int groups = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const auto slot =
                static_cast<std::size_t>((y - area.top()) * area.width() + (x - area.left()));
            // The first unreached pixel of a group counts it, and fill() then marks the rest so
            // that none counts again. Two pixels that touch only at a corner make two groups.
            if (test(x, y) && !reached[slot]) {
                ++groups;
                fill(area, test, {{x, y}}, reached);
            }
        }
    }
    return groups;
}
