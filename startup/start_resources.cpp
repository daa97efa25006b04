// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "start_resources.h"

#include <QList>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace quellmark {

namespace {

// Where the running program's own file is, whatever name it was started by.
constexpr const char* kOwnProgram = "/proc/self/exe";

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

// Raises the soft limit of `resource` towards `wanted`, as far as the hard
// limit allows, if it is lower; the soft limit in force afterwards, and the
// hard one.
rlimit raisedTo(__rlimit_resource resource, rlim_t wanted) {
    rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
    if (::getrlimit(resource, &limit) != 0) {
        return limit;
    }
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted) {
        const rlimit raised{limit.rlim_max == RLIM_INFINITY ? wanted
                                                            : std::min(wanted, limit.rlim_max),
                            limit.rlim_max};
        if (::setrlimit(resource, &raised) == 0) {
            limit = raised;
        }
    }
    return limit;
}

bool below(const rlimit& limit, std::uint64_t wanted) {
    return limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted;
}

} // namespace

std::optional<QString> ensureStack(char* argv[]) {
    rlimit before{RLIM_INFINITY, RLIM_INFINITY};
    if (::getrlimit(RLIMIT_STACK, &before) != 0 || !below(before, kLeastStackBytes)) {
        return std::nullopt;
    }
    const rlimit now = raisedTo(RLIMIT_STACK, kUsualStackBytes);
    if (below(now, kLeastStackBytes)) {
        return QStringLiteral("not enough stack: the stack size is limited to %1 KiB, and the "
                              "game needs %2 KiB")
            .arg(now.rlim_max >> kKibibyteShift)
            .arg(kLeastStackBytes >> kKibibyteShift);
    }
    ::execv(kOwnProgram, argv);
    return QStringLiteral("cannot start again with the stack size it needs: %1")
        .arg(QString::fromLocal8Bit(std::strerror(errno)));
}

std::optional<QString> findResourceShortage() {
    int free = freeDescriptors(kLeastFreeDescriptors);
    if (free < kLeastFreeDescriptors) {
        (void)raisedTo(RLIMIT_NOFILE, RLIM_INFINITY);
        free = freeDescriptors(kLeastFreeDescriptors);
    }
    if (free < kLeastFreeDescriptors) {
        return QStringLiteral("too few file descriptors: the limit of open files leaves %1 free, "
                              "and the game needs %2")
            .arg(free)
            .arg(kLeastFreeDescriptors);
    }
    if (const rlimit addressSpace = raisedTo(RLIMIT_AS, RLIM_INFINITY);
        below(addressSpace, kLeastAddressSpaceBytes)) {
        return QStringLiteral("not enough memory: the address space is limited to %1 MiB, and "
                              "the game needs %2 MiB")
            .arg(addressSpace.rlim_cur >> kMebibyteShift)
            .arg(kLeastAddressSpaceBytes >> kMebibyteShift);
    }
    return std::nullopt;
}

std::optional<QString> describeThreadFailure(const QString& message) {
    // What Qt 6.4 says when pthread_create fails.
    if (!message.startsWith(QStringLiteral("QThread::start: Thread creation error"))) {
        return std::nullopt;
    }
    // pthread_create says EAGAIN whether the limit of processes was reached
    // or the new thread's stack could not be mapped. A stack of the size
    // threads get, mapped as the C library maps one, tells the two apart.
    pthread_attr_t defaults{};
    std::size_t stackBytes = kLeastStackBytes;
    if (::pthread_getattr_default_np(&defaults) == 0) {
        (void)::pthread_attr_getstacksize(&defaults, &stackBytes);
        ::pthread_attr_destroy(&defaults);
    }
    void* const stack = ::mmap(nullptr, stackBytes, PROT_READ | PROT_WRITE,
                               MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (stack == MAP_FAILED) {
        return QStringLiteral("cannot start a thread: not enough memory for its stack");
    }
    ::munmap(stack, stackBytes);
    return QStringLiteral("cannot start a thread: too many processes or threads are running");
}

} // namespace quellmark
