// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "picture_list.h"

#include <QSize>

// Each picture's size in pixels, as it is drawn: the one place the art
// tests take it from. A picture added to the list in art/CMakeLists.txt
// needs its case here; the build warns of a missing one.

namespace quellmark::art {

constexpr QSize pictureSize(Art art) {
    switch (art) {
    case Art::Rider:
        return {106, 132};
    case Art::Boat:
        return {91, 39};
    case Art::Bomb:
        return {39, 80};
    case Art::Quib:
        return {100, 100};
    }
    return {};
}

} // namespace quellmark::art
