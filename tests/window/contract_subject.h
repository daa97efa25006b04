// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

// One face for the two windows that carry out the rules' GameWindow
// contract, the in-memory test window and the real QtGameWindow, so that the
// same case code drives both: what GameWindow offers, plus the player's
// hand, time passing, and a look at what the rules themselves cannot see.

#include "controls.h"
#include "game_window.h"

#include <QPoint>

#include <functional>
#include <memory>
#include <string>

namespace quellmark::contract {

enum class WindowKind { InMemory, Qt };

class Subject {
public:
    virtual ~Subject() = default;

    // Loaded and, for the real window, shown.
    virtual GameWindow& window() = 0;

    // Puts a text in a box as typing would, but running no handler.
    virtual void putText(TextBox box, const std::string& text) = 0;
    virtual bool running(Timer timer) = 0;
    virtual int msToNextTick(Timer timer) = 0;

    // Lets at least this much time pass, delivering ticks as they fall due.
    virtual void letTimePass(int ms) = 0;
    // Lets time pass until done holds; false if it did not within timeoutMs.
    virtual bool waitFor(const std::function<bool()>& done, int timeoutMs) = 0;

    // The player: a click on "Drop", whether it is enabled or not, and a
    // press on the background at a client-area pixel.
    virtual void clickDrop() = 0;
    virtual void pressBackground(QPoint pixel) = 0;

    // Every message box is closed as the player would close it: at once, or
    // the next one only once this running timer has fallen due again, so
    // that its tick waits behind the handler that showed the box.
    virtual void holdNextMessageUntilDue(Timer timer) = 0;
    virtual int messagesShown() const = 0;

    // Whether the window has asked for the run to end.
    virtual bool ended() const = 0;
};

// Null if the window could not be brought up.
std::unique_ptr<Subject> makeSubject(WindowKind kind);

const char* nameOf(WindowKind kind);

} // namespace quellmark::contract
