// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "window_manager_probe.h"

#include "waits.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QtTest/QTest>

#include <array>
#include <cstring>

namespace quellmark::testing {

namespace {

// How long the probe may stay unmanaged before it is mapped again: a map
// request the window manager dropped while it was still starting is never
// answered, one it is slow to answer is answered once.
constexpr int kRemapMs = 1000;
constexpr char kProbeTitle[] = "quellmark test session probe";

bool listed(const XConnection& x, xcb_atom_t clientList, xcb_window_t window) {
    return x.property(x.root(), clientList).value_or(QList<std::uint32_t>{}).contains(window);
}

// Withdraws the window as ICCCM asks: unmapped, and the window manager told
// so by a synthetic UnmapNotify on the root.
void withdraw(const XConnection& x, xcb_window_t window) {
    xcb_unmap_window(x.get(), window);
    xcb_unmap_notify_event_t notice{};
    notice.response_type = XCB_UNMAP_NOTIFY;
    notice.event = x.root();
    notice.window = window;
    notice.from_configure = 0;
    std::array<char, sizeof(xcb_client_message_event_t)> event{};
    static_assert(sizeof notice <= sizeof(xcb_client_message_event_t));
    std::memcpy(event.data(), &notice, sizeof notice);
    xcb_send_event(x.get(), 0, x.root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   event.data());
    xcb_flush(x.get());
}

} // namespace

bool waitUntilWindowsAreManaged(const XConnection& x, const std::function<bool()>& managerRunning,
                                int timeoutMs, QString& failure) {
    const xcb_atom_t wmState = x.atom("WM_STATE");
    const xcb_atom_t clientList = x.atom("_NET_CLIENT_LIST");
    const xcb_window_t probe = x.createWindow(kProbeTitle);
    const QDeadlineTimer deadline(timeoutMs);
    QElapsedTimer sinceMapped;
    int maps = 0;
    const bool managed = QTest::qWaitFor(
        [&] {
            if (!managerRunning()) {
                return true;
            }
            if (x.property(probe, wmState) && listed(x, clientList, probe)) {
                return true;
            }
            if (maps == 0 || sinceMapped.elapsed() >= kRemapMs) {
                x.map(probe);
                sinceMapped.start();
                ++maps;
            }
            return false;
        },
        static_cast<int>(deadline.remainingTime()));
    if (!managerRunning()) {
        failure = QStringLiteral("the window manager ended before it managed a window");
        return false;
    }
    if (!managed) {
        failure = QStringLiteral("%1 (mapped %2 times)")
                      .arg(waitedInVain(QStringLiteral("the window manager to manage a window"),
                                        timeoutMs))
                      .arg(maps);
        return false;
    }
    withdraw(x, probe);
    // Gone from the list, the probe is no window a test could take for one of its own.
    const bool unlisted =
        QTest::qWaitFor([&] { return !listed(x, clientList, probe) || !managerRunning(); },
                        static_cast<int>(deadline.remainingTime()));
    xcb_destroy_window(x.get(), probe);
    xcb_flush(x.get());
    if (!unlisted) {
        failure = waitedInVain(QStringLiteral("the window manager to let its probe window go"),
                               timeoutMs);
        return false;
    }
    if (!managerRunning()) {
        failure = QStringLiteral("the window manager ended while letting its probe window go");
        return false;
    }
    return true;
}

} // namespace quellmark::testing
