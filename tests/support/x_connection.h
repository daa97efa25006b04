// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include <xcb/xcb.h>

namespace quellmark::testing {

// A connection of the test's own to an X display, closed with this object,
// for what no X tool does: a window of the test's own, and the server's
// numbering of client resources.
class XConnection {
public:
    XConnection() = default;
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    // Connects to `display` (":N"); on failure says why in `failure`.
    bool open(const QByteArray& display, QString& failure);

    xcb_connection_t* get() const { return connection_; }
    xcb_window_t root() const { return root_; }

    // The bits of a resource id that a client numbers its resources with;
    // the others, its id base, are the same for every resource of one
    // client and differ between clients. The server gives every client the
    // same mask.
    std::uint32_t resourceIdMask() const;

    // A small top-level window with the title `title`, not mapped yet; it
    // goes with the connection.
    xcb_window_t createWindow(const char* title) const;
    // Asks for the window to be shown, as a program shows its window.
    void map(xcb_window_t window) const;

    // Asks the window manager, as a pager or a tool such as wmctrl does,
    // to add `states` (two at most) to the window's _NET_WM_STATE; false if
    // the server refused the message.
    bool requestStates(xcb_window_t window, const QList<xcb_atom_t>& states) const;

    xcb_atom_t atom(const char* name) const;
    // The 32-bit values of a window's property; nothing if it is not set.
    std::optional<QList<std::uint32_t>> property(xcb_window_t window, xcb_atom_t name) const;

private:
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
};

} // namespace quellmark::testing
