// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace quellmark {

// The device pixel ratios the game plays at, from half a device pixel to a
// logical one up to four, as far as screens go today. Below half the
// menu's text and the pictures are no longer readable; past a few hundred
// the window's pixels no longer fit in memory, and at 0, a tiny ratio, nan
// or infinity Qt makes no window at all. Up to 4, under any limit of the
// address space from the least the game asks for (start_resources.h) up,
// it plays or says that a thread found no memory; at 8 it plays without a
// limit, but some limits (450 MiB) end it in std::bad_alloc. A negative ratio (Qt
// takes the sign of QT_SCALE_FACTOR as it is) gives a window of -1 x -1
// pixels, which shows nothing and, without a window manager, has its
// pictures made for a grid that runs backwards.
inline constexpr qreal kLeastPixelRatio = 0.5;
inline constexpr qreal kGreatestPixelRatio = 4;

// The words for the one line if one of the screens' device pixel ratios
// is not one the game plays at; nothing if all are.
std::optional<QString> findUnplayableRatio(const QList<qreal>& ratios);

} // namespace quellmark
