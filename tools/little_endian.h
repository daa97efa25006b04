// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <vector>

namespace quellmark::art {

// Appends a number to a byte buffer lowest byte first, as BMP and ICO files
// store every field.
inline void appendLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

inline void appendU16(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    appendLittleEndian(bytes, value, 2);
}

inline void appendU32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    appendLittleEndian(bytes, value, 4);
}

} // namespace quellmark::art
