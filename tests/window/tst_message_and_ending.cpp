// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The win message and the end of the run: a hit opens exactly one modal box,
// nothing moves and no handler runs while it is open however long it stays,
// and once it is closed the game stands still. Ending the program, by the
// menu or by closing the window, stops everything at once.

#include "constants.h"
#include "form_fixture.h"
#include "layout_lookup.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QSignalSpy>

#include <array>
#include <functional>
#include <optional>

using quellmark::Picture;

namespace {

enum class CloseBy { OkButton, Return, Escape, CloseButton };

struct BoxSeen {
    int boxes = 0;
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::Information;
    int buttons = 0;
    float boatWhenOpened = 0;
    float boatWhenClosed = 0;
    float bombTopWhenClosed = 0;
    int boatTicksWhileOpen = -1;
};

const int kBoatIntervalMs = quellmark::testing::rowOf(quellmark::Timer::TmrBoat).intervalMs;

// Inside the box's own event loop. Time passing is what such a case is
// about, so it waits it out.
void letTimePass(int ms) {
    QTest::qWait(ms);
}

// Calls `seen` with the open message box, again each time `watcher` times
// out while one is open: from inside the box's own event loop, since the
// tick that opened it does not return until it is closed.
void watchForBoxes(QTimer& watcher, std::function<void(QMessageBox&)> seen) {
    constexpr int kLookEveryMs = 5;
    watcher.setInterval(kLookEveryMs);
    QObject::connect(&watcher, &QTimer::timeout, &watcher, [seen = std::move(seen)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            seen(*box);
        }
    });
    watcher.start();
}

const char* const kTimerNames[] = {"TmrWin", "TmrBoat", "TmrMove"};
constexpr int kTimers = 3;
// Long enough for a whole fall, to its box or its put-back, on a loaded machine.
constexpr int kWholeFallMs = 10'000;

// Where the fall's and the boat's handlers have got to, and how often each
// timer has timed out.
struct Progress {
    float bombTop = 0;
    float boatLeft = 0;
    std::array<int, kTimers> timeouts{};
};

} // namespace

class TestMessageAndEnding : public QObject {
    Q_OBJECT

private slots:
    void init() {
        fixture = std::make_unique<FormFixture>();
        QVERIFY(fixture->show());
    }
    void cleanup() { fixture.reset(); }

    void hitShowsOneBoxAndFreezesTheGame_data() {
        QTest::addColumn<CloseBy>("closeBy");
        QTest::newRow("OK") << CloseBy::OkButton;
        QTest::newRow("Return") << CloseBy::Return;
        QTest::newRow("Escape") << CloseBy::Escape;
        QTest::newRow("close button") << CloseBy::CloseButton;
    }
    void hitShowsOneBoxAndFreezesTheGame() {
        QFETCH(CloseBy, closeBy);
        quellmark::QtGameWindow& form = fixture->form;
        QSignalSpy boatTicks(fixture->ticksOf("TmrBoat"), &QTimer::timeout);
        BoxSeen seen;

        QTimer watcher;
        watchForBoxes(watcher, [&](QMessageBox& box) {
            watcher.stop();
            ++seen.boxes;
            seen.text = box.text();
            seen.title = box.windowTitle();
            seen.icon = box.icon();
            seen.buttons = static_cast<int>(box.buttons().size());
            seen.boatWhenOpened = form.left(Picture::ImgBoat);
            // Let the boat's timer fall due twice while the box is open, and
            // try to choose "&New", which would lift the bomb.
            const int ticksBefore = static_cast<int>(boatTicks.count());
            letTimePass(2 * kBoatIntervalMs);
            seen.boatTicksWhileOpen = static_cast<int>(boatTicks.count()) - ticksBefore;
            fixture->control<QAction>("MnuFileNew")->trigger();
            seen.boatWhenClosed = form.left(Picture::ImgBoat);
            seen.bombTopWhenClosed = form.top(Picture::ImgBomb);
            switch (closeBy) {
            case CloseBy::OkButton:
                box.button(QMessageBox::Ok)->click();
                break;
            case CloseBy::Return:
                QTest::keyClick(&box, Qt::Key_Return);
                break;
            case CloseBy::Escape:
                QTest::keyClick(&box, Qt::Key_Escape);
                break;
            case CloseBy::CloseButton:
                box.close();
                break;
            }
        });

        // A dropped bomb put just above the boat, low enough for the next
        // fall tick to test.
        fixture->press({260, 80});
        form.setLeft(Picture::ImgBomb, form.left(Picture::ImgBoat) + 30);
        form.setTop(Picture::ImgBomb, 3760);

        QVERIFY2(QTest::qWaitFor([&] { return !fixture->timerRunning("TmrWin"); }),
                 "the bomb goes on falling");
        QCOMPARE(seen.boxes, 1);
        QCOMPARE(seen.text, QString("You Win!"));
        QCOMPARE(seen.title, QString("Quellmark"));
        QCOMPARE(seen.icon, QMessageBox::NoIcon);
        QCOMPARE(seen.buttons, 1);
        QCOMPARE(seen.boatTicksWhileOpen, 0);
        QCOMPARE(seen.boatWhenClosed, seen.boatWhenOpened);
        QCOMPARE(seen.bombTopWhenClosed, 3760.0f);

        QVERIFY(!fixture->timerRunning("TmrBoat"));
        QVERIFY(!fixture->timerRunning("TmrMove"));
        QVERIFY(!fixture->control("CmdDrop")->isEnabled());
        QCOMPARE(form.left(Picture::ImgBoat), seen.boatWhenOpened);
        QCOMPARE(form.top(Picture::ImgBomb), 3760.0f);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // The announcer's box stops no timer. While it is open the timers raise
    // nothing at all, however long it stays; once it is closed each timer
    // that fell due meanwhile delivers one waiting tick, before any tick of
    // its own: the fall steps once, the boat steps once, and the
    // announcer's waiting tick opens the next box.
    void noTickWhileTheBoxIsOpenAndAtMostOnePerTimerAfter() {
        quellmark::QtGameWindow& form = fixture->form;
        std::array<std::unique_ptr<QSignalSpy>, kTimers> timeouts;
        for (int i = 0; i < kTimers; ++i) {
            timeouts[i] =
                std::make_unique<QSignalSpy>(fixture->ticksOf(kTimerNames[i]), &QTimer::timeout);
        }
        std::optional<Progress> opened, closed, next;
        const auto progress = [&] {
            Progress now{form.top(Picture::ImgBomb), form.left(Picture::ImgBoat), {}};
            for (int i = 0; i < kTimers; ++i) {
                now.timeouts[i] = static_cast<int>(timeouts[i]->count());
            }
            return now;
        };

        QTimer watcher;
        watchForBoxes(watcher, [&](QMessageBox& box) {
            if (!opened) {
                opened = progress();
                letTimePass(2 * kBoatIntervalMs);
                closed = progress();
            } else {
                next = progress();
                watcher.stop();
                // No more boxes: the fall goes on to its put-back.
                form.setText(quellmark::TextBox::TxtEnd, "0");
            }
            box.button(QMessageBox::Ok)->click();
        });

        // A low bomb far from the boat, falling, with a verdict of "1".
        form.setText(quellmark::TextBox::TxtEnd, "1");
        form.setTop(Picture::ImgBomb, 3760);
        form.setEnabled(quellmark::Timer::TmrWin, true);
        form.setEnabled(quellmark::Timer::TmrMove, true);

        QVERIFY2(QTest::qWaitFor([&] { return next.has_value(); }, kWholeFallMs),
                 "no second message box");
        QVERIFY2(QTest::qWaitFor([&] { return !fixture->timerRunning("TmrWin"); }),
                 "the bomb goes on falling");
        QCOMPARE(closed->bombTop, opened->bombTop);
        QCOMPARE(closed->boatLeft, opened->boatLeft);
        for (int i = 0; i < kTimers; ++i) {
            QVERIFY2(closed->timeouts[i] == opened->timeouts[i], kTimerNames[i]);
            QVERIFY2(next->timeouts[i] == closed->timeouts[i], kTimerNames[i]);
        }
        QCOMPARE(next->bombTop, closed->bombTop + quellmark::kBombFallStep);
        QCOMPARE(next->boatLeft, closed->boatLeft - quellmark::kBoatStep);
    }

    void exitDuringAFallStopsEverything() {
        fixture->press({260, 80});
        QVERIFY2(QTest::qWaitFor([&] { return fixture->form.top(Picture::ImgBomb) > 0; }),
                 "the bomb does not fall");
        QVERIFY(fixture->timerRunning("TmrMove"));

        fixture->control<QAction>("MnuFileExit")->trigger();

        QCOMPARE(fixture->endRequests, 1);
        for (const char* timer : {"TmrBoat", "TmrWin", "TmrMove"}) {
            QVERIFY2(!fixture->ticksOf(timer)->isActive(), timer);
        }
        QVERIFY(!fixture->form.isVisible());
        // Nothing reaches the rules any more, input included.
        const float top = fixture->form.top(Picture::ImgBomb);
        fixture->control<QAction>("MnuFileNew")->trigger();
        QCOMPARE(fixture->form.top(Picture::ImgBomb), top);
    }

    void closingTheWindowStopsEverythingQuietly() {
        fixture->press({260, 80});
        QVERIFY(fixture->timerRunning("TmrWin"));
        QVERIFY(fixture->form.close());
        for (const char* timer : {"TmrBoat", "TmrWin", "TmrMove"}) {
            QVERIFY2(!fixture->ticksOf(timer)->isActive(), timer);
        }
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // After a miss is put back, Space drops again without a click first.
    void focusComesBackToDropAfterAMiss() {
        QVERIFY(QTest::qWaitForWindowActive(&fixture->form));
        fixture->form.setLeft(Picture::ImgBomb, -2000);
        QTest::keyClick(fixture->form.windowHandle(), Qt::Key_Space);
        QVERIFY2(QTest::qWaitFor([&] { return !fixture->control("CmdDrop")->isEnabled(); }),
                 "Drop stays enabled");
        QVERIFY2(
            QTest::qWaitFor([&] { return fixture->control("CmdDrop")->isEnabled(); }, kWholeFallMs),
            "Drop is not enabled again");
        QCOMPARE(QApplication::focusWidget(), fixture->control("CmdDrop"));
    }

private:
    std::unique_ptr<FormFixture> fixture;
};

QTEST_MAIN(TestMessageAndEnding)
#include "tst_message_and_ending.moc"
