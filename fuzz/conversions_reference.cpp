// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "conversions_reference.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <vector>

namespace quellmark::fuzz {

namespace {

// The binary formats' fixed numbers.
constexpr int kDoubleFractionBits = 52;
constexpr int kDoubleExponentMask = 0x7ff;
constexpr int kDoubleLeastExponent = -1074; // of the least subnormal's one bit
constexpr int kDoubleBias = 1075;           // exponent field minus this, for a whole significand
constexpr int kSingleSignificandBits = 24;
constexpr int kSingleLeastExponent = -149;
constexpr int kSingleGreatestExponent = 104; // of a whole 24-bit significand
constexpr int kWideBits = 64;
constexpr int kDecimalBase = 10;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

int bitLength(std::uint64_t value) {
    return kWideBits - std::countl_zero(value);
}

// Made once and kept for the whole run, as the fuzzer calls in a loop.
locale_t cLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

} // namespace

bool hasNumberSyntax(std::string_view text) {
    enum class State { Before, Sign, Number, After };
    State state = State::Before;
    int digits = 0;
    int points = 0;
    for (const char c : text) {
        const bool digit = c >= '0' && c <= '9';
        switch (state) {
        case State::Before:
            if (isBlank(c)) {
                continue;
            }
            if (c == '+' || c == '-') {
                state = State::Sign;
                continue;
            }
            [[fallthrough]];
        case State::Sign:
        case State::Number:
            if (digit || c == '.') {
                state = State::Number;
                digits += digit ? 1 : 0;
                points += digit ? 0 : 1;
                continue;
            }
            if (state == State::Number && isBlank(c)) {
                state = State::After;
                continue;
            }
            return false;
        case State::After:
            if (!isBlank(c)) {
                return false;
            }
        }
    }
    return digits > 0 && points <= 1;
}

std::optional<double> referenceTextToDouble(std::string_view text) {
    if (!hasNumberSyntax(text)) {
        return std::nullopt;
    }
    const std::string terminated(text);
    errno = 0;
    // In the C locale whatever LC_NUMERIC says: under a decimal comma strtod
    // would stop at the point. The game runs under QApplication, which sets
    // the user's locale, and its own conversions do not look at it.
    const double value = strtod_l(terminated.c_str(), nullptr, cLocale());
    // strtod also flags an underflow, which it rounds correctly; only the
    // overflow to infinity is no number.
    if (errno == ERANGE && std::isinf(value)) {
        return std::nullopt;
    }
    return value;
}

float referenceRoundToSingle(double value) {
    if (std::isnan(value)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    const bool negative = std::signbit(value);
    const auto signed_ = [negative](float magnitude) { return negative ? -magnitude : magnitude; };
    if (std::isinf(value)) {
        return signed_(std::numeric_limits<float>::infinity());
    }
    // The value as significand times two to the exponent, significand whole.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto field = static_cast<int>((bits >> kDoubleFractionBits) & kDoubleExponentMask);
    std::uint64_t significand = bits & ((std::uint64_t{1} << kDoubleFractionBits) - 1);
    int exponent = kDoubleLeastExponent;
    if (field != 0) {
        significand |= std::uint64_t{1} << kDoubleFractionBits;
        exponent = field - kDoubleBias;
    }
    if (significand == 0) {
        return signed_(0.0f);
    }
    // Keep 24 bits, or fewer where the single's least exponent cuts them off.
    const int kept =
        std::max(exponent + bitLength(significand) - kSingleSignificandBits, kSingleLeastExponent);
    const int shift = kept - exponent;
    std::uint64_t rounded = 0;
    if (shift <= 0) {
        rounded = significand << -shift;
    } else if (shift < kWideBits) {
        rounded = significand >> shift;
        const std::uint64_t rest = significand & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        if (rest > half || (rest == half && (rounded & 1) != 0)) {
            ++rounded;
        }
    }
    int resultExponent = kept;
    if (bitLength(rounded) > kSingleSignificandBits) {
        rounded >>= 1;
        ++resultExponent;
    }
    if (resultExponent > kSingleGreatestExponent) {
        return signed_(std::numeric_limits<float>::infinity());
    }
    return signed_(std::ldexp(static_cast<float>(rounded), resultExponent));
}

double referenceRoundDown(double value) {
    // From 2^52 on every double is whole; zero keeps its sign.
    constexpr double kAllWhole = 0x1p52;
    if (!std::isfinite(value) || std::fabs(value) >= kAllWhole || value == 0) {
        return value;
    }
    const auto truncated = static_cast<double>(static_cast<std::int64_t>(value));
    return truncated > value ? truncated - 1 : truncated;
}

std::string referenceWholeSingleToText(float value) {
    // The magnitude is significand times two to a non-negative power: double
    // the decimal digits (least significant first) that many times.
    int exponent = 0;
    const float fraction = std::frexp(std::fabs(value), &exponent);
    auto significand = static_cast<std::uint32_t>(std::ldexp(fraction, kSingleSignificandBits));
    int power = exponent - kSingleSignificandBits;
    while (power < 0) {
        significand >>= 1; // whole, so only zero bits go
        ++power;
    }
    std::vector<int> digits;
    for (std::uint32_t rest = significand; rest != 0; rest /= kDecimalBase) {
        digits.push_back(static_cast<int>(rest % kDecimalBase));
    }
    for (; power > 0; --power) {
        int carry = 0;
        for (int& digit : digits) {
            const int doubled = digit * 2 + carry;
            digit = doubled % kDecimalBase;
            carry = doubled / kDecimalBase;
        }
        if (carry != 0) {
            digits.push_back(carry);
        }
    }
    std::string text = std::signbit(value) ? "-" : "";
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        text += static_cast<char>('0' + *digit);
    }
    return text;
}

std::string referenceIntegerToText(short value) {
    int magnitude = value < 0 ? -int{value} : int{value};
    std::string reversed;
    do {
        reversed += static_cast<char>('0' + magnitude % kDecimalBase);
        magnitude /= kDecimalBase;
    } while (magnitude != 0);
    if (value < 0) {
        reversed += '-';
    }
    return {reversed.rbegin(), reversed.rend()};
}

} // namespace quellmark::fuzz
