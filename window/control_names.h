/*
 * Turns each control id into its name at no run-time cost where the id is a constant, the enum's
 * type choosing the overload. The views point at string literals, so they stay valid for the whole
 * run.
 */
#pragma once

#include "controls.h"

#include <string_view>

// The rules name their controls by id; the layout table by name.

namespace quellmark {

constexpr std::string_view nameOf(Picture picture) {
    switch (picture) {
    case Picture::ImgBoat:
        return "ImgBoat";
    case Picture::ImgVrin:
        return "ImgVrin";
    case Picture::ImgBomb:
        return "ImgBomb";
    }
    // Reached only by a value outside the enumerators, which gets an empty name; the switch has no
    // default, so compilers can warn of an enumerator left out.
    return {};
}

constexpr std::string_view nameOf(Timer timer) {
    switch (timer) {
    case Timer::TmrBoat:
        return "TmrBoat";
    case Timer::TmrWin:
        return "TmrWin";
    case Timer::TmrMove:
        return "TmrMove";
    }
    return {};
}

constexpr std::string_view nameOf(PushButton button) {
    switch (button) {
    case PushButton::CmdDrop:
        return "CmdDrop";
    }
    return {};
}

constexpr std::string_view nameOf(TextBox box) {
    switch (box) {
    case TextBox::TxtNum:
        return "TxtNum";
    case TextBox::TxtEnd:
        return "TxtEnd";
    }
    return {};
}

} // namespace quellmark
