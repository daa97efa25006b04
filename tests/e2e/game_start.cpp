// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "game_start.h"

#include "game_under_test.h"
#include "x_actions.h"

namespace quellmark::testing {

QStringList startShown(const XSession& session, ChildProcess& game, const QStringList& settings,
                       QString& failure) {
    QProcessEnvironment environment = session.environment();
    // Inserted before the settings, so a setting that names QT_QPA_PLATFORM replaces this value.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (const QString& setting : settings) {
        // Splits at the first '=' only: "A=b=c" sets A to "b=c", and a setting without '=' sets an
        // empty value.
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    }
    game.setProcessEnvironment(environment);
    game.start(QString::fromUtf8(kGameProgram), {});
    // A program that cannot be launched ends here with Qt's reason, before any wait for windows.
    if (!game.waitForStarted(kWindowAppearsMs)) {
        failure = game.errorString();
        return {};
    }
    return waitForGameWindows(session, game, failure);
}

} // namespace quellmark::testing
