// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "game_window.h"
#include "mouse_codes.h"

namespace quellmark {

// The game's rules: the event handlers of its one window. They keep no
// variables of their own; every piece of state is a control property, read
// and written through the GameWindow each time a step needs it. No handler
// calls another. The window layer runs one handler at a time.
class FrmGame {
public:
    explicit FrmGame(GameWindow& window) : window_(window) {}

    // Start-up, after the controls exist with their layout values and before
    // the window is shown.
    void Form_Load();

    // Boat patrol: each tick of TmrBoat.
    void TmrBoat_Timer();

    // Bomb run. Button is one of kLeftButton, kRightButton, kMiddleButton;
    // Shift is a bit set of kShiftMask, kCtrlMask, kAltMask (mouse_codes.h);
    // X and Y are the press in twips.
    void Form_MouseDown(int Button, int Shift, float X, float Y);
    void CmdDrop_Click();
    void TmrWin_Timer();

    // Guess panel.
    void TxtNum_Change();
    void CmdGo_Click();
    void TmrMove_Timer();

    // Game menu.
    void MnuFileNew_Click();
    void MnuFileExit_Click();

private:
    GameWindow& window_;
};

} // namespace quellmark
