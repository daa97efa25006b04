// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "storm_input.h"

#include <array>
#include <utility>

namespace quellmark::testing {

namespace {

// The client area below the menu bar, in pixels, and places in it.
constexpr int kClientWidth = 299;
constexpr int kClientHeight = 347;
constexpr int kDropX = 272;
constexpr int kDropY = 84;
constexpr int kSailingRowTop = 211;    // the rider's top
constexpr int kSailingRowBottom = 280; // the boat's bottom
constexpr int kFileMenuX = 15;

constexpr int kXLeftButton = 1;
constexpr int kXMiddleButton = 2;
constexpr int kXRightButton = 3;
// A pause after each input, so that the game's timers run between inputs
// about as they would under a hurried player.
constexpr int kPauseAfterInputMs = 20;

// How often each kind of input comes, out of the sum of the weights.
enum class Kind {
    PressAnywhere,
    PressOnDrop,
    PressInSailingRow,
    OtherButtonAnywhere,
    PressOnFileMenu,
    Key,
};
constexpr std::array<std::pair<Kind, int>, 6> kWeights{{
    {Kind::PressAnywhere, 30},
    {Kind::PressOnDrop, 10},
    {Kind::PressInSailingRow, 10},
    {Kind::OtherButtonAnywhere, 5},
    {Kind::PressOnFileMenu, 2},
    {Kind::Key, 40},
}};

// The keys, each as often as its count: Ctrl+E is the one that always
// exits, so it is rare enough for a run to last a few hundred inputs.
constexpr std::array<std::pair<const char*, int>, 8> kKeys{{
    {"space", 20},
    {"Return", 20},
    {"Escape", 15},
    {"Tab", 10},
    {"alt+f", 5},
    {"n", 10},
    {"e", 3},
    {"ctrl+e", 1},
}};

template <typename T, std::size_t N>
T pick(std::mt19937& random, const std::array<std::pair<T, int>, N>& weighted) {
    int total = 0;
    for (const auto& [value, weight] : weighted) {
        total += weight;
    }
    int roll = std::uniform_int_distribution<int>(0, total - 1)(random);
    for (const auto& [value, weight] : weighted) {
        if (roll < weight) {
            return value;
        }
        roll -= weight;
    }
    return weighted.back().first;
}

} // namespace

StormInput::StormInput(unsigned seed, QString windowId, int menuBarHeight)
    : random_(seed), windowId_(std::move(windowId)), menuBarHeight_(menuBarHeight) {}

int StormInput::uniform(int least, int greatest) {
    return std::uniform_int_distribution<int>(least, greatest)(random_);
}

void StormInput::appendOne(QStringList& words) {
    const int windowHeight = menuBarHeight_ + kClientHeight;
    switch (pick(random_, kWeights)) {
    case Kind::PressAnywhere:
        appendPress(words, uniform(0, kClientWidth - 1), uniform(0, windowHeight - 1),
                    kXLeftButton);
        break;
    case Kind::PressOnDrop:
        appendPress(words, kDropX, menuBarHeight_ + kDropY, kXLeftButton);
        break;
    case Kind::PressInSailingRow:
        appendPress(words, uniform(0, kClientWidth - 1),
                    menuBarHeight_ + uniform(kSailingRowTop, kSailingRowBottom), kXLeftButton);
        break;
    case Kind::OtherButtonAnywhere:
        appendPress(words, uniform(0, kClientWidth - 1), uniform(0, windowHeight - 1),
                    uniform(0, 1) == 0 ? kXMiddleButton : kXRightButton);
        break;
    case Kind::PressOnFileMenu:
        appendPress(words, kFileMenuX, menuBarHeight_ / 2, kXLeftButton);
        break;
    case Kind::Key:
        // Without --window the key goes through XTEST to whatever has the
        // focus: the game, its open menu or its message box.
        words << QStringLiteral("key") << QStringLiteral("--delay")
              << QString::number(kPauseAfterInputMs) << QString::fromLatin1(pick(random_, kKeys));
        break;
    }
}

void StormInput::appendPress(QStringList& words, int x, int y, int button) {
    words << QStringLiteral("mousemove") << QStringLiteral("--window") << windowId_
          << QString::number(x) << QString::number(y)
          << QStringLiteral("click")
          // The delay is the pause after the click, 100 ms unless given.
          << QStringLiteral("--delay") << QString::number(kPauseAfterInputMs)
          << QString::number(button);
}

} // namespace quellmark::testing
