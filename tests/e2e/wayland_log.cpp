// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "wayland_log.h"

#include <QRegularExpression>

#include <algorithm>

namespace quellmark::testing {

// Either way libwayland writes a message: 1.23 with the event queue's name
// and interface#id, 1.21 without and with interface@id.
WaylandLog parseWaylandLog(const QByteArray& standardError) {
    static const QRegularExpression line(QStringLiteral(
        R"(^\[ *(?:\d+:)*\d+\.\d+\] +(?:\{[^}]*\} +)?(-> +)?([A-Za-z_0-9]+)[@#](\d+)\.)"
        R"(([A-Za-z_0-9]+)\((.*)\)$)"));
    // 1.23 also logs the events it drops for objects the client has already
    // destroyed; they are no message of the client's.
    static const QRegularExpression discarded(
        QStringLiteral(R"(^\[ *(?:\d+:)*\d+\.\d+\] +discarded )"));
    WaylandLog log;
    const QStringList lines = QString::fromLocal8Bit(standardError).split(u'\n');
    for (const QString& text : lines) {
        if (text.isEmpty()) {
            continue;
        }
        // Such a line does not fit the message pattern, since a space and not @ or # follows
        // "discarded". Without this skip it would land in otherLines, which the Weston test
        // expects to be empty.
        if (discarded.match(text).hasMatch()) {
            continue;
        }
        const QRegularExpressionMatch match = line.match(text);
        if (!match.hasMatch()) {
            log.otherLines.append(text);
            continue;
        }
        // Only requests carry the arrow, so an empty first capture marks an event.
        log.messages.append({!match.captured(1).isEmpty(), match.captured(2),
                             match.captured(3).toInt(), match.captured(4), match.captured(5)});
    }
    return log;
}

QList<WaylandMessage> WaylandLog::requests(const QString& interface, int id) const {
    QList<WaylandMessage> found;
    std::copy_if(messages.cbegin(), messages.cend(), std::back_inserter(found),
                 [&](const WaylandMessage& message) {
                     return message.request && message.interface == interface && message.id == id;
                 });
    return found;
}

QList<int> WaylandLog::requestedIds(const QString& interface) const {
    QList<int> ids;
    for (const WaylandMessage& message : messages) {
        // An id that got several requests is listed once, at the place of its first.
        if (message.request && message.interface == interface && !ids.contains(message.id)) {
            ids.append(message.id);
        }
    }
    return ids;
}

bool WaylandLog::firstFrameSent() const {
    const auto acknowledged =
        std::find_if(messages.cbegin(), messages.cend(), [](const WaylandMessage& message) {
            return message.request && message.name == QStringLiteral("ack_configure");
        });
    // A buffer, not the null object that takes a buffer away.
    static const QRegularExpression buffer(QStringLiteral(R"(^wl_buffer[@#]\d)"));
    // The search starts at the acknowledgement, so an earlier attach does not count. With no
    // acknowledgement the range is empty and the answer is false. Arguments such as "wl_buffer@21,
    // 0, 0" match, "nil, 0, 0" does not.
    return std::any_of(acknowledged, messages.cend(), [](const WaylandMessage& message) {
        return message.request && message.interface == QStringLiteral("wl_surface") &&
               message.name == QStringLiteral("attach") &&
               buffer.match(message.arguments).hasMatch();
    });
}

bool WaylandLog::received(const QString& interface, const QString& name) const {
    // Looks through the whole log, so an event once received still counts after a later one, such
    // as a leave, has undone it.
    return std::any_of(messages.cbegin(), messages.cend(), [&](const WaylandMessage& message) {
        return !message.request && message.interface == interface && message.name == name;
    });
}

std::optional<QSize> parseSize(const QString& arguments) {
    // Exactly two unsigned numbers: "299, 366" gives 299 by 366, while a sign or a third argument
    // gives nothing.
    static const QRegularExpression size(QStringLiteral(R"(^(\d+), (\d+)$)"));
    const QRegularExpressionMatch match = size.match(arguments);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return QSize(match.captured(1).toInt(), match.captured(2).toInt());
}

} // namespace quellmark::testing
