// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "layout.h"

#include <QIcon>
#include <QImage>

// The pictures built into the program, as images over their built-in pixels.

namespace quellmark {

QImage backgroundPicture();
QImage pictureFor(layout::Art which);
QIcon programIcon();

} // namespace quellmark
