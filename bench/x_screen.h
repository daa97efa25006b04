// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

using Display = struct _XDisplay;

namespace quellmark::bench {

// The runner's own connection to the bench display: finds a program's window
// by its title, reads pixels of its client area straight from the server and
// presses in it through XTest, so timings are not blurred by a helper
// program's start-up. Client-area points and boxes are given in the game's
// own pixels; at a device pixel ratio above 1 (a program run with
// QT_SCALE_FACTOR) they are taken to the device pixels that show them.
class XScreen {
public:
    explicit XScreen(const QString& display, double ratio = 1);
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    bool isOpen() const { return display_ != nullptr; }

    // The viewable top-level window with this title, if there is one now.
    std::optional<unsigned long> findWindow(const char* title);

    double ratio() const { return ratio_; }

    // Device pixels of the window's client area (the bottom rows of the
    // window below any menu bar) that show this box, or nothing if the
    // window cannot be read now.
    std::optional<QImage> grab(unsigned long window, const QRect& clientRect);

    // A left-button press and release at a client-area point; returns once
    // the server has taken both.
    void click(unsigned long window, QPoint clientPoint);

    // Return pressed and let go, for whichever window has the focus.
    void pressReturn();

    // Asks the window manager to minimise the window, or to show it again.
    void minimise(unsigned long window);
    void restore(unsigned long window);

private:
    // Where the client area starts inside the window.
    std::optional<QPoint> clientOrigin(unsigned long window);
    QRect toDevice(const QRect& clientRect) const;

    Display* display_ = nullptr;
    double ratio_;
};

} // namespace quellmark::bench
