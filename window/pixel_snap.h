// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

class QWindow;

namespace quellmark {

// Puts the window's mouse events on the logical pixel that the device pixel
// under the pointer lies in. At a device pixel ratio of 2 Qt gives a press
// at an odd device pixel a position halfway between two logical pixels, and
// then picks the widget under it and the position the widget sees by
// rounding, which takes the next logical pixel to the right or below: a
// press on the bomb's or "Drop"'s last column would land beside it. Snapped
// down to whole logical pixels first, every press, release and move is
// routed and measured by the pixel it was made on, for the pictures, the
// background and the buttons alike.
class PixelSnap : public QObject {
    Q_OBJECT

public:
    // Watches the window from now on; the window owns it.
    explicit PixelSnap(QWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace quellmark
