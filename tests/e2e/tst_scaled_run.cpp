// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The built game at a device pixel ratio of 1.5, as desktops set for 150 %,
// on a real X server and under Weston: what the screen shows after pictures
// have moved at half device pixels is what the first, full paint showed
// there, with not one device pixel of an old place left behind, and no
// picture reaches past its box. Under X the bomb is aimed away and back;
// under Weston, which takes no input here, the boat sails through a stretch
// of sea and away, and its start place shows the bare sea again.
//
// Under Weston on an output of scale 2 with a fractional QT_SCALE_FACTOR
// (ratios 2.5, 3 and 3.5) a plugin loaded into the game (paint_probe/)
// drops the bomb and runs its fall a tick at a time: after each step the
// screen shows what it shows once the whole window is repainted.
//
// Under sway at output scales 1.25, 1.5 and 1.75, which Qt follows by
// itself from 6.5 on, the same after each step of a fall, after aims by
// real presses and after "New": the screen shows what it shows once the
// whole window is repainted. There too a real press on any device pixel
// on either side of an edge of a picture or of "Drop" goes to what the
// window draws on that pixel.

#include "child_process.h"
#include "constants.h"
#include "edge_pixels.h"
#include "game_under_test.h"
#include "image_difference.h"
#include "layout.h"
#include "layout_lookup.h"
#include "sway_session.h"
#include "twips.h"
#include "waits.h"
#include "weston_session.h"
#include "x_actions.h"
#include "x_session.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QList>
#include <QPainter>
#include <QtTest/QtTest>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace quellmark::testing;
using quellmark::testing::waitedInVain;

namespace {

constexpr double kRatio = 1.5;
const QString kRatioText = QStringLiteral("1.5");

// The sky's colour, flat over most of the background: where the client
// area is on the screen, whatever lies round it.
constexpr QRgb kSky = qRgb(0, 255, 255);

// The bomb's left edge goes 8 pixels left of a press: these aims put it on
// 145 and 55, both on half a device pixel, and back to its start at 128.
constexpr int kAims[] = {150, 60};
constexpr int kAimBackToStart = 133;
// A row of open sky to press on, and the rows from the client area's top
// that the bomb at the top covers, with one to spare.
constexpr int kAimY = 40;
constexpr int kBombRows = 26;

// Where the boat sails and the rider stands, in client pixels: rows 211 to
// 281. Left of column 120 neither is there at start, so the first paint
// shows the bare background there; the boat passes through and wraps, and
// is back 8 s later.
constexpr QRect kSeaLane{0, 205, 120, 80};
// The sea is flat below row 268. The boat's start box (224, 240, 59 x 41)
// reaches into it; so do these rows, down past its bottom edge.
constexpr QRgb kSea = qRgb(0, 0, 255);
constexpr QRect kBoatStartInTheSea{224, 270, 59, 20};
// The boat steps left once a boat tick from its start while its Left is
// greater than the wrap limit, then wraps.
constexpr int kBoatTicksToTheWrap = [] {
    const int distance = static_cast<int>(
        quellmark::testing::rowOf(quellmark::Picture::ImgBoat).left - quellmark::kBoatWrapLimit);
    const int step = static_cast<int>(quellmark::kBoatStep);
    return (distance + step - 1) / step;
}();
constexpr int kBoatCycleMs =
    kBoatTicksToTheWrap * quellmark::testing::rowOf(quellmark::Timer::TmrBoat).intervalMs;

// The bounding box of the rows that are mostly sky, where the client area
// is on the screen: its top row is, and nothing else on the screen (an icon
// with some sky colour in it) has such rows. None without a screenshot.
// (Built up in place: GCC 14 takes the copy of an empty optional made in a
// conditional expression for a read of its unset value.)
std::optional<QRect> skyBounds(const std::optional<QImage>& shot) {
    std::optional<QRect> found;
    if (!shot) {
        return found;
    }
    const QImage& image = *shot;
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRect row;
        int sky = 0;
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] | 0xff000000) == kSky) {
                row |= QRect(x, y, 1, 1);
                ++sky;
            }
        }
        if (sky > row.width() / 2 && row.width() > image.width() / 4) {
            bounds |= row;
        }
    }
    if (!bounds.isEmpty()) {
        found = bounds;
    }
    return found;
}

// A rectangle of client pixels as the device pixels on the screen that lie
// wholly within it, given where the client area's top-left device pixel is.
QRect onScreen(const QRect& client, QPoint clientAt) {
    const int left = static_cast<int>(std::ceil(client.left() * kRatio));
    const int top = static_cast<int>(std::ceil(client.top() * kRatio));
    const int right = static_cast<int>(std::floor((client.right() + 1) * kRatio));
    const int bottom = static_cast<int>(std::floor((client.bottom() + 1) * kRatio));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).translated(clientAt);
}

// Where two pictures part within the area, for a failure message.
QString partings(const QImage& shown, const QImage& painted, const QRect& area) {
    qsizetype count = 0;
    QString first;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (shown.pixel(x, y) != painted.pixel(x, y)) {
                if (count == 0) {
                    first = QStringLiteral("%1,%2 shows %3, a fresh paint %4")
                                .arg(x)
                                .arg(y)
                                .arg(QColor(shown.pixel(x, y)).name(),
                                     QColor(painted.pixel(x, y)).name());
                }
                ++count;
            }
        }
    }
    return QStringLiteral("%1 device pixels differ, the first at %2").arg(count).arg(first);
}

bool alike(const QImage& a, const QImage& b, const QRect& area) {
    return a.copy(area) == b.copy(area);
}

// The plugin the scaled game is run with, where Qt looks for it, and how
// many ticks a whole fall may take at most (from the top, 40 twips a tick,
// to the put-back below 5040 twips).
const QString kPaintProbe = QStringLiteral("quellmark-paint-probe");
constexpr int kMostFallTicks = 200;
// Just within the ten minutes ctest gives each of these programs.
constexpr int kLongestFunctionMs = 590'000;
// The compositor's output scale, which Qt's scale comes on top of, and its
// size in device pixels: room for the window at 3.5, some 1050 x 1340.
const QString kOutputScale = QStringLiteral("2");
const QString kOutputWidth = QStringLiteral("1100");
const QString kOutputHeight = QStringLiteral("1400");
// The most memory the compositor's screenshot tool may take: a picture of
// that output is some 25 MB, and a tool that grows past this has gone wrong
// (one grew to 19.6 GB once) and fails the screenshot, not the machine.
constexpr rlim_t kScreenshotToolMemory = rlim_t{1} << 30;

// The game window as the X server shows it, in one pixel format.
std::optional<QImage> xScreenshot(const XSession& session, const QString& window) {
    const std::optional<QImage> shot = screenshot(session, window);
    return shot ? std::optional<QImage>(shot->convertToFormat(QImage::Format_RGB32)) : std::nullopt;
}

// Where the game's window lies: its pixels in a full repaint, the client
// area among them, and where the window's pixels are on the screen.
struct Placed {
    QImage painted;
    QRect clientArea;
    QPoint onScreen;
    // The client area and the menu bar's rows above it, where the two meet.
    QRect area;
};

// What a press made the game do.
enum class Outcome { Nothing, Aim, Drop };

// Places in the client area for aims through real presses: away from the
// start, on half device pixels at 1.5, at the window's sides, and back.
constexpr int kSwayAims[] = {150, 60, 4, 290, kAimBackToStart};

// The window's device edge of logical edge `edge` at `ratio`, as the game
// paints on it.
int deviceEdge(int edge, double ratio) {
    return static_cast<int>(std::lround(edge * ratio));
}

// A part of the client area as the paint probe names it: the client area
// itself ('a'), a picture ('p'), a button ('b') or another control ('c'),
// and where it lies in the window's logical pixels.
struct Box {
    char kind;
    QRect logical;
};

// The probe's answer to "boxes", the client area first; none if it is not
// one.
std::optional<std::vector<Box>> boxesIn(const QByteArray& answer) {
    std::optional<std::vector<Box>> found;
    const QList<QByteArray> words = answer.split(' ');
    std::vector<Box> boxes;
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QList<QByteArray> place = words[i].mid(2).split(',');
        if (words[i].size() < 2 || words[i][1] != ':' || place.size() != 4) {
            return found;
        }
        boxes.push_back({words[i][0], QRect(place[0].toInt(), place[1].toInt(), place[2].toInt(),
                                            place[3].toInt())});
    }
    if (words.value(0) == "ok" && !boxes.empty() && boxes.front().kind == 'a') {
        found = std::move(boxes);
    }
    return found;
}

// The window's device pixels between the device edges of a box of its
// logical pixels.
QRect deviceBox(const QRect& logical, double ratio) {
    const int left = deviceEdge(logical.x(), ratio);
    const int top = deviceEdge(logical.y(), ratio);
    return {left, top, deviceEdge(logical.x() + logical.width(), ratio) - left,
            deviceEdge(logical.y() + logical.height(), ratio) - top};
}

// The window's logical pixel, along one axis, whose device edges hold a
// device pixel.
int logicalHolding(int device, double ratio) {
    int pixel = static_cast<int>(std::floor(device / ratio));
    while (deviceEdge(pixel, ratio) > device) {
        --pixel;
    }
    while (deviceEdge(pixel + 1, ratio) <= device) {
        ++pixel;
    }
    return pixel;
}

// Far less than the finest step of a Wayland position, 1/256 of a pixel.
constexpr double kEdgeSlack = 1.0 / 4096;

// The device pixel a position of the window's logical pixels lies in. A
// position on a device edge, as the protocol's 1/256 of a pixel may give,
// lies in the pixel it starts.
QPoint devicePixelAt(QPointF position, double ratio) {
    return {static_cast<int>(std::floor(position.x() * ratio + kEdgeSlack)),
            static_cast<int>(std::floor(position.y() * ratio + kEdgeSlack))};
}

// What a press did, in words.
const QString kDropClicked = QStringLiteral("Drop clicked");
QString aimAt(double x, double y) {
    return QStringLiteral("an aim at %1,%2 twips").arg(x).arg(y);
}

} // namespace

class TestScaledRun : public QObject {
    Q_OBJECT

private slots:
    void bombAimedAwayAndBackLeavesNothingUnderX();
    void boatSailingAwayLeavesNothingUnderWeston();
    void fallShowsAsRepaintedUnderWestonScale2_data();
    void fallShowsAsRepaintedUnderWestonScale2();
    void fallShowsAsRepaintedUnderSway_data();
    void fallShowsAsRepaintedUnderSway();
    void aimsAndNewShowAsRepaintedUnderSway_data();
    void aimsAndNewShowAsRepaintedUnderSway();
    void edgePressesGoWhereDrawnUnderSway_data();
    void edgePressesGoWhereDrawnUnderSway();
    void cleanup();

private:
    // Starts sway at the row's scale and the game on it with the probe.
    bool startGameUnderSway(double& ratio, Placed& placed, QString& failure);
    // Starts the game with the paint probe in `environment` and finds it.
    bool startProbed(QProcessEnvironment environment, double ratio, Placed& placed,
                     QString& failure);
    // A real press on the window's device pixel `device`; waits until the
    // game has had it and says what it did. Puts back what it did.
    bool press(QPoint device, const Placed& placed, Outcome& outcome, QString& failure);
    // A real press that reaches the window on its device pixel `device`, as
    // the game is told of it; waits until the game has had it and says
    // what it did.
    struct SwayPress {
        Outcome outcome = Outcome::Nothing;
        // Where an aim was, in twips.
        QPointF aim;
    };
    bool pressOnDevicePixel(QPoint device, double ratio, SwayPress& press, QString& failure);
    // Ticks a fall through to the put-back.
    bool fallThrough(const std::function<bool(const QString&)>& eachStep, QString& failure);
    std::optional<QImage> waylandScreenshot() const;
    // One word to the paint probe in the game and its answer; empty if
    // none came in time.
    QByteArray ask(const QByteArray& word);
    // Waits until the game's output is ready, or no longer than a redraw.
    template <typename Ready> bool readFromGame(Ready ready);
    // The window's pixels after the probe has repainted it whole.
    std::optional<QImage> repaintedPixels();
    // Whether the screen shows at `onScreen` the window's pixels in `area`
    // as a full repaint paints them; says where not in `failure`.
    bool showsAsRepainted(const QRect& area, QPoint onScreen, const QString& step,
                          QString& failure);
    // Whether the screen shows the same before and after a full repaint:
    // sway scales the window's pixels onto the output's grid wherever the
    // window's size at the scale is not whole, so only its own picture of
    // a full repaint is what the screen must show.
    bool screenAsRepainted(const QString& step, QString& failure);

    std::unique_ptr<quellmark::testing::ChildProcess> game_;
    std::unique_ptr<XSession> xSession_;
    std::unique_ptr<WestonSession> weston_;
    std::unique_ptr<SwaySession> sway_;
};

void TestScaledRun::bombAimedAwayAndBackLeavesNothingUnderX() {
    xSession_ = std::make_unique<XSession>();
    QString failure;
    QVERIFY2(xSession_->start(failure), qPrintable(failure));
    game_ = std::make_unique<quellmark::testing::ChildProcess>();
    QProcessEnvironment environment = xSession_->environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), kRatioText);
    game_->setProcessEnvironment(environment);
    game_->setProcessChannelMode(QProcess::ForwardedChannels);
    game_->start(QString::fromUtf8(kGameProgram), {});
    QVERIFY2(game_->waitForStarted(kWindowAppearsMs), qPrintable(game_->errorString()));
    const QStringList windows = waitForGameWindows(*xSession_, *game_, failure);
    QVERIFY2(windows.size() == 1, qPrintable(failure));
    const QString window = windows.front();

    // The first paint, once it is on the screen whole: the client area
    // spans the window's width, and the sky reaches its top row.
    std::optional<QImage> first;
    std::optional<QRect> sky;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     first = xScreenshot(*xSession_, window);
                     sky = skyBounds(first);
                     return sky && sky->width() == first->width();
                 },
                 kRedrawMs),
             qPrintable(waitedInVain(QStringLiteral("the game to paint its sky"), kRedrawMs)));
    const QPoint clientAt = sky->topLeft();
    const QRect topRows = onScreen({0, 0, kClientSize.width(), kBombRows}, clientAt);

    QImage before = *first;
    for (const int x : kAims) {
        const QPoint at = onScreen({x, kAimY, 1, 1}, clientAt).topLeft();
        const quellmark::testing::ToolRun pressed = click(*xSession_, window, at);
        QVERIFY2(pressed.succeeded(), qPrintable(pressed.describe()));
        std::optional<QImage> now;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         now = xScreenshot(*xSession_, window);
                         return now && !alike(*now, before, topRows);
                     },
                     kRedrawMs),
                 qPrintable(waitedInVain(QStringLiteral("the bomb to move to an aim at %1").arg(x),
                                         kRedrawMs)));
        before = *now;
    }
    const QPoint back = onScreen({kAimBackToStart, kAimY, 1, 1}, clientAt).topLeft();
    const quellmark::testing::ToolRun pressed = click(*xSession_, window, back);
    QVERIFY2(pressed.succeeded(), qPrintable(pressed.describe()));
    std::optional<QImage> last;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     last = xScreenshot(*xSession_, window);
                     return last && !alike(*last, before, topRows);
                 },
                 kRedrawMs),
             qPrintable(waitedInVain(QStringLiteral("the bomb to move back"), kRedrawMs)));
    const bool asFirst = QTest::qWaitFor(
        [&] {
            last = xScreenshot(*xSession_, window);
            return last && alike(*last, *first, topRows);
        },
        kRedrawMs);
    QVERIFY2(asFirst, qPrintable(last ? partings(*last, *first, topRows)
                                      : QStringLiteral("no screenshot of the game window")));
}

void TestScaledRun::boatSailingAwayLeavesNothingUnderWeston() {
    weston_ = std::make_unique<WestonSession>();
    QString failure;
    // Pixman paints the headless output's pixels, which only --debug lets
    // the screenshot tool read.
    QVERIFY2(weston_->start(failure, {QStringLiteral("--use-pixman"), QStringLiteral("--debug")}),
             qPrintable(failure));
    game_ = std::make_unique<quellmark::testing::ChildProcess>();
    QProcessEnvironment environment = weston_->environment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), kRatioText);
    game_->setProcessEnvironment(environment);
    game_->setProcessChannelMode(QProcess::ForwardedChannels);
    game_->start(QString::fromUtf8(kGameProgram), {});
    QVERIFY2(game_->waitForStarted(kWindowAppearsMs), qPrintable(game_->errorString()));

    std::optional<QImage> first;
    std::optional<QRect> sky;
    QVERIFY2(
        QTest::qWaitFor(
            [&] {
                first = waylandScreenshot();
                sky = skyBounds(first);
                return sky && sky->width() == qRound(kClientSize.width() * kRatio);
            },
            kWindowAppearsMs),
        qPrintable(waitedInVain(QStringLiteral("the game to paint its sky"), kWindowAppearsMs)));
    const QRect lane = onScreen(kSeaLane, sky->topLeft());

    // The boat comes into the lane, and once it has wrapped the lane shows
    // what the first paint showed.
    std::optional<QImage> now;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     now = waylandScreenshot();
                     return now && !alike(*now, *first, lane);
                 },
                 kBoatCycleMs + kRedrawMs),
             qPrintable(waitedInVain(QStringLiteral("the boat to sail into the lane"),
                                     kBoatCycleMs + kRedrawMs)));
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     now = waylandScreenshot();
                     return now && alike(*now, *first, lane);
                 },
                 kBoatCycleMs + kRedrawMs),
             qPrintable(waitedInVain(QStringLiteral("the boat to leave the lane"),
                                     kBoatCycleMs + kRedrawMs)));

    // Where the boat stood at start, the open sea again, and no row of the
    // boat below it.
    const QRect startPlace = onScreen(kBoatStartInTheSea, sky->topLeft());
    const auto bareSea = [&](const QImage& shot) {
        for (int y = startPlace.top(); y <= startPlace.bottom(); ++y) {
            for (int x = startPlace.left(); x <= startPlace.right(); ++x) {
                if ((shot.pixel(x, y) | 0xff000000) != kSea) {
                    return false;
                }
            }
        }
        return true;
    };
    const bool bare = QTest::qWaitFor(
        [&] {
            now = waylandScreenshot();
            return now && bareSea(*now);
        },
        kBoatCycleMs + kRedrawMs);
    QImage sea(startPlace.size(), QImage::Format_RGB32);
    sea.fill(kSea);
    QImage expected = now ? *now : QImage();
    QPainter(&expected).drawImage(startPlace.topLeft(), sea);
    QVERIFY2(bare, qPrintable(now ? partings(*now, expected, startPlace)
                                  : QStringLiteral("no screenshot of the compositor")));
}

void TestScaledRun::fallShowsAsRepaintedUnderWestonScale2_data() {
    QTest::addColumn<QString>("factor");
    QTest::newRow("ratio 2.5") << QStringLiteral("1.25");
    QTest::newRow("ratio 3") << QStringLiteral("1.5");
    QTest::newRow("ratio 3.5") << QStringLiteral("1.75");
}

void TestScaledRun::fallShowsAsRepaintedUnderWestonScale2() {
    QFETCH(QString, factor);
    const double ratio = factor.toDouble() * kOutputScale.toDouble();
    weston_ = std::make_unique<WestonSession>();
    QString failure;
    QVERIFY2(weston_->start(failure, {QStringLiteral("--use-pixman"), QStringLiteral("--debug"),
                                      QStringLiteral("--scale=%1").arg(kOutputScale),
                                      QStringLiteral("--width=%1").arg(kOutputWidth),
                                      QStringLiteral("--height=%1").arg(kOutputHeight)}),
             qPrintable(failure));
    game_ = std::make_unique<quellmark::testing::ChildProcess>();
    QProcessEnvironment environment = weston_->environment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), factor);
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(PAINT_PROBE_PLUGINS));
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), kPaintProbe);
    game_->setProcessEnvironment(environment);
    // The probe answers on the game's standard output.
    game_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    game_->start(QString::fromUtf8(kGameProgram), {});
    QVERIFY2(game_->waitForStarted(kWindowAppearsMs), qPrintable(game_->errorString()));

    // The window up and painted whole, everything held; where its pixels
    // are on the screen, by the sky in both.
    std::optional<QImage> painted;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     painted = repaintedPixels();
                     return painted.has_value();
                 },
                 kWindowAppearsMs),
             qPrintable(waitedInVain(QStringLiteral("the game's window"), kWindowAppearsMs)));
    const std::optional<QRect> paintedSky = skyBounds(*painted);
    QVERIFY2(paintedSky, "the window's pixels show no sky");
    std::optional<QRect> shownSky;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     const std::optional<QImage> shot = waylandScreenshot();
                     shownSky = skyBounds(shot);
                     return shownSky && shownSky->size() == paintedSky->size();
                 },
                 kRedrawMs),
             qPrintable(waitedInVain(QStringLiteral("the game's sky on the screen"), kRedrawMs)));
    const QPoint onScreen = shownSky->topLeft() - paintedSky->topLeft();
    // The client area and the menu bar's rows above it, where the two meet.
    const int menuRows = static_cast<int>(std::ceil(kMenuBarMaxHeight * ratio));
    const QRect area = paintedSky->adjusted(0, -menuRows, 0, 0) & painted->rect();

    QCOMPARE(ask("drop"), QByteArray("ok"));
    QVERIFY2(showsAsRepainted(area, onScreen, QStringLiteral("Drop"), failure),
             qPrintable(failure));
    const bool fell = fallThrough(
        [&](const QString& step) { return showsAsRepainted(area, onScreen, step, failure); },
        failure);
    QVERIFY2(fell, qPrintable(failure));
}

namespace {
// The rows of the tests under sway, none where it cannot run.
void addSwayScales() {
    if (const QString missing = SwaySession::missing(); !missing.isEmpty()) {
        QSKIP(qPrintable(missing));
    }
    QTest::addColumn<QString>("scale");
    QTest::newRow("scale 1.25") << QStringLiteral("1.25");
    QTest::newRow("scale 1.5") << QStringLiteral("1.5");
    QTest::newRow("scale 1.75") << QStringLiteral("1.75");
}
} // namespace

bool TestScaledRun::startGameUnderSway(double& ratio, Placed& placed, QString& failure) {
    QFETCH(QString, scale);
    ratio = scale.toDouble();
    sway_ = std::make_unique<SwaySession>();
    return sway_->start(scale, failure) &&
           startProbed(sway_->environment(), ratio, placed, failure);
}

bool TestScaledRun::startProbed(QProcessEnvironment environment, double ratio, Placed& placed,
                                QString& failure) {
    game_ = std::make_unique<quellmark::testing::ChildProcess>();
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(PAINT_PROBE_PLUGINS));
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), kPaintProbe);
    game_->setProcessEnvironment(environment);
    // The probe answers on the game's standard output.
    game_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    game_->start(QString::fromUtf8(kGameProgram), {});
    if (!game_->waitForStarted(kWindowAppearsMs)) {
        failure = game_->errorString();
        return false;
    }
    // At the row's ratio: sway may show the window at scale 1 first and
    // tell it its scale a moment later.
    std::optional<QImage> painted;
    std::optional<QRect> paintedSky;
    if (!QTest::qWaitFor(
            [&] {
                painted = repaintedPixels();
                paintedSky = skyBounds(painted);
                return paintedSky && paintedSky->width() == deviceEdge(kClientSize.width(), ratio);
            },
            kWindowAppearsMs)) {
        failure = waitedInVain(QStringLiteral("the game's window at ratio %1").arg(ratio),
                               kWindowAppearsMs);
        return false;
    }
    std::optional<QRect> shownSky;
    if (!QTest::qWaitFor(
            [&] {
                shownSky = skyBounds(waylandScreenshot());
                // Within the device pixel the compositor's scaling may
                // take off or add.
                return shownSky && std::abs(shownSky->width() - paintedSky->width()) <= 1;
            },
            kRedrawMs)) {
        failure =
            QStringLiteral("%1: the sky the window paints is %2 x %3, the screen's %4")
                .arg(waitedInVain(QStringLiteral("the game's sky on the screen"), kRedrawMs))
                .arg(paintedSky->width())
                .arg(paintedSky->height())
                .arg(shownSky
                         ? QStringLiteral("%1 x %2").arg(shownSky->width()).arg(shownSky->height())
                         : QStringLiteral("not found"));
        return false;
    }
    placed.painted = *painted;
    placed.clientArea = *paintedSky;
    placed.onScreen = shownSky->topLeft() - paintedSky->topLeft();
    const int menuRows = static_cast<int>(std::ceil(kMenuBarMaxHeight * ratio));
    placed.area = paintedSky->adjusted(0, -menuRows, 0, 0) & painted->rect();
    return true;
}

bool TestScaledRun::fallThrough(const std::function<bool(const QString&)>& eachStep,
                                QString& failure) {
    bool back = false;
    for (int tick = 1; !back; ++tick) {
        if (tick > kMostFallTicks) {
            failure = QStringLiteral("the fall does not end");
            return false;
        }
        const QList<QByteArray> answer = ask("tick").split(' ');
        if (answer.size() != 3 || answer[0] != "ok") {
            failure = QString::fromLatin1(answer.join(' '));
            return false;
        }
        back = answer[1] == "1";
        const QString step = QStringLiteral("fall tick %1").arg(tick);
        // Each step of the fall in one paint: none mended after it, which
        // the screen might show for a frame. The put-back also brings
        // "Drop" up again, which Qt repaints by itself.
        if (!back && answer[2] != "1") {
            failure = step + QStringLiteral(": %1 paints").arg(answer[2].constData());
            return false;
        }
        if (!eachStep(step)) {
            return false;
        }
    }
    return true;
}

bool TestScaledRun::press(QPoint device, const Placed& placed, Outcome& outcome, QString& failure) {
    const QList<QByteArray> before = ask("presses").split(' ');
    const std::optional<QImage> was = repaintedPixels();
    if (before.size() != 3 || !was) {
        failure = QStringLiteral("no answer from the game before a press");
        return false;
    }
    const quellmark::testing::ToolRun pressed = sway_->click(device + placed.onScreen);
    if (!pressed.succeeded()) {
        failure = pressed.describe();
        return false;
    }
    QList<QByteArray> after;
    if (!QTest::qWaitFor(
            [&] {
                after = ask("presses").split(' ');
                return after.size() == 3 && after[1] != before[1];
            },
            kRedrawMs)) {
        failure = waitedInVain(QStringLiteral("the game to have the press"), kRedrawMs);
        return false;
    }
    if (after[2] == "0") {
        outcome = Outcome::Drop;
        return fallThrough([](const QString&) { return true; }, failure);
    }
    const std::optional<QImage> now = repaintedPixels();
    if (!now) {
        failure = QStringLiteral("no repaint after a press");
        return false;
    }
    outcome = *now == *was ? Outcome::Nothing : Outcome::Aim;
    return true;
}

void TestScaledRun::fallShowsAsRepaintedUnderSway_data() {
    addSwayScales();
}

void TestScaledRun::fallShowsAsRepaintedUnderSway() {
    double ratio = 0;
    Placed placed;
    QString failure;
    QVERIFY2(startGameUnderSway(ratio, placed, failure), qPrintable(failure));
    QCOMPARE(ask("drop"), QByteArray("ok"));
    QVERIFY2(screenAsRepainted(QStringLiteral("Drop"), failure), qPrintable(failure));
    const bool fell =
        fallThrough([&](const QString& step) { return screenAsRepainted(step, failure); }, failure);
    QVERIFY2(fell, qPrintable(failure));
}

void TestScaledRun::aimsAndNewShowAsRepaintedUnderSway_data() {
    addSwayScales();
}

void TestScaledRun::aimsAndNewShowAsRepaintedUnderSway() {
    double ratio = 0;
    Placed placed;
    QString failure;
    QVERIFY2(startGameUnderSway(ratio, placed, failure), qPrintable(failure));
    const int y = placed.clientArea.top() + deviceEdge(kAimY, ratio);
    for (const int x : kSwayAims) {
        Outcome outcome = Outcome::Nothing;
        QVERIFY2(press({deviceEdge(x, ratio), y}, placed, outcome, failure), qPrintable(failure));
        QVERIFY2(outcome == Outcome::Aim,
                 qPrintable(QStringLiteral("a press at %1 aims not").arg(x)));
        QVERIFY2(screenAsRepainted(QStringLiteral("an aim at %1").arg(x), failure),
                 qPrintable(failure));
    }
    Outcome outcome = Outcome::Nothing;
    QVERIFY2(press({deviceEdge(kSwayAims[0], ratio), y}, placed, outcome, failure),
             qPrintable(failure));
    QCOMPARE(ask("new"), QByteArray("ok"));
    QVERIFY2(screenAsRepainted(QStringLiteral("New"), failure), qPrintable(failure));
}

void TestScaledRun::edgePressesGoWhereDrawnUnderSway_data() {
    addSwayScales();
}

// A press on any device pixel on either side of an edge of a shown picture
// or of "Drop" goes to what the window's full repaint draws on the device
// pixel it reaches: a picture takes it, "Drop" clicks, the background aims
// with the X and Y of its own pixel there. Each press is put where sway
// maps it onto that pixel, which the place the game is told of must bear
// out; the screen is not held to it pixel for pixel, as sway smooths the
// window's pixels onto the output's grid.
void TestScaledRun::edgePressesGoWhereDrawnUnderSway() {
    double ratio = 0;
    Placed placed;
    QString failure;
    QVERIFY2(startGameUnderSway(ratio, placed, failure), qPrintable(failure));
    QVERIFY2(sway_->findWindow(failure), qPrintable(failure));
    const QByteArray start = ask("boxes");
    const std::optional<std::vector<Box>> boxes = boxesIn(start);
    QVERIFY2(boxes, start.constData());
    const QRect clientArea = boxes->front().logical;
    const QRect clientDevice = deviceBox(clientArea, ratio);
    // The sky's pixel whose aim puts the bomb back where it starts, which
    // "Drop" lets fall past the boat.
    const QPoint bombBack =
        deviceBox(QRect(clientArea.topLeft() + QPoint(kAimBackToStart, kAimY), QSize(1, 1)), ratio)
            .topLeft();

    // The bomb is the picture at the client area's top, "Drop" the button.
    const auto bomb = std::find_if(boxes->begin(), boxes->end(), [&](const Box& box) {
        return box.kind == 'p' && box.logical.top() == clientArea.top();
    });
    const auto drop =
        std::find_if(boxes->begin(), boxes->end(), [](const Box& box) { return box.kind == 'b'; });
    QVERIFY2(bomb != boxes->end() && drop != boxes->end(), start.constData());
    const QRect dropReach = deviceBox(drop->logical, ratio).adjusted(-1, -1, 1, 1);
    bool bombAway = false;

    int presses = 0;
    int wrong = 0;
    QString firstWrong;
    for (auto owner = boxes->begin() + 1; owner != boxes->end(); ++owner) {
        if (owner->kind != 'p' && owner->kind != 'b') {
            continue;
        }
        for (const QPoint device : besideEdges(deviceBox(owner->logical, ratio))) {
            if (!clientDevice.contains(device)) {
                continue;
            }
            // The bomb back at its start for a press where it would be, and
            // for one that may click "Drop": from anywhere else it might
            // hit the boat, which ends the game in a message.
            if (bombAway && (owner == bomb || dropReach.contains(device))) {
                SwayPress back;
                QVERIFY2(pressOnDevicePixel(bombBack, ratio, back, failure), qPrintable(failure));
                const QByteArray now = ask("boxes");
                QVERIFY2(now == start,
                         qPrintable(QStringLiteral("the aim back at %1 twips leaves %2, not %3")
                                        .arg(back.aim.x())
                                        .arg(now, start)));
                bombAway = false;
            }
            SwayPress press;
            QVERIFY2(pressOnDevicePixel(device, ratio, press, failure), qPrintable(failure));
            ++presses;
            QString expected = QStringLiteral("nothing");
            const auto drawnThere =
                std::find_if(boxes->begin() + 1, boxes->end(), [&](const Box& box) {
                    return deviceBox(box.logical, ratio).contains(device);
                });
            if (drawnThere == boxes->end()) {
                expected =
                    aimAt(quellmark::toTwips(logicalHolding(device.x(), ratio) - clientArea.x()),
                          quellmark::toTwips(logicalHolding(device.y(), ratio) - clientArea.y()));
            } else if (drawnThere->kind == 'b') {
                expected = kDropClicked;
            }
            const QString went = press.outcome == Outcome::Drop ? kDropClicked
                                 : press.outcome == Outcome::Aim
                                     ? aimAt(press.aim.x(), press.aim.y())
                                     : QStringLiteral("nothing");
            if (went != expected) {
                if (wrong == 0) {
                    firstWrong = QStringLiteral("device pixel %1,%2: %3, not %4")
                                     .arg(device.x())
                                     .arg(device.y())
                                     .arg(went, expected);
                }
                ++wrong;
            }
            if (press.outcome == Outcome::Drop) {
                QVERIFY(ask("land").startsWith("ok "));
                QCOMPARE(ask("boxes"), start);
            }
            bombAway = bombAway || press.outcome == Outcome::Aim;
        }
    }
    QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 of %2 presses went wrong, the first at %3")
                                        .arg(wrong)
                                        .arg(presses)
                                        .arg(firstWrong)));
}

bool TestScaledRun::pressOnDevicePixel(QPoint device, double ratio, SwayPress& press,
                                       QString& failure) {
    // "ok", the presses released and whether "Drop" is enabled, where the
    // last press was, the background's presses and the last one's place.
    constexpr qsizetype kWords = 8;
    const QList<QByteArray> before = ask("pressed").split(' ');
    if (before.size() != kWords) {
        failure = QStringLiteral("no answer from the game before a press");
        return false;
    }
    // The middle of the device pixel, as far from its edges as sway's
    // mapping lets a press come.
    const QPoint on = sway_->outputPixelReaching((QPointF(device) + QPointF(0.5, 0.5)) / ratio);
    const quellmark::testing::ToolRun pressed = sway_->click(on);
    if (!pressed.succeeded()) {
        failure = pressed.describe();
        return false;
    }
    // Each answer waits for the compositor already.
    QList<QByteArray> after;
    const QDeadlineTimer deadline(kRedrawMs);
    do {
        after = ask("pressed").split(' ');
    } while ((after.size() != kWords || after[1] == before[1]) && !deadline.hasExpired());
    if (after.size() != kWords || after[1] == before[1]) {
        failure = waitedInVain(QStringLiteral("the game to have the press"), kRedrawMs);
        return false;
    }
    const QPointF position(after[3].toDouble(), after[4].toDouble());
    if (devicePixelAt(position, ratio) != device) {
        failure = QStringLiteral("a press on the output's pixel %1,%2 for the window's device "
                                 "pixel %3,%4 reached the window at %5,%6")
                      .arg(on.x())
                      .arg(on.y())
                      .arg(device.x())
                      .arg(device.y())
                      .arg(position.x())
                      .arg(position.y());
        return false;
    }
    press.outcome = Outcome::Nothing;
    if (after[2] == "0") {
        press.outcome = Outcome::Drop;
    } else if (after[5] != before[5]) {
        press.outcome = Outcome::Aim;
        press.aim = {after[6].toDouble(), after[7].toDouble()};
    }
    return true;
}

QByteArray TestScaledRun::ask(const QByteArray& word) {
    game_->write(word + '\n');
    return readFromGame([this] { return game_->canReadLine(); }) ? game_->readLine().trimmed()
                                                                 : QByteArray();
}

template <typename Ready> bool TestScaledRun::readFromGame(Ready ready) {
    QElapsedTimer waited;
    waited.start();
    while (!ready() && waited.elapsed() < kRedrawMs && game_->state() == QProcess::Running) {
        game_->waitForReadyRead(static_cast<int>(kRedrawMs - waited.elapsed()));
    }
    return ready();
}

std::optional<QImage> TestScaledRun::repaintedPixels() {
    const QList<QByteArray> answer = ask("repaint").split(' ');
    if (answer.size() != 3 || answer[0] != "ok") {
        return std::nullopt;
    }
    QImage pixels(answer[1].toInt(), answer[2].toInt(), QImage::Format_ARGB32_Premultiplied);
    const qint64 bytes = qint64(pixels.width()) * pixels.height() * 4;
    if (pixels.isNull() || !readFromGame([&] { return game_->bytesAvailable() >= bytes; })) {
        return std::nullopt;
    }
    for (int y = 0; y < pixels.height(); ++y) {
        game_->read(reinterpret_cast<char*>(pixels.scanLine(y)), qint64(pixels.width()) * 4);
    }
    return pixels;
}

bool TestScaledRun::showsAsRepainted(const QRect& area, QPoint onScreen, const QString& step,
                                     QString& failure) {
    const std::optional<QImage> shown = waylandScreenshot();
    const std::optional<QImage> repainted = repaintedPixels();
    if (!shown || !repainted || !shown->rect().contains(area.translated(onScreen))) {
        failure =
            QStringLiteral("%1: no screenshot, no repaint or the window off the screen").arg(step);
        return false;
    }
    qsizetype count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb painted = repainted->pixel(x, y);
            // What a full repaint leaves transparent, the compositor shows
            // with what lies behind.
            if (qAlpha(painted) != 255) {
                continue;
            }
            const QRgb onTheScreen = shown->pixel(QPoint(x, y) + onScreen) | 0xff000000;
            if (onTheScreen != painted) {
                if (count == 0) {
                    failure = QStringLiteral("%1: window pixel %2,%3 shows %4, a full repaint %5")
                                  .arg(step)
                                  .arg(x)
                                  .arg(y)
                                  .arg(QColor(onTheScreen).name(), QColor(painted).name());
                }
                ++count;
            }
        }
    }
    failure += QStringLiteral(" (%1 device pixels differ)").arg(count);
    return count == 0;
}

bool TestScaledRun::screenAsRepainted(const QString& step, QString& failure) {
    const std::optional<QImage> shown = waylandScreenshot();
    const std::optional<QImage> repainted = repaintedPixels();
    const std::optional<QImage> after = waylandScreenshot();
    if (!shown || !repainted || !after || shown->size() != after->size()) {
        failure = QStringLiteral("%1: no screenshot or no repaint").arg(step);
        return false;
    }
    if (*shown == *after) {
        return true;
    }
    failure = QStringLiteral("%1: %2").arg(step, partings(*shown, *after, shown->rect()));
    return false;
}

// The whole headless output, through the compositor's screenshot tool,
// which writes it to a file in its working folder.
std::optional<QImage> TestScaledRun::waylandScreenshot() const {
    if (sway_) {
        return sway_->screenshot();
    }
    QTemporaryDir folder;
    QProcess tool;
    tool.setProcessEnvironment(weston_->environment());
    tool.setWorkingDirectory(folder.path());
    tool.setChildProcessModifier([] {
        const rlimit most{kScreenshotToolMemory, kScreenshotToolMemory};
        setrlimit(RLIMIT_AS, &most);
    });
    tool.start(QStringLiteral("weston-screenshooter"), {});
    if (!tool.waitForFinished(kRedrawMs) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        return std::nullopt;
    }
    const QStringList files = QDir(folder.path()).entryList({QStringLiteral("*.png")});
    QImage image;
    if (files.size() != 1 || !image.load(QDir(folder.path()).filePath(files.front()))) {
        return std::nullopt;
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

void TestScaledRun::cleanup() {
    game_.reset();
    xSession_.reset();
    weston_.reset();
    sway_.reset();
}

int main(int argc, char** argv) {
    // Three falls of 128 screenshots each take close to three minutes on an
    // idle machine: on two busy cores longer than Qt Test's five minutes a
    // function, though within ctest's ten for the whole program.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(kLongestFunctionMs));
    }
    QCoreApplication application(argc, argv);
    TestScaledRun test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_scaled_run.moc"
