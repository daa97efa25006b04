// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// Built as the sanitized game is, with its leak checker's suppressions, and
// leaks twice on purpose: memory of its own, and memory that Qt allocated
// for it. Both must be reported, or the suppressions hide our own faults.

#include <QByteArray>

namespace {

constexpr int kPlantedInts = 25; // 100 bytes, to find in the report

// Written through a volatile pointer and then forgotten, so neither the
// compiler nor the leak checker's scan of the stack can find the memory.
int* volatile ownLeak = nullptr;
char* volatile qtLeak = nullptr;

} // namespace

int main() {
    ownLeak = new int[kPlantedInts]{};
    ownLeak = nullptr;
    // The copy is allocated inside Qt.
    qtLeak = qstrdup("planted");
    qtLeak = nullptr;
    return 0;
}
