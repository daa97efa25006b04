// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// What assistive technology finds in the window, read through Qt's
// accessible interfaces as the at-spi bridge reads them: a frame, the sky
// and sea with "Drop" and the shown pictures at their places, the bomb's and
// the boat's places in words, the win box; notices of moves no faster than
// a person can follow; and that no action or text change on a hidden or
// disabled control changes the game, the hidden "Go" above all, which once
// gave a win for a bomb dropped far from the boat.

#include "form_fixture.h"
#include "layout.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>

#include <algorithm>
#include <functional>
#include <vector>

using quellmark::Picture;
using quellmark::PushButton;
using quellmark::TextBox;
using quellmark::Timer;

namespace {

// How long a fall, or any wait here, may take on a busy machine: a fall
// takes about 2.6 s when idle.
constexpr int kFallDeadlineMs = 30000;
// Notices closer together than this come faster than a screen reader can
// say them.
constexpr qint64 kLeastHearableGapMs = 250;

QAccessibleInterface* accessibleOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString roleName(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Window:
        return "frame";
    case QAccessible::MenuBar:
        return "menu bar";
    case QAccessible::Graphic:
        return "image";
    case QAccessible::PushButton:
        return "button";
    case QAccessible::StaticText:
        return "label";
    case QAccessible::EditableText:
        return "text";
    default:
        return QString::number(role);
    }
}

// "role name" of each child, in order.
QStringList childrenOf(QAccessibleInterface* parent) {
    QStringList children;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        children << roleName(child->role()) + " " + child->text(QAccessible::Name);
    }
    return children;
}

// Whether `list` holds `expected` in this order, with anything between.
bool inThisOrder(const QStringList& list, const QStringList& expected) {
    qsizetype at = 0;
    for (const QString& item : list) {
        if (at < expected.size() && item == expected[at]) {
            ++at;
        }
    }
    return at == expected.size();
}

// How many controls the layout shows: every one laid out visible but the
// timers, which are never drawn.
qsizetype shownInLayout() {
    return std::count_if(quellmark::layout::kRows.begin(), quellmark::layout::kRows.end(),
                         [](const quellmark::layout::Row& row) {
                             return row.visible && row.kind != quellmark::layout::Kind::Timer;
                         });
}

QList<QAccessibleInterface*> childInterfaces(QAccessibleInterface* parent) {
    QList<QAccessibleInterface*> children;
    for (int i = 0; i < parent->childCount(); ++i) {
        children << parent->child(i);
    }
    return children;
}

QAccessibleInterface* childNamed(QAccessibleInterface* parent, const QString& name) {
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i)->text(QAccessible::Name) == name) {
            return parent->child(i);
        }
    }
    return nullptr;
}

// Whatever of the game a control's input could change.
struct GameState {
    float bombLeft = 0;
    QString guess;
    QString verdict;
    bool falling = false;
    bool announcing = false;
    bool dropEnabled = false;
    QString focus;

    bool operator==(const GameState&) const = default;
};

char* toString(const GameState& state) {
    return QTest::toString(QString("bomb at %1, guess \"%2\", verdict \"%3\", falling %4, "
                                   "announcing %5, Drop enabled %6, focus on \"%7\"")
                               .arg(state.bombLeft)
                               .arg(state.guess, state.verdict)
                               .arg(state.falling)
                               .arg(state.announcing)
                               .arg(state.dropEnabled)
                               .arg(state.focus));
}

// The ways input may reach a control from outside.
enum class Route {
    EveryAction,    // every action a control may have, offered or not
    WriteValue,     // its value written: a text box's text
    EditAsText,     // its text edited, and selected, through the text interfaces
    ClickByProgram, // a click that comes by no accessibility at all
    WriteByProgram  // a text box's text written past the rules, as Qt's own
                    // interface for a text box would
};

// Which controls a row tries, and in which case: the hidden panel at the
// start, "Drop" while it is disabled during a fall.
struct Target {
    const char* name;
    bool duringFall;
};

constexpr Target kHiddenOrDisabled[] = {
    {"CmdGo", false}, {"TxtNum", false}, {"TxtEnd", false}, {"Label1", false}, {"CmdDrop", true}};

// Calls `seen` with each message box that opens, from inside its own event
// loop, since the tick that opened it does not return until it is closed.
void watchForBoxes(QTimer& watcher, std::function<void(QMessageBox&)> seen) {
    constexpr int kLookEveryMs = 5;
    watcher.setInterval(kLookEveryMs);
    QObject::connect(&watcher, &QTimer::timeout, &watcher, [seen = std::move(seen)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr && box->isVisible()) {
            seen(*box);
        }
    });
    watcher.start();
}

// What the listener heard: each notice with the picture's name, description
// and box as they were when it came.
struct Notice {
    qint64 atMs;
    QAccessible::Event type;
    QString name;
    QString description;
    QRect rect;
};

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void init() {
        notices.clear();
        fixture = std::make_unique<FormFixture>();
        QVERIFY(fixture->show());
    }
    void cleanup() { fixture.reset(); }

    void frameAndSkyAndSeaAtStart() {
        QAccessibleInterface* frame = accessibleOf(&fixture->form);
        QVERIFY(frame != nullptr);
        QCOMPARE(frame->role(), QAccessible::Window);
        QCOMPARE(frame->text(QAccessible::Name), QString("Form1"));
        QVERIFY(frame->text(QAccessible::Description).startsWith("Quellmark"));
        QVERIFY(!frame->state().invisible);
        QCOMPARE(childrenOf(frame), QStringList({"menu bar ", "image Sky and sea"}));

        QAccessibleInterface* skyAndSea = skyAndSeaOf();
        QCOMPARE(skyAndSea->rect(), QRect(fixture->clientArea()->mapToGlobal(QPoint(0, 0)),
                                          fixture->clientArea()->size()));
        QVERIFY(!skyAndSea->text(QAccessible::Description).isEmpty());
        // What shows, front to back: "Drop", the rider, the boat and the
        // bomb among whatever else the layout shows, and nothing of the
        // hidden panel or the hidden picture.
        const QStringList children = childrenOf(skyAndSea);
        QVERIFY2(inThisOrder(children, {"button Drop", "image Rider", "image Boat", "image Bomb"}),
                 qPrintable(children.join(", ")));
        QCOMPARE(children.size(), shownInLayout());
        for (int i = 0; i < skyAndSea->childCount(); ++i) {
            QVERIFY2(!skyAndSea->child(i)->state().invisible, qPrintable(children[i]));
        }

        QAccessibleInterface* drop = childNamed(skyAndSea, "Drop");
        QVERIFY(drop->state().focused);
        QVERIFY(!drop->state().disabled);
        QVERIFY(drop->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        QCOMPARE(drop->rect(),
                 QRect(fixture->control("CmdDrop")->mapToGlobal(QPoint(0, 0)), QSize(33, 25)));
    }

    void picturesAtStart_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("box"); // in the client area, as laid out
        QTest::addColumn<QString>("description");
        QTest::newRow("rider") << "Rider" << QRect(216, 211, 25, 29) << "";
        QTest::newRow("boat") << "Boat" << QRect(224, 240, 59, 41)
                              << "sailing left, at the right of the sea";
        QTest::newRow("bomb") << "Bomb" << QRect(128, 0, 17, 25) << "left of the boat";
    }
    void picturesAtStart() {
        QFETCH(QString, name);
        QFETCH(QRect, box);
        QFETCH(QString, description);
        QAccessibleInterface* picture = childNamed(skyAndSeaOf(), name);
        QVERIFY(picture != nullptr);
        QCOMPARE(picture->role(), QAccessible::Graphic);
        QCOMPARE(picture->rect(), globalBox(box));
        QCOMPARE(picture->text(QAccessible::Description), description);
        QVERIFY(!picture->state().invisible);
        QCOMPARE(picture->parent(), skyAndSeaOf());
        QCOMPARE(skyAndSeaOf()->indexOfChild(picture),
                 childrenOf(skyAndSeaOf()).indexOf("image " + name));
        // What lies in front at the picture's middle, where "Drop" is not.
        const QPoint middle = picture->rect().center();
        QCOMPARE(skyAndSeaOf()->childAt(middle.x(), middle.y()), picture);
    }

    void aPressOnDropByAccessibilityDropsAndTheBombFollows() {
        const QList<QAccessibleInterface*> shownAtStart = childInterfaces(skyAndSeaOf());
        QAccessibleInterface* drop = childNamed(skyAndSeaOf(), "Drop");
        drop->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY2(QTest::qWaitFor([&] { return fixture->timerRunning("TmrWin"); }, kFallDeadlineMs),
                 "the bomb does not fall");

        QVERIFY(drop->state().disabled);
        QVERIFY(drop->actionInterface()->actionNames().isEmpty());
        QAccessibleInterface* bomb = childNamed(skyAndSeaOf(), "Bomb");
        const int topAtDrop = bomb->rect().top();
        QVERIFY2(
            QTest::qWaitFor([&] { return bomb->rect().top() > topAtDrop + 50; }, kFallDeadlineMs),
            "the bomb's box does not follow its fall");
        QCOMPARE(bomb->rect(), globalBox(fixture->pictureBox("ImgBomb")));
        // The same objects, whatever a label there may say by now.
        QCOMPARE(childInterfaces(skyAndSeaOf()), shownAtStart);
    }

    void theWinBoxIsAnAlertOverTheFrame() {
        QAccessible::Role role = QAccessible::NoRole;
        QString title;
        QStringList texts;
        bool dropDisabled = false;
        QTimer watcher;
        watchForBoxes(watcher, [&](QMessageBox& box) {
            watcher.stop();
            QAccessibleInterface* alert = accessibleOf(&box);
            role = alert->role();
            title = alert->text(QAccessible::Name);
            for (int i = 0; i < alert->childCount(); ++i) {
                texts << alert->child(i)->text(QAccessible::Name);
            }
            dropDisabled = childNamed(skyAndSeaOf(), "Drop")->state().disabled;
            box.button(QMessageBox::Ok)->click();
        });
        // A dropped bomb put just above the boat, low enough for the next
        // fall tick to test.
        fixture->control<QAbstractButton>("CmdDrop")->click();
        fixture->form.setLeft(Picture::ImgBomb, fixture->form.left(Picture::ImgBoat) + 30);
        fixture->form.setTop(Picture::ImgBomb, 3760);
        QVERIFY2(QTest::qWaitFor([&] { return !fixture->timerRunning("TmrWin"); }, kFallDeadlineMs),
                 "the fall does not end");

        QCOMPARE(role, QAccessible::AlertMessage);
        QCOMPARE(title, QString("Quellmark"));
        QVERIFY2(texts.contains("You Win!"), qPrintable(texts.join(", ")));
        QVERIFY(dropDisabled);
        QAccessibleInterface* bomb = childNamed(skyAndSeaOf(), "Bomb");
        QCOMPARE(bomb->text(QAccessible::Description), QString("at the boat"));
    }

    void placesInWords_data() {
        QTest::addColumn<float>("bombLeft");
        QTest::addColumn<float>("bombTop");
        QTest::addColumn<float>("boatLeft");
        QTest::addColumn<QString>("bombPlace");
        QTest::addColumn<QString>("boatPlace");
        const QString boatAtRight = "sailing left, at the right of the sea";
        QTest::newRow("bomb left of the boat")
            << 1920.f << 0.f << 3360.f << "left of the boat" << boatAtRight;
        // As in the hit test, the boat's edges are outside it.
        QTest::newRow("bomb on the boat's left edge")
            << 3360.f << 0.f << 3360.f << "left of the boat" << boatAtRight;
        QTest::newRow("bomb above the boat")
            << 3500.f << 0.f << 3360.f << "above the boat" << boatAtRight;
        QTest::newRow("bomb at the boat")
            << 3500.f << 3700.f << 3360.f << "at the boat" << boatAtRight;
        QTest::newRow("bomb right of the boat")
            << 4300.f << 0.f << 3360.f << "right of the boat" << boatAtRight;
        QTest::newRow("boat in the middle") << 1920.f << 0.f << 1500.f << "above the boat"
                                            << "sailing left, in the middle of the sea";
        QTest::newRow("boat at the left") << 1920.f << 0.f << 0.f << "right of the boat"
                                          << "sailing left, at the left of the sea";
        QTest::newRow("boat partly past the left edge")
            << 1920.f << 0.f << -600.f << "right of the boat"
            << "sailing left, at the left of the sea";
    }
    void placesInWords() {
        QFETCH(float, bombLeft);
        QFETCH(float, bombTop);
        QFETCH(float, boatLeft);
        QFETCH(QString, bombPlace);
        QFETCH(QString, boatPlace);
        fixture->form.setEnabled(Timer::TmrBoat, false);
        fixture->form.setLeft(Picture::ImgBomb, bombLeft);
        fixture->form.setTop(Picture::ImgBomb, bombTop);
        fixture->form.setLeft(Picture::ImgBoat, boatLeft);
        QCOMPARE(childNamed(skyAndSeaOf(), "Bomb")->text(QAccessible::Description), bombPlace);
        QCOMPARE(childNamed(skyAndSeaOf(), "Boat")->text(QAccessible::Description), boatPlace);
        QCOMPARE(childNamed(skyAndSeaOf(), "Boat")->rect(),
                 globalBox(fixture->pictureBox("ImgBoat")));
    }

    // During a fall the bomb moves fifty times a second; its notices come
    // often enough to follow it, never faster than they can be heard, and
    // the last one tells where it ended.
    void noticesOfAFallComeNoFasterThanTheyCanBeHeard() {
        std::vector<Notice>& heard = listen();
        fixture->control<QAbstractButton>("CmdDrop")->click();
        QVERIFY2(QTest::qWaitFor([&] { return !fixture->timerRunning("TmrWin"); }, kFallDeadlineMs),
                 "the fall does not end");
        const QRect putBack = globalBox(fixture->pictureBox("ImgBomb"));
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return !bombMoves(heard).empty() &&
                                bombMoves(heard).back().rect == putBack;
                     },
                     kFallDeadlineMs),
                 "the bomb's place after the fall is never told");

        const std::vector<Notice> moves = bombMoves(heard);
        QVERIFY2(moves.size() >= 3, qPrintable(QString::number(moves.size())));
        for (std::size_t i = 1; i < moves.size(); ++i) {
            QVERIFY2(moves[i].atMs - moves[i - 1].atMs >= kLeastHearableGapMs,
                     qPrintable(QString("%1 ms apart").arg(moves[i].atMs - moves[i - 1].atMs)));
        }
        // Each notice told the picture's place as it then was.
        QVERIFY(moves.front().rect != putBack);
    }

    // A change of place is told at once, and a second one soon after is
    // told too, once the gap has passed.
    void eachChangeOfPlaceIsTold() {
        fixture->form.setEnabled(Timer::TmrBoat, false);
        std::vector<Notice>& heard = listen();
        fixture->press({260, 150}); // above the boat
        QVERIFY2(
            QTest::qWaitFor([&] { return told(heard, "above the boat") >= 0; }, kFallDeadlineMs),
            "\"above the boat\" is never told");
        fixture->press({295, 150}); // beyond its right end
        QVERIFY2(
            QTest::qWaitFor([&] { return told(heard, "right of the boat") >= 0; }, kFallDeadlineMs),
            "\"right of the boat\" is never told");
        const qint64 gap = heard[told(heard, "right of the boat")].atMs -
                           heard[told(heard, "above the boat")].atMs;
        QVERIFY2(gap >= kLeastHearableGapMs, qPrintable(QString("%1 ms apart").arg(gap)));
    }

    void hiddenAndDisabledControlsOfferNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("duringFall");
        for (const Target& target : kHiddenOrDisabled) {
            QTest::newRow(target.name) << QString(target.name) << target.duringFall;
        }
    }
    void hiddenAndDisabledControlsOfferNothing() {
        QFETCH(QString, name);
        QFETCH(bool, duringFall);
        QAccessibleInterface* control = prepare(name, duringFall);
        QVERIFY(control->state().invisible || control->state().disabled);
        QVERIFY(!control->state().focusable);
        if (QAccessibleActionInterface* actions = control->actionInterface()) {
            QCOMPARE(actions->actionNames(), QStringList());
        }
        QVERIFY(control->editableTextInterface() == nullptr);
        // Out of the tree a reader walks, if hidden.
        QCOMPARE(skyAndSeaOf()->indexOfChild(control) < 0, control->state().invisible);
    }

    void inputOnHiddenOrDisabledControlsChangesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("duringFall");
        QTest::addColumn<Route>("route");
        for (const Target& target : kHiddenOrDisabled) {
            const QString name(target.name);
            QTest::addRow("%s, every action", target.name)
                << name << target.duringFall << Route::EveryAction;
            QTest::addRow("%s, value written", target.name)
                << name << target.duringFall << Route::WriteValue;
            QTest::addRow("%s, text edited", target.name)
                << name << target.duringFall << Route::EditAsText;
            if (name.startsWith("Cmd")) {
                QTest::addRow("%s, clicked by program", target.name)
                    << name << target.duringFall << Route::ClickByProgram;
            }
            if (name.startsWith("Txt")) {
                QTest::addRow("%s, written by program", target.name)
                    << name << target.duringFall << Route::WriteByProgram;
            }
        }
    }
    void inputOnHiddenOrDisabledControlsChangesNothing() {
        QFETCH(QString, name);
        QFETCH(bool, duringFall);
        QFETCH(Route, route);
        QAccessibleInterface* control = prepare(name, duringFall);
        const GameState before = state();
        apply(route, name, control);
        QCOMPARE(state(), before);
    }

    // The other side of the rule: a text box that could be seen would take
    // typing and run its change handler, which puts a lone minus back to
    // "0". Nothing in play shows one.
    void aShownBoxTakesTyping() {
        auto* guess = fixture->control<QLineEdit>("TxtNum");
        guess->show();
        guess->setFocus();
        guess->selectAll();
        QTest::keyClicks(guess, "-");
        QCOMPARE(QString::fromStdString(fixture->form.text(TextBox::TxtNum)), QString("0"));
        QTest::keyClicks(guess, "12");
        QCOMPARE(QString::fromStdString(fixture->form.text(TextBox::TxtNum)), QString("012"));
    }

    // The fault as it was found: "Go" pressed while the boat lies under the
    // panel's starting guess, then a drop far from the boat. Nothing may
    // say "You Win!".
    void noFalseWinFromTheHiddenPanel_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Route>("route");
        QTest::newRow("Go pressed by accessibility") << "CmdGo" << Route::EveryAction;
        QTest::newRow("Go clicked by program") << "CmdGo" << Route::ClickByProgram;
        QTest::newRow("verdict written by accessibility") << "TxtEnd" << Route::WriteValue;
        QTest::newRow("verdict edited by accessibility") << "TxtEnd" << Route::EditAsText;
        QTest::newRow("verdict written past the rules") << "TxtEnd" << Route::WriteByProgram;
    }
    void noFalseWinFromTheHiddenPanel() {
        QFETCH(QString, name);
        QFETCH(Route, route);
        // The boat stays where the guess ("3360", its starting Left) is on it.
        fixture->form.setEnabled(Timer::TmrBoat, false);
        QCOMPARE(QString::fromStdString(fixture->form.text(TextBox::TxtNum)), QString("3360"));
        int boxes = 0;
        QTimer watcher;
        watchForBoxes(watcher, [&](QMessageBox& box) {
            ++boxes;
            box.button(QMessageBox::Ok)->click();
        });

        apply(route, name, accessibleOf(fixture->control(name.toLatin1().constData())));
        fixture->press({20, 150}); // the sky far left of the boat
        QCOMPARE(fixture->form.left(Picture::ImgBomb), 220.0f);
        fixture->control<QAbstractButton>("CmdDrop")->click();
        QVERIFY(fixture->timerRunning("TmrWin"));
        QVERIFY2(QTest::qWaitFor([&] { return fixture->form.enabled(PushButton::CmdDrop); },
                                 kFallDeadlineMs),
                 "Drop is not enabled again after the miss");
        QCOMPARE(boxes, 0);
    }

private:
    QAccessibleInterface* skyAndSeaOf() { return accessibleOf(fixture->clientArea()); }

    QRect globalBox(const QRect& box) {
        return {fixture->clientArea()->mapToGlobal(box.topLeft()), box.size()};
    }

    GameState state() {
        quellmark::QtGameWindow& form = fixture->form;
        const QWidget* focus = form.focusWidget();
        return {form.left(Picture::ImgBomb),
                QString::fromStdString(form.text(TextBox::TxtNum)),
                QString::fromStdString(form.text(TextBox::TxtEnd)),
                fixture->timerRunning("TmrWin"),
                fixture->timerRunning("TmrMove"),
                form.enabled(PushButton::CmdDrop),
                focus != nullptr ? focus->objectName() : QString()};
    }

    // The control's interface, "Drop" disabled by a fall if asked.
    QAccessibleInterface* prepare(const QString& name, bool duringFall) {
        if (duringFall) {
            fixture->control<QAbstractButton>("CmdDrop")->click();
        }
        return accessibleOf(fixture->control(name.toLatin1().constData()));
    }

    void apply(Route route, const QString& name, QAccessibleInterface* control) {
        QWidget* widget = fixture->control(name.toLatin1().constData());
        switch (route) {
        case Route::EveryAction:
            if (QAccessibleActionInterface* actions = control->actionInterface()) {
                QStringList names = actions->actionNames();
                names << QAccessibleActionInterface::pressAction()
                      << QAccessibleActionInterface::setFocusAction()
                      << QAccessibleActionInterface::toggleAction();
                for (const QString& action : names) {
                    actions->doAction(action);
                }
            }
            break;
        case Route::WriteValue:
            control->setText(QAccessible::Value, "1");
            break;
        case Route::EditAsText:
            if (QAccessibleEditableTextInterface* edit = control->editableTextInterface()) {
                edit->deleteText(0, control->textInterface()->characterCount());
                edit->insertText(0, "1");
            }
            if (QAccessibleTextInterface* text = control->textInterface()) {
                text->setCursorPosition(0);
                text->addSelection(0, 1);
            }
            break;
        case Route::ClickByProgram:
            qobject_cast<QAbstractButton*>(widget)->click();
            break;
        case Route::WriteByProgram:
            qobject_cast<QLineEdit*>(widget)->setText("1");
            break;
        }
        // A pressed button is clicked when it comes up again.
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            QVERIFY2(QTest::qWaitFor([&] { return !button->isDown(); }, kFallDeadlineMs),
                     "the button stays down");
        }
        QCoreApplication::processEvents();
    }

    // From now on every notice of the pictures, as it comes.
    std::vector<Notice>& listen() {
        clock.start();
        fixture->pictures().listenToNotices([this](QAccessibleEvent& event) {
            QAccessibleInterface* picture = event.accessibleInterface();
            notices.push_back({clock.elapsed(), event.type(), picture->text(QAccessible::Name),
                               picture->text(QAccessible::Description), picture->rect()});
        });
        return notices;
    }

    static std::vector<Notice> bombMoves(const std::vector<Notice>& heard) {
        std::vector<Notice> moves;
        for (const Notice& notice : heard) {
            if (notice.name == "Bomb" && notice.type == QAccessible::LocationChanged) {
                moves.push_back(notice);
            }
        }
        return moves;
    }

    // Where the bomb's description was first told as this, or -1.
    static int told(const std::vector<Notice>& heard, const QString& description) {
        for (std::size_t i = 0; i < heard.size(); ++i) {
            if (heard[i].name == "Bomb" && heard[i].type == QAccessible::DescriptionChanged &&
                heard[i].description == description) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    std::unique_ptr<FormFixture> fixture;
    QElapsedTimer clock;
    std::vector<Notice> notices;
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
