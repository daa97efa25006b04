// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// What the window draws: the background at its natural size, clipped and
// never scaled or tiled; pictures filling their boxes with clean transparent
// edges (no white fringe), in their stacking order. Run once at a pixel ratio
// of 1 and once at 2, where every logical pixel of the flat background must
// come out as a crisp block of identical device pixels.

#include "form_fixture.h"
#include "layout_lookup.h"
#include "twips.h"

#include <QImage>
#include <QScreen>

#include <optional>
#include <vector>

using quellmark::Picture;

namespace {

// The pictures of play, front to back. ("Drop", in front of them all, is a
// widget of its own.)
constexpr const char* kPlayPictures[] = {"ImgVrin", "ImgBoat", "ImgBomb"};

// A stretch of open sea, flat blue, and one of open sky, flat cyan, where
// any picture shows against nothing else.
constexpr QPoint kOpenSea{100, 290};
constexpr QPoint kOpenSky{60, 150};

} // namespace

class TestRendering : public QObject {
    Q_OBJECT

private slots:
    void init() {
        fixture = std::make_unique<FormFixture>();
        QVERIFY(fixture->show());
        fixture->form.setEnabled(quellmark::Timer::TmrBoat, false);
    }
    void cleanup() { fixture.reset(); }

    // The second run asks for a scale factor; make sure it took effect.
    void pixelRatioAsAskedFor() {
        const QByteArray asked = qgetenv("QT_SCALE_FACTOR");
        QCOMPARE(pixelRatio(), asked.isEmpty() ? 1 : asked.toInt());
    }

    void backgroundAtNaturalSizeClipped() {
        hideEverything();
        const QImage shown = grabClientArea();
        const QImage background(":/art/background.bmp");
        QCOMPARE(background.size(), QSize(300, 350));
        const int ratio = pixelRatio();
        QCOMPARE(shown.size(), QSize(299 * ratio, 347 * ratio));
        for (int y = 0; y < 347; ++y) {
            for (int x = 0; x < 299; ++x) {
                for (int dy = 0; dy < ratio; ++dy) {
                    for (int dx = 0; dx < ratio; ++dx) {
                        if (shown.pixel(x * ratio + dx, y * ratio + dy) != background.pixel(x, y)) {
                            QFAIL(qPrintable(QString("client pixel %1,%2 differs").arg(x).arg(y)));
                        }
                    }
                }
            }
        }
    }

    void transparentEdgesShowNoWhite_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("boat") << "ImgBoat";
        QTest::newRow("bomb") << "ImgBomb";
    }
    void transparentEdgesShowNoWhite() {
        QFETCH(QString, name);
        // Over the open sea, where the background has no white at all.
        fixture->form.setLeft(Picture::ImgBomb, quellmark::toTwips(60));
        fixture->form.setTop(Picture::ImgBomb, quellmark::toTwips(300));
        const QImage shown = grabClientArea();
        const QRect box = fixture->pictureBox(name.toLatin1().constData());
        const int ratio = pixelRatio();
        for (int y = box.top() * ratio; y <= box.bottom() * ratio; ++y) {
            for (int x = box.left() * ratio; x <= box.right() * ratio; ++x) {
                const QColor colour = shown.pixelColor(x, y);
                const int darkest = std::min({colour.red(), colour.green(), colour.blue()});
                if (darkest > 200) {
                    QFAIL(qPrintable(QString("pale pixel at device %1,%2").arg(x).arg(y)));
                }
            }
        }
    }

    // The bomb passing behind the boat: hidden where the boat is opaque,
    // seen through where the boat's box is transparent.
    void bombPassesBehindTheBoat() {
        const QPoint solidHull(253, 275);
        const QPoint emptyCorner(225, 241);
        const QImage without = grabClientArea();
        fixture->form.setLeft(Picture::ImgBomb, quellmark::toTwips(emptyCorner.x() - 8));
        fixture->form.setTop(Picture::ImgBomb, quellmark::toTwips(emptyCorner.y() - 13));
        const QImage cornerCovered = grabClientArea();
        fixture->form.setLeft(Picture::ImgBomb, quellmark::toTwips(solidHull.x() - 8));
        fixture->form.setTop(Picture::ImgBomb, quellmark::toTwips(solidHull.y() - 13));
        const QImage hullCovered = grabClientArea();
        const int ratio = pixelRatio();
        QVERIFY(cornerCovered.pixel(emptyCorner * ratio) != without.pixel(emptyCorner * ratio));
        QCOMPARE(hullCovered.pixel(solidHull * ratio), without.pixel(solidHull * ratio));
    }

    // What the window shows after a handler moved a picture is what a fresh
    // paint of the client area gives: the picture at its new place and,
    // at its old one, the background again.
    void movedPictureShowsAtOnce() {
        if (pixelRatio() != 1) {
            QSKIP("the offscreen platform hands the window back at its logical size only");
        }
        QWidget* area = fixture->clientArea();
        const QImage before = shownClientArea();
        fixture->press({50, 150});
        QCOMPARE(fixture->form.left(Picture::ImgBomb), 670.0f);
        const QImage shown = shownClientArea();
        QVERIFY(shown != before);
        QCOMPARE(shown, area->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }

    // Whether the old and new boxes are painted as one rectangle round them
    // or each on its own, both places show what a fresh paint gives.
    void movesShowAtBothPlaces_data() {
        QTest::addColumn<QPoint>("to");
        QTest::newRow("a step down, one rectangle") << QPoint(128, 3);
        QTest::newRow("far down, each box on its own") << QPoint(128, 300);
        QTest::newRow("far left, each box on its own") << QPoint(0, 0);
    }
    void movesShowAtBothPlaces() {
        if (pixelRatio() != 1) {
            QSKIP("the offscreen platform hands the window back at its logical size only");
        }
        QFETCH(QPoint, to);
        quellmark::ClientArea* clientArea = fixture->clientArea();
        const quellmark::ClientArea::PictureId bomb = fixture->pictures().id("ImgBomb");
        const QImage before = shownClientArea();
        clientArea->movePicture(bomb, to);
        clientArea->showMoves();
        const QImage shown = shownClientArea();
        QVERIFY(shown != before);
        QCOMPARE(shown,
                 fixture->clientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }

    // Every picture the layout shows at start.
    void picturesFillTheirBoxes_data() {
        QTest::addColumn<QString>("name");
        for (const quellmark::layout::Row& row : quellmark::layout::kRows) {
            if (row.kind == quellmark::layout::Kind::Picture && row.visible) {
                const QString name = QString::fromLatin1(row.name.data(), row.name.size());
                QTest::newRow(qPrintable(name)) << name;
            }
        }
    }
    // Each picture touches all four sides of its box: stretched per axis,
    // neither letterboxed nor cropped. Alone over the open sea, the pixels
    // it changes reach exactly to its box's edges.
    void picturesFillTheirBoxes() {
        QFETCH(QString, name);
        const QByteArray picture = name.toLatin1();
        hideEverything();
        const QImage sea = grabClientArea();
        fixture->showPicture(picture.constData());
        place(picture.constData(), kOpenSea);
        const QImage drawn = grabClientArea();
        QRect changed;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                if (drawn.pixel(x, y) != sea.pixel(x, y)) {
                    changed |= QRect(x, y, 1, 1);
                }
            }
        }
        const QRect box = fixture->pictureBox(picture.constData());
        QCOMPARE(box.topLeft(), kOpenSea);
        QCOMPARE(changed, QRect(box.topLeft() * pixelRatio(), box.size() * pixelRatio()));
    }

    // Piled on one spot over the sea, the pictures cover each other rider,
    // boat, bomb from front to back: where all three are opaque the pile
    // shows the frontmost one that is left.
    void picturesStackRiderBoatBomb() {
        hideEverything();
        const int ratio = pixelRatio();
        // Each picture alone, over the sea and over the sky: where both
        // show the same colour, the picture is opaque.
        std::vector<QImage> overSea;
        std::vector<QImage> overSky;
        for (const char* name : kPlayPictures) {
            fixture->showPicture(name);
            place(name, kOpenSea);
            overSea.push_back(grabClientArea());
            place(name, kOpenSky);
            overSky.push_back(grabClientArea());
            fixture->hidePicture(name);
        }
        // A spot inside the smallest box, the bomb's, where all three are
        // opaque and each shows its own colour.
        std::optional<QPoint> spot;
        for (int y = 0; y < 25 * ratio && !spot; ++y) {
            for (int x = 0; x < 17 * ratio && !spot; ++x) {
                const QPoint sea = kOpenSea * ratio + QPoint(x, y);
                const QPoint sky = kOpenSky * ratio + QPoint(x, y);
                bool opaque = true;
                for (std::size_t i = 0; i < overSea.size(); ++i) {
                    opaque = opaque && overSea[i].pixel(sea) == overSky[i].pixel(sky);
                }
                if (opaque && overSea[0].pixel(sea) != overSea[1].pixel(sea) &&
                    overSea[1].pixel(sea) != overSea[2].pixel(sea) &&
                    overSea[0].pixel(sea) != overSea[2].pixel(sea)) {
                    spot = sea;
                }
            }
        }
        QVERIFY(spot);
        for (const char* name : kPlayPictures) {
            place(name, kOpenSea);
            fixture->showPicture(name);
        }
        for (std::size_t front = 0; front < overSea.size(); ++front) {
            QCOMPARE(grabClientArea().pixel(*spot), overSea[front].pixel(*spot));
            fixture->hidePicture(kPlayPictures[front]);
        }
    }

private:
    int pixelRatio() const { return qRound(fixture->form.devicePixelRatioF()); }

    // Every control of the layout that shows, whatever it is: only the
    // background is left.
    void hideEverything() {
        using quellmark::layout::Kind;
        for (const quellmark::layout::Row& row : quellmark::layout::kRows) {
            if (row.kind == Kind::Picture) {
                fixture->pictures().setVisible(row.name, false);
            } else if (row.kind != Kind::Timer) {
                fixture->control(row.name.data())->hide();
            }
        }
    }

    // Through the rules' own operations, as a handler would, when the rules
    // know the picture; else as the window moves a picture.
    void place(const char* name, QPoint pixels) {
        const std::string_view id(name);
        for (Picture picture : quellmark::layout::kPictures) {
            if (quellmark::testing::rowOf(picture).name == id) {
                fixture->form.setLeft(picture, quellmark::toTwips(pixels.x()));
                fixture->form.setTop(picture, quellmark::toTwips(pixels.y()));
                return;
            }
        }
        quellmark::ClientArea* clientArea = fixture->clientArea();
        clientArea->movePicture(fixture->pictures().id(id), pixels);
        clientArea->showMoves();
    }

    // The window's own pixels as the platform holds them, not a new paint.
    QImage shownClientArea() {
        QWidget* area = fixture->clientArea();
        const QRect client(area->mapTo(&fixture->form, QPoint(0, 0)), area->size());
        return fixture->form.screen()
            ->grabWindow(fixture->form.winId())
            .toImage()
            .copy(client)
            .convertToFormat(QImage::Format_RGB32);
    }

    QImage grabClientArea() {
        return fixture->clientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<FormFixture> fixture;
};

QTEST_MAIN(TestRendering)
#include "tst_rendering.moc"
