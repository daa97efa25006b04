// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "waits.h"

namespace quellmark::testing {

QString waitedInVain(const QString& what, int timeoutMs) {
    constexpr double kMsPerSecond = 1000.0;
    return QStringLiteral("waited %1 s for %2 in vain").arg(timeoutMs / kMsPerSecond).arg(what);
}

} // namespace quellmark::testing
