// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// Layout tables for build.layout_checks: each but the first lacks one thing
// the window relies on, and the build must refuse it, naming its row. The
// test compiles this file once per table, naming it in CHECKED_ROWS.

#include "layout.h"

namespace quellmark::layout::check {

using FrmGame = quellmark::FrmGame;

// The baseline that has to compile; without it, a check that refused every table would look the
// same as a working one.
inline constexpr std::array<Row, 2> kComplete{{
    {.name = "TxtGood", .kind = Kind::TextBox, .id = TextBox::TxtNum},
    {.name = "TmrGood",
     .kind = Kind::Timer,
     .id = Timer::TmrBoat,
     .intervalMs = 20,
     .handler = &FrmGame::TmrBoat_Timer},
}};

// The bad row stands second, behind a valid timer, so a check that stopped after the first row
// would miss it.
inline constexpr std::array<Row, 2> kTextBoxWithoutId{{
    {.name = "TmrGood",
     .kind = Kind::Timer,
     .id = Timer::TmrBoat,
     .intervalMs = 20,
     .handler = &FrmGame::TmrBoat_Timer},
    {.name = "TxtBad", .kind = Kind::TextBox},
}};

// Interval and handler are both set, leaving the id as the one difference from a good timer.
inline constexpr std::array<Row, 1> kTimerWithoutId{{
    {.name = "TmrBad", .kind = Kind::Timer, .intervalMs = 20, .handler = &FrmGame::TmrBoat_Timer},
}};

inline constexpr std::array<Row, 1> kTimerWithoutHandler{{
    {.name = "TmrBad", .kind = Kind::Timer, .id = Timer::TmrBoat, .intervalMs = 20},
}};

inline constexpr std::array<Row, 1> kTimerWithoutInterval{{
    {.name = "TmrBad",
     .kind = Kind::Timer,
     .id = Timer::TmrBoat,
     .handler = &FrmGame::TmrBoat_Timer},
}};

inline constexpr std::array<Row, 1> kButtonWithoutHandler{{
    {.name = "CmdBad", .kind = Kind::PushButton, .caption = "Bad"},
}};

inline constexpr std::array<Row, 1> kPictureWithoutArt{{
    {.name = "ImgBad", .kind = Kind::Picture},
}};

// Here the fault is a field too many: the label has its id, but art as well.
inline constexpr std::array<Row, 1> kArtOnALabel{{
    {.name = "LblBad", .kind = Kind::Label, .id = Label::Label1, .art = Art::Boat},
}};

inline constexpr std::array<Row, 1> kLabelWithHandler{{
    {.name = "LblBad", .kind = Kind::Label, .id = Label::Label1, .handler = &FrmGame::CmdGo_Click},
}};

inline constexpr std::array<Row, 1> kLabelWithoutId{{
    {.name = "LblBad", .kind = Kind::Label, .caption = "Bad"},
}};

// An id and art are both present, so testing for a missing id is not enough; the id's type must be
// compared with the row's kind.
inline constexpr std::array<Row, 1> kIdOfAnotherKind{{
    {.name = "ImgBad", .kind = Kind::Picture, .id = Timer::TmrBoat, .art = Art::Boat},
}};

// Neither row is wrong alone; the clash shows only when rows are compared with each other.
inline constexpr std::array<Row, 2> kNameTaken{{
    {.name = "LblBad", .kind = Kind::Label, .id = Label::Label1},
    {.name = "LblBad", .kind = Kind::Label, .id = Label::Label1},
}};

inline constexpr std::array<Row, 1> kNoName{{
    {.kind = Kind::Label, .id = Label::Label1},
}};

// The macro expands to one table's name, passed as a template argument so its rows stay constant
// expressions inside the check. The outcome is whether this file compiles; nothing here runs.
static_assert(rowsHold<CHECKED_ROWS>());

} // namespace quellmark::layout::check
