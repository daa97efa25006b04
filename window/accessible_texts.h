// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "picture_list.h"

#include <string_view>

// What assistive technology (a screen reader, a magnifier) is told of the
// window beyond what Qt says of its own controls: the one place for these
// texts. Plain English, as a screen reader speaks them.

namespace quellmark::accessible {

// The frame's description; its name is the window's title.
inline constexpr std::string_view kFrameDescription =
    "Quellmark. Press a mouse button on the sky or the sea to move the bomb there, "
    "then press Drop to drop it on the boat.";

// The client area: the background picture with the pictures over it.
inline constexpr std::string_view kSkyAndSeaName = "Sky and sea";
inline constexpr std::string_view kSkyAndSeaDescription =
    "A boat sails from right to left across the sea, over and over.";

// Where the bomb is, as seen from the boat: its left edge against the
// boat's span, which is what decides a hit.
inline constexpr std::string_view kBombLeftOfBoat = "left of the boat";
inline constexpr std::string_view kBombRightOfBoat = "right of the boat";
inline constexpr std::string_view kBombAboveBoat = "above the boat";
inline constexpr std::string_view kBombAtBoat = "at the boat";

// Where the boat is on the sea: which third its middle is in.
inline constexpr std::string_view kBoatAtLeft = "sailing left, at the left of the sea";
inline constexpr std::string_view kBoatInMiddle = "sailing left, in the middle of the sea";
inline constexpr std::string_view kBoatAtRight = "sailing left, at the right of the sea";

constexpr std::string_view pictureName(art::Art picture) {
    switch (picture) {
    case art::Art::Rider:
        return "Rider";
    case art::Art::Boat:
        return "Boat";
    case art::Art::Bomb:
        return "Bomb";
    case art::Art::Quib:
        return "Dome";
    }
    return {};
}

// A box's horizontal span and its top and bottom, in the client area's
// pixels.
struct Span {
    int left = 0;
    int right = 0; // the first pixel past the box
    int top = 0;
    int bottom = 0; // the first pixel below the box
};

// The bomb's place against the boat: on the boat's side while its left edge
// is outside the boat, else above the boat while it is wholly higher than the
// boat, else at it. The edges count as outside, as in the hit test.
constexpr std::string_view bombPlace(const Span& bomb, const Span& boat) {
    if (bomb.left <= boat.left) {
        return kBombLeftOfBoat;
    }
    if (bomb.left >= boat.right) {
        return kBombRightOfBoat;
    }
    return bomb.bottom <= boat.top ? kBombAboveBoat : kBombAtBoat;
}

// The boat's place on a sea of the given width, by the third its middle is
// in; a boat partly past the left edge is at the left.
constexpr std::string_view boatPlace(const Span& boat, int seaWidth) {
    constexpr int kThirds = 3;
    const int middleInThirds = kThirds * (boat.left + (boat.right - boat.left) / 2);
    if (middleInThirds < seaWidth) {
        return kBoatAtLeft;
    }
    return middleInThirds < 2 * seaWidth ? kBoatInMiddle : kBoatAtRight;
}

} // namespace quellmark::accessible
