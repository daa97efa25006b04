// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "start_resources.h"

#include <QList>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace quellmark {

namespace {

// How many more files the process can open now, up to `wanted`: found by
// opening them, as the limit alone does not say how many are open already.
int freeDescriptors(int wanted) {
    QList<int> opened;
    for (int i = 0; i < wanted; ++i) {
        const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            break;
        }
        opened.append(fd);
    }
    for (const int fd : opened) {
        ::close(fd);
    }
    return static_cast<int>(opened.size());
}

} // namespace

std::optional<QString> findResourceShortage() {
    if (const int free = freeDescriptors(kLeastFreeDescriptors); free < kLeastFreeDescriptors) {
        return QStringLiteral("too few file descriptors: the limit of open files leaves %1 free, "
                              "and the game needs %2")
            .arg(free)
            .arg(kLeastFreeDescriptors);
    }
    rlimit addressSpace{};
    if (::getrlimit(RLIMIT_AS, &addressSpace) == 0 && addressSpace.rlim_cur != RLIM_INFINITY &&
        addressSpace.rlim_cur < kLeastAddressSpaceBytes) {
        return QStringLiteral("not enough memory: the address space is limited to %1 MiB, and "
                              "the game needs %2 MiB")
            .arg(addressSpace.rlim_cur >> kMebibyteShift)
            .arg(kLeastAddressSpaceBytes >> kMebibyteShift);
    }
    return std::nullopt;
}

std::optional<QString> describeThreadFailure(const QString& message) {
    // What Qt 6.4 says when pthread_create fails; with the address space
    // checked at the start, it fails for the limit of processes.
    if (message.startsWith(QStringLiteral("QThread::start: Thread creation error"))) {
        return QStringLiteral("cannot start a thread: too many processes or threads are running");
    }
    return std::nullopt;
}

} // namespace quellmark
