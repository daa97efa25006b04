// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The one conversion between twips and pixels: to the nearest pixel with
// halves away from zero, back at 15 twips a pixel, and a rule's write of a
// place landing the drawn picture on that pixel.

#include "form_fixture.h"
#include "twips.h"

using quellmark::Picture;
using quellmark::toPixels;
using quellmark::toTwips;

class TestTwips : public QObject {
    Q_OBJECT

private slots:
    void toPixels_data() {
        QTest::addColumn<float>("twips");
        QTest::addColumn<int>("pixels");
        // Truncation would give 94 and -4.
        QTest::newRow("rounds up") << 1420.0f << 95;
        QTest::newRow("rounds down toward zero") << -70.0f << -5;
        QTest::newRow("below a half") << 22.0f << 1;
        QTest::newRow("exact half") << 7.5f << 1;
        QTest::newRow("exact half, negative") << -7.5f << -1;
        QTest::newRow("exact half above an even pixel") << 37.5f << 3;
        QTest::newRow("exact half, negative, above an even pixel") << -37.5f << -3;
        QTest::newRow("just below a half") << 7.4f << 0;
        QTest::newRow("client area's left and top edge") << 0.0f << 0;
        QTest::newRow("client area's right edge") << 4485.0f << 299;
        QTest::newRow("client area's bottom edge") << 5205.0f << 347;
        QTest::newRow("a whole pixel") << 1920.0f << 128;
    }
    void toPixels() {
        QFETCH(float, twips);
        QFETCH(int, pixels);
        QCOMPARE(quellmark::toPixels(twips), pixels);
    }

    void toTwips_data() {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<float>("twips");
        QTest::newRow("origin") << 0 << 0.0f;
        QTest::newRow("one pixel") << 1 << 15.0f;
        QTest::newRow("negative") << -5 << -75.0f;
        QTest::newRow("client area's right edge") << 299 << 4485.0f;
        QTest::newRow("client area's bottom edge") << 347 << 5205.0f;
    }
    void toTwips() {
        QFETCH(int, pixels);
        QFETCH(float, twips);
        QCOMPARE(quellmark::toTwips(pixels), twips);
        QCOMPARE(quellmark::toPixels(quellmark::toTwips(pixels)), pixels);
    }

    // What the rules write is what they read back; the picture is drawn at
    // the nearest pixel.
    void ruleWriteLandsTheWidget_data() {
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        QTest::addColumn<QPoint>("pixel");
        QTest::newRow("between pixels") << 1420.0f << 1420.0f << QPoint(95, 95);
        QTest::newRow("left of the client area") << -70.0f << 40.0f << QPoint(-5, 3);
        QTest::newRow("halves") << 7.5f << -7.5f << QPoint(1, -1);
        QTest::newRow("whole pixels") << 1920.0f << 0.0f << QPoint(128, 0);
    }
    void ruleWriteLandsTheWidget() {
        QFETCH(float, left);
        QFETCH(float, top);
        QFETCH(QPoint, pixel);
        FormFixture fixture;
        QVERIFY(fixture.show());
        fixture.form.setEnabled(quellmark::Timer::TmrBoat, false);
        fixture.form.setLeft(Picture::ImgBomb, left);
        fixture.form.setTop(Picture::ImgBomb, top);
        QCOMPARE(fixture.form.left(Picture::ImgBomb), left);
        QCOMPARE(fixture.form.top(Picture::ImgBomb), top);
        QCOMPARE(fixture.pictureBox("ImgBomb").topLeft(), pixel);
    }
};

QTEST_MAIN(TestTwips)
#include "tst_twips.moc"
