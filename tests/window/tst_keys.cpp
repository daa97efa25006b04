// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The keys the game answers: Space, Return and Enter click "Drop" while it has
// the focus; Enter never clicks the hidden default button "Go"; Alt+F opens
// "&File" where N and E choose, and Escape twice leaves the menu with the
// focus back on "Drop"; Ctrl+E exits with the list open or closed. No other
// key reaches the rules, Alt+N and Alt+E with the list closed among them.

#include "form_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

using quellmark::Picture;

class TestKeys : public QObject {
    Q_OBJECT

private slots:
    void init() {
        fixture = std::make_unique<FormFixture>();
        QVERIFY(fixture->show());
        QVERIFY(QTest::qWaitForWindowActive(&fixture->form));
        // A still boat keeps the guess "3360" on its left edge, so a "Go"
        // would leave a verdict of "1" behind.
        fixture->form.setEnabled(quellmark::Timer::TmrBoat, false);
    }
    void cleanup() { fixture.reset(); }

    void keyClicksDrop_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers();
        QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers();
        QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
    }
    void keyClicksDrop() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QTest::keyClick(fixture->form.windowHandle(), key, modifiers);
        QVERIFY2(QTest::qWaitFor([&] { return fixture->timerRunning("TmrWin"); }),
                 "the bomb does not fall");
        QVERIFY(!fixture->control("CmdDrop")->isEnabled());
        QCOMPARE(fixture->control<QLineEdit>("TxtEnd")->text(), QString("0"));
    }

    void enterNeverRunsGo() {
        QTest::keyClick(fixture->form.windowHandle(), Qt::Key_Return);
        QVERIFY2(QTest::qWaitFor([&] { return !fixture->control("CmdDrop")->isEnabled(); }),
                 "Drop stays enabled");
        // Now no button has the focus, where Enter would reach a default button.
        QTest::keyClick(fixture->form.windowHandle(), Qt::Key_Return);
        QTest::keyClick(fixture->form.windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(fixture->control<QLineEdit>("TxtEnd")->text(), QString("0"));
    }

    void otherKeysReachNothing_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Escape") << Qt::Key_Escape << Qt::KeyboardModifiers();
        QTest::newRow("letter D") << Qt::Key_D << Qt::KeyboardModifiers();
        QTest::newRow("arrow") << Qt::Key_Left << Qt::KeyboardModifiers();
        QTest::newRow("digit") << Qt::Key_5 << Qt::KeyboardModifiers();
        QTest::newRow("Ctrl+N") << Qt::Key_N << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Tab") << Qt::Key_Tab << Qt::KeyboardModifiers();
        // N and E choose only in the open list.
        QTest::newRow("Alt+N") << Qt::Key_N << Qt::KeyboardModifiers(Qt::AltModifier);
        QTest::newRow("Alt+E") << Qt::Key_E << Qt::KeyboardModifiers(Qt::AltModifier);
    }
    void otherKeysReachNothing() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        fixture->form.setLeft(Picture::ImgVrin, -5000);
        QTest::keyClick(fixture->form.windowHandle(), key, modifiers);
        QCOMPARE(fixture->form.left(Picture::ImgVrin), -5000.0f);
        QCOMPARE(fixture->form.left(Picture::ImgBomb), 1920.0f);
        QVERIFY(fixture->control("CmdDrop")->isEnabled());
        QVERIFY(!fixture->timerRunning("TmrWin"));
        QCOMPARE(fixture->control<QLineEdit>("TxtNum")->text(), QString("3360"));
        QCOMPARE(fixture->endRequests, 0);
    }

    void ctrlEWithMenuClosedExits() {
        QTest::keyClick(fixture->form.windowHandle(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(fixture->endRequests, 1);
    }

    void altFThenChooses_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("riderMoved");
        QTest::addColumn<int>("endRequests");
        QTest::newRow("N chooses New") << Qt::Key_N << Qt::KeyboardModifiers() << true << 0;
        QTest::newRow("E chooses Exit") << Qt::Key_E << Qt::KeyboardModifiers() << false << 1;
        QTest::newRow("Ctrl+E in the open list exits")
            << Qt::Key_E << Qt::KeyboardModifiers(Qt::ControlModifier) << false << 1;
    }
    void altFThenChooses() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, riderMoved);
        QFETCH(int, endRequests);
        fixture->form.setLeft(Picture::ImgVrin, -5000);
        QMenu* file = fixture->menuBar()->actions().first()->menu();

        QTest::keyClick(fixture->form.windowHandle(), Qt::Key_F, Qt::AltModifier);
        QVERIFY2(QTest::qWaitFor([&] { return file->isVisible(); }), "the File menu does not open");
        QTest::keyClick(file, key, modifiers);

        QVERIFY2(QTest::qWaitFor([&] { return !file->isVisible(); }), "the File menu stays open");
        const float rider = fixture->form.left(Picture::ImgVrin);
        QCOMPARE(rider != -5000.0f, riderMoved);
        if (riderMoved) {
            QVERIFY(rider >= 1 && rider <= 3480);
        }
        QCOMPARE(fixture->endRequests, endRequests);
    }

    // The first Escape closes the list and leaves "&File" marked on the
    // menu bar, the second leaves the menu bar; Space then clicks "Drop"
    // again, as it did before the menu was opened.
    void escapeTwiceGivesTheKeysBackToDrop() {
        QMenu* file = fixture->menuBar()->actions().first()->menu();
        QTest::keyClick(fixture->form.windowHandle(), Qt::Key_F, Qt::AltModifier);
        QVERIFY2(QTest::qWaitFor([&] { return file->isVisible(); }), "the File menu does not open");
        QTest::keyClick(file, Qt::Key_Escape);
        QVERIFY2(QTest::qWaitFor([&] { return !file->isVisible(); }), "the File menu stays open");
        QTest::keyClick(fixture->form.windowHandle(), Qt::Key_Escape);
        QVERIFY2(QTest::qWaitFor(
                     [&] { return QApplication::focusWidget() == fixture->control("CmdDrop"); }),
                 "Drop does not get the focus back");

        QTest::keyClick(fixture->form.windowHandle(), Qt::Key_Space);
        QVERIFY2(QTest::qWaitFor([&] { return fixture->timerRunning("TmrWin"); }),
                 "the bomb does not fall");
        QCOMPARE(fixture->form.left(Picture::ImgBomb), 1920.0f);
        QCOMPARE(fixture->endRequests, 0);
    }

    // A menu choice during a fall leaves the focus with the menu bar, or
    // nowhere; once the bomb is put back, "Drop" takes it again, so Space
    // drops the next bomb as it did the first.
    void spaceDropsAfterAMenuDuringAFall_data() {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("Alt+F, N") << true;
        QTest::newRow("opened by the mouse, closed with Escape") << false;
    }
    void spaceDropsAfterAMenuDuringAFall() {
        QFETCH(bool, byKeyboard);
        QWindow* window = fixture->form.windowHandle();
        QMenuBar* bar = fixture->menuBar();
        QAction* fileEntry = bar->actions().first();
        QMenu* file = fileEntry->menu();
        QWidget* drop = fixture->control("CmdDrop");

        QTest::keyClick(window, Qt::Key_Space);
        QVERIFY2(QTest::qWaitFor([&] { return fixture->timerRunning("TmrWin"); }),
                 "the bomb does not fall");
        if (byKeyboard) {
            QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
        } else {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileEntry).center());
        }
        QVERIFY2(QTest::qWaitFor([&] { return file->isVisible(); }), "the File menu does not open");
        QTest::keyClick(file, byKeyboard ? Qt::Key_N : Qt::Key_Escape);
        QVERIFY2(QTest::qWaitFor([&] { return !file->isVisible(); }), "the File menu stays open");
        QVERIFY(fixture->timerRunning("TmrWin"));

        // Low enough that the next tick puts the bomb back.
        fixture->form.setTop(Picture::ImgBomb, 5040);
        QVERIFY2(QTest::qWaitFor([&] { return drop->isEnabled(); }), "Drop stays disabled");
        QCOMPARE(fixture->form.focusWidget(), drop);
        QTest::keyClick(window, Qt::Key_Space);
        QVERIFY2(QTest::qWaitFor([&] { return fixture->timerRunning("TmrWin"); }),
                 "the bomb does not fall");
        QVERIFY(!file->isVisible());
    }

private:
    std::unique_ptr<FormFixture> fixture;
};

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
