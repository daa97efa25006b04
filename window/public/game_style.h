// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>
#include <QProxyStyle>

namespace quellmark {

// The platform's own style, as the user chose it, but without the picture
// of a menu bar's overflow button. A menu bar makes that button when it is
// built, and its picture is a PNG file of the style: reading it starts Qt's
// image reading, which loads every image format plugin installed, a few
// milliseconds and a few hundred KiB at each start (see docs/benchmarks.md).
// The game's menu bar holds "&File" alone and never overflows, so the
// button is never shown.
class GameStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                       const QWidget* widget) const override;
};

} // namespace quellmark
