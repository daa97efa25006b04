// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace quellmark {

// What the game needs of its process limits to start and run. Below these
// it fails inside Qt, GLib or Fontconfig, where the failure is not always
// reported: a hang, an abort with a core, a crash, or a misleading line.
// Both are well above what a release build uses (about 10 descriptors and
// 100 MiB of address space), so that a build with more libraries or a
// later Qt still fits, and far below any usual limit (1024 descriptors, an
// address space without limit).
inline constexpr int kMebibyteShift = 20;
inline constexpr int kLeastFreeDescriptors = 16;
inline constexpr std::uint64_t kLeastAddressSpaceBytes = std::uint64_t{256} << kMebibyteShift;

// The resource the process lacks, in words for the one line that ends the
// game; nothing if it has what it needs. Looked at before the window
// system starts, as none of it is released later.
std::optional<QString> findResourceShortage();

// The words for the one line if Qt says it could not start a thread, which
// it does not treat as fatal: the thread's work is then waited for in vain.
std::optional<QString> describeThreadFailure(const QString& message);

} // namespace quellmark
