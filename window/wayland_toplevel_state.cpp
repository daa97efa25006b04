// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "wayland_toplevel_state.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client-core.h>

#include <cstdint>

namespace quellmark {

namespace {

// The request numbers of xdg_toplevel in the stable xdg-shell protocol,
// which never change once a version is out.
constexpr std::uint32_t kUnsetMaximized = 10;
constexpr std::uint32_t kUnsetFullscreen = 12;

// What Qt's Wayland platform names the toplevel of a window by.
constexpr char kToplevelResource[] = "xdg_toplevel";

void send(wl_proxy* toplevel, std::uint32_t request) {
    wl_proxy_marshal_flags(toplevel, request, nullptr, wl_proxy_get_version(toplevel), 0);
}

} // namespace

void withdrawToplevelStates(QWindow& window, Qt::WindowStates states) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* toplevel =
        static_cast<wl_proxy*>(native->nativeResourceForWindow(kToplevelResource, &window));
    if (toplevel == nullptr) {
        return;
    }
    if (states & Qt::WindowMaximized) {
        send(toplevel, kUnsetMaximized);
    }
    if (states & Qt::WindowFullScreen) {
        send(toplevel, kUnsetFullscreen);
    }
}

} // namespace quellmark
