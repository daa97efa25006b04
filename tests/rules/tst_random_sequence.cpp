// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "conversions.h"
#include "layout.h"
#include "mouse_codes.h"
#include "test_window.h"
#include "twips.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace quellmark;
using quellmark::testing::Event;
using quellmark::testing::Message;
using quellmark::testing::TestWindow;

namespace {

// When this environment variable is set, its value is the one seed that is run. A failure message
// begins with the same name and seed, ready to be used for a replay.
constexpr char kSeedVariable[] = "QUELLMARK_RULES_SEED";
constexpr std::uint32_t kSeeds = 50;
constexpr int kEventsPerSeed = 2000;
// A won game is played on for this many events before a fresh one starts.
constexpr int kEventsAfterAWin = 40;
// Long enough for the greatest guess, 4320, and for texts beyond it such as 9999.
constexpr int kGuessLength = 4;
constexpr int kShortWaitMs = 100;
constexpr int kLongWaitMs = 1500;
constexpr float kBottomTop = 5040;     // no bomb is ever lower
constexpr float kBombStartLeft = 1920; // where a missed bomb is put back
constexpr float kAimOffset = 80;       // a press puts the bomb's left edge this far left of it
constexpr float kGoOffset = 100;       // "Go" puts it this far left of the guess
constexpr double kGreatestGuess = 4320;

constexpr std::array kButtons{kLeftButton, kRightButton, kMiddleButton};

// What the player does next, and how often, out of every 1000 events.
enum class Action { Press, Drop, Go, New, Exit, Wait };
// The weights add up to 1000. An exit has weight 1, which makes about two in the 2000 events of a
// seed, since each one costs a fresh game.
constexpr std::array<double, 6> kActionWeights{200, 150, 100, 50, 1, 499};

// The three states of a bomb run; anything else is a broken game.
enum class Run { Aiming, Falling, Won, Broken };

// Reads the state from the "Drop" button and two timers, which must agree. Top has to be 0 while
// aiming, but it is not looked at in the other states: a falling bomb may be at the top again
// after "Go" or "New", and so may the bomb of a won game.
Run runOf(const TestWindow& w) {
    const bool drop = w.enabled(PushButton::CmdDrop);
    const bool fall = w.enabled(Timer::TmrWin);
    const bool boat = w.enabled(Timer::TmrBoat);
    if (drop && !fall && boat && w.top(Picture::ImgBomb) == 0) {
        return Run::Aiming;
    }
    if (!drop && fall && boat) {
        return Run::Falling;
    }
    if (!drop && !fall && !boat) {
        return Run::Won;
    }
    return Run::Broken;
}

long winMessages(const TestWindow& w) {
    return std::count_if(w.messages().begin(), w.messages().end(),
                         [](const Message& m) { return m.shownBy == Event::TmrWinTimer; });
}

// One seed's run: random events, the invariants checked after each.
class Sequence {
public:
    explicit Sequence(std::uint32_t seed) : random_(seed) {}

    // Empty when every invariant held; otherwise what broke, and where.
    std::string play() {
        for (event_ = 0; event_ < kEventsPerSeed; ++event_) {
            // A fresh game is needed at the start, after an exit and some time after a win. With a
            // win at event 100, event 140 opens the next game.
            if (!window_ || window_->ended() ||
                (won_ && event_ - wonAtEvent_ >= kEventsAfterAWin)) {
                startGame();
            }
            const Step step = nextEvent();
            // A problem seen by the event itself comes first; violation() is then not called, and
            // the run ends with this report.
            std::string problem = step.problem.empty() ? violation() : step.problem;
            if (!problem.empty()) {
                std::ostringstream out;
                out << "event " << event_ << " (" << step.what << "): " << problem;
                return out.str();
            }
        }
        return {};
    }

private:
    // Both ends can be drawn, so an index into n elements needs n - 1 as the upper end.
    int uniform(int least, int greatest) {
        return std::uniform_int_distribution<int>(least, greatest)(random_);
    }

    // Clears what is remembered about the previous game. The random generator carries on, so the
    // games of one seed differ. The notes on Top and Left need no reset, because nextEvent()
    // writes them before they are read.
    void startGame() {
        window_ = std::make_unique<TestWindow>();
        window_->load();
        goSinceFallEnded_ = false;
        won_ = false;
        fallingBefore_ = false;
    }

    // What one event was, and what it broke that only the event itself shows.
    struct Step {
        std::string what;
        std::string problem;
    };

    // Does one random thing, and says what.
    Step nextEvent() {
        TestWindow& w = *window_;
        // Both values have to be taken before the action, since violation() uses them to tell
        // whether a fall ended and whether the bomb sank.
        fallingBefore_ = w.enabled(Timer::TmrWin);
        topBefore_ = w.top(Picture::ImgBomb);
        // Unless the event says otherwise below, the bomb stays where it is.
        const float leftBefore = w.left(Picture::ImgBomb);
        allowedLefts_ = {leftBefore};
        Action action = static_cast<Action>(pickAction_(random_));
        // A disabled "Drop" is not clicked. Time passes instead, which also helps falls to reach
        // their end.
        if (action == Action::Drop && !w.enabled(PushButton::CmdDrop)) {
            action = Action::Wait;
        }
        std::ostringstream what;
        switch (action) {
        case Action::Press: {
            const int button = kButtons[static_cast<std::size_t>(uniform(0, 2))];
            const int shift = uniform(0, kShiftMask | kCtrlMask | kAltMask);
            const float x = toTwips(uniform(0, toPixels(layout::kClientWidth) - 1));
            const float y = toTwips(uniform(0, toPixels(layout::kClientHeight) - 1));
            // Only a bomb waiting for "Drop" is aimed.
            if (w.enabled(PushButton::CmdDrop)) {
                // Replaces the old place instead of adding to it, so a press that fails to aim is
                // reported too. The value is rounded to single precision because violation()
                // compares for exact equality.
                allowedLefts_ = {roundToSingle(double{x} - kAimOffset)};
            }
            w.press(button, shift, x, y);
            what << "press " << button << '/' << shift << " at " << x << ',' << y;
            break;
        }
        case Action::Drop:
            w.clickDrop();
            what << "Drop";
            break;
        case Action::Go: {
            const std::string guess = randomGuess();
            w.type(guess);
            // The kept text counts, not the typed one: "9999" has become "0" by now, so the bomb
            // must go to -100. With an empty box there is no number and the bomb has to stay.
            if (const std::optional<double> kept = textToDouble(w.text(TextBox::TxtNum))) {
                goSinceFallEnded_ = true;
                allowedLefts_ = {roundToSingle(*kept - kGoOffset)};
            }
            w.clickGo();
            what << "Go typed \"" << guess << "\", kept \"" << w.text(TextBox::TxtNum) << '"';
            break;
        }
        case Action::New:
            w.scriptDraw(randomDraw());
            w.chooseNew();
            what << "New";
            // "New" must use up the draw queued for it. One left over would show that the rider
            // was placed without it, and would also reach a later "New".
            if (w.scriptedDrawsLeft() != 0) {
                return {what.str(), "New drew nothing"};
            }
            break;
        case Action::Exit: {
            what << "Exit";
            w.chooseExit();
            if (!w.ended()) {
                return {what.str(), "the program has not ended"};
            }
            // Counted after the exit has run its own handler. Neither the passing of time nor a
            // press may add to it from here on.
            const std::size_t runs = w.handlerRuns().size();
            w.runFor(kLongWaitMs);
            w.press(kLeftButton, 0, 1500, 0);
            if (w.handlerRuns().size() != runs) {
                return {what.str(), "a handler ran after the end"};
            }
            break;
        }
        case Action::Wait: {
            const int ms =
                uniform(0, 3) == 0 ? uniform(kShortWaitMs, kLongWaitMs) : uniform(1, kShortWaitMs);
            // A missed bomb may be put back meanwhile.
            if (fallingBefore_) {
                // Added beside the present place, because the wait may end before the fall does or
                // the fall may end in a hit. Outside a fall, waiting must not move the bomb
                // sideways.
                allowedLefts_.push_back(kBombStartLeft);
            }
            w.runFor(ms);
            what << "run " << ms << " ms to " << w.nowMs();
            break;
        }
        }
        return {what.str(), {}};
    }

    // Short texts, often a place near the boat so that guesses hit.
    std::string randomGuess() {
        if (uniform(0, 2) == 0) {
            // One guess in three aims from 20 left of the boat to 900 right of its left edge. The
            // boat spans 885, so both edges are crossed and near misses occur as well as hits.
            const int place = static_cast<int>(window_->left(Picture::ImgBoat)) + uniform(-20, 900);
            return std::to_string(place).substr(0, kGuessLength);
        }
        // The digits are listed twice to make them four times as likely as the other characters
        // together: 20 of 25. The rest yields signs, fractions, blanks and texts that are no
        // number.
        static constexpr std::string_view kTyped = "01234567890123456789-+. a";
        std::string guess;
        const int length = uniform(0, kGuessLength);
        for (int i = 0; i < length; ++i) {
            guess +=
                kTyped[static_cast<std::size_t>(uniform(0, static_cast<int>(kTyped.size()) - 1))];
        }
        return guess;
    }

    // Whole 24-bit fractions, 0 <= r < 1, with the two ends now and then.
    float randomDraw() {
        switch (uniform(0, 9)) {
        case 0:
            return 0.0f;
        case 1:
            return std::nextafter(1.0f, 0.0f);
        default:
            // The upper 24 bits fit a float exactly, so nothing is rounded up to 1. The greatest
            // result is (2^24 - 1) / 2^24, the float just below 1.
            return static_cast<float>(random_() >> 8) * 0x1p-24f;
        }
    }

    // Returns the first broken rule, or an empty text. The order matters in places: the note about
    // "Go" is cleared before the announcer is judged, and the win count is checked before the
    // rules for a won game are applied.
    std::string violation() {
        const TestWindow& w = *window_;
        const Run run = runOf(w);
        if (run == Run::Broken) {
            return "the bomb run is in none of its states";
        }
        const bool fall = w.enabled(Timer::TmrWin);
        const bool announcer = w.enabled(Timer::TmrMove);
        // The end of a fall stops TmrMove, even if "Go" had started it, so an earlier "Go" no
        // longer excuses a running announcer.
        if (fallingBefore_ && !fall) {
            goSinceFallEnded_ = false;
        }
        if (fall && !announcer) {
            return "the bomb falls but TmrMove is stopped";
        }
        if (!fall && announcer && !goSinceFallEnded_) {
            return "TmrMove runs with no fall and no Go";
        }
        for (const Message& m : w.messages()) {
            if (m.text != "You Win!" ||
                (m.shownBy != Event::TmrWinTimer && m.shownBy != Event::TmrMoveTimer)) {
                return std::string("a message \"") + m.text + "\" from " + eventName(m.shownBy);
            }
        }
        const long wins = winMessages(w);
        // The messages last as long as the window, so the count must stay at one for the rest of a
        // won game. A game that left the won state again would also be caught here, as its count
        // would still be one.
        if (wins != (run == Run::Won ? 1 : 0)) {
            return "win messages: " + std::to_string(wins);
        }
        // The first sight of a win just stores the boat's place. The comparisons begin with the
        // next event, since the winning event itself may have moved both boat and bomb.
        if (run == Run::Won && !won_) {
            won_ = true;
            wonAtEvent_ = event_;
            boatAtWin_ = w.left(Picture::ImgBoat);
        } else if (won_) {
            if (w.left(Picture::ImgBoat) != boatAtWin_) {
                return "the boat moved after a win";
            }
            // "Go" and "New" may still lift the bomb to the top, so a smaller Top is accepted and
            // a greater one is not.
            if (w.top(Picture::ImgBomb) > topBefore_) {
                return "the bomb fell after a win";
            }
        }
        const float left = w.left(Picture::ImgBomb);
        // An exact comparison of floats, which works because the expected places were rounded the
        // same way. The report names just the last allowed place, the one the event added or set.
        if (std::find(allowedLefts_.begin(), allowedLefts_.end(), left) == allowedLefts_.end()) {
            return "the bomb's Left went to " + std::to_string(left) + ", not to " +
                   std::to_string(allowedLefts_.back());
        }
        const float top = w.top(Picture::ImgBomb);
        if (top < 0 || top > kBottomTop) {
            return "the bomb's Top is " + std::to_string(top);
        }
        const float rider = w.left(Picture::ImgVrin);
        if (rider != std::floor(rider)) {
            return "the rider stands between whole twips";
        }
        const std::string guess = w.text(TextBox::TxtNum);
        const std::optional<double> number = textToDouble(guess);
        // The change handler must have left either an empty box or a number from 0 to 4320. Minus
        // zero passes, as it equals 0.
        if (!guess.empty() && !(number && *number >= 0 && *number <= kGreatestGuess)) {
            return "TxtNum holds \"" + guess + '"';
        }
        const std::string verdict = w.text(TextBox::TxtEnd);
        if (verdict != "0" && verdict != "1") {
            return "TxtEnd holds \"" + verdict + '"';
        }
        return {};
    }

    // The single source of chance for a seed. Adding, removing or reordering draws changes what
    // follows, so an old seed then plays a different game.
    std::mt19937 random_;
    std::discrete_distribution<int> pickAction_{kActionWeights.begin(), kActionWeights.end()};
    // Replaced as a whole for a fresh game, so messages, handler runs and the clock start anew
    // with it.
    std::unique_ptr<TestWindow> window_;
    int event_ = 0;
    // True from a "Go" with a number until a fall ends. Such a "Go" starts TmrMove with no bomb
    // falling, which would otherwise count as a broken rule.
    bool goSinceFallEnded_ = false;
    bool fallingBefore_ = false;
    float topBefore_ = 0;
    // The bomb's Left may change only by an aim while "Drop" is enabled, by
    // "Go" with a number, or by a put-back.
    std::vector<float> allowedLefts_;
    bool won_ = false;
    // This and the boat's place have a meaning only while won_ is true.
    int wonAtEvent_ = 0;
    float boatAtWin_ = 0;
};

} // namespace

class TstRandomSequence : public QObject {
    Q_OBJECT

private slots:
    void invariantsHold_data();
    void invariantsHold();
};

void TstRandomSequence::invariantsHold_data() {
    QTest::addColumn<std::uint32_t>("seed");
    // One row for a replay, otherwise the seeds 1 to 50. A value that is no number is read as 0,
    // which then serves as the seed.
    if (qEnvironmentVariableIsSet(kSeedVariable)) {
        const auto seed = static_cast<std::uint32_t>(qEnvironmentVariable(kSeedVariable).toUInt());
        QTest::addRow("seed %u", seed) << seed;
        return;
    }
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        QTest::addRow("seed %u", seed) << seed;
    }
}

void TstRandomSequence::invariantsHold() {
    QFETCH(std::uint32_t, seed);
    const std::string problem = Sequence(seed).play();
    // An empty text means that the whole sequence held. Otherwise the message joins the variable,
    // the seed, the event number, what was done and the rule that broke, for example "event 12
    // (Drop): ..." after the seed.
    QVERIFY2(problem.empty(), qPrintable(QString("%1=%2, %3")
                                             .arg(kSeedVariable)
                                             .arg(seed)
                                             .arg(QString::fromStdString(problem))));
}

QTEST_APPLESS_MAIN(TstRandomSequence)
#include "tst_random_sequence.moc"
