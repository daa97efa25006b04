// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "process_end.h"

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace quellmark {

void endProcess(int status) {
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    // Reports what the run leaked and ends the process with the checker's
    // status if it found any, as it would have at exit.
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}

} // namespace quellmark
