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

    void press(QPoint client, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = {}) {
        QTest::mousePress(form.windowHandle(), button, modifiers, inWindow(client));
        QTest::mouseRelease(form.windowHandle(), button, modifiers, inWindow(client));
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
