// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "conversions.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace quellmark {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Digits with at most one decimal point and at least one digit.
bool isUnsignedDecimal(std::string_view text) {
    int digits = 0;
    int points = 0;
    for (const char c : text) {
        if (isDigit(c)) {
            ++digits;
        } else if (c == '.') {
            ++points;
        } else {
            return false;
        }
    }
    return digits > 0 && points <= 1;
}

// For digits with at most one point: whether no digit before the point is
// other than zero, so the value is less than one.
bool isBelowOne(std::string_view text) {
    const std::string_view whole = text.substr(0, text.find('.'));
    return whole.find_first_not_of('0') == std::string_view::npos;
}

} // namespace

std::string singleToText(float value) {
    // Whole numbers have no negative zero to show.
    if (value == 0.0f) {
        return "0";
    }
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed);
    if (error != std::errc{}) {
        return {};
    }
    return std::string(buffer.data(), end);
}

std::string integerToText(short value) {
    return std::to_string(value);
}

std::optional<double> textToDouble(std::string_view text) {
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (!isUnsignedDecimal(text)) {
        return std::nullopt;
    }
    double magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude,
                                              std::chars_format::fixed);
    if (error == std::errc::result_out_of_range && isBelowOne(text)) {
        // Too small for the least subnormal: rounded correctly, that is zero.
        magnitude = 0;
    } else if (error != std::errc{} || end != text.data() + text.size()) {
        // Too large for a double (a number longer than any text box holds)
        // is no number.
        return std::nullopt;
    }
    return negative ? -magnitude : magnitude;
}

std::optional<float> textToSingle(std::string_view text) {
    const std::optional<double> value = textToDouble(text);
    if (!value) {
        return std::nullopt;
    }
    return roundToSingle(*value);
}

float roundToSingle(double value) {
    // Converting a finite double beyond the single range is undefined in C++,
    // so the overflow to infinity that IEEE rounding gives is spelled out.
    constexpr double kGreatest = std::numeric_limits<float>::max();
    constexpr double kHalfLastStep = 0x1p103; // half the gap above the greatest single
    if (std::isfinite(value) && std::fabs(value) > kGreatest) {
        const float toward = std::fabs(value) >= kGreatest + kHalfLastStep
                                 ? std::numeric_limits<float>::infinity()
                                 : std::numeric_limits<float>::max();
        return std::signbit(value) ? -toward : toward;
    }
    return static_cast<float>(value);
}

double roundDown(double value) {
    return std::floor(value);
}

} // namespace quellmark
