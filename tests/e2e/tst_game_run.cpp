// The built game under a real X server and window manager, played through
// real X input: window placement and size, one winning bomb run, and the
// ways the program ends.

#include "child_process.h"
#include "image_difference.h"
#include "x_actions.h"
#include "x_session.h"
#include "x_window_info.h"

#include <QElapsedTimer>
#include <QtTest/QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace quellmark::e2e;

namespace {

constexpr char kGameProgram[] = QUELLMARK_GAME_PROGRAM;
const QString kGameCaption = QStringLiteral("Form1");
const QString kMessageCaption = QStringLiteral("Quellmark");

// The window: the client area below the menu bar, in pixels.
constexpr int kClientWidth = 299;
constexpr int kClientHeight = 347;
constexpr int kMenuBarMinHeight = 15;
constexpr int kMenuBarMaxHeight = 40;
constexpr double kCentringTolerance = 4;

// Places in the client area, in pixels, and the twips they stand for.
constexpr int kTwipsPerPixel = 15;
constexpr QPoint kDropCentre{272, 84};
constexpr QRect kBombStartBox{128, 0, 17, 25};
// A row of open sky below the waiting bomb and above "Drop" and the boat.
constexpr int kSkyY = 40;
// The bomb's left edge goes this far left of the pressed point.
constexpr int kAimOffsetTwips = 80;
// A press far to the left of the bomb, so that its old and new boxes do not overlap.
constexpr int kFirstAimX = 40;

// The boat, in twips: where it starts, how it moves, and when it first wraps.
constexpr int kBoatStartLeft = 3360;
constexpr int kBoatStep = 60;
constexpr int kBoatTickMs = 200;
constexpr int kBoatWidth = 885;
constexpr qint64 kBoatFirstWrapMs = 69 * kBoatTickMs;
// From starting the program until its boat timer counts: a guess, which the
// width of the boat forgives by more than a second either way.
constexpr qint64 kStartUpLatencyMs = 150;

// The bomb run after "Drop": hit tests from the first to the last of these.
constexpr qint64 kFirstHitTestMs = 1900;
constexpr qint64 kLastHitTestMs = 2540;
constexpr qint64 kAimedHitMs = (kFirstHitTestMs + kLastHitTestMs) / 2;
// One fall tick: slack for a platform timer that comes a little early.
constexpr qint64 kFallTickMs = 20;
// What the two tool runs of the aiming press and the click on "Drop" take, roughly.
constexpr qint64 kClickLatencyMs = 100;

// Screenshots: nothing moves between two alike ones this far apart, while
// the sailing boat changes far more pixels than this in the same time.
constexpr int kStillnessGapMs = 600;
constexpr qsizetype kMovedPixels = 100;

constexpr int kWindowAppearsMs = 15000;
constexpr int kMessageAppearsMs = static_cast<int>(kLastHitTestMs) + 3000;
constexpr int kRedrawMs = 3000;
constexpr int kWindowGoesMs = 5000;
constexpr int kProgramEndsMs = 5000;

} // namespace

class TestGameRun : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void windowAppearsCentredWithAFixedClientArea();
    void screenshotsShowTheBoatSailing();
    void pressOnTheSkyAimsTheBomb();
    void droppedBombHitsAndShowsOneMessage();
    void nothingMovesAfterTheMessageIsClosed();
    void ctrlEEndsTheProgramWithStatusZero();
    void closingTheWindowEndsTheProgramWithStatusZero();
    void cleanupTestCase();

private:
    bool startGame(ChildProcess& game);
    // The shown windows with this caption, once there are any; empty if none came in time.
    QStringList waitForWindows(const QString& caption, int timeoutMs);
    // How many pixels of the window change over the stillness gap.
    std::optional<qsizetype> pixelsChangedOverGap(const QString& windowId);
    QPoint inClient(QPoint at) const { return at + QPoint(0, menuBarHeight_); }

    XSession session_;
    std::unique_ptr<ChildProcess> game_;
    QElapsedTimer sinceGameStart_;
    QString windowId_;
    QString messageId_;
    int menuBarHeight_ = 0;
};

bool TestGameRun::startGame(ChildProcess& game) {
    QProcessEnvironment environment = session_.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    game.setProcessEnvironment(environment);
    game.setProcessChannelMode(QProcess::ForwardedChannels);
    game.start(QString::fromUtf8(kGameProgram), {});
    return game.waitForStarted(kWindowAppearsMs);
}

QStringList TestGameRun::waitForWindows(const QString& caption, int timeoutMs) {
    QStringList ids;
    // On a timeout the last look found nothing, so `ids` is empty then.
    (void)QTest::qWaitFor(
        [&] {
            ids = visibleWindows(session_, caption);
            return !ids.isEmpty();
        },
        timeoutMs);
    return ids;
}

std::optional<qsizetype> TestGameRun::pixelsChangedOverGap(const QString& windowId) {
    const std::optional<QImage> first = screenshot(session_, windowId);
    // The gap is what is measured here, not something to wait out.
    QTest::qWait(kStillnessGapMs);
    const std::optional<QImage> second = screenshot(session_, windowId);
    if (!first || !second) {
        return std::nullopt;
    }
    return differingPixels(*first, *second);
}

void TestGameRun::initTestCase() {
    QString failure;
    QVERIFY2(session_.start(failure), qPrintable(failure));
}

void TestGameRun::windowAppearsCentredWithAFixedClientArea() {
    game_ = std::make_unique<ChildProcess>();
    sinceGameStart_.start();
    QVERIFY2(startGame(*game_), qPrintable(game_->errorString()));

    const QStringList windows = waitForWindows(kGameCaption, kWindowAppearsMs);
    QCOMPARE(windows.size(), 1);
    windowId_ = windows.front();

    const ToolRun info =
        session_.run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windowId_});
    QVERIFY2(info.succeeded(), qPrintable(info.describe()));
    const std::optional<QRect> client = parseWindowGeometry(info.out);
    QVERIFY2(client, info.out.constData());
    QCOMPARE(client->width(), kClientWidth);
    menuBarHeight_ = client->height() - kClientHeight;
    QVERIFY2(menuBarHeight_ >= kMenuBarMinHeight && menuBarHeight_ <= kMenuBarMaxHeight,
             qPrintable(QStringLiteral("window height %1 leaves a menu bar of %2")
                            .arg(client->height())
                            .arg(menuBarHeight_)));

    const ToolRun hints =
        session_.run(QStringLiteral("xprop"),
                     {QStringLiteral("-id"), windowId_, QStringLiteral("WM_NORMAL_HINTS")});
    QVERIFY2(hints.succeeded(), qPrintable(hints.describe()));
    const std::optional<SizeHints> sizes = parseSizeHints(hints.out);
    QVERIFY2(sizes, hints.out.constData());
    QCOMPARE(sizes->minimum, client->size());
    QCOMPARE(sizes->maximum, client->size());

    // The title bar is asked for a close button and for no minimize or
    // maximize button; whether the window manager obeys is its own affair.
    const ToolRun motif =
        session_.run(QStringLiteral("xprop"),
                     {QStringLiteral("-id"), windowId_, QStringLiteral("_MOTIF_WM_HINTS")});
    QVERIFY2(motif.succeeded(), qPrintable(motif.describe()));
    const std::optional<MotifHints> asked = parseMotifHints(motif.out);
    QVERIFY2(asked, motif.out.constData());
    QVERIFY(asked->flags & MotifHints::kFunctionsGiven);
    QVERIFY(asked->flags & MotifHints::kDecorationsGiven);
    QVERIFY(asked->functions & MotifHints::kFunctionClose);
    QVERIFY(!(asked->functions & (MotifHints::kFunctionAll | MotifHints::kFunctionMinimize |
                                  MotifHints::kFunctionMaximize)));
    QVERIFY(asked->decorations & MotifHints::kDecorationTitle);
    QVERIFY(!(asked->decorations & (MotifHints::kDecorationAll | MotifHints::kDecorationMinimize |
                                    MotifHints::kDecorationMaximize)));

    // The frame comes a moment after the window is mapped.
    std::optional<FrameExtents> frame;
    QTRY_VERIFY_WITH_TIMEOUT(
        (frame = parseFrameExtents(
             session_
                 .run(QStringLiteral("xprop"),
                      {QStringLiteral("-id"), windowId_, QStringLiteral("_NET_FRAME_EXTENTS")})
                 .out)),
        kWindowAppearsMs);
    const double frameCentreX =
        client->x() - frame->left + (client->width() + frame->left + frame->right) / 2.0;
    const double frameCentreY =
        client->y() - frame->top + (client->height() + frame->top + frame->bottom) / 2.0;
    const double clientCentreX = client->x() + client->width() / 2.0;
    const double clientCentreY = client->y() + client->height() / 2.0;
    const double screenCentreX = XSession::kScreenWidth / 2.0;
    const double screenCentreY = XSession::kScreenHeight / 2.0;
    // Either the whole frame or the window inside it may be the one centred,
    // depending on whether the decoration is known when the window is placed.
    const bool frameCentred = std::abs(frameCentreX - screenCentreX) <= kCentringTolerance &&
                              std::abs(frameCentreY - screenCentreY) <= kCentringTolerance;
    const bool clientCentred = std::abs(clientCentreX - screenCentreX) <= kCentringTolerance &&
                               std::abs(clientCentreY - screenCentreY) <= kCentringTolerance;
    QVERIFY2(frameCentred || clientCentred,
             qPrintable(QStringLiteral("window at %1,%2 size %3x%4, frame %5 %6 %7 %8")
                            .arg(client->x())
                            .arg(client->y())
                            .arg(client->width())
                            .arg(client->height())
                            .arg(frame->left)
                            .arg(frame->right)
                            .arg(frame->top)
                            .arg(frame->bottom)));
}

void TestGameRun::screenshotsShowTheBoatSailing() {
    QVERIFY(!windowId_.isEmpty());
    // Proves that the stillness checks below can fail.
    const std::optional<qsizetype> changed = pixelsChangedOverGap(windowId_);
    QVERIFY2(changed, "no screenshot of the game window");
    QVERIFY2(*changed >= kMovedPixels, qPrintable(QString::number(*changed)));
}

void TestGameRun::pressOnTheSkyAimsTheBomb() {
    QVERIFY(!windowId_.isEmpty());
    const std::optional<QImage> before = screenshot(session_, windowId_);
    QVERIFY2(before, "no screenshot of the game window");

    const ToolRun pressed = click(session_, windowId_, inClient({kFirstAimX, kSkyY}));
    QVERIFY2(pressed.succeeded(), qPrintable(pressed.describe()));

    // Along the top, where nothing but the bomb moves.
    const QRect topStrip(0, menuBarHeight_, kClientWidth, kBombStartBox.height());
    QList<int> changedColumns;
    const bool moved = QTest::qWaitFor(
        [&] {
            const std::optional<QImage> after = screenshot(session_, windowId_);
            changedColumns = after ? differingColumns(*before, *after, topStrip) : QList<int>();
            return !changedColumns.isEmpty();
        },
        kRedrawMs);
    QVERIFY2(moved, "the bomb did not move");

    const int aimedLeft = (kFirstAimX * kTwipsPerPixel - kAimOffsetTwips) / kTwipsPerPixel;
    const auto inAimedBox = [&](int x) {
        return x >= aimedLeft - 1 && x <= aimedLeft + kBombStartBox.width() + 1;
    };
    const auto inStartBox = [&](int x) {
        return x >= kBombStartBox.left() - 1 && x <= kBombStartBox.right() + 1;
    };
    QStringList columns;
    for (int x : changedColumns) {
        columns.append(QString::number(x));
    }
    const QString changes = QStringLiteral("changed columns: %1").arg(columns.join(u' '));
    QVERIFY2(std::all_of(changedColumns.begin(), changedColumns.end(),
                         [&](int x) { return inAimedBox(x) || inStartBox(x); }),
             qPrintable(changes));
    QVERIFY2(std::any_of(changedColumns.begin(), changedColumns.end(), inAimedBox),
             qPrintable(changes));
    QVERIFY2(std::any_of(changedColumns.begin(), changedColumns.end(), inStartBox),
             qPrintable(changes));
}

void TestGameRun::droppedBombHitsAndShowsOneMessage() {
    QVERIFY(!windowId_.isEmpty());
    // Aim at the middle of where the boat will be halfway through the hit tests.
    const qint64 hitAt = sinceGameStart_.elapsed() + kClickLatencyMs + kAimedHitMs;
    QVERIFY2(hitAt < kBoatFirstWrapMs, "too late to aim before the boat wraps");
    const qint64 boatTicks = (hitAt - kStartUpLatencyMs) / kBoatTickMs;
    const qint64 boatLeft = kBoatStartLeft - kBoatStep * boatTicks;
    const int pressX = static_cast<int>(std::lround(
        static_cast<double>(boatLeft + kBoatWidth / 2 + kAimOffsetTwips) / kTwipsPerPixel));
    QVERIFY2(pressX >= 0 && pressX < kClientWidth, qPrintable(QString::number(pressX)));

    const ToolRun aimed = click(session_, windowId_, inClient({pressX, kSkyY}));
    QVERIFY2(aimed.succeeded(), qPrintable(aimed.describe()));
    QElapsedTimer sinceDrop;
    sinceDrop.start();
    const ToolRun dropped = click(session_, windowId_, inClient(kDropCentre));
    QVERIFY2(dropped.succeeded(), qPrintable(dropped.describe()));

    const QStringList messages = waitForWindows(kMessageCaption, kMessageAppearsMs);
    QVERIFY2(!messages.isEmpty(),
             qPrintable(QStringLiteral("no message box after aiming at %1 px").arg(pressX)));
    QCOMPARE(messages.size(), 1);
    messageId_ = messages.front();
    QVERIFY2(
        sinceDrop.elapsed() >= kFirstHitTestMs - kFallTickMs,
        qPrintable(QStringLiteral("the hit came %1 ms after the drop").arg(sinceDrop.elapsed())));

    const std::optional<qsizetype> changed = pixelsChangedOverGap(windowId_);
    QVERIFY2(changed, "no screenshot of the game window");
    QVERIFY2(*changed == 0,
             qPrintable(QStringLiteral("%1 pixels changed behind the message").arg(*changed)));
    QCOMPARE(visibleWindows(session_, kMessageCaption), QStringList{messageId_});
}

void TestGameRun::nothingMovesAfterTheMessageIsClosed() {
    QVERIFY(!messageId_.isEmpty());
    const ToolRun closed = pressKeys(session_, messageId_, QStringLiteral("Return"));
    QVERIFY2(closed.succeeded(), qPrintable(closed.describe()));
    QTRY_VERIFY_WITH_TIMEOUT(visibleWindows(session_, kMessageCaption).isEmpty(), kWindowGoesMs);

    const std::optional<qsizetype> changed = pixelsChangedOverGap(windowId_);
    QVERIFY2(changed, "no screenshot of the game window");
    QVERIFY2(*changed == 0,
             qPrintable(QStringLiteral("%1 pixels changed after the win").arg(*changed)));
}

void TestGameRun::ctrlEEndsTheProgramWithStatusZero() {
    QVERIFY(game_ && !windowId_.isEmpty());
    const ToolRun pressed = pressKeys(session_, windowId_, QStringLiteral("ctrl+e"));
    QVERIFY2(pressed.succeeded(), qPrintable(pressed.describe()));
    QVERIFY2(game_->waitForFinished(kProgramEndsMs), "the game still runs after Ctrl+E");
    QCOMPARE(game_->exitStatus(), QProcess::NormalExit);
    QCOMPARE(game_->exitCode(), 0);
}

void TestGameRun::closingTheWindowEndsTheProgramWithStatusZero() {
    ChildProcess game;
    QVERIFY2(startGame(game), qPrintable(game.errorString()));
    const QStringList windows = waitForWindows(kGameCaption, kWindowAppearsMs);
    QCOMPARE(windows.size(), 1);
    const QString windowId = windows.front();

    // The window manager's key for closing the active window.
    const ToolRun pressed = pressKeys(session_, windowId, QStringLiteral("alt+F4"));
    QVERIFY2(pressed.succeeded(), qPrintable(pressed.describe()));
    QVERIFY2(game.waitForFinished(kProgramEndsMs), "the game still runs after its window closed");
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 0);
}

void TestGameRun::cleanupTestCase() {
    game_.reset();
    session_.stop();
}

QTEST_GUILESS_MAIN(TestGameRun)
#include "tst_game_run.moc"
