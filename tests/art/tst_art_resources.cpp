// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The pictures as the game gets them: built into the program, decoded by
// Qt's own image readers, with every transparent pixel clear and every other
// pixel solid.

#include "art_resources.h"
#include "picture_sizes.h"

#include <QImage>
#include <QImageReader>
#include <QTest>

// Runs every picture through QImageReader from its resource path, one data row each from
// pictures_data(), and compares size and alpha pixel by pixel. The icon has its own test because
// it holds several images, which are visited by index.
class TestArtResources : public QObject {
    Q_OBJECT

private slots:
    void pictures_data();
    void pictures();
    void icon();
};

void TestArtResources::pictures_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("hasTransparency");
    using namespace quellmark::art;
    QTest::newRow("background") << QString::fromLatin1(kBackgroundPicture) << QSize(300, 350)
                                << false;
    // A new entry in kArts gets its row here without further changes, and is expected to have
    // transparency.
    for (const Art art : kArts) {
        QTest::newRow(fileOf(art)) << picturePath(art) << pictureSize(art) << true;
    }
}

void TestArtResources::pictures() {
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(bool, hasTransparency);
    QImageReader reader(path);
    const QImage decoded = reader.read();
    QVERIFY2(!decoded.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(decoded.size(), size);
    // ARGB32 gives each pixel an 8-bit alpha whatever format the reader chose. A format without
    // alpha becomes 255 throughout, so the background passes through the same loop and its white
    // clouds must stay solid.
    const QImage image = decoded.convertToFormat(QImage::Format_ARGB32);
    int transparent = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            QVERIFY(qAlpha(pixel) == 0 || qAlpha(pixel) == 255);
            // White is the transparent colour and nothing else.
            QCOMPARE(qAlpha(pixel) == 0,
                     hasTransparency && (pixel | 0xff000000u) == qRgb(255, 255, 255));
            transparent += qAlpha(pixel) == 0 ? 1 : 0;
        }
    }
    // A picture with neither white nor clear pixels would pass each comparison above, so the count
    // catches it.
    QCOMPARE(transparent > 0, hasTransparency);
}

void TestArtResources::icon() {
    QImageReader reader(quellmark::art::kProgramIcon);
    QCOMPARE(reader.imageCount(), 3);
    const QList<QSize> sizes{QSize(32, 32), QSize(32, 32), QSize(16, 16)};
    for (int i = 0; i < reader.imageCount(); ++i) {
        // The index selects the image that the next read() decodes, so the jump has to come first.
        QVERIFY(reader.jumpToImage(i));
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), sizes[i]);
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
    }
}

QTEST_GUILESS_MAIN(TestArtResources)
#include "tst_art_resources.moc"
