// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QLabel>

namespace quellmark {

// A label as the game wants it: it takes the mouse presses that land on it,
// like the pictures do, where a plain QLabel would pass them to the
// background below and aim the bomb.
class GameLabel : public QLabel {
    Q_OBJECT

public:
    GameLabel(const QString& caption, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace quellmark
