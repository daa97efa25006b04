// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The lines of each GIF picture that meet the game's geometry: where the
// boat floats and carries its figure, how the bomb is built and points, the
// hidden control's dome and bar, and the rider's outline.

#include "art_files.h"
#include "gif_reader.h"
#include "pixel_regions.h"

#include <QTest>

#include <cmath>
#include <numbers>

namespace {

constexpr QRgb kBlack = qRgb(4, 4, 4);
constexpr QRgb kDarkGrey = qRgb(79, 79, 79);
constexpr QRgb kSlateBlue = qRgb(100, 100, 143);
constexpr QRgb kLightGrey = qRgb(196, 196, 196);

constexpr QRgb kDarkRed = qRgb(58, 4, 4);
constexpr QRgb kFinGrey = qRgb(58, 58, 58);
constexpr QRgb kBodyGrey = qRgb(68, 68, 68);
constexpr QRgb kCollarGrey = qRgb(79, 79, 79);
constexpr QRgb kRedBrown = qRgb(90, 4, 4);
constexpr QRgb kMidGrey = qRgb(90, 90, 90);

constexpr QRgb kDomeBlack = qRgb(0, 0, 0);
constexpr QRgb kBarGrey = qRgb(132, 132, 132);

GifContents load(const char* file) {
    return readGif(readArtFile(file));
}

PixelTest opaqueIn(const GifContents& gif) {
    return [&gif](int x, int y) { return gif.opaque(x, y); };
}

PixelTest colourIn(const GifContents& gif, QRgb colour) {
    return [&gif, colour](int x, int y) { return gif.opaque(x, y) && gif.colour(x, y) == colour; };
}

QRect wholePicture(const GifContents& gif) {
    return {0, 0, gif.imageWidth, gif.imageHeight};
}

// Opaque columns of a row as one span; an invalid span if the row is empty
// or has a gap.
std::pair<int, int> opaqueSpan(const GifContents& gif, int row) {
    const QRect box = boundingBox(QRect(0, row, gif.imageWidth, 1), opaqueIn(gif));
    for (int x = box.left(); x <= box.right(); ++x) {
        if (!gif.opaque(x, row)) {
            return {1, 0};
        }
    }
    return box.isEmpty() ? std::pair{1, 0} : std::pair{box.left(), box.right()};
}

bool anyOf(const GifContents& gif, const QRect& area, QRgb colour) {
    return !boundingBox(area, colourIn(gif, colour)).isEmpty();
}

} // namespace

class TestPictureGeometry : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void boatParts_data();
    void boatParts();
    void boatFigure();
    void boatCabinEmblem();
    void boatDeckEdge();
    void boatHull();
    void boatWaterline();

    void bombOutline();
    void bombTail();
    void bombBody();
    void bombNose();

    void quibDomeAndBar();

    void riderEdges();
    void riderOutline();

private:
    GifContents boat_;
    GifContents bomb_;
    GifContents quib_;
    GifContents rider_;
};

void TestPictureGeometry::initTestCase() {
    boat_ = load("boat.gif");
    bomb_ = load("bomb.gif");
    quib_ = load("quib.gif");
    rider_ = load("rider.gif");
    for (const GifContents* gif : {&boat_, &bomb_, &quib_, &rider_}) {
        QCOMPARE(gif->error, QString());
    }
}

// Above the deck edge the boat carries three things and nothing else; each
// fills exactly its place.
void TestPictureGeometry::boatParts_data() {
    QTest::addColumn<QRect>("searched");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("figure") << QRect(0, 0, 30, 14) << QRect(QPoint(3, 0), QPoint(11, 13));
    QTest::newRow("cabin") << QRect(30, 0, 42, 13) << QRect(QPoint(39, 0), QPoint(70, 12));
    QTest::newRow("gun") << QRect(72, 0, 19, 14) << QRect(QPoint(74, 6), QPoint(90, 13));
}

void TestPictureGeometry::boatParts() {
    QFETCH(QRect, searched);
    QFETCH(QRect, expected);
    QCOMPARE(boundingBox(searched, opaqueIn(boat_)), expected);
}

void TestPictureGeometry::boatFigure() {
    const QRect figure(QPoint(3, 0), QPoint(11, 13));
    QCOMPARE(boundingBox(figure, colourIn(boat_, kBlack)), figure);
    // Head on rows 0 to 4, centred on column 7, the middle of the figure.
    const QRect head = boundingBox(QRect(QPoint(3, 0), QPoint(11, 4)), opaqueIn(boat_));
    QCOMPARE(head.top(), 0);
    QCOMPARE(head.left() + head.right(), 2 * 7);
    // Two legs with a transparent gap down to the deck.
    for (int row = 11; row <= 13; ++row) {
        QVERIFY(!boat_.opaque(7, row));
        QVERIFY(boat_.opaque(6, row));
        QVERIFY(boat_.opaque(8, row));
    }
    QCOMPARE(groupCount(figure, opaqueIn(boat_)), 1);
}

// A light-grey cabin outlined in black with a mirror-symmetric emblem of two
// rings joined in the middle.
void TestPictureGeometry::boatCabinEmblem() {
    const QRect cabin(QPoint(39, 0), QPoint(70, 12));
    for (int y = cabin.top(); y <= cabin.bottom(); ++y) {
        QCOMPARE(boat_.colour(39, y), kBlack);
        QCOMPARE(boat_.colour(70, y), kBlack);
        for (int x = cabin.left(); x <= cabin.right(); ++x) {
            QCOMPARE(boat_.colour(x, y), boat_.colour(cabin.left() + cabin.right() - x, y));
        }
    }
    const QRect inside(QPoint(40, 1), QPoint(69, 12));
    QCOMPARE(groupCount(inside, colourIn(boat_, kBlack)), 1);
    // The grey around the emblem plus the grey in each ring.
    QCOMPARE(groupCount(inside, colourIn(boat_, kLightGrey)), 3);
}

// Black along the top of the hull, one row thicker under the cabin.
void TestPictureGeometry::boatDeckEdge() {
    for (int row = 14; row <= 17; ++row) {
        for (int x = 1; x <= 89; ++x) {
            QCOMPARE(boat_.colour(x, row), kBlack);
        }
    }
    for (int x = 39; x <= 70; ++x) {
        QCOMPARE(boat_.colour(x, 13), kBlack);
    }
    QVERIFY(!boat_.opaque(20, 13));
    QVERIFY(!boat_.opaque(85, 13));
    QVERIFY(anyOf(boat_, QRect(0, 18, 91, 5), kDarkGrey));
}

// Full width at the deck, narrowing evenly and alike at both ends to the
// keel at columns 19 to 71 on the bottom row.
void TestPictureGeometry::boatHull() {
    int previousLeft = 0;
    for (int row = 16; row <= 38; ++row) {
        const auto [left, right] = opaqueSpan(boat_, row);
        QVERIFY2(left <= right, "each hull row is one unbroken span");
        QCOMPARE(left + right, boat_.imageWidth - 1);
        const double even = 19.0 * (row - 16) / 22.0;
        QVERIFY(std::abs(left - even) <= 1.0);
        QVERIFY(left >= previousLeft && left <= previousLeft + 1);
        previousLeft = left;
    }
    QCOMPARE(opaqueSpan(boat_, 16), std::pair(0, 90));
    QCOMPARE(opaqueSpan(boat_, 38), std::pair(19, 71));
}

// Slate blue below a wavy waterline with four crests at rows 23 and 24, and
// across the whole hull from row 28; no outline under water.
void TestPictureGeometry::boatWaterline() {
    const auto [left, right] = opaqueSpan(boat_, 27);
    std::vector<int> waterline;
    for (int x = left; x <= right; ++x) {
        int row = 16;
        while (row <= 38 && boat_.colour(x, row) != kSlateBlue) {
            ++row;
        }
        waterline.push_back(row);
        for (int below = row; below <= 38 && boat_.opaque(x, below); ++below) {
            QCOMPARE(boat_.colour(x, below), kSlateBlue);
        }
    }
    QCOMPARE(*std::min_element(waterline.begin(), waterline.end()), 23);
    QVERIFY(*std::max_element(waterline.begin(), waterline.end()) <= 28);
    int crests = 0;
    for (std::size_t i = 0; i < waterline.size(); ++i) {
        const bool high = waterline[i] <= 24;
        if (high && (i == 0 || waterline[i - 1] > 24)) {
            ++crests;
        }
    }
    QCOMPARE(crests, 4);
    for (int row = 28; row <= 38; ++row) {
        const auto [rowLeft, rowRight] = opaqueSpan(boat_, row);
        for (int x = rowLeft; x <= rowRight; ++x) {
            QCOMPARE(boat_.colour(x, row), kSlateBlue);
        }
    }
}

// One piece, mirror-symmetric about its centre column 19.
void TestPictureGeometry::bombOutline() {
    QCOMPARE(groupCount(wholePicture(bomb_), opaqueIn(bomb_)), 1);
    for (int y = 0; y < bomb_.imageHeight; ++y) {
        for (int x = 0; x < bomb_.imageWidth; ++x) {
            QCOMPARE(bomb_.opaque(x, y), bomb_.opaque(38 - x, y));
        }
    }
}

void TestPictureGeometry::bombTail() {
    // A small black nub at the top centre.
    const QRect nub = boundingBox(QRect(0, 0, 39, 1), opaqueIn(bomb_));
    QVERIFY(nub.contains(19, 0) && nub.width() <= 5);
    QCOMPARE(boundingBox(QRect(0, 0, 39, 1), colourIn(bomb_, kBlack)), nub);
    // A red-brown band across the whole width, black at its centre.
    QCOMPARE(opaqueSpan(bomb_, 1), std::pair(0, 38));
    QCOMPARE(bomb_.colour(0, 1), kRedBrown);
    QCOMPARE(bomb_.colour(38, 1), kRedBrown);
    QCOMPARE(bomb_.colour(19, 1), kBlack);
    // Fins narrowing downward from the full width, split by a black line.
    int previousWidth = 39;
    for (int row = 2; row <= 17; ++row) {
        const auto [left, right] = opaqueSpan(bomb_, row);
        QVERIFY(left <= right);
        QVERIFY(right - left + 1 <= previousWidth);
        previousWidth = right - left + 1;
        QCOMPARE(bomb_.colour(19, row), kBlack);
    }
    QCOMPARE(opaqueSpan(bomb_, 2), std::pair(0, 38));
    QVERIFY(previousWidth < 39);
    const QRect fins(QPoint(0, 2), QPoint(38, 17));
    QVERIFY(anyOf(bomb_, fins, kFinGrey) && anyOf(bomb_, fins, kMidGrey));
    // The grey collar.
    QVERIFY(anyOf(bomb_, QRect(0, 18, 39, 2), kCollarGrey));
}

// The body touches both edges exactly on rows 35 to 49 and carries its
// red-brown marks on both edges on rows 37 to 48 only.
void TestPictureGeometry::bombBody() {
    for (int row = 18; row < bomb_.imageHeight; ++row) {
        const bool widest = row >= 35 && row <= 49;
        QCOMPARE(bomb_.opaque(0, row), widest);
        QCOMPARE(bomb_.colour(0, row) == kBlack, widest);
    }
    for (int row = 20; row <= 63; ++row) {
        const bool marked = row >= 37 && row <= 48;
        QCOMPARE(anyOf(bomb_, QRect(0, row, 8, 1), kRedBrown), marked);
        QCOMPARE(anyOf(bomb_, QRect(31, row, 8, 1), kRedBrown), marked);
    }
    const QRect body(QPoint(0, 20), QPoint(38, 63));
    QVERIFY(anyOf(bomb_, body, kBodyGrey) && anyOf(bomb_, body, kMidGrey));
}

// The nose narrows to one pixel at the bottom centre.
void TestPictureGeometry::bombNose() {
    int previousWidth = 39;
    for (int row = 64; row <= 79; ++row) {
        const auto [left, right] = opaqueSpan(bomb_, row);
        QVERIFY(left <= right);
        QVERIFY(right - left + 1 <= previousWidth);
        previousWidth = right - left + 1;
    }
    QCOMPARE(opaqueSpan(bomb_, 79), std::pair(19, 19));
    const QRect nose(QPoint(0, 64), QPoint(38, 79));
    QVERIFY(anyOf(bomb_, nose, kDarkRed) && anyOf(bomb_, nose, kRedBrown));
}

void TestPictureGeometry::quibDomeAndBar() {
    QCOMPARE(boundingBox(wholePicture(quib_), opaqueIn(quib_)),
             QRect(QPoint(0, 0), QPoint(78, 71)));
    // A solid black dome on a flat base, its top at row 21.
    QCOMPARE(opaqueSpan(quib_, 71), std::pair(0, 78));
    for (int x = 0; x <= 78; ++x) {
        QCOMPARE(quib_.colour(x, 71), kDomeBlack);
    }
    QCOMPARE(quib_.colour(39, 21), kDomeBlack);
    QVERIFY(!quib_.opaque(39, 20));
    // The grey bar stays in its place and reaches the top edge.
    const QRect bar = boundingBox(wholePicture(quib_), colourIn(quib_, kBarGrey));
    QVERIFY(QRect(QPoint(47, 0), QPoint(75, 25)).contains(bar));
    QCOMPARE(bar.top(), 0);
    // It leans at about 55 degrees: the middle of its grey moves right by
    // about 0.7 of a pixel per row upward.
    const auto middle = [this](int row) {
        const QRect span = boundingBox(QRect(0, row, 100, 1), colourIn(quib_, kBarGrey));
        return (span.left() + span.right()) / 2.0;
    };
    const double rise = 12;
    const double degrees =
        std::atan2(rise, middle(2) - middle(2 + static_cast<int>(rise))) * 180 / std::numbers::pi;
    QVERIFY2(degrees > 49 && degrees < 61, qPrintable(QString::number(degrees)));
}

// Top of the head on the top row, chin on the bottom row, ears touching
// both side edges about halfway down.
void TestPictureGeometry::riderEdges() {
    const QRect top = boundingBox(QRect(0, 0, 106, 1), opaqueIn(rider_));
    QVERIFY(!top.isEmpty());
    QVERIFY(std::abs(top.center().x() - 53) <= 4);
    const QRect chin = boundingBox(QRect(0, 131, 106, 1), opaqueIn(rider_));
    QVERIFY(!chin.isEmpty());
    QVERIFY(std::abs(chin.center().x() - 53) <= 4);
    for (const int column : {0, 105}) {
        const QRect ear = boundingBox(QRect(column, 0, 1, 132), opaqueIn(rider_));
        QVERIFY(!ear.isEmpty());
        QVERIFY2(std::abs(ear.center().y() - 66) <= 10, "the ears stand halfway down");
        QVERIFY(ear.height() < 40);
    }
}

// Transparent outside one closed outline, with no transparent hole inside.
void TestPictureGeometry::riderOutline() {
    const PixelTest transparent = [this](int x, int y) { return !rider_.opaque(x, y); };
    int transparentPixels = 0;
    for (int y = 0; y < rider_.imageHeight; ++y) {
        for (int x = 0; x < rider_.imageWidth; ++x) {
            transparentPixels += transparent(x, y) ? 1 : 0;
        }
    }
    QVERIFY2(transparentPixels > 2700 && transparentPixels < 3300,
             qPrintable(QString::number(transparentPixels)));
    QCOMPARE(enclosedPixels(rider_.imageWidth, rider_.imageHeight, transparent), 0);
    QCOMPARE(groupCount(wholePicture(rider_), opaqueIn(rider_)), 1);
}

QTEST_APPLESS_MAIN(TestPictureGeometry)
#include "tst_picture_geometry.moc"
