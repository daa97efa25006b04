// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The contract of GameWindow, held against both windows that carry it out:
// the rules' in-memory test window and the real QtGameWindow. Each case runs
// once per window on the same code; the rules' own tests can then trust the
// in-memory one.

#include "contract_subject.h"
#include "layout.h"
#include "layout_lookup.h"
#include "twips.h"

#include <QTest>

using namespace quellmark;
using quellmark::contract::makeSubject;
using quellmark::contract::Subject;
using quellmark::contract::WindowKind;

Q_DECLARE_METATYPE(quellmark::contract::WindowKind)
Q_DECLARE_METATYPE(quellmark::Picture)
Q_DECLARE_METATYPE(quellmark::TextBox)

namespace {

constexpr std::array kWindows{WindowKind::InMemory, WindowKind::Qt};

// Long enough for any tick, box or press to have come, in either window.
constexpr int kSettleMs = 5000;

enum class Place { Left, Top };

// A bomb over the boat, just low enough for the next fall tick to test: a hit.
void aimAHit(Subject& subject) {
    GameWindow& window = subject.window();
    window.setLeft(Picture::ImgBomb, window.left(Picture::ImgBoat) + 30);
    window.setTop(Picture::ImgBomb, 3760);
}

} // namespace

Q_DECLARE_METATYPE(Place)

class TestWindowContract : public QObject {
    Q_OBJECT

private slots:
    void readGivesTheLastWrite_data();
    void readGivesTheLastWrite();
    void buttonReadGivesTheLastWrite_data();
    void buttonReadGivesTheLastWrite();
    void textWrite_data();
    void textWrite();
    void captionReadGivesTheLastWrite_data();
    void captionReadGivesTheLastWrite();
    void trueStartsAStoppedTimerOneIntervalAway_data();
    void trueStartsAStoppedTimerOneIntervalAway();
    void trueOnARunningTimerKeepsItsCount_data();
    void trueOnARunningTimerKeepsItsCount();
    void falseWithdrawsAWaitingTick_data();
    void falseWithdrawsAWaitingTick();
    void disabledButtonDeliversNoClick_data();
    void disabledButtonDeliversNoClick();
    void noHandlerRunsAfterEndProgram_data();
    void noHandlerRunsAfterEndProgram();

private:
    // One row per window, each named after the window and the case's own row.
    template <typename AddRow> static void forEachWindow(AddRow addRow) {
        for (const WindowKind kind : kWindows) {
            addRow(kind, contract::nameOf(kind));
        }
    }
    static void windowsOnly() {
        QTest::addColumn<WindowKind>("kind");
        forEachWindow([](WindowKind kind, const char* name) { QTest::newRow(name) << kind; });
    }
};

void TestWindowContract::readGivesTheLastWrite_data() {
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<Place>("place");
    QTest::addColumn<float>("twips");
    struct Write {
        const char* name;
        Picture picture;
        Place place;
        float twips;
    };
    const Write writes[] = {
        {"between pixels", Picture::ImgBomb, Place::Left, 1420.5f},
        {"a fraction no pixel shows", Picture::ImgBomb, Place::Top, 0.1f},
        {"left of the client area", Picture::ImgBoat, Place::Left, -2000},
        {"far below the client area", Picture::ImgVrin, Place::Top, 100000},
        {"a place no rule writes", Picture::ImgBoat, Place::Top, -7.5f},
    };
    forEachWindow([&](WindowKind kind, const char* window) {
        for (const Write& write : writes) {
            QTest::addRow("%s: %s", window, write.name)
                << kind << write.picture << write.place << write.twips;
        }
    });
}

void TestWindowContract::readGivesTheLastWrite() {
    QFETCH(WindowKind, kind);
    const std::unique_ptr<Subject> subject = makeSubject(kind);
    QVERIFY2(subject, "the window does not come up");
    QFETCH(Picture, picture);
    QFETCH(Place, place);
    QFETCH(float, twips);
    GameWindow& window = subject->window();
    const layout::Row& row = testing::rowOf(picture);

    // Before any write, the layout's values.
    QCOMPARE(window.left(picture), row.left);
    QCOMPARE(window.width(picture), row.width);
    if (place == Place::Left) {
        window.setLeft(picture, twips);
        QCOMPARE(window.left(picture), twips);
    } else {
        window.setTop(picture, twips);
        QCOMPARE(window.top(picture), twips);
    }
    QCOMPARE(window.width(picture), row.width);
}

void TestWindowContract::buttonReadGivesTheLastWrite_data() {
    windowsOnly();
}

void TestWindowContract::buttonReadGivesTheLastWrite() {
    QFETCH(WindowKind, kind);
    const std::unique_ptr<Subject> subject = makeSubject(kind);
    QVERIFY2(subject, "the window does not come up");
    GameWindow& window = subject->window();
    QCOMPARE(window.enabled(PushButton::CmdDrop), testing::rowOf(PushButton::CmdDrop).enabled);
    window.setEnabled(PushButton::CmdDrop, false);
    QVERIFY(!window.enabled(PushButton::CmdDrop));
    window.setEnabled(PushButton::CmdDrop, true);
    QVERIFY(window.enabled(PushButton::CmdDrop));
}

// TxtNum's change handler puts a text that is no guess back to "0" at once,
// so whether it ran shows in the text itself.
void TestWindowContract::textWrite_data() {
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<TextBox>("box");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("read");
    struct Write {
        const char* name;
        TextBox box;
        const char* held;
        const char* written;
        const char* read;
    };
    const Write writes[] = {
        {"a change runs the handler inside the write", TextBox::TxtNum, "3360", "5000", "0"},
        {"a lone minus too", TextBox::TxtNum, "3360", "-", "0"},
        {"a kept guess reads back", TextBox::TxtNum, "3360", "12.5", "12.5"},
        {"the same text runs nothing", TextBox::TxtNum, "5000", "5000", "5000"},
        {"the same lone minus runs nothing", TextBox::TxtNum, "-", "-", "-"},
        {"the verdict box has no handler", TextBox::TxtEnd, "0", "5000", "5000"},
        {"the verdict box reads back", TextBox::TxtEnd, "0", "1", "1"},
    };
    forEachWindow([&](WindowKind kind, const char* window) {
        for (const Write& write : writes) {
            QTest::addRow("%s: %s", window, write.name)
                << kind << write.box << write.held << write.written << write.read;
        }
    });
}

void TestWindowContract::textWrite() {
    QFETCH(WindowKind, kind);
    const std::unique_ptr<Subject> subject = makeSubject(kind);
    QVERIFY2(subject, "the window does not come up");
    QFETCH(TextBox, box);
    QFETCH(QString, held);
    QFETCH(QString, written);
    QFETCH(QString, read);
    subject->putText(box, held.toStdString());
    QCOMPARE(QString::fromStdString(subject->window().text(box)), held);

    subject->window().setText(box, written.toStdString());
    QCOMPARE(QString::fromStdString(subject->window().text(box)), read);
}

void TestWindowContract::captionReadGivesTheLastWrite_data() {
    windowsOnly();
}

// Every label starts with its layout caption and shows what is written,
// the same text again included.
void TestWindowContract::captionReadGivesTheLastWrite() {
    QFETCH(WindowKind, kind);
    const std::unique_ptr<Subject> subject = makeSubject(kind);
    QVERIFY2(subject, "the window does not come up");
    GameWindow& window = subject->window();
    for (const Label label : layout::kLabels) {
        const std::string laidOut(testing::rowOf(label).caption);
        QCOMPARE(window.caption(label), laidOut);
        window.setCaption(label, "12");
        QCOMPARE(window.caption(label), std::string("12"));
        window.setCaption(label, "12");
        QCOMPARE(window.caption(label), std::string("12"));
        window.setCaption(label, "");
        QCOMPARE(window.caption(label), std::string());
    }
}

void TestWindowContract::trueStartsAStoppedTimerOneIntervalAway_data() {
    windowsOnly();
}

void TestWindowContract::trueStartsAStoppedTimerOneIntervalAway() {
    QFETCH(WindowKind, kind);
    const std::unique_ptr<Subject> subject = makeSubject(kind);
    QVERIFY2(subject, "the window does not come up");
    const int intervalMs = testing::rowOf(Timer::TmrBoat).intervalMs;
    subject->window().setEnabled(Timer::TmrBoat, false);
    QVERIFY(!subject->running(Timer::TmrBoat));
    subject->window().setEnabled(Timer::TmrBoat, true);
    QVERIFY(subject->running(Timer::TmrBoat));
    QVERIFY2(subject->msToNextTick(Timer::TmrBoat) > intervalMs * 3 / 4,
             qPrintable(QString::number(subject->msToNextTick(Timer::TmrBoat))));
}

void TestWindowContract::trueOnARunningTimerKeepsItsCount_data() {
    windowsOnly();
}

// Half an interval into its count, true again leaves the next tick where it
// was; a restart would push it a whole interval away.
void TestWindowContract::trueOnARunningTimerKeepsItsCount() {
    QFETCH(WindowKind, kind);
    const std::unique_ptr<Subject> subject = makeSubject(kind);
    QVERIFY2(subject, "the window does not come up");
    const int intervalMs = testing::rowOf(Timer::TmrBoat).intervalMs;
    subject->window().setEnabled(Timer::TmrBoat, false);
    subject->window().setEnabled(Timer::TmrBoat, true);
    subject->letTimePass(intervalMs / 2);
    subject->window().setEnabled(Timer::TmrBoat, true);
    QVERIFY(subject->running(Timer::TmrBoat));
    QVERIFY2(subject->msToNextTick(Timer::TmrBoat) <= intervalMs * 3 / 4,
             qPrintable(QString::number(subject->msToNextTick(Timer::TmrBoat))));
}

void TestWindowContract::falseWithdrawsAWaitingTick_data() {
    windowsOnly();
}

// The hit's box stays open until the announcer has fallen due; its tick
// waits behind the handler, which stops it once the box is closed. With a
// verdict of "1" and the bomb low, a tick delivered after all would
// announce, showing a second box.
void TestWindowContract::falseWithdrawsAWaitingTick() {
    QFETCH(WindowKind, kind);
    const std::unique_ptr<Subject> subject = makeSubject(kind);
    QVERIFY2(subject, "the window does not come up");
    subject->window().setEnabled(Timer::TmrBoat, false);
    subject->putText(TextBox::TxtEnd, "1");
    subject->holdNextMessageUntilDue(Timer::TmrMove);
    subject->clickDrop();
    QVERIFY(subject->running(Timer::TmrWin));
    aimAHit(*subject);

    QVERIFY(subject->waitFor([&] { return !subject->running(Timer::TmrWin); }, kSettleMs));
    QCOMPARE(subject->messagesShown(), 1);
    QVERIFY(!subject->running(Timer::TmrMove));
    subject->letTimePass(testing::rowOf(Timer::TmrWin).intervalMs * 3);
    QCOMPARE(subject->messagesShown(), 1);
    QCOMPARE(subject->window().top(Picture::ImgBomb), 3760.0f);
}

void TestWindowContract::disabledButtonDeliversNoClick_data() {
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<bool>("enabled");
    forEachWindow([](WindowKind kind, const char* window) {
        QTest::addRow("%s: enabled", window) << kind << true;
        QTest::addRow("%s: disabled", window) << kind << false;
    });
}

void TestWindowContract::disabledButtonDeliversNoClick() {
    QFETCH(WindowKind, kind);
    const std::unique_ptr<Subject> subject = makeSubject(kind);
    QVERIFY2(subject, "the window does not come up");
    QFETCH(bool, enabled);
    subject->window().setEnabled(PushButton::CmdDrop, enabled);
    subject->clickDrop();
    // CmdDrop_Click starts the fall.
    QCOMPARE(subject->running(Timer::TmrWin), enabled);
    QCOMPARE(subject->window().enabled(PushButton::CmdDrop), false);
}

void TestWindowContract::noHandlerRunsAfterEndProgram_data() {
    windowsOnly();
}

// Every way into the rules, tried once the program has ended: a tick (the
// boat's), a press (which would aim), a click on "Drop" (which would start
// the fall) and a change of the guess (whose handler would put it back to 0).
void TestWindowContract::noHandlerRunsAfterEndProgram() {
    QFETCH(WindowKind, kind);
    const std::unique_ptr<Subject> subject = makeSubject(kind);
    QVERIFY2(subject, "the window does not come up");
    GameWindow& window = subject->window();
    const float boatLeft = window.left(Picture::ImgBoat);
    window.endProgram();
    QVERIFY(subject->ended());

    subject->letTimePass(testing::rowOf(Timer::TmrBoat).intervalMs * 3 / 2);
    subject->pressBackground({50, 150});
    subject->clickDrop();
    window.setText(TextBox::TxtNum, "5000");

    QCOMPARE(window.left(Picture::ImgBoat), boatLeft);
    QCOMPARE(window.left(Picture::ImgBomb), testing::rowOf(Picture::ImgBomb).left);
    QVERIFY(!subject->running(Timer::TmrWin));
    QCOMPARE(window.text(TextBox::TxtNum), std::string("5000"));
    QCOMPARE(subject->messagesShown(), 0);
}

QTEST_MAIN(TestWindowContract)
#include "tst_window_contract.moc"
