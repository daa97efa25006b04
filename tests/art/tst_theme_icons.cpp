// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The program icon as the desktop's icon theme gets it: one PNG per size,
// decoded by Qt, each drawn at its own size on a transparent ground, and a
// scalable SVG of the same drawing.

#include "art_files.h"
#include "ico_reader.h"
#include "pixel_regions.h"

#include <QImage>
#include <QImageReader>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr double kGrid = 32;
// Where the drawing lies on its 32-unit grid: the sheet's left and top
// edges, the wedge's tip and its lowest corner.
constexpr double kDrawingLeft = 3;
constexpr double kDrawingTop = 4;
constexpr double kDrawingRight = 31;
constexpr double kDrawingBottom = 30;
constexpr double kSheetLeft = 3;
constexpr double kSheetRight = 25;
constexpr double kSheetHeight = 19;

// The five colours of the drawing: outline, sheet, band, line, wedge.
const std::set<QRgb> kInks{qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0, 255, 255),
                           qRgb(192, 192, 192), qRgb(128, 128, 128)};
// The colours inside the outline.
const std::set<QRgb> kSheetInks{qRgb(255, 255, 255), qRgb(0, 255, 255), qRgb(192, 192, 192)};

QString pngName(int size) {
    return QStringLiteral("icons/%1x%1/apps/" QUELLMARK_APP_ID ".png").arg(size);
}

QImage decodedPng(int size) {
    QImageReader reader(QStringLiteral(ART_SOURCE_DIR "/") + pngName(size));
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestThemeIcons : public QObject {
    Q_OBJECT

private slots:
    void png_data();
    void png();
    void sameAsIconFile_data();
    void sameAsIconFile();
    void scalable();
};

void TestThemeIcons::png_data() {
    QTest::addColumn<int>("size");
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QTest::newRow(qPrintable(QString::number(size))) << size;
    }
}

void TestThemeIcons::png() {
    QFETCH(int, size);
    const QImage icon = decodedPng(size);
    QVERIFY2(!icon.isNull(), qPrintable(pngName(size)));
    QCOMPARE(icon.size(), QSize(size, size));
    QVERIFY(icon.hasAlphaChannel());
    const auto opaque = [&icon](int x, int y) { return qAlpha(icon.pixel(x, y)) != 0; };
    QVERIFY(!opaque(0, 0) && !opaque(size - 1, 0) && !opaque(0, size - 1));
    QCOMPARE(enclosedPixels(size, size, [&](int x, int y) { return !opaque(x, y); }), 0);

    // The drawing fills the same share of every size: one drawn for a
    // smaller size and left in a corner, or cut off, misses these.
    const double scale = size / kGrid;
    const double slack = scale / 2 + 1;
    const QRect drawing = boundingBox(icon.rect(), opaque);
    QVERIFY2(std::abs(drawing.left() - kDrawingLeft * scale) <= slack, "left edge");
    QVERIFY2(std::abs(drawing.top() - kDrawingTop * scale) <= slack, "top edge");
    QVERIFY2(std::abs(drawing.right() + 1 - kDrawingRight * scale) <= slack, "right edge");
    QVERIFY2(std::abs(drawing.bottom() + 1 - kDrawingBottom * scale) <= slack, "bottom edge");

    // Drawn at its own size, the sheet's slanted top edge steps down at most
    // one pixel from column to column; one enlarged from a smaller image
    // steps in blocks.
    const int from = static_cast<int>(std::ceil((kSheetLeft + 1) * scale));
    const int to = static_cast<int>(std::floor((kSheetRight - 1) * scale));
    int previousTop = -1;
    for (int x = from; x <= to; ++x) {
        const int top = boundingBox(QRect(x, 0, 1, size), opaque).top();
        if (previousTop >= 0) {
            QVERIFY2(top - previousTop >= 0 && top - previousTop <= 1,
                     qPrintable(QStringLiteral("the top edge jumps at column %1").arg(x)));
        }
        previousTop = top;
    }

    // The outline goes all round the sheet: nothing of the sheet touches
    // the ground. (Smoothing may leave the outline a shade short of opaque
    // where it covers the sheet's own smoothed edge.)
    const auto solid = [&icon](int x, int y) {
        return icon.rect().contains(x, y) && qAlpha(icon.pixel(x, y)) >= 128;
    };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (kSheetInks.count(icon.pixel(x, y)) == 1) {
                QVERIFY2(solid(x - 1, y) && solid(x + 1, y) && solid(x, y - 1) && solid(x, y + 1),
                         qPrintable(QStringLiteral("a gap in the outline at %1,%2").arg(x).arg(y)));
            }
        }
    }

    // The outline is a pixel thick up to 32 pixels and one grid unit above,
    // so it keeps its weight at every size: measured across the left edge,
    // halfway down the sheet.
    const int row = static_cast<int>((kDrawingTop + kSheetHeight / 2) * scale);
    int outline = 0;
    for (int x = boundingBox(QRect(0, row, size, 1), solid).left(); solid(x, row); ++x) {
        if (qRed(icon.pixel(x, row)) >= 128) {
            break;
        }
        ++outline;
    }
    const double expectedOutline = std::max(1.0, scale);
    QVERIFY2(std::abs(outline - expectedOutline) <= 1,
             qPrintable(QStringLiteral("the outline is %1 pixels thick").arg(outline)));

    // Up to 32 pixels the drawing is flat, in the icon file's colours; the
    // larger ones are smoothed, so their edges blend into the ground.
    std::set<QRgb> solidColours;
    bool blended = false;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            if (qAlpha(pixel) == 255) {
                solidColours.insert(pixel);
            } else if (qAlpha(pixel) != 0) {
                blended = true;
            }
        }
    }
    if (size <= kGrid) {
        QVERIFY2(!blended, "a small icon has no part-transparent pixel");
        QCOMPARE(solidColours, kInks);
    } else {
        QVERIFY2(blended, "a large icon has smoothed edges");
        for (const QRgb ink : kInks) {
            QVERIFY2(solidColours.count(ink) == 1,
                     qPrintable(QStringLiteral("no pixel of %1").arg(ink, 0, 16)));
        }
    }
}

void TestThemeIcons::sameAsIconFile_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("image");
    QTest::newRow("32") << 32 << 1;
    QTest::newRow("16") << 16 << 2;
}

// The theme's small colour images are the icon file's, pixel for pixel.
void TestThemeIcons::sameAsIconFile() {
    QFETCH(int, size);
    QFETCH(int, image);
    const IconContents file = readIcon(readArtFile("quellmark.ico"));
    QCOMPARE(file.error, QString());
    QVERIFY(static_cast<int>(file.images.size()) > image);
    const IconImage& ico = file.images[static_cast<std::size_t>(image)];
    const QImage png = decodedPng(size);
    QCOMPARE(png.size(), QSize(ico.width, ico.width));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = png.pixel(x, y);
            if (ico.transparent(x, y)) {
                QCOMPARE(qAlpha(pixel), 0);
            } else {
                QCOMPARE(pixel, ico.palette[static_cast<std::size_t>(ico.at(x, y))] | 0xff000000u);
            }
        }
    }
}

// The scalable icon is an SVG document on the same square grid, every
// corner of its drawing inside its view box, in the drawing's colours.
void TestThemeIcons::scalable() {
    const QByteArray bytes = readArtFile("icons/scalable/apps/" QUELLMARK_APP_ID ".svg");
    QVERIFY(!bytes.isEmpty());
    QXmlStreamReader svg(bytes);
    QVERIFY(svg.readNextStartElement());
    QCOMPARE(svg.name(), QStringLiteral("svg"));
    QCOMPARE(svg.namespaceUri(), QStringLiteral("http://www.w3.org/2000/svg"));
    QCOMPARE(svg.attributes().value("viewBox"), QStringLiteral("0 0 32 32"));
    std::set<QRgb> colours;
    int polygons = 0;
    while (svg.readNextStartElement()) {
        QCOMPARE(svg.name(), QStringLiteral("polygon"));
        ++polygons;
        const QXmlStreamAttributes attributes = svg.attributes();
        for (const char* paint : {"fill", "stroke"}) {
            const QString value = attributes.value(QLatin1String(paint)).toString();
            if (!value.isEmpty() && value != QStringLiteral("none")) {
                colours.insert(QColor(value).rgb());
            }
        }
        const QStringList corners =
            attributes.value("points").toString().split(' ', Qt::SkipEmptyParts);
        QVERIFY(corners.size() >= 3);
        for (const QString& corner : corners) {
            const QStringList xy = corner.split(',');
            QCOMPARE(xy.size(), 2);
            for (const QString& coordinate : xy) {
                bool ok = false;
                const double value = coordinate.toDouble(&ok);
                QVERIFY(ok && value >= 0 && value <= kGrid);
            }
        }
        svg.skipCurrentElement();
    }
    QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
    QCOMPARE(polygons, 5);
    QCOMPARE(colours, kInks);
}

QTEST_GUILESS_MAIN(TestThemeIcons)
#include "tst_theme_icons.moc"
