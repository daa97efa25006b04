// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The built game under a headless Weston, through Qt's Wayland platform: the
// toplevel window it asks the compositor for, as the protocol log shows it,
// and how it ends when the compositor goes away.

#include "child_process.h"
#include "game_start.h"
#include "game_under_test.h"
#include "wayland_log.h"
#include "weston_session.h"

#include <QtTest/QtTest>

#include <memory>
#include <optional>

using namespace quellmark::testing;

namespace {

constexpr char kApplicationId[] = QUELLMARK_APP_ID;

const QString kToplevel = QStringLiteral("xdg_toplevel");

// The last request of this name in `requests`, with its arguments.
std::optional<QString> lastArguments(const QList<WaylandMessage>& requests, const QString& name) {
    std::optional<QString> found;
    for (const WaylandMessage& message : requests) {
        if (message.name == name) {
            found = message.arguments;
        }
    }
    return found;
}

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

} // namespace

class TestWaylandRun : public QObject {
    Q_OBJECT

private slots:
    // A fresh compositor and game for every test, up to the game's first frame.
    void init();
    void asksForAFixedSizeToplevelWithItsNames();
    void endsInOneLineWhenTheCompositorGoes();
    void cleanup();

private:
    // The game's standard error so far: its protocol log and any other line.
    WaylandLog readLog();

    std::unique_ptr<WestonSession> compositor_;
    std::unique_ptr<quellmark::testing::ChildProcess> game_;
    QByteArray err_;
};

WaylandLog TestWaylandRun::readLog() {
    err_ += game_->readAllStandardError();
    return parseWaylandLog(err_);
}

void TestWaylandRun::init() {
    compositor_ = std::make_unique<WestonSession>();
    QString failure;
    QVERIFY2(compositor_->start(failure), qPrintable(failure));

    game_ = std::make_unique<quellmark::testing::ChildProcess>();
    err_.clear();
    QProcessEnvironment environment = compositor_->environment();
    environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("1"));
    // Without the frame Qt draws itself where the compositor draws none, as
    // Weston does: Qt 6.8 counts its borders and title bar into the sizes it
    // asks for (Qt 6.4 did not), and they are Qt's, not the game's.
    environment.insert(QStringLiteral("QT_WAYLAND_DISABLE_WINDOWDECORATION"), QStringLiteral("1"));
    game_->setProcessEnvironment(environment);
    game_->start(QString::fromUtf8(kGameProgram), {});
    QVERIFY2(game_->waitForStarted(kWindowAppearsMs), qPrintable(game_->errorString()));
    const bool drawn = QTest::qWaitFor(
        [this] { return readLog().firstFrameSent() || game_->state() != QProcess::Running; },
        kWindowAppearsMs);
    QVERIFY2(drawn && game_->state() == QProcess::Running,
             qPrintable(readLog().otherLines.join(u'\n')));
}

void TestWaylandRun::asksForAFixedSizeToplevelWithItsNames() {
    const WaylandLog log = readLog();
    // Not a single warning: every line is the protocol log.
    QCOMPARE(log.otherLines, QStringList());

    const QList<int> toplevels = log.requestedIds(kToplevel);
    QCOMPARE(toplevels.size(), 1);
    const QList<WaylandMessage> requests = log.requests(kToplevel, toplevels.front());
    QCOMPARE(lastArguments(requests, QStringLiteral("set_title")), quoted(kGameCaption));
    QCOMPARE(lastArguments(requests, QStringLiteral("set_app_id")),
             quoted(QString::fromUtf8(kApplicationId)));

    const std::optional<QSize> minimum =
        parseSize(lastArguments(requests, QStringLiteral("set_min_size")).value_or(QString()));
    const std::optional<QSize> maximum =
        parseSize(lastArguments(requests, QStringLiteral("set_max_size")).value_or(QString()));
    QVERIFY(minimum);
    QVERIFY(maximum);
    QCOMPARE(*maximum, *minimum);
    // The client area with the menu bar above it.
    QCOMPARE(minimum->width(), kClientSize.width());
    const int menuBarHeight = minimum->height() - kClientSize.height();
    QVERIFY2(menuBarHeight >= kMenuBarMinHeight && menuBarHeight <= kMenuBarMaxHeight,
             qPrintable(QStringLiteral("window height %1 leaves a menu bar of %2")
                            .arg(minimum->height())
                            .arg(menuBarHeight)));
}

void TestWaylandRun::endsInOneLineWhenTheCompositorGoes() {
    QCOMPARE(readLog().otherLines, QStringList());

    compositor_->stop();
    QVERIFY2(game_->waitForFinished(kProgramEndsMs), "the game outlives its compositor");
    const WaylandLog log = readLog();
    QVERIFY2(game_->exitStatus() == QProcess::NormalExit,
             qPrintable(QStringLiteral("ended by signal %1; said: %2")
                            .arg(game_->exitCode())
                            .arg(log.otherLines.join(u'\n'))));
    QCOMPARE(game_->exitCode(), kNoDisplayStatus);
    QCOMPARE(log.otherLines, QStringList{QStringLiteral(
                                 "quellmark: lost the connection to the Wayland compositor")});
    QCOMPARE(game_->readAllStandardOutput(), QByteArray());
}

void TestWaylandRun::cleanup() {
    game_.reset();
    compositor_.reset();
}

QTEST_GUILESS_MAIN(TestWaylandRun)
#include "tst_wayland_run.moc"
