// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The program icon, read byte by byte: three images with their masks, in
// black and white and in the standard 16-colour palette, all showing the
// same slanted sheet.

#include "art_files.h"
#include "ico_reader.h"
#include "pixel_regions.h"

#include <QTest>

#include <set>

namespace {

constexpr int kBlack = 0;
constexpr int kLightGrey = 7;
constexpr int kDarkGrey = 8;
constexpr int kCyan = 14;
constexpr int kWhite = 15;
// In the two-entry palette white is index 1, so kWhite does not apply to the first image.
constexpr int kMonochromeWhite = 1;

// The order matters: the stored pixels are indexes, and the constants above point into this table,
// such as 7 for (192, 192, 192) and 14 for (0, 255, 255).
const std::vector<QRgb> kStandardPalette{
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
const std::vector<QRgb> kMonochromePalette{qRgb(0, 0, 0), qRgb(255, 255, 255)};

} // namespace

// initTestCase() parses the icon once into icon_, and the other tests only read it. directory()
// checks how the images are laid out in the file, images() the headers, palette and mask of each,
// and drawing() what the pixels show. The last two take an image index from their data rows.
class TestIconFormat : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void directory();
    void images_data();
    void images();
    void drawing_data();
    void drawing();

private:
    // Kept beside the parsed icon because directory() compares the end of the last image with the
    // file's length.
    QByteArray bytes_;
    IconContents icon_;
};

void TestIconFormat::initTestCase() {
    bytes_ = readArtFile("quellmark.ico");
    icon_ = readIcon(bytes_);
    QCOMPARE(icon_.error, QString());
}

void TestIconFormat::directory() {
    QCOMPARE(icon_.reserved, 0);
    QCOMPARE(icon_.type, 1);
    QCOMPARE(static_cast<int>(icon_.images.size()), 3);
    // The images follow the directory one after another and end the file.
    quint32 expectedOffset = 6 + 16 * 3;
    // The first image must start at byte 54, after the 6-byte header and three 16-byte entries.
    // Each later one starts where the previous ends, so a gap or an overlap fails.
    for (const IconImage& image : icon_.images) {
        QCOMPARE(image.entryOffset, expectedOffset);
        expectedOffset += image.entrySize;
    }
    QCOMPARE(static_cast<qsizetype>(expectedOffset), bytes_.size());
}

void TestIconFormat::images_data() {
    QTest::addColumn<int>("image");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("colours");
    QTest::newRow("32 x 32, black and white") << 0 << 32 << 1 << 2;
    QTest::newRow("32 x 32, 16 colours") << 1 << 32 << 4 << 16;
    QTest::newRow("16 x 16, 16 colours") << 2 << 16 << 4 << 16;
}

void TestIconFormat::images() {
    QFETCH(int, image);
    QFETCH(int, size);
    QFETCH(int, bits);
    QFETCH(int, colours);
    // A failed directory() does not stop this test, so the index is checked again before it is
    // used.
    QVERIFY(static_cast<int>(icon_.images.size()) > image);
    const IconImage& icon = icon_.images[static_cast<std::size_t>(image)];
    QCOMPARE(icon.entryWidth, size);
    QCOMPARE(icon.entryHeight, size);
    QCOMPARE(icon.entryColours, colours);
    QCOMPARE(icon.entryPlanes, 1);
    QCOMPARE(icon.entryBits, bits);
    QCOMPARE(icon.headerSize, 40);
    QCOMPARE(icon.width, size);
    // An icon's header counts the colour rows and the mask rows together, so a 32-pixel image
    // states 64.
    QCOMPARE(icon.height, 2 * size);
    QCOMPARE(icon.planes, 1);
    QCOMPARE(icon.bits, bits);
    QCOMPARE(icon.compression, 0);
    QCOMPARE(icon.palette, colours == 2 ? kMonochromePalette : kStandardPalette);
    // Masked pixels carry black, so they show nothing on any ground.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (icon.transparent(x, y)) {
                QCOMPARE(icon.at(x, y), kBlack);
            }
        }
    }
}

void TestIconFormat::drawing_data() {
    QTest::addColumn<int>("image");
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("wedge");
    // With two colours the band can only be white like the rest of the sheet, and the wedge black
    // like the outline.
    QTest::newRow("32 x 32, black and white") << 0 << kMonochromeWhite << kBlack;
    QTest::newRow("32 x 32, 16 colours") << 1 << kCyan << kDarkGrey;
    QTest::newRow("16 x 16, 16 colours") << 2 << kCyan << kDarkGrey;
}

// A sheet outlined in black on a transparent ground, slanting so its top
// edge steps down to the right, with its band along the top and the wedge
// beside its lower right corner.
void TestIconFormat::drawing() {
    QFETCH(int, image);
    QFETCH(int, band);
    QFETCH(int, wedge);
    QVERIFY(static_cast<int>(icon_.images.size()) > image);
    const IconImage& icon = icon_.images[static_cast<std::size_t>(image)];
    const int size = icon.width;
    const QRect all(0, 0, size, size);
    // Makes a test for visible pixels of one palette index. The index is copied into the inner
    // lambda, which outlives this call; a reference to the parameter would dangle.
    const auto shows = [&icon](int index) {
        return [&icon, index](int x, int y) {
            return !icon.transparent(x, y) && icon.at(x, y) == index;
        };
    };
    QVERIFY(icon.transparent(0, 0) && icon.transparent(size - 1, 0));
    QVERIFY(icon.transparent(0, size - 1));
    // No transparent pixel may be shut in by the drawing, so the ground has no holes inside the
    // sheet.
    QCOMPARE(enclosedPixels(size, size, [&icon](int x, int y) { return icon.transparent(x, y); }),
             0);

    // Bounds the sheet's inside: visible pixels that are neither outline nor wedge. Leaving out
    // the wedge's colour keeps it from stretching the box to the right, which the last check
    // depends on.
    const QRect sheet = boundingBox(all, [&icon, wedge](int x, int y) {
        return !icon.transparent(x, y) && icon.at(x, y) != kBlack && icon.at(x, y) != wedge;
    });
    QVERIFY(!sheet.isEmpty());
    const auto topOf = [&](int x) { return boundingBox(QRect(x, 0, 1, size), shows(band)).top(); };
    // Rows grow downward, so a smaller top is higher. The columns lie one in from either side of
    // the sheet.
    QVERIFY2(topOf(sheet.left() + 1) < topOf(sheet.right() - 1), "the top edge steps down");

    // The remaining colour checks need a band that differs from the sheet, which the black and
    // white image lacks.
    if (band != kMonochromeWhite) {
        std::set<int> used;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (!icon.transparent(x, y)) {
                    used.insert(icon.at(x, y));
                }
            }
        }
        // All five colours must occur and no other palette index may.
        QCOMPARE(used, (std::set<int>{kBlack, kLightGrey, kDarkGrey, kCyan, kWhite}));
        // The grey line lies under the band.
        const int column = sheet.center().x();
        // Band and line are compared in a single column, because the slant puts them on different
        // rows across the sheet.
        const QRect bandAt = boundingBox(QRect(column, 0, 1, size), shows(kCyan));
        const QRect lineAt = boundingBox(QRect(column, 0, 1, size), shows(kLightGrey));
        QVERIFY(!lineAt.isEmpty() && lineAt.top() > bandAt.bottom());
        QVERIFY(!boundingBox(all, shows(kWhite)).isEmpty());
    }

    // Past the outline column.
    const QRect wedgeBox =
        boundingBox(QRect(sheet.right() + 2, 0, size - sheet.right() - 2, size), shows(wedge));
    // The search starts two columns past the sheet's inside, since the wedge may share the
    // outline's black. With the inside ending at column 24 of 32, it covers columns 26 to 31.
    QVERIFY2(!wedgeBox.isEmpty(), "the wedge stands right of the sheet");
    // Even the wedge's highest pixel must lie below the middle of the sheet.
    QVERIFY(wedgeBox.top() > sheet.center().y());
}

QTEST_APPLESS_MAIN(TestIconFormat)
#include "tst_icon_format.moc"
