// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "game_style.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

using quellmark::GameStyle;

namespace {

// Whether an image format plugin is loaded into this process.
bool imagePluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    // A loaded plugin is a shared library mapped into the process, so its path, with the
    // imageformats directory in it, is listed here. If the file cannot be opened, the answer is
    // false, the same as for no plugin.
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

} // namespace

class TestGameStyle : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The application takes ownership of the style, so nothing here deletes it.
        QApplication::setStyle(new GameStyle);
        // The baseline: with a plugin already loaded at this point, the same check after showing a
        // menu bar could not tell who loaded it.
        QVERIFY(!imagePluginLoaded());
    }

    // Runs first, before anything here reads a picture file.
    void menuBarStartsNoImageReading() {
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&New"));
        window.show();
        // Showing the window is what makes the style lay out the menu bar, so the check has to
        // come after.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!imagePluginLoaded());
    }

    void overflowButtonsHaveNoPicture_data() {
        QTest::addColumn<QStyle::StandardPixmap>("pixmap");
        QTest::newRow("horizontal") << QStyle::SP_ToolBarHorizontalExtensionButton;
        QTest::newRow("vertical") << QStyle::SP_ToolBarVerticalExtensionButton;
    }

    void overflowButtonsHaveNoPicture() {
        QFETCH(QStyle::StandardPixmap, pixmap);
        QVERIFY(QApplication::style()->standardIcon(pixmap).isNull());
    }

    void otherPicturesAreTheStyles_data() {
        QTest::addColumn<QStyle::StandardPixmap>("pixmap");
        QTest::newRow("close") << QStyle::SP_TitleBarCloseButton;
        QTest::newRow("information") << QStyle::SP_MessageBoxInformation;
        QTest::newRow("arrow") << QStyle::SP_ArrowUp;
    }

    void otherPicturesAreTheStyles() {
        QFETCH(QStyle::StandardPixmap, pixmap);
        const QIcon icon = QApplication::style()->standardIcon(pixmap);
        // Two null icons would both list no sizes and pass the comparison below.
        QVERIFY(!icon.isNull());
        // QIcon has no equality operator, so the sizes on offer stand in for the icon.
        QCOMPARE(icon.availableSizes(), qobject_cast<QProxyStyle*>(QApplication::style())
                                            ->baseStyle()
                                            ->standardIcon(pixmap)
                                            .availableSizes());
    }
};

QTEST_MAIN(TestGameStyle)
#include "tst_game_style.moc"
