#include "test_window.h"

#include <QTest>

#include <algorithm>
#include <cstddef>
#include <sstream>

namespace quellmark::test {

namespace {

using layout::kPictures;
using layout::kTextBoxes;
using layout::kTimers;
using layout::rowOf;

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
    return "?";
}

char* toString(Event event) {
    return qstrdup(eventName(event));
}

TestWindow::TestWindow() {
    for (const Picture picture : kPictures) {
        const layout::Row& row = rowOf(picture);
        left_[indexOf(picture)] = row.left;
        top_[indexOf(picture)] = row.top;
        width_[indexOf(picture)] = row.width;
    }
    // Creating a timer that the layout enables starts its count.
    for (const Timer timer : kTimers) {
        const layout::Row& row = rowOf(timer);
        timers_[indexOf(timer)] = {row.enabled, row.intervalMs, row.intervalMs,
                                   static_cast<int>(layout::positionOf(row))};
    }
    dropEnabled_ = rowOf(PushButton::CmdDrop).enabled;
    for (const TextBox box : kTextBoxes) {
        texts_[indexOf(box)] = std::string(rowOf(box).caption);
    }
    txtNumMaxLength_ = rowOf(TextBox::TxtNum).maxLength;
}

TestWindow::~TestWindow() {
    if (!draws_.empty() && !QTest::currentTestFailed()) {
        fail("scripted random draws were left over");
    }
}

float TestWindow::left(Picture picture) const {
    return left_[indexOf(picture)];
}
float TestWindow::top(Picture picture) const {
    return top_[indexOf(picture)];
}
float TestWindow::width(Picture picture) const {
    return width_[indexOf(picture)];
}
void TestWindow::setLeft(Picture picture, float twips) {
    left_[indexOf(picture)] = twips;
}
void TestWindow::setTop(Picture picture, float twips) {
    top_[indexOf(picture)] = twips;
}

void TestWindow::setEnabled(Timer timer, bool enabled) {
    TimerState& state = timerState(timer);
    if (enabled && !state.enabled) {
        state.dueMs = nowMs_ + state.intervalMs;
    }
    if (!enabled) {
        std::erase(waiting_, timer);
    }
    state.enabled = enabled;
}

int TestWindow::msToNextTick(Timer timer) const {
    return timerState(timer).dueMs - nowMs_;
}

bool TestWindow::enabled(PushButton) const {
    return dropEnabled_;
}
void TestWindow::setEnabled(PushButton, bool enabled) {
    dropEnabled_ = enabled;
}
bool TestWindow::enabled(Timer timer) const {
    return timerState(timer).enabled;
}

std::string TestWindow::text(TextBox box) const {
    return texts_[indexOf(box)];
}

void TestWindow::setText(TextBox box, const std::string& text) {
    if (texts_[indexOf(box)] == text) {
        return;
    }
    texts_[indexOf(box)] = text;
    if (const layout::RulesHandler onChange = rowOf(box).handler; onChange != nullptr) {
        deliver(Event::TxtNumChange, onChange);
    }
}

void TestWindow::putText(TextBox box, const std::string& text) {
    texts_[indexOf(box)] = text;
}

void TestWindow::showMessage(const std::string& text) {
    messages_.push_back({text, running_, nowMs_, snapshot()});
    if (!holdNextMessageFor_) {
        return;
    }
    const int closedAtMs = timerState(*holdNextMessageFor_).dueMs;
    holdNextMessageFor_.reset();
    // While the box is open the clock runs on, but no handler: a tick that
    // falls due waits, and a second one of the same timer is lost.
    while (const std::optional<Timer> due = nextDue(closedAtMs)) {
        TimerState& state = timerState(*due);
        nowMs_ = state.dueMs;
        state.dueMs += state.intervalMs;
        if (std::find(waiting_.begin(), waiting_.end(), *due) == waiting_.end()) {
            waiting_.push_back(*due);
        }
    }
    nowMs_ = closedAtMs;
}

float TestWindow::drawRandom() {
    if (draws_.empty()) {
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
}

template <typename Handler> void TestWindow::deliver(Event event, Handler handler) {
    if (ended_) {
        return;
    }
    handlerRuns_.push_back(event);
    const Event outer = running_;
    running_ = event;
    handler();
    running_ = outer;
    if (running_ == Event::None) {
        deliverWaitingTicks();
    }
}

void TestWindow::deliver(Event event, layout::RulesHandler handler) {
    deliver(event, [this, handler] { (game_.*handler)(); });
}

void TestWindow::deliverWaitingTicks() {
    while (!waiting_.empty() && !ended_) {
        const Timer next = waiting_.front();
        waiting_.erase(waiting_.begin());
        deliverTick(next);
    }
}

void TestWindow::load() {
    deliver(Event::FormLoad, &FrmGame::Form_Load);
}

void TestWindow::press(int button, int shift, float x, float y) {
    deliver(Event::FormMouseDown,
            [this, button, shift, x, y] { game_.Form_MouseDown(button, shift, x, y); });
}

void TestWindow::clickDrop() {
    // A disabled button takes no click.
    if (dropEnabled_) {
        deliver(Event::CmdDropClick, rowOf(PushButton::CmdDrop).handler);
    }
}

void TestWindow::clickGo() {
    deliver(Event::CmdGoClick, &FrmGame::CmdGo_Click);
}

void TestWindow::chooseNew() {
    deliver(Event::MnuFileNewClick, &FrmGame::MnuFileNew_Click);
}

void TestWindow::chooseExit() {
    deliver(Event::MnuFileExitClick, &FrmGame::MnuFileExit_Click);
}

void TestWindow::type(const std::string& text) {
    if (static_cast<int>(text.size()) > txtNumMaxLength_) {
        fail("TxtNum holds no more than its MaxLength");
        return;
    }
    if (!ended_) {
        setText(TextBox::TxtNum, text);
    }
}

void TestWindow::tick(Timer timer) {
    if (!timerState(timer).enabled) {
        fail("a stopped timer was made to tick");
        return;
    }
    deliverTick(timer);
}

void TestWindow::deliverTick(Timer timer) {
    const layout::RulesHandler handler = rowOf(timer).handler;
    switch (timer) {
    case Timer::TmrBoat:
        deliver(Event::TmrBoatTimer, handler);
        break;
    case Timer::TmrWin:
        deliver(Event::TmrWinTimer, handler);
        break;
    case Timer::TmrMove:
        deliver(Event::TmrMoveTimer, handler);
        break;
    }
}

void TestWindow::runFor(int ms) {
    const int untilMs = nowMs_ + ms;
    while (!ended_) {
        const std::optional<Timer> next = nextDue(untilMs);
        if (!next) {
            break;
        }
        TimerState& state = timerState(*next);
        nowMs_ = state.dueMs;
        state.dueMs += state.intervalMs;
        deliverTick(*next);
    }
    // A box held open may have let the clock run past the end already.
    nowMs_ = std::max(nowMs_, untilMs);
}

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
    return timers_[indexOf(timer)];
}

const TestWindow::TimerState& TestWindow::timerState(Timer timer) const {
    return timers_[indexOf(timer)];
}

Snapshot TestWindow::snapshot() const {
    Snapshot s;
    s.left = left_;
    s.top = top_;
    s.width = width_;
    for (const Timer timer : kTimers) {
        s.timerEnabled[indexOf(timer)] = timerState(timer).enabled;
    }
    s.dropEnabled = dropEnabled_;
    s.txtNum = texts_[indexOf(TextBox::TxtNum)];
    s.txtEnd = texts_[indexOf(TextBox::TxtEnd)];
    return s;
}

char* toString(const Snapshot& s) {
    std::ostringstream out;
    out << "boat " << s.left[indexOf(Picture::ImgBoat)] << ',' << s.top[indexOf(Picture::ImgBoat)]
        << " rider " << s.left[indexOf(Picture::ImgVrin)] << ',' << s.top[indexOf(Picture::ImgVrin)]
        << " bomb " << s.left[indexOf(Picture::ImgBomb)] << ',' << s.top[indexOf(Picture::ImgBomb)]
        << " widths " << s.width[0] << '/' << s.width[1] << '/' << s.width[2] << " TmrBoat "
        << s.timerEnabled[indexOf(Timer::TmrBoat)] << " TmrWin "
        << s.timerEnabled[indexOf(Timer::TmrWin)] << " TmrMove "
        << s.timerEnabled[indexOf(Timer::TmrMove)] << " Drop " << s.dropEnabled << " TxtNum \""
        << s.txtNum << "\" TxtEnd \"" << s.txtEnd << '"';
    return qstrdup(out.str().c_str());
}

} // namespace quellmark::test
