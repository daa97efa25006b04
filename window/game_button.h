// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QPushButton>

namespace quellmark {

// A push button as the game wants it: while enabled it takes presses of every
// mouse button (only the left one clicks); while disabled it lets them
// through to whatever lies below, instead of swallowing them as Qt does.
class GameButton : public QPushButton {
    Q_OBJECT

public:
    GameButton(const QString& caption, QWidget* parent);

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace quellmark
