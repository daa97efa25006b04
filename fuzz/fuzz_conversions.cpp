// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// Every input goes through all six conversions: as text, and its first
// bytes as a double, a single and a short. Each answer is held against the
// reference; a difference ends the run with both answers on stderr.

#include "conversions.h"
#include "conversions_reference.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

using namespace quellmark;
using namespace quellmark::fuzz;

namespace {

template <typename T> T fromLeadingBytes(const std::uint8_t* data, std::size_t size) {
    unsigned char bytes[sizeof(T)] = {};
    // An empty input may come with no buffer at all.
    if (size > 0) {
        std::memcpy(bytes, data, size < sizeof(T) ? size : sizeof(T));
    }
    return std::bit_cast<T>(bytes);
}

[[noreturn]] void differ(const char* conversion, const std::string& input, const std::string& got,
                         const std::string& wanted) {
    std::fprintf(stderr, "%s of %s gave %s, the reference %s\n", conversion, input.c_str(),
                 got.c_str(), wanted.c_str());
    std::abort();
}

std::string shown(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%a", value);
    return buffer;
}

std::string shown(const std::optional<double>& value) {
    return value ? shown(*value) : std::string("no number");
}

// Equal down to the sign of zero; any NaN equals any NaN.
bool same(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) ||
           std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool same(const std::optional<double>& a, const std::optional<double>& b) {
    return a.has_value() == b.has_value() && (!a || same(*a, *b));
}

void checkRoundToSingle(double value) {
    const float got = roundToSingle(value);
    const float wanted = referenceRoundToSingle(value);
    if (!same(got, wanted)) {
        differ("round to single", shown(value), shown(got), shown(wanted));
    }
}

void checkRoundDown(double value) {
    const double got = roundDown(value);
    const double wanted = referenceRoundDown(value);
    if (!same(got, wanted)) {
        differ("round down", shown(value), shown(got), shown(wanted));
    }
}

void checkSingleToText(float value) {
    if (!std::isfinite(value)) {
        return; // no rule writes one, and no form is promised for it
    }
    const std::string got = singleToText(value);
    if (value == 0 || value == std::trunc(value)) {
        const std::string wanted = value == 0 ? "0" : referenceWholeSingleToText(value);
        if (got != wanted) {
            differ("single to text", shown(value), got, wanted);
        }
        return;
    }
    // Not whole: a fixed-point text that reads back as the same single,
    // with no zero at its end.
    const std::optional<double> back = referenceTextToDouble(got);
    const bool fixedPoint = got.find('.') != std::string::npos && got.back() != '0' &&
                            got.find_first_of(" \t+") == std::string::npos;
    if (!fixedPoint || !back || !same(referenceRoundToSingle(*back), value)) {
        differ("single to text", shown(value), got, "a fixed-point text that reads back");
    }
}

// The text as a difference shows it: a long one by its start and its length.
std::string quoted(std::string_view text) {
    constexpr std::size_t kShownLength = 200;
    if (text.size() <= kShownLength) {
        return "\"" + std::string(text) + "\"";
    }
    return "\"" + std::string(text.substr(0, kShownLength)) + "...\" (" +
           std::to_string(text.size()) + " characters)";
}

void checkText(std::string_view text) {
    const std::string input = quoted(text);
    const std::optional<double> wanted = referenceTextToDouble(text);
    const std::optional<double> got = textToDouble(text);
    if (!same(got, wanted)) {
        differ("text to double", input, shown(got), shown(wanted));
    }
    // Rounded from the double strtod gives: glibc's strtof mis-rounds some tiny values.
    const std::optional<float> single = textToSingle(text);
    const std::optional<double> singleWanted =
        wanted ? std::optional<double>(referenceRoundToSingle(*wanted)) : std::nullopt;
    if (!same(single ? std::optional<double>(*single) : std::nullopt, singleWanted)) {
        differ("text to single", input, single ? shown(*single) : "no number", shown(singleWanted));
    }
    if (got) {
        checkRoundToSingle(*got);
        checkRoundDown(*got);
    }
    if (single) {
        checkSingleToText(*single);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkText(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto asDouble = fromLeadingBytes<double>(data, size);
    checkRoundToSingle(asDouble);
    checkRoundDown(asDouble);
    checkSingleToText(fromLeadingBytes<float>(data, size));
    const auto asShort = fromLeadingBytes<short>(data, size);
    if (integerToText(asShort) != referenceIntegerToText(asShort)) {
        differ("integer to text", std::to_string(asShort), integerToText(asShort),
               referenceIntegerToText(asShort));
    }
    return 0;
}
