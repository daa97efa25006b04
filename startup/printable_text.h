// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringView>

namespace quellmark {

// Text from outside (an argument, an environment variable) made safe to echo
// on a terminal: every character that does not print (control characters,
// an escape sequence's ESC, bidirectional overrides and other format
// characters) is written as a backslash escape, and a backslash as two, so
// the line shows what was given instead of acting on the terminal.
QString printable(QStringView text);

} // namespace quellmark
