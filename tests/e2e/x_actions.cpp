// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "x_actions.h"

#include "game_under_test.h"
#include "waits.h"
#include "x_window_info.h"

#include <QRegularExpression>
#include <QtTest/QTest>

namespace quellmark::testing {

namespace {
// X's own button numbering, which is not the game's.
constexpr int kXLeftButton = 1;
} // namespace

bool startOnDisplay(const XSession& session, testing::ChildProcess& process, const QString& program,
                    int timeoutMs) {
    QProcessEnvironment environment = session.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, {});
    return process.waitForStarted(timeoutMs);
}

QStringList visibleWindows(const XSession& session, const QString& title) {
    const QString exactly = QStringLiteral("^%1$").arg(QRegularExpression::escape(title));
    return parseWindowIds(session
                              .run(QStringLiteral("xdotool"),
                                   {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                    QStringLiteral("--name"), exactly})
                              .out);
}

QStringList waitForVisibleWindows(const XSession& session, const QString& title, int timeoutMs) {
    QStringList ids;
    // On a timeout the last look found nothing, so `ids` is empty then.
    (void)QTest::qWaitFor(
        [&] {
            ids = visibleWindows(session, title);
            return !ids.isEmpty();
        },
        timeoutMs);
    return ids;
}

QStringList waitForGameWindows(const XSession& session, const QProcess& game, QString& failure) {
    QStringList ids;
    (void)QTest::qWaitFor(
        [&] {
            ids = visibleWindows(session, kGameCaption);
            return !ids.isEmpty() || game.state() == QProcess::NotRunning;
        },
        kWindowAppearsMs);
    if (!ids.isEmpty()) {
        return ids;
    }
    if (game.state() == QProcess::NotRunning) {
        failure = QStringLiteral("the game ended before its window showed, %1 %2")
                      .arg(game.exitStatus() == QProcess::CrashExit ? QStringLiteral("by signal")
                                                                    : QStringLiteral("with status"))
                      .arg(game.exitCode());
    } else {
        // Whether the game made its window and the window manager did not
        // show it, or the game never got that far.
        const testing::ToolRun made = session.run(
            QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"),
                                        QStringLiteral("^%1$").arg(kGameCaption)});
        failure = QStringLiteral("%1 (windows of that title not shown: %2)")
                      .arg(testing::waitedInVain(QStringLiteral("the game window to show"),
                                                 kWindowAppearsMs),
                           made.succeeded() ? QString::fromLatin1(made.out.simplified())
                                            : QStringLiteral("none"));
    }
    return {};
}

std::optional<QImage> screenshot(const XSession& session, const QString& windowId) {
    const testing::ToolRun run =
        session.run(QStringLiteral("import"), {QStringLiteral("-silent"), QStringLiteral("-window"),
                                               windowId, QStringLiteral("png:-")});
    QImage image;
    if (!run.succeeded() || !image.loadFromData(run.out, "PNG")) {
        return std::nullopt;
    }
    return image;
}

testing::ToolRun movePointer(const XSession& session, const QString& windowId, QPoint at) {
    return session.run(QStringLiteral("xdotool"),
                       {QStringLiteral("mousemove"), QStringLiteral("--window"), windowId,
                        QString::number(at.x()), QString::number(at.y())});
}

testing::ToolRun click(const XSession& session, const QString& windowId, QPoint at) {
    // Moving the pointer is a warp; the button itself goes through XTEST,
    // the same path as a physical mouse.
    return session.run(QStringLiteral("xdotool"),
                       {QStringLiteral("mousemove"), QStringLiteral("--window"), windowId,
                        QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                        QString::number(kXLeftButton)});
}

testing::ToolRun pressKeys(const XSession& session, const QString& windowId, const QString& keys) {
    const testing::ToolRun activated =
        session.run(QStringLiteral("xdotool"),
                    {QStringLiteral("windowactivate"), QStringLiteral("--sync"), windowId});
    if (!activated.succeeded()) {
        return activated;
    }
    // Without --window xdotool types through XTEST into whatever holds the
    // focus, which the activation has just made this window.
    return session.run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
}

} // namespace quellmark::testing
