// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

class QEvent;
class QWindow;

namespace quellmark {

// Puts the window's mouse events on the logical pixel that is drawn on the
// device pixel under the pointer. The window paints on a grid where logical
// edge x lies on device edge round(x * ratio) (DeviceGrid), and Qt clips
// every widget's paint, "Drop"'s too, to those edges. Qt itself gives a press
// the position device / ratio and picks the widget under it and the position
// the widget sees by rounding that, so at a ratio such as 1.25 or 1.75 a
// press on a picture's or "Drop"'s first or last device pixels would land
// beside it, and one beside it on it. Moved to the whole logical pixel whose
// device edges hold the pressed device pixel first, every press, release and
// move is routed and measured by what is drawn where it was made, for the
// pictures, the background and the buttons alike.
class PixelSnap : public QObject {
    Q_OBJECT

public:
    // Watches the window from now on; the window owns it.
    explicit PixelSnap(QWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWindow* window_;
    // The snapped event being sent, which must not be snapped again: a
    // whole logical pixel is not always the one drawn where its position
    // lies (at 1.75 position 1 lies in device pixel 1, which shows pixel 0).
    const QEvent* sent_ = nullptr;
};

} // namespace quellmark
