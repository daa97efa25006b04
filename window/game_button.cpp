// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "game_button.h"

#include <QEvent>
#include <QMouseEvent>

namespace quellmark {

GameButton::GameButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    // Return and Enter click the button that has the focus.
    setAutoDefault(true);
}

void GameButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
    }
    QPushButton::changeEvent(event);
}

void GameButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        QPushButton::mousePressEvent(event);
        return;
    }
    event->accept();
}

void GameButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        QPushButton::mouseReleaseEvent(event);
        return;
    }
    event->accept();
}

} // namespace quellmark
