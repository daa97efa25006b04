// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "image_transport.h"

#include <QByteArray>
#include <QtGlobal>

namespace quellmark {

namespace {
// Qt's X11 plugin reads this variable (it is no API) and then sends painted
// pixels in the X request itself instead of through a shared-memory image.
constexpr const char* kNoSharedMemory = "QT_XCB_NO_MITSHM";
} // namespace

// The game repaints a few small rectangles every 20 ms. Through shared
// memory each paint first waits for the X server to finish reading the
// previous one (a round trip) and each put sends a completion event that
// wakes Qt's reader thread; for rectangles this small, copying the pixels
// into the request is cheaper for the game and for the server alike (see
// docs/benchmarks.md). Other platforms ignore the variable.
//
// A user who has set it keeps their choice. Qt itself turns shared memory
// off once the variable is set at all, even to 0; here 0 means what it says,
// shared memory on.
void chooseImageTransport() {
    if (!qEnvironmentVariableIsSet(kNoSharedMemory)) {
        qputenv(kNoSharedMemory, QByteArray("1"));
    } else if (qgetenv(kNoSharedMemory) == "0") {
        qunsetenv(kNoSharedMemory);
    }
}

} // namespace quellmark
