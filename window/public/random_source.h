// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <random>

namespace quellmark {

// Uniform singles from 0 up to but not including 1, from the system's entropy
// source: the program never seeds it, and each run draws differently.
class RandomSource {
public:
    float draw();

    // 24 random bits scaled by 2^-24: every single it gives is below 1,
    // which a double or float rounded from [0, 1) cannot promise.
    static float unitFromBits(std::uint32_t bits);

private:
    std::random_device device_;
};

} // namespace quellmark
