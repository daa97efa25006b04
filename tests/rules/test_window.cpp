#include "test_window.h"

#include "layout.h"

#include <QTest>

#include <cstddef>
#include <sstream>

namespace quellmark::test {

namespace {

constexpr std::array<Picture, 3> kPictures{Picture::ImgBoat, Picture::ImgVrin, Picture::ImgBomb};
constexpr std::array<Timer, 3> kTimers{Timer::TmrBoat, Timer::TmrWin, Timer::TmrMove};
constexpr std::array<TextBox, 2> kTextBoxes{TextBox::TxtNum, TextBox::TxtEnd};

// Each control's layout row, in the order of the control enums.
constexpr std::array<const layout::Row*, 3> kPictureRows{
    &layout::row("ImgBoat"), &layout::row("ImgVrin"), &layout::row("ImgBomb")};
constexpr std::array<const layout::Row*, 3> kTimerRows{
    &layout::row("TmrBoat"), &layout::row("TmrWin"), &layout::row("TmrMove")};
constexpr std::array<const layout::Row*, 2> kTextBoxRows{&layout::row("TxtNum"),
                                                         &layout::row("TxtEnd")};

// Position in the layout table, which is also the order of creation.
int creationOrder(const layout::Row& row) {
    return static_cast<int>(&row - layout::kRows.data());
}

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
        const layout::Row& row = *kPictureRows[indexOf(picture)];
        left_[indexOf(picture)] = row.left;
        top_[indexOf(picture)] = row.top;
        width_[indexOf(picture)] = row.width;
    }
    // Creating a timer that the layout enables starts its count.
    for (const Timer timer : kTimers) {
        const layout::Row& row = *kTimerRows[indexOf(timer)];
        timers_[indexOf(timer)] = {row.enabled, row.intervalMs, row.intervalMs, creationOrder(row)};
    }
    dropEnabled_ = layout::row("CmdDrop").enabled;
    for (const TextBox box : kTextBoxes) {
        texts_[indexOf(box)] = std::string(kTextBoxRows[indexOf(box)]->caption);
    }
    txtNumMaxLength_ = layout::row("TxtNum").maxLength;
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
    state.enabled = enabled;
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
    if (box == TextBox::TxtNum) {
        deliver(Event::TxtNumChange, [this] { game_.TxtNum_Change(); });
    }
}

void TestWindow::putText(TextBox box, const std::string& text) {
    texts_[indexOf(box)] = text;
}

void TestWindow::showMessage(const std::string& text) {
    messages_.push_back({text, running_, nowMs_, snapshot()});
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
}

void TestWindow::load() {
    deliver(Event::FormLoad, [this] { game_.Form_Load(); });
}

void TestWindow::press(int button, int shift, float x, float y) {
    deliver(Event::FormMouseDown,
            [this, button, shift, x, y] { game_.Form_MouseDown(button, shift, x, y); });
}

void TestWindow::clickDrop() {
    if (!dropEnabled_) {
        fail("a disabled \"Drop\" was clicked");
        return;
    }
    deliver(Event::CmdDropClick, [this] { game_.CmdDrop_Click(); });
}

void TestWindow::clickGo() {
    deliver(Event::CmdGoClick, [this] { game_.CmdGo_Click(); });
}

void TestWindow::chooseNew() {
    deliver(Event::MnuFileNewClick, [this] { game_.MnuFileNew_Click(); });
}

void TestWindow::chooseExit() {
    deliver(Event::MnuFileExitClick, [this] { game_.MnuFileExit_Click(); });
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
    switch (timer) {
    case Timer::TmrBoat:
        deliver(Event::TmrBoatTimer, [this] { game_.TmrBoat_Timer(); });
        break;
    case Timer::TmrWin:
        deliver(Event::TmrWinTimer, [this] { game_.TmrWin_Timer(); });
        break;
    case Timer::TmrMove:
        deliver(Event::TmrMoveTimer, [this] { game_.TmrMove_Timer(); });
        break;
    }
}

void TestWindow::runFor(int ms) {
    const int untilMs = nowMs_ + ms;
    while (!ended_) {
        TimerState* next = nextDue(untilMs);
        if (next == nullptr) {
            break;
        }
        nowMs_ = next->dueMs;
        next->dueMs += next->intervalMs;
        deliverTick(kTimers[static_cast<std::size_t>(next - timers_.data())]);
    }
    nowMs_ = untilMs;
}

TestWindow::TimerState* TestWindow::nextDue(int untilMs) {
    TimerState* next = nullptr;
    for (TimerState& state : timers_) {
        if (!state.enabled || state.dueMs > untilMs) {
            continue;
        }
        if (next == nullptr || state.dueMs < next->dueMs ||
            (state.dueMs == next->dueMs && state.creationOrder < next->creationOrder)) {
            next = &state;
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
