// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The GIF pictures, read byte by byte: the block structure every one of
// them shares, and the colours each may use.

#include "art_files.h"
#include "gif_reader.h"
#include "picture_sizes.h"

#include <QTest>

#include <set>

using ColourList = std::vector<QRgb>;
Q_DECLARE_METATYPE(ColourList)

namespace {

constexpr int kTableEntries = 256;
constexpr int kTransparentIndex = 255;
constexpr QRgb kWhite = qRgb(255, 255, 255);
// Global table present, colour resolution 8 bits, unsorted, 256 entries.
constexpr int kScreenFlags = 0x80 | (7 << 4) | 7;
// Transparent-colour flag only: no disposal method, no user input.
constexpr int kControlFlags = 0x01;
// Interlaced, no local colour table.
constexpr int kImageFlags = 0x40;
constexpr int kMinimumCodeSize = 8;
constexpr int kRiderColours = 148;

const ColourList kBoatColours{qRgb(4, 4, 4), qRgb(79, 79, 79), qRgb(100, 100, 143),
                              qRgb(196, 196, 196)};
const ColourList kBombColours{qRgb(4, 4, 4),    qRgb(58, 4, 4), qRgb(58, 58, 58), qRgb(68, 68, 68),
                              qRgb(79, 79, 79), qRgb(90, 4, 4), qRgb(90, 90, 90)};
const ColourList kQuibColours{qRgb(0, 0, 0), qRgb(132, 132, 132)};

} // namespace

class TestGifFormat : public QObject {
    Q_OBJECT

private slots:
    void structure_data();
    void structure();
    void colours_data();
    void colours();
    void riderTones();
};

void TestGifFormat::structure_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    for (const quellmark::art::Art art : quellmark::art::kArts) {
        const QSize size = quellmark::art::pictureSize(art);
        const char* file = quellmark::art::fileOf(art);
        QTest::newRow(file) << QString::fromLatin1(file) << size.width() << size.height();
    }
}

void TestGifFormat::structure() {
    QFETCH(QString, file);
    QFETCH(int, width);
    QFETCH(int, height);
    const GifContents gif = readGif(readArtFile(file));
    QCOMPARE(gif.error, QString());
    QCOMPARE(gif.signature, QByteArray("GIF89a"));
    QCOMPARE(gif.screenWidth, width);
    QCOMPARE(gif.screenHeight, height);
    QCOMPARE(gif.screenFlags, kScreenFlags);
    QCOMPARE(gif.backgroundIndex, 0);
    QCOMPARE(gif.aspectRatio, 0);
    QCOMPARE(static_cast<int>(gif.globalTable.size()), kTableEntries);
    QCOMPARE(gif.globalTable[kTransparentIndex], kWhite);

    QCOMPARE(gif.controlExtensions, 1);
    QVERIFY(gif.controlBeforeImage);
    QCOMPARE(gif.controlFlags, kControlFlags);
    QCOMPARE(gif.delay, 0);
    QCOMPARE(gif.transparentIndex, kTransparentIndex);
    QCOMPARE(gif.otherExtensions, 0);

    QCOMPARE(gif.images, 1);
    QCOMPARE(gif.imageLeft, 0);
    QCOMPARE(gif.imageTop, 0);
    QCOMPARE(gif.imageWidth, width);
    QCOMPARE(gif.imageHeight, height);
    QCOMPARE(gif.imageFlags, kImageFlags);
    QCOMPARE(gif.minimumCodeSize, kMinimumCodeSize);
    QVERIFY(!gif.bytesAfterTrailer);
}

void TestGifFormat::colours_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("count");
    QTest::addColumn<ColourList>("expected"); // empty: any colours but white
    QTest::newRow("rider") << "rider.gif" << kRiderColours << ColourList{};
    QTest::newRow("boat") << "boat.gif" << 4 << kBoatColours;
    QTest::newRow("bomb") << "bomb.gif" << 7 << kBombColours;
    QTest::newRow("quib") << "quib.gif" << 2 << kQuibColours;
}

// The colours in use are exactly the first `count` table entries, all
// different, none white; every other pixel is the transparent entry.
void TestGifFormat::colours() {
    QFETCH(QString, file);
    QFETCH(int, count);
    QFETCH(ColourList, expected);
    const GifContents gif = readGif(readArtFile(file));
    QCOMPARE(gif.error, QString());

    std::set<int> used;
    for (const std::uint8_t index : gif.indexes) {
        used.insert(index);
    }
    QVERIFY2(used.count(kTransparentIndex) == 1, "the picture has transparent pixels");
    used.erase(kTransparentIndex);
    QCOMPARE(static_cast<int>(used.size()), count);
    QCOMPARE(*used.rbegin(), count - 1);

    const ColourList inUse(gif.globalTable.begin(), gif.globalTable.begin() + count);
    QCOMPARE(static_cast<int>(std::set<QRgb>(inUse.begin(), inUse.end()).size()), count);
    QVERIFY(std::find(inUse.begin(), inUse.end(), kWhite) == inUse.end());
    if (!expected.empty()) {
        QCOMPARE(std::set<QRgb>(inUse.begin(), inUse.end()),
                 std::set<QRgb>(expected.begin(), expected.end()));
    }
}

// A photograph of a face in skin and hair tones: warm colours throughout,
// from dark brown to cream, with no cold or saturated stray.
void TestGifFormat::riderTones() {
    const GifContents gif = readGif(readArtFile("rider.gif"));
    QCOMPARE(gif.error, QString());
    int darkest = 255 * 3;
    int lightest = 0;
    for (int i = 0; i < kRiderColours; ++i) {
        const QRgb colour = gif.globalTable[static_cast<std::size_t>(i)];
        QVERIFY2(qRed(colour) >= qBlue(colour), "every colour is warm");
        const int sum = qRed(colour) + qGreen(colour) + qBlue(colour);
        darkest = std::min(darkest, sum);
        lightest = std::max(lightest, sum);
    }
    QVERIFY2(darkest < 150, "there are dark tones");
    QVERIFY2(lightest > 600, "there are light tones");
}

QTEST_APPLESS_MAIN(TestGifFormat)
#include "tst_gif_format.moc"
