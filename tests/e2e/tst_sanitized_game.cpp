// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The sanitized game as a user would start it by hand: under a desktop with
// or without a session bus, no variable of the tests' own set, it ends by
// Ctrl+E with status 0 and no sanitizer report; what libraries outside the
// game leak is passed over by the suppressions it carries. A program built
// the same way that leaks on purpose shows that a leak of ours, also one in
// memory Qt allocated for us, is still reported.

#include "child_process.h"
#include "game_under_test.h"
#include "x_actions.h"
#include "x_session.h"

#include <QtTest/QtTest>

using namespace quellmark::testing;

namespace {

// As long as the X server's start may take on two busy cores.
constexpr int kBusStartsMs = 60'000;

const QString kBusAddressVariable = QStringLiteral("DBUS_SESSION_BUS_ADDRESS");
// What a test might set that would change what the sanitizers say.
const QStringList kSanitizerVariables{QStringLiteral("ASAN_OPTIONS"),
                                      QStringLiteral("LSAN_OPTIONS"),
                                      QStringLiteral("UBSAN_OPTIONS")};

QStringList sanitizedGames() {
    QStringList games{QString::fromUtf8(kSanitizedGameProgram)};
#ifdef QUELLMARK_SANITIZED_BUILD_GAME
    // The sanitized build's own game carries the same suppressions.
    games.append(QStringLiteral(QUELLMARK_SANITIZED_BUILD_GAME));
#endif
    return games;
}

bool saysSanitizer(const QString& err) {
    return err.contains(QStringLiteral("Sanitizer")) ||
           err.contains(QStringLiteral("runtime error"));
}

// The session's environment for a sanitized game, without anything a test
// might set that would change what the sanitizers say.
QProcessEnvironment gameEnvironment(const XSession& session) {
    QProcessEnvironment environment = session.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (const QString& name : kSanitizerVariables) {
        environment.remove(name);
    }
    return environment;
}

} // namespace

class TestSanitizedGame : public QObject {
    Q_OBJECT

private slots:
    void endsByCtrlEWithoutAReport_data();
    void endsByCtrlEWithoutAReport();
    void leakInItsRunIsReportedAfterCtrlE_data();
    void leakInItsRunIsReportedAfterCtrlE();
    void plantedLeaksAreReported();

private:
    // Starts `game` on the session's display, types Ctrl+E into its window
    // and waits for it to end normally; what it said goes to `err`.
    void endByCtrlE(const XSession& session, const QString& game,
                    const QProcessEnvironment& environment, QProcess& player, QString& err);
};

void TestSanitizedGame::endByCtrlE(const XSession& session, const QString& game,
                                   const QProcessEnvironment& environment, QProcess& player,
                                   QString& err) {
    player.setProcessEnvironment(environment);
    player.start(game, {});
    QVERIFY2(player.waitForStarted(kWindowAppearsMs), qPrintable(player.errorString()));
    QString failure;
    const QStringList windows = waitForGameWindows(session, player, failure);
    QVERIFY2(!windows.isEmpty(),
             qPrintable(failure + u'\n' + QString::fromLocal8Bit(player.readAllStandardError())));
    const quellmark::testing::ToolRun keys =
        pressKeys(session, windows.constFirst(), QStringLiteral("ctrl+e"));
    QVERIFY2(keys.succeeded(), qPrintable(keys.describe()));

    QVERIFY2(player.waitForFinished(kSanitizedProgramEndsMs),
             qPrintable(
                 QStringLiteral("still running %1 ms after Ctrl+E").arg(kSanitizedProgramEndsMs)));
    err = QString::fromLocal8Bit(player.readAllStandardError());
    QVERIFY2(player.exitStatus() == QProcess::NormalExit, qPrintable(err));
}

void TestSanitizedGame::endsByCtrlEWithoutAReport_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<bool>("withBus");
    for (const QString& game : sanitizedGames()) {
        const QString name = QFileInfo(game).fileName();
        QTest::addRow("%s, no session bus", qPrintable(name)) << game << false;
        QTest::addRow("%s, a session bus", qPrintable(name)) << game << true;
    }
}

void TestSanitizedGame::endsByCtrlEWithoutAReport() {
    QFETCH(QString, game);
    QFETCH(bool, withBus);
    XSession session;
    QString failure;
    QVERIFY2(session.start(failure), qPrintable(failure));

    QProcessEnvironment environment = gameEnvironment(session);
    // The tests' own setting points the bus nowhere; a user has a bus or none.
    environment.remove(kBusAddressVariable);
    quellmark::testing::ChildProcess bus;
    if (withBus) {
        bus.setProcessEnvironment(environment);
        bus.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"),
                   QStringLiteral("--print-address=1")});
        QByteArray address;
        const bool listening = QTest::qWaitFor(
            [&] {
                address += bus.readAllStandardOutput();
                return address.contains('\n') || bus.state() == QProcess::NotRunning;
            },
            kBusStartsMs);
        QVERIFY2(listening && address.contains('\n'),
                 qPrintable(QStringLiteral("dbus-daemon gave no address within %1 ms: %2")
                                .arg(kBusStartsMs)
                                .arg(QString::fromLocal8Bit(bus.readAllStandardError()))));
        environment.insert(kBusAddressVariable, QString::fromLocal8Bit(address.trimmed()));
    }

    quellmark::testing::ChildProcess player;
    QString err;
    endByCtrlE(session, game, environment, player, err);
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY2(!saysSanitizer(err), qPrintable(err));
    QCOMPARE(player.exitCode(), 0);
}

void TestSanitizedGame::leakInItsRunIsReportedAfterCtrlE_data() {
    QTest::addColumn<QString>("game");
    for (const QString& game : sanitizedGames()) {
        QTest::newRow(qPrintable(QFileInfo(game).fileName())) << game;
    }
}

// The game ends without destroying its window or its application, and so
// without the exit handlers that would check for leaks: it must check
// before it goes.
void TestSanitizedGame::leakInItsRunIsReportedAfterCtrlE() {
    QFETCH(QString, game);
    XSession session;
    QString failure;
    QVERIFY2(session.start(failure), qPrintable(failure));
    QProcessEnvironment environment = gameEnvironment(session);
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(QUELLMARK_LEAK_PLUGINS));
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"),
                       QStringLiteral("quellmark-leak-plugin"));

    quellmark::testing::ChildProcess player;
    QString err;
    endByCtrlE(session, game, environment, player, err);
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY2(player.exitCode() != 0, qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("LeakSanitizer: detected memory leaks")), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("leak of 100 byte(s)")), qPrintable(err));
}

void TestSanitizedGame::plantedLeaksAreReported() {
    quellmark::testing::ChildProcess planted;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : kSanitizerVariables) {
        environment.remove(name);
    }
    planted.setProcessEnvironment(environment);
    planted.start(QStringLiteral(QUELLMARK_PLANTED_LEAK_PROGRAM), {});
    QVERIFY2(planted.waitForFinished(kSanitizedProgramEndsMs), qPrintable(planted.errorString()));
    const QString err = QString::fromLocal8Bit(planted.readAllStandardError());
    QVERIFY2(planted.exitStatus() == QProcess::NormalExit, qPrintable(err));
    QVERIFY2(planted.exitCode() != 0, qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("LeakSanitizer: detected memory leaks")), qPrintable(err));
    // Our own memory, and the copy that Qt made for us.
    QVERIFY2(err.contains(QStringLiteral("leak of 100 byte(s)")), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral(" in qstrdup")), qPrintable(err));
}

QTEST_GUILESS_MAIN(TestSanitizedGame)
#include "tst_sanitized_game.moc"
