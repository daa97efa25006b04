// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The background picture, read byte by byte: its BMP headers, its four
// flat colours, and the sea, sun and clouds where the window needs them.

#include "art_files.h"
#include "pixel_regions.h"

#include <QTest>

#include <cmath>
#include <set>

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 350;
// Three bytes for each of 300 pixels. BMP rows are padded to a multiple of four bytes, and 900
// already is one, so there is no padding to skip.
constexpr int kRowBytes = 900;
constexpr int kPixelOffset = 54;
// 54 header bytes plus 350 rows of 900 bytes: 54 + 315000 = 315054.
constexpr int kFileSize = 315054;

constexpr QRgb kSky = qRgb(0, 255, 255);
constexpr QRgb kSea = qRgb(0, 0, 255);
constexpr QRgb kCloud = qRgb(255, 255, 255);
constexpr QRgb kSun = qRgb(255, 255, 0);

constexpr int kSolidSeaRow = 269;
constexpr int kTroughRow = 268;
constexpr int kHighestTip = 261;
constexpr int kLowestTip = 263;
constexpr int kCrests = 12;
// Twelve crests at this spacing span the full width: 12 * 25 = 300.
constexpr int kCrestSpacing = 25;

constexpr int kSunX = 177;
constexpr int kSunY = 83;
constexpr int kSunRadius = 42;

} // namespace

// Works on the raw bytes, without an image decoder. initTestCase() loads the file once, pixel()
// turns picture coordinates into byte offsets, and colour() and seaTop() build on pixel(), so the
// header tests matter to the drawing tests too: they confirm the layout that pixel() assumes.
class TestBackgroundFormat : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void headerFields_data();
    void headerFields();
    void fourFlatColours();
    void solidSea();
    void waveCrests();
    void sunAndRays();
    void clouds_data();
    void clouds();
    void noOtherWhite();

private:
    QRgb pixel(int x, int y) const;
    // The returned test captures this object, so it must not be used after the object is gone.
    PixelTest colour(QRgb wanted) const {
        return [this, wanted](int x, int y) { return pixel(x, y) == wanted; };
    }
    // The first sea-blue row of a column.
    int seaTop(int x) const;

    QByteArray bytes_;
};

void TestBackgroundFormat::initTestCase() {
    bytes_ = readArtFile("background.bmp");
    // pixel() computes offsets from the constants alone, so the length is settled first. A failure
    // here makes Qt Test skip the other tests, which would otherwise read past the end.
    QCOMPARE(bytes_.size(), kFileSize);
}

// Coordinates must lie inside the picture. pixel(0, 349) starts at byte 54, the first stored
// pixel, and pixel(299, 0) at 54 + 349 * 900 + 897 = 315051, the last three bytes of the file.
QRgb TestBackgroundFormat::pixel(int x, int y) const {
    // Rows are stored bottom-up, each pixel blue, green, red.
    const qsizetype at = kPixelOffset + static_cast<qsizetype>(kHeight - 1 - y) * kRowBytes + x * 3;
    // The bytes are plain char, which may be signed; without the casts a value such as 255 could
    // reach qRgb() as -1.
    return qRgb(static_cast<quint8>(bytes_.at(at + 2)), static_cast<quint8>(bytes_.at(at + 1)),
                static_cast<quint8>(bytes_.at(at)));
}

int TestBackgroundFormat::seaTop(int x) const {
    int row = 0;
    // The row limit is tested first so that pixel() is not called below the picture. A column
    // without sea gives kHeight.
    while (row < kHeight && pixel(x, row) != kSea) {
        ++row;
    }
    return row;
}

void TestBackgroundFormat::headerFields_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("size");
    QTest::addColumn<quint32>("value");
    // The low byte comes first in the file, so "BM" reads as 0x4d42.
    QTest::newRow("signature") << 0 << 2 << quint32('B' | ('M' << 8));
    QTest::newRow("file size") << 2 << 4 << quint32(kFileSize);
    QTest::newRow("reserved") << 6 << 4 << quint32(0);
    QTest::newRow("pixel offset") << 10 << 4 << quint32(kPixelOffset);
    QTest::newRow("info header size") << 14 << 4 << quint32(40);
    QTest::newRow("width") << 18 << 4 << quint32(kWidth);
    // A positive height means rows stored from the bottom up, the order pixel() relies on.
    QTest::newRow("height, bottom-up") << 22 << 4 << quint32(kHeight);
    QTest::newRow("planes") << 26 << 2 << quint32(1);
    QTest::newRow("bits per pixel") << 28 << 2 << quint32(24);
    QTest::newRow("no compression") << 30 << 4 << quint32(0);
    QTest::newRow("image size") << 34 << 4 << quint32(kRowBytes * kHeight);
    QTest::newRow("horizontal resolution") << 38 << 4 << quint32(0);
    QTest::newRow("vertical resolution") << 42 << 4 << quint32(0);
    QTest::newRow("colours used") << 46 << 4 << quint32(0);
    QTest::newRow("important colours") << 50 << 4 << quint32(0);
}

void TestBackgroundFormat::headerFields() {
    QFETCH(int, offset);
    QFETCH(int, size);
    QFETCH(quint32, value);
    QCOMPARE(littleEndian(bytes_, offset, size), value);
}

void TestBackgroundFormat::fourFlatColours() {
    std::set<QRgb> colours;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            colours.insert(pixel(x, y));
        }
    }
    // Comparing whole sets fails on a missing colour as well as on an extra one.
    QCOMPARE(colours, (std::set<QRgb>{kSky, kSea, kCloud, kSun}));
}

// Nothing but sea from row 269 down, and no sea above the highest crest.
void TestBackgroundFormat::solidSea() {
    const QRect below(0, kSolidSeaRow, kWidth, kHeight - kSolidSeaRow);
    // The test looks for pixels that are not sea, so a null rectangle means none was found.
    QCOMPARE(boundingBox(below, [this](int x, int y) { return pixel(x, y) != kSea; }), QRect());
    QCOMPARE(boundingBox(QRect(0, 0, kWidth, kHighestTip), colour(kSea)), QRect());
    for (int x = 0; x < kWidth; ++x) {
        QVERIFY(seaTop(x) >= kHighestTip && seaTop(x) <= kTroughRow);
    }
}

// Twelve crests about 25 pixels apart with their tips on rows 261 to 263,
// and the sea's edge on row 268 between them.
void TestBackgroundFormat::waveCrests() {
    std::vector<double> tips;
    int crestStart = -1;
    // The loop goes one step past the last column, where raised is false, so a crest touching the
    // right edge is still closed and counted.
    for (int x = 0; x <= kWidth; ++x) {
        // A column belongs to a crest when its sea starts on row 264 or higher. Slight rises of up
        // to three rows above the trough do not split or add crests.
        const bool raised = x < kWidth && seaTop(x) < kTroughRow - 3;
        if (raised && crestStart < 0) {
            crestStart = x;
        }
        if (!raised && crestStart >= 0) {
            int tip = kHeight;
            for (int c = crestStart; c < x; ++c) {
                tip = std::min(tip, seaTop(c));
            }
            QVERIFY2(tip >= kHighestTip && tip <= kLowestTip, qPrintable(QString::number(tip)));
            // The middle of the crest's columns: a crest on columns 10 to 14 closes at x = 15 and
            // gives (10 + 15 - 1) / 2 = 12. An even number of columns gives a half, hence the
            // double.
            tips.push_back((crestStart + x - 1) / 2.0);
            crestStart = -1;
        }
    }
    QCOMPARE(static_cast<int>(tips.size()), kCrests);
    for (std::size_t i = 1; i < tips.size(); ++i) {
        // Neighbouring middles may be 22 to 28 columns apart.
        QVERIFY(std::abs(tips[i] - tips[i - 1] - kCrestSpacing) <= 3);
    }
    // Cuts the width into twelve slices of 25 columns, 0 to 24 up to 275 to 299, and wants the
    // trough row reached in each.
    for (int crest = 0; crest < kCrests; ++crest) {
        bool trough = false;
        for (int x = crest * kCrestSpacing; x < (crest + 1) * kCrestSpacing; ++x) {
            trough = trough || seaTop(x) == kTroughRow;
        }
        QVERIFY2(trough, "the sea's edge lies at row 268 beside each crest");
    }
    int lowest = 0;
    for (int x = 0; x < kWidth; ++x) {
        lowest = std::max(lowest, seaTop(x));
    }
    QCOMPARE(lowest, kTroughRow);
}

// A yellow disc of radius about 42 round (177,83) with five rays round its
// lower half; the right-hand cloud hides its upper right.
void TestBackgroundFormat::sunAndRays() {
    QCOMPARE(pixel(kSunX, kSunY), kSun);
    // Probes two pixels inside the rim here and below, then about three outside it, which bounds
    // the radius without demanding an exact circle.
    QCOMPARE(pixel(kSunX - kSunRadius + 2, kSunY), kSun);
    QCOMPARE(pixel(kSunX, kSunY + kSunRadius - 2), kSun);
    QCOMPARE(pixel(kSunX - kSunRadius - 3, kSunY + 3), kSky);
    QCOMPARE(pixel(kSunX, kSunY + kSunRadius + 3), kSky);
    QCOMPARE(pixel(kSunX - 25, kSunY - 20), kSun);
    QCOMPARE(pixel(kSunX + 25, kSunY - 25), kCloud);

    // Yellow more than 45 pixels from the centre. The margin beyond the radius cuts the disc away,
    // so each ray counts as a group of its own.
    const auto ray = [this](int x, int y) {
        return pixel(x, y) == kSun && std::hypot(x - kSunX, y - kSunY) > kSunRadius + 3;
    };
    const QRect around(kSunX - 70, kSunY - 70, 141, 141);
    QCOMPARE(groupCount(around, ray), 5);
    QVERIFY2(boundingBox(around, ray).top() >= kSunY - 3, "the rays stand round the lower half");
}

void TestBackgroundFormat::clouds_data() {
    QTest::addColumn<QRect>("within");
    // The corner points are inclusive, so this cloud's place is 119 - 15 + 1 = 105 columns by 60
    // rows.
    QTest::newRow("left") << QRect(QPoint(15, 32), QPoint(119, 91));
    QTest::newRow("right") << QRect(QPoint(144, 22), QPoint(286, 87));
}

// Each cloud is one lumpy piece that fills its place.
void TestBackgroundFormat::clouds() {
    QFETCH(QRect, within);
    // Searching ten pixels beyond the place exposes white that spills over its edge. Clipping to
    // the picture keeps pixel() within the file's bytes.
    const QRect searched = within.adjusted(-10, -10, 10, 10) & QRect(0, 0, kWidth, kHeight);
    const QRect cloud = boundingBox(searched, colour(kCloud));
    QVERIFY(within.contains(cloud));
    // Up to seven pixels may be lacking in each direction: the left cloud must be at least 98 wide
    // and 53 high.
    QVERIFY(cloud.width() > within.width() - 8 && cloud.height() > within.height() - 8);
    QCOMPARE(groupCount(searched, colour(kCloud)), 1);
}

// clouds() looks no further than ten pixels round each place; this covers the whole picture.
void TestBackgroundFormat::noOtherWhite() {
    const QRect left(QPoint(15, 32), QPoint(119, 91));
    const QRect right(QPoint(144, 22), QPoint(286, 87));
    const auto strayWhite = [this, left, right](int x, int y) {
        return pixel(x, y) == kCloud && !left.contains(x, y) && !right.contains(x, y);
    };
    QCOMPARE(boundingBox(QRect(0, 0, kWidth, kHeight), strayWhite), QRect());
}

QTEST_APPLESS_MAIN(TestBackgroundFormat)
#include "tst_background_format.moc"
