// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "random_source.h"

namespace quellmark {

namespace {
// Turns a random word into a single by scaling its low 24 bits, a count a float holds exactly, by
// a power of two, so no step rounds.
constexpr int kSingleMantissaBits = 24;
constexpr std::uint32_t kMantissaMask = (std::uint32_t{1} << kSingleMantissaBits) - 1;
constexpr float kStep = 1.0f / static_cast<float>(std::uint32_t{1} << kSingleMantissaBits);
} // namespace

float RandomSource::draw() {
    return unitFromBits(static_cast<std::uint32_t>(device_()));
}

float RandomSource::unitFromBits(std::uint32_t bits) {
    // Bits 0x800000 give 8388608 / 16777216 = 0.5.
    return static_cast<float>(bits & kMantissaMask) * kStep;
}

} // namespace quellmark
