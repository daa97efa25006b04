// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "controls.h"
#include "frm_game.h"
#include "picture_list.h"
#include "twips.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

// The layout of FrmGame: every control in creation order, which is also the
// stacking order within a layer (earlier lies in front). Places and sizes in
// twips. Plain data, shared by the Qt window and the rules' test window: the
// one place that says which control the rules know by which id, what it
// starts with and which handler its one event runs.

namespace quellmark::layout {

enum class Kind { Timer, PushButton, TextBox, Picture, Label };

// What a picture control shows: one of the pictures listed in
// art/CMakeLists.txt.
using art::Art;

// The id by which the rules know a control; none for those they never name.
using ControlId = std::variant<std::monostate, Picture, Timer, PushButton, TextBox, Label>;

// A handler of the rules that takes nothing: a click, a tick or a change.
using RulesHandler = void (FrmGame::*)();

struct Row {
    std::string_view name; // also the widget's objectName
    Kind kind;
    ControlId id = {};
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    bool visible = true;
    bool enabled = true;
    std::string_view caption = {}; // a button's or label's caption, a text box's text
    int intervalMs = 0;            // timers
    int maxLength = 0;             // text boxes; 0 is no limit
    bool isDefault = false;        // push buttons
    std::optional<Art> art = {};   // pictures, and nothing else
    int tabIndex = -1;             // -1: not in the tab order
    // What a tick, a click or a change of text runs; none for most controls.
    // An optional rather than a null member pointer: the build's checks ask
    // whether a row has one, which a sanitized build cannot ask of a
    // member pointer at compile time.
    std::optional<RulesHandler> handler = {};
};

inline constexpr float kClientWidth = 4485;
inline constexpr float kClientHeight = 5205;
inline constexpr std::string_view kCaption = "Form1";
inline constexpr int kLabelBackgroundRgb = 0x0000ff;

// clang-format off
inline constexpr std::array<Row, 12> kRows{{
    {.name = "TmrWin",  .kind = Kind::Timer, .id = Timer::TmrWin, .enabled = false,
     .intervalMs = 20, .handler = &FrmGame::TmrWin_Timer},
    {.name = "CmdDrop", .kind = Kind::PushButton, .id = PushButton::CmdDrop, .left = 3840,
     .top = 1080, .width = 495, .height = 375, .caption = "Drop", .tabIndex = 4,
     .handler = &FrmGame::CmdDrop_Click},
    {.name = "TmrBoat", .kind = Kind::Timer, .id = Timer::TmrBoat, .intervalMs = 200,
     .handler = &FrmGame::TmrBoat_Timer},
    {.name = "TxtEnd",  .kind = Kind::TextBox, .id = TextBox::TxtEnd, .left = 2400, .top = 4920,
     .width = 255, .height = 375, .visible = false, .caption = "0", .tabIndex = 3},
    {.name = "TmrMove", .kind = Kind::Timer, .id = Timer::TmrMove, .enabled = false,
     .intervalMs = 20, .handler = &FrmGame::TmrMove_Timer},
    {.name = "CmdGo",   .kind = Kind::PushButton, .left = 1440, .top = 4920, .width = 735,
     .height = 375, .visible = false, .caption = "Go", .isDefault = true, .tabIndex = 2,
     .handler = &FrmGame::CmdGo_Click},
    {.name = "TxtNum",  .kind = Kind::TextBox, .id = TextBox::TxtNum, .left = 720, .top = 4920,
     .width = 735, .height = 285, .visible = false, .maxLength = 4, .tabIndex = 0,
     .handler = &FrmGame::TxtNum_Change},
    {.name = "ImgVrin", .kind = Kind::Picture, .id = Picture::ImgVrin, .left = 3240, .top = 3165,
     .width = 375, .height = 435, .art = Art::Rider},
    {.name = "ImgBoat", .kind = Kind::Picture, .id = Picture::ImgBoat, .left = 3360, .top = 3600,
     .width = 885, .height = 615, .art = Art::Boat},
    {.name = "ImgBomb", .kind = Kind::Picture, .id = Picture::ImgBomb, .left = 1920, .top = 0,
     .width = 255, .height = 375, .art = Art::Bomb},
    {.name = "Label1",  .kind = Kind::Label, .id = Label::Label1, .left = 120, .top = 4920,
     .width = 615, .height = 255, .visible = false, .caption = "Guess:", .tabIndex = 1},
    {.name = "ImgQuib", .kind = Kind::Picture, .left = 3000, .top = 4320, .width = 975,
     .height = 1395, .visible = false, .art = Art::Quib},
}};
// clang-format on

// A control's box in the client area in whole pixels, as the window places
// it: the one rounding of a row's twips. Rect is the toolkit's rectangle
// (QRect), built from left, top, width and height.
template <typename Rect> Rect pixelBox(const Row& row) {
    return Rect(toPixels(row.left), toPixels(row.top), toPixels(row.width), toPixels(row.height));
}

// Where a row stands in the table, which is also its order of creation.
constexpr std::size_t positionOf(const Row& row) {
    return static_cast<std::size_t>(&row - kRows.data());
}

// Whether the row is that of the control the rules know by this id.
template <typename Id> constexpr bool isRowOf(const Row& row, Id id) {
    return std::holds_alternative<Id>(row.id) && std::get<Id>(row.id) == id;
}

// Where a control's state sits in an array indexed by the rules' ids.
template <typename Id> constexpr std::size_t indexOf(Id id) {
    return static_cast<std::size_t>(id);
}

// Every id of one kind, in the order of its enum.
inline constexpr std::array kPictures{Picture::ImgBoat, Picture::ImgVrin, Picture::ImgBomb};
inline constexpr std::array kTimers{Timer::TmrBoat, Timer::TmrWin, Timer::TmrMove};
inline constexpr std::array kPushButtons{PushButton::CmdDrop};
inline constexpr std::array kTextBoxes{TextBox::TxtNum, TextBox::TxtEnd};
inline constexpr std::array kLabels{Label::Label1};

namespace check {

// A row's name as a template argument, so that a failed check names the row:
// the compiler shows "RowChecks<RowName<6>{"TxtEnd"}, ...>" above the
// assertion that failed.
template <std::size_t N> struct RowName {
    char text[N + 1]{};
    consteval explicit RowName(std::string_view name) {
        for (std::size_t i = 0; i < N; ++i) {
            text[i] = name[i];
        }
    }
};

template <const auto& rows, std::size_t position>
inline constexpr RowName<rows[position].name.size()> kNameOf{rows[position].name};

consteval bool holdsIdOf(const Row& row, Kind kind) {
    switch (kind) {
    case Kind::Timer:
        return std::holds_alternative<Timer>(row.id);
    case Kind::PushButton:
        return std::holds_alternative<PushButton>(row.id);
    case Kind::TextBox:
        return std::holds_alternative<TextBox>(row.id);
    case Kind::Picture:
        return std::holds_alternative<Picture>(row.id);
    case Kind::Label:
        return std::holds_alternative<Label>(row.id);
    }
    return false;
}

template <const auto& rows> consteval int rowsNamed(std::string_view name) {
    int count = 0;
    for (const Row& row : rows) {
        count += row.name == name ? 1 : 0;
    }
    return count;
}

// What the Qt window relies on when it builds a control from its row
// (window/qt_game_window.cpp): each rule fails the build, naming the row.
template <const auto& rows, auto name, std::size_t position> struct RowChecks {
    static constexpr const Row& row = rows[position];
    static_assert(!row.name.empty(), "a row needs a .name: it is the control's object name");
    static_assert(rowsNamed<rows>(row.name) == 1, "a row's .name is taken by another row");
    static_assert(std::holds_alternative<std::monostate>(row.id) || holdsIdOf(row, row.kind),
                  "a row's .id is of another kind than the row");
    static_assert(row.kind != Kind::Timer || holdsIdOf(row, Kind::Timer),
                  "a timer row needs an .id of Timer: the window keeps its timers by id");
    static_assert(row.kind != Kind::TextBox || holdsIdOf(row, Kind::TextBox),
                  "a text box row needs an .id of TextBox: the window keeps its text boxes by id");
    static_assert(row.kind != Kind::Label || holdsIdOf(row, Kind::Label),
                  "a label row needs an .id of Label: the window keeps its labels by id");
    static_assert(row.kind != Kind::Timer || row.handler.has_value(),
                  "a timer row needs a .handler: its tick runs it");
    static_assert(row.kind != Kind::Timer || row.intervalMs > 0,
                  "a timer row needs an .intervalMs above 0");
    static_assert(row.kind != Kind::PushButton || row.handler.has_value(),
                  "a push button row needs a .handler: its click runs it");
    static_assert(row.kind != Kind::Picture || row.art.has_value(),
                  "a picture row needs an .art: the picture it shows");
    static_assert(row.kind == Kind::Picture || !row.art.has_value(),
                  "only a picture row takes an .art");
    static_assert((row.kind != Kind::Picture && row.kind != Kind::Label) || !row.handler,
                  "a picture or label row takes no .handler: nothing would run it");
    static constexpr bool holds = true;
};

template <const auto& rows, std::size_t... positions>
consteval bool eachRowHolds(std::index_sequence<positions...>) {
    return (RowChecks<rows, kNameOf<rows, positions>, positions>::holds && ...);
}

// Every row of a layout table holds what the window relies on.
template <const auto& rows> consteval bool rowsHold() {
    return eachRowHolds<rows>(std::make_index_sequence<rows.size()>{});
}

static_assert(rowsHold<kRows>());

template <typename Id, std::size_t N>
consteval bool eachHasOneRowOf(const std::array<Id, N>& ids, Kind kind) {
    for (std::size_t i = 0; i < N; ++i) {
        if (indexOf(ids[i]) != i) {
            return false;
        }
        int rows = 0;
        for (const Row& row : kRows) {
            if (isRowOf(row, ids[i])) {
                rows += row.kind == kind ? 1 : 2;
            }
        }
        if (rows != 1) {
            return false;
        }
    }
    return true;
}

static_assert(eachHasOneRowOf(kPictures, Kind::Picture),
              "kPictures lists every Picture in the order of its enum, each with one picture row");
static_assert(eachHasOneRowOf(kTimers, Kind::Timer),
              "kTimers lists every Timer in the order of its enum, each with one timer row");
static_assert(eachHasOneRowOf(kPushButtons, Kind::PushButton),
              "kPushButtons lists every PushButton in the order of its enum, each with one button "
              "row");
static_assert(
    eachHasOneRowOf(kTextBoxes, Kind::TextBox),
    "kTextBoxes lists every TextBox in the order of its enum, each with one text box row");
static_assert(eachHasOneRowOf(kLabels, Kind::Label),
              "kLabels lists every Label in the order of its enum, each with one label row");

// Every picture of the list in art/CMakeLists.txt is shown by some control.
consteval bool everyPictureShown() {
    for (const Art art : art::kArts) {
        bool shown = false;
        for (const Row& row : kRows) {
            shown = shown || row.art == art;
        }
        if (!shown) {
            return false;
        }
    }
    return true;
}

static_assert(everyPictureShown(), "a picture of art/CMakeLists.txt is shown by no picture row");

} // namespace check

} // namespace quellmark::layout
