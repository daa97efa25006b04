// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// What the window holds after every handler is what a fresh paint of the
// whole window gives, device pixel for device pixel, at whatever device
// pixel ratio ctest runs it with (QT_SCALE_FACTOR, one entry per ratio):
// no sliver of a picture's old place stays behind, and every device pixel
// of the window is painted, its last row and column too. Each row runs a
// fixed sequence of moves; at ratios like 1.5 half of the positions fall on
// half device pixels.

#include "form_fixture.h"
#include "layout.h"
#include "layout_lookup.h"

#include <QAction>
#include <QBackingStore>
#include <QImage>
#include <QPushButton>

#include <functional>
#include <vector>

namespace {

// No picture of the game has this colour, so a pixel left in it after a
// fresh paint is one that nothing painted.
constexpr QRgb kUnpainted = qRgb(255, 0, 255);

// The sky, clear of every picture at start; the bomb's left edge goes 8
// pixels left of a press.
constexpr int kSkyY = 150;
// Aims at neighbouring pixels, so that at a ratio such as 1.5 every other
// one puts the bomb's edges on half a device pixel.
constexpr int kNeighbouringAims[] = {150, 151, 152, 60, 61, 62, 100, 101, 30, 31};
// An aim that misses the boat, so the fall goes on to the put-back.
constexpr int kMissingAim = 61;
// The boat steps left 4 pixels a tick from 224 and wraps at the left edge
// after 68 steps; a few more steps show it coming back from the right.
constexpr int kBoatTicksAcrossTheWrap = 75;
// More ticks than a whole fall takes (from the top, 40 twips a tick, to
// the put-back below 5040 twips): a fall that does not end fails.
constexpr int kMostFallTicks = 200;
constexpr int kNewGames = 6;

} // namespace

class TestPixelExact : public QObject {
    Q_OBJECT

private slots:
    void init() {
        fixture = std::make_unique<FormFixture>();
        QVERIFY(fixture->show());
        // The ticks come from the test, one at a time, each checked.
        fixture->ticksOf("TmrBoat")->stop();
        QVERIFY(withHeldPixels([](const QImage&) {}));
        step = "the first paint";
        QVERIFY2(heldIsFreshPaint(), qPrintable(difference));
    }
    void cleanup() { fixture.reset(); }

    // ctest asks for a ratio; make sure it took effect.
    void pixelRatioAsAskedFor() {
        const QByteArray asked = qgetenv("QT_SCALE_FACTOR");
        QCOMPARE(fixture->form.devicePixelRatioF(), asked.isEmpty() ? 1.0 : asked.toDouble());
    }

    void aimsAtNeighbouringPixels() {
        for (const int x : kNeighbouringAims) {
            step = QString("aim at %1").arg(x);
            fixture->press({x, kSkyY});
            QVERIFY2(heldIsFreshPaint(), qPrintable(difference));
        }
    }

    // Every step of the fall, behind the boat and "Drop" and out through
    // the client area's bottom edge, and the bomb put back at the top.
    void wholeFallAndPutBack() {
        fixture->press({kMissingAim, kSkyY});
        auto* drop = fixture->control<QPushButton>("CmdDrop");
        step = "Drop";
        drop->click();
        QVERIFY(!drop->isEnabled());
        fixture->ticksOf("TmrWin")->stop();
        fixture->ticksOf("TmrMove")->stop();
        QVERIFY2(heldIsFreshPaint(), qPrintable(difference));
        for (int tick = 1; !drop->isEnabled(); ++tick) {
            QVERIFY(tick <= kMostFallTicks);
            step = QString("fall tick %1").arg(tick);
            // TmrMove's tick moves nothing but is a handler like the others.
            timeout("TmrMove");
            timeout("TmrWin");
            QVERIFY2(heldIsFreshPaint(), qPrintable(difference));
        }
        QCOMPARE(fixture->pictureBox("ImgBomb").top(), 0);
    }

    // Boat and rider step together; at the wrap the boat comes back in at
    // the right, reaching past the client area's right edge.
    void boatStepsAcrossTheWrap() {
        for (int tick = 1; tick <= kBoatTicksAcrossTheWrap; ++tick) {
            step = QString("boat tick %1").arg(tick);
            timeout("TmrBoat");
            QVERIFY2(heldIsFreshPaint(), qPrintable(difference));
        }
        // Only a wrap takes the boat right of where it started.
        const QRect start = quellmark::layout::pixelBox<QRect>(
            quellmark::testing::rowOf(quellmark::Picture::ImgBoat));
        QVERIFY2(fixture->pictureBox("ImgBoat").left() > start.left(), "the boat never wrapped");
    }

    // The rider to random places, the bomb lifted; then a boat step.
    void newGames() {
        QAction* newGame = nullptr;
        for (QAction* action : fixture->menuBar()->findChildren<QAction*>()) {
            if (action->text() == "&New") {
                newGame = action;
            }
        }
        QVERIFY(newGame != nullptr);
        for (int game = 1; game <= kNewGames; ++game) {
            fixture->press({kNeighbouringAims[game], kSkyY});
            step = QString("New %1").arg(game);
            newGame->trigger();
            QVERIFY2(heldIsFreshPaint(), qPrintable(difference));
            step = QString("boat tick after New %1").arg(game);
            timeout("TmrBoat");
            QVERIFY2(heldIsFreshPaint(), qPrintable(difference));
        }
    }

private:
    // A tick of the game timer, as its Qt timer raises it.
    void timeout(const char* timer) {
        QMetaObject::invokeMethod(fixture->ticksOf(timer), "timeout", Qt::DirectConnection);
    }

    // Reads or writes the window's pixels as its backing store holds them,
    // device pixel for device pixel: what the platform was last handed to
    // show. Qt's image for the store is only there between beginPaint and
    // endPaint; nothing else may share its pixels, or a write would detach.
    template <typename Use> bool withHeldPixels(Use use) {
        QBackingStore* store = fixture->form.backingStore();
        store->beginPaint(QRegion());
        QPaintDevice* device = store->paintDevice();
        const bool isImage = device != nullptr && device->devType() == QInternal::Image;
        if (isImage) {
            use(*static_cast<QImage*>(device));
        }
        store->endPaint();
        return isImage;
    }

    QImage heldPixels() {
        QImage held;
        withHeldPixels([&held](const QImage& pixels) { held = pixels.copy(); });
        return held;
    }

    // Compares what the window holds with a paint of the whole window into
    // a backing store first filled with a colour nothing draws in; says in
    // `difference` where they part, or where nothing painted at all.
    bool heldIsFreshPaint() {
        // What Qt's own controls asked to repaint (a button coming up after
        // its click) the window shows once it gets to it; the pictures'
        // moves are painted before their handler's turn ends.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        const QImage held = heldPixels();
        withHeldPixels([](QImage& pixels) { pixels.fill(kUnpainted); });
        // Every widget that shows, each after the one it lies in: a widget
        // that paints its whole box, such as a label with its background,
        // is left out of its parent's paint and paints only when asked.
        fixture->form.repaint();
        for (QWidget* widget : fixture->form.findChildren<QWidget*>()) {
            if (widget->isVisible()) {
                widget->repaint();
            }
        }
        const QImage fresh = heldPixels();
        const QSize expected =
            QSizeF(fixture->form.size() * fixture->form.devicePixelRatioF()).toSize();
        if (fresh.size() != expected || held.size() != expected) {
            difference = QString("%1: the backing store is %2x%3 device pixels, not %4x%5")
                             .arg(step)
                             .arg(fresh.width())
                             .arg(fresh.height())
                             .arg(expected.width())
                             .arg(expected.height());
            return false;
        }
        for (int y = 0; y < fresh.height(); ++y) {
            for (int x = 0; x < fresh.width(); ++x) {
                if (fresh.pixel(x, y) == kUnpainted) {
                    difference =
                        QString("%1: device pixel %2,%3 is never painted").arg(step).arg(x).arg(y);
                    return false;
                }
                if (held.pixel(x, y) != fresh.pixel(x, y)) {
                    difference =
                        QString("%1: device pixel %2,%3 shows %4, a fresh paint %5")
                            .arg(step)
                            .arg(x)
                            .arg(y)
                            .arg(QColor(held.pixel(x, y)).name(), QColor(fresh.pixel(x, y)).name());
                    return false;
                }
            }
        }
        return true;
    }

    std::unique_ptr<FormFixture> fixture;
    QString step;
    QString difference;
};

QTEST_MAIN(TestPixelExact)
#include "tst_pixel_exact.moc"
