// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace quellmark::art {

// Writes the bytes to path, replacing the file; throws if that fails.
void writeByteFile(const std::vector<std::uint8_t>& bytes, const QString& path);
void writeByteFile(const QByteArray& bytes, const QString& path);

} // namespace quellmark::art
