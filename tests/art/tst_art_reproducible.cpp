// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The committed pictures are exactly what the drawing program makes: run it
// into a fresh directory and compare every file byte for byte, the icon
// theme's files under icons/ included.

#include "picture_list.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestArtReproducible : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sameBytes_data();
    void sameBytes();
    void nothingElse();

private:
    QTemporaryDir output_;
};

namespace {

// What the drawing program makes besides the pictures of the list.
const QStringList kOtherArtFiles{
    "background.bmp",
    "quellmark.ico",
    "icons/16x16/apps/" QUELLMARK_APP_ID ".png",
    "icons/22x22/apps/" QUELLMARK_APP_ID ".png",
    "icons/24x24/apps/" QUELLMARK_APP_ID ".png",
    "icons/32x32/apps/" QUELLMARK_APP_ID ".png",
    "icons/48x48/apps/" QUELLMARK_APP_ID ".png",
    "icons/64x64/apps/" QUELLMARK_APP_ID ".png",
    "icons/128x128/apps/" QUELLMARK_APP_ID ".png",
    "icons/256x256/apps/" QUELLMARK_APP_ID ".png",
    "icons/scalable/apps/" QUELLMARK_APP_ID ".svg",
};

QStringList artFiles() {
    QStringList files = kOtherArtFiles;
    for (const quellmark::art::Art art : quellmark::art::kArts) {
        files << QString::fromLatin1(quellmark::art::fileOf(art));
    }
    return files;
}

// Every file below dir, by its path relative to dir, sorted.
QStringList filesBelow(const QString& dir) {
    QStringList files;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files << QDir(dir).relativeFilePath(it.next());
    }
    files.sort();
    return files;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestArtReproducible::initTestCase() {
    QVERIFY(output_.isValid());
    QProcess tool;
    tool.start(QStringLiteral(DRAW_ART_TOOL), {output_.path()});
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
}

void TestArtReproducible::sameBytes_data() {
    QTest::addColumn<QString>("file");
    for (const QString& file : artFiles()) {
        QTest::newRow(qPrintable(file)) << file;
    }
}

void TestArtReproducible::sameBytes() {
    QFETCH(QString, file);
    const QByteArray committed = contents(QStringLiteral(ART_SOURCE_DIR "/") + file);
    QVERIFY(!committed.isEmpty());
    QVERIFY2(contents(QDir(output_.path()).filePath(file)) == committed,
             "the drawing program no longer makes the committed picture");
}

void TestArtReproducible::nothingElse() {
    QStringList expected = artFiles();
    expected.sort();
    QCOMPARE(filesBelow(output_.path()), expected);
}

QTEST_GUILESS_MAIN(TestArtReproducible)
#include "tst_art_reproducible.moc"
