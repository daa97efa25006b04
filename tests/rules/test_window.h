// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frm_game.h"
#include "game_window.h"
#include "handler_gate.h"
#include "layout.h"

#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace quellmark::testing {

// The pace of play as laid out, for tests that count in time.
namespace timing {
inline constexpr int kBoatTickMs = 200;
inline constexpr int kFallTickMs = 20;
// From "Drop" to the put-back of a bomb that misses every test: 127 ticks.
inline constexpr int kWholeMissMs = 127 * kFallTickMs;
} // namespace timing

// The events that reach the rules, one per handler.
enum class Event {
    None, // the test itself, outside any handler
    FormLoad,
    FormMouseDown,
    CmdDropClick,
    CmdGoClick,
    TxtNumChange,
    TmrBoatTimer,
    TmrWinTimer,
    TmrMoveTimer,
    MnuFileNewClick,
    MnuFileExitClick,
};

const char* eventName(Event event);

// How QCOMPARE prints an Event.
char* toString(Event event);

// The values of the rules' controls of one kind, each reached by its id and
// never by its place, so that a new control of the layout moves nothing.
template <typename Id, typename T, std::size_t N> struct ById {
    std::array<T, N> values{};

    T& operator[](Id id) { return values[layout::indexOf(id)]; }
    const T& operator[](Id id) const { return values[layout::indexOf(id)]; }
    bool operator==(const ById&) const = default;
};

template <typename T> using PerPicture = ById<Picture, T, layout::kPictures.size()>;
template <typename T> using PerTimer = ById<Timer, T, layout::kTimers.size()>;
template <typename T> using PerPushButton = ById<PushButton, T, layout::kPushButtons.size()>;
template <typename T> using PerTextBox = ById<TextBox, T, layout::kTextBoxes.size()>;
template <typename T> using PerLabel = ById<Label, T, layout::kLabels.size()>;

// Every property the rules can read or write, to compare whole states.
struct Snapshot {
    PerPicture<float> left{};
    PerPicture<float> top{};
    PerPicture<float> width{};
    PerTimer<bool> timerEnabled{};
    PerPushButton<bool> buttonEnabled{};
    PerTextBox<std::string> text{};
    PerLabel<std::string> caption{};

    bool operator==(const Snapshot&) const = default;
};

// How QCOMPARE prints a Snapshot.
char* toString(const Snapshot& snapshot);

// Every control as the layout has it, before start-up: the base of an
// expected state that then names the values a case is about, so that a
// control the case knows nothing of compares as laid out.
Snapshot laidOut();

// The game between two falls as start-up leaves it, with the boat at
// `boatLeft` and the rider standing 120 twips left of the boat: only the
// boat timer runs, "Drop" is enabled and the bomb rests at its start.
Snapshot betweenFalls(float boatLeft);

// A message box as it was shown: by which handler, when, and over what state.
struct Message {
    std::string text;
    Event shownBy;
    int atMs;
    Snapshot whileShown;
};

// FrmGame in memory: the controls start with their layout values, the test
// plays the player and a clock, and everything the rules ask for is recorded.
// Input and ticks reach the rules through the game's own HandlerGate, as in
// the real window. Misuse that the real window could never produce (a tick
// of a stopped timer, a draw nobody scripted) fails the test. It keeps the
// same contract as the real window (tests/window/tst_window_contract.cpp
// holds both to it).
class TestWindow final : public GameWindow {
public:
    TestWindow();
    // Fails the running test if scripted draws were never asked for.
    ~TestWindow() override;
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    // What the rules see. QCOMPARE takes two floats as equal when they are
    // merely close: compare positions against double values, e.g.
    // QCOMPARE(window.left(Picture::ImgBoat), 3300.0).
    float left(Picture picture) const override;
    float top(Picture picture) const override;
    float width(Picture picture) const override;
    void setLeft(Picture picture, float twips) override;
    void setTop(Picture picture, float twips) override;
    void setEnabled(Timer timer, bool enabled) override;
    bool enabled(PushButton button) const override;
    void setEnabled(PushButton button, bool enabled) override;
    std::string text(TextBox box) const override;
    void setText(TextBox box, const std::string& text) override;
    std::string caption(Label label) const override;
    void setCaption(Label label, const std::string& caption) override;
    void showMessage(const std::string& text) override;
    float drawRandom() override;
    void endProgram() override;

    // The player. Each offers one handler to the gate, which runs nothing
    // once the program has ended; a click on a disabled "Drop" runs nothing
    // either.
    void load();
    void press(int button, int shift, float x, float y);
    void clickDrop();
    void clickGo();
    void chooseNew();
    void chooseExit();
    // Replaces TxtNum's text the way typing into the box does.
    void type(const std::string& text);

    // The clock. tick delivers one tick of a running timer now; runFor lets
    // time pass, delivering the ticks of the running timers in time order.
    void tick(Timer timer);
    void runFor(int ms);
    int nowMs() const { return nowMs_; }
    // How long until a running timer's next tick falls due.
    int msToNextTick(Timer timer) const;

    // The next message box stays open until this running timer has fallen
    // due once more. The ticks that fall due meanwhile are offered to the
    // gate, which holds them behind the handler that showed the box.
    void holdNextMessageUntilDue(Timer timer) { holdNextMessageFor_ = timer; }

    // Puts a text in place as if it had always been there: no handler runs.
    void putText(TextBox box, const std::string& text);

    // The next call of drawRandom gives r; draws come in the order scripted.
    void scriptDraw(float r);
    int scriptedDrawsLeft() const { return static_cast<int>(draws_.size()); }

    bool enabled(Timer timer) const;
    bool ended() const { return ended_; }
    const std::vector<Message>& messages() const { return messages_; }
    // Every handler run in the order it started, nested ones included.
    const std::vector<Event>& handlerRuns() const { return handlerRuns_; }
    Snapshot snapshot() const;

private:
    // A timer's count, and the source of its ticks at the gate.
    struct TimerState final : TickSource {
        TestWindow* window = nullptr;
        Timer id{};
        bool enabled = false;
        int intervalMs = 0;
        int dueMs = 0;
        int creationOrder = 0;
        void deliverTick() override { window->runTick(id); }
    };

    template <typename Handler> void input(Event event, Handler handler);
    void input(Event event, layout::RulesHandler handler);
    // Runs a handler, recording it; the gate has let it through, or it is
    // the change handler nested in a write.
    template <typename Handler> void run(Event event, Handler handler);
    void runTick(Timer timer);
    TimerState& timerState(Timer timer);
    const TimerState& timerState(Timer timer) const;
    // The running timer whose next tick comes first, no later than untilMs.
    std::optional<Timer> nextDue(int untilMs) const;

    HandlerGate gate_;
    FrmGame game_{*this};
    PerPicture<float> left_{};
    PerPicture<float> top_{};
    PerPicture<float> width_{};
    PerTimer<TimerState> timers_{};
    PerPushButton<bool> buttonEnabled_{};
    PerTextBox<std::string> texts_{};
    PerLabel<std::string> captions_{};
    int txtNumMaxLength_ = 0;

    int nowMs_ = 0;
    bool ended_ = false;
    Event running_ = Event::None;
    std::optional<Timer> holdNextMessageFor_;
    std::deque<float> draws_;
    std::vector<Message> messages_;
    std::vector<Event> handlerRuns_;
};

} // namespace quellmark::testing
