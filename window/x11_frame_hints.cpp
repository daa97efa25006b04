// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "x11_frame_hints.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace quellmark {

namespace {

// The Motif window manager hints: five 32-bit values, of which the first
// says which of the next two are given.
constexpr std::string_view kMotifHints = "_MOTIF_WM_HINTS";
constexpr std::uint8_t kWordFormat = 32;
constexpr std::uint32_t kFunctionsGiven = 0x1;
constexpr std::uint32_t kDecorationsGiven = 0x2;
constexpr std::uint32_t kFunctionMove = 0x04;
constexpr std::uint32_t kFunctionClose = 0x20;
constexpr std::uint32_t kDecorationBorder = 0x02;
constexpr std::uint32_t kDecorationTitle = 0x08;
constexpr std::uint32_t kDecorationMenu = 0x10;

// The last two, the input mode and a status, are not given.
constexpr std::uint32_t kNotGiven = 0;

constexpr std::array<std::uint32_t, 5> kFixedFrame = {
    kFunctionsGiven | kDecorationsGiven, kFunctionMove | kFunctionClose,
    kDecorationBorder | kDecorationTitle | kDecorationMenu, kNotGiven, kNotGiven};

} // namespace

void declareFixedFrame(QWindow& window) {
    // Only Qt's X platform gives windows X ids; the offscreen one may
    // answer to the X interface too, without a connection.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr ||
        x11->connection() == nullptr) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(kMotifHints.size()),
                        kMotifHints.data()),
        nullptr);
    if (atom == nullptr) {
        return;
    }
    // Of the type Qt and the window managers use for it: the atom itself.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), atom->atom, atom->atom,
                        kWordFormat, kFixedFrame.size(), kFixedFrame.data());
    std::free(atom);
    xcb_flush(connection);
}

} // namespace quellmark
