// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>

// The six conversions once more, written apart from the game's own and by
// other means, so that the fuzz target can hold one against the other.

namespace quellmark::fuzz {

// Whether the text has the accepted form: blanks (space, tab) around, an
// optional sign, one or more digits with at most one decimal point.
bool hasNumberSyntax(std::string_view text);

// Recognised by hasNumberSyntax, then read by the C library's strtod in the
// C locale, whatever the process's locale; too large for a double is no number.
std::optional<double> referenceTextToDouble(std::string_view text);

// To the nearest single, ties to even, from the double's bits.
float referenceRoundToSingle(double value);

// The largest whole number not greater than the value, by truncation.
double referenceRoundDown(double value);

// The exact decimal digits of a whole single, with a minus when negative.
std::string referenceWholeSingleToText(float value);

std::string referenceIntegerToText(short value);

} // namespace quellmark::fuzz
