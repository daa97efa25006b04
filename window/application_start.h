#pragma once

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace quellmark {

// Exit status when the game finds no window system to show itself on.
inline constexpr int kNoDisplayStatus = 1;

// Creates the application, and with it the connection to the window system.
// Qt treats a platform it cannot start (no display named, a display nobody
// serves, a platform plugin that is not installed) as fatal: it aborts after
// several lines that end in advice to reinstall. Here such a start ends the
// program with one line on standard error that names the cause, and status
// kNoDisplayStatus. What Qt says while it starts is held back until it is
// known whether the start worked, and then passed on as usual.
std::unique_ptr<QApplication> startApplication(int& argc, char* argv[]);

// One message that Qt gave while it started.
struct StartMessage {
    QtMsgType type = QtDebugMsg;
    QByteArray category;
    QString text;
};

// Why the start failed, in words for the one line, from Qt's messages in the
// order it gave them: the first platform that failed in a way we know names
// the cause.
QString describeStartFailure(const QList<StartMessage>& messages);

} // namespace quellmark
