// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "test_window.h"

#include "layout_lookup.h"

#include <QTest>

#include <algorithm>
#include <cstddef>
#include <sstream>

namespace quellmark::testing {

namespace {

using layout::kLabels;
using layout::kPictures;
using layout::kPushButtons;
using layout::kTextBoxes;
using layout::kTimers;

// Only records the failure: QTest::qFail does not by itself leave the caller, so each caller
// returns on its own where it must not go on. The place reported is this line, not the test's, so
// the message has to say what went wrong.
void fail(const char* what) {
    QTest::qFail(what, __FILE__, __LINE__);
}

} // namespace

const char* eventName(Event event) {
    switch (event) {
    case Event::None:
        return "none";
    case Event::FormLoad:
        return "Form_Load";
    case Event::FormMouseDown:
        return "Form_MouseDown";
    case Event::CmdDropClick:
        return "CmdDrop_Click";
    case Event::CmdGoClick:
        return "CmdGo_Click";
    case Event::TxtNumChange:
        return "TxtNum_Change";
    case Event::TmrBoatTimer:
        return "TmrBoat_Timer";
    case Event::TmrWinTimer:
        return "TmrWin_Timer";
    case Event::TmrMoveTimer:
        return "TmrMove_Timer";
    case Event::MnuFileNewClick:
        return "MnuFileNew_Click";
    case Event::MnuFileExitClick:
        return "MnuFileExit_Click";
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, so a
    // compiler can warn when a new event lacks its name.
    return "?";
}

// QTest prints a compared value through toString and frees the result with delete[], so the text
// must be a qstrdup copy, not the literal itself.
char* toString(Event event) {
    return qstrdup(eventName(event));
}

// Fills the state straight from the layout rows, without the setters, so no change handler runs
// while the window is being built.
TestWindow::TestWindow() {
    for (const Picture picture : kPictures) {
        const layout::Row& row = rowOf(picture);
        left_[picture] = row.left;
        top_[picture] = row.top;
        width_[picture] = row.width;
    }
    // Creating a timer that the layout enables starts its count.
    for (const Timer timer : kTimers) {
        const layout::Row& row = rowOf(timer);
        TimerState& state = timerState(timer);
        // A pointer back to this very window: a copied or moved TestWindow would carry timers that
        // still point at the old one.
        state.window = this;
        state.id = timer;
        state.enabled = row.enabled;
        state.intervalMs = row.intervalMs;
        // One interval into the count. For a timer laid out stopped this is only a placeholder,
        // since setEnabled works out a new due time when it starts.
        state.dueMs = row.intervalMs;
        // The position in the layout settles which timer goes first when two fall due at the same
        // millisecond, see nextDue.
        state.creationOrder = static_cast<int>(layout::positionOf(row));
    }
    for (const PushButton button : kPushButtons) {
        buttonEnabled_[button] = rowOf(button).enabled;
    }
    for (const TextBox box : kTextBoxes) {
        texts_[box] = std::string(rowOf(box).caption);
    }
    for (const Label label : kLabels) {
        captions_[label] = std::string(rowOf(label).caption);
    }
    txtNumMaxLength_ = rowOf(TextBox::TxtNum).maxLength;
}

TestWindow::~TestWindow() {
    // A test that has already failed may have stopped before using its draws, so leftovers count
    // only when nothing else went wrong.
    if (!draws_.empty() && !QTest::currentTestFailed()) {
        fail("scripted random draws were left over");
    }
}

float TestWindow::left(Picture picture) const {
    return left_[picture];
}
float TestWindow::top(Picture picture) const {
    return top_[picture];
}
float TestWindow::width(Picture picture) const {
    return width_[picture];
}
void TestWindow::setLeft(Picture picture, float twips) {
    left_[picture] = twips;
}
void TestWindow::setTop(Picture picture, float twips) {
    top_[picture] = twips;
}

void TestWindow::setEnabled(Timer timer, bool enabled) {
    TimerState& state = timerState(timer);
    // Only a stopped timer starts a new count: enabled at 1000 with an interval of 100, it is due
    // at 1100. Enabling a running one again leaves its due time alone.
    if (enabled && !state.enabled) {
        state.dueMs = nowMs_ + state.intervalMs;
    }
    if (!enabled) {
        gate_.withdrawTick(state);
    }
    state.enabled = enabled;
}

// Meaningful only while the timer runs; a stopped one keeps its last due time, which the clock may
// have passed.
int TestWindow::msToNextTick(Timer timer) const {
    return timerState(timer).dueMs - nowMs_;
}

bool TestWindow::enabled(PushButton button) const {
    return buttonEnabled_[button];
}
void TestWindow::setEnabled(PushButton button, bool enabled) {
    buttonEnabled_[button] = enabled;
}
bool TestWindow::enabled(Timer timer) const {
    return timerState(timer).enabled;
}

std::string TestWindow::text(TextBox box) const {
    return texts_[box];
}

void TestWindow::setText(TextBox box, const std::string& text) {
    // Writing the text already there is no change, so no handler runs. Otherwise the text is
    // stored first, and the handler reads the new one.
    if (texts_[box] == text) {
        return;
    }
    texts_[box] = text;
    // Nested in the writing handler, so not through the gate; but once the
    // program has ended no handler runs at all.
    if (const layout::RulesHandler onChange = rowOf(box).handler.value_or(nullptr);
        onChange != nullptr && !gate_.closed()) {
        run(Event::TxtNumChange, [this, onChange] { (game_.*onChange)(); });
    }
}

// Unlike setText, runs no change handler, even when the text differs.
void TestWindow::putText(TextBox box, const std::string& text) {
    texts_[box] = text;
}

std::string TestWindow::caption(Label label) const {
    return captions_[label];
}

void TestWindow::setCaption(Label label, const std::string& caption) {
    captions_[label] = caption;
}

void TestWindow::showMessage(const std::string& text) {
    // The snapshot is taken as the box opens, so it shows what the handler had done up to then and
    // nothing it does afterwards.
    messages_.push_back({text, running_, nowMs_, snapshot()});
    if (!holdNextMessageFor_) {
        return;
    }
    // Read once before the loop, because the loop moves this same timer's due time on. The hold is
    // then cleared, so it covers one message only.
    const int closedAtMs = timerState(*holdNextMessageFor_).dueMs;
    holdNextMessageFor_.reset();
    // While the box is open the clock runs on, and the ticks that fall due
    // go to the gate, busy with the handler that showed the box.
    while (const std::optional<Timer> due = nextDue(closedAtMs)) {
        TimerState& state = timerState(*due);
        nowMs_ = state.dueMs;
        state.dueMs += state.intervalMs;
        gate_.offerTick(state);
    }
    nowMs_ = closedAtMs;
}

float TestWindow::drawRandom() {
    if (draws_.empty()) {
        // The 0 returned after the failure only lets the calling handler run to its end.
        fail("a random draw was asked for but none was scripted");
        return 0;
    }
    const float r = draws_.front();
    draws_.pop_front();
    return r;
}

void TestWindow::scriptDraw(float r) {
    draws_.push_back(r);
}

void TestWindow::endProgram() {
    ended_ = true;
    gate_.close();
}

// Handlers nest: when one writes a text box, the change handler runs inside it. The outer event is
// put back afterwards, so a later message is credited to the right handler. handlerRuns_ lists
// them in the order they started, outer before nested.
template <typename Handler> void TestWindow::run(Event event, Handler handler) {
    handlerRuns_.push_back(event);
    const Event outer = running_;
    running_ = event;
    handler();
    running_ = outer;
}

template <typename Handler> void TestWindow::input(Event event, Handler handler) {
    // The handler is captured by reference, so the gate must run it before runInput returns and
    // may not keep it for later.
    gate_.runInput([this, event, &handler] { run(event, handler); });
}

void TestWindow::input(Event event, layout::RulesHandler handler) {
    input(event, [this, handler] { (game_.*handler)(); });
}

void TestWindow::load() {
    input(Event::FormLoad, &FrmGame::Form_Load);
}

void TestWindow::press(int button, int shift, float x, float y) {
    input(Event::FormMouseDown,
          [this, button, shift, x, y] { game_.Form_MouseDown(button, shift, x, y); });
}

void TestWindow::clickDrop() {
    // A disabled button takes no click.
    if (enabled(PushButton::CmdDrop)) {
        input(Event::CmdDropClick, *rowOf(PushButton::CmdDrop).handler);
    }
}

void TestWindow::clickGo() {
    input(Event::CmdGoClick, &FrmGame::CmdGo_Click);
}

void TestWindow::chooseNew() {
    input(Event::MnuFileNewClick, &FrmGame::MnuFileNew_Click);
}

void TestWindow::chooseExit() {
    input(Event::MnuFileExitClick, &FrmGame::MnuFileExit_Click);
}

// Replaces the whole text in one step, so the change handler runs at most once, not once per
// character.
void TestWindow::type(const std::string& text) {
    if (static_cast<int>(text.size()) > txtNumMaxLength_) {
        fail("TxtNum holds no more than its MaxLength");
        return;
    }
    // Typing is input: the change handler it runs comes through the gate.
    gate_.runInput([this, &text] { setText(TextBox::TxtNum, text); });
}

// Offers a tick at once, moving neither the clock nor the due time, so the scheduled tick still
// comes.
void TestWindow::tick(Timer timer) {
    if (!timerState(timer).enabled) {
        fail("a stopped timer was made to tick");
        return;
    }
    gate_.offerTick(timerState(timer));
}

void TestWindow::runTick(Timer timer) {
    const layout::RulesHandler handler = *rowOf(timer).handler;
    const auto tick = [this, handler] { (game_.*handler)(); };
    switch (timer) {
    case Timer::TmrBoat:
        run(Event::TmrBoatTimer, tick);
        break;
    case Timer::TmrWin:
        run(Event::TmrWinTimer, tick);
        break;
    case Timer::TmrMove:
        run(Event::TmrMoveTimer, tick);
        break;
    }
}

// Ticks due exactly at the end are included. From 0, with one timer of interval 100, runFor(250)
// offers ticks at 100 and 200 and leaves the clock at 250, with the next due at 300.
void TestWindow::runFor(int ms) {
    const int untilMs = nowMs_ + ms;
    while (!ended_) {
        const std::optional<Timer> next = nextDue(untilMs);
        if (!next) {
            break;
        }
        TimerState& state = timerState(*next);
        nowMs_ = state.dueMs;
        // Moved on before the tick is offered, so that a handler which stops and restarts its own
        // timer keeps the due time setEnabled gives it. Done afterwards, a restart at 100 would be
        // due at 300, not 200.
        state.dueMs += state.intervalMs;
        gate_.offerTick(state);
    }
    // A box held open may have let the clock run past the end already.
    nowMs_ = std::max(nowMs_, untilMs);
}

// The running timer with the earliest due time not after untilMs, or nothing, which ends the
// callers' loops. Each caller must advance that timer's due time, or it would be found again.
std::optional<Timer> TestWindow::nextDue(int untilMs) const {
    std::optional<Timer> next;
    for (const Timer timer : kTimers) {
        const TimerState& state = timerState(timer);
        if (!state.enabled || state.dueMs > untilMs) {
            continue;
        }
        if (!next || state.dueMs < timerState(*next).dueMs ||
            (state.dueMs == timerState(*next).dueMs &&
             state.creationOrder < timerState(*next).creationOrder)) {
            next = timer;
        }
    }
    return next;
}

TestWindow::TimerState& TestWindow::timerState(Timer timer) {
    return timers_[timer];
}

const TestWindow::TimerState& TestWindow::timerState(Timer timer) const {
    return timers_[timer];
}

// Holds whether each timer runs but not when it is due, so two snapshots taken at different times
// can still be equal.
Snapshot TestWindow::snapshot() const {
    Snapshot s;
    s.left = left_;
    s.top = top_;
    s.width = width_;
    for (const Timer timer : kTimers) {
        s.timerEnabled[timer] = timerState(timer).enabled;
    }
    s.buttonEnabled = buttonEnabled_;
    s.text = texts_;
    s.caption = captions_;
    return s;
}

char* toString(const Snapshot& s) {
    std::ostringstream out;
    for (const Picture picture : kPictures) {
        out << rowOf(picture).name << ' ' << s.left[picture] << ',' << s.top[picture] << " width "
            << s.width[picture] << ' ';
    }
    for (const Timer timer : kTimers) {
        out << rowOf(timer).name << ' ' << s.timerEnabled[timer] << ' ';
    }
    for (const PushButton button : kPushButtons) {
        out << rowOf(button).name << ' ' << s.buttonEnabled[button] << ' ';
    }
    for (const TextBox box : kTextBoxes) {
        out << rowOf(box).name << " \"" << s.text[box] << "\" ";
    }
    for (const Label label : kLabels) {
        out << rowOf(label).name << " \"" << s.caption[label] << "\" ";
    }
    std::string text = out.str();
    // Drops the blank that follows the last item.
    text.pop_back();
    return qstrdup(text.c_str());
}

// The window as the constructor leaves it, before Form_Load has run.
Snapshot laidOut() {
    return TestWindow().snapshot();
}

// Starts from the layout, so whatever is not set here, the captions among them, is expected
// unchanged. ImgVrin goes with the boat, 120 to its left: a boat at 3000 puts it at 2880.
Snapshot betweenFalls(float boatLeft) {
    Snapshot expected = laidOut();
    expected.left[Picture::ImgBoat] = boatLeft;
    expected.top[Picture::ImgBoat] = 3600;
    expected.width[Picture::ImgBoat] = 885;
    expected.left[Picture::ImgVrin] = boatLeft - 120;
    expected.top[Picture::ImgVrin] = 3165;
    expected.width[Picture::ImgVrin] = 375;
    expected.left[Picture::ImgBomb] = 1920;
    expected.top[Picture::ImgBomb] = 0;
    expected.width[Picture::ImgBomb] = 255;
    expected.timerEnabled[Timer::TmrBoat] = true;
    expected.timerEnabled[Timer::TmrWin] = false;
    expected.timerEnabled[Timer::TmrMove] = false;
    expected.buttonEnabled[PushButton::CmdDrop] = true;
    expected.text[TextBox::TxtNum] = "3360";
    expected.text[TextBox::TxtEnd] = "0";
    return expected;
}

} // namespace quellmark::testing
