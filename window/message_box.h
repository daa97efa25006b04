// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

class QWidget;

namespace quellmark {

// A modal box over the window with the text, an OK button only, no icon and
// the application's name, "Quellmark", as caption (not the window's own).
// Returns once the player has closed it, by OK, Enter, Escape or its close
// button alike.
void showModalMessage(QWidget* parent, const QString& text);

} // namespace quellmark
