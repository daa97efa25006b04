// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>

// The six conversions the rules use between numbers and text, and no others.

namespace quellmark {

// Whole numbers as plain decimal digits with a leading minus when negative:
// 3360 gives "3360", -80 gives "-80". Other values in their shortest exact
// fixed-point form ("0.5").
std::string singleToText(float value);

// A whole number from -32768 to 32767 as plain decimal digits.
std::string integerToText(short value);

// Blanks around, an optional sign, then one or more digits with at most one
// decimal point among them; correctly rounded. Anything else is no number.
std::optional<double> textToDouble(std::string_view text);

// textToDouble followed by roundToSingle.
std::optional<float> textToSingle(std::string_view text);

// To the nearest single, ties to the one with an even last digit.
float roundToSingle(double value);

// The largest whole number not greater than the value (toward minus infinity).
double roundDown(double value);

} // namespace quellmark
