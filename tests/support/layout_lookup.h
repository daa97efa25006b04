// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "layout.h"

// One control's row of the layout table by the rules' id, for the tests and
// the bench, which check or copy one control's laid-out values. The windows
// never look a row up: they walk the table once and keep each control by id.

namespace quellmark::testing {

// Each id has exactly one row of its own kind (the layout's checks say so),
// so this always finds one.
template <typename Id> constexpr const layout::Row& rowOf(Id id) {
    for (const layout::Row& row : layout::kRows) {
        if (layout::isRowOf(row, id)) {
            return row;
        }
    }
    throw "a control of the rules has no row";
}

} // namespace quellmark::testing
