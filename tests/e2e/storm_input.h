// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

#include <random>

namespace quellmark::testing {

// Random real X input for the game window, as the words of one xdotool
// command line, so that many inputs go in one run of xdotool. Presses land
// anywhere in the window, menu bar included, and on purpose on "Drop", on
// the row the boat and the rider sail in and on the "File" menu; keys are
// those the game or its menu and message box answer. Exit is among them.
class StormInput {
public:
    StormInput(unsigned seed, QString windowId, int menuBarHeight);

    // Appends one input to `words`.
    void appendOne(QStringList& words);

private:
    void appendPress(QStringList& words, int x, int y, int button);
    int uniform(int least, int greatest);

    std::mt19937 random_;
    QString windowId_;
    int menuBarHeight_;
};

} // namespace quellmark::testing
