// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "byte_file.h"

#include <QFile>

#include <stdexcept>

namespace quellmark::art {

namespace {

// Both overloads pass a pointer and a byte count to this helper, which empties or creates the file
// and throws an error naming the path if it cannot be opened or if write accepts fewer bytes than
// it was given.
void writeBytes(const char* data, qint64 size, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw std::runtime_error("cannot open " + path.toStdString());
    }
    if (file.write(data, size) != size) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

} // namespace

void writeByteFile(const std::vector<std::uint8_t>& bytes, const QString& path) {
    // QFile::write takes char data, so the cast changes the pointer's type and leaves the bytes as
    // they are.
    writeBytes(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()),
               path);
}

void writeByteFile(const QByteArray& bytes, const QString& path) {
    writeBytes(bytes.constData(), bytes.size(), path);
}

} // namespace quellmark::art
