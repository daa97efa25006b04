// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "game_label.h"

#include <QMouseEvent>

namespace quellmark {

GameLabel::GameLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}

void GameLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

} // namespace quellmark
