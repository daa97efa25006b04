// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>

namespace quellmark::art {

// The window's background: sky, sun, two clouds and the sea, in four flat
// colours. The sea's crest tips, troughs and solid part sit on the rows the
// boat's waterline is drawn to meet.
QImage drawBackground();

} // namespace quellmark::art
