#include "byte_file.h"

#include <QFile>

#include <stdexcept>

namespace quellmark::art {

void writeByteFile(const std::vector<std::uint8_t>& bytes, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw std::runtime_error("cannot open " + path.toStdString());
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

} // namespace quellmark::art
