#pragma once

#include <array>
#include <string_view>

// The layout of FrmGame: every control in creation order, which is also the
// stacking order within a layer (earlier lies in front). Places and sizes in
// twips. Plain data, shared by the Qt window and the rules' test window.

namespace quellmark::layout {

enum class Kind { Timer, PushButton, TextBox, Picture, Label };

// What a picture control shows; a row that is not a picture shows nothing.
enum class Art { None, Rider, Boat, Bomb, Quib };

// Which handler a control's one event runs.
enum class Handler { None, TmrWin, CmdDrop, TmrBoat, TmrMove, CmdGo, TxtNum };

struct Row {
    std::string_view name;
    Kind kind;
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
    Art art = Art::None;
    int tabIndex = -1; // -1: not in the tab order
    Handler handler = Handler::None;
};

inline constexpr float kClientWidth = 4485;
inline constexpr float kClientHeight = 5205;
inline constexpr std::string_view kCaption = "Form1";
inline constexpr int kLabelBackgroundRgb = 0x0000ff;

// clang-format off
inline constexpr std::array<Row, 12> kRows{{
    {.name = "TmrWin",  .kind = Kind::Timer, .enabled = false, .intervalMs = 20,
     .handler = Handler::TmrWin},
    {.name = "CmdDrop", .kind = Kind::PushButton, .left = 3840, .top = 1080, .width = 495,
     .height = 375, .caption = "Drop", .tabIndex = 4, .handler = Handler::CmdDrop},
    {.name = "TmrBoat", .kind = Kind::Timer, .intervalMs = 200, .handler = Handler::TmrBoat},
    {.name = "TxtEnd",  .kind = Kind::TextBox, .left = 2400, .top = 4920, .width = 255,
     .height = 375, .visible = false, .caption = "0", .tabIndex = 3},
    {.name = "TmrMove", .kind = Kind::Timer, .enabled = false, .intervalMs = 20,
     .handler = Handler::TmrMove},
    {.name = "CmdGo",   .kind = Kind::PushButton, .left = 1440, .top = 4920, .width = 735,
     .height = 375, .visible = false, .caption = "Go", .isDefault = true, .tabIndex = 2,
     .handler = Handler::CmdGo},
    {.name = "TxtNum",  .kind = Kind::TextBox, .left = 720, .top = 4920, .width = 735,
     .height = 285, .visible = false, .maxLength = 4, .tabIndex = 0, .handler = Handler::TxtNum},
    {.name = "ImgVrin", .kind = Kind::Picture, .left = 3240, .top = 3165, .width = 375,
     .height = 435, .art = Art::Rider},
    {.name = "ImgBoat", .kind = Kind::Picture, .left = 3360, .top = 3600, .width = 885,
     .height = 615, .art = Art::Boat},
    {.name = "ImgBomb", .kind = Kind::Picture, .left = 1920, .top = 0, .width = 255,
     .height = 375, .art = Art::Bomb},
    {.name = "Label1",  .kind = Kind::Label, .left = 120, .top = 4920, .width = 615,
     .height = 255, .visible = false, .caption = "Guess:", .tabIndex = 1},
    {.name = "ImgQuib", .kind = Kind::Picture, .left = 3000, .top = 4320, .width = 975,
     .height = 1395, .visible = false, .art = Art::Quib},
}};
// clang-format on

// The row of the control with this name; the name must be in the table.
consteval const Row& row(std::string_view name) {
    for (const Row& r : kRows) {
        if (r.name == name) {
            return r;
        }
    }
    throw "no such control"; // a misspelt name fails to compile
}

} // namespace quellmark::layout
