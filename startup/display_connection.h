// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace quellmark {

// Exit status when the game has no window system to show itself on, loses
// it while it runs, or lacks the file descriptors, memory or threads to run.
inline constexpr int kNoDisplayStatus = 1;

// Creates the application, and with it the connection to the window system,
// and watches that connection for the rest of the run, once the process's
// limits are found to leave enough (start_resources.h, which may start the
// program again with a larger stack) and before the image transport is
// chosen (image_transport.h); the application is handed out only if its
// screens' device pixel ratios are ones the game plays at (pixel_ratio.h).
// Whenever it fails, the program ends with one line on standard error that
// names the cause, and status kNoDisplayStatus; what libraries write to
// standard error while the application starts comes after a good start
// only:
// - Qt treats a platform it cannot start (no display named, a display nobody
//   serves, a platform plugin that is not installed) as fatal, and aborts
//   after several lines that end in advice to reinstall. What Qt says while
//   it starts is therefore held back until it is known whether it started,
//   and then passed on as usual.
// - When the connection breaks while the game runs, Qt says so and exits;
//   on X, Xlib may add a line of its own before exiting, and a reply that
//   never came makes Qt warn of what it lacks before it notices.
// - When Qt cannot start a thread it only warns, and then waits for the
//   thread's work for ever.
std::unique_ptr<QApplication> startApplication(int& argc, char* argv[]);

// One message that Qt gave while it started.
struct StartMessage {
    QtMsgType type = QtDebugMsg;
    QByteArray category;
    QString text;
};

// Why the start failed, in words for the one line, from Qt's messages in the
// order it gave them and what the libraries wrote to standard error
// meanwhile: the first platform that failed in a way we know names the cause.
QString describeStartFailure(const QList<StartMessage>& messages,
                             const QByteArray& written = QByteArray());

// The words for the one line if Qt's message says that the connection to
// the window system broke; nothing for any other message.
std::optional<QString> describeLostConnection(const QString& message);

} // namespace quellmark
