// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// Where a mouse press goes: an enabled "Drop" takes it and clicks; a visible
// picture takes it anywhere in its box and nothing happens; everything else
// (sky, sea, the hidden panel, a disabled "Drop") reaches the background,
// which tells Form_MouseDown the button, the keys held and the place, and
// aims the bomb while "Drop" is enabled.

#include "edge_pixels.h"
#include "form_fixture.h"
#include "layout.h"
#include "mouse_codes.h"
#include "twips.h"

#include <QAbstractButton>
#include <QBackingStore>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

using quellmark::kAltMask;
using quellmark::kCtrlMask;
using quellmark::kLeftButton;
using quellmark::kMiddleButton;
using quellmark::kRightButton;
using quellmark::kShiftMask;
using quellmark::Picture;
using quellmark::testing::besideEdges;

namespace {

constexpr float kBombStartLeft = 1920;

// A press as Form_MouseDown is told of it: the button's code, the keys held
// (rules/mouse_codes.h) and Y in twips. X shows in where the bomb goes.
struct Press {
    int button;
    int shift;
    float y;
};

std::optional<Press> heard(int button, int shift, float y) {
    return Press{button, shift, y};
}

// What the edge presses paint, each in a colour of its own: every shown
// picture and every shown control of the layout. A control's own paint
// would not do: the smoothed edges of a label's text come out in shades of
// blue, any of which may be another's colour or a background pixel's code.
// The background's pixels are painted in colours with a blue of 0x80 or
// more, which say which pixel each is (decodedBackground); these have less,
// and a red that neither the grey menu bar nor dark text on blue has.
struct Marked {
    const char* name;
    QRgb colour;
    QWidget* control; // none for a picture, which the client area draws
};
constexpr int kMarkedRed = 0xf0;
constexpr int kMarkedGreenStep = 0x10;
constexpr int kMarkedBlue = 0x40;
static_assert(quellmark::layout::kRows.size() * kMarkedGreenStep <= 0x100,
              "each row of the layout needs a colour of its own");
QRgb markedColour(std::size_t position) {
    return qRgb(kMarkedRed, static_cast<int>(position) * kMarkedGreenStep, kMarkedBlue);
}
constexpr int kBackgroundBlue = 0x80;

// Pixel x, y of the client area in a colour of its own: the low bits of x
// in red and of y in green, the ninth bits in blue.
QRgb backgroundCode(QPoint pixel) {
    return qRgb(pixel.x() & 0xff, pixel.y() & 0xff,
                kBackgroundBlue | pixel.x() >> 8 | (pixel.y() >> 8) << 1);
}

QImage codedBackground(QSize size) {
    QImage coded(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            coded.setPixel(x, y, backgroundCode({x, y}));
        }
    }
    return coded;
}

// The background's pixel whose code a colour is, if it is one; the menu
// bar's colours are none.
std::optional<QPoint> decodedBackground(QRgb colour) {
    const QPoint pixel(qRed(colour) | (qBlue(colour) & 1) << 8, qGreen(colour) | (qBlue(colour) & 2)
                                                                                     << 7);
    return backgroundCode(pixel) == colour ? std::optional<QPoint>(pixel) : std::nullopt;
}

// Fills the widget with one colour in place of its own paint, over every
// device pixel Qt lets it paint on.
class MarkerPaint : public QObject {
public:
    MarkerPaint(QWidget* widget, QRgb colour) : QObject(widget), colour_(colour) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        QPainter(widget).fillRect(widget->rect(), QColor(colour_));
        return true;
    }

private:
    QRgb colour_;
};

// Which of the controls it watches the last press reached, taken or not.
class PressWatch : public QObject {
public:
    void watch(QWidget* control) { control->installEventFilter(this); }
    const QObject* pressed() const { return pressed_; }
    void clear() { pressed_ = nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            pressed_ = watched;
        }
        return false;
    }

private:
    const QObject* pressed_ = nullptr;
};

} // namespace

Q_DECLARE_METATYPE(std::optional<Press>)

class TestInputRouting : public QObject {
    Q_OBJECT

private slots:
    void init() {
        fixture = std::make_unique<FormFixture>();
        QVERIFY(fixture->show());
        // The boat and rider stand still here, so their boxes stay put.
        fixture->form.setEnabled(quellmark::Timer::TmrBoat, false);
        // The presses that reach the background and so Form_MouseDown.
        backgroundPresses = std::make_unique<QSignalSpy>(fixture->clientArea(),
                                                         &quellmark::ClientArea::backgroundPressed);
    }
    void cleanup() {
        backgroundPresses.reset();
        fixture.reset();
    }

    void press_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        // What reaches Form_MouseDown, if anything does.
        QTest::addColumn<std::optional<Press>>("reaches");
        QTest::addColumn<float>("bombLeft");
        QTest::addColumn<bool>("drops");

        const Qt::KeyboardModifiers none;
        const std::optional<Press> noPress;
        QTest::newRow("sky, left button") << QPoint(50, 150) << Qt::LeftButton << none
                                          << heard(kLeftButton, 0, 2250) << 670.0f << false;
        QTest::newRow("sky, right button") << QPoint(50, 150) << Qt::RightButton << none
                                           << heard(kRightButton, 0, 2250) << 670.0f << false;
        QTest::newRow("sky, middle button with Shift")
            << QPoint(50, 150) << Qt::MiddleButton << Qt::KeyboardModifiers(Qt::ShiftModifier)
            << heard(kMiddleButton, kShiftMask, 2250) << 670.0f << false;
        // Each key held is its own bit, whichever button goes with it.
        QTest::newRow("sky, left button with Ctrl")
            << QPoint(50, 150) << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier)
            << heard(kLeftButton, kCtrlMask, 2250) << 670.0f << false;
        QTest::newRow("sea, right button with Alt")
            << QPoint(60, 300) << Qt::RightButton << Qt::KeyboardModifiers(Qt::AltModifier)
            << heard(kRightButton, kAltMask, 4500) << 820.0f << false;
        QTest::newRow("sky, middle button with Ctrl and Alt")
            << QPoint(50, 150) << Qt::MiddleButton
            << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier)
            << heard(kMiddleButton, kCtrlMask | kAltMask, 2250) << 670.0f << false;
        QTest::newRow("sky, left button with Shift, Ctrl and Alt")
            << QPoint(50, 150) << Qt::LeftButton
            << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)
            << heard(kLeftButton, kShiftMask | kCtrlMask | kAltMask, 2250) << 670.0f << false;
        // The rules know three keys; the others are no part of the code.
        QTest::newRow("sky, right button with Meta")
            << QPoint(50, 150) << Qt::RightButton << Qt::KeyboardModifiers(Qt::MetaModifier)
            << heard(kRightButton, 0, 2250) << 670.0f << false;
        // Form_MouseDown knows the first three buttons only; the others
        // reach nothing, not even the background.
        QTest::newRow("sky, back button")
            << QPoint(50, 150) << Qt::BackButton << none << noPress << kBombStartLeft << false;
        QTest::newRow("sky, forward button")
            << QPoint(50, 150) << Qt::ForwardButton << none << noPress << kBombStartLeft << false;
        QTest::newRow("sea, extra button 5")
            << QPoint(290, 260) << Qt::ExtraButton5 << none << noPress << kBombStartLeft << false;
        QTest::newRow("top-left corner") << QPoint(0, 0) << Qt::LeftButton << none
                                         << heard(kLeftButton, 0, 0) << -80.0f << false;
        QTest::newRow("sea beside the boat") << QPoint(290, 260) << Qt::LeftButton << none
                                             << heard(kLeftButton, 0, 3900) << 4270.0f << false;
        QTest::newRow("hidden guess panel") << QPoint(60, 335) << Qt::LeftButton << none
                                            << heard(kLeftButton, 0, 5025) << 820.0f << false;
        QTest::newRow("hidden picture") << QPoint(205, 300) << Qt::LeftButton << none
                                        << heard(kLeftButton, 0, 4500) << 2995.0f << false;
        QTest::newRow("boat") << QPoint(250, 260) << Qt::LeftButton << none << noPress
                              << kBombStartLeft << false;
        QTest::newRow("boat, transparent corner")
            << QPoint(224, 240) << Qt::RightButton << none << noPress << kBombStartLeft << false;
        QTest::newRow("rider") << QPoint(228, 225) << Qt::LeftButton << none << noPress
                               << kBombStartLeft << false;
        QTest::newRow("rider, transparent corner")
            << QPoint(216, 211) << Qt::LeftButton << none << noPress << kBombStartLeft << false;
        QTest::newRow("bomb") << QPoint(130, 2) << Qt::MiddleButton << none << noPress
                              << kBombStartLeft << false;
        // Each picture's box ends at its last column and row (boxes in
        // pixels: rider 216,211 25x29; boat 224,240 59x41; bomb 128,0
        // 17x25): the pixel on the edge is the picture's, the next one the
        // background's.
        QTest::newRow("rider, right edge")
            << QPoint(240, 220) << Qt::LeftButton << none << noPress << kBombStartLeft << false;
        QTest::newRow("right of the rider") << QPoint(241, 220) << Qt::LeftButton << none
                                            << heard(kLeftButton, 0, 3300) << 3535.0f << false;
        QTest::newRow("rider, bottom edge")
            << QPoint(220, 239) << Qt::LeftButton << none << noPress << kBombStartLeft << false;
        QTest::newRow("below the rider") << QPoint(220, 240) << Qt::LeftButton << none
                                         << heard(kLeftButton, 0, 3600) << 3220.0f << false;
        QTest::newRow("boat, right edge")
            << QPoint(282, 260) << Qt::LeftButton << none << noPress << kBombStartLeft << false;
        QTest::newRow("right of the boat") << QPoint(283, 260) << Qt::LeftButton << none
                                           << heard(kLeftButton, 0, 3900) << 4165.0f << false;
        QTest::newRow("boat, bottom edge")
            << QPoint(250, 280) << Qt::LeftButton << none << noPress << kBombStartLeft << false;
        QTest::newRow("below the boat") << QPoint(250, 281) << Qt::LeftButton << none
                                        << heard(kLeftButton, 0, 4215) << 3670.0f << false;
        QTest::newRow("bomb, right edge")
            << QPoint(144, 10) << Qt::LeftButton << none << noPress << kBombStartLeft << false;
        QTest::newRow("right of the bomb") << QPoint(145, 10) << Qt::LeftButton << none
                                           << heard(kLeftButton, 0, 150) << 2095.0f << false;
        QTest::newRow("bomb, bottom edge")
            << QPoint(130, 24) << Qt::LeftButton << none << noPress << kBombStartLeft << false;
        QTest::newRow("below the bomb") << QPoint(130, 25) << Qt::LeftButton << none
                                        << heard(kLeftButton, 0, 375) << 1870.0f << false;
        QTest::newRow("enabled Drop")
            << QPoint(260, 80) << Qt::LeftButton << none << noPress << kBombStartLeft << true;
        QTest::newRow("enabled Drop, right button")
            << QPoint(260, 80) << Qt::RightButton << none << noPress << kBombStartLeft << false;
    }
    void press() {
        QFETCH(QPoint, at);
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(std::optional<Press>, reaches);
        QFETCH(float, bombLeft);
        QFETCH(bool, drops);

        fixture->press(at, button, modifiers);

        QCOMPARE(backgroundPresses->count(), reaches ? 1 : 0);
        if (reaches) {
            const QList<QVariant> codes = backgroundPresses->takeFirst();
            QCOMPARE(codes.at(0).toInt(), reaches->button);
            QCOMPARE(codes.at(1).toInt(), reaches->shift);
            QCOMPARE(codes.at(3).toFloat(), reaches->y);
        }
        QCOMPARE(fixture->form.left(Picture::ImgBomb), bombLeft);
        QCOMPARE(fixture->timerRunning("TmrWin"), drops);
        QCOMPARE(fixture->control("CmdDrop")->isEnabled(), !drops);
    }

    // At a device pixel ratio of 2 a logical pixel is two device pixels
    // wide, and Qt gives a press at an odd device pixel a position halfway
    // between two logical pixels. The press belongs to the logical pixel
    // that the device pixel lies in, on both edges of a picture and of
    // "Drop", and its X is that pixel times 15.
    void pressAtDevicePixel_data() {
        if (QGuiApplication::primaryScreen()->devicePixelRatio() != 2) {
            QSKIP("needs a device pixel ratio of 2 (QT_SCALE_FACTOR=2)");
        }
        QTest::addColumn<QPoint>("device"); // in the client area
        QTest::addColumn<bool>("reachesBackground");
        QTest::addColumn<float>("bombLeft");
        QTest::addColumn<bool>("drops");

        // The bomb covers device columns 256 to 289 and rows 0 to 49; "Drop"
        // columns 512 to 577 and rows 144 to 193.
        QTest::newRow("bomb, rightmost column")
            << QPoint(289, 20) << false << kBombStartLeft << false;
        QTest::newRow("sky left of the bomb") << QPoint(255, 20) << true << 1825.0f << false;
        QTest::newRow("bomb, bottom row") << QPoint(270, 49) << false << kBombStartLeft << false;
        QTest::newRow("sky below the bomb") << QPoint(270, 50) << true << 1945.0f << false;
        QTest::newRow("Drop, rightmost column")
            << QPoint(577, 160) << false << kBombStartLeft << true;
        QTest::newRow("sky left of Drop") << QPoint(511, 160) << true << 3745.0f << false;
        QTest::newRow("Drop, bottom row") << QPoint(520, 193) << false << kBombStartLeft << true;
        QTest::newRow("sky above Drop") << QPoint(520, 143) << true << 3820.0f << false;
        QTest::newRow("sea, odd column") << QPoint(201, 300) << true << 1420.0f << false;
    }
    void pressAtDevicePixel() {
        QFETCH(QPoint, device);
        QFETCH(bool, reachesBackground);
        QFETCH(float, bombLeft);
        QFETCH(bool, drops);
        QCOMPARE(fixture->form.windowHandle()->devicePixelRatio(), 2.0);

        fixture->pressAtDevice(fixture->inWindow({0, 0}) * 2 + device);

        QCOMPARE(backgroundPresses->count() > 0, reachesBackground);
        QCOMPARE(fixture->form.left(Picture::ImgBomb), bombLeft);
        QCOMPARE(fixture->timerRunning("TmrWin"), drops);
    }

    void edgePressesGoWhereDrawn_data() {
        QTest::addColumn<bool>("everythingShown");
        QTest::addColumn<bool>("dropEnabled");
        QTest::newRow("as laid out") << false << true;
        // The hidden panel too: a label, two text boxes, a second button
        // and the picture behind them.
        QTest::newRow("everything shown") << true << true;
        // As while the bomb falls: "Drop" shows but lets every press through.
        QTest::newRow("Drop disabled") << false << false;
    }
    // A press on any device pixel on either side of an edge of a shown
    // picture or control goes to what a full repaint draws on it: a picture
    // takes it, an enabled control takes it (a button clicks), a disabled
    // one lets it through to the background, and the background aims with
    // the X and Y of its own pixel drawn there, at every ratio. A repaint
    // tells them apart by colour: the pictures and controls each painted in
    // one of their own, the background in one for each of its pixels.
    void edgePressesGoWhereDrawn() {
        QFETCH(bool, everythingShown);
        QFETCH(bool, dropEnabled);
        using quellmark::layout::Kind;
        fixture->form.setEnabled(quellmark::PushButton::CmdDrop, dropEnabled);
        PressWatch watch;
        const QObject* clicked = nullptr;
        std::vector<Marked> marked;
        for (const quellmark::layout::Row& row : quellmark::layout::kRows) {
            const QRgb colour = markedColour(quellmark::layout::positionOf(row));
            if (row.kind == Kind::Picture) {
                if (everythingShown) {
                    fixture->showPicture(row.name.data());
                }
                if (fixture->pictureVisible(row.name.data())) {
                    QImage solid(fixture->pictureBox(row.name.data()).size(),
                                 QImage::Format_ARGB32);
                    solid.fill(colour);
                    fixture->pictures().setPixels(row.name, solid);
                    marked.push_back({row.name.data(), colour, nullptr});
                }
            } else if (row.kind != Kind::Timer) {
                QWidget* control = fixture->control(row.name.data());
                if (everythingShown) {
                    control->show();
                }
                if (control->isVisible()) {
                    new MarkerPaint(control, colour);
                    watch.watch(control);
                    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                        connect(button, &QAbstractButton::clicked, &watch,
                                [&clicked, button] { clicked = button; });
                    }
                    marked.push_back({row.name.data(), colour, control});
                }
            }
        }
        fixture->pictures().setBackgroundPixels(codedBackground(fixture->clientArea()->size()));
        const QImage drawn = fullRepaint();

        const auto markedIn = [&](QRgb colour) {
            const auto found =
                std::find_if(marked.begin(), marked.end(),
                             [colour](const Marked& m) { return m.colour == colour; });
            return found == marked.end() ? nullptr : &*found;
        };
        const auto aimAt = [](float x, float y) {
            return QStringLiteral("an aim at %1,%2 twips").arg(x).arg(y);
        };
        int presses = 0;
        int wrong = 0;
        for (const Marked& owner : marked) {
            QRect box;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    if (drawn.pixel(x, y) == owner.colour) {
                        box |= QRect(x, y, 1, 1);
                    }
                }
            }
            QVERIFY2(!box.isEmpty(), owner.name);
            for (const QPoint device : besideEdges(box)) {
                if (!drawn.rect().contains(device)) {
                    continue;
                }
                // Where the client area lies on the window's device pixels:
                // the pixels that show a colour of the background or of a
                // marked one.
                const QRgb colour = drawn.pixel(device);
                const std::optional<QPoint> background = decodedBackground(colour);
                const Marked* drawnThere = markedIn(colour);
                if (!background && drawnThere == nullptr) {
                    continue;
                }
                QString expected = QStringLiteral("nothing");
                // A disabled control (as it is before the press, which may
                // change that) hides the background pixel it lets the press
                // through to: any aim will do there.
                bool anyAim = false;
                if (background) {
                    expected = aimAt(quellmark::toTwips(background->x()),
                                     quellmark::toTwips(background->y()));
                } else if (drawnThere->control == nullptr) {
                    // A picture, which takes the press and does nothing.
                } else if (!drawnThere->control->isEnabled()) {
                    anyAim = true;
                    expected = QStringLiteral("an aim");
                } else {
                    expected =
                        QString::fromLatin1(drawnThere->name) +
                        (qobject_cast<QAbstractButton*>(drawnThere->control) != nullptr ? " clicked"
                                                                                        : "");
                }
                backgroundPresses->clear();
                watch.clear();
                clicked = nullptr;
                fixture->pressAtDevice(device);
                ++presses;
                QString went = QStringLiteral("nothing");
                if (!backgroundPresses->isEmpty()) {
                    const QList<QVariant> aim = backgroundPresses->first();
                    went = aimAt(aim.at(2).toFloat(), aim.at(3).toFloat());
                } else if (const QObject* taker = watch.pressed()) {
                    went = taker->objectName() + (clicked == taker ? " clicked" : "");
                }
                if (anyAim ? !went.startsWith(expected) : went != expected) {
                    ++wrong;
                    qWarning("device %d,%d beside %s: %s, not %s", device.x(), device.y(),
                             owner.name, qPrintable(went), qPrintable(expected));
                }
                putBack(dropEnabled);
            }
        }
        QVERIFY2(wrong == 0,
                 qPrintable(QStringLiteral("%1 of %2 edge presses wrong, each one above")
                                .arg(wrong)
                                .arg(presses)));
    }

    // While the bomb falls "Drop" is disabled: a press on it reaches the
    // background like any other, and no press aims the bomb.
    void disabledDropLetsPressesThrough() {
        fixture->press({260, 80});
        QVERIFY(!fixture->control("CmdDrop")->isEnabled());
        fixture->press({260, 80});
        QCOMPARE(backgroundPresses->count(), 1);
        fixture->press({50, 150});
        QCOMPARE(backgroundPresses->count(), 2);
        QCOMPARE(fixture->form.left(Picture::ImgBomb), kBombStartLeft);
    }

    // The label stays hidden in play; shown, it keeps its presses as the
    // pictures do rather than passing them to the background.
    void shownLabelTakesPresses() {
        QWidget* label = fixture->control("Label1");
        label->show();
        fixture->press(label->geometry().center());
        QCOMPARE(backgroundPresses->count(), 0);
        QCOMPARE(fixture->form.left(Picture::ImgBomb), kBombStartLeft);
    }

private:
    // The window's device pixels after a paint of every widget in it.
    QImage fullRepaint() {
        fixture->form.repaint();
        for (QWidget* widget : fixture->form.findChildren<QWidget*>()) {
            if (widget->isVisible()) {
                widget->repaint();
            }
        }
        QBackingStore* store = fixture->form.backingStore();
        store->beginPaint(QRegion());
        const QImage pixels = static_cast<QImage*>(store->paintDevice())->copy();
        store->endPaint();
        return pixels;
    }

    // Undoes what an edge press did: the bomb back at its start, a fall
    // that a click on "Drop" began stopped before its first tick, "Drop" as
    // it was.
    void putBack(bool dropEnabled) {
        fixture->form.setEnabled(quellmark::Timer::TmrWin, false);
        fixture->form.setEnabled(quellmark::Timer::TmrMove, false);
        fixture->form.setEnabled(quellmark::PushButton::CmdDrop, dropEnabled);
        fixture->form.setLeft(Picture::ImgBomb, kBombStartLeft);
        fixture->clientArea()->showMoves();
    }

    std::unique_ptr<FormFixture> fixture;
    std::unique_ptr<QSignalSpy> backgroundPresses;
};

QTEST_MAIN(TestInputRouting)
#include "tst_input_routing.moc"
