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
// Each is well above what a release build uses (about 10 descriptors, 100
// MiB of address space, a few tens of KiB of stack on any one thread), so
// that a build with more libraries or a later Qt still fits, and far below
// any usual limit (1024 descriptors, an address space without limit, 8 MiB
// of stack).
inline constexpr int kKibibyteShift = 10;
inline constexpr int kMebibyteShift = 20;
inline constexpr int kLeastFreeDescriptors = 16;
inline constexpr std::uint64_t kLeastAddressSpaceBytes = std::uint64_t{256} << kMebibyteShift;
inline constexpr std::uint64_t kLeastStackBytes = std::uint64_t{1} << kMebibyteShift;
// What a stack below the least is raised to, if the hard limit allows: the
// usual limit, under which the game and its libraries are tried.
inline constexpr std::uint64_t kUsualStackBytes = std::uint64_t{8} << kMebibyteShift;

// Each limit the game may lack is a soft limit that the process may raise
// up to its hard one, as any program may: only a hard limit below what it
// needs refuses the game. A soft limit that is enough is left as it is.

// Raises the soft limit of the stack towards kUsualStackBytes, as far as
// the hard one allows, if it is below kLeastStackBytes. The main thread's stack may grow to the new
// limit at once, but the C library sizes every later thread's stack by the limit the program
// started with, and Qt's threads take that size: so after raising it the program starts itself
// again (the same file, arguments and environment). Called before anything else is set up. Gives
// the words for the one line if the hard limit is too low, or if the program cannot start itself
// again; returns only then.
std::optional<QString> ensureStack(char* argv[]);

// The resource the process lacks, in words for the one line that ends the
// game; nothing if it has what it needs. A soft limit of descriptors that
// leaves too few free, or of address space below the least, is raised to
// the hard limit first. Looked at before the window system starts, as none of it is
// released later.
std::optional<QString> findResourceShortage();

// The words for the one line if Qt says it could not start a thread, which
// it does not treat as fatal: the thread's work is then waited for in vain.
// The C library gives one error for both causes, memory and the limit of
// processes, so which it was is found by asking for a thread's stack.
std::optional<QString> describeThreadFailure(const QString& message);

} // namespace quellmark
