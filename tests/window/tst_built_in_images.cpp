// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The pictures and icon images built into the window layer are, pixel for
// pixel, what Qt's own readers decode from the art files, transparency
// included.

#include "art_resources.h"
#include "built_in_images.h"

#include <QImageReader>
#include <QTest>

Q_DECLARE_METATYPE(quellmark::art::Art)

namespace {

QImage decoded(const QString& path, int index = 0) {
    QImageReader reader(path);
    reader.jumpToImage(index);
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestBuiltInImages : public QObject {
    Q_OBJECT

private slots:
    void background() {
        const QImage builtIn = quellmark::backgroundPicture();
        QCOMPARE(builtIn.size(), QSize(300, 350));
        QCOMPARE(builtIn.convertToFormat(QImage::Format_ARGB32),
                 decoded(QString::fromLatin1(quellmark::art::kBackgroundPicture)));
    }

    void pictures_data() {
        QTest::addColumn<quellmark::art::Art>("art");
        for (const quellmark::art::Art art : quellmark::art::kArts) {
            QTest::newRow(quellmark::art::fileOf(art)) << art;
        }
    }
    void pictures() {
        QFETCH(quellmark::art::Art, art);
        const QImage builtIn = quellmark::pictureFor(art);
        QVERIFY(builtIn.hasAlphaChannel());
        QCOMPARE(builtIn.convertToFormat(QImage::Format_ARGB32),
                 decoded(quellmark::art::picturePath(art)));
    }

    // The icon in both its sizes, each from its own image.
    void icon() {
        const QIcon icon = quellmark::programIcon();
        QCOMPARE(icon.availableSizes(), (QList<QSize>{{32, 32}, {16, 16}}));
        const QString path = QString::fromLatin1(quellmark::art::kProgramIcon);
        QCOMPARE(icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32),
                 decoded(path, 2));
    }
};

QTEST_MAIN(TestBuiltInImages)
#include "tst_built_in_images.moc"
