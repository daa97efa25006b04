// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace quellmark::testing {

// One message of libwayland's protocol log (WAYLAND_DEBUG=1), such as
// "[  91495.926]  -> xdg_surface@13.ack_configure(1)", or as libwayland
// 1.23 writes it, "[  91495.926] {Default Queue}  -> xdg_surface#13.ack_configure(1)".
struct WaylandMessage {
    bool request = false; // "->": the client sent it; otherwise it received it
    QString interface;
    int id = 0;
    QString name;
    QString arguments; // as logged, between the parentheses
};

// A client's standard error: its protocol messages and every other line.
struct WaylandLog {
    QList<WaylandMessage> messages;
    QStringList otherLines;

    // The requests on one object, in order.
    QList<WaylandMessage> requests(const QString& interface, int id) const;
    // The ids of the objects of an interface that requests were sent to.
    QList<int> requestedIds(const QString& interface) const;
    // Whether the client acknowledged a configure and then attached a
    // buffer: it has drawn its first frame.
    bool firstFrameSent() const;
    // Whether the compositor sent the client the event `name` on an object
    // of `interface`, such as wl_keyboard's enter.
    bool received(const QString& interface, const QString& name) const;
};

WaylandLog parseWaylandLog(const QByteArray& standardError);

// "299, 366" from a set_min_size or set_max_size request.
std::optional<QSize> parseSize(const QString& arguments);

} // namespace quellmark::testing
