// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "standard_streams.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace quellmark {

void openClosedStandardStreams() {
    for (const int stream : std::array{STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(stream, F_GETFD) == -1 && errno == EBADF) {
            // open() gives the lowest free number, which is this stream's,
            // as those below it are open by now. If even that fails there is
            // nothing to say it on.
            (void)::open("/dev/null", O_RDWR);
        }
    }
}

} // namespace quellmark
