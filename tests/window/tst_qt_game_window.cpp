// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The window as built from the layout: its frame, every control's place,
// size and visibility, the stacking order, the menu and the focus.

#include "form_fixture.h"
#include "twips.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

#include <cstdlib>

using quellmark::Picture;

class TestQtGameWindow : public QObject {
    Q_OBJECT

private slots:
    void init() {
        fixture = std::make_unique<FormFixture>();
        QVERIFY(fixture->show());
    }
    void cleanup() { fixture.reset(); }

    void windowFrame() {
        QWidget& form = fixture->form;
        QCOMPARE(form.windowTitle(), QString("Form1"));
        QCOMPARE(fixture->clientArea()->size(), QSize(299, 347));
        // The menu bar sits on top of the client area, not inside it.
        QCOMPARE(fixture->clientArea()->y(), fixture->menuBar()->height());
        QCOMPARE(form.height(), 347 + fixture->menuBar()->height());
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QCOMPARE(form.size(), form.minimumSize());
        const Qt::WindowFlags flags = form.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!form.windowIcon().isNull());
        // Centred on whole pixels: on each axis the room left before the
        // window and after it differ by one pixel at most, whichever way an
        // odd room is split. How tall the menu bar is, and so whether the
        // room is odd, depends on the desktop's fonts.
        const QRect screen = form.screen()->availableGeometry();
        const QRect window = form.geometry();
        QVERIFY2(std::abs((window.left() - screen.left()) - (screen.right() - window.right())) <= 1,
                 "the window opens at the centre of the screen, across");
        QVERIFY2(std::abs((window.top() - screen.top()) - (screen.bottom() - window.bottom())) <= 1,
                 "the window opens at the centre of the screen, down");
    }

    void controlPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("box");
        QTest::addColumn<bool>("visible");
        QTest::newRow("Drop") << "CmdDrop" << QRect(256, 72, 33, 25) << true;
        QTest::newRow("verdict") << "TxtEnd" << QRect(160, 328, 17, 25) << false;
        QTest::newRow("Go") << "CmdGo" << QRect(96, 328, 49, 25) << false;
        QTest::newRow("guess") << "TxtNum" << QRect(48, 328, 49, 19) << false;
        QTest::newRow("label") << "Label1" << QRect(8, 328, 41, 17) << false;
    }
    void controlPlaces() {
        QFETCH(QString, name);
        QFETCH(QRect, box);
        QFETCH(bool, visible);
        QWidget* widget = fixture->control(name.toLatin1().constData());
        QVERIFY(widget);
        QCOMPARE(widget->parentWidget(), fixture->clientArea());
        QCOMPARE(widget->geometry(), box);
        QCOMPARE(widget->isVisible(), visible);
    }

    void picturePlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("box");
        QTest::addColumn<bool>("visible");
        QTest::newRow("rider") << "ImgVrin" << QRect(216, 211, 25, 29) << true;
        QTest::newRow("boat") << "ImgBoat" << QRect(224, 240, 59, 41) << true;
        QTest::newRow("bomb") << "ImgBomb" << QRect(128, 0, 17, 25) << true;
        QTest::newRow("hidden picture") << "ImgQuib" << QRect(200, 288, 65, 93) << false;
    }
    // The client area draws the picture controls itself, in their boxes.
    void picturePlaces() {
        QFETCH(QString, name);
        QFETCH(QRect, box);
        QFETCH(bool, visible);
        const QByteArray control = name.toLatin1();
        QCOMPARE(fixture->pictureBox(control.constData()), box);
        QCOMPARE(fixture->pictureVisible(control.constData()), visible);
    }

    void hiddenPanelKeepsItsValues() {
        QCOMPARE(fixture->control<QLineEdit>("TxtNum")->text(), QString("3360"));
        QCOMPARE(fixture->control<QLineEdit>("TxtNum")->maxLength(), 4);
        QCOMPARE(fixture->control<QLineEdit>("TxtEnd")->text(), QString("0"));
        QCOMPARE(fixture->control<QPushButton>("CmdGo")->text(), QString("Go"));
        QVERIFY(fixture->control<QPushButton>("CmdGo")->isDefault());
        QCOMPARE(fixture->control<QLabel>("Label1")->text(), QString("Guess:"));
        QCOMPARE(fixture->control<QPushButton>("CmdDrop")->text(), QString("Drop"));
    }

    // The boat's timer counts from the window's creation, before start-up
    // and before the window is shown; the others wait for "Drop".
    void boatTimerCountsFromCreation() {
        int ends = 0;
        quellmark::QtGameWindow form([&ends] { ++ends; });
        QVERIFY(!form.isVisible());
        const auto counting = [&form](const char* timer) {
            return form.findChild<quellmark::GameTimer*>(timer)
                ->findChild<QTimer*>("ticks")
                ->isActive();
        };
        QVERIFY(counting("TmrBoat"));
        QVERIFY(!counting("TmrWin"));
        QVERIFY(!counting("TmrMove"));
        // Its first tick moves the boat although nothing has loaded or shown.
        QVERIFY2(QTest::qWaitFor([&] { return form.left(Picture::ImgBoat) == 3300.0f; }),
                 qPrintable(QStringLiteral("the boat is at %1").arg(form.left(Picture::ImgBoat))));
        QCOMPARE(ends, 0);
    }

    // A write that changes the guess runs its change handler before it
    // returns, which puts an out-of-range guess back to 0; the verdict box
    // has no handler.
    void textWritesRunTheChangeHandlerInside() {
        quellmark::QtGameWindow& form = fixture->form;
        form.setText(quellmark::TextBox::TxtNum, "5000");
        QCOMPARE(form.text(quellmark::TextBox::TxtNum), std::string("0"));
        form.setText(quellmark::TextBox::TxtEnd, "5000");
        QCOMPARE(form.text(quellmark::TextBox::TxtEnd), std::string("5000"));
    }

    void timersAtStart() {
        QVERIFY(fixture->timerRunning("TmrBoat"));
        QVERIFY(!fixture->timerRunning("TmrWin"));
        QVERIFY(!fixture->timerRunning("TmrMove"));
        QCOMPARE(fixture->ticksOf("TmrBoat")->interval(), 200);
        QCOMPARE(fixture->ticksOf("TmrWin")->interval(), 20);
        QCOMPARE(fixture->ticksOf("TmrMove")->interval(), 20);
    }

    // Front to back: "Drop", the rider, the boat, the bomb. Pile them on one
    // spot and ask which one a press there would hit.
    void stackingOrder() {
        quellmark::QtGameWindow& form = fixture->form;
        const QPoint spot = fixture->control("CmdDrop")->geometry().center();
        for (Picture picture : {Picture::ImgVrin, Picture::ImgBoat, Picture::ImgBomb}) {
            form.setLeft(picture, quellmark::toTwips(spot.x() - 5));
            form.setTop(picture, quellmark::toTwips(spot.y() - 5));
        }
        QWidget* area = fixture->clientArea();
        QCOMPARE(area->childAt(spot)->objectName(), QString("CmdDrop"));
        fixture->control("CmdDrop")->hide();
        // Below the widgets the client area itself takes the press and
        // gives it to the frontmost picture there.
        QCOMPARE(area->childAt(spot), nullptr);
        QCOMPARE(fixture->clientArea()->pictureAt(spot), std::string_view("ImgVrin"));
        fixture->hidePicture("ImgVrin");
        QCOMPARE(fixture->clientArea()->pictureAt(spot), std::string_view("ImgBoat"));
        fixture->hidePicture("ImgBoat");
        QCOMPARE(fixture->clientArea()->pictureAt(spot), std::string_view("ImgBomb"));
        fixture->hidePicture("ImgBomb");
        QCOMPARE(fixture->clientArea()->pictureAt(spot), std::string_view());
    }

    void fileMenu() {
        const QList<QAction*> bar = fixture->menuBar()->actions();
        QCOMPARE(bar.size(), 1);
        QCOMPARE(bar.first()->text(), QString("&File"));
        const QList<QAction*> items = bar.first()->menu()->actions();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0]->text(), QString("&New"));
        QVERIFY(items[0]->shortcut().isEmpty());
        QCOMPARE(items[1]->text(), QString("&Exit"));
        QCOMPARE(items[1]->shortcut(), QKeySequence("Ctrl+E"));
        for (QAction* item : items) {
            QVERIFY(item->isEnabled());
            QVERIFY(!item->isCheckable());
        }
    }

    void dropHoldsTheFocus() {
        QVERIFY(QTest::qWaitForWindowActive(&fixture->form));
        QCOMPARE(QApplication::focusWidget(), fixture->control("CmdDrop"));
    }

private:
    std::unique_ptr<FormFixture> fixture;
};

QTEST_MAIN(TestQtGameWindow)
#include "tst_qt_game_window.moc"
