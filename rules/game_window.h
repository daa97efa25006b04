// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "controls.h"

#include <string>

namespace quellmark {

// Everything the rules ask of the window they run in, and nothing more.
// The rules hold no state: every value they need lives in a control and is
// read back through this interface each time it is needed.
//
// Positions and sizes are single-precision twips (15 to a pixel), origin at
// the top-left corner of the client area, x to the right and y downward.
class GameWindow {
public:
    virtual ~GameWindow() = default;

    // Gives exactly the value last written (or the layout value).
    virtual float left(Picture picture) const = 0;
    virtual float top(Picture picture) const = 0;
    virtual float width(Picture picture) const = 0;

    // Any value is accepted, also one that puts the picture partly or wholly
    // outside the client area; the window shows it at its new place.
    virtual void setLeft(Picture picture, float twips) = 0;
    virtual void setTop(Picture picture, float twips) = 0;

    // true starts a stopped timer: its first tick comes one interval later.
    // true on a running timer leaves its count alone. false stops it, and no
    // further tick of it is delivered, not even one already due.
    virtual void setEnabled(Timer timer, bool enabled) = 0;

    // A disabled button is drawn greyed and delivers no click.
    virtual bool enabled(PushButton button) const = 0;
    virtual void setEnabled(PushButton button, bool enabled) = 0;

    // A write that changes TxtNum's text runs FrmGame::TxtNum_Change before it
    // returns; writing the text it already holds runs nothing. TxtEnd has no
    // change handler.
    virtual std::string text(TextBox box) const = 0;
    virtual void setText(TextBox box, const std::string& text) = 0;

    // A label's caption, shown as soon as it is written; a label runs no
    // handler.
    virtual std::string caption(Label label) const = 0;
    virtual void setCaption(Label label, const std::string& caption) = 0;

    // Shows the text in a modal box (OK only, no icon, the application's
    // name "Quellmark" as caption, not the window's) and returns once the
    // player has closed it. No other handler runs meanwhile.
    virtual void showMessage(const std::string& text) = 0;

    // A uniformly distributed r with 0 <= r < 1. The rules never seed it.
    virtual float drawRandom() = 0;

    // Closes the window and ends the run; no event reaches the rules after it.
    virtual void endProgram() = 0;
};

} // namespace quellmark
