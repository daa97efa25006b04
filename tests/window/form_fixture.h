// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

// A loaded, shown game window for the window tests, with ways to reach its
// controls by their layout names and to press at client-area pixels the way
// real input arrives (through the window, so Qt picks the receiver).

#include "client_area.h"
#include "client_area_probe.h"
#include "game_timer.h"
#include "qt_game_window.h"

#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <memory>

class FormFixture {
public:
    FormFixture() : form([this] { ++endRequests; }) {}

    // Returns false if the window never came up.
    [[nodiscard]] bool show() {
        form.loadAndShow();
        return QTest::qWaitForWindowExposed(&form);
    }

    template <typename T = QWidget> T* control(const char* name) {
        return form.findChild<T*>(QString::fromLatin1(name));
    }

    QMenuBar* menuBar() { return form.findChild<QMenuBar*>(); }

    // The picture controls, which the client area draws itself.
    quellmark::ClientArea* clientArea() { return control<quellmark::ClientArea>("ClientArea"); }
    quellmark::ClientAreaProbe pictures() { return quellmark::ClientAreaProbe(*clientArea()); }
    QRect pictureBox(const char* name) { return pictures().box(name); }
    bool pictureVisible(const char* name) { return pictures().visible(name); }
    void showPicture(const char* name) { pictures().setVisible(name, true); }
    void hidePicture(const char* name) { pictures().setVisible(name, false); }

    QPoint inWindow(QPoint client) { return clientArea()->mapTo(&form, client); }

    // A press and release at a client pixel, made on the device pixel under
    // its middle: whatever the ratio, that one is drawn as the pixel itself.
    void press(QPoint client, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = {}) {
        const QPointF middle =
            (QPointF(inWindow(client)) + QPointF(0.5, 0.5)) * form.devicePixelRatioF();
        pressAtDevice(
            {static_cast<int>(std::floor(middle.x())), static_cast<int>(std::floor(middle.y()))},
            button, modifiers);
    }

    // A press and release at a device pixel of the window, as the platform
    // hands them to Qt: at the position device / ratio, between logical
    // pixels at most ratios.
    void pressAtDevice(QPoint device, Qt::MouseButton button = Qt::LeftButton,
                       Qt::KeyboardModifiers modifiers = {}) {
        QWindow* window = form.windowHandle();
        const QPointF at = QPointF(device) / window->devicePixelRatio();
        const QPointF global = window->mapToGlobal(at);
        // Far enough from the last click not to make a double click of it.
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
        qt_handleMouseEvent(window, at, global, button, button, QEvent::MouseButtonPress, modifiers,
                            ++QTest::lastMouseTimestamp);
        qt_handleMouseEvent(window, at, global, Qt::NoButton, button, QEvent::MouseButtonRelease,
                            modifiers, ++QTest::lastMouseTimestamp);
        QCoreApplication::processEvents();
    }

    // The Qt timer behind a game timer, to count its timeouts.
    QTimer* ticksOf(const char* name) {
        return control<quellmark::GameTimer>(name)->findChild<QTimer*>("ticks");
    }

    // Whether a game timer counts, as its Qt timer does but while the
    // message box holds it.
    bool timerRunning(const char* name) { return ticksOf(name)->isActive(); }

    int endRequests = 0;
    quellmark::QtGameWindow form;
};
